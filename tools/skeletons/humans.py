"""What the three children (the musician, the girl, the cheerleader) share:
one rig layout (hips, legs, body, arms, head, eyes), a shadow, arms that
reach for a point, crouches and jumps, breathing and blinking."""

import math

SIDES = ("l", "r")


def add_shadow(c, width=1.3, alpha="33"):
    """A soft ellipse on the ground under the feet; jumps shrink it."""
    c.bone("shadow", "root", (0, 4))
    c.slot("shadow", "shadow", -1, {"shadow": {"type": "ellipse", "width": width, "height": 0.22,
                                               "color": "#3a2a4a" + alpha}}, "shadow")


def _angle(v):
    return math.degrees(math.atan2(v[1], v[0]))


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def reach(c, side, target, hand=0.0):
    """Turns of upper_arm_<side>, lower_arm_<side> and hand_<side> that put
    the wrist at `target`, in the character's rest pixels (the body's space),
    with the hand (and what it holds) turned `hand` degrees from its rest
    direction. The elbow bends outwards."""
    s, e, w = (c.joint(f"{part}_{side}") for part in ("upper_arm", "lower_arm", "hand"))
    l1, l2 = math.dist(s, e), math.dist(e, w)
    to = _sub(target, s)
    d = min(max(math.hypot(*to), abs(l1 - l2) + 1e-3), l1 + l2 - 1e-3)
    bend = math.degrees(math.acos((l1 * l1 + d * d - l2 * l2) / (2 * l1 * d)))
    # Outwards: away from the middle, so the left arm's elbow turns clockwise of the line.
    sign = 1 if side == "l" else -1
    upper = _angle(to) + sign * bend
    elbow = (s[0] + l1 * math.cos(math.radians(upper)), s[1] + l1 * math.sin(math.radians(upper)))
    lower = _angle(_sub(target, elbow))
    upper_turn = _wrap(upper - _angle(_sub(e, s)))
    lower_turn = _wrap(lower - _angle(_sub(w, e)) - upper_turn)
    return {f"upper_arm_{side}": round(upper_turn, 2), f"lower_arm_{side}": round(lower_turn, 2),
            f"hand_{side}": round(_wrap(hand - upper_turn - lower_turn), 2)}


def _wrap(a):
    while a > 180:
        a -= 360
    while a <= -180:
        a += 360
    return a


def hands(c, left, right, hand_l=0.0, hand_r=0.0):
    """Both wrists at their points: reach() for each side."""
    return {**reach(c, "l", left, hand_l), **reach(c, "r", right, hand_r)}


def crouch(c, depth):
    """The hips `depth` units lower with the legs shortened to match, so the
    feet stay on the ground."""
    leg = (c.joint("leg_l")[1] - c.joint("foot_l")[1]) / 100.0
    s = (leg - depth) / leg
    return {"hips.t": (0.0, -depth), "leg_l.s": (1.0, s), "leg_r.s": (1.0, s)}


def airborne(height, spread=0.0):
    """The hips `height` units up, legs apart by `spread` degrees each, toes down."""
    return {"hips.t": (0.0, height), "leg_l": -spread, "leg_r": spread, "foot_l": -12.0, "foot_r": 12.0}


def merge(*poses):
    """One pose of several: turns and moves add, scales multiply."""
    out = {}
    for pose in poses:
        for k, v in pose.items():
            if k not in out:
                out[k] = v
            elif k.endswith(".s"):
                out[k] = (out[k][0] * v[0], out[k][1] * v[1])
            elif isinstance(v, tuple):
                out[k] = (out[k][0] + v[0], out[k][1] + v[1])
            else:
                out[k] = out[k] + v
    return out


def breathe(a, period, amount=0.018):
    """The chest rising and falling: the body stretches a little, the head
    rides on it and the arms sway with it."""
    a.wave("body.s", (-amount * 0.4, amount), period)
    a.wave("head.t", (0.0, 0.012), period)
    a.wave("head", 2.5, period, 0.15)
    a.wave("upper_arm_l", -1.8, period)
    a.wave("upper_arm_r", 1.8, period)
    return a


def happy_jump(a, c, duration=1.0, height=0.42):
    """The "happy" jump: a crouch, up with both arms high, a squashy landing,
    standing again at `duration`."""
    up = hands(c, (-140, 290), (140, 290), -30, 30)
    low = hands(c, (-80, 120), (80, 120), 15, -15)
    d = duration
    a.poses(
        (0.0, {}),
        (0.16 * d, {**crouch(c, 0.1), **low, "body.s": (1.06, 0.94), "head": -4}, "out"),
        (0.42 * d, {**airborne(height, 8), **up, "body.s": (0.96, 1.05), "head": 6, "head.t": (0, 0.03)}, "in"),
        (0.62 * d, {**crouch(c, 0.08), **hands(c, (-110, 300), (110, 300), -10, 10), "body.s": (1.07, 0.93)}, "out"),
        (0.8 * d, {"hips.t": (0, 0.02), **hands(c, (-78, 135), (78, 135)), "head": -3}),
        (d, {}),
    )
    a.keys("shadow.s", (0.0, (1, 1)), (0.16 * d, (1.05, 1)), (0.42 * d, (0.6, 0.7)), (0.62 * d, (1.08, 1)), (d, (1, 1)))
    a.blink(0.12 * d)
    return a
