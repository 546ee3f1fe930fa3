#!/usr/bin/env bash
# Makes the small pictures that the Wine tests carry as resources: the header
# bitmaps and icon, and a real JPEG and GIF for Q06.dll. Needs ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"
# BMP01: 20x10, RGB(200, 30, 30). BMP02: 30x20, RGB(0, 128, 128).
convert -size 20x10 xc:'rgb(200,30,30)' -type TrueColor BMP3:bmp01.bmp
convert -size 30x20 xc:'rgb(0,128,128)' -type TrueColor BMP3:bmp02.bmp
# ICON001: 32x32 magenta.
convert -size 32x32 xc:'rgb(255,0,255)' -type TrueColor icon001.ico
# photo.jpg: 64x48, left half red, right half blue.
convert -size 32x48 xc:'rgb(255,0,0)' -size 32x48 xc:'rgb(0,0,255)' +append \
  -quality 95 -sampling-factor 1x1 photo.jpg
# quadrants.gif: 40x30, red, green / blue, white quadrants.
convert \( -size 20x15 xc:'rgb(255,0,0)' -size 20x15 xc:'rgb(0,255,0)' +append \) \
  \( -size 20x15 xc:'rgb(0,0,255)' -size 20x15 xc:'rgb(255,255,255)' +append \) -append \
  quadrants.gif
