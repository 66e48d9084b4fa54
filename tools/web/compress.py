#!/usr/bin/env python3
"""The resources as the site sends them: `compress.py FROM TO` mirrors the
desktop build's resources FROM into TO, each clip and picture as small as a
phone needs it. Clips (Ogg Vorbis, 22,050 Hz mono) are encoded again at
Vorbis quality 0, about 30 kbit/s, what a phone's speaker renders (the
desktop's files are at quality 4, for a computer's speakers). Pictures go
through pngquant at quality 85 to 100: cartoon art in at most 256 colours
and alpha looks the same, and a picture it can't keep that close stays as
it was. A file is done again only when its source is newer; files no
longer in FROM leave TO."""
import os
import shutil
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

VORBIS_QUALITY = "0"
PNG_QUALITY = "85-100"


def compress_clip(source: Path, target: Path, partial: Path) -> None:
    subprocess.run(["sox", "-R", "-V1", str(source), "-C", VORBIS_QUALITY, str(partial)], check=True)


def compress_picture(source: Path, target: Path, partial: Path) -> None:
    # 98 and 99: it would come out bigger, or not close enough.
    done = subprocess.run(["pngquant", "--quality", PNG_QUALITY, "--speed", "3", "--strip", "--skip-if-larger",
                           "--force", "--output", str(partial), "--", str(source)])
    if done.returncode in (98, 99):
        shutil.copyfile(source, partial)
    elif done.returncode != 0:
        raise RuntimeError(f"pngquant failed on {source} ({done.returncode})")


WAYS = {".ogg": compress_clip, ".png": compress_picture}


def one(source: Path, target: Path) -> None:
    if target.exists() and target.stat().st_mtime >= source.stat().st_mtime:
        return
    target.parent.mkdir(parents=True, exist_ok=True)
    partial = target.with_name(target.name + ".partial" + target.suffix)
    way = WAYS.get(source.suffix.lower())
    if way:
        way(source, target, partial)
        # Never bigger than the desktop's own file.
        if partial.stat().st_size >= source.stat().st_size:
            shutil.copyfile(source, partial)
    else:
        shutil.copyfile(source, partial)
    os.replace(partial, target)


def main(argv: list[str]) -> int:
    if len(argv) != 3:
        print("usage: compress.py FROM TO", file=sys.stderr)
        return 2
    origin, copy = Path(argv[1]), Path(argv[2])
    files = [p.relative_to(origin) for p in origin.rglob("*") if p.is_file()]
    with ThreadPoolExecutor(max_workers=len(os.sched_getaffinity(0))) as pool:
        for done in [pool.submit(one, origin / f, copy / f) for f in files]:
            done.result()
    wanted = {copy / f for f in files}
    for path in [p for p in copy.rglob("*") if p.is_file() and p not in wanted]:
        path.unlink()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
