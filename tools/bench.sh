#!/usr/bin/env bash
# The benchmarks, side by side with their floors, written to the README's
# performance section:
# - the Google Benchmark suite (optimised host build, loops aligned to 64
#   bytes), medians of 3 repetitions: the text routines on each of their
#   paths at 16 B, 64 B, 1 KiB and 1 MiB beside memcpy, strcasecmp and
#   strstr on the same texts, and on 32-byte records; the other routines per
#   call; FindFolded over texts of 1 KiB to 1 MiB;
# - the setup program under Wine beside a floor program that only shows and
#   closes a message box, run the same way, with 0, 10, 1000 and 10000 .DA2
#   files, and the migration's cost per file.
#
#   bash tools/bench.sh
#
# Environment: BENCH_BUILD_DIR (default build/bench), WIN64_BUILD_DIR
# (default build/win64), SETUP_BENCH_RUNS (default 9), SETUP_BENCH_LARGE_RUNS
# (runs with 10000 files, default 3), SETUP_BENCH_TIMEOUT (seconds, default
# 3600).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
bash tools/install-deps.sh
bench_build=$(realpath -m "${BENCH_BUILD_DIR:-build/bench}")
win_build=$(realpath -m "${WIN64_BUILD_DIR:-build/win64}")
setup_runs=${SETUP_BENCH_RUNS:-9}
setup_large_runs=${SETUP_BENCH_LARGE_RUNS:-3}
setup_timeout=${SETUP_BENCH_TIMEOUT:-3600}

echo "== Google Benchmark suite"
cmake --preset bench -B "$bench_build" >/dev/null
cmake --build "$bench_build" --target bilmex_bench >/dev/null
"$bench_build/bilmex_bench" --benchmark_format=json --benchmark_repetitions=3 \
    --benchmark_report_aggregates_only=true --benchmark_min_time=0.2 >"$bench_build/bench.json"

echo "== Setup under Wine against the message-box floor"
cmake --preset win64 -B "$win_build" >/dev/null
cmake --build "$win_build" --target setup1 msgbox_floor setup_bench >/dev/null
prefix=$win_build/wine/bench
bash tests/wine/make-prefix.sh "$prefix" win64
source "$root/tests/wine/wine-env.sh"
use_wine "$prefix" win64 "$win_build/wine/home"
export BILMEX_BIN_DIR=$(windows_path "$win_build")
status=0
timeout "$setup_timeout" wine "$win_build/setup_bench.exe" "$setup_runs" "$setup_large_runs" \
    >"$win_build/setup_bench.txt" || status=$?
wineserver -k >/dev/null 2>&1 || true
cat "$win_build/setup_bench.txt"
[ "$status" -eq 0 ] || { echo "setup_bench failed ($status)" >&2; exit 1; }

echo "== README performance section"
machine="$(nproc) CPUs, $(grep -m1 '^model name' /proc/cpuinfo | cut -d: -f2 | sed 's/^ *//')"
python3 - "$bench_build/bench.json" "$win_build/setup_bench.txt" README.md \
    "$machine" "$(date -u +%Y-%m-%d)" "$(wine --version)" "$setup_runs" "$setup_large_runs" <<'EOF'
import json, re, sys

bench_json, setup_txt, readme, machine, date, wine, setup_runs, setup_large_runs = sys.argv[1:]
scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
medians = {}
for b in json.load(open(bench_json))["benchmarks"]:
    if b.get("aggregate_name") == "median":
        medians[b["run_name"]] = b
# The business-day operations have a table of their own, at the end.
business_days = {name: medians.pop(name) for name in list(medians)
                 if name.startswith("BM_BusinessDays")}


def per_byte(name):
    return 1e9 / medians[name]["bytes_per_second"]


def per_call(b):
    # Per item where the routine counts its calls (one day, one difference).
    if "items_per_second" in b:
        return 1e9 / b["items_per_second"]
    return b["cpu_time"] * scale[b["time_unit"]]


def show(name):
    return name.removeprefix("BM_")


def ns(value):
    # Three significant figures, more below one nanosecond.
    if value < 1:
        return f"{value:.3f}"
    return f"{value:.2f}" if value < 10 else f"{value:.1f}" if value < 100 else f"{value:,.0f}"


# ---- The text routines on each path (bench/text_paths_bench.cpp) ----
# Names: ROUTINE/INPUT/SIZE/PATH, FLOOR/INPUT/SIZE, Records/CASE/PATH|FLOOR.
TEXT_PATHS = ("scalar", "SSE2", "SSSE3", "AVX2")
TEXT_PATH_PREFIXES = ("FoldText/", "CompareFolded/", "FindFolded/", "memcpy/", "strcasecmp/",
                      "strstr/", "Records/")


def text_paths_section():
    def per_call_of(name):
        return 1e9 / medians[name]["items_per_second"]

    def value(name, measure):
        return ns(measure(name)) if name in medians else "–"

    def cell(name, floor, measure):
        if name not in medians or floor not in medians:
            return value(name, measure)
        return f"{ns(measure(name))} ({measure(name) / measure(floor):.1f}×)"

    rows = [  # routine, input, C library floor, what the input is
        ("FoldText", "prose", None, "Portuguese prose, 3 to 12 % accented"),
        ("FoldText", "ascii", None, "the same prose folded: plain ASCII"),
        ("CompareFolded", "equal", "strcasecmp/equal", "prose against its folded copy"),
        ("FindFolded", "typical", "strstr/typical", "\"CONCEICAO\" at the end of prose"),
        ("FindFolded", "adversarial", "strstr/adversarial",
         "up to 999 \"a\" and a \"b\" in \"a\" only"),
    ]
    paths = [p for p in TEXT_PATHS if any(n.endswith("/" + p) for n in medians)]
    head = "| Routine | Input | memcpy | C library | " + " | ".join(paths) + " |"
    rule = "|---|---|" + "---:|" * (2 + len(paths))
    out = [
        "",
        "The text routines on each path (the best this processor runs is chosen at the first "
        "call), beside memcpy of the same texts and the C library's strcasecmp or strstr on "
        "them, in the same run; in brackets the ratio to memcpy. Short texts are many distinct "
        "stretches cut from 4 MiB of Portuguese prose, so the branch predictor cannot learn "
        "them; each is taken once per iteration.",
    ]
    for sizes, unit, measure in ((("16B", "64B"), "ns per call", per_call_of),
                                 (("1KiB", "1MiB"), "ns per byte", per_byte)):
        for size in sizes:
            label = {"16B": "16 B", "64B": "64 B", "1KiB": "1 KiB", "1MiB": "1 MiB"}[size]
            out += ["", f"Texts of {label}, {unit}:", "", head, rule]
            for routine, given, library, what in rows:
                floor = f"memcpy/prose/{size}"
                cells = [cell(f"{routine}/{given}/{size}/{p}", floor, measure) for p in paths]
                lib = cell(f"{library}/{size}", floor, measure) if library else "–"
                out.append(f"| {routine} | {what} | {value(floor, measure)} | {lib} | " +
                           " | ".join(cells) + " |")
    records = [  # case, C library floor, what it is
        ("FindName", "strstr", "FindFolded \"JOSE\" in each name of a list"),
        ("SortOrder", "strcasecmp", "CompareFolded of a name and the next one (sort order)"),
        ("Equal", "strcasecmp", "CompareFolded of a name and its capitals without accents"),
        ("Sort", "strcasecmp", "sorting 8192 names with CompareFolded, per comparison"),
    ]
    out += [
        "",
        "32-byte records: 8192 distinct names, ns per call, beside memcpy of a name and the C "
        "library's strstr or strcasecmp on the same names (on raw bytes); in brackets the "
        "ratio to the C library:",
        "",
        "| Case | memcpy | C library | " + " | ".join(paths) + " |",
        "|---|" + "---:|" * (2 + len(paths)),
    ]
    memcpy = "Records/FindName/memcpy"
    for case, library, what in records:
        floor = f"Records/{case}/{library}"
        cells = [cell(f"Records/{case}/{p}", floor, per_call_of) for p in paths]
        out.append(f"| {what} | {value(memcpy, per_call_of)} | {value(floor, per_call_of)} | " +
                   " | ".join(cells) + " |")
    return out


def is_text_path_row(name):
    return name.startswith(TEXT_PATH_PREFIXES)


out = [
    f"Measured {date} on {machine}; {wine}. Reproduce with `bash tools/bench.sh`.",
    "Google Benchmark, optimised host build with loops aligned to 64 bytes, median of 3 "
    f"repetitions; the setup under Wine, median of {setup_runs} runs each "
    f"({setup_large_runs} with 10,000 files).",
]
out += text_paths_section()

out += ["", "Routines per call (no floor):", "", "| Routine | ns per call |", "|---|---:|"]
for name, b in medians.items():
    if "bytes_per_second" not in b and not is_text_path_row(name):
        out.append(f"| {show(name)} | {ns(per_call(b))} |")

out += [
    "",
    "How the search grows: FindFolded over texts of 1 KiB to 1 MiB, per byte, "
    "against memcpy of the same size:",
    "",
    "| Case | Text size | µs per search | ns per byte | memcpy ns per byte | ratio |",
    "|---|---:|---:|---:|---:|---:|",
]
sizes = {1 << 10: "1 KiB", 16 << 10: "16 KiB", 256 << 10: "256 KiB", 1 << 20: "1 MiB"}
for case in ("Typical", "Adversarial"):
    for size, label in sizes.items():
        name, floor_name = f"BM_FindFoldedGrowth{case}/{size}", f"BM_MemcpyGrowth/{size}"
        if name not in medians or floor_name not in medians:
            continue
        b = medians[name]
        micro = b["cpu_time"] * scale[b["time_unit"]] / 1e3
        out.append(f"| {case.lower()} | {label} | {micro:,.1f} | {ns(per_byte(name))} | "
                   f"{ns(per_byte(floor_name))} | {per_byte(name) / per_byte(floor_name):.1f} |")

out += [
    "",
    "The setup under Wine: `Setup1.exe 1` run in `C:\\Tarv\\Zot` (`Zot.exe` "
    "there, an all-users profile with both folders), timed from its start to its end "
    "with its box answered; the floor is a program that only shows and closes a "
    "message box, run the same way, in turns with the setup:",
    "",
    "| .DA2 files | Setup1.exe ms | floor ms | ratio | ms per file | copy and delete alone, ms per file |",
    "|---:|---:|---:|---:|---:|---:|",
]
for line in open(setup_txt):
    fields = dict(re.findall(r"(\w+)=(-?[\d.]+)", line))
    if line.startswith("setup_bench ") and "ratio" in fields:
        per_file = f"{float(fields['ms_per_file']):.2f}" if "ms_per_file" in fields else "–"
        copy = f"{float(fields['copy_ms_per_file']):.2f}" if "copy_ms_per_file" in fields else "–"
        out.append(f"| {int(fields['da2']):,} | {float(fields['setup_median_ms']):,.0f} | "
                   f"{float(fields['floor_median_ms']):,.0f} | {float(fields['ratio']):.2f} | "
                   f"{per_file} | {copy} |")
out += ["", "The migration's cost per file is the setup's time above its time without files, "
        "divided by the number of files. Its floor is the same files copied (refusing to "
        "overwrite) and deleted by a plain loop in the benchmark program: under Wine every new "
        "name costs a case-insensitive scan of the folder, so that floor grows with the "
        "folder too."]

# ---- Business days: each operation beside the day-by-day loop ----
# BM_BusinessDays_<operation><calendar>/<n>; the calendar is one of these.
calendars = {"National": "national", "State": "São Paulo, state",
             "Capital": "São Paulo, city, over the banks'", "OwnDates": "national + 4 own dates"}
out += [
    "",
    "Business days per call, over the banking calendar unless named, beside the day-by-day "
    "loop a program writes (NextDay and IsBusinessDay, or IsWageDay, for each day); n is the "
    "distance in business days (for NthBusinessDay and NthWageDay, the n-th of a month; "
    "10,000 finds none):",
    "",
    "| Operation | Calendar | n | ns per call | loop ns per call | loop / library |",
    "|---|---|---:|---:|---:|---:|",
]
for name, b in business_days.items():
    if not name.startswith("BM_BusinessDays_"):
        continue
    operation, _, n = name.removeprefix("BM_BusinessDays_").partition("/")
    loop = business_days.get(f"BM_BusinessDaysLoop_{operation}/{n}")
    calendar = "banking"
    for suffix, label in calendars.items():
        if operation.endswith(suffix):
            operation, calendar = operation.removesuffix(suffix), label
    one_day = operation in ("BusinessDayOnOrAfter", "IsBusinessDay", "HolidayName")
    distance = "—" if one_day else f"{int(n):,}"
    loop_ns, ratio = ((ns(per_call(loop)), f"{per_call(loop) / per_call(b):,.1f}") if loop
                      else ("—", "—"))
    out.append(f"| {operation} | {calendar} | {distance} | {ns(per_call(b))} | "
               f"{loop_ns} | {ratio} |")

text = open(readme).read()
begin, end = "<!-- perf:begin -->", "<!-- perf:end -->"
head, rest = text.split(begin, 1)
_, tail = rest.split(end, 1)
open(readme, "w").write(head + begin + "\n" + "\n".join(out) + "\n" + end + tail)
print("\n".join(out))
EOF
