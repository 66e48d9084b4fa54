"""The musician of the instrument level: "idle", each instrument's idle pose
("idle_drum", …) and main animation ("drum", …) miming its tune beat by beat,
and the three full dances, each as long as its dance tune.

Tune timings come from content/music/instrument sound/*.score and
content/music/music/Nota*_instrument_*.score: every instrument tune is two
bars of four beats; the main animation lasts as long as the built clip
(about 4.1-4.6 s), the double bass's one bar, since the game plays it twice."""

import humans
from humans import hands, merge
from skeleton import Character


class Tune:
    def __init__(self, bpm):
        self.beat = 60.0 / bpm

    def at(self, *beats):
        return [b * self.beat for b in beats]

    def t(self, beat):
        return beat * self.beat


def build():
    c = Character("player")
    humans.add_shadow(c)
    # Drawn over the arms: the violin under the chin and its bow across it.
    c.slot("instrument_front", "instrument", 25, {"violin": c.picture("violin")})
    c.slot("item_front_r", "hand_r", 26, {"bow_r": c.picture("bow_r")})

    idle = c.animation("idle", 2.4)
    humans.breathe(idle, 2.4)
    idle.wave("hips.t", (0.012, 0.0), 2.4, 0.25)
    idle.wave("body", 1.5, 2.4, 0.25)
    idle.blink(1.9)

    instruments = [drum(c), guitar(c), synth(c), cymbals(c), violin(c), contrabas(c), saxophone(c),
                   trumpet(c), buben(c)]
    for _, idle_name, hold, attachments, _ in instruments:
        idle_pose(c, idle_name, hold, attachments)
    for name, _, hold, attachments, play in instruments:
        a = c.animation(name, play["duration"])
        a.poses((0.0, hold), (play["duration"], hold))
        attach(a, attachments)
        play["mime"](a)
        a.blink(*play.get("blinks", [1.3]))

    dance_folk(c)
    dance_pop(c)
    dance_ska(c)
    return [c]


def attach(a, attachments):
    for slot, name in attachments.items():
        a.attach(slot, (0.0, name))


def idle_pose(c, name, hold, attachments):
    """Holding the instrument, breathing, ready to play."""
    a = c.animation(name, 2.0)
    a.poses((0.0, hold), (2.0, hold))
    attach(a, attachments)
    a.wave("body.s", (-0.006, 0.016), 2.0)
    a.wave("head", 2.5, 2.0, 0.15)
    a.wave("head.t", (0.0, 0.01), 2.0)
    a.wave("hips.t", (0.0, -0.008), 2.0, 0.25)
    a.blink(1.4)


def beat_bob(a, times, depth=0.05, nod=6.0):
    """A dip of the hips, a nod of the head and a tap of the right foot on
    each time."""
    a.hits("hips.t", times, (0.0, -depth), 0.1, 0.25)
    a.hits("head", times, -nod, 0.1, 0.25)
    a.hits("foot_r", times, 12.0, 0.08, 0.2)


def finale_jump(a, c, at, height=0.22, until=None):
    """A jump that lands on the last note at `at`, back down by `until`."""
    until = until if until is not None else at + 0.45
    a.poses((0.0, {}), (at - 0.25, {}), (at - 0.1, humans.crouch(c, 0.08), "out"),
            (at + 0.12, humans.airborne(height, 6), "in"), (at + 0.32, humans.crouch(c, 0.06), "out"), (until, {}))
    if c.bone_index("shadow") is not None:
        a.keys("shadow.s", (at - 0.1, (1, 1)), (at + 0.12, (0.75, 0.85)), (at + 0.32, (1, 1)))


def drum(c):
    tune = Tune(126)
    hold = hands(c, (-62, 232), (62, 232), -85, 85)

    def mime(a):
        # Right stick on the hi-hat eighths of bar 1, the left on the kit's hits.
        a.hits("lower_arm_r", tune.at(0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5), 16, 0.07, 0.14)
        a.hits("hand_r", tune.at(0, 0.5, 1, 1.5, 2, 2.5, 3, 3.5), 12, 0.07, 0.14)
        a.hits("lower_arm_l", tune.at(0, 1, 2, 2.5, 3), -22, 0.08, 0.16)
        a.hits("hand_l", tune.at(0, 1, 2, 2.5, 3), -14, 0.08, 0.16)
        # Bar 2: a snare roll in sixteenths, hand to hand, down the toms.
        roll = tune.at(4, 4.25, 4.5, 4.75, 5, 5.25, 5.5, 5.75, 6, 6.5)
        a.hits("lower_arm_l", roll[0::2], -24, 0.05, 0.07)
        a.hits("hand_l", roll[0::2], -12, 0.05, 0.07)
        a.hits("lower_arm_r", roll[1::2], 24, 0.05, 0.07)
        a.hits("hand_r", roll[1::2], 12, 0.05, 0.07)
        # The crash with the kick on beat 7: both sticks high, then down to the drum.
        crash = hands(c, (-120, 330), (120, 330), -20, 20)
        a.poses_over(hold, (tune.t(6.6), hold), (tune.t(7), crash, "out"), (tune.t(7.9), crash), (4.4, hold))
        a.poses((0.0, {}), (tune.t(6.6), {}), (tune.t(7), {"hips.t": (0, 0.1), "head": 8}, "out"),
                (tune.t(7.9), {"hips.t": (0, 0.05)}), (4.4, {}))
        beat_bob(a, tune.at(0, 1, 2, 3, 4, 5, 6))

    return "drum", "idle_drum", hold, {"instrument": "drum", "item_l": "stick_l", "item_r": "stick_r"}, \
        {"duration": 4.44, "mime": mime, "blinks": [2.2]}


def guitar(c):
    tune = Tune(126)
    hold = {**hands(c, (-80, 215), (30, 150)), "body": -3}
    neck = {g: {**hold, **hands(c, (-80 + dx, 215 - dx * 0.6), (30, 150))} for g, dx in
            (("G", 0), ("C", 14), ("D", 26), ("H", 8))}

    def mime(a):
        strums = tune.at(0, 0.5, 1.5, 2, 2.5, 3.5, 4, 4.5, 5.5, 6, 7)
        a.hits("upper_arm_r", strums, -20, 0.06, 0.18)
        a.hits("lower_arm_r", strums, -30, 0.06, 0.18)
        # The fretting hand slides to each chord.
        changes = [(0, "G"), (2, "C"), (4, "D"), (5.5, "C"), (6, "H"), (7, "G")]
        keys = [(0.0, neck["G"])] + [(tune.t(b) - 0.06, neck[g]) for b, g in changes[1:]] + [(4.5, hold)]
        a.poses_over(hold, *keys)
        # Rock-star lean back on the last chord, rocking with the beat before.
        a.poses((0.0, {}), (tune.t(6.8), {}), (tune.t(7) + 0.3, {"body": -8, "head": 10}, "out"),
                (tune.t(8), {"body": -6, "head": 6}), (4.5, {}))
        finale_jump(a, c, tune.t(7), 0.25, tune.t(7) + 0.6)
        a.wave("body", 3.0, tune.t(2), 0.0, end=tune.t(6))
        beat_bob(a, tune.at(0, 1, 2, 3, 4, 5, 6), nod=7)

    return "guitar", "idle_guitar", hold, {"instrument": "electric_guitar"}, {"duration": 4.5, "mime": mime, "blinks": [2.6]}


def synth(c):
    tune = Tune(120)
    hold = hands(c, (-30, 150), (55, 200))

    def mime(a):
        # The left hand runs up and down the keys with the arpeggios.
        run = []
        for bar_start, notes in ((0, 16), (4, 8)):
            for i in range(notes):
                x = -48 + 36 * (i % 8 if (i // 8) % 2 == 0 else 7 - i % 8) / 7
                run.append((tune.t(bar_start + i * 0.25), {**hold, **hands(c, (x, 150 + (x + 48) * 0.55), (55, 200))}))
        run += [(tune.t(6), {**hold, **hands(c, (-40, 145), (55, 200))}),
                (tune.t(6.5), {**hold, **hands(c, (-24, 155), (55, 200))}),
                (tune.t(7), hold), (4.25, hold)]
        a.poses_over(hold, *run, ease="linear")
        presses = [tune.t(i * 0.25) for i in range(24)] + tune.at(6, 6.5, 7)
        a.hits("hand_l", presses, -8, 0.04, 0.08)
        # The right hand bends the pitch on the neck; the keytar swings up at the end.
        a.wave("hand_r", 6.0, tune.t(1), end=tune.t(6))
        a.poses((0.0, {}), (tune.t(6.7), {}), (tune.t(7), {"instrument": 12, "body": -4, "head": 8}, "out"),
                (tune.t(7.8), {"instrument": 8}), (4.25, {}))
        finale_jump(a, c, tune.t(7), 0.2)
        a.wave("body", 3.0, tune.t(2), 0.25, end=tune.t(6))
        beat_bob(a, tune.at(0, 1, 2, 3, 4, 5, 6))

    return "synth", "idle_synth", hold, {"instrument": "keytar"}, {"duration": 4.25, "mime": mime, "blinks": [3.4]}


def cymbals(c):
    tune = Tune(126)
    hold = hands(c, (-92, 200), (92, 200), -80, 80)
    near = hands(c, (-58, 204), (58, 204), -84, 84)
    shut = hands(c, (-34, 210), (34, 210), -88, 88)
    wide = hands(c, (-118, 250), (118, 250), -60, 60)

    def mime(a):
        keys = []
        # Bar 1: little clinks on the ride's eighths, a firmer one on the bells.
        for i in range(8):
            t = tune.t(i * 0.5)
            keys += [(t - 0.06, hold), (t, near if i not in (2, 6) else shut, "out")]
        # Bar 2: splash, crash, china, splash, and the big double crash.
        for b in (4, 5, 6, 6.5):
            t = tune.t(b)
            keys += [(t - 0.1, wide if b != 6.5 else hold), (t, shut, "out"), (t + 0.12, wide)]
        t = tune.t(7)
        keys += [(t - 0.16, wide), (t, shut, "out"), (t + 0.2, hands(c, (-125, 320), (125, 320), -30, 30), "out"),
                 (t + 1.2, hands(c, (-118, 300), (118, 300), -35, 35)), (4.59, hold)]
        a.poses_over(hold, (0.0, hold), *keys)
        beat_bob(a, tune.at(0, 1, 2, 3, 4, 5, 6, 7), depth=0.04)
        a.hits("shadow.s", tune.at(7), (0.1, 0.0), 0.1, 0.5)

    return "cymbals", "idle_cymb", hold, {"item_l": "cymbal_l", "item_r": "cymbal_r"}, {"duration": 4.59, "mime": mime, "blinks": [4.2]}


def violin(c):
    tune = Tune(112)
    base = {"head": 12, "instrument.t": (-0.05, 0.3), "instrument": 5}
    down = {**base, **hands(c, (-140, 235), (4, 183), 0, 110)}
    up = {**base, **hands(c, (-140, 235), (-44, 217), 0, 110)}
    hold = {**base, **hands(c, (-140, 235), (-20, 200), 0, 110)}

    def mime(a):
        # A bow stroke per note, alternating down and up.
        notes = [0, 0.5, 1, 1.5, 2, 3, 4, 4.5, 5, 5.5, 6]
        keys = [(0.0, up)]
        for i, (b, nxt) in enumerate(zip(notes, notes[1:] + [8])):
            keys.append((tune.t(nxt) - 0.02, down if i % 2 == 0 else up, "linear"))
        flourish = {**base, **hands(c, (-140, 235), (125, 255), 0, 15)}
        keys[-1] = (tune.t(7.6), down, "smooth")
        keys += [(tune.t(7.95), flourish, "out"), (4.35, flourish), (4.6, hold)]
        a.poses_over(hold, *keys, ease="linear")
        # Vibrato on the long notes; the body sways with the phrase.
        a.wave("hand_l", 5.0, 0.16, start=tune.t(2), end=tune.t(4))
        a.wave("hand_l", 5.0, 0.16, start=tune.t(6), end=tune.t(8))
        a.wave("body", 4.0, tune.t(4), 0.0)
        a.wave("hips.t", (0.02, 0.0), tune.t(4), 0.0)
        a.hits("head", tune.at(0, 2, 4, 6), 4, 0.15, 0.4)

    return "violin", "idle_violin", hold, {"instrument_front": "violin", "item_front_r": "bow_r"}, \
        {"duration": 4.6, "mime": mime, "blinks": [2.9]}


def contrabas(c):
    tune = Tune(112)
    base = {"body": 5, "instrument_floor.t": (0.4, 0.0), "head": 4}
    hold = {**base, **hands(c, (-85, 230), (-25, 135))}
    frets = [230, 214, 200, 186, 172]

    def mime(a):
        # One bar: G A H D plucked in eighths, then E and D; the left hand
        # walks down the neck as the notes climb.
        plucks = [0, 0.5, 1, 1.5, 2, 3]
        keys = [(0.0, hold)]
        for i, b in enumerate(plucks):
            fret = frets[min(i, len(frets) - 1)]
            keys.append((tune.t(b) - 0.05, {**base, **hands(c, (-85, fret), (-25, 135))}))
        keys.append((tune.t(4), hold))
        a.poses_over(hold, *keys)
        a.hits("lower_arm_r", tune.at(*plucks), 28, 0.05, 0.22)
        a.hits("hand_r", tune.at(*plucks), 15, 0.05, 0.22)
        beat_bob(a, tune.at(0, 1, 2, 3), depth=0.03, nod=6)
        a.hits("instrument_floor", tune.at(0, 2), -3, 0.05, 0.3)

    return "contrabas", "idle_contrabas", hold, {"instrument_floor": "contrabass"}, \
        {"duration": tune.t(4), "mime": mime, "blinks": [1.6]}


def saxophone(c):
    tune = Tune(116)
    base = {"instrument.t": (-0.15, -0.2), "instrument": 10}
    hold = {**base, **hands(c, (18, 215), (22, 160))}
    lean = {**base, **hands(c, (18, 215), (22, 160)), "body": -7, "head": 9, "instrument": 18}

    def mime(a):
        notes = [0, 0.5, 1, 1.5, 2, 3, 4, 4.5, 5, 5.5, 6]
        a.hits("hand_l", tune.at(*notes[0::2]), -12, 0.05, 0.15)
        a.hits("hand_r", tune.at(*notes[1::2]), 12, 0.05, 0.15)
        a.hits("lower_arm_l", tune.at(*notes[1::2]), -6, 0.05, 0.15)
        # Swaying with the phrase, leaning back on the long last note.
        a.poses_over(hold, (0.0, hold), (tune.t(1), {**hold, "body": 5, "hips.t": (0.03, 0)}),
                (tune.t(3), {**hold, "body": -5, "hips.t": (-0.03, 0)}),
                (tune.t(5), {**hold, "body": 5, "hips.t": (0.03, 0)}),
                (tune.t(6), lean, "smooth"), (tune.t(7.6), lean), (4.43, hold))
        beat_bob(a, tune.at(0, 1, 2, 3, 4, 5), depth=0.025, nod=3)

    return "saxophone", "idle_saxophone", hold, {"instrument": "saxophone"}, {"duration": 4.43, "mime": mime, "blinks": [2.7]}


def trumpet(c):
    tune = Tune(112)
    hold = hands(c, (38, 206), (78, 214))

    def mime(a):
        notes = [0, 1 / 3, 2 / 3, 1, 2, 2.5, 3, 4, 4 + 1 / 3, 4 + 2 / 3, 5, 6, 7]
        a.hits("hand_r", tune.at(*notes), -10, 0.04, 0.12)
        # The bell rises with the melody and points at the sky on the top C.
        keys = [(0.0, {}), (tune.t(1), {"head": 4}), (tune.t(2.5), {"head": 8}), (tune.t(3), {"head": 5}),
                (tune.t(4), {"head": 2}), (tune.t(5), {"head": 7}), (tune.t(6), {"head": 5}),
                (tune.t(7), {"head": 16, "body": -6, "hips.t": (0, 0.02)}, "out"), (tune.t(7.7), {"head": 14, "body": -5}),
                (4.59, {})]
        a.poses(*keys)
        up = {**hands(c, (38, 214), (78, 226))}
        a.poses_over(hold, (0.0, hold), (tune.t(6.8), hold), (tune.t(7), up, "out"), (tune.t(7.7), up), (4.59, hold))
        a.wave("body", 3.0, tune.t(2), 0.0, end=tune.t(6))
        beat_bob(a, tune.at(0, 1, 2, 3, 4, 5, 6), depth=0.03, nod=0)

    return "trumpet", "idle_trumpet", hold, {"instrument_head": "trumpet"}, {"duration": 4.59, "mime": mime, "blinks": [1.9]}


def buben(c):
    tune = Tune(116)
    hold = hands(c, (-90, 230), (90, 230))
    high = hands(c, (-120, 320), (120, 320), -20, 20)

    def mime(a):
        accents = [0, 1, 2, 3]
        shakes = [0.5, 1.25, 1.5, 1.75, 2.5] + [4 + i * 0.25 for i in range(12)]
        # The right tambourine strikes on the accents; both shake on the small notes.
        keys = [(0.0, hold)]
        for b in accents:
            keys += [(tune.t(b) - 0.1, hold), (tune.t(b), hands(c, (-90, 230), (40, 220), 0, 20), "out"),
                     (tune.t(b) + 0.16, hold)]
        keys += [(tune.t(4), hold), (tune.t(6.9), hands(c, (-110, 290), (110, 290), -10, 10)),
                 (tune.t(7), high, "out"), (tune.t(7.6), high), (4.11, hold)]
        a.poses_over(hold, *keys)
        a.hits("hand_l", tune.at(*shakes), 18, 0.04, 0.08)
        a.hits("hand_r", tune.at(*shakes[::2]), -18, 0.04, 0.08)
        a.wave("hips.t", (0.03, 0.0), tune.t(2), 0.0, end=tune.t(6))
        finale_jump(a, c, tune.t(7), 0.25)
        beat_bob(a, tune.at(0, 1, 2, 3, 4, 5, 6), nod=5)

    return "buben", "idle_buben", hold, {"item_l": "tambourine_l", "item_r": "tambourine_r"}, \
        {"duration": 4.11, "mime": mime, "blinks": [3.1]}


# ---------------------------------------------------------------- dances

def on_hips(c):
    return hands(c, (-78, 140), (78, 140), 30, -30)


def step(c, side, arms):
    """A step to `side` (-1 left, 1 right): the hips shift over, the other
    leg taps out."""
    return merge({"hips.t": (0.06 * side, -0.03), "leg_l": 8 * side if side > 0 else 4,
                  "leg_r": 8 * side if side < 0 else -4, "body": -3 * side, "head": 4 * side}, arms)


def clap(c, high=False):
    y = 330 if high else 220
    return hands(c, (-14, y), (14, y), -60, 60)


def kick(c, side, arms):
    """A squat kick: down, one leg out to `side`."""
    leg = "leg_l" if side < 0 else "leg_r"
    return merge(humans.crouch(c, 0.14), {leg: 38 * side, "foot_" + ("l" if side < 0 else "r"): -20 * side,
                                          "body.s": (1.04, 0.96)}, arms)


def dance_folk(c):
    """A polka, 2/4 at 120: hops with hands on the hips, squat kicks with
    crossed arms, claps and a twirl, a wide ta-da."""
    tune = Tune(120)
    a = c.animation("full_dance_folk", 11.9)
    keys = [(0.0, {})]
    hips = on_hips(c)
    for b in range(8):  # hop-steps
        side = -1 if b % 2 == 0 else 1
        keys += [(tune.t(b), merge(step(c, side, hips), {"hips.t": (0, -0.04)})),
                 (tune.t(b + 0.5), merge(step(c, side, hips), humans.airborne(0.12), {"hips.t": (0.06 * side, 0)}))]
    crossed = hands(c, (30, 190), (-30, 190), 0, 0)
    for b in range(8, 16):  # squat kicks
        side = -1 if b % 2 == 0 else 1
        keys += [(tune.t(b), kick(c, side, crossed), "out"), (tune.t(b + 0.5), merge(humans.crouch(c, 0.05), crossed))]
    for b in range(16, 20):  # claps high and low, stamping
        keys += [(tune.t(b), merge(clap(c, b % 2 == 0), {"hips.t": (0, -0.05)}), "out"),
                 (tune.t(b + 0.5), hands(c, (-90, 250), (90, 250)))]
    keys += [(tune.t(20), {"hips.s": (1, 1)}), (tune.t(20.5), {"hips.s": (0.05, 1), "hips.t": (0, 0.08)}),
             (tune.t(21), {"hips.s": (-1, 1)}), (tune.t(21.5), {"hips.s": (-0.05, 1), "hips.t": (0, 0.08)}),
             (tune.t(22), merge(hands(c, (-160, 240), (160, 240), -20, 20), humans.crouch(c, 0.04)), "out"),
             (11.4, hands(c, (-160, 250), (160, 250), -20, 20)), (11.9, {})]
    a.poses(*keys)
    a.blink(3.2, 8.1)


def dance_pop(c):
    """Pop at 116: step-touch with claps, disco points, waving arms overhead,
    a twirl and a star finish on the crash."""
    tune = Tune(116)
    a = c.animation("full_dance_pop", 12.99)
    keys = [(0.0, {})]
    low = hands(c, (-80, 150), (80, 150))
    for b in range(8):  # step-touch, claps on 1 and 3
        side = -1 if b % 2 == 0 else 1
        arms = clap(c) if b % 2 == 1 else low
        keys += [(tune.t(b), step(c, side, arms), "out"), (tune.t(b + 0.5), merge(step(c, side, low), {"hips.t": (0, 0.02)}))]
    point_up = merge(hands(c, (-80, 170), (150, 330), 0, 30), {"body": -6, "hips.t": (0.05, 0)})
    point_down = merge(hands(c, (-80, 170), (-60, 110), 0, -40), {"body": 6, "hips.t": (-0.05, 0)})
    for b in range(8, 16):  # disco points
        keys += [(tune.t(b), point_up if b % 2 == 0 else point_down, "out")]
    for b in range(16, 20):  # waving overhead
        side = -1 if b % 2 == 0 else 1
        keys += [(tune.t(b), merge(hands(c, (-110 + 50 * side, 320), (110 + 50 * side, 320), 20 * side, 20 * side),
                                   {"body": -5 * side, "hips.t": (0.05 * side, 0)}))]
    keys += [(tune.t(20), {"hips.s": (1, 1)}), (tune.t(20.5), {"hips.s": (0.05, 1), "hips.t": (0, 0.06)}),
             (tune.t(21), {"hips.s": (-1, 1)}), (tune.t(21.5), {"hips.s": (-0.05, 1), "hips.t": (0, 0.06)}),
             (tune.t(21.9), humans.crouch(c, 0.1)),
             (tune.t(22), merge(humans.airborne(0.3, 10), hands(c, (-150, 300), (150, 300), -30, 30)), "out"),
             (tune.t(22.5), merge(humans.crouch(c, 0.06), hands(c, (-150, 290), (150, 290), -30, 30))),
             (12.5, hands(c, (-150, 290), (150, 290), -30, 30)), (12.99, {})]
    a.poses(*keys)
    a.keys("shadow.s", (tune.t(21.9), (1, 1)), (tune.t(22), (0.7, 0.8)), (tune.t(22.5), (1, 1)))
    a.blink(2.4, 7.7, 11.0)


def skank(c, side, arms_up=False):
    """The ska skank: a knee up on `side`, arms running the other way."""
    leg = "leg_l" if side < 0 else "leg_r"
    if arms_up:
        arms = hands(c, (-120 if side > 0 else -80, 300 if side > 0 else 160), (80 if side > 0 else 120, 160 if side > 0 else 300))
    else:
        arms = hands(c, (-60 if side > 0 else -95, 190 if side > 0 else 150), (95 if side > 0 else 60, 150 if side > 0 else 190))
    return merge({leg: 22 * side, "foot_" + ("l" if side < 0 else "r"): -25 * side, "hips.t": (0.0, 0.03),
                  "body": -4 * side, "head": 5 * side}, arms)


def dance_ska(c):
    """Ska at 130: skanking with running arms, air drums on the fill, skanks
    with punches, two hops and a jump on the last kick."""
    tune = Tune(130)
    a = c.animation("full_dance_ska", 13.46)
    keys = [(0.0, {})]
    for b in range(12):
        side = -1 if b % 2 == 0 else 1
        keys += [(tune.t(b), skank(c, side), "out"), (tune.t(b + 0.5), humans.crouch(c, 0.05))]
    for i in range(8):  # air drums on the fill
        b = 12 + i * 0.5
        keys += [(tune.t(b), merge(hands(c, (-70, 200 if i % 2 else 260), (70, 260 if i % 2 else 200), -60, 60),
                                   {"hips.t": (0, -0.03)}), "out")]
    for b in range(16, 24):
        side = -1 if b % 2 == 0 else 1
        keys += [(tune.t(b), skank(c, side, True), "out"), (tune.t(b + 0.5), humans.crouch(c, 0.05))]
    for b in (24, 25):
        keys += [(tune.t(b) - 0.12, humans.crouch(c, 0.08)),
                 (tune.t(b) + 0.1, merge(humans.airborne(0.18), hands(c, (-100, 200), (100, 200))), "out"),
                 (tune.t(b + 0.5), humans.crouch(c, 0.06))]
    keys += [(tune.t(25.9), humans.crouch(c, 0.12)),
             (tune.t(26), merge(humans.airborne(0.32, 12), hands(c, (-150, 300), (150, 300), -30, 30)), "out"),
             (tune.t(26.6), merge(humans.crouch(c, 0.06), hands(c, (-150, 290), (150, 290), -30, 30))),
             (13.0, hands(c, (-150, 290), (150, 290), -30, 30)), (13.46, {})]
    a.poses(*keys)
    a.keys("shadow.s", (tune.t(25.9), (1, 1)), (tune.t(26), (0.7, 0.8)), (tune.t(26.6), (1, 1)))
    a.blink(3.0, 9.2)
