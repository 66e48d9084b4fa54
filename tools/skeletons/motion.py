"""Motion as functions of time: eased key poses, waves and hits that add up,
sampled into the linear keys of a skeleton file and thinned to what the eye
can tell apart.

A value is a number (a rotation, an alpha) or a tuple (a translation, a
scale, a colour). Curves add: a dance's beat bounce plus its breathing."""

import math


def _mix(a, b, f):
    if isinstance(a, tuple):
        return tuple(x + (y - x) * f for x, y in zip(a, b))
    return a + (b - a) * f


def _add(a, b):
    if isinstance(a, tuple):
        return tuple(x + y for x, y in zip(a, b))
    return a + b


def _scaled(a, f):
    if isinstance(a, tuple):
        return tuple(x * f for x in a)
    return a * f


EASES = {
    "linear": lambda f: f,
    "smooth": lambda f: f * f * (3 - 2 * f),
    "in": lambda f: f * f,
    "out": lambda f: 1 - (1 - f) * (1 - f),
}


class Curve:
    """A value at every time; `corners` are the times where it bends sharply,
    which sampling always keeps."""

    def at(self, t):
        raise NotImplementedError

    def corners(self):
        return []

    def __add__(self, other):
        return Sum([self, other])


class Sum(Curve):
    def __init__(self, parts):
        self.parts = parts

    def at(self, t):
        total = self.parts[0].at(t)
        for p in self.parts[1:]:
            total = _add(total, p.at(t))
        return total

    def corners(self):
        return sorted({c for p in self.parts for c in p.corners()})


class Keys(Curve):
    """Key poses [(time, value[, ease])]: the ease shapes the way from that
    key to the next (default smooth). Before the first key and after the last
    the curve holds."""

    def __init__(self, points, ease="smooth"):
        self.points = []
        for p in sorted(points, key=lambda p: p[0]):
            self.points.append((p[0], p[1], p[2] if len(p) > 2 else ease))
        if not self.points:
            raise ValueError("a key curve needs keys")

    def at(self, t):
        pts = self.points
        if t <= pts[0][0]:
            return pts[0][1]
        for (t0, v0, ease), (t1, v1, _) in zip(pts, pts[1:]):
            if t < t1:
                if t1 - t0 <= 0:
                    return v1
                return _mix(v0, v1, EASES[ease]((t - t0) / (t1 - t0)))
        return pts[-1][1]

    def corners(self):
        return [p[0] for p in self.points]


class Wave(Curve):
    """A sine of `amp` (a number or a tuple) round zero: `period` seconds,
    starting `phase` periods in (0.25: at its top)."""

    def __init__(self, amp, period, phase=0.0, start=None, end=None):
        self.amp, self.period, self.phase = amp, period, phase
        self.start, self.end = start, end

    def at(self, t):
        if (self.start is not None and t < self.start) or (self.end is not None and t > self.end):
            return _scaled(self.amp, 0.0)
        return _scaled(self.amp, math.sin(2 * math.pi * (t / self.period + self.phase)))


class Hits(Curve):
    """Quick strokes: at each time the value rises from zero to `peak` in
    `rise` seconds (the stroke lands at the time itself) and falls back in
    `fall` seconds."""

    def __init__(self, times, peak, rise=0.08, fall=0.2):
        self.times, self.peak, self.rise, self.fall = list(times), peak, rise, fall

    def at(self, t):
        level = 0.0
        for h in self.times:
            if h - self.rise <= t <= h:
                level = max(level, EASES["out"]((t - (h - self.rise)) / self.rise))
            elif h < t <= h + self.fall:
                level = max(level, 1 - EASES["smooth"]((t - h) / self.fall))
        return _scaled(self.peak, level)

    def corners(self):
        return [c for h in self.times for c in (h - self.rise, h, h + self.fall)]


def sample(curve, duration, rate=30):
    """(time, value) pairs every 1/rate seconds and at every corner, from 0
    to `duration` inclusive."""
    steps = max(1, round(duration * rate))
    times = {round(duration * i / steps, 4) for i in range(steps + 1)}
    times |= {round(c, 4) for c in curve.corners() if 0 <= c <= duration}
    return [(t, curve.at(t)) for t in sorted(times)]


def _error(a, b):
    if isinstance(a, tuple):
        return max(abs(x - y) for x, y in zip(a, b))
    return abs(a - b)


def thin(samples, tolerance, keep=()):
    """Drops samples that the straight line between their neighbours gives
    back within `tolerance` (Ramer-Douglas-Peucker on time); the times in
    `keep` stay."""
    if len(samples) <= 2:
        return list(samples)
    kept = {0, len(samples) - 1}
    kept |= {i for i, (t, _) in enumerate(samples) if any(abs(t - k) < 1e-4 for k in keep)}
    ordered = sorted(kept)
    stack = list(zip(ordered, ordered[1:]))
    while stack:
        lo, hi = stack.pop()
        if hi - lo < 2:
            continue
        (t0, v0), (t1, v1) = samples[lo], samples[hi]
        worst, worst_i = -1.0, None
        for i in range(lo + 1, hi):
            t, v = samples[i]
            err = _error(v, _mix(v0, v1, (t - t0) / (t1 - t0)))
            if err > worst:
                worst, worst_i = err, i
        if worst > tolerance:
            kept.add(worst_i)
            stack += [(lo, worst_i), (worst_i, hi)]
    return [samples[i] for i in sorted(kept)]
