"""The cheerleader of the number level. The game shows the pressed digit in
slot "nomer" (attachments "0" to "9"), plays "idlepompon" on track 0 and
"nomer" on track 1 over it, and queues the cheer poses after "idlepompon";
so "nomer" keys only the digit's own bone, the poses never touch it, and
every pose starts and ends in the idle stance."""

import humans
from humans import hands, merge
from skeleton import Character

POSE = 1.2  # seconds of each cheer pose


def build():
    c = Character("cheerleader")
    humans.add_shadow(c, 1.3)
    idle_pompon(c)
    nomer(c)
    star(c)
    jump_side(c, "pose2_jump_right", 1)
    jump_side(c, "pose3jump_left", -1)
    pose4(c)
    return [c]


def rest(c):
    """Pompons at the hips: the stance every animation starts and ends in."""
    return hands(c, (-78, 128), (78, 128), 20, -20)


def idle_pompon(c):
    """Bouncing on the spot with the pompons rustling at the hips."""
    a = c.animation("idlepompon", 1.6)
    stance = rest(c)
    a.poses((0.0, stance), (1.6, stance))
    # The dips fall between the loop's ends, so a pose queued after it starts from the plain stance.
    bounces = [0.2, 0.6, 1.0, 1.4]
    a.hits("hips.t", bounces, (0.0, -0.035), 0.12, 0.2)
    a.hits("head", bounces, -3, 0.12, 0.2)
    a.wave("hand_l", 9.0, 0.2)
    a.wave("hand_r", -9.0, 0.2, 0.5)
    a.wave("pompon_l.s", (0.05, 0.05), 0.2)
    a.wave("pompon_r.s", (0.05, 0.05), 0.2, 0.5)
    a.wave("ponytail", 6.0, 0.8, 0.25)
    a.wave("skirt.s", (0.03, 0.0), 0.4)
    a.blink(1.1)


def nomer(c):
    """The digit on the shirt pops out and wiggles, on track 1 above the pose."""
    a = c.animation("nomer", 1.0)
    a.keys("nomer.s", (0.0, (1, 1)), (0.15, (1.6, 1.6)), (0.35, (0.9, 0.9)), (0.5, (1.2, 1.2)), (0.7, (1, 1)), (1.0, (1, 1)))
    a.keys("nomer", (0.0, 0), (0.2, 12), (0.35, -10), (0.5, 6), (0.65, -3), (0.8, 0))


def pompons_shake(a, start, end):
    a.wave("pompon_l.s", (0.1, 0.1), 0.16, start=start, end=end)
    a.wave("pompon_r.s", (0.1, 0.1), 0.16, 0.5, start=start, end=end)


def jump(a, c, peak_pose, takeoff=0.22, peak=0.48, land=0.74, settle=1.0):
    """Crouch, up into `peak_pose`, land softly, stand."""
    stance = rest(c)
    a.poses(
        (0.0, stance),
        (takeoff, merge(humans.crouch(c, 0.12), hands(c, (-70, 150), (70, 150), 30, -30), {"body.s": (1.05, 0.95)}), "out"),
        (peak, peak_pose, "in"),
        (land, merge(humans.crouch(c, 0.1), hands(c, (-95, 180), (95, 180), 10, -10), {"body.s": (1.06, 0.94)}), "out"),
        (settle, merge(stance, {"hips.t": (0, 0.02)})),
        (POSE, stance),
    )
    a.keys("shadow.s", (0.0, (1, 1)), (takeoff, (1.06, 1)), (peak, (0.55, 0.7)), (land, (1.08, 1)), (POSE, (1, 1)))
    a.keys("ponytail", (0.0, 0), (takeoff, -8), (peak, 14), (land, -12), (settle, 4), (POSE, 0))
    a.keys("skirt.s", (0.0, (1, 1)), (peak, (1.1, 0.9)), (land, (0.95, 1.05)), (POSE, (1, 1)))
    pompons_shake(a, peak - 0.1, land)


def star(c):
    """A star jump: arms and legs flung wide."""
    a = c.animation("pose1_star", POSE)
    peak = merge(humans.airborne(0.5, 24), hands(c, (-190, 330), (190, 330), -40, 40),
                 {"body.s": (0.97, 1.05), "head.t": (0, 0.03)})
    jump(a, c, peak)
    a.blink(0.9)


def jump_side(c, name, side):
    """A jump with the whole body thrown towards `side`: one pompon high on
    that side, the other low on the other, the legs kicked the other way."""
    a = c.animation(name, POSE)
    high = (150 * side, 350)
    low = (-130 * side, 110)
    left, right = (low, high) if side > 0 else (high, low)
    peak = merge(humans.airborne(0.42), hands(c, left, right, 30 * side, 30 * side),
                 {"body": -14 * side, "hips": -8 * side, "leg_l": 16 * side, "leg_r": 20 * side,
                  "head": 10 * side, "hips.t": (0.18 * side, 0)})
    jump(a, c, peak)


def pose4(c):
    """The high-low: one pompon up, one down, a hip shake each way and a kick."""
    a = c.animation("pose4", POSE)
    stance = rest(c)
    up_r = merge(hands(c, (-150, 90), (150, 330), -20, 40), {"body": -5, "hips.t": (-0.05, 0), "head": -6})
    up_l = merge(hands(c, (-150, 330), (150, 90), -40, 20), {"body": 5, "hips.t": (0.05, 0), "head": 6})
    kick = merge(hands(c, (-170, 250), (170, 250), -30, 30), {"leg_r": 45, "foot_r": -20, "hips.t": (-0.04, 0.02),
                                                               "body": 4})
    a.poses((0.0, stance), (0.2, up_r, "out"), (0.45, up_l, "out"), (0.7, up_r, "out"), (0.9, kick, "out"),
            (1.05, merge(stance, {"hips.t": (0, -0.02)})), (POSE, stance))
    a.keys("ponytail", (0.0, 0), (0.2, -10), (0.45, 10), (0.7, -10), (0.9, 12), (POSE, 0))
    a.keys("skirt", (0.0, 0), (0.2, 4), (0.45, -4), (0.7, 4), (0.9, 0), (POSE, 0))
    pompons_shake(a, 0.1, 1.0)
    a.blink(0.5)
