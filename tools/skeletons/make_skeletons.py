#!/usr/bin/env python3
"""Writes the characters' skeleton files content/skeletons/<name>.json from
their rigs (content/art/characters/<name>/rig.tsv) and the animations
described in this folder's modules. Run by hand after changing a rig or an
animation, and commit what it writes:

    python3 tools/skeletons/make_skeletons.py            # rewrite the files
    python3 tools/skeletons/make_skeletons.py --check    # exit 1 if one is stale

Python 3 standard library only."""

import argparse
import filecmp
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import animals  # noqa: E402
import cheerleader  # noqa: E402
import decorations  # noqa: E402
import girl  # noqa: E402
import menu  # noqa: E402
import player  # noqa: E402
import skeleton  # noqa: E402
import speaker  # noqa: E402

MODULES = [player, speaker, girl, cheerleader, animals, menu, decorations]
OUTPUT = os.path.join(skeleton.ROOT, "content", "skeletons")


def characters():
    return [c for module in MODULES for c in module.build()]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files instead of writing")
    parser.add_argument("--out", default=OUTPUT, help="folder to write to (default content/skeletons)")
    args = parser.parse_args()
    try:
        built = characters()
    except ValueError as e:
        print(f"make_skeletons: {e}", file=sys.stderr)
        return 2
    if not args.check:
        os.makedirs(args.out, exist_ok=True)
        for c in built:
            print(c.write(args.out))
        return 0
    stale = []
    with tempfile.TemporaryDirectory() as scratch:
        for c in built:
            fresh = c.write(scratch)
            committed = os.path.join(args.out, os.path.basename(fresh))
            if not os.path.exists(committed) or not filecmp.cmp(fresh, committed, shallow=False):
                stale.append(committed)
    for path in stale:
        print(f"make_skeletons: {path} is not what the generator writes; run tools/skeletons/make_skeletons.py",
              file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
