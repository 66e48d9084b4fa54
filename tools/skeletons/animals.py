"""The twelve animals of the animal level, one skeleton each (the game finds
each animal's skeletal animation on an object named after it). "idle" is a
gentle bob; "action" is the big gesture that goes with the animal's call,
with the open mouth, about as long as the call (content/sounds/AnimalSound),
ending in the idle stance so the queued "idle" follows without a jump.

Besides the drawn parts each animal has a shadow on the ground (not the
birds on their branches, nor the whale at sea), three call marks that fly
out of the mouth during "action" (notes, or bubbles and drops in the
water), and two puffs where it lands (dust; feathers for the birds, foam
for the whale)."""

from skeleton import Character

NOTE_PICTURES = ("note_1", "note_2", "note_4")


class Animal:
    """How one animal is dressed up for its calls: where the mouth is
    (pixels, y up), the way the marks fly, and what they and the puffs are."""

    def __init__(self, name, mouth, *, head="head", shadow=1.8, calls="notes", puffs="dust",
                 fly=(1, 1), feet=(-70, 70), action=1.5, opens=None, around=None):
        self.name, self.head, self.shadow = name, head, shadow
        # Where the three marks start: the mouth, or round the head of an
        # animal that faces us, so they never cover its face.
        self.starts = [(mouth[0] + dx, mouth[1] + dy) for dx, dy in (around or [(0, 0)] * 3)]
        self.calls, self.puffs, self.fly, self.feet, self.action = calls, puffs, fly, feet, action
        # When the mouth opens and closes again: one long call unless told otherwise.
        self.opens = opens or [(0.12, action - 0.3)]


ANIMALS = [
    Animal("cow", (190, 185), action=1.7),
    Animal("sheep", (150, 150), action=1.6, feet=(-60, 60)),
    Animal("dog", (130, 150), action=1.2, shadow=1.6, feet=(-55, 55), opens=[(0.1, 0.35), (0.55, 0.8)]),
    Animal("cat", (110, 150), action=1.5, shadow=1.5, feet=(-50, 50)),
    Animal("octopus", (0, 130), calls="bubbles", puffs=None, fly=(0, 1), shadow=1.9, action=1.4,
           around=[(-120, 50), (0, 150), (120, 50)]),
    Animal("elephant", (235, 290), action=1.5, shadow=2.1, feet=(-80, 80)),
    Animal("penguin", (0, 215), fly=(0, 1), shadow=1.1, feet=(-25, 25), action=1.2,
           around=[(-75, 10), (0, 85), (75, 10)]),
    Animal("lion", (185, 200), action=1.6, shadow=1.8, feet=(-60, 60)),
    Animal("whale", (120, 96), head="mouth", calls="drops", puffs="foam", shadow=None, feet=(-200, 170), action=1.9),
    Animal("owl", (0, 195), fly=(0, 1), shadow=None, puffs="feathers", feet=(-40, 40), action=1.7,
           opens=[(0.2, 0.6), (0.85, 1.3)], around=[(-80, 10), (0, 90), (80, 10)]),
    Animal("parrot", (40, 215), shadow=None, puffs="feathers", feet=(-30, 30), action=1.2),
    Animal("dragon", (180, 205), calls="smoke", action=1.5, shadow=2.0, feet=(-70, 70)),
]

MARKS = {
    "bubbles": lambda i: {"type": "circle", "radius": 0.14 - 0.025 * i, "color": "#e8f8ffdd"},
    "drops": lambda i: {"type": "ellipse", "width": 0.14, "height": 0.2, "color": "#7fd0ff"},
    "smoke": lambda i: {"type": "circle", "radius": 0.12 + 0.03 * i, "color": "#eeeeeecc"},
}
PUFFS = {
    "dust": {"type": "circle", "radius": 0.12, "color": "#ffffffcc"},
    "feathers": {"type": "ellipse", "width": 0.09, "height": 0.22, "color": "#fff3d6"},
    "foam": {"type": "circle", "radius": 0.14, "color": "#f4fbffdd"},
}


def build():
    built = []
    for animal in ANIMALS:
        c = Character(animal.name)
        dress_up(c, animal)
        idle = c.animation("idle", 2.0)
        bob(idle, c)
        action = c.animation("action", animal.action)
        open_mouth(action, animal)
        globals()["act_" + animal.name](action, c)
        calls(action, animal)
        built.append(c)
    return built


def dress_up(c, animal):
    if animal.shadow:
        c.bone("shadow", "root", (0, 6))
        c.slot("shadow", "shadow", -1, {"shadow": {"type": "ellipse", "width": animal.shadow, "height": 0.24,
                                                   "color": "#2a3a2a33"}}, "shadow")
    for i, start in enumerate(animal.starts):
        mark = f"call_{i + 1}"
        c.bone(mark, "root", start)
        if animal.calls == "notes":
            picture = {"type": "sprite", "path": f"pictures/scenery/fx/{NOTE_PICTURES[i]}"}
        else:
            picture = MARKS[animal.calls](i)
        c.slot(mark, mark, 20 + i, {mark: picture})
    if animal.puffs:
        for side, x in zip("lr", animal.feet):
            puff = f"puff_{side}"
            c.bone(puff, "root", (x, 10))
            c.slot(puff, puff, 19, {puff: PUFFS[animal.puffs]})


def bob(a, c):
    """The gentle bob every animal shares: breathing, a nod, a wag."""
    breathing = "body" if c.bone_index("body") is not None else "head"
    a.wave(breathing + ".s", (0.008, 0.02), 2.0, 0.0)
    for name, amp in (("head", 3.0), ("tail", 6.0), ("mane", 2.0), ("wing_l", 4.0), ("wing_r", -4.0),
                      ("wing", 5.0), ("flipper_l", -5.0), ("flipper_r", 5.0), ("fin", 6.0), ("ear_l", 5.0),
                      ("ear_r", -5.0)):
        if c.bone_index(name) is not None:
            a.wave(name, amp, 2.0, 0.1 if name == "head" else 0.35)
    for i in range(1, 5):
        if c.bone_index(f"tentacle_{i}") is not None:
            a.wave(f"tentacle_{i}", 7.0, 2.0, i * 0.2)
    if c.bone_index("spout") is not None:
        a.keys("spout.s", (0.0, (0.4, 0.35)), (1.0, (0.45, 0.42)), (2.0, (0.4, 0.35)))
    root_moves = "head" if c.name == "octopus" else "body"
    a.wave(root_moves + ".t", (0.0, 0.025), 2.0, 0.0)
    if c.bone_index("shadow") is not None:
        a.wave("shadow.s", (-0.03, 0.0), 2.0, 0.0)


def open_mouth(a, animal):
    for start, close in animal.opens:
        a.attach(animal.head, (start, animal.head + "_open"), (close, animal.head))


def calls(a, animal):
    """Three marks fly out of the mouth one after another and fade."""
    if animal.calls == "drops":
        return  # the whale's drops come with its spout
    dx, dy = animal.fly
    for i in range(3):
        mark = f"call_{i + 1}"
        start = 0.18 + i * 0.25
        end = min(start + 0.8, animal.action - 0.02)
        spread = (i - 1) * 0.3 if dx == 0 else 0.0
        rise = (0.5 * dx + spread, 0.55 + 0.15 * i) if animal.calls != "bubbles" else (spread * 0.6, 0.9 + 0.2 * i)
        a.attach(mark, (start, mark), (end, None))
        a.keys(mark + ".t", (start, (0.0, 0.0)), (end, rise), ease="out")
        a.keys(mark + ".s", (start, (0.3, 0.3)), (start + 0.15, (1.0, 1.0)), (end, (0.8, 0.8)))
        a.keys(mark, (start, 0.0), (end, (-20 + 20 * i) * (dx or 1)))
        a.colour(mark, (start, "#ffffffff"), (start + 0.5 * (end - start), "#ffffffff"), (end, "#ffffff00"))


def puffs(a, t):
    """Dust (or feathers) bursting out at the feet at `t`."""
    for side, direction in (("l", -1), ("r", 1)):
        puff = f"puff_{side}"
        a.attach(puff, (t, puff), (t + 0.45, None))
        a.keys(puff + ".t", (t, (0.0, 0.0)), (t + 0.45, (0.3 * direction, 0.12)), ease="out")
        a.keys(puff + ".s", (t, (0.4, 0.4)), (t + 0.45, (1.3, 1.1)), ease="out")
        a.colour(puff, (t, "#ffffffff"), (t + 0.45, "#ffffff00"))


def hop(a, at, height=0.18, bone="body", land=0.3):
    """A little jump of `bone` starting at `at`, with its shadow."""
    a.keys(bone + ".t", (at, (0, 0)), (at + land * 0.45, (0, height), "in"), (at + land, (0, 0)))
    a.keys(bone + ".s", (at, (1, 1)), (at + 0.06, (1.06, 0.92)), (at + land * 0.45, (0.96, 1.06)),
           (at + land, (1.06, 0.93)), (at + land + 0.12, (1, 1)))


def shadow_hop(a, c, at, land=0.3):
    if c.bone_index("shadow") is not None:
        a.keys("shadow.s", (at, (1, 1)), (at + land * 0.45, (0.75, 0.85)), (at + land, (1, 1)))


def act_cow(a, c):
    """Two slow nods with a long moo, the tail swishing."""
    d = a.duration
    a.keys("head", (0.0, 0), (0.12, 6), (0.45, -14), (0.75, 4), (1.05, -12), (1.35, 2), (d, 0))
    a.keys("body", (0.0, 0), (0.3, 2), (0.9, -2), (d, 0))
    a.keys("tail", (0.0, 0), (0.25, 25), (0.55, -20), (0.85, 25), (1.15, -15), (d, 0))
    a.keys("body.s", (0.0, (1, 1)), (0.4, (1.03, 1.04)), (1.2, (1.02, 1.03)), (d, (1, 1)))


def act_sheep(a, c):
    """Head up for a trembling baa-a-a, then a hop."""
    d = a.duration
    a.keys("head", (0.0, 0), (0.15, 14), (1.1, 12), (1.3, 0), (d, 0))
    a.wave("head", 3.0, 0.09, start=0.25, end=1.1)
    a.wave("body.s", (0.02, 0.02), 0.09, start=0.25, end=1.1)
    a.keys("tail", (0.0, 0), (0.3, 20), (0.6, -10), (0.9, 20), (d, 0))
    hop(a, 1.1, 0.14)
    shadow_hop(a, c, 1.1)
    puffs(a, 1.4)


def act_dog(a, c):
    """Two barks with a jump each; ears flap, the tail wags fast."""
    for start in (0.1, 0.55):
        a.keys("head", (start, 0), (start + 0.1, 14), (start + 0.3, -4), (start + 0.42, 0))
        hop(a, start, 0.15, land=0.35)
        shadow_hop(a, c, start, 0.35)
    a.wave("tail", 28.0, 0.16, end=a.duration - 0.1)
    a.keys("ear_l", (0.0, 0), (0.2, -30), (0.4, 20), (0.65, -30), (0.85, 20), (a.duration, 0))
    a.keys("ear_r", (0.0, 0), (0.2, 30), (0.4, -20), (0.65, 30), (0.85, -20), (a.duration, 0))
    puffs(a, 0.9)


def act_cat(a, c):
    """A long stretch and a meow, the tail curling up."""
    d = a.duration
    a.keys("body.s", (0.0, (1, 1)), (0.35, (1.08, 0.95)), (1.1, (1.06, 0.96)), (d, (1, 1)))
    a.keys("head", (0.0, 0), (0.3, 16), (1.0, 12), (1.25, -3), (d, 0))
    a.keys("head.t", (0.0, (0, 0)), (0.3, (0.06, 0.04)), (1.1, (0.05, 0.03)), (d, (0, 0)))
    a.keys("tail", (0.0, 0), (0.4, -35), (0.8, -25), (1.1, -38), (d, 0))
    a.wave("tail", 6.0, 0.3, start=0.4, end=1.1)


def act_octopus(a, c):
    """Up off the sand with every tentacle waving, bubbles rising."""
    d = a.duration
    a.keys("head.t", (0.0, (0, 0)), (0.12, (0, -0.05)), (0.45, (0, 0.35), "in"), (0.9, (0, 0.25)), (1.2, (0, -0.03)),
           (d, (0, 0)))
    a.keys("head.s", (0.0, (1, 1)), (0.12, (1.08, 0.92)), (0.45, (0.95, 1.06)), (1.2, (1.06, 0.94)), (d, (1, 1)))
    for i in range(1, 5):
        a.wave(f"tentacle_{i}", 24.0 if i % 2 else -24.0, 0.32, i * 0.15, start=0.1, end=d - 0.1)
    a.keys("tentacle_1", (0.0, 0), (0.45, -25), (1.1, 0))
    a.keys("tentacle_4", (0.0, 0), (0.45, 25), (1.1, 0))


def act_elephant(a, c):
    """Rearing up with the trunk raised to trumpet, a stomp back down."""
    d = a.duration
    a.keys("body", (0.0, 0), (0.35, 9, "out"), (1.05, 8), (1.25, -1, "in"), (1.35, 0))
    a.keys("head", (0.0, 0), (0.35, 10), (1.05, 8), (1.25, 0))
    a.keys("tail", (0.0, 0), (0.3, -20), (0.7, 15), (1.1, -15), (d, 0))
    a.keys("body.s", (1.2, (1, 1)), (1.27, (1.05, 0.93)), (1.45, (1, 1)))
    puffs(a, 1.25)


def act_penguin(a, c):
    """Two hops with flippers flapping."""
    for start in (0.1, 0.55):
        hop(a, start, 0.16, land=0.35)
        shadow_hop(a, c, start, 0.35)
    a.wave("flipper_l", -30.0, 0.14, 0.25, start=0.05, end=1.05)
    a.wave("flipper_r", 30.0, 0.14, 0.25, start=0.05, end=1.05)
    a.keys("flipper_l", (0.0, 0), (0.15, -35), (0.95, -35), (1.15, 0))
    a.keys("flipper_r", (0.0, 0), (0.15, 35), (0.95, 35), (1.15, 0))
    a.keys("head", (0.0, 0), (0.2, 8), (0.6, -8), (1.0, 4), (a.duration, 0))
    puffs(a, 0.9)


def act_lion(a, c):
    """A roar that shakes the mane, leaning in."""
    d = a.duration
    a.keys("body", (0.0, 0), (0.15, 3), (0.4, -4, "out"), (1.2, -3), (d, 0))
    a.keys("mane", (0.0, 0), (0.15, 6), (0.4, -6), (1.2, -4), (d, 0))
    a.wave("mane", 7.0, 0.1, start=0.35, end=1.25)
    a.keys("head", (0.0, 0), (0.15, 6), (0.4, -8), (1.2, -6), (d, 0))
    a.keys("mane.s", (0.0, (1, 1)), (0.4, (1.1, 1.1)), (1.2, (1.08, 1.08)), (d, (1, 1)))
    a.keys("tail", (0.0, 0), (0.3, 30), (0.6, -20), (0.9, 30), (1.2, -10), (d, 0))


def act_whale(a, c):
    """The big blow: the spout shoots up (the game's splash follows 0.7 s
    in), drops fly, the tail slaps."""
    d = a.duration
    a.keys("spout.s", (0.0, (0.4, 0.35)), (0.45, (0.3, 0.25)), (0.75, (1.15, 1.3), "out"), (1.3, (1.05, 1.15)),
           (1.7, (0.4, 0.35)), (d, (0.4, 0.35)))
    a.wave("spout", 5.0, 0.2, start=0.75, end=1.5)
    a.keys("body", (0.0, 0), (0.4, -4), (0.8, 4), (1.3, -2), (d, 0))
    a.keys("body.t", (0.0, (0, 0)), (0.4, (0, -0.06)), (0.8, (0, 0.08)), (1.4, (0, 0)))
    a.keys("tail", (0.0, 0), (0.3, 25), (0.6, -20), (0.9, 25), (1.3, -10), (d, 0))
    a.keys("fin", (0.0, 0), (0.4, 25), (0.8, -10), (1.2, 15), (d, 0))
    puffs(a, 0.9)
    spout_top = (c.joint("spout")[0] / 100.0, c.joint("spout")[1] / 100.0 + 1.1)
    mouth = (c.joint("call_1")[0] / 100.0, c.joint("call_1")[1] / 100.0)
    for i, direction in enumerate((-1, 0, 1)):
        mark = f"call_{i + 1}"
        start, end = 0.75, 1.5
        ox, oy = spout_top[0] - mouth[0], spout_top[1] - mouth[1]
        a.attach(mark, (start, mark), (end, None))
        a.keys(mark + ".t", (start, (ox, oy)), (start + 0.35, (ox + 0.5 * direction, oy + 0.3 - abs(direction) * 0.1), "out"),
               (end, (ox + 0.8 * direction, oy - 0.6)), ease="in")
        a.colour(mark, (start, "#ffffffff"), (end - 0.2, "#ffffffff"), (end, "#ffffff00"))


def act_owl(a, c):
    """Two hoots with a bob each, wings flapping, feathers drifting."""
    for start in (0.2, 0.85):
        a.keys("head", (start - 0.1, 0), (start + 0.1, -10), (start + 0.3, 6), (start + 0.5, 0))
        a.keys("body.s", (start - 0.1, (1, 1)), (start + 0.1, (1.08, 1.05)), (start + 0.5, (1, 1)))
    a.wave("wing_l", -25.0, 0.22, 0.25, start=0.1, end=1.4)
    a.wave("wing_r", 25.0, 0.22, 0.25, start=0.1, end=1.4)
    puffs(a, 0.5)


def act_parrot(a, c):
    """A squawk with a quick head bob, a flap and a tail flick."""
    d = a.duration
    a.keys("head", (0.0, 0), (0.1, 12), (0.25, -10), (0.4, 10), (0.55, -8), (0.75, 6), (0.95, 0))
    a.keys("wing", (0.0, 0), (0.2, -50), (0.35, -15), (0.5, -50), (0.65, -15), (0.8, -40), (1.0, 0))
    a.keys("tail", (0.0, 0), (0.2, 15), (0.45, -15), (0.7, 10), (d, 0))
    a.keys("body.s", (0.0, (1, 1)), (0.15, (1.05, 1.05)), (0.8, (1.03, 1.03)), (d, (1, 1)))
    puffs(a, 0.3)


def act_dragon(a, c):
    """A head thrown back, then a roar with a friendly puff of fire, wings beating."""
    d = a.duration
    a.keys("head", (0.0, 0), (0.2, 14), (0.4, -8, "out"), (1.1, -5), (1.35, 0))
    a.keys("body", (0.0, 0), (0.2, 3), (0.4, -3), (1.1, -2), (d, 0))
    a.attach("flame", (0.35, "flame"), (1.15, None))
    a.keys("flame.s", (0.35, (0.2, 0.4)), (0.5, (1.1, 1.0), "out"), (1.0, (1.2, 1.1)), (1.15, (0.4, 0.5)))
    a.wave("flame.s", (0.08, 0.12), 0.12, start=0.5, end=1.0)
    a.wave("wing_l", -28.0, 0.3, 0.25, start=0.1, end=1.3)
    a.keys("tail", (0.0, 0), (0.3, -20), (0.7, 20), (1.1, -15), (d, 0))
