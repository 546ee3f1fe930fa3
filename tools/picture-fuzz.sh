#!/usr/bin/env bash
# The picture fuzzer under Wine (tests/wine/picture_fuzz_test.cpp) on
# demand: builds what it needs, makes a fresh headless prefix and runs it.
# The input of a crash is kept in build/ARCH/picture-fuzz-artifacts.
#
#   tools/picture-fuzz.sh              the short budget of the test command
#   tools/picture-fuzz.sh --long       every mutation of every seed (about
#                                      half an hour)
#   tools/picture-fuzz.sh --inputs N   N inputs, shared by the seeds
#
# Environment: ARCH (win64 or win32, default win64).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
arch=${ARCH:-win64}
build=$root/build/$arch
cmake --preset "$arch" >/dev/null
cmake --build --preset "$arch" --target picture_fuzz_test q06
bash tests/wine/make-prefix.sh "$build/wine/fuzz-template" "$arch"
exec bash tests/wine/run-in-prefix.sh "$build/wine/fuzz-template" "$arch" picture_fuzz_on_demand \
  "$build/picture_fuzz_test.exe" "$@"
