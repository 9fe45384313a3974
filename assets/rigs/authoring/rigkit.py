"""Small toolkit for authoring rig files (docs/rig-format.md) from poses.

A rig is described by bones whose rest pose comes from a pose, shapes in
bone space, and clips made of timed poses. A pose names world angles
of limbs, joint positions and leaf-bone offsets; `solve` turns it into local
bone values with the same forward kinematics the runtime uses, so what the
script measures (a planted foot, a club head's height) is what the game shows.
"""

import json
import math


def wrap(deg):
    """An angle in (-180, 180]."""
    deg = math.fmod(deg, 360.0)
    if deg <= -180.0:
        deg += 360.0
    if deg > 180.0:
        deg -= 360.0
    return deg


class Affine:
    """p' = [a b; c d] p + (x, y), as platform::Affine2."""

    def __init__(self, a=1.0, b=0.0, c=0.0, d=1.0, x=0.0, y=0.0):
        self.a, self.b, self.c, self.d, self.x, self.y = a, b, c, d, x, y

    @staticmethod
    def trs(tx, ty, deg, sx, sy):
        r = math.radians(deg)
        cs, sn = math.cos(r), math.sin(r)
        return Affine(cs * sx, -sn * sy, sn * sx, cs * sy, tx, ty)

    def __mul__(self, o):
        return Affine(self.a * o.a + self.b * o.c, self.a * o.b + self.b * o.d,
                      self.c * o.a + self.d * o.c, self.c * o.b + self.d * o.d,
                      self.a * o.x + self.b * o.y + self.x, self.c * o.x + self.d * o.y + self.y)

    def apply(self, p):
        return (self.a * p[0] + self.b * p[1] + self.x, self.c * p[0] + self.d * p[1] + self.y)

    def inverse(self):
        det = self.a * self.d - self.b * self.c
        inv = 1.0 / det
        r = Affine(self.d * inv, -self.b * inv, -self.c * inv, self.a * inv, 0.0, 0.0)
        r.x = -(r.a * self.x + r.b * self.y)
        r.y = -(r.c * self.x + r.d * self.y)
        return r

    def angle(self):
        return math.degrees(math.atan2(self.c, self.a))


class Bone:
    def __init__(self, name, parent=None, length=0.0):
        self.name, self.parent, self.length = name, parent, length


def two_bone_ik(s, t, l1, l2, bend):
    """World angles (upper, lower) that reach from s towards t; bend +1 turns the
    middle joint counter-clockwise off the line s->t."""
    dx, dy = t[0] - s[0], t[1] - s[1]
    d = math.hypot(dx, dy)
    d = max(abs(l1 - l2) + 1e-4, min(l1 + l2 - 1e-4, d))
    base = math.degrees(math.atan2(dy, dx))
    cos_a = (l1 * l1 + d * d - l2 * l2) / (2.0 * l1 * d)
    a1 = math.degrees(math.acos(max(-1.0, min(1.0, cos_a))))
    upper = base + bend * a1
    ex = s[0] + l1 * math.cos(math.radians(upper))
    ey = s[1] + l1 * math.sin(math.radians(upper))
    lower = math.degrees(math.atan2(t[1] - ey, t[0] - ex))
    return upper, lower


class Skeleton:
    """Bones in parent-first order with a rest pose of local values."""

    def __init__(self, bones):
        self.bones = bones
        self.index = {b.name: i for i, b in enumerate(bones)}
        self.rest = None

    def world(self, local):
        """World maps of every bone from local values {name: (x, y, rot, sx, sy)}."""
        out = {}
        for b in self.bones:
            x, y, r, sx, sy = local[b.name]
            m = Affine.trs(x, y, r, sx, sy)
            out[b.name] = out[b.parent] * m if b.parent else m
        return out


def unwrap_near(value, previous):
    while value - previous > 180.0:
        value -= 360.0
    while value - previous < -180.0:
        value += 360.0
    return value


def fmt(v):
    v = round(v, 4)
    if v == 0:
        v = 0.0
    return v


class ClipBuilder:
    """Collects timed local poses and writes the clip's keyed channels."""

    def __init__(self, skeleton, name, duration=None):
        self.sk, self.name, self.duration = skeleton, name, duration
        self.keys = []  # (time, local pose, curve)
        self.events = []

    def key(self, time, local, curve="ease"):
        self.keys.append((time, local, curve))

    def event(self, time, name, string):
        self.events.append({"time": fmt(time), "name": name, "string": string})

    def to_json(self):
        self.keys.sort(key=lambda k: k[0])
        rest = self.sk.rest
        bones = {}
        for b in self.sk.bones:
            rx, ry, rr, rsx, rsy = rest[b.name]
            rot, tr, sc = [], [], []
            prev_rot = 0.0
            for t, local, curve in self.keys:
                x, y, r, sx, sy = local[b.name]
                dr = unwrap_near(r - rr, prev_rot)
                prev_rot = dr
                rot.append((t, dr, curve))
                tr.append((t, x - rx, y - ry, curve))
                sc.append((t, sx / rsx if rsx else 1.0, sy / rsy if rsy else 1.0, curve))
            channels = {}
            if any(abs(k[1]) > 1e-3 for k in rot):
                channels["rotate"] = [{"time": fmt(t), "angle": fmt(v), "curve": c} for t, v, c in prune(rot)]
            if any(abs(k[1]) > 1e-5 or abs(k[2]) > 1e-5 for k in tr):
                channels["translate"] = [{"time": fmt(t), "x": fmt(x), "y": fmt(y), "curve": c}
                                         for t, x, y, c in prune(tr)]
            if any(abs(k[1] - 1) > 1e-4 or abs(k[2] - 1) > 1e-4 for k in sc):
                channels["scale"] = [{"time": fmt(t), "x": fmt(x), "y": fmt(y), "curve": c}
                                     for t, x, y, c in prune(sc)]
            if channels:
                bones[b.name] = channels
        clip = {}
        duration = self.duration if self.duration is not None else self.keys[-1][0]
        clip["duration"] = fmt(duration)
        clip["bones"] = bones
        if self.events:
            clip["events"] = sorted(self.events, key=lambda e: e["time"])
        return clip


def prune(keys):
    """Drops keys whose value equals both neighbours (nothing moves there)."""
    if len(keys) <= 2:
        return keys
    out = [keys[0]]
    for i in range(1, len(keys) - 1):
        same_prev = all(abs(a - b) < 1e-5 for a, b in zip(keys[i][1:-1], out[-1][1:-1]))
        same_next = all(abs(a - b) < 1e-5 for a, b in zip(keys[i][1:-1], keys[i + 1][1:-1]))
        if not (same_prev and same_next):
            out.append(keys[i])
    out.append(keys[-1])
    return out


def write_rig(path, rig):
    """Writes JSON with one key or point per line, so diffs stay readable."""
    text = json.dumps(rig, indent=1)
    # Collapse the innermost objects and point pairs onto single lines.
    import re
    text = re.sub(r"\{\s*\n\s*(\"time\"[^{}\[\]]*?)\s*\n\s*\}", lambda m: "{" + re.sub(r"\s*\n\s*", " ", m.group(1)) + "}", text)
    text = re.sub(r"\[\s*\n\s*(-?[0-9.e-]+),\s*\n\s*(-?[0-9.e-]+)\s*\n\s*\]", r"[\1, \2]", text)
    with open(path, "w") as f:
        f.write(text + "\n")
