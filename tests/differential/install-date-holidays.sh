#!/usr/bin/env bash
# Installs the pinned date-holidays into PREFIX/node_modules (a folder of the
# build tree) with npm, unless that version is there already.
# usage: install-date-holidays.sh PACKAGE_JSON PREFIX
set -euo pipefail
package_json=$1 prefix=$2
wanted=$(sed -n 's/.*"date-holidays": *"\([^"]*\)".*/\1/p' "$package_json")
installed=$prefix/node_modules/date-holidays/package.json
if [ -f "$installed" ] && grep -q "\"version\": *\"$wanted\"" "$installed"; then
  echo "date-holidays $wanted already installed in $prefix"
  exit 0
fi
mkdir -p "$prefix"
cp "$package_json" "$prefix/package.json"
npm install --prefix "$prefix" --no-audit --no-fund --loglevel=error
echo "date-holidays $wanted installed in $prefix"
