#!/usr/bin/env bash
# Installs the pinned peers of package.json into PREFIX/node_modules (a
# folder of the build tree) with npm, unless that package.json was installed
# there already.
# usage: install-peers.sh PACKAGE_JSON PREFIX
set -euo pipefail
package_json=$1 prefix=$2
if [ -f "$prefix/package.json" ] && cmp -s "$package_json" "$prefix/package.json" &&
  [ -f "$prefix/installed" ]; then
  echo "peers already installed in $prefix"
  exit 0
fi
mkdir -p "$prefix"
rm -f "$prefix/installed"
cp "$package_json" "$prefix/package.json"
npm install --prefix "$prefix" --no-audit --no-fund --loglevel=error
touch "$prefix/installed"
echo "peers installed in $prefix"
