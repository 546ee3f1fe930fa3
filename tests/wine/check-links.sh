#!/usr/bin/env bash
# Reads every shortcut that a Wine test queued in C:\lnkcheck with lnkinfo,
# an independent reader, and checks its local path (letter case aside) and
# its working directory. usage: check-links.sh PREFIX
set -uo pipefail
dir=$1/drive_c/lnkcheck
[ -f "$dir/manifest.txt" ] || exit 0
failures=0 checked=0
while IFS='|' read -r name target working; do
  info=$(lnkinfo "$dir/$name" 2>&1)
  local_path=$(printf '%s\n' "$info" | sed -n 's/^\tLocal path\t*: //p' | head -1)
  working_dir=$(printf '%s\n' "$info" | sed -n 's/^\tWorking directory\t*: //p' | head -1)
  checked=$((checked + 1))
  if [ "${local_path,,}" != "${target,,}" ] || [ "$working_dir" != "$working" ]; then
    echo "lnkinfo $name: local path '$local_path' (expected '$target'), working directory '$working_dir' (expected '$working')"
    failures=$((failures + 1))
  fi
done <"$dir/manifest.txt"
echo "lnkinfo: $checked shortcuts read, $failures wrong"
[ "$failures" -eq 0 ]
