#!/usr/bin/env python3
"""Writes docs/performance.md from the measurements of tools/bench.sh, and
the short summary between the performance markers of README.md.

    performance_page.py BENCH_JSON TEXT_TIMING_32 SETUP_TXT ROOT MACHINE DATE WINE
                        SETUP_RUNS SETUP_LARGE_RUNS CPU

BENCH_JSON is the Google Benchmark suite's output (medians of repetitions),
TEXT_TIMING_32 the rows of bench/windows/text_timing.cpp run under Wine in
the 32-bit build, SETUP_TXT the lines of tools/setup_bench.cpp.
"""
import json
import re
import sys

(bench_json, timing_32, setup_txt, root, machine, date, wine, setup_runs, setup_large_runs,
 cpu) = sys.argv[1:]

SCALE = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
PATHS = ("scalar", "SSE2", "SSSE3", "AVX2")
SIZE_LABELS = {"1B": "1 B", "2B": "2 B", "4B": "4 B", "8B": "8 B", "15B": "15 B", "16B": "16 B",
               "64B": "64 B", "1KiB": "1 KiB", "1MiB": "1 MiB"}

suite = json.load(open(bench_json))
medians = {}
for b in suite["benchmarks"]:
    if b.get("aggregate_name") == "median":
        medians[b["run_name"]] = b
# The path each routine takes here, as the suite reports it.
best_paths = {key.removeprefix("best path of "): value for key, value in suite["context"].items()
              if key.startswith("best path of ")}


def per_call(name):
    b = medians[name]
    if "items_per_second" in b:
        return 1e9 / b["items_per_second"]
    return b["cpu_time"] * SCALE[b["time_unit"]]


def per_byte(name):
    return 1e9 / medians[name]["bytes_per_second"]


# The 32-bit build's rows: nanoseconds per call and bytes per call.
rows_32 = {}
for line in open(timing_32):
    parts = line.split()
    if len(parts) == 4 and parts[0] == "row":
        rows_32[parts[1]] = (float(parts[2]), int(parts[3]))


def ns(value):
    # Three significant figures, more below one nanosecond.
    if value < 1:
        return f"{value:.3f}"
    return f"{value:.2f}" if value < 10 else f"{value:.1f}" if value < 100 else f"{value:,.0f}"


def ratio(value, floor):
    return f"{value / floor:.1f}×" if floor > 0 else "–"


def cell(name, floor, measure):
    """A routine's figure, with its ratio to the floor of the same run."""
    if name not in medians:
        return "–"
    if floor is None or floor not in medians:
        return ns(measure(name))
    return f"{ns(measure(name))} ({ratio(measure(name), measure(floor))})"


def paths_measured(prefix):
    return [p for p in PATHS if any(n.startswith(prefix) and n.endswith("/" + p) for n in medians)]


def table(head, rule, rows):
    return ["", head, rule] + rows


out = [
    "# Performance",
    "",
    "<!-- Written by tools/bench.sh (tools/performance_page.py); edit those, not this page. -->",
    "",
    f"Measured {date} on {machine}; {wine}. Reproduce with `bash tools/bench.sh`.",
    "",
    f"- Google Benchmark: the optimised host build, loops aligned to 64 bytes, pinned to CPU "
    f"{cpu}, median of 3 repetitions.",
    "- The 32-bit build: `bench/windows/text_timing.cpp` under Wine, built with the same loop "
    "alignment as the shipped library and programs, pinned the same way, median of 5 runs.",
    f"- The setup under Wine: median of {setup_runs} runs each ({setup_large_runs} with 10,000 "
    "files).",
    "",
    "Every figure stands beside a floor measured in the same run (memcpy of the same bytes, the "
    "C library's strcasecmp or strstr on them, or the plain loop), and the ratios in brackets are "
    "to that floor: the machine is shared, so absolute times move from run to run more than the "
    "ratios do.",
]

# ---- The text routines (bench/text_paths_bench.cpp) ----
text_paths = paths_measured("FoldText/")
path_head = " | ".join(text_paths)
out += [
    "",
    "## The text routines",
    "",
    "`FoldText`, `CompareFolded` and `FindFolded` have a block path per x86 instruction set "
    "beside their plain reference (the scalar path). At the first call each routine takes the "
    "path measured fastest for it that the processor runs (`BestTextPath` in "
    "`common/text/detail/text_paths.h`); the columns below force each path in turn. Short texts "
    "are many distinct stretches cut from 4 MiB of Portuguese prose, so the branch predictor "
    "cannot learn them; each is taken once per iteration.",
    "",
    "### Texts shorter than a block",
    "",
    "FoldText of 1 to 16 characters, ns per call; in brackets the ratio to the scalar path. "
    "A block path folds up to two characters one at a time and a longer text that ends in its "
    "first block in a register, written back in two moves.",
]
rows = []
for size in ("1B", "2B", "4B", "8B", "15B", "16B"):
    for given, what in (("prose", "prose"), ("ascii", "plain ASCII")):
        scalar = f"FoldText/{given}/{size}/scalar"
        cells = [cell(f"FoldText/{given}/{size}/{p}", scalar, per_call) for p in text_paths]
        floor = f"memcpy/prose/{size}"
        rows.append(f"| {SIZE_LABELS[size]} | {what} | "
                    f"{ns(per_call(floor)) if floor in medians else '–'} | " + " | ".join(cells) +
                    " |")
out += table(f"| Size | Input | memcpy | {path_head} |", "|---:|---|---:|" + "---:|" * len(text_paths),
             rows)

SIZE_ROWS = [  # routine, input, C library floor, what the input is
    ("FoldText", "prose", None, "Portuguese prose, 3 to 12 % accented"),
    ("FoldText", "ascii", None, "the same prose folded: plain ASCII"),
    ("CompareFolded", "equal", "strcasecmp/equal", "prose against its folded copy"),
    ("FindFolded", "typical", "strstr/typical", "\"CONCEICAO\" at the end of prose"),
    ("FindFolded", "adversarial", "strstr/adversarial",
     "up to 999 \"a\" and a \"b\", in \"a\" only"),
]
out += ["", "### Texts of 16 B to 1 MiB",
        "",
        "Beside memcpy of the same texts and the C library's strcasecmp or strstr on them; in "
        "brackets the ratio to memcpy."]
for sizes, unit, measure in ((("16B", "64B"), "ns per call", per_call),
                             (("1KiB", "1MiB"), "ns per byte", per_byte)):
    for size in sizes:
        floor = f"memcpy/prose/{size}"
        rows = []
        for routine, given, library, what in SIZE_ROWS:
            cells = [cell(f"{routine}/{given}/{size}/{p}", floor, measure) for p in text_paths]
            lib = cell(f"{library}/{size}", floor, measure) if library else "–"
            rows.append(f"| {routine} | {what} | {ns(measure(floor))} | {lib} | " +
                        " | ".join(cells) + " |")
        out += ["", f"Texts of {SIZE_LABELS[size]}, {unit}:"]
        out += table(f"| Routine | Input | memcpy | C library | {path_head} |",
                     "|---|---|" + "---:|" * (2 + len(text_paths)), rows)

RECORDS = [  # case, C library floor, what it is
    ("FindName", "strstr", "FindFolded \"JOSE\" in each name of a list"),
    ("SortOrder", "strcasecmp", "CompareFolded of a name and the next one (sort order)"),
    ("Equal", "strcasecmp", "CompareFolded of a name and its capitals without accents"),
    ("Sort", "strcasecmp", "sorting 8192 names with CompareFolded, per comparison"),
]
rows = []
memcpy = "Records/FindName/memcpy"
for case, library, what in RECORDS:
    floor = f"Records/{case}/{library}"
    cells = [cell(f"Records/{case}/{p}", floor, per_call) for p in text_paths]
    rows.append(f"| {what} | {ns(per_call(memcpy))} | {ns(per_call(floor))} | " +
                " | ".join(cells) + " |")
out += ["", "### 32-byte records",
        "",
        "8192 distinct names, ns per call, beside memcpy of a name and the C library's strstr or "
        "strcasecmp on the same names (on raw bytes); in brackets the ratio to the C library."]
out += table(f"| Case | memcpy | C library | {path_head} |", "|---|" + "---:|" * (2 + len(text_paths)),
             rows)

# ---- The hard searches (tests/search_families.h) ----
FAMILIES = [
    ("after1", "\"xa\" in \"x\" only: every start fails after 1 character"),
    ("after2", "\"xxa\" in \"x\" only: after 2"),
    ("after3", "\"xxxa\" in \"x\" only: after 3"),
    ("after16", "16 \"x\" and an \"a\" in \"x\" only: after 16"),
    ("after1023", "1,023 \"x\" and an \"a\" (1,024 characters) in \"x\" only: after 1,023"),
    ("period2", "31 \"xy\" and \"xx\" in \"xy\" repeated: every other start fails after 63"),
    ("period3", "21 \"xya\" and \"xa\" in \"xya\" repeated: every third start fails after 64"),
    ("runs", "64 \"x\" in runs of 59 \"x\" between single \"a\": every start fails, 0 to 59 in"),
    ("hardThenProse", "64 \"x\" in the runs for 4 KiB (256 B in 1 KiB), then prose"),
]
out += ["", "### Hard searches",
        "",
        "FindFolded on the families of `tests/search_families.h`, texts of \"x\", \"y\" and "
        "\"a\" in which every start, or every other one, passes the search's filter and fails a "
        "few or many characters later (no text holds its pattern), ns per byte; beside memcpy of "
        "the text and the C library's strstr on it (exact, which here finds the same), in "
        "brackets the ratio to memcpy. The search moves its filter to where candidates fail and "
        "hands a stretch of the text to Two-Way when they fail at changing places, so every "
        "family stays linear."]
for size in ("1KiB", "1MiB"):
    rows = []
    for family, what in FAMILIES:
        base = f"Family/{family}/{size}"
        floor = f"{base}/memcpy"
        if floor not in medians:
            continue
        cells = [cell(f"{base}/{p}", floor, per_byte) for p in text_paths]
        rows.append(f"| {what} | {ns(per_byte(floor))} | {cell(base + '/strstr', floor, per_byte)} "
                    "| " + " | ".join(cells) + " |")
    out += ["", f"Texts of {SIZE_LABELS[size]}:"]
    out += table(f"| Family | memcpy | strstr | {path_head} |",
                 "|---|" + "---:|" * (2 + len(text_paths)), rows)

out += ["", "### How the search grows",
        "",
        "FindFolded on the path it takes, over texts of 1 KiB to 1 MiB, per byte, against memcpy "
        "of the same size: typical prose, and the runs family above.",
        "",
        "| Case | Text size | µs per search | ns per byte | memcpy ns per byte | ratio |",
        "|---|---:|---:|---:|---:|---:|"]
sizes = {1 << 10: "1 KiB", 16 << 10: "16 KiB", 256 << 10: "256 KiB", 1 << 20: "1 MiB"}
for case, what in (("Typical", "typical"), ("Adversarial", "runs")):
    for size, label in sizes.items():
        name, floor = f"BM_FindFoldedGrowth{case}/{size}", f"BM_MemcpyGrowth/{size}"
        if name not in medians or floor not in medians:
            continue
        micro = per_call(name) / 1e3
        out.append(f"| {what} | {label} | {micro:,.1f} | {ns(per_byte(name))} | "
                   f"{ns(per_byte(floor))} | {per_byte(name) / per_byte(floor):.1f} |")
out += ["", "And with the pattern: 1 MiB of \"x\" searched for a pattern of that many characters, "
        "all \"x\" but a last \"a\" (one \"a\" alone for 1), against memcpy of 1 MiB:",
        "", "| Pattern length | µs per search | ns per byte | ratio to memcpy |", "|---:|---:|---:|---:|"]
floor = "BM_MemcpyGrowth/1048576"
for length in (1, 2, 4, 16, 64, 256, 1024):
    name = f"BM_FindFoldedPatternLength/{length}"
    if name in medians and floor in medians:
        out.append(f"| {length:,} | {per_call(name) / 1e3:,.1f} | {ns(per_byte(name))} | "
                   f"{per_byte(name) / per_byte(floor):.1f} |")

# ---- The 32-bit build beside the native one ----
WINE_ROWS = [  # row name (no path), unit, what
    ("FoldText/prose/8B", "call", "FoldText, 8 B of prose"),
    ("FoldText/prose/16B", "call", "FoldText, 16 B of prose"),
    ("FoldText/prose/1MiB", "byte", "FoldText, 1 MiB of prose"),
    ("CompareFolded/equal/64B", "call", "CompareFolded, 64 B against the folded copy"),
    ("CompareFolded/equal/1MiB", "byte", "CompareFolded, 1 MiB against the folded copy"),
    ("Records/SortOrder", "call", "CompareFolded of names in sort order"),
    ("Records/FindName", "call", "FindFolded \"JOSE\" in a name"),
    ("FindFolded/typical/1MiB", "byte", "FindFolded \"CONCEICAO\", 1 MiB of prose"),
] + [(f"Family/{family}/{size}", "byte", f"FindFolded, {family}, {SIZE_LABELS[size]}")
     for size in ("1KiB", "1MiB") for family, _ in FAMILIES]


def floor_of(row):
    if row.startswith("Family/"):
        return row + "/memcpy"
    if row.startswith("Records/"):
        return "Records/FindName/memcpy"
    return "memcpy/prose/" + row.split("/")[2]


def native_cell(row, path, unit):
    name, floor = f"{row}/{path}", floor_of(row)
    if name not in medians or floor not in medians:
        return None
    measure = per_call if unit == "call" else per_byte
    return measure(name), measure(floor)


def cell_32(row, path, unit):
    name, floor = f"{row}/{path}", floor_of(row)
    if name not in rows_32 or floor not in rows_32:
        return None
    (value, size), (floor_value, floor_size) = rows_32[name], rows_32[floor]
    if unit == "byte":
        return value / size, floor_value / floor_size
    return value, floor_value


paths_32 = [p for p in PATHS if any(n.endswith("/" + p) for n in rows_32)]
if rows_32:
    rows = []
    for row, unit, what in WINE_ROWS:
        cells = []
        for path in paths_32:
            both = []
            for measured in (native_cell(row, path, unit), cell_32(row, path, unit)):
                both.append("–" if measured is None else
                            f"{ns(measured[0])} ({ratio(measured[0], measured[1])})")
            cells.append(" · ".join(both))
        rows.append(f"| {what} | ns per {unit} | " + " | ".join(cells) + " |")
    out += ["", "## The 32-bit build under Wine beside the native build",
            "",
            "The same rows, each cell the native figure, then the 32-bit build's under Wine "
            "(`native · 32-bit`), each with its ratio to its own floor of the same run (memcpy, or "
            "for names memcpy of a name).",
            ]
    out += table("| Row | Unit | " + " | ".join(paths_32) + " |",
                 "|---|---|" + "---:|" * len(paths_32), rows)

# ---- Other routines ----
business_days = {name: medians[name] for name in medians if name.startswith("BM_BusinessDays")}
TEXT_PREFIXES = ("FoldText/", "CompareFolded/", "FindFolded/", "memcpy/", "strcasecmp/", "strstr/",
                 "Records/", "Family/")
out += ["", "## Other routines", "", "Routines per call (no floor):", "",
        "| Routine | ns per call |", "|---|---:|"]
for name, b in medians.items():
    if ("bytes_per_second" in b or name.startswith(TEXT_PREFIXES) or name in business_days or
            name.startswith("BM_FindFoldedPattern")):
        continue
    out.append(f"| {name.removeprefix('BM_')} | {ns(per_call(name))} |")

# ---- Business days: each operation beside the day-by-day loop ----
# BM_BusinessDays_<operation><calendar>/<n>; the calendar is one of these.
calendars = {"National": "national", "State": "São Paulo, state",
             "Capital": "São Paulo, city, over the banks'", "OwnDates": "national + 4 own dates"}
out += [
    "",
    "## Business days",
    "",
    "Business days per call, over the banking calendar unless named, beside the day-by-day "
    "loop a program writes (NextDay and IsBusinessDay, or IsWageDay, for each day); n is the "
    "distance in business days (for NthBusinessDay and NthWageDay, the n-th of a month; "
    "10,000 finds none):",
    "",
    "| Operation | Calendar | n | ns per call | loop ns per call | loop / library |",
    "|---|---|---:|---:|---:|---:|",
]
for name in business_days:
    if not name.startswith("BM_BusinessDays_"):
        continue
    operation, _, n = name.removeprefix("BM_BusinessDays_").partition("/")
    loop = f"BM_BusinessDaysLoop_{operation}/{n}"
    calendar = "banking"
    for suffix, label in calendars.items():
        if operation.endswith(suffix):
            operation, calendar = operation.removesuffix(suffix), label
    one_day = operation in ("BusinessDayOnOrAfter", "IsBusinessDay", "HolidayName")
    distance = "—" if one_day else f"{int(n):,}"
    loop_ns, loop_ratio = ((ns(per_call(loop)), f"{per_call(loop) / per_call(name):,.1f}")
                           if loop in business_days else ("—", "—"))
    out.append(f"| {operation} | {calendar} | {distance} | {ns(per_call(name))} | "
               f"{loop_ns} | {loop_ratio} |")

# ---- The setup under Wine ----
out += [
    "",
    "## The setup under Wine",
    "",
    "`Setup1.exe 1` run in `C:\\Tarv\\Zot` (`Zot.exe` there, an all-users profile with both "
    "folders), timed from its start to its end with its box answered; the floor is a program "
    "that only shows and closes a message box, run the same way, in turns with the setup:",
    "",
    "| .DA2 files | Setup1.exe ms | floor ms | ratio | ms per file | copy and delete alone, ms per file |",
    "|---:|---:|---:|---:|---:|---:|",
]
for line in open(setup_txt):
    fields = dict(re.findall(r"(\w+)=(-?[\d.]+)", line))
    if not (line.startswith("setup_bench ") and "ratio" in fields):
        continue
    files = int(fields["da2"])
    # With few files the time above the run without files is within the runs' spread.
    measured_per_file = files >= 1000 and "ms_per_file" in fields
    per_file = f"{float(fields['ms_per_file']):.2f}" if measured_per_file else "–"
    copy = f"{float(fields['copy_ms_per_file']):.2f}" if measured_per_file else "–"
    out.append(f"| {files:,} | {float(fields['setup_median_ms']):,.0f} | "
               f"{float(fields['floor_median_ms']):,.0f} | {float(fields['ratio']):.2f} | "
               f"{per_file} | {copy} |")
out += ["", "The migration's cost per file is the setup's time above its time without files, "
        "divided by the number of files; it is given from 1,000 files on, as with 10 files the "
        "time above the run without files is smaller than the spread between runs. Its floor is "
        "the same files copied (refusing to overwrite) and deleted by a plain loop in the "
        "benchmark program: under Wine every new name costs a case-insensitive scan of the "
        "folder, so that floor grows with the folder too."]

open(f"{root}/docs/performance.md", "w").write("\n".join(out) + "\n")

# ---- The README's summary ----


def best_of(routine, prefix, measure, unit, floor, floor_name):
    """The figure of the path the routine takes, with its ratio to the floor."""
    name = f"{prefix}/{best_paths.get(routine, '')}"
    if name not in medians or floor not in medians:
        return "–"
    return f"{ns(measure(name))} {unit} ({ratio(measure(name), measure(floor))} {floor_name})"


find_path = best_paths.get("FindFolded", "")
hard = [(per_byte(f"Family/{f}/{size}/{find_path}") / per_byte(f"Family/{f}/{size}/memcpy"), f,
         size) for f, _ in FAMILIES for size in ("1KiB", "1MiB")
        if f"Family/{f}/{size}/{find_path}" in medians and f"Family/{f}/{size}/memcpy" in medians]
hardest = {size: max((r, f) for r, f, s in hard if s == size) for size in ("1KiB", "1MiB")
           if any(s == size for _, _, s in hard)}
hard_text = "; ".join(f"at {SIZE_LABELS[size]} at most {r:.1f}× memcpy ({f})"
                      for size, (r, f) in hardest.items())
summary = [
    f"Measured {date} on {machine}, with `bash tools/bench.sh`. Every routine on every path, "
    "the 32-bit build under Wine beside the native one, the hard searches, business days and "
    "the setup under Wine are in [docs/performance.md](docs/performance.md). On the path each "
    "text routine takes here:",
    "",
    "- FoldText of 8 characters of prose: " +
    best_of("FoldText", "FoldText/prose/8B", per_call, "ns", "FoldText/prose/8B/scalar",
            "the scalar path") + "; of 1 MiB: " +
    best_of("FoldText", "FoldText/prose/1MiB", per_byte, "ns per byte", "memcpy/prose/1MiB",
            "memcpy") + ".",
    "- CompareFolded of 32-byte names in sort order: " +
    best_of("CompareFolded", "Records/SortOrder", per_call, "ns", "Records/SortOrder/strcasecmp",
            "strcasecmp") + "; of 1 MiB against its folded copy: " +
    best_of("CompareFolded", "CompareFolded/equal/1MiB", per_byte, "ns per byte",
            "memcpy/prose/1MiB", "memcpy") + ".",
    "- FindFolded in 1 MiB of prose: " +
    best_of("FindFolded", "FindFolded/typical/1MiB", per_byte, "ns per byte", "memcpy/prose/1MiB",
            "memcpy") + f"; the hard searches {hard_text}.",
]
readme = open(f"{root}/README.md").read()
begin, end = "<!-- perf:begin -->", "<!-- perf:end -->"
head, rest = readme.split(begin, 1)
_, tail = rest.split(end, 1)
open(f"{root}/README.md", "w").write(head + begin + "\n" + "\n".join(summary) + "\n" + end + tail)
print("\n".join(out))
