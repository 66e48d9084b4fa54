"""Music from text scores: a score (see docs/content-audio.md) becomes a
standard MIDI file, fluidsynth plays it with a General MIDI sound font, and
sox cuts, fades and finishes the clip.

  score.py --font FONT SCORE OUT.ogg
"""

import os
import re
import struct
import tempfile
from dataclasses import dataclass, field
from fractions import Fraction

from common import (FLOAT_WAV, RATE, ContentError, finish, loop_crossfade, loudness,
                    main_guard, run, source_lines, sox)

TICKS_PER_BEAT = 480
DRUM_CHANNEL = 9
# General MIDI percussion keys by the names the scores use.
DRUMS = {
    "kick": 36, "rim": 37, "snare": 38, "clap": 39, "tomlow": 41, "hat": 42,
    "tommid": 45, "pedalhat": 44, "openhat": 46, "tomhigh": 48, "crash": 49,
    "ride": 51, "china": 52, "bell": 53, "tamb": 54, "splash": 55,
    "cowbell": 56, "crash2": 57, "bongohigh": 60, "bongolow": 61,
    "congahigh": 62, "congalow": 64, "timbale": 65, "agogo": 67,
    "cabasa": 69, "maracas": 70, "whistle": 71, "claves": 75,
    "blockhigh": 76, "blocklow": 77, "triangle": 81, "shaker": 82,
    "jingle": 83, "chimes": 84,
}
NOTE = re.compile(r"^([A-H])([#b]?)(-?\d)$")
SEMITONE = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11, "H": 11}
PART_OPTIONS = {
    # name: (lowest, highest, default)
    "program": (0, 127, 0), "channel": (0, 15, 0), "volume": (0, 127, 100),
    "pan": (0, 127, 64), "reverb": (0, 127, 40), "velocity": (1, 127, 90),
    "transpose": (-48, 48, 0),
}


@dataclass
class Part:
    name: str
    program: int
    channel: int
    volume: int
    pan: int
    reverb: int
    velocity: int
    transpose: int
    legato: Fraction
    # (start beat, length in beats, MIDI key, velocity)
    notes: list = field(default_factory=list)
    length: Fraction = Fraction(0)


@dataclass
class Score:
    path: str
    tempo: Fraction = Fraction(120)
    meter: int = 4
    tail: Fraction = Fraction(1)
    fade: Fraction = Fraction(3, 10)
    loop: bool = False
    loudness: str = "tune"
    parts: list = field(default_factory=list)

    def seconds(self, beats):
        return beats * 60 / self.tempo

    def length(self):
        return max((part.length for part in self.parts), default=Fraction(0))


def number(text, where, what):
    try:
        value = Fraction(text)
    except (ValueError, ZeroDivisionError):
        raise ContentError(f"{where}: {what} '{text}' is not a number")
    if value < 0:
        raise ContentError(f"{where}: {what} '{text}' is negative")
    return value


def key_of(name, part, where):
    """The MIDI key of a note name (C4 = 60, H = B), a drum name or nNN."""
    if name in DRUMS:
        if part.channel != DRUM_CHANNEL:
            raise ContentError(f"{where}: drum '{name}' in part '{part.name}', which is not "
                               f"on the drum channel {DRUM_CHANNEL}")
        return DRUMS[name]
    if re.fullmatch(r"n\d{1,3}", name):
        key = int(name[1:])
    else:
        found = NOTE.match(name)
        if not found:
            raise ContentError(f"{where}: '{name}' is not a note, a drum or a rest")
        letter, accidental, octave = found.groups()
        key = (int(octave) + 1) * 12 + SEMITONE[letter] + {"#": 1, "b": -1, "": 0}[accidental]
        key += part.transpose
    if not 0 <= key <= 127:
        raise ContentError(f"{where}: '{name}' is outside the MIDI range")
    return key


class PartReader:
    """Turns a part's tokens into notes, keeping the running duration, the
    velocity and the repeat groups."""

    def __init__(self, score, part):
        self.score = score
        self.part = part
        self.duration = Fraction(1)
        self.velocity = part.velocity
        # Each open repeat group: (start beat, index of its first note).
        self.groups = []

    def token(self, token, where):
        part = self.part
        if token == "|":
            if part.length % self.score.meter:
                raise ContentError(f"{where}: bar line at beat {float(part.length):g} of part "
                                   f"'{part.name}', not a whole bar of {self.score.meter}")
        elif token == "[":
            self.groups.append((part.length, len(part.notes)))
        elif re.fullmatch(r"\]x\d+", token):
            if not self.groups:
                raise ContentError(f"{where}: '{token}' closes no '['")
            if int(token[2:]) < 1:
                raise ContentError(f"{where}: '{token}' repeats nothing")
            start, first = self.groups.pop()
            body, span = part.notes[first:], part.length - start
            for copy in range(1, int(token[2:])):
                part.notes += [(at + copy * span, dur, key, vel) for at, dur, key, vel in body]
            part.length = start + span * int(token[2:])
        elif token.startswith("v="):
            value = number(token[2:], where, "velocity")
            if not 1 <= value <= 127:
                raise ContentError(f"{where}: velocity {token[2:]} outside 1..127")
            self.velocity = int(value)
        else:
            self.note(token, where)

    def note(self, token, where):
        part = self.part
        names, _, duration = token.partition(":")
        if duration:
            self.duration = number(duration, where, "duration")
            if self.duration == 0:
                raise ContentError(f"{where}: zero duration in '{token}'")
        if names != "r":
            sounding = self.duration * part.legato
            for name in names.split("+"):
                part.notes.append((part.length, sounding, key_of(name, part, where), self.velocity))
        part.length += self.duration

    def close(self, where):
        if self.groups:
            raise ContentError(f"{where}: part '{self.part.name}' ends inside a '[' group")


def whole(text, where, what, low, high):
    try:
        value = int(text)
    except ValueError:
        raise ContentError(f"{where}: {what} '{text}' is not a whole number")
    if not low <= value <= high:
        raise ContentError(f"{where}: {what} {value} outside {low}..{high}")
    return value


def read_part(words, where):
    options = {}
    for word in words[2:]:
        key, _, value = word.partition("=")
        if key not in PART_OPTIONS and key != "legato":
            raise ContentError(f"{where}: unknown part option '{key}'")
        options[key] = value
    values = {key: whole(options[key], where, key, low, high) if key in options else default
              for key, (low, high, default) in PART_OPTIONS.items()}
    legato = number(options.get("legato", "9/10"), where, "legato")
    if not 0 < legato <= 1:
        raise ContentError(f"{where}: legato outside 0..1")
    return Part(name=words[1], legato=legato, **values)


def parse(path):
    score, reader = Score(path=path), None
    for where, line in source_lines(path):
        words = []
        for word in line.split():
            if word.startswith("#"):
                break
            words.append(word)
        if not words:
            continue
        head = words[0]
        if head == "part":
            if len(words) < 2:
                raise ContentError(f"{where}: a part needs a name")
            if reader:
                reader.close(where)
            reader = PartReader(score, read_part(words, where))
            score.parts.append(reader.part)
        elif head in ("tempo", "tail", "fade") and len(words) == 2:
            setattr(score, head, number(words[1], where, head))
        elif head == "meter" and len(words) == 2:
            score.meter = whole(words[1], where, "meter", 1, 16)
        elif head == "loudness" and len(words) == 2:
            score.loudness = loudness(words[1], where)
        elif head == "loop" and len(words) == 1:
            score.loop = True
        elif reader:
            for word in words:
                reader.token(word, where)
        else:
            raise ContentError(f"{where}: '{head}' before the first part")
    if reader:
        reader.close(path)
    check(score)
    return score


def check(score):
    if not score.parts:
        raise ContentError(f"{score.path}: no parts")
    if score.tempo <= 0:
        raise ContentError(f"{score.path}: tempo must be above 0")
    programs = {}
    for part in score.parts:
        if programs.setdefault(part.channel, part.program) != part.program:
            raise ContentError(f"{score.path}: parts on channel {part.channel} "
                               f"ask for different programs")
    if score.loop:
        bars = score.length() / score.meter
        uneven = [p.name for p in score.parts if p.length != score.length()]
        if uneven or bars.denominator != 1:
            raise ContentError(f"{score.path}: a loop needs whole bars and parts of equal "
                               f"length ({float(score.length()):g} beats; shorter: {uneven})")


def variable_length(value):
    encoded = [value & 0x7F]
    value >>= 7
    while value:
        encoded.insert(0, (value & 0x7F) | 0x80)
        value >>= 7
    return bytes(encoded)


def track(events, end_tick):
    """A MIDI track chunk from (tick, order, bytes) events; ORDER puts note-offs
    before note-ons of the same tick so a repeated key sounds again."""
    body, now = b"", 0
    for tick, _, data in sorted(events, key=lambda event: (event[0], event[1])):
        body += variable_length(tick - now) + data
        now = tick
    body += variable_length(max(0, end_tick - now)) + b"\xff\x2f\x00"
    return b"MTrk" + struct.pack(">I", len(body)) + body


def ticks(beats):
    return round(beats * TICKS_PER_BEAT)


def midi(score, passes, end_beat):
    """The score as a format 1 MIDI file, played PASSES times back to back."""
    end = ticks(end_beat)
    tempo = round(60_000_000 / score.tempo)
    conductor = [(0, 0, b"\xff\x51\x03" + tempo.to_bytes(3, "big")),
                 (0, 0, bytes([0xFF, 0x58, 4, score.meter, 2, 24, 8]))]
    chunks = [track(conductor, end)]
    for part in score.parts:
        ch = part.channel
        events = [(0, 0, bytes([0xC0 | ch, part.program])),
                  (0, 0, bytes([0xB0 | ch, 7, part.volume])),
                  (0, 0, bytes([0xB0 | ch, 10, part.pan])),
                  (0, 0, bytes([0xB0 | ch, 91, part.reverb])),
                  (0, 0, bytes([0xB0 | ch, 93, 0]))]
        for copy in range(passes):
            offset = copy * score.length()
            for at, duration, key, velocity in part.notes:
                start = ticks(at + offset)
                events.append((start, 2, bytes([0x90 | ch, key, velocity])))
                events.append((max(start + 1, ticks(at + offset + duration)), 1,
                               bytes([0x80 | ch, key, 0])))
        chunks.append(track(events, end))
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS_PER_BEAT)
    return header + b"".join(chunks)


def sound_font(path):
    if not os.path.isfile(path):
        raise ContentError(f"sound font {path} is missing: install the Debian package "
                           f"musescore-general-soundfont-small (scripts/bootstrap does)")
    return path


# A loop's head is faded in over this many seconds from the sound that
# follows its end, so the join is exact whatever the synthesiser's timing.
LOOP_OVERLAP = 0.05


def render(score, font, wav):
    """Plays SCORE into WAV (mono float, 22050 Hz) shaped as the clip. A loop
    is the middle of three passes, so it starts with the previous pass's
    ringing and its end leads on into its head; anything else keeps its
    tail and fades out."""
    length = score.length()
    if score.loop:
        passes, end_beat = 3, 3 * length
    else:
        passes, end_beat = 1, length + score.tail * score.tempo / 60
    with tempfile.TemporaryDirectory(prefix="toyphone-score-") as tmp:
        song, played = os.path.join(tmp, "score.mid"), os.path.join(tmp, "played.wav")
        with open(song, "wb") as out:
            out.write(midi(score, passes, end_beat))
        run(["fluidsynth", "-n", "-i", "-q", "-C0", "-R1", "-g", "0.5",
             "-o", "synth.dynamic-sample-loading=1", "-r", str(RATE),
             "-O", "float", "-T", "wav", "-F", played, sound_font(font), song])
        if score.loop:
            first = round(score.seconds(length) * RATE)
            middle = os.path.join(tmp, "middle.wav")
            sox(played, *FLOAT_WAV, middle, "remix", "-", "trim", f"{first}s")
            loop_crossfade(middle, wav, first / RATE, LOOP_OVERLAP)
        else:
            sox(played, *FLOAT_WAV, wav, "remix", "-",
                "trim", "0", f"{float(score.seconds(end_beat)):.4f}",
                "reverse", "fade", "h", f"{float(score.fade):.4f}", "reverse")


def main(argv):
    if len(argv) != 4 or argv[0] != "--font":
        raise ContentError("usage: score.py --font FONT SCORE OUT.ogg")
    font, path, out = argv[1], argv[2], argv[3]
    score = parse(path)
    with tempfile.TemporaryDirectory(prefix="toyphone-score-") as tmp:
        wav = os.path.join(tmp, "clip.wav")
        render(score, font, wav)
        finish(wav, out, score.loudness, trim=not score.loop)


if __name__ == "__main__":
    main_guard(main)
