"""Shared steps of the audio build: running the external programs, measuring
a clip, and finishing it (trim, loudness, OGG Vorbis mono 22050 Hz).

Every program runs from an argument list, never through a shell, so texts
and paths from content files reach it unchanged."""

import array
import os
import re
import subprocess
import sys
import tempfile
from dataclasses import dataclass

RATE = 22050
VORBIS_QUALITY = "4"
# Below this level under a clip's peak, its head and tail count as silence.
SILENCE_DB = "-55d"


class ContentError(Exception):
    """A problem with a content file or a tool; main() prints it on one line."""


@dataclass(frozen=True)
class Loudness:
    """Where a finished clip sits: a target RMS level (None: peak only) and a
    peak the gain never pushes past, both in dBFS."""
    rms_db: float | None
    peak_db: float


# Voices are the loudest thing in the game; everything a voice may play over
# sits below them, the level loops well below.
LOUDNESS = {
    "voice": Loudness(None, -1.0),
    "animal": Loudness(-18.0, -1.0),
    "note": Loudness(-19.0, -2.0),
    "tune": Loudness(-20.0, -2.0),
    "effect": Loudness(-21.0, -3.0),
    "background": Loudness(-27.0, -8.0),
    "click": Loudness(-26.0, -8.0),
}


def loudness(name, where):
    if name not in LOUDNESS:
        raise ContentError(f"{where}: unknown loudness '{name}' "
                           f"(one of {', '.join(sorted(LOUDNESS))})")
    return name


def source_lines(path):
    """The lines of a content file with their place, "PATH:LINE", for messages."""
    try:
        with open(path, encoding="utf-8") as source:
            lines = source.read().splitlines()
    except OSError as error:
        raise ContentError(f"{path}: {error.strerror}")
    return [(f"{path}:{number}", line) for number, line in enumerate(lines, 1)]


def run(args, stdin_text=None):
    """Runs one program; its failure becomes a ContentError with its message."""
    try:
        done = subprocess.run(args, input=stdin_text, capture_output=True,
                              text=True, check=False)
    except FileNotFoundError:
        raise ContentError(f"program '{args[0]}' not found: run scripts/bootstrap")
    if done.returncode != 0:
        tail = " ".join(done.stderr.strip().splitlines()[-3:])
        raise ContentError(f"{args[0]} failed ({done.returncode}): {tail}")
    return done


def speak(voice, pitch, rate, text, wav):
    """espeak-ng says TEXT into WAV; the text goes in on stdin, so nothing in
    it is read as an option."""
    run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(rate), "--stdin", "-w", wav],
        stdin_text=text)


def sox(*args):
    """sox in repeatable mode (fixed seeds), failing on any clipping."""
    done = run(["sox", "-R", "-V2", *args])
    if "clipped" in done.stderr:
        raise ContentError(f"sox clipped samples: {done.stderr.strip()}")
    return done


FLOAT_WAV = ["-b", "32", "-e", "floating-point"]


def stats(wav):
    """Peak and RMS level in dBFS and length in seconds of a clip."""
    text = run(["sox", wav, "-n", "stats"]).stderr
    values = {}
    for key, label in (("peak", "Pk lev dB"), ("rms", "RMS lev dB"), ("length", "Length s")):
        found = re.search(rf"^{re.escape(label)}\s+(\S+)", text, re.MULTILINE)
        values[key] = float(found.group(1)) if found else float("-inf")
    return values


TRIM_SILENCE = ["silence", "1", "0.005", SILENCE_DB, "reverse",
                "silence", "1", "0.005", SILENCE_DB, "reverse"]
# Short fades keep the edges of a trimmed clip from clicking.
EDGE_FADES = ["fade", "h", "0.004", "-0", "0.015"]


def finish(wav, out, loudness_name, trim=True):
    """Writes OUT (.ogg): WAV as mono 22050 Hz, optionally trimmed of leading
    and trailing silence, brought to its loudness. The file appears whole or
    not at all."""
    target = LOUDNESS[loudness_name]
    with tempfile.TemporaryDirectory(prefix="toyphone-audio-") as tmp:
        staged = os.path.join(tmp, "staged.wav")
        sox(wav, *FLOAT_WAV, staged, "remix", "-", "rate", "-v", str(RATE),
            *(["gain", "-n", "-1", *TRIM_SILENCE] if trim else []))
        level = stats(staged)
        if level["peak"] == float("-inf"):
            raise ContentError(f"{out}: the clip is silent")
        gain = target.peak_db - level["peak"]
        if target.rms_db is not None:
            gain = min(gain, target.rms_db - level["rms"])
        os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
        partial = out + ".part"
        sox(staged, "-t", "ogg", "-C", VORBIS_QUALITY, partial, "gain", f"{gain:.2f}",
            *(EDGE_FADES if trim else []))
        os.replace(partial, out)


def main_guard(main):
    """Runs MAIN(argv); a ContentError ends the tool with one line and status 1."""
    try:
        main(sys.argv[1:])
    except ContentError as error:
        print(f"{os.path.basename(sys.argv[0])}: {error}", file=sys.stderr)
        sys.exit(1)



def read_samples(path):
    """The clip at PATH as mono float samples at RATE."""
    with tempfile.TemporaryDirectory(prefix="toyphone-samples-") as tmp:
        raw = os.path.join(tmp, "clip.f32")
        sox(path, "-t", "f32", "-c", "1", raw, "rate", "-v", str(RATE))
        data = array.array("f")
        with open(raw, "rb") as source:
            data.frombytes(source.read())
    return data


def write_samples(data, out):
    """Writes mono float samples at RATE to the WAV file OUT."""
    with tempfile.TemporaryDirectory(prefix="toyphone-samples-") as tmp:
        raw = os.path.join(tmp, "clip.f32")
        with open(raw, "wb") as target:
            data.tofile(target)
        sox("-t", "f32", "-c", "1", "-r", str(RATE), raw, *FLOAT_WAV, out)


def loop_crossfade(wav, out, seconds, overlap):
    """Writes OUT: the first SECONDS of WAV made into a seamless loop by
    fading the OVERLAP seconds that follow them into its head, so the last
    sample leads on to the first as it did in the source."""
    length, extra = round(seconds * RATE), round(overlap * RATE)
    data = read_samples(wav)
    if len(data) < length + extra:
        raise ContentError(f"{out}: {len(data) / RATE:.2f} s of sound is too short "
                           f"for a loop of {seconds} s with {overlap} s of overlap")
    looped = data[:length]
    for i in range(extra):
        weight = i / extra
        looped[i] = data[i] * weight + data[length + i] * (1 - weight)
    write_samples(looped, out)
