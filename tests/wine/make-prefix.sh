#!/usr/bin/env bash
# Makes a headless Wine prefix at $1 for architecture $2 (win64 or win32):
# null graphics driver, no menu builder, and user shell folders that are real
# folders inside the prefix, so nothing is written outside the build tree.
set -euo pipefail
prefix=$1
arch=${2:-win64}
build_home=$(dirname "$prefix")/home
rm -rf "$prefix"
mkdir -p "$prefix" "$build_home"
source "$(dirname "$0")/wine-env.sh"
use_wine "$prefix" "$arch" "$build_home"
wine wineboot --init >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\Drivers' /v Graphics /d null /f >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\DllOverrides' /v winemenubuilder.exe /d '' /f >/dev/null 2>&1
wineserver -w
# Wine links Desktop, Documents and the like to $HOME; make them plain folders.
for link in "$prefix"/drive_c/users/*/*; do
  if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
done
