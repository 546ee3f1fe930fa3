#!/usr/bin/env bash
# The main job: builds the Windows programs, prepares a scratch Wine prefix
# with C:\Tarv\Zot\Zot.exe installed and an all-users profile with its
# Start-menu and desktop folders, runs the setup for product 1 (start mode 0)
# and prints its report box and the shortcuts it made, as lnkinfo reads them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/install-deps.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target setup1 report_reader >/dev/null
build=$root/build/win64
prefix=$build/wine/main
bash tests/wine/make-prefix.sh "$prefix" win64
source tests/wine/wine-env.sh
use_wine "$prefix" win64 "$build/wine/home"
export BILMEX_BIN_DIR=$(windows_path "$build")
c=$prefix/drive_c
mkdir -p "$c/Tarv/Zot" "$c/Users/All Users/Menu Iniciar/Programas" "$c/Users/All Users/Desktop"
cp "$c/windows/notepad.exe" "$c/Tarv/Zot/Zot.exe"  # a real program stands in for Zot.exe
echo "== Report box of Setup1.exe 0"
timeout 120 wine "$build/report_reader.exe" 1 0 'C:\'
wineserver -w
echo
echo "== Shortcuts made"
find "$c/Users/All Users" -name '*.lnk' | sort | while read -r link; do
  echo "${link#"$c"/}"
  lnkinfo "$link" | grep -E $'^\t(Local path|Working directory|Relative path)'
done
