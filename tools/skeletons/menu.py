"""The bear cub of the menu. Its setup pose shows the open mouth (slot
"rot2", drawn over the smile "rot"); the menu clears "rot2" when it starts,
so no animation keys either mouth slot. "idle" sways, blinks, twitches
its ears and waves hello once a loop."""

from skeleton import Character


def build():
    c = Character("menu")
    c.bone("shadow", "root", (0, 6))
    c.slot("shadow", "shadow", -1, {"shadow": {"type": "ellipse", "width": 2.0, "height": 0.26, "color": "#2a3a2a33"}},
           "shadow")
    a = c.animation("idle", 3.0)
    a.wave("body.s", (0.01, 0.025), 1.5)
    a.wave("body", 2.5, 3.0, 0.0)
    a.wave("head", -3.5, 3.0, 0.1)
    a.wave("leg_l", -2.5, 3.0, 0.0)
    a.wave("leg_r", -2.5, 3.0, 0.0)
    a.wave("arm_l", -4.0, 1.5, 0.1)
    a.keys("ear_l", (0.0, 0), (0.9, 0), (0.98, 14), (1.06, -6), (1.16, 8), (1.3, 0))
    a.keys("ear_r", (0.0, 0), (2.3, 0), (2.38, -14), (2.46, 6), (2.56, -8), (2.7, 0))
    # A wave hello with the right paw: up, three shakes, down.
    a.keys("arm_r", (0.0, 0), (1.3, 0), (1.6, 125, "out"), (1.72, 140), (1.84, 118), (1.96, 140), (2.08, 118),
           (2.2, 130), (2.55, 0), (3.0, 0))
    a.keys("head", (1.3, 0), (1.6, -6), (2.2, -6), (2.55, 0))
    a.blink(0.6, 2.7)
    return [c]
