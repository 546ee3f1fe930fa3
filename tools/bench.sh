#!/usr/bin/env bash
# The benchmarks, side by side with their floors, written to
# docs/performance.md (by tools/performance_page.py), with a short summary in
# the README's performance section:
# - the Google Benchmark suite (optimised host build, loops aligned to 64
#   bytes), medians of 3 repetitions: the text routines on each of their
#   paths from 1 B to 1 MiB beside memcpy, strcasecmp and strstr on the same
#   texts, on 32-byte records and on the hard searches of
#   tests/search_families.h; the other routines per call; FindFolded over
#   texts of 1 KiB to 1 MiB and patterns of 1 to 1,024 characters; business
#   days;
# - the text rows of the 32-bit Windows build, timed under Wine by
#   bench/windows/text_timing.cpp;
# - the setup program under Wine beside a floor program that only shows and
#   closes a message box, run the same way, with 0, 10, 1000 and 10000 .DA2
#   files, and the migration's cost per file.
# Each measuring program is pinned to one CPU, as the machine may be shared.
#
#   bash tools/bench.sh
#
# Environment: BENCH_BUILD_DIR (default build/bench), WIN64_BUILD_DIR
# (default build/win64), WIN32_BUILD_DIR (default build/win32), BENCH_CPU
# (the CPU the programs run on, default the last one), SETUP_BENCH_RUNS
# (default 9), SETUP_BENCH_LARGE_RUNS (runs with 10000 files, default 3),
# SETUP_BENCH_TIMEOUT (seconds, default 3600).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/install-deps.sh
bench_build=$(realpath -m "${BENCH_BUILD_DIR:-build/bench}")
win_build=$(realpath -m "${WIN64_BUILD_DIR:-build/win64}")
win32_build=$(realpath -m "${WIN32_BUILD_DIR:-build/win32}")
cpu=${BENCH_CPU:-$(($(nproc) - 1))}
pinned() { taskset -c "$cpu" "$@"; }
setup_runs=${SETUP_BENCH_RUNS:-9}
setup_large_runs=${SETUP_BENCH_LARGE_RUNS:-3}
setup_timeout=${SETUP_BENCH_TIMEOUT:-3600}

echo "== Google Benchmark suite"
cmake --preset bench -B "$bench_build" >/dev/null
cmake --build "$bench_build" --target bilmex_bench >/dev/null
pinned "$bench_build/bilmex_bench" --benchmark_format=json --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 >"$bench_build/bench.json"

echo "== The 32-bit build's text routines under Wine"
cmake --preset win32 -B "$win32_build" >/dev/null
cmake --build "$win32_build" --target text_timing >/dev/null
prefix32=$win32_build/wine/bench
bash tests/wine/make-prefix.sh "$prefix32" win32
source "$root/tests/wine/wine-env.sh"
(use_wine "$prefix32" win32 "$win32_build/wine/home" &&
    pinned wine "$win32_build/text_timing.exe" >"$win32_build/text_timing.txt")
WINEPREFIX=$prefix32 wineserver -k >/dev/null 2>&1 || true
grep -c '^row ' "$win32_build/text_timing.txt" | sed 's/$/ rows/'

echo "== Setup under Wine against the message-box floor"
cmake --preset win64 -B "$win_build" >/dev/null
cmake --build "$win_build" --target setup1 msgbox_floor setup_bench >/dev/null
prefix=$win_build/wine/bench
bash tests/wine/make-prefix.sh "$prefix" win64
use_wine "$prefix" win64 "$win_build/wine/home"
export BILMEX_BIN_DIR=$(windows_path "$win_build")
status=0
timeout "$setup_timeout" taskset -c "$cpu" wine "$win_build/setup_bench.exe" "$setup_runs" \
    "$setup_large_runs" >"$win_build/setup_bench.txt" || status=$?
wineserver -k >/dev/null 2>&1 || true
cat "$win_build/setup_bench.txt"
[ "$status" -eq 0 ] || { echo "setup_bench failed ($status)" >&2; exit 1; }

echo "== docs/performance.md and the README's summary"
machine="$(nproc) CPUs, $(grep -m1 '^model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
python3 tools/performance_page.py "$bench_build/bench.json" "$win32_build/text_timing.txt" \
    "$win_build/setup_bench.txt" "$root" "$machine" "$(date -u +%Y-%m-%d)" "$(wine --version)" \
    "$setup_runs" "$setup_large_runs" "$cpu"
