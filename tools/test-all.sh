#!/usr/bin/env bash
# Every test: the native suite (plain and under ASan/UBSan), the Windows
# builds (64- and 32-bit) with their Wine suites, the release (rebuilt bit
# for bit, signed and verified), and the checks that the tree provides
# (fuzzing, static checks, the installed package, the demo).
# Installs what is missing first. In CI (CI=true) warnings are errors.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/install-deps.sh
# The Brazilian locale proves the number conversions do not follow it.
locale -a 2>/dev/null | grep -qi '^pt_BR.utf8$' || localedef -i pt_BR -f UTF-8 pt_BR.UTF-8 || true

werror=OFF
[ "${CI:-}" = true ] && werror=ON
jobs=$(nproc)

# Each step says how long the run has taken so far.
step() { printf '\n==== [%dm%02ds] %s\n' $((SECONDS / 60)) $((SECONDS % 60)) "$*"; }

# The plain native build also compiles the benchmark suite, so that it keeps
# building (tools/bench.sh runs it, optimised, in a build of its own).
for preset in native native-sanitize; do
  step "$preset: build and unit tests"
  bench=OFF
  [ "$preset" = native ] && bench=ON
  cmake --preset "$preset" -DBILMEX_WERROR=$werror -DBILMEX_BENCH=$bench >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

for preset in win64 win32; do
  step "$preset: build and Wine tests"
  cmake --preset "$preset" -DBILMEX_WERROR=$werror >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j 8
done

step "release: built again elsewhere and compared with these builds, signed, verified"
bash tools/test-release.sh --jobs "$jobs"

step "installed package: a consumer project, 64- and 32-bit"
bash tools/test-consumer.sh --arch both
step "demo in a real window under Xvfb"
bash tools/test-demo-xvfb.sh
for check in fuzz static-checks; do
  step "$check"
  bash "tools/$check.sh"
done
step "all tests passed"
