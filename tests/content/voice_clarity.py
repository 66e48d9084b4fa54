"""A listener's stand-in for the English voice: pocketsphinx, with its US
English model and a grammar of the voice table's own lines, picks one line
for every built Voices/ENG clip; a clip heard as another line is a miss.

  voice_clarity.py RESOURCE_DIR VOICE_TABLE   status 1 on more than one miss

Deterministic (no dither, one pass over every clip, fixed settings)."""

import os
import re
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools", "audio"))
from voices import SPEAKERS, read_table  # noqa: E402

MODEL = "/usr/share/pocketsphinx/model/en-us"
ALLOWED_MISSES = 1
# The recogniser hears a clip better with some silence around it.
PAD_SECONDS = "0.5"


def words(text):
    return " ".join(re.sub(r"[^a-z' ]", " ", text.lower()).split())


def recognise(clips, lines, tmp):
    """{clip name: the line pocketsphinx picked for it}; a clip that is
    missing or heard as nothing has no entry."""
    grammar = os.path.join(tmp, "lines.gram")
    with open(grammar, "w", encoding="utf-8") as out:
        out.write("#JSGF V1.0;\ngrammar lines;\npublic <line> = "
                  + " | ".join(sorted(set(lines))) + " ;\n")
    clips = [(name, path) for name, path in clips if os.path.exists(path)]
    for name, path in clips:
        subprocess.run(["sox", "-R", "-D", path, "-r", "16000", "-c", "1", "-b", "16", "-e", "signed",
                        "-t", "raw", os.path.join(tmp, name + ".raw"), "pad", PAD_SECONDS, PAD_SECONDS],
                       check=True)
    control = os.path.join(tmp, "clips.ctl")
    with open(control, "w", encoding="utf-8") as out:
        out.write("".join(name + "\n" for name, _ in clips))
    hypotheses = os.path.join(tmp, "clips.hyp")
    # Digital silence around the clip misleads the noise estimate: no noise
    # removal, no dither.
    subprocess.run(["pocketsphinx_batch", "-hmm", f"{MODEL}/en-us", "-dict", f"{MODEL}/cmudict-en-us.dict",
                    "-jsgf", grammar, "-ctl", control, "-cepdir", tmp, "-cepext", ".raw",
                    "-adcin", "yes", "-adchdr", "0", "-dither", "no", "-remove_noise", "no",
                    "-hyp", hypotheses, "-logfn", os.path.join(tmp, "log")], check=True)
    heard = {}
    with open(hypotheses, encoding="utf-8") as source:
        for line in source:
            found = re.match(r"^(.*)\((\S+)(?: -?\d+)?\)$", line.strip())
            if found:
                heard[found.group(2)] = found.group(1).strip()
    return heard


def main(argv):
    if len(argv) != 2:
        sys.exit("usage: voice_clarity.py RESOURCE_DIR VOICE_TABLE")
    resources, table = argv
    column = SPEAKERS["ENG"].column
    expected = {row[0]: (row[1], words(row[column])) for row in read_table(table)}
    clips = [(number, os.path.join(resources, "Voices", "ENG", number + ".ogg")) for number in expected]
    with tempfile.TemporaryDirectory(prefix="toyphone-clarity-") as tmp:
        heard = recognise(clips, [line for _, line in expected.values()], tmp)
    misses = [f"{key} (Voices/ENG/{number}): heard '{heard.get(number, '')}' for '{line}'"
              for number, (key, line) in expected.items() if heard.get(number) != line]
    print(f"{len(expected) - len(misses)} of {len(expected)} English lines recognised as themselves")
    for miss in misses:
        print("  missed " + miss)
    if len(misses) > ALLOWED_MISSES:
        sys.exit(f"{len(misses)} misses, at most {ALLOWED_MISSES} allowed")


if __name__ == "__main__":
    main(sys.argv[1:])
