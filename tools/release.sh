#!/usr/bin/env bash
# The release: builds, from a clean copy of the tree, every file that ships,
# 64- and 32-bit, and writes them into one folder with SHA256SUMS and a
# MANIFEST (file, architecture, version, size):
#   win64/ and win32/: Setup1.exe to Setup6.exe, Q06.dll, LinkTarget.exe,
#     <product>-instalador.exe and <product>-atualizador.exe for each product,
#     uninstallers/<package>.exe (the uninstaller each package writes),
#     bilmex-<version>-<arch>.tar.gz (the library package, as
#     `cmake --install --component bilmex` lays it out), and the Windows
#     Installer packages <product>-<version>-<x64|x86>.msi.
# The same commit gives the same unsigned files wherever and whenever it is
# built (cmake/Release.cmake says how).
#
# usage: tools/release.sh [--out DIR] [--work DIR] [--version X.Y.Z] [--programs DIR] [--jobs N] [--dirty]
#        tools/release.sh --reuse-builds WIN64_BUILD WIN32_BUILD [--out DIR] [--jobs N] [--dirty]
#   --out      the release folder, made anew (default build/release)
#   --work     where the tree is copied and built, made anew (default build/release-work)
#   --version  the products' version (default the build's, 1.0.0)
#   --programs the real product programs (Zot.exe, ...), in DIR/win64 and
#              DIR/win32, packed as they are; without it the packages carry
#              the stand-ins
#   --dirty    build the tree's files as they are, uncommitted changes too;
#              without it a tree with uncommitted changes is refused
#   --reuse-builds  take two build trees already configured from this tree
#              (the tests take the test command's own), build what ships in
#              them and collect it, instead of copying and building anew
#
# Signing: with BILMEX_SIGN_PKCS12 (a PKCS#12 file) and BILMEX_SIGN_PASSWORD
# (its password) in the environment, every program, DLL, package, uninstaller
# and Windows Installer package is signed (tools/sign.sh; BILMEX_SIGN_TIMESTAMP
# adds a timestamp); without them the release is unsigned and says so.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
out=$root/build/release work=$root/build/release-work version="" programs="" dirty=0
jobs=$(nproc) reuse=()
while [ $# -gt 0 ]; do
  case $1 in
    --out) out=$(realpath -m "$2"); shift 2 ;;
    --work) work=$(realpath -m "$2"); shift 2 ;;
    --version) version=$2; shift 2 ;;
    --programs) programs=$(realpath "$2"); shift 2
      if [ ! -d "$programs/win64" ] || [ ! -d "$programs/win32" ]; then
        echo "release.sh: --programs wants a folder with win64/ and win32/ in it" >&2
        exit 64
      fi ;;
    --jobs) jobs=$2; shift 2 ;;
    --dirty) dirty=1; shift ;;
    --reuse-builds) reuse=("$(realpath -m "$2")" "$(realpath -m "$3")"); shift 3 ;;
    *) echo "release.sh: unknown argument $1" >&2; exit 64 ;;
  esac
done
arches=(win64 win32)

fail() { echo "release.sh: $*" >&2; exit 1; }
note() { printf '== %s\n' "$*"; }

# ---- What is released ----
# A tree without its git history (an exported copy) can only be built as it
# is, with --dirty; its archive's file times are then SOURCE_DATE_EPOCH's, or
# 1 January 1980 without it.
if git -C "$root" rev-parse --git-dir >/dev/null 2>&1; then
  in_git=1
  commit=$(git -C "$root" rev-parse HEAD)
  changes=$(git -C "$root" status --porcelain --untracked-files=normal)
  # The archive's file times: the commit's, not the build's.
  epoch=$(git -C "$root" log -1 --format=%ct)
else
  in_git=0
  commit="none (a tree without its git history)"
  changes="not known"
  epoch=${SOURCE_DATE_EPOCH:-315532800}
fi
if [ -n "$changes" ] && [ "$dirty" = 0 ]; then
  fail "the tree has uncommitted changes (or no git history); commit them, or pass --dirty to build them as they are"
fi

signing=OFF
if [ -n "${BILMEX_SIGN_PKCS12:-}" ]; then
  [ -r "$BILMEX_SIGN_PKCS12" ] || fail "BILMEX_SIGN_PKCS12: cannot read $BILMEX_SIGN_PKCS12"
  BILMEX_SIGN_PKCS12=$(realpath "$BILMEX_SIGN_PKCS12")
  BILMEX_SIGN_PASSWORD=${BILMEX_SIGN_PASSWORD:-}
  export BILMEX_SIGN_PKCS12 BILMEX_SIGN_PASSWORD
  signing=ON
else
  note "no certificate (BILMEX_SIGN_PKCS12): the release is built unsigned"
fi

# Copies the tree's files into $1: the commit's, or with --dirty those of the
# working tree, untracked ones too, as the test builds see them.
copy_tree() {
  local to=$1
  mkdir -p "$to"
  if [ "$dirty" = 0 ]; then
    git -C "$root" archive --format=tar HEAD | tar -xf - -C "$to"
  elif [ "$in_git" = 0 ]; then
    (cd "$root" && tar --exclude=./build -cf - .) | tar -xf - -C "$to"
  else
    (cd "$root" && git ls-files -z --cached --others --exclude-standard |
      while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
      tar --null -T - -cf - | tar -xf - -C "$to")
  fi
}

configure() {
  local arch=$1 build=$2 args=("-DBILMEX_SIGN=$signing")
  [ -n "$version" ] && args+=("-DBILMEX_PRODUCT_VERSION=$version")
  [ -n "$programs" ] && args+=("-DBILMEX_PRODUCT_PROGRAMS=$programs/$arch")
  if [ -f "$build/CMakeCache.txt" ]; then
    cmake "${args[@]}" "$build" >/dev/null
  else
    (cd "$work/src" && cmake --preset "$arch" -B "$build" "${args[@]}" >/dev/null)
  fi
}

cache_value() { sed -n "s/^$2:[A-Z]*=//p" "$1/CMakeCache.txt"; }

# The library package as one archive: names sorted, the commit's time, owner
# root, modes 644 and 755 whatever the umask, no name or time in the gzip
# header.
library_archive() {
  local build=$1 arch=$2 to=$3 stage
  stage=$(mktemp -d)
  cmake --install "$build" --component bilmex --prefix "$stage/package" >/dev/null
  local package_version
  package_version=$(sed -n 's/^set(PACKAGE_VERSION "\(.*\)")$/\1/p' \
    "$stage/package/lib/cmake/Bilmex/BilmexConfigVersion.cmake")
  local name=bilmex-$package_version-$arch
  mv "$stage/package" "$stage/$name"
  LC_ALL=C tar --sort=name --format=gnu --mtime="@$epoch" --owner=0 --group=0 --numeric-owner \
    --mode=u=rwX,go=rX -C "$stage" -cf - "$name" | gzip -n -9 >"$to/$name.tar.gz"
  rm -rf "$stage"
  echo "$package_version $arch/$name.tar.gz" >>"$listing"
}

# Builds what ships in $2 and collects it into $out/$1.
release_arch() {
  local arch=$1 build=$2 to=$out/$1
  note "$arch: build what ships in $build"
  configure "$arch" "$build"
  cmake --build "$build" --target shipping -j "$jobs" >"$build/release-build.log" 2>&1 ||
    { tail -40 "$build/release-build.log" >&2; fail "$arch: the build failed"; }
  product_version=$(cache_value "$build" BILMEX_PRODUCT_VERSION)
  local from
  from=$(cache_value "$build" BILMEX_PRODUCT_PROGRAMS)
  if [ -n "$from" ]; then
    packed+="Product programs packed ($arch): the real programs given to the build"$'\n'
  else
    packed+="Product programs packed ($arch): the stand-ins of tests/standin"$'\n'
  fi

  mkdir -p "$to"
  local file_version path name
  while read -r file_version path; do
    name=${path#"$build"/}
    name=${name#installers/}
    name=${name#msi/}
    [ -f "$path" ] || fail "$arch: $path was not built"
    mkdir -p "$(dirname "$to/$name")"
    install -m 644 "$path" "$to/$name"
    echo "$file_version $arch/$name" >>"$listing"
  done <"$build/release-files.txt"
  library_archive "$build" "$arch" "$to"
}

tool_versions() {
  local triple
  for triple in x86_64-w64-mingw32 i686-w64-mingw32; do
    echo "  $triple-g++: $("$triple-g++" --version | head -1)"
    echo "  $triple-ld: $("$triple-ld" --version | head -1)"
  done
  echo "  makensis: $(makensis -VERSION)"
  echo "  cmake: $(cmake --version | head -1)"
  echo "  tar: $(tar --version | head -1); gzip: $(gzip --version | head -1)"
  echo "  wixl: $(wixl --version 2>&1 | head -1)"
  [ "$signing" = ON ] && echo "  osslsigncode: $(osslsigncode --version 2>&1 | head -1)"
  return 0
}

# The signing certificate's subject and issuer.
signer() {
  local certificate
  certificate=$(openssl pkcs12 -in "$BILMEX_SIGN_PKCS12" -passin env:BILMEX_SIGN_PASSWORD -nokeys -clcerts)
  printf 'by %s (issued by %s)' \
    "$(openssl x509 -noout -subject -nameopt oneline <<<"$certificate" | sed 's/^subject=//')" \
    "$(openssl x509 -noout -issuer -nameopt oneline <<<"$certificate" | sed 's/^issuer=//')"
}

write_manifest() {
  {
    echo "Bilmex release $product_version"
    if [ -n "$changes" ]; then
      echo "Source: commit $commit, with uncommitted changes"
    else
      echo "Source: commit $commit"
    fi
    if [ "$signing" = ON ]; then
      echo "Signed: Authenticode, SHA-256, $(signer)"
    else
      echo "Signed: no (no certificate given; see README, Releases)"
    fi
    printf '%s' "$packed"
    echo "Built with:"
    tool_versions
    echo
    printf 'file\tarchitecture\tversion\tsize\n'
    local file_version name
    LC_ALL=C sort -k2 "$listing" | while read -r file_version name; do
      printf '%s\t%s\t%s\t%s\n' "$name" "${name%%/*}" "$file_version" "$(stat -c %s "$out/$name")"
    done
  } >"$out/MANIFEST"
}

# Every program, DLL, package and Windows Installer package has a signature
# when signing, and none when not.
check_signatures() {
  local name bad=0 signed scratch
  scratch=$(mktemp -d)
  while read -r _ name; do
    case $name in *.exe | *.dll | *.msi) ;; *) continue ;; esac
    signed=no
    osslsigncode extract-signature -in "$out/$name" -out "$scratch/signature" >/dev/null 2>&1 && signed=yes
    rm -f "$scratch/signature"
    if { [ "$signing" = ON ] && [ $signed = no ]; } || { [ "$signing" = OFF ] && [ $signed = yes ]; }; then
      echo "release.sh: $name: signed: $signed" >&2
      bad=1
    fi
  done <"$listing"
  rm -rf "$scratch"
  [ $bad = 0 ] || fail "signatures missing or unexpected"
}

# ---- The builds ----
if [ ${#reuse[@]} -eq 0 ]; then
  case $work in "$root" | "$root/") fail "--work must not be the tree itself" ;; esac
  rm -rf "$work"
  note "copy of the tree ($commit) in $work/src"
  copy_tree "$work/src"
  builds=("$work/win64" "$work/win32")
else
  builds=("${reuse[@]}")
  for b in "${builds[@]}"; do
    [ -f "$b/CMakeCache.txt" ] || fail "$b is not a configured build tree"
  done
fi

rm -rf "$out"
mkdir -p "$out"
listing=$(mktemp)
trap 'rm -f "$listing"' EXIT
product_version="" packed=""
for i in 0 1; do
  release_arch "${arches[$i]}" "${builds[$i]}"
done
check_signatures
write_manifest
sums=$(cd "$out" && find . -type f -printf '%P\n' | LC_ALL=C sort |
  while IFS= read -r f; do sha256sum -- "$f"; done)
printf '%s\n' "$sums" >"$out/SHA256SUMS"
note "release in $out ($(grep -c . "$listing") files; signed: $signing)"
