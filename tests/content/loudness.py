"""Checks the built clips' loudness, measured as the build measures it
(EBU R128 by libebur128): every clip's true peak under its ceiling, every
voice line within 1 LU of its target, the two languages' lines of one key
within 1 LU of each other, and every voice line at least 2 LU louder than
any cry, note or tune that plays after a voice.

  loudness.py RESOURCE_DIR     status 1 on a problem, listing each one"""

import fnmatch
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "audio"))
from common import LOUDNESS, measure_loudness, read_samples  # noqa: E402

VOICES = "Voices/*/*.ogg"
# What plays right after a voice line: the animal's call, the instrument's
# tune, the panels' tunes, the notes.
AFTER_A_VOICE = ["AnimalSound/*.ogg", "instrument sound/*.ogg", "music/Nota?_*.ogg", "notu sound/*.ogg"]
WITHIN_TARGET_LU = 1.0
BETWEEN_LANGUAGES_LU = 1.0
OVER_WHAT_FOLLOWS_LU = 2.0
# The highest true-peak ceiling of any family.
CEILING_DB = max(target.true_peak_db for target in LOUDNESS.values())


def clips(root):
    """{path relative to ROOT: (LUFS, dBTP)} of every built clip."""
    measured = {}
    for folder, _, files in os.walk(root):
        for name in files:
            if name.endswith(".ogg"):
                path = os.path.join(folder, name)
                measured[os.path.relpath(path, root)] = measure_loudness(read_samples(path))
    return measured


def problems(measured):
    found = []
    for rel, (_, peak) in sorted(measured.items()):
        if peak > CEILING_DB:
            found.append(f"{rel}: true peak {peak:.2f} dBTP over {CEILING_DB:g}")
    voices = {rel: lufs for rel, (lufs, _) in measured.items() if fnmatch.fnmatch(rel, VOICES)}
    target = LOUDNESS["voice"].lufs
    for rel, lufs in sorted(voices.items()):
        if abs(lufs - target) > WITHIN_TARGET_LU:
            found.append(f"{rel}: {lufs:.2f} LUFS, target {target:g}")
    for rel, lufs in sorted(voices.items()):
        other = rel.replace("/ENG/", "/RUS/")
        if other != rel and other in voices and abs(lufs - voices[other]) > BETWEEN_LANGUAGES_LU:
            found.append(f"{rel} and {other}: {abs(lufs - voices[other]):.2f} LU apart")
    followers = {rel: lufs for rel, (lufs, _) in measured.items()
                 if any(fnmatch.fnmatch(rel, pattern) for pattern in AFTER_A_VOICE)}
    if voices and followers:
        quietest = min(voices, key=voices.get)
        loudest = max(followers, key=followers.get)
        margin = voices[quietest] - followers[loudest]
        print(f"quietest voice {quietest} {voices[quietest]:.2f} LUFS, loudest after a voice "
              f"{loudest} {followers[loudest]:.2f} LUFS: {margin:.2f} LU apart")
        if margin < OVER_WHAT_FOLLOWS_LU:
            found.append(f"{quietest} is only {margin:.2f} LU louder than {loudest}")
    return found


def main(argv):
    if len(argv) != 1:
        sys.exit("usage: loudness.py RESOURCE_DIR")
    measured = clips(argv[0])
    if not any(fnmatch.fnmatch(rel, VOICES) for rel in measured):
        sys.exit(f"{argv[0]}: no voice lines")
    found = problems(measured)
    print(f"{len(measured)} clips measured, {len(found)} problems")
    for problem in found:
        print("  " + problem)
    if found:
        sys.exit(1)


if __name__ == "__main__":
    main(sys.argv[1:])
