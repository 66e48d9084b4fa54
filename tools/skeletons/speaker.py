"""The two dancing speaker boxes of the instrument level (one skeleton, used
twice). "animation" bounces on the beat of the folk and pop dances (about
118 beats a minute), "animation2" skanks on the off-beat of the ska dance
(130). Both loop over two beats; with their tracks cleared the boxes stand
still in the setup pose."""

from skeleton import Character

NOTES = ("note_1", "note_2")


def build():
    c = Character("speaker")
    c.bone("shadow", "root", (0, 6))
    c.slot("shadow", "shadow", -1, {"shadow": {"type": "ellipse", "width": 1.9, "height": 0.22, "color": "#3a2a4a33"}},
           "shadow")
    # Notes puffed out of the tweeter, shown only while a dance plays.
    for i, note in enumerate(NOTES):
        c.bone(note, "root", (0, 262))
        c.slot(note, note, 10 + i, {note: {"type": "sprite", "path": f"pictures/scenery/fx/{note}"}})
    bounce(c.animation("animation", 2 * 60 / 118), off_beat=False)
    bounce(c.animation("animation2", 2 * 60 / 130), off_beat=True)
    return [c]


def bounce(a, off_beat):
    """Two beats: the box squashes on its accent and springs up between,
    leans from side to side, the woofer thumps with the accent and the
    tweeter with the other half-beats; a note flies out each beat."""
    d = a.duration
    beat = d / 2
    accent = [beat * (i + (0.5 if off_beat else 0.0)) for i in range(2)]
    between = [beat * (i + (0.0 if off_beat else 0.5)) for i in range(2)]
    keys = []
    for i, (t_accent, t_between) in enumerate(zip(accent, between)):
        side = 1 if i == 0 else -1
        keys.append((t_accent, {"cabinet.s": (1.1, 0.88), "cabinet": 3 * side}))
        lift = "foot_l.t" if side > 0 else "foot_r.t"
        keys.append((t_between, {"cabinet.s": (0.95, 1.07), "cabinet.t": (0.0, 0.1), "cabinet": -2 * side,
                                 lift: (0.0, 0.06)}))
    keys.sort(key=lambda k: k[0])  # the first lands on 0: one of the two falls on the beat
    keys.append((d, keys[0][1]))
    a.poses(*keys)
    # Hits just before the loop's end carry on across it, so the loop has no seam.
    a.hits("woofer.s", around(accent, d), (0.16, 0.16), 0.05, beat * 0.6)
    a.hits("tweeter.s", around(between, d), (0.25, 0.25), 0.04, beat * 0.4)
    a.hits("eyes.t", around(accent, d), (0.0, -0.03), 0.05, beat * 0.5)
    shadow = sorted([(t, (1.08, 1.0)) for t in accent] + [(t, (0.85, 0.9)) for t in between])
    a.keys("shadow.s", *shadow, (d, shadow[0][1]))
    for i, note in enumerate(NOTES):
        start, end = beat * i, beat * (i + 1)
        drift = -1 if i == 0 else 1
        a.keys(note + ".t", (start, (0.0, 0.0)), (end, (0.45 * drift, 0.9)), ease="out")
        a.keys(note, (start, 0), (end, -25 * drift))
        a.keys(note + ".s", (start, (0.3, 0.3)), (start + 0.15, (0.9, 0.9)), (end, (0.7, 0.7)))
        a.attach(note, (start, note), (end - 0.01, None))
        a.colour(note, (start, "#ffffffff"), (start + beat * 0.6, "#ffffffff"), (end - 0.01, "#ffffff00"))


def around(times, length):
    """`times` in a loop of `length`, with their repeats one loop before and after."""
    return sorted({t + k * length for t in times for k in (-1, 0, 1)})
