#!/usr/bin/env python3
"""Changes a picture file from outside the Windows share rules while the
picture changes test loads it, as a file server's own programs or another
machine's client may: under Wine a host process is bound by no share mode.
Turn by turn it cuts the file to half and to nothing in place, rewrites it
in place with the refused file and with the accepted one, and renames a
refused copy and an accepted copy over it, until the stop file exists (or a
minute has passed: a test that died leaves no changer behind). After its
first turn it makes the file STOP.changing, after its last STOP.stopped.

    picture_changer.py FILE ACCEPTED REFUSED STOP
"""
import os
import sys
import time


def rewrite(path, data):
    with open(path, "r+b") as f:
        f.write(data)
        f.truncate()


def rename_over(path, data):
    with open(path + ".new", "wb") as f:
        f.write(data)
    os.replace(path + ".new", path)


def main(path, accepted_path, refused_path, stop):
    accepted = open(accepted_path, "rb").read()
    refused = open(refused_path, "rb").read()
    turns = [
        lambda: os.truncate(path, len(accepted) // 2),
        lambda: os.truncate(path, 0),
        lambda: rewrite(path, refused),
        lambda: rewrite(path, accepted),
        lambda: rename_over(path, refused),
        lambda: rename_over(path, accepted),
    ]
    turn = 0
    deadline = time.monotonic() + 60
    while not os.path.exists(stop) and time.monotonic() < deadline:
        try:
            turns[turn % len(turns)]()
        except OSError:
            pass  # the file between a rename and the next turn
        turn += 1
        if turn == 1:
            open(stop + ".changing", "w").close()
    print(f"host changer: {turn} turns")
    open(stop + ".stopped", "w").close()


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*sys.argv[1:])
