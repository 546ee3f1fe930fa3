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
# No debugger on a crash: the process ends at once with its exception code
# instead of waiting for a debugger's window that nobody sees. Wine starts
# winedbg when no Debugger is set, and skips it when the one set cannot start.
aedebug='HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug'
views=(/reg:32)
[ "$arch" = win64 ] && views=(/reg:64 /reg:32)
for view in "${views[@]}"; do
  wine reg add "$aedebug" /v Debugger /d '' /f "$view" >/dev/null 2>&1
done
wineserver -w
# Wine links Desktop, Documents and the like to $HOME; make them plain folders.
for link in "$prefix"/drive_c/users/*/*; do
  if [ -L "$link" ]; then rm "$link" && mkdir "$link"; fi
done
