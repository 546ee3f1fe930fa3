#!/usr/bin/env bash
# The main job: builds the product 1 installer package, prepares a scratch
# Wine prefix with an all-users profile that has its Start-menu and desktop
# folders, runs the installer silently (it installs C:\Tarv\Zot and starts
# the setup with start mode 0, whose report box is answered) and prints the
# report box and the shortcuts the setup made, as lnkinfo reads them.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/install-deps.sh
cmake --preset win64 >/dev/null
cmake --build --preset win64 --target installer1 report_reader >/dev/null
build=$root/build/win64
prefix=$build/wine/main
bash tests/wine/make-prefix.sh "$prefix" win64
source tests/wine/wine-env.sh
use_wine "$prefix" win64 "$build/wine/home"
export BILMEX_BIN_DIR=$(windows_path "$build")
c=$prefix/drive_c
mkdir -p "$c/Users/All Users/Menu Iniciar/Programas" "$c/Users/All Users/Desktop"
echo "== Report box of Setup1.exe 0, started by Trelvano-instalador.exe /S"
timeout 120 wine "$build/report_reader.exe" "$BILMEX_BIN_DIR\installers\Trelvano-instalador.exe" /S 'C:\'
wineserver -w
echo
echo "== Installed in C:\Tarv\Zot"
ls "$c/Tarv/Zot"
echo
echo "== Shortcuts made"
find "$c/Users/All Users" -name '*.lnk' | sort | while read -r link; do
  echo "${link#"$c"/}"
  lnkinfo "$link" | grep -E $'^\t(Local path|Working directory|Relative path)'
done
