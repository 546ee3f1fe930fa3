#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, when missing.
set -euo pipefail
packages=(cmake ninja-build g++ python3 libgtest-dev libgmock-dev libbenchmark-dev
  clang clang-format clang-tidy cppcheck libclang-rt-14-dev libclang-common-14-dev
  g++-mingw-w64-x86-64 g++-mingw-w64-i686 wine wine64 wine32:i386 liblnk-utils
  xvfb xdotool imagemagick locales tzdata)
# The business-day differential tests: workalendar, and npm for date-holidays
# (a Node.js that brings its own npm is kept).
packages+=(python3-workalendar)
command -v npm >/dev/null || packages+=(nodejs npm)
packages+=(nsis)  # makensis, for the installer packages
packages+=(wixl msitools)  # wixl and msibuild, for the Windows Installer packages
# The release: signing and checking signatures, showing what differs.
packages+=(osslsigncode openssl diffoscope-minimal)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "installing: ${missing[*]}"
sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd=sudo
dpkg --print-foreign-architectures | grep -q i386 || $sudo_cmd dpkg --add-architecture i386
$sudo_cmd apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
