"""The dressed girl of the colour and music levels. The game dresses her by
slot (boot1, boot2, head_bow, dress), so no animation keys those slots'
attachments; her dress and bow still sway on their bones."""

import humans
from skeleton import Character


def build():
    c = Character("girl")
    humans.add_shadow(c, 1.25)

    idle = c.animation("idle", 2.4)
    humans.breathe(idle, 2.4)
    idle.wave("dress.s", (0.015, 0.0), 2.4, 0.0)
    idle.wave("head_bow", 4.0, 1.2, 0.1)
    idle.wave("hair_back", 1.5, 2.4, 0.4)
    idle.wave("hips.t", (0.01, 0.0), 2.4, 0.25)
    idle.wave("body", 1.2, 2.4, 0.25)
    idle.blink(1.7)

    happy = c.animation("happy", 1.0)
    humans.happy_jump(happy, c)
    happy.keys("dress.s", (0.0, (1, 1)), (0.42, (1.08, 0.95)), (0.62, (0.97, 1.04)), (1.0, (1, 1)))
    happy.keys("head_bow", (0.0, 0), (0.42, -14), (0.62, 10), (0.8, -4), (1.0, 0))
    happy.keys("hair_back", (0.0, 0), (0.42, 5), (0.62, -4), (1.0, 0))
    return [c]
