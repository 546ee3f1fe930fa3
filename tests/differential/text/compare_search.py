#!/usr/bin/env python3
"""FindFolded on the hard searches, on every path, against CPython's str.find.

    compare_search.py SEARCH_PROBE

The probe's texts are ASCII, where a comparison code is the character in
capitals, so the first occurrence is str.find on the texts in capitals; the
probe answers with the offset of the occurrence's last character.
"""
import subprocess
import sys

lines = subprocess.run([sys.argv[1]], check=True, capture_output=True, text=True).stdout.splitlines()
failures = 0
paths = set()
for line in lines:
    name, text_hex, pattern_hex, *results = line.split()
    text = bytes.fromhex(text_hex).decode("ascii")
    pattern = bytes.fromhex(pattern_hex).decode("ascii")
    start = text.upper().find(pattern.upper())
    expected = start + len(pattern) - 1 if start >= 0 else -1
    for result in results:
        path, _, offset = result.partition("=")
        paths.add(path)
        if int(offset) != expected:
            failures += 1
            print(f"{name} on {path}: FindFolded gave {offset}, str.find {expected}")
print(f"{len(lines)} searches on {', '.join(sorted(paths))}: {failures} differences")
sys.exit(1 if failures or not lines else 0)
