"""A character being built: bones and slots from its rig.tsv (the joints and
draw order the pictures were drawn for), extra bones and slots of effects,
and animations made of curves; written as a skeleton file
(docs/skeleton-format.md)."""

import json
import os

import motion

PIXELS_PER_UNIT = 100.0
ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
ART = os.path.join(ROOT, "content", "art")

# How closely thinned keys follow their curve, by timeline type.
TOLERANCE = {"rotate": 0.8, "translate": 0.004, "scale": 0.006, "color": 0.015}
SUFFIX = {"": "rotate", "t": "translate", "s": "scale"}
# A bone's channels at rest: no turn, no move, a scale of 1.
REST = {"rotate": 0.0, "translate": (0.0, 0.0), "scale": (1.0, 1.0)}


def r(value, digits=4):
    """Rounds for the file, without "-0"."""
    v = round(value, digits)
    return 0.0 if v == 0 else v


def unwrapped(points):
    """Turn keys in time order, each moved by whole turns to lie within half
    a turn of the one before, so a blend never spins the long way round."""
    out = []
    for p in sorted(points, key=lambda p: p[0]):
        v = p[1]
        if out:
            v -= 360 * round((v - out[-1][1]) / 360)
        out.append((p[0], v) + tuple(p[2:]))
    return out


def parse_colour(text):
    text = text.lstrip("#")
    channels = [int(text[i:i + 2], 16) / 255.0 for i in range(0, len(text), 2)]
    return tuple(channels + [1.0] * (4 - len(channels)))


class Animation:
    """Channels by name: "bone" turns it (degrees), "bone.t" moves it
    (units), "bone.s" scales it (the value is the factor; curves added to a
    scale add their factors' distance from 1)."""

    def __init__(self, name, duration):
        self.name, self.duration = name, duration
        self.curves = {}    # (type, target) -> curve
        self.slot_keys = []  # ("attachment" | "color", slot, keys)

    def _channel(self, channel):
        bone, _, suffix = channel.partition(".")
        return SUFFIX[suffix], bone

    def add(self, channel, curve):
        key = self._channel(channel)
        self.curves[key] = self.curves[key] + curve if key in self.curves else curve
        return self

    def keys(self, channel, *points, ease="smooth"):
        kind, _ = self._channel(channel)
        if kind == "scale":
            points = [(p[0], (p[1][0] - 1, p[1][1] - 1)) + tuple(p[2:]) for p in points]
        if kind == "rotate":
            points = unwrapped(points)
        return self.add(channel, motion.Keys(points, ease))

    def wave(self, channel, amp, period, phase=0.0, **window):
        return self.add(channel, motion.Wave(amp, period, phase, **window))

    def hits(self, channel, times, peak, rise=0.08, fall=0.2):
        return self.add(channel, motion.Hits(times, peak, rise, fall))

    def poses(self, *points, ease="smooth"):
        """Key poses [(time, {channel: value})]: a channel a pose leaves out
        is at rest there (no turn, no move, a scale of 1)."""
        channels = sorted({c for _, pose, *_ in points for c in pose})
        for channel in channels:
            rest = REST[self._channel(channel)[0]]
            self.keys(channel, *[(p[0], p[1].get(channel, rest)) + tuple(p[2:]) for p in points], ease=ease)
        return self

    def poses_over(self, base, *points, ease="smooth"):
        """Key poses given whole, added as what they change from `base`,
        which another layer already holds for the whole animation."""
        return self.poses(*[(p[0], self.change(base, p[1])) + tuple(p[2:]) for p in points], ease=ease)

    def change(self, base, pose):
        """The layer that takes `base` to `pose`: turns and moves subtract,
        scale factors differ (scale layers add their distance from 1)."""
        out = {}
        for channel in set(base) | set(pose):
            kind, _ = self._channel(channel)
            p, b = pose.get(channel, REST[kind]), base.get(channel, REST[kind])
            if kind == "rotate":
                out[channel] = p - b
            else:
                out[channel] = tuple(x - y + rest for x, y, rest in zip(p, b, REST[kind]))
        return out

    def attach(self, slot, *points):
        """Attachment keys [(time, name or None)]."""
        self.slot_keys.append(("attachment", slot, list(points)))
        return self

    def colour(self, slot, *points, ease="smooth"):
        """Colour keys [(time, "#rrggbbaa")], eased like key poses."""
        curve = motion.Keys([(p[0], parse_colour(p[1])) + tuple(p[2:]) for p in points], ease)
        self.slot_keys.append(("color", slot, curve))
        return self

    def blink(self, *times, length=0.12):
        for t in times:
            self.attach("eyes", (t, "eyes_closed"), (t + length, "eyes_open"))
        return self

    def to_json(self, character):
        timelines = []
        for (kind, bone), curve in sorted(self.curves.items(), key=lambda item: (item[0][1], item[0][0])):
            if character.bone_index(bone) is None:
                raise ValueError(f"{character.name}: animation {self.name}: no bone {bone}")
            samples = motion.thin(motion.sample(curve, self.duration), TOLERANCE[kind], curve.corners())
            keys = []
            for t, v in samples:
                if kind == "scale":
                    v = (1 + v[0], 1 + v[1])
                value = [r(x) for x in v] if isinstance(v, tuple) else r(v, 2)
                keys.append({"time": r(t), "value": value})
            rest = list(REST[kind]) if kind != "rotate" else REST[kind]
            if all(k["value"] == rest for k in keys):
                continue  # a channel that never leaves rest
            timelines.append({"type": kind, "bone": bone, "keys": keys})
        attachments = {}
        for kind, slot, data in self.slot_keys:
            if slot not in character.slot_names():
                raise ValueError(f"{character.name}: animation {self.name}: no slot {slot}")
            if kind == "attachment":
                attachments.setdefault(slot, []).extend(data)
            else:
                samples = motion.thin(motion.sample(data, self.duration), TOLERANCE["color"], data.corners())
                keys = [{"time": r(t), "value": [r(x, 3) for x in v]} for t, v in samples]
                timelines.append({"type": "color", "slot": slot, "keys": keys})
        for slot, points in attachments.items():
            for _, name in points:
                if name is not None and name not in character.attachments[slot]:
                    raise ValueError(f"{character.name}: animation {self.name}: slot {slot} has no {name}")
            keys = [{"time": r(t), "value": name} for t, name in sorted(points, key=lambda p: p[0])]
            timelines.append({"type": "attachment", "slot": slot, "keys": keys})
        return {"name": self.name, "duration": r(self.duration), "timelines": timelines}


class Character:
    def __init__(self, name, rig=None, rigless=False):
        """Bones and slots of content/art/characters/<rig or name>/rig.tsv;
        a rigless character starts empty."""
        self.name = name
        self.rig = rig or name
        self.bones = []        # dicts: name, parent, joint (pixels), extra setup keys
        self.slots = []        # dicts: name, bone, order, attachment, color
        self.attachments = {}  # slot -> {attachment name: attachment}
        self.skins = {}        # skin -> slot -> {attachment name: attachment}
        self.animations = []
        if not rigless:
            self._read_rig()

    def _read_rig(self):
        path = os.path.join(ART, "characters", self.rig, "rig.tsv")
        with open(path, encoding="utf-8") as f:
            rows = [line.rstrip("\n").split("\t") for line in f if line.strip() and not line.startswith("#")]
        header, rows = rows[0], rows[1:]
        if header != ["part", "parent", "joint_x", "joint_y", "order", "attachments"]:
            raise ValueError(f"{path}: unexpected header {header}")
        for part, parent, jx, jy, order, attachments in rows:
            self.bone(part, None if parent == "-" else parent, (float(jx), float(jy)))
            if order == "-":
                continue
            names = attachments.split(",")
            setup = None if names[0] == "(empty)" else names[0]
            pictures = {n: self.picture(n) for n in names if n != "(empty)"}
            self.slot(part, part, float(order), pictures, setup)

    def picture(self, attachment, character=None):
        return {"type": "sprite", "path": f"pictures/characters/{character or self.rig}/{attachment}"}

    def bone(self, name, parent, joint, **setup):
        """A bone at `joint` (the character's pixels, y up from the ground)."""
        if any(b["name"] == name for b in self.bones):
            raise ValueError(f"{self.name}: bone {name} twice")
        if parent is not None and self.bone_index(parent) is None:
            raise ValueError(f"{self.name}: bone {name}: parent {parent} comes later or not at all")
        self.bones.append({"name": name, "parent": parent, "joint": joint, "setup": setup})
        return self

    def slot(self, name, bone, order, attachments, setup=None, color=None):
        self.slots.append({"name": name, "bone": bone, "order": order, "attachment": setup, "color": color})
        self.attachments[name] = dict(attachments)
        return self

    def skin(self, skin, slot, attachments):
        self.skins.setdefault(skin, {})[slot] = dict(attachments)
        return self

    def joint(self, bone):
        return self.bones[self.bone_index(bone)]["joint"]

    def bone_index(self, name):
        return next((i for i, b in enumerate(self.bones) if b["name"] == name), None)

    def slot_names(self):
        return {s["name"] for s in self.slots}

    def animation(self, name, duration):
        a = Animation(name, duration)
        self.animations.append(a)
        return a

    def to_json(self):
        bones = []
        for b in self.bones:
            entry = {"name": b["name"]}
            if b["parent"] is not None:
                px, py = self.joint(b["parent"])
                entry["parent"] = b["parent"]
                x, y = (b["joint"][0] - px) / PIXELS_PER_UNIT, (b["joint"][1] - py) / PIXELS_PER_UNIT
            else:
                x, y = b["joint"][0] / PIXELS_PER_UNIT, b["joint"][1] / PIXELS_PER_UNIT
            if x:
                entry["x"] = r(x)
            if y:
                entry["y"] = r(y)
            entry.update(b["setup"])
            bones.append(entry)
        slots = []
        for s in sorted(self.slots, key=lambda s: s["order"]):
            entry = {"name": s["name"], "bone": s["bone"]}
            if s["color"]:
                entry["color"] = s["color"]
            if s["attachment"] is not None:
                entry["attachment"] = s["attachment"]
            slots.append(entry)
        skins = {"default": {s: a for s, a in self.attachments.items() if a}}
        skins.update(self.skins)
        names = [a.name for a in self.animations]
        if len(set(names)) != len(names):
            raise ValueError(f"{self.name}: an animation name twice in {names}")
        return {"bones": bones, "slots": slots, "skins": skins,
                "animations": [a.to_json(self) for a in self.animations]}

    def write(self, folder):
        """Writes <folder>/<name>.json: one element a line where it helps a
        reader (bones, slots, attachments, keys)."""
        data = self.to_json()
        compact = lambda v: json.dumps(v, separators=(", ", ": "))
        lines = ["{", ' "bones": [']
        lines += ["  " + compact(b) + ("," if i + 1 < len(data["bones"]) else "") for i, b in enumerate(data["bones"])]
        lines += [" ],", ' "slots": [']
        lines += ["  " + compact(s) + ("," if i + 1 < len(data["slots"]) else "") for i, s in enumerate(data["slots"])]
        lines += [" ],", ' "skins": {']
        skins = list(data["skins"].items())
        for si, (skin, slots) in enumerate(skins):
            lines.append(f"  {json.dumps(skin)}: {{")
            items = list(slots.items())
            for i, (slot, attachments) in enumerate(items):
                lines.append(f"   {json.dumps(slot)}: {{")
                atts = list(attachments.items())
                lines += [f"    {json.dumps(n)}: {compact(a)}" + ("," if j + 1 < len(atts) else "") for j, (n, a) in enumerate(atts)]
                lines.append("   }" + ("," if i + 1 < len(items) else ""))
            lines.append("  }" + ("," if si + 1 < len(skins) else ""))
        lines += [" },", ' "animations": [']
        for ai, a in enumerate(data["animations"]):
            lines.append(f'  {{"name": {json.dumps(a["name"])}, "duration": {a["duration"]}, "timelines": [')
            for ti, tl in enumerate(a["timelines"]):
                head = {k: v for k, v in tl.items() if k != "keys"}
                lines.append("   " + compact(head)[:-1] + ', "keys": [')
                keys = tl["keys"]
                per_line = 6
                for k in range(0, len(keys), per_line):
                    chunk = ", ".join(compact(key) for key in keys[k:k + per_line])
                    lines.append("    " + chunk + ("," if k + per_line < len(keys) else ""))
                lines.append("   ]}" + ("," if ti + 1 < len(a["timelines"]) else ""))
            lines.append("  ]}" + ("," if ai + 1 < len(data["animations"]) else ""))
        lines += [" ]", "}"]
        text = "\n".join(lines) + "\n"
        json.loads(text)  # the layout above must stay JSON
        path = os.path.join(folder, self.name + ".json")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        return path
