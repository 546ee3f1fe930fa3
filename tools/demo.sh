#!/usr/bin/env bash
# Builds the demo program and runs it under Wine with a real window: Wine's
# normal X11 driver on $DISPLAY, or on a private Xvfb server when there is no
# display (or with --xvfb), which is then screenshot before the demo ends.
#
# usage: tools/demo.sh [--build-dir DIR] [--xvfb] [--seconds N] [--prepare]
#   --build-dir DIR  Windows build tree (default build/win64; configured with
#                    the win64 preset when it does not exist yet)
#   --xvfb           run on a private Xvfb server even when $DISPLAY is set
#   --seconds N      end the demo after N seconds (default 600 on a display,
#                    20 on Xvfb)
#   --prepare        only build and make the prefix; print the paths
# Everything written stays under DIR/demo-run (prefix, HOME, screenshot).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
for tool in wine wineserver Xvfb import cmake; do
  command -v "$tool" >/dev/null || { echo "$(basename "$0"): needs $tool (Debian: wine, xvfb, xdotool, imagemagick)" >&2; exit 69; }
done
build=$root/build/win64
use_xvfb=0 seconds="" prepare=0
while [ $# -gt 0 ]; do
  case $1 in
    --build-dir) build=$(realpath -m "$2"); shift 2 ;;
    --xvfb) use_xvfb=1; shift ;;
    --seconds) seconds=$2; shift 2 ;;
    --prepare) prepare=1; shift ;;
    *) echo "demo.sh: unknown argument $1" >&2; exit 64 ;;
  esac
done
case $build in "$root"/build/*) ;; *) echo "demo.sh: the build tree must lie under $root/build" >&2; exit 64 ;; esac

run=$build/demo-run
prefix=$run/prefix
# Wine takes the user locale (the header's date, the ANSI code page) from the
# Unix locale: Brazilian Portuguese, as the suite's users have it.
unset LC_ALL
export LANG=${BILMEX_DEMO_LANG:-pt_BR.UTF-8}
arch=win64

# ---- Build. ----
if [ ! -f "$build/CMakeCache.txt" ]; then
  timeout 300 cmake --preset win64 -B "$build" >/dev/null
fi
grep -q 'CMAKE_SIZEOF_VOID_P:INTERNAL=4' "$build/CMakeCache.txt" && arch=win32
source "$root/tests/wine/wine-env.sh"
use_wine "$prefix" "$arch" "$run/home"
mkdir -p "$HOME"
timeout 900 cmake --build "$build" --target demo demo_probe >/dev/null
demo_exe=$build/demo/Demo.exe

# ---- A prefix with Wine's normal display driver: the headless template
# with the null Graphics setting taken out again. ----
if [ ! -f "$prefix/.bilmex-x11" ]; then
  (unset DISPLAY; timeout 300 bash "$root/tests/wine/make-prefix.sh" "$prefix" "$arch")
  timeout 60 wine reg delete 'HKCU\Software\Wine\Drivers' /v Graphics /f >/dev/null 2>&1
  # Wine draws the captions and borders itself: there is no window manager
  # on a private Xvfb server, and the windows look the same on any desktop.
  timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
  timeout 60 wineserver -w
  touch "$prefix/.bilmex-x11"
fi

if [ "$prepare" = 1 ]; then
  echo "demo=$demo_exe"
  echo "probe=$build/demo/DemoProbe.exe"
  echo "prefix=$prefix"
  echo "home=$HOME"
  exit 0
fi

# ---- Display. ----
xvfb_pid=""
stop_all() {
  wineserver -k >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap stop_all EXIT
if [ "$use_xvfb" = 1 ] || [ -z "${DISPLAY:-}" ]; then
  use_xvfb=1
  exec 3> "$run/display"
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$run/xvfb.log" 2>&1 &
  xvfb_pid=$!
  exec 3>&-
  for _ in $(seq 100); do [ -s "$run/display" ] && break; sleep 0.1; done
  [ -s "$run/display" ] || { echo "demo.sh: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$(cat "$run/display")
  : "${seconds:=20}"
else
  : "${seconds:=600}"
fi

echo "Demo on display $DISPLAY for at most $seconds s (close its window to end sooner)."
status=0
if [ "$use_xvfb" = 1 ]; then
  # Nobody sees a private server: keep a screenshot of the last moment.
  wine "$demo_exe" &
  demo_pid=$!
  sleep "$seconds"
  timeout 30 import -display "$DISPLAY" -window root "$run/demo.png" && echo "Screenshot: $run/demo.png"
  kill "$demo_pid" 2>/dev/null || true
else
  timeout "$seconds" wine "$demo_exe" || status=$?
  # timeout's 124 is the normal end of a timed run.
  [ "$status" = 124 ] && status=0
fi
exit $status
