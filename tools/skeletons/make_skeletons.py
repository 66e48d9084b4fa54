#!/usr/bin/env python3
"""Writes the characters' skeleton files content/skeletons/<name>.json from
their rigs (content/art/characters/<name>/rig.tsv) and the animations
described in this folder's modules, and the animator controllers
content/anim/<name>.json. Run by hand after changing a rig, an animation or
a controller, and commit what it writes:

    python3 tools/skeletons/make_skeletons.py            # rewrite the files
    python3 tools/skeletons/make_skeletons.py --check    # exit 1 if one is stale

Python 3 standard library only."""

import argparse
import filecmp
import os
import sys
import tempfile

sys.dont_write_bytecode = True  # keep the source tree clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import animals  # noqa: E402
import animators  # noqa: E402
import cheerleader  # noqa: E402
import decorations  # noqa: E402
import girl  # noqa: E402
import menu  # noqa: E402
import player  # noqa: E402
import skeleton  # noqa: E402
import speaker  # noqa: E402

MODULES = [player, speaker, girl, cheerleader, animals, menu, decorations]
CONTENT = os.path.join(skeleton.ROOT, "content")


def write_all(content):
    """Writes every file under `content` (skeletons/, anim/); returns their paths."""
    folder = os.path.join(content, "skeletons")
    os.makedirs(folder, exist_ok=True)
    paths = [c.write(folder) for module in MODULES for c in module.build()]
    return paths + animators.write(os.path.join(content, "anim"))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files instead of writing")
    args = parser.parse_args()
    try:
        if not args.check:
            for path in write_all(CONTENT):
                print(path)
            return 0
        with tempfile.TemporaryDirectory() as scratch:
            stale = [os.path.relpath(fresh, scratch) for fresh in write_all(scratch)
                     if not filecmp.cmp(fresh, os.path.join(CONTENT, os.path.relpath(fresh, scratch)), shallow=False)]
    except (ValueError, OSError) as e:
        print(f"make_skeletons: {e}", file=sys.stderr)
        return 2
    for path in stale:
        print(f"make_skeletons: content/{path} is not what the generator writes; run tools/skeletons/make_skeletons.py",
              file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
