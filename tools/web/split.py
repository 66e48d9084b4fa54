#!/usr/bin/env python3
"""The site's resources in two parts: `split.py SENT LIST FIRST LATER`.
The files of SENT (compress.py's) that LIST's patterns name, what the menu
needs, are mirrored into the folder FIRST, which the build packs with the
program (toyphone.data), so the menu starts with them alone. Every other
file (the game screen's panels, the voices, the levels' music) goes into
the one file LATER, which the page fetches once the menu is on screen
(web/pre.js): a first line listing its files as JSON, [[PATH, BYTES], ...],
then their bytes in that order.

LIST has a pattern a line (shell style, `*` crossing folders too), relative
to SENT; `#` starts a comment. A pattern that names no file fails: the list
has gone stale."""
import fnmatch
import json
import os
import shutil
import sys
from pathlib import Path


def patterns(listing: Path) -> list[str]:
    lines = (line.split("#", 1)[0].strip() for line in listing.read_text().splitlines())
    return [line for line in lines if line]


def split(sent: Path, listing: Path, first: Path, later: Path) -> list[str]:
    """Writes both parts; gives the patterns that named nothing."""
    wanted = patterns(listing)
    files = sorted(p.relative_to(sent).as_posix() for p in sent.rglob("*") if p.is_file())
    menu = {f for f in files if any(fnmatch.fnmatchcase(f, pattern) for pattern in wanted)}
    for name in sorted(menu):
        target = first / name
        source = sent / name
        if not target.exists() or target.stat().st_mtime < source.stat().st_mtime:
            target.parent.mkdir(parents=True, exist_ok=True)
            shutil.copy2(source, target)
    for path in [p for p in first.rglob("*") if p.is_file() and p.relative_to(first).as_posix() not in menu]:
        path.unlink()
    rest = [f for f in files if f not in menu]
    later.parent.mkdir(parents=True, exist_ok=True)
    partial = later.with_name(later.name + ".partial")
    with partial.open("wb") as out:
        out.write(json.dumps([[f, (sent / f).stat().st_size] for f in rest]).encode() + b"\n")
        for name in rest:
            out.write((sent / name).read_bytes())
    os.replace(partial, later)
    return [pattern for pattern in wanted if not any(fnmatch.fnmatchcase(f, pattern) for f in files)]


def main(argv: list[str]) -> int:
    if len(argv) != 5:
        print("usage: split.py SENT LIST FIRST LATER", file=sys.stderr)
        return 2
    stale = split(*map(Path, argv[1:]))
    if stale:
        print(f"split.py: {argv[2]} names files that aren't there: {', '.join(stale)}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
