"""The spoken lines: content/voices.tsv to Voices/LANG/NN.ogg.

  voices.py split TSV DIR        checks the table, writes DIR/LANG/NN.txt for
                                 every line whose text changed, and prints the
                                 clip list "LANG/NN;..." for the build
  voices.py render LANG TXT OUT  speaks one line with the language's voice
"""

import os
import re
import sys
import tempfile
from dataclasses import dataclass

from common import FLOAT_WAV, ContentError, finish, main_guard, source_lines, sox, speak


@dataclass(frozen=True)
class Speaker:
    """How one language speaks: its column in the table, espeak-ng's voice,
    pitch (0-99, default 50) and rate (words a minute, default 175, slowest
    80), and a tempo factor sox applies on top."""
    column: int
    voice: str
    pitch: int
    rate: int
    tempo: float


# A higher, slower, female voice: how a parent talks to a small child. The
# Russian voice speaks short words faster than its slowest rate allows.
SPEAKERS = {
    "ENG": Speaker(column=2, voice="en-us+f3", pitch=64, rate=105, tempo=1.0),
    "RUS": Speaker(column=3, voice="ru+f3", pitch=64, rate=95, tempo=0.85),
}
COLUMNS = 4
KEY = re.compile(r"^[A-Z][A-Za-z]*$")


def read_table(path):
    """The table's rows as (number, key, texts...), checked."""
    rows = []
    for where, line in source_lines(path):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != COLUMNS:
            raise ContentError(f"{where}: {len(fields)} tab-separated columns, expected {COLUMNS}")
        number, key = fields[0], fields[1]
        expected = f"{len(rows) + 1:02d}"
        if number != expected:
            raise ContentError(f"{where}: number '{number}', expected {expected}")
        if not KEY.match(key):
            raise ContentError(f"{where}: key name '{key}' is not a word in UpperCamelCase")
        for speaker in SPEAKERS.values():
            if not fields[speaker.column].strip():
                raise ContentError(f"{where}: empty text in column {speaker.column + 1}")
        rows.append(fields)
    if not rows:
        raise ContentError(f"{path}: no lines")
    return rows


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as old:
            if old.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path + ".part", "w", encoding="utf-8") as new:
        new.write(text)
    os.replace(path + ".part", path)


def split(table, out_dir):
    clips = []
    for fields in read_table(table):
        for lang, speaker in SPEAKERS.items():
            write_if_changed(os.path.join(out_dir, lang, fields[0] + ".txt"),
                             fields[speaker.column].strip() + "\n")
            clips.append(f"{lang}/{fields[0]}")
    sys.stdout.write(";".join(clips))


def render(lang, text_file, out):
    if lang not in SPEAKERS:
        raise ContentError(f"unknown language '{lang}'")
    speaker = SPEAKERS[lang]
    with open(text_file, encoding="utf-8") as source:
        text = source.read().strip()
    with tempfile.TemporaryDirectory(prefix="toyphone-voice-") as tmp:
        spoken = os.path.join(tmp, "spoken.wav")
        speak(speaker.voice, speaker.pitch, speaker.rate, text, spoken)
        # The synthesiser's rumble and hiss carry no speech; a toddler's
        # speaker only muddies them.
        shaped = os.path.join(tmp, "shaped.wav")
        stretch = ["tempo", "-s", f"{speaker.tempo:g}"] if speaker.tempo != 1.0 else []
        sox(spoken, *FLOAT_WAV, shaped, *stretch, "highpass", "90", "lowpass", "7500")
        finish(shaped, out, "voice")


def main(argv):
    if len(argv) == 3 and argv[0] == "split":
        split(argv[1], argv[2])
    elif len(argv) == 4 and argv[0] == "render":
        render(argv[1], argv[2], argv[3])
    else:
        raise ContentError("usage: voices.py split TSV DIR | render LANG TXT OUT")


if __name__ == "__main__":
    main_guard(main)
