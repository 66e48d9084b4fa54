"""Shared steps of the audio build: running the external programs, measuring
a clip's loudness, and finishing it (trim, loudness, OGG Vorbis mono 22050 Hz).

Every program runs from an argument list, never through a shell, so texts
and paths from content files reach it unchanged."""

import array
import ctypes
import math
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
    """Where a finished clip sits: its integrated loudness (EBU R128, LUFS)
    and a true-peak ceiling (dBTP) the gain never pushes past."""
    lufs: float
    true_peak_db: float


# Voices are the loudest thing in the game: every family a voice plays next
# to sits at least 2 LU below them, the level loops well below.
LOUDNESS = {
    "voice": Loudness(-17.0, -1.0),
    "animal": Loudness(-21.0, -1.0),
    "note": Loudness(-22.0, -1.0),
    "tune": Loudness(-22.0, -1.0),
    "effect": Loudness(-23.0, -1.0),
    "background": Loudness(-29.0, -1.0),
    "click": Loudness(-28.0, -1.0),
}
# Vorbis encoding moves peaks a little; the gain aims this far under the
# ceiling so the encoded clip stays below it.
ENCODER_MARGIN_DB = 0.7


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


class _Meter:
    """libebur128 (Debian: libebur128-1), the EBU R128 meter the loudness
    targets are measured with: integrated loudness with its gating, and true
    peak by its 4x oversampling."""
    # The library's mode flags: integrated loudness, true peak.
    MODE_I, MODE_TRUE_PEAK = 1 << 2 | 1, 1 << 5 | 1 << 4 | 1

    def __init__(self):
        try:
            lib = ctypes.CDLL("libebur128.so.1")
        except OSError:
            raise ContentError("libebur128 not found: run scripts/bootstrap")
        lib.ebur128_init.restype = ctypes.c_void_p
        lib.ebur128_init.argtypes = [ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        lib.ebur128_add_frames_float.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_float),
                                                 ctypes.c_size_t]
        lib.ebur128_loudness_global.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_double)]
        lib.ebur128_true_peak.argtypes = [ctypes.c_void_p, ctypes.c_uint,
                                          ctypes.POINTER(ctypes.c_double)]
        lib.ebur128_destroy.argtypes = [ctypes.POINTER(ctypes.c_void_p)]
        self.lib = lib

    def measure(self, samples):
        lib = self.lib
        state = ctypes.c_void_p(lib.ebur128_init(1, RATE, self.MODE_I | self.MODE_TRUE_PEAK))
        if not state:
            raise ContentError("libebur128 could not start a meter")
        try:
            frames = (ctypes.c_float * len(samples)).from_buffer(samples)
            lufs, peak = ctypes.c_double(), ctypes.c_double()
            if (lib.ebur128_add_frames_float(state, frames, len(samples))
                    or lib.ebur128_loudness_global(state, ctypes.byref(lufs))
                    or lib.ebur128_true_peak(state, 0, ctypes.byref(peak))):
                raise ContentError("libebur128 failed to measure a clip")
        finally:
            lib.ebur128_destroy(ctypes.byref(state))
        return lufs.value, 20 * math.log10(peak.value) if peak.value > 0 else float("-inf")


_meter = None
# The meter's gating works on 0.4 s blocks: a shorter clip is measured as
# one block, padded with silence.
SHORTEST_MEASURED = round(0.4 * RATE)


def measure_loudness(samples):
    """Integrated loudness (LUFS) and true peak (dBTP) of mono float samples
    at RATE; a silent clip measures -inf."""
    global _meter
    _meter = _meter or _Meter()
    samples = array.array("f", samples)
    if len(samples) < SHORTEST_MEASURED:
        samples.extend([0.0] * (SHORTEST_MEASURED - len(samples)))
    return _meter.measure(samples)


TRIM_SILENCE = ["silence", "1", "0.005", SILENCE_DB, "reverse",
                "silence", "1", "0.005", SILENCE_DB, "reverse"]
# Short fades keep the edges of a trimmed clip from clicking.
EDGE_FADES = ["fade", "h", "0.004", "-0", "0.015"]


def finish(wav, out, loudness_name, trim=True, effects=()):
    """Writes OUT (.ogg): WAV (or a RAW file, .f32) as mono 22050 Hz, shaped
    by the sox EFFECTS, optionally trimmed of leading and trailing silence,
    brought to its loudness target unless that would lift its true peak over
    the ceiling. The file appears whole or not at all."""
    target = LOUDNESS[loudness_name]
    with tempfile.TemporaryDirectory(prefix="toyphone-audio-") as tmp:
        staged = os.path.join(tmp, "staged.f32")
        sox(*source(wav), "-t", "f32", staged, "remix", "-", "rate", "-v", str(RATE), *effects,
            *(["gain", "-n", "-1", *TRIM_SILENCE] if trim else []))
        lufs, peak = measure_loudness(load_raw(staged))
        if lufs == float("-inf") or peak == float("-inf"):
            raise ContentError(f"{out}: the clip is silent")
        gain = min(target.lufs - lufs, target.true_peak_db - ENCODER_MARGIN_DB - peak)
        os.makedirs(os.path.dirname(os.path.abspath(out)), exist_ok=True)
        partial = out + ".part"
        sox(*RAW, staged, "-t", "ogg", "-C", VORBIS_QUALITY, partial, "gain", f"{gain:.2f}",
            *(EDGE_FADES if trim else []))
        os.replace(partial, out)


def main_guard(main):
    """Runs MAIN(argv); a ContentError ends the tool with one line and status 1."""
    try:
        main(sys.argv[1:])
    except ContentError as error:
        print(f"{os.path.basename(sys.argv[0])}: {error}", file=sys.stderr)
        sys.exit(1)



# The steps hand clips on as raw files (.f32) of mono float samples at RATE,
# read into Python without another sox.
RAW = ["-t", "f32", "-c", "1", "-r", str(RATE)]


def source(path):
    """sox's arguments reading the clip at PATH, a raw file or any other."""
    return [*RAW, path] if path.endswith(".f32") else [path]


def load_raw(path):
    """The samples of a raw file."""
    data = array.array("f")
    with open(path, "rb") as raw:
        data.frombytes(raw.read())
    return data


def read_samples(path):
    """The clip at PATH as mono float samples at RATE."""
    with tempfile.TemporaryDirectory(prefix="toyphone-samples-") as tmp:
        raw = os.path.join(tmp, "clip.f32")
        sox(path, "-t", "f32", "-c", "1", raw, "rate", "-v", str(RATE))
        return load_raw(raw)


def write_samples(data, out):
    """Writes mono float samples at RATE to the WAV file OUT."""
    with tempfile.TemporaryDirectory(prefix="toyphone-samples-") as tmp:
        raw = os.path.join(tmp, "clip.f32")
        with open(raw, "wb") as target:
            data.tofile(target)
        sox(*RAW, raw, *FLOAT_WAV, out)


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
