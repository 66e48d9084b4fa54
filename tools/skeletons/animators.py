"""Animator controllers (docs/animator-format.md) for what the scenes move
without a skeleton: the arrows' wiggle, the balloons' float, the stage show
of the full dances, and gentle loops for scenery props and the rainbow.
Each controller animates its own object ("") or children by simple names;
docs/characters.md lists the objects each one expects."""

import json
import math
import os


def keys(points):
    return [{"time": round(t, 4), "value": [round(x, 4) for x in v] if isinstance(v, (list, tuple)) else round(v, 4)}
            for t, v in points]


def track(path, prop, points):
    return {"path": path, "property": prop, "keys": keys(points)}


def sampled(f, length, step):
    n = round(length / step)
    return [(length * i / n, f(length * i / n)) for i in range(n + 1)]


def arrow_wiggle():
    """Still until "PlayAnim": then a springy grow-and-wiggle, twice."""
    wiggle = [(0, 0), (0.1, 14), (0.25, -14), (0.4, 11), (0.55, -9), (0.7, 0), (0.8, 12), (0.95, -12), (1.1, 7),
              (1.25, -4), (1.4, 0)]
    grow = [(0, (1, 1, 1)), (0.15, (1.3, 1.3, 1)), (0.35, (0.95, 0.95, 1)), (0.5, (1.15, 1.15, 1)), (0.7, (1, 1, 1)),
            (0.85, (1.25, 1.25, 1)), (1.05, (0.97, 0.97, 1)), (1.2, (1.08, 1.08, 1)), (1.4, (1, 1, 1))]
    return {
        "default": "Idle",
        "triggers": {"PlayAnim": "Wiggle"},
        "states": {
            "Idle": {"length": 0, "tracks": [track("", "scale", [(0, (1, 1, 1))]), track("", "rotation", [(0, 0)])]},
            "Wiggle": {"length": 1.4, "tracks": [track("", "scale", grow), track("", "rotation", wiggle)]},
        },
    }


def balloon_float():
    """A balloon ("Balloon") fades in at the bottom and rises 14.5 units in
    12 s, swaying; a rebind (the pop) starts it again from the bottom."""
    length, rise = 12.0, 14.5
    sway = lambda t: 0.3 * math.sin(2 * math.pi * t / 4)
    position = sampled(lambda t: (sway(t), rise * t / length, 0), length, 0.5)
    tilt = sampled(lambda t: -6 * math.cos(2 * math.pi * t / 4), length, 0.5)
    return {
        "default": "Float",
        "states": {
            "Float": {"length": length, "tracks": [
                track("Balloon", "position", position),
                track("Balloon", "rotation", tilt),
                track("Balloon", "alpha", [(0, 0), (0.6, 1), (length, 1)]),
                track("Balloon", "scale", [(0, (0.6, 0.6, 1)), (0.6, (1, 1, 1)), (length, (1, 1, 1))]),
            ]},
        },
    }


BEAMS = ("beam_pink", "beam_blue", "beam_green", "beam_yellow")


def stage_show():
    """Eight beats at 120 a minute, looping: the four beams sweep in
    opposite pairs and flash on alternate beats; "svet_myzuka_2" (left lit
    when the show stops) spins and pulses."""
    length, beat = 4.0, 0.5
    tracks = []
    for i, beam in enumerate(BEAMS):
        reach, phase = (28, 0.0) if i < 2 else (18, 0.25)
        direction = 1 if i % 2 == 0 else -1
        swing = lambda t, r=reach, p=phase, s=direction: s * r * math.sin(2 * math.pi * (t / length + p))
        tracks.append(track(beam, "rotation", sampled(swing, length, 0.25)))
        # Bright on every other beat (the pairs take turns), dim in between.
        flash = []
        for n in range(int(length / beat) + 1):
            flash.append((n * beat, 0.95 if (n + i) % 2 == 0 else 0.45))
            if n * beat < length:
                flash.append((n * beat + beat / 2, 0.45))
        tracks.append(track(beam, "alpha", flash))
    tracks.append(track("svet_myzuka_2", "rotation", [(0, 0), (length / 2, 180), (length, 360)]))
    tracks.append(track("svet_myzuka_2", "scale", [(b * beat, (1.15, 1.15, 1) if b % 2 == 0 else (1, 1, 1))
                                                   for b in range(int(length / beat) + 1)]))
    return {"default": "Show", "states": {"Show": {"length": length, "tracks": tracks}}}


def sway():
    """A prop on the scenery rocking gently on its pivot and breathing."""
    length = 3.0
    return {"default": "Sway", "states": {"Sway": {"length": length, "tracks": [
        track("", "rotation", sampled(lambda t: 4 * math.sin(2 * math.pi * t / length), length, 0.375)),
        track("", "scale", sampled(lambda t: (1, 1 + 0.04 * math.sin(4 * math.pi * t / length), 1), length, 0.375)),
    ]}}}


def rainbow_glow():
    """The rainbow swelling a little, slowly, while it is out."""
    length = 2.0
    return {"default": "Glow", "states": {"Glow": {"length": length, "tracks": [
        track("", "scale", sampled(lambda t: (1 + 0.03 * math.sin(2 * math.pi * t / length),
                                              1 + 0.05 * math.sin(2 * math.pi * t / length), 1), length, 0.25)),
    ]}}}


CONTROLLERS = {"arrow_wiggle": arrow_wiggle, "balloon_float": balloon_float, "stage_show": stage_show,
               "sway": sway, "rainbow_glow": rainbow_glow}


def write(folder):
    """Writes <folder>/<name>.json for every controller; returns the paths."""
    os.makedirs(folder, exist_ok=True)
    paths = []
    for name, make in CONTROLLERS.items():
        path = os.path.join(folder, name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(make(), f, indent=1)
            f.write("\n")
        paths.append(path)
    return paths
