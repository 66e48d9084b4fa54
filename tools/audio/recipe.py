"""Sound effects from recipes: layers made by sox synthesis, espeak-ng speech
or a score, each shaped by sox effects, mixed, and finished as one clip (the
format is in docs/content-audio.md).

  recipe.py --font FONT RECIPE OUT.ogg DEPFILE
"""

import os
import shlex
import tempfile
from dataclasses import dataclass, field

import score as scores
from common import (FLOAT_WAV, RATE, ContentError, finish, loop_crossfade, loudness,
                    main_guard, source_lines, sox, speak)

# The sox effects a recipe may use: those that shape sound, none that read or
# write files of their own.
EFFECTS = {
    "allpass", "band", "bandpass", "bandreject", "bass", "bend", "chorus",
    "compand", "contrast", "dcshift", "delay", "echo", "echos", "equalizer",
    "fade", "flanger", "gain", "highpass", "lowpass", "overdrive", "pad",
    "phaser", "pitch", "repeat", "reverb", "reverse", "sinc", "speed",
    "stretch", "tempo", "treble", "tremolo", "trim", "vol",
}
SOURCES = {"synth", "speak", "score"}
LAYER_OPTIONS = {"at": 0.0, "gain": 0.0, "repeat": 1.0, "every": 0.0}


@dataclass
class Layer:
    where: str
    source: list
    effects: list
    at: float = 0.0
    gain: float = 0.0
    repeat: int = 1
    every: float = 0.0


@dataclass
class Recipe:
    path: str
    layers: list = field(default_factory=list)
    mix_effects: list = field(default_factory=list)
    loudness: str = "effect"
    loop: float = 0.0
    overlap: float = 0.25


def tokens(line, where):
    lexer = shlex.shlex(line, posix=True, punctuation_chars="|")
    lexer.whitespace_split = True
    try:
        return list(lexer)
    except ValueError as error:
        raise ContentError(f"{where}: {error}")


def chain(words, where):
    """Splits 'a b | c d | e' into its segments, checking effect names."""
    segments, current = [], []
    for word in words + ["|"]:
        if word != "|":
            current.append(word)
            continue
        if not current:
            raise ContentError(f"{where}: empty step between '|'")
        segments.append(current)
        current = []
    for effect in segments[1:]:
        if effect[0] not in EFFECTS:
            raise ContentError(f"{where}: '{effect[0]}' is not a sox effect recipes may use")
    return segments


def real(text, where, what):
    try:
        return float(text)
    except ValueError:
        raise ContentError(f"{where}: {what} '{text}' is not a number")


def read_layer(words, where):
    options = dict(LAYER_OPTIONS)
    while words and "=" in words[0]:
        key, _, value = words.pop(0).partition("=")
        if key not in options:
            raise ContentError(f"{where}: unknown layer option '{key}'")
        options[key] = real(value, where, key)
    if not words or words[0] not in SOURCES:
        raise ContentError(f"{where}: a layer starts with one of {', '.join(sorted(SOURCES))}")
    segments = chain(words, where)
    source = segments[0]
    if source[0] == "speak" and len(source) != 5:
        raise ContentError(f"{where}: speak VOICE PITCH RATE TEXT")
    if source[0] == "score" and len(source) != 2:
        raise ContentError(f"{where}: score FILE")
    if source[0] == "synth" and len(source) < 3:
        raise ContentError(f"{where}: synth SECONDS TYPE...")
    if options["repeat"] < 1 or options["at"] < 0 or options["every"] < 0:
        raise ContentError(f"{where}: at, every and repeat must be positive")
    if options["gain"] > 6:
        raise ContentError(f"{where}: a layer's gain goes up to 6 dB, the headroom it has")
    return Layer(where=where, source=source,
                 effects=[word for effect in segments[1:] for word in effect],
                 at=options["at"], gain=options["gain"], repeat=int(options["repeat"]),
                 every=options["every"])


def parse(path):
    recipe = Recipe(path=path)
    for where, line in source_lines(path):
        if line.lstrip().startswith("#"):
            continue
        words = tokens(line, where)
        if not words:
            continue
        head, rest = words[0], words[1:]
        if head == "layer":
            recipe.layers.append(read_layer(rest, where))
        elif head == "mix":
            recipe.mix_effects = [w for effect in chain(["mix"] + rest, where)[1:]
                                  for w in effect]
        elif head == "loudness" and len(rest) == 1:
            recipe.loudness = loudness(rest[0], where)
        elif head == "loop" and len(rest) in (1, 3) and rest[1:2] in ([], ["overlap"]):
            recipe.loop = real(rest[0], where, "loop length")
            if len(rest) == 3:
                recipe.overlap = real(rest[2], where, "overlap")
        else:
            raise ContentError(f"{where}: unknown line '{head}'")
    if not recipe.layers:
        raise ContentError(f"{path}: no layers")
    return recipe


def score_path(recipe, layer):
    return os.path.join(os.path.dirname(os.path.abspath(recipe.path)), layer.source[1])


# sox clips inside an effect chain, so a chain starts with headroom and ends
# at one common level: a layer's gain then says how it sits among the others.
HEADROOM = ["gain", "-18"]
LEVELLED = ["gain", "-n", "-6"]


def render_layer(recipe, layer, font, tmp, index):
    """The layer's sound, shaped by its effects, as a mono float WAV at the
    common layer level; a failure names the layer's line."""
    try:
        return shape_layer(recipe, layer, font, tmp, index)
    except ContentError as error:
        raise ContentError(f"{layer.where}: {error}")


def shape_layer(recipe, layer, font, tmp, index):
    shaped = os.path.join(tmp, f"layer{index}.wav")
    kind, args = layer.source[0], layer.source[1:]
    effects = [*HEADROOM, *layer.effects, *LEVELLED]
    if kind == "synth":
        sox("-n", "-r", str(RATE), "-c", "1", *FLOAT_WAV, shaped, "synth", *args, *effects)
        return shaped
    raw = os.path.join(tmp, f"raw{index}.wav")
    if kind == "speak":
        speak(*args, raw)
    else:
        scores.render(scores.parse(score_path(recipe, layer)), font, raw)
    sox(raw, *FLOAT_WAV, shaped, "remix", "-", "rate", "-v", str(RATE), *effects)
    return shaped


def render(recipe, font, out):
    with tempfile.TemporaryDirectory(prefix="toyphone-recipe-") as tmp:
        inputs = []
        for index, layer in enumerate(recipe.layers):
            shaped = render_layer(recipe, layer, font, tmp, index)
            for copy in range(layer.repeat):
                placed = os.path.join(tmp, f"placed{index}_{copy}.wav")
                sox(shaped, *FLOAT_WAV, placed, "gain", f"{layer.gain:g}",
                    "pad", f"{layer.at + copy * layer.every:.4f}")
                inputs.append(placed)
        # Mixing scales each input by 1/n, so the sum cannot clip.
        mixed = os.path.join(tmp, "mixed.wav")
        sox(*(["-m"] if len(inputs) > 1 else []), *inputs, *FLOAT_WAV, mixed,
            *HEADROOM, *recipe.mix_effects)
        if recipe.loop:
            looped = os.path.join(tmp, "looped.wav")
            loop_crossfade(mixed, looped, recipe.loop, recipe.overlap)
            finish(looped, out, recipe.loudness, trim=False)
        else:
            finish(mixed, out, recipe.loudness)


def write_depfile(recipe, out, depfile):
    """Names the scores a recipe plays, so changing one rebuilds the clip. The
    recipe itself is always listed: a depfile without inputs counts as
    missing, which would rebuild the clip every time."""
    used = [os.path.abspath(recipe.path)]
    used += [score_path(recipe, layer) for layer in recipe.layers if layer.source[0] == "score"]
    escape = lambda path: path.replace("\\", "\\\\").replace(" ", "\\ ")
    with open(depfile, "w", encoding="utf-8") as target:
        target.write(f"{escape(os.path.abspath(out))}: {' '.join(map(escape, used))}\n")


def main(argv):
    if len(argv) != 5 or argv[0] != "--font":
        raise ContentError("usage: recipe.py --font FONT RECIPE OUT.ogg DEPFILE")
    font, path, out, depfile = argv[1:]
    recipe = parse(path)
    write_depfile(recipe, out, depfile)
    render(recipe, font, out)


if __name__ == "__main__":
    main_guard(main)
