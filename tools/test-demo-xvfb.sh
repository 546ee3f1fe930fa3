#!/usr/bin/env bash
# Drives the demo program in a real window: a private Xvfb server, Wine's
# normal X11 driver, keyboard input typed with xdotool, Tab to move the focus
# so every field loses it, the normalised texts read back from the controls
# by DemoProbe.exe, and a screenshot. Exits non-zero when a field did not
# normalise as the library says.
#
# usage: tools/test-demo-xvfb.sh [--build-dir DIR] [--update-docs]
#   --build-dir DIR  Windows build tree (default build/win64)
#   --update-docs    also copy the screenshot to docs/demo.png
# Writes only under DIR/demo-run (and docs/demo.png when asked).
set -euo pipefail
# Wine takes the user locale (the header's date, the ANSI code page) from the
# Unix locale: Brazilian Portuguese, as the suite's users have it.
unset LC_ALL
export LANG=${BILMEX_DEMO_LANG:-pt_BR.UTF-8}
root=$(cd "$(dirname "$0")/.." && pwd)
for tool in wine wineserver Xvfb xdotool import; do
  command -v "$tool" >/dev/null || { echo "$(basename "$0"): needs $tool (Debian: wine, xvfb, xdotool, imagemagick)" >&2; exit 69; }
done
build=$root/build/win64
update_docs=0
while [ $# -gt 0 ]; do
  case $1 in
    --build-dir) build=$(realpath -m "$2"); shift 2 ;;
    --update-docs) update_docs=1; shift ;;
    *) echo "test-demo-xvfb.sh: unknown argument $1" >&2; exit 64 ;;
  esac
done

# Build and make the X11 prefix; the paths come back as name=value lines.
eval "$(timeout 1200 bash "$root/tools/demo.sh" --build-dir "$build" --prepare | grep -E '^(demo|probe|prefix|home)=')"
run=$build/demo-run
arch=win64
grep -q 'CMAKE_SIZEOF_VOID_P:INTERNAL=4' "$build/CMakeCache.txt" && arch=win32
source "$root/tests/wine/wine-env.sh"
use_wine "$prefix" "$arch" "$home"

xvfb_pid="" demo_pid=""
stop_all() {
  if [ -n "$demo_pid" ]; then kill "$demo_pid" 2>/dev/null || true; fi
  timeout 20 wineserver -k >/dev/null 2>&1 || true
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; fi
}
trap stop_all EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# ---- A private X server on a free display. ----
rm -f "$run/display"
exec 3> "$run/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp >"$run/xvfb.log" 2>&1 &
xvfb_pid=$!
exec 3>&-
for _ in $(seq 100); do [ -s "$run/display" ] && break; sleep 0.1; done
[ -s "$run/display" ] || fail "Xvfb did not start"
export DISPLAY=:$(cat "$run/display")

# ---- The demo, and its dialog holding the keyboard focus. ----
wine "$demo" >"$run/demo.log" 2>&1 &
demo_pid=$!
dialog=""
for _ in $(seq 120); do
  dialog=$(xdotool search --name '^Campos do cadastro$' 2>/dev/null | head -1 || true)
  [ -n "$dialog" ] && break
  kill -0 "$demo_pid" 2>/dev/null || fail "the demo ended early: $(cat "$run/demo.log")"
  sleep 0.5
done
[ -n "$dialog" ] || fail "the demo's dialog did not appear within 60 s"

probe() { timeout 30 wine "$probe" | tr -d '\r'; }
wait_for_focus() { # control id
  for _ in $(seq 40); do
    probe >"$run/probe.txt" 2>/dev/null || true
    grep -aqx "focus=$1" "$run/probe.txt" && return 0
    sleep 0.25
  done
  fail "the focus did not reach control $1: $(grep -a focus= "$run/probe.txt" || true)"
}
timeout 10 xdotool windowfocus --sync "$dialog" 2>/dev/null || true
wait_for_focus 101

# ---- Rounds of input: type into every field in tab order; Tab moves on,
# so each field loses the focus and is normalised. Tabbing into a field
# selects its text, so the next round's typing replaces it. ----
failures=0
check() { # control expected
  local actual
  actual=$(LC_ALL=C grep -a "^$1=" "$run/probe.txt" | head -1 | cut -d= -f2-)
  if [ "$actual" = "$2" ]; then
    echo "ok   $1: $actual"
  else
    echo "FAIL $1: expected '$2', read '$actual'" >&2
    failures=$((failures + 1))
  fi
}
# usage: type_round NAME SUMMARY CASE...; a case is "control|typed|expected".
type_round() {
  local name=$1 summary=$2 entry control typed expected
  shift 2
  echo "-- $name"
  wait_for_focus 101
  for entry in "$@"; do
    IFS='|' read -r control typed _ <<<"$entry"
    timeout 20 xdotool type --delay 40 -- "$typed"
    timeout 10 xdotool key Tab
  done
  wait_for_focus 2 # the Fechar button, after the last field
  probe >"$run/probe.txt"
  for entry in "$@"; do
    IFS='|' read -r control _ expected <<<"$entry"
    check "$control" "$expected"
  done
  check 111 "$summary"
}

# The summary ends with the wage day of this month by the national calendar,
# worked out here on its own: the fifth Monday to Saturday that is no
# national holiday (CLT art. 459: Saturdays count). The holidays are those of
# Lei 662/1949 with Lei 1.266/1950 and Lei 10.607/2002 (1 January, 21 April,
# 1 May, 7 September, 2 and 15 November, 25 December), Lei 6.802/1980
# (12 October), Lei 14.759/2023 (20 November, from 2024), and Good Friday
# (Lei 9.093/1995, art. 2, and the federal yearly list), as the library's
# national rows have them (common/calendar/detail/national_holidays.h).
wages=$(python3 - <<'EOF'
import datetime as dt
today = dt.date.today()
y = today.year
a, b, c = y % 19, y // 100, y % 100
h = (19 * a + b - b // 4 - (b - (b + 8) // 25 + 1) // 3 + 15) % 30
l = (32 + 2 * (b % 4) + 2 * (c // 4) - h - c % 4) % 7
m = (a + 11 * h + 22 * l) // 451
easter = dt.date(y, (h + l - 7 * m + 114) // 31, (h + l - 7 * m + 114) % 31 + 1)
holidays = {dt.date(y, mo, d) for mo, d in
            [(1, 1), (4, 21), (5, 1), (9, 7), (10, 12), (11, 2), (11, 15), (12, 25)]}
holidays.add(easter - dt.timedelta(days=2))
if y >= 2024:
    holidays.add(dt.date(y, 11, 20))
day, found = today.replace(day=1), 0
while True:
    if day.weekday() < 6 and day not in holidays:
        found += 1
        if found == 5:
            break
    day += dt.timedelta(days=1)
print(day.strftime("%d/%m/%Y"))
EOF
)
wages_text="; sal"$'\xE1'"rio at"$'\xE9'" $wages"

# Well-formed input in the loose forms users type. 25 December is a holiday,
# paid on the 26th.
type_round "accepted input" \
  "Um Mil Duzentos e Trinta e Quatro Reais Cinquenta e Seis Centavos; feriado; pagamento 26/12/2024$wages_text" \
  "101|25122024|25/12/2024" \
  "102|3/2024|03/2024" \
  "103|9:3|09:30" \
  "104|11222333000181|11.222.333/0001-81" \
  "105|1310-1|13101-000" \
  "106|7|0007" \
  "107|-1234,56|1.234,56" \
  "108|2,500|2,5" \
  "109|sp|SP - S"$'\xE3'"o Paulo"

# The screenshot: header, dialog and the normalised fields of that round.
sleep 0.5
timeout 30 import -display "$DISPLAY" -window root -crop 800x600+0+0 +repage "$run/demo.png"
echo "Screenshot: $run/demo.png"

# Input each field refuses or corrects; Tab from Fechar wraps to the date.
timeout 10 xdotool key Tab
type_round "refused input" "(sem valor); sem data$wages_text" \
  "101|31/04/2024|" \
  "102|14/2024|" \
  "103|24:00|" \
  "104|12345|" \
  "105|abc|" \
  "106|0|0001" \
  "107|abc|0,00" \
  "108|1,23456|1,235" \
  "109|xx|xx"

if [ "$update_docs" = 1 ]; then
  mkdir -p "$root/docs"
  cp "$run/demo.png" "$root/docs/demo.png"
  echo "Copied to docs/demo.png"
fi

[ "$failures" = 0 ] || fail "$failures field(s) did not normalise"
echo "PASS: every field normalised when it lost the focus"
