#!/usr/bin/env bash
# Regenerates the README pictures in docs/ from the library's own drawing
# code, run under Wine: a painted window header and the picture box cases
# (placeholder, fitted, cropped, framed).
# usage: tools/render-pictures.sh [BUILD_DIR]   (default build/render)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/render}
cmake --preset win64 -B "$build" >/dev/null
cmake --build "$build" --target pictures_test decoration_test q06 >/dev/null
template=$build/wine/template
[ -d "$template/drive_c" ] || bash "$root/tests/wine/make-prefix.sh" "$template" win64
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
winout="Z:$(echo "$out" | sed 's#/#\\#g')"
# The header's date in the users' own language.
export LANG=pt_BR.UTF-8
for program in pictures_test decoration_test; do
  bash "$root/tests/wine/run-in-prefix.sh" "$template" win64 "render-$program" \
    "$build/$program.exe" --render "$winout"
done
mkdir -p "$root/docs"
for bmp in "$out"/*.bmp; do
  convert "$bmp" -alpha off -strip "$root/docs/$(basename "${bmp%.bmp}").png"
  echo "docs/$(basename "${bmp%.bmp}").png"
done
