"""Checks the built sounds by measurement: lengths in their family's range,
no clipping, quiet edges on one-shots, seamless joins on loops, total size.

  check.py RESOURCE_DIR     prints one line per clip; status 1 on a problem
"""

import fnmatch
import math
import os

from common import RATE, ContentError, main_guard, read_samples

# (path pattern, shortest s, longest s, is a loop), first match wins.
EXPECTED = [
    ("Voices/*/*.ogg", 0.3, 2.5, False),
    ("notu sound/*.ogg", 1.0, 1.4, False),
    ("instrument sound/*.ogg", 2.0, 5.0, False),
    ("music/Nota?_color.ogg", 3.0, 6.0, False),
    ("music/Nota?_instrument_*.ogg", 8.0, 15.0, False),
    ("music/Nota?_suvru.ogg", 3.0, 6.0, False),
    ("music/PopBalloon.ogg", 0.05, 0.5, False),
    ("music/Level_*.ogg", 15.0, 30.0, True),
    ("music/Menu.ogg", 15.0, 30.0, True),
    ("music/Lullaby.ogg", 15.0, 40.0, False),
    ("cheer/Supporters.ogg", 2.0, 6.0, True),
    ("cheer/Pompon.ogg", 0.5, 1.5, True),
    ("cheer/Jump?.ogg", 0.1, 1.0, False),
    ("AnimalSound/*.ogg", 0.3, 2.0, False),
    ("knopki/Knopki_menu.ogg", 0.02, 0.3, False),
    ("knopki/Play.ogg", 0.3, 1.5, False),
    ("knopki/Shh.ogg", 0.3, 1.5, False),
]
MAX_TOTAL_BYTES = 40 * 1024 * 1024
CLIP_DB = -0.1
EDGE_DB = -30.0


def db(value):
    return 20 * math.log10(value) if value > 0 else float("-inf")


def rms(values):
    return math.sqrt(sum(v * v for v in values) / len(values)) if values else 0.0


def seam(data):
    """How the end joins the start when played in a loop: the step across the
    join against the clip's own largest steps (1 in a thousand is larger)."""
    steps = sorted(abs(data[i + 1] - data[i]) for i in range(0, len(data) - 1, 7))
    largest = steps[int(len(steps) * 0.999)] or 1e-9
    return abs(data[0] - data[-1]) / largest


def check(path, rel, expected):
    low, high, loop = expected
    data = read_samples(path)
    seconds = len(data) / RATE
    peak = db(max(map(abs, data), default=0.0))
    problems = []
    if not low <= seconds <= high:
        problems.append(f"length {seconds:.2f} s outside {low}..{high}")
    if peak > CLIP_DB:
        problems.append(f"peak {peak:.2f} dBFS clips")
    notes = ""
    if loop:
        jump = seam(data)
        notes = f"seam step {jump:.2f} of the largest"
        if jump > 1.0:
            problems.append(notes)
    else:
        edges = max(abs(data[0]), abs(data[-1]))
        if db(edges) > EDGE_DB:
            problems.append(f"edge sample at {db(edges):.1f} dBFS clicks")
    line = (f"{rel:34} {seconds:6.2f} s  peak {peak:6.1f}  rms {db(rms(data)):6.1f}  "
            f"{os.path.getsize(path) / 1024:6.1f} kB  {notes}")
    return line, problems


def main(argv):
    if len(argv) != 1:
        raise ContentError("usage: check.py RESOURCE_DIR")
    root, failures, total = argv[0], [], 0
    for folder, _, files in sorted(os.walk(root)):
        for name in sorted(files):
            if not name.endswith(".ogg"):
                continue
            path = os.path.join(folder, name)
            rel = os.path.relpath(path, root)
            expected = next((e[1:] for e in EXPECTED if fnmatch.fnmatch(rel, e[0])), None)
            total += os.path.getsize(path)
            if expected is None:
                failures.append(f"{rel}: no expectation for this clip")
                continue
            line, problems = check(path, rel, expected)
            print(line)
            failures += [f"{rel}: {problem}" for problem in problems]
    print(f"total {total / 1024 / 1024:.2f} MB", flush=True)
    if total > MAX_TOTAL_BYTES:
        failures.append(f"total {total} bytes over {MAX_TOTAL_BYTES}")
    if failures:
        raise ContentError("\n  " + "\n  ".join(failures))


if __name__ == "__main__":
    main_guard(main)
