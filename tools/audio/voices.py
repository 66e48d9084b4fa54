"""The spoken lines: content/voices.tsv to Voices/LANG/NN.ogg.

  voices.py split TSV SAID_AS DIR  checks the tables, writes DIR/LANG/NN.txt
                                   (what the synthesiser is given) for every
                                   line whose text changed, and prints the
                                   clip list "LANG/NN;..." for the build
  voices.py render LANG TXT OUT    speaks one line with the language's voice
"""

import json
import os
import re
import sys
import tempfile
from dataclasses import dataclass

from common import (RATE, RAW, TRIM_SILENCE, ContentError, finish, load_raw, main_guard,
                    measure_loudness, run, source_lines, sox, speak)


@dataclass(frozen=True)
class Speaker:
    """How one language speaks: its column in the table, the synthesiser and
    its settings, a tempo factor sox applies on top, and the shortest a line
    may last: a shorter one is slowed further, down to the slowest tempo."""
    column: int
    synthesiser: str
    settings: tuple
    tempo: float
    shortest: float
    slowest: float


# The speakers are the languages table's (content/languages.json), each
# language's text the column after the number and the key in the table's
# order. How a parent talks to a small child: a warm female voice, higher and
# a little slower than the synthesiser's defaults, its pitch set by the
# synthesiser itself (shifting it afterwards blurs the words).
#
# English: flite's slt voice (its mean pitch in Hz, pitch range, and a
# duration factor), the clearest by the clarity test of the Debian voices
# tried (docs/content-audio.md). Russian: espeak-ng's female ru voice (pitch
# 0-99, rate in words a minute); its short words come out faster than its
# slowest rate.
LANGUAGES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content", "languages.json")


def read_speakers(path):
    """{language: Speaker} from the languages table, in its order."""
    with open(path, encoding="utf-8") as source:
        rows = json.load(source)["languages"]
    speakers = {}
    for column, row in enumerate(rows, start=2):
        said = row["speaker"]
        speakers[row["local"]] = Speaker(column=column, synthesiser=said["synthesiser"],
                                         settings=tuple(said["settings"]), tempo=float(said["tempo"]),
                                         shortest=float(said["shortest"]), slowest=float(said["slowest"]))
    return speakers


SPEAKERS = read_speakers(LANGUAGES)
COLUMNS = 2 + len(SPEAKERS)
KEY = re.compile(r"^[A-Z][A-Za-z]*$")
PHONES = re.compile(r"^\[\[(.+)\]\]$")


def rows(path, columns):
    """The table's non-comment lines as lists of fields, with their place."""
    for where, line in source_lines(path):
        if not line.strip() or line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != columns:
            raise ContentError(f"{where}: {len(fields)} tab-separated columns, expected {columns}")
        yield where, fields


def read_table(path):
    """The table's rows as (number, key, texts...), checked."""
    table = []
    for where, fields in rows(path, COLUMNS):
        number, key = fields[0], fields[1]
        expected = f"{len(table) + 1:02d}"
        if number != expected:
            raise ContentError(f"{where}: number '{number}', expected {expected}")
        if not KEY.match(key):
            raise ContentError(f"{where}: key name '{key}' is not a word in UpperCamelCase")
        for speaker in SPEAKERS.values():
            if not fields[speaker.column].strip():
                raise ContentError(f"{where}: empty text in column {speaker.column + 1}")
        table.append(fields)
    if not table:
        raise ContentError(f"{path}: no lines")
    return table


def read_said_as(path, keys):
    """The pronunciation table: {(key, language): what the synthesiser is
    given instead of the line's text}, checked against the voice table."""
    said_as = {}
    for where, (key, lang, spoken) in rows(path, 3):
        if key not in keys:
            raise ContentError(f"{where}: no voice line has the key '{key}'")
        if lang not in SPEAKERS:
            raise ContentError(f"{where}: unknown language '{lang}'")
        if (key, lang) in said_as:
            raise ContentError(f"{where}: a second pronunciation of {key} in {lang}")
        if not spoken.strip():
            raise ContentError(f"{where}: empty pronunciation")
        said_as[(key, lang)] = spoken.strip()
    return said_as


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


def split(table, said_as_table, out_dir):
    lines = read_table(table)
    said_as = read_said_as(said_as_table, {fields[1] for fields in lines})
    clips = []
    for fields in lines:
        for lang, speaker in SPEAKERS.items():
            spoken = said_as.get((fields[1], lang), fields[speaker.column].strip())
            write_if_changed(os.path.join(out_dir, lang, fields[0] + ".txt"), spoken + "\n")
            clips.append(f"{lang}/{fields[0]}")
    sys.stdout.write(";".join(clips))


def synthesise(speaker, text, wav):
    """The speaker's synthesiser says TEXT into WAV. Text in [[...]] is
    phonemes: for flite the whole line, for espeak-ng any part of it."""
    if speaker.synthesiser == "espeak-ng":
        speak(*speaker.settings, text, wav)
        return
    voice, *features = speaker.settings
    phones = PHONES.match(text)
    settings = [word for feature in features for word in ("--setf", feature)]
    # flite reads a line as a file name unless it has a space: -t and -p take
    # it as text or phones whatever it holds.
    said = ["-p", phones.group(1)] if phones else ["-t", text]
    run(["flite", "-voice", voice, *settings, *said, "-o", wav])


def render(lang, text_file, out):
    if lang not in SPEAKERS:
        raise ContentError(f"unknown language '{lang}'")
    speaker = SPEAKERS[lang]
    with open(text_file, encoding="utf-8") as source:
        text = source.read().strip()
    with tempfile.TemporaryDirectory(prefix="toyphone-voice-") as tmp:
        spoken = os.path.join(tmp, "spoken.wav")
        synthesise(speaker, text, spoken)
        # The synthesiser's rumble and hiss carry no speech; a toddler's
        # speaker only muddies them.
        shaped = os.path.join(tmp, "shaped.f32")
        sox(spoken, "-t", "f32", shaped, "remix", "-", "rate", "-v", str(RATE), "highpass", "90",
            "lowpass", "7500", "gain", "-n", "-3", *TRIM_SILENCE)
        samples = load_raw(shaped)
        tempo = speaker.tempo
        if len(samples) / RATE / tempo < speaker.shortest:
            tempo = max(speaker.slowest, len(samples) / RATE / speaker.shortest)
        if tempo != 1.0:
            slowed = os.path.join(tmp, "slowed.f32")
            sox(*RAW, shaped, "-t", "f32", slowed, "tempo", "-s", f"{tempo:.3f}")
            shaped, samples = slowed, load_raw(slowed)
        finish(shaped, out, "voice", effects=even_peaks(samples))


# A synthesiser's plosives and stressed vowels can peak far over the rest of
# a line, so far that its true peak would pass the ceiling before the line
# reaches the voice loudness. Such a line's peaks are compressed (1 ms
# look-ahead) from KNEE_DB over its loudness, its highest peak brought down
# to PEAK_DB over it; the other lines are left as they are.
KNEE_DB = 11.0
PEAK_DB = 13.0


def even_peaks(samples):
    """The sox effects that compress the peaks of a line's samples; none when
    it has none."""
    lufs, peak = measure_loudness(samples)
    if peak <= lufs + PEAK_DB:
        return []
    knee, top = lufs + KNEE_DB, lufs + PEAK_DB
    return ["compand", "0,0.05", f"{knee:.2f},{knee:.2f},{peak:.2f},{top:.2f}", "0", "-90", "0.001"]


def main(argv):
    if len(argv) == 4 and argv[0] == "split":
        split(argv[1], argv[2], argv[3])
    elif len(argv) == 4 and argv[0] == "render":
        render(argv[1], argv[2], argv[3])
    else:
        raise ContentError("usage: voices.py split TSV SAID_AS DIR | render LANG TXT OUT")


if __name__ == "__main__":
    main_guard(main)
