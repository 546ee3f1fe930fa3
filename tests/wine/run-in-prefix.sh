#!/usr/bin/env bash
# Runs one Windows test program in a fresh copy of the template prefix.
# usage: run-in-prefix.sh TEMPLATE_PREFIX ARCH RUN_NAME PROGRAM [ARGS...]
set -euo pipefail
template=$1 arch=$2 name=$3
shift 3
root=$(dirname "$template")
prefix=$root/run/$name
rm -rf "$prefix"
mkdir -p "$root/run"
# The system folders are read-only for the tests: hard links keep the copy
# cheap; everything else is a real copy.
mkdir -p "$prefix"
(cd "$template" && find . -mindepth 1 -maxdepth 1 ! -name drive_c -exec cp -a {} "$prefix/" \;)
mkdir -p "$prefix/drive_c"
for entry in "$template"/drive_c/*; do
  if [ "$(basename "$entry")" = windows ]; then
    mkdir -p "$prefix/drive_c/windows"
    for sub in "$entry"/*; do
      case $(basename "$sub") in
        system32 | syswow64 | winsxs) cp -al "$sub" "$prefix/drive_c/windows/" ;;
        *) cp -a "$sub" "$prefix/drive_c/windows/" ;;
      esac
    done
  else
    cp -a "$entry" "$prefix/drive_c/"
  fi
done
source "$(dirname "$0")/wine-env.sh"
use_wine "$prefix" "$arch" "$root/home"
# Windows path of the folder that holds the programs under test.
export BILMEX_BIN_DIR=$(windows_path "$(dirname "$(readlink -f "$1")")")
status=0
wine "$@" || status=$?
wineserver -k >/dev/null 2>&1 || true
# Shortcuts the program queued are read back with an independent reader.
bash "$(dirname "$0")/check-links.sh" "$prefix" || status=1
# A passed run's prefix goes (each is a few hundred MiB); a failed one stays
# for a look.
[ "$status" -ne 0 ] || rm -rf "$prefix"
exit $status
