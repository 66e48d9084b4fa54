#!/usr/bin/env python3
"""The web build's site: `seal SITE TEMPLATE` writes SITE/sw.js from the
template with the list of every file of the site and a version made of
their contents; `size SITE` prints what the site weighs, raw and gzipped
as a web server sends it, and fails when the gzipped site is over 4 MB
(what a phone on a slow network fetches in a few seconds; the resources are
compressed for phones by compress.py)."""
import gzip
import hashlib
import json
import sys
from pathlib import Path

WORKER = "sw.js"
LIMIT = 4e6


def site_files(site: Path) -> list[str]:
    return sorted(p.relative_to(site).as_posix() for p in site.rglob("*") if p.is_file() and p.name != WORKER)


def seal(site: Path, template: Path) -> None:
    files = site_files(site)
    digest = hashlib.sha256()
    for name in files:
        digest.update(name.encode() + b"\0" + (site / name).read_bytes())
    text = template.read_text()
    text = text.replace("@VERSION@", digest.hexdigest()[:16])
    text = text.replace("@FILES@", json.dumps(["./"] + files))
    (site / WORKER).write_text(text)


def size(site: Path) -> tuple[int, int]:
    """Bytes of the site, raw and gzipped file by file."""
    raw = packed = 0
    for path in site.rglob("*"):
        if path.is_file():
            data = path.read_bytes()
            raw += len(data)
            packed += len(gzip.compress(data, compresslevel=6))
    return raw, packed


def main(argv: list[str]) -> int:
    if len(argv) == 4 and argv[1] == "seal":
        seal(Path(argv[2]), Path(argv[3]))
    elif len(argv) == 3 and argv[1] == "size":
        raw, packed = size(Path(argv[2]))
        print(f"{raw / 1e6:.1f} MB, {packed / 1e6:.1f} MB gzip-compressed (at most {LIMIT / 1e6:.0f} MB)")
        if packed > LIMIT:
            print(f"site_files.py: the site is over {LIMIT / 1e6:.0f} MB gzip-compressed", file=sys.stderr)
            return 1
    else:
        print("usage: site_files.py seal SITE TEMPLATE | site.py size SITE", file=sys.stderr)
        return 2
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
