#!/usr/bin/env bash
# Installs the Bilmex package from a Windows build tree, builds the tiny
# consumer project tests/consumer against the installed tree with the mingw
# toolchain (find_package(Bilmex), Bilmex::bilmex, Q06.dll copied beside
# it), and runs it under Wine in a fresh headless prefix.
#
# usage: tools/test-consumer.sh [--arch win64|win32|both] [--build-dir DIR]
#   --arch       which builds to check (default win64; both = win64, win32)
#   --build-dir  the Windows build tree, for one --arch only (default
#                build/win64 or build/win32; configured by its preset when
#                missing)
# Everything written stays under DIR/consumer-test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
arches=win64 build_dir=""
while [ $# -gt 0 ]; do
  case $1 in
    --arch) arches=$2; shift 2 ;;
    --build-dir) build_dir=$(realpath -m "$2"); shift 2 ;;
    *) echo "test-consumer.sh: unknown argument $1" >&2; exit 64 ;;
  esac
done
[ "$arches" = both ] && arches="win64 win32"
if [ -n "$build_dir" ] && [ "$arches" != win64 ] && [ "$arches" != win32 ]; then
  echo "test-consumer.sh: --build-dir needs a single --arch" >&2
  exit 64
fi

fail() { echo "FAIL ($arch): $*" >&2; exit 1; }

check_one() {
  local arch=$1 build=$2 toolchain
  case $arch in
    win64) toolchain=$root/cmake/mingw-w64-x86_64.cmake ;;
    win32) toolchain=$root/cmake/mingw-w64-i686.cmake ;;
    *) echo "test-consumer.sh: unknown arch $arch" >&2; exit 64 ;;
  esac
  case $build in "$root"/build/*) ;; *) fail "the build tree must lie under $root/build" ;; esac
  local stage=$build/consumer-test
  rm -rf "$stage"
  mkdir -p "$stage/home"
  export HOME=$stage/home

  echo "== $arch: build and install the package from $build"
  if [ ! -f "$build/CMakeCache.txt" ]; then
    timeout 300 cmake --preset "$arch" -B "$build" >/dev/null
  fi
  local targets=(bilmex) has_q06=0
  if timeout 60 ninja -C "$build" -t targets all 2>/dev/null | grep -q '^Q06\.dll:'; then
    targets+=(q06)
    has_q06=1
  fi
  timeout 900 cmake --build "$build" --target "${targets[@]}" >/dev/null
  timeout 120 cmake --install "$build" --prefix "$stage/install" --component bilmex >/dev/null

  local installed=(lib/libbilmex.a include/bilmex/bilmex.h lib/cmake/Bilmex/BilmexConfig.cmake
                   lib/cmake/Bilmex/BilmexConfigVersion.cmake lib/cmake/Bilmex/BilmexTargets.cmake)
  [ "$has_q06" = 1 ] && installed+=(bin/Q06.dll)
  local file
  for file in "${installed[@]}"; do
    [ -f "$stage/install/$file" ] || fail "not installed: $file"
  done
  # The public headers only: bilmex.h, export.h and one header per family
  # (common/<family>/<family>.h), none of the internal ones.
  local expected_headers found_headers
  expected_headers=$(cd "$root/common" && { echo bilmex.h; echo export.h;
    for d in */; do d=${d%/}; [ "$d" = detail ] || echo "$d/$d.h"; done; } | sort)
  found_headers=$(cd "$stage/install/include/bilmex" && find . -type f | sed 's@^\./@@' | sort)
  [ "$found_headers" = "$expected_headers" ] ||
    fail "include/bilmex/ holds $(echo $found_headers), expected $(echo $expected_headers)"
  [ "$(find "$stage/install/include" -mindepth 1 -maxdepth 1 | wc -l)" = 1 ] ||
    fail "include/ holds more than the bilmex folder"

  echo "== $arch: build the consumer against $stage/install"
  timeout 300 cmake -S "$root/tests/consumer" -B "$stage/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_PREFIX_PATH="$stage/install" >"$stage/configure.log" 2>&1 ||
    { cat "$stage/configure.log" >&2; fail "the consumer did not configure"; }
  timeout 300 cmake --build "$stage/build" >"$stage/build.log" 2>&1 ||
    { cat "$stage/build.log" >&2; fail "the consumer did not build"; }
  [ "$has_q06" = 0 ] || [ -f "$stage/build/Q06.dll" ] || fail "Q06.dll was not copied beside the consumer"

  # A program of the other pointer size must not take this package.
  local other=$root/cmake/mingw-w64-i686.cmake
  [ "$arch" = win32 ] && other=$root/cmake/mingw-w64-x86_64.cmake
  if timeout 300 cmake -S "$root/tests/consumer" -B "$stage/build-other-arch" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$other" -DCMAKE_PREFIX_PATH="$stage/install" \
    >"$stage/configure-other-arch.log" 2>&1; then
    fail "a consumer of the other pointer size accepted the $arch package"
  fi
  grep -q 'bit' "$stage/configure-other-arch.log" || fail "the other-size consumer failed for another reason"

  echo "== $arch: run it under Wine in a fresh prefix"
  timeout 300 bash "$root/tests/wine/make-prefix.sh" "$stage/wine/template" "$arch"
  local status=0
  timeout 300 bash "$root/tests/wine/run-in-prefix.sh" "$stage/wine/template" "$arch" consumer \
    "$stage/build/consumer.exe" >"$stage/run.log" 2>&1 || status=$?
  tr -d '\r' <"$stage/run.log"
  [ "$status" = 0 ] || fail "the consumer exited with $status"
  grep -qx 'consumer: ok' <(tr -d '\r' <"$stage/run.log") || fail "no 'consumer: ok' line"
  echo "== $arch: PASS"
}

for arch in $arches; do
  check_one "$arch" "${build_dir:-$root/build/$arch}"
done
