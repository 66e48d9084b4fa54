"""Decorations that a falling ball sets off: a cloud in the ball's path
plays "aidl" once (from its setup pose back to it) when a ball passes
through its trigger: it squashes, wobbles, shakes out two drops and throws
sparkles. Skins pick the cloud: the default smiling one, "small", "wide"."""

import math

from skeleton import Character

CLOUDS = {"small": "cloud_2", "wide": "cloud_3"}
SPARKLES = 6


def build():
    c = Character("ball_cloud", rigless=True)
    c.bone("root", None, (0, 0))
    c.bone("cloud", "root", (0, 0))
    c.slot("cloud", "cloud", 1, {"cloud": cloud("cloud_1")}, "cloud")
    for skin, picture in CLOUDS.items():
        c.skin(skin, "cloud", {"cloud": cloud(picture)})
    for i in range(SPARKLES):
        name = f"sparkle_{i + 1}"
        c.bone(name, "root", (0, 0))
        c.slot(name, name, 2, {name: {"type": "sprite", "path": "pictures/scenery/fx/sparkle_star"}})
    for i, x in enumerate((-40, 30)):
        name = f"drop_{i + 1}"
        c.bone(name, "root", (x, -50))
        c.slot(name, name, 0, {name: {"type": "ellipse", "width": 0.1, "height": 0.15, "color": "#7fc8ff"}})

    a = c.animation("aidl", 0.9)
    a.keys("cloud.s", (0.0, (1, 1)), (0.08, (1.16, 0.82), "out"), (0.24, (0.92, 1.1)), (0.4, (1.05, 0.96)),
           (0.58, (0.99, 1.01)), (0.75, (1, 1)))
    a.keys("cloud.t", (0.0, (0, 0)), (0.08, (0, -0.1), "out"), (0.3, (0, 0.04)), (0.55, (0, 0)))
    a.keys("cloud", (0.0, 0), (0.15, 5), (0.3, -4), (0.45, 2), (0.6, 0))
    for i in range(SPARKLES):
        name = f"sparkle_{i + 1}"
        angle = math.radians(90 + 360 * i / SPARKLES + 15)
        start, end = 0.04 + 0.03 * (i % 3), 0.7
        out = (round(1.4 * math.cos(angle), 3), round(0.9 * math.sin(angle), 3))
        a.attach(name, (start, name), (end, None))
        a.keys(name + ".t", (start, (0, 0)), (end, out), ease="out")
        a.keys(name + ".s", (start, (0.3, 0.3)), (start + 0.2, (1.1, 1.1)), (end, (0.5, 0.5)))
        a.keys(name, (start, 0), (end, 120 if i % 2 else -120))
        a.colour(name, (start, "#fff6a0ff"), (start + 0.35, "#ffffffff"), (end, "#ffffff00"))
    for i in range(2):
        name = f"drop_{i + 1}"
        start, end = 0.1 + 0.12 * i, 0.75
        a.attach(name, (start, name), (end, None))
        a.keys(name + ".t", (start, (0, 0)), (end, (0.15 * (1 - 2 * i), -0.9)), ease="in")
        a.colour(name, (start, "#ffffffff"), (end - 0.15, "#ffffffff"), (end, "#ffffff00"))
    return [c]


def cloud(picture):
    return {"type": "sprite", "path": f"pictures/scenery/clouds/{picture}"}
