#!/usr/bin/env python3
"""Authors the rigs of the course's hazards and boosters (docs/rig-format.md):

  lightning      a bolt from the clouds to the ground at the origin; `strike_short` (the hazard's) and
                 `strike_long` (a slower, double strike kept for scene events); both end on nothing
  water_splash   a crown of water thrown up where the ball went in, `splash`, ending on nothing
  toxic_splash   the same crown, thick and green, `splash`
  sand_splash    a low spray of sand, `splash`, ending on nothing
  ramp           the booster ramp: a wedge with three chevrons that pulse, `idle` (loops)

Every rig also has `empty`, the nothing pose a hidden effect rests in. The splashes' origins stay shown
after their first splash, so what is left on screen is whatever the clip ends on: nothing.

Run it after changing the numbers below; the game reads only the JSON it writes.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rigkit import Bone, ClipBuilder, Skeleton, fmt, write_rig  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
RIGS = os.path.normpath(os.path.join(HERE, ".."))

SILHOUETTE = "#121015"
RIM = "#d98a4e"


def skeleton(bones, rest):
    sk = Skeleton(bones)
    sk.rest = rest
    return sk


def pose(sk, **changes):
    """The rest pose with some bones changed: name=(x, y, rot, sx, sy) or name=scale."""
    out = dict(sk.rest)
    for name, v in changes.items():
        if isinstance(v, (int, float)):
            x, y, r, _, _ = sk.rest[name]
            out[name] = (x, y, r, v, v)
        else:
            out[name] = v
    return out


def bones_json(sk):
    out = []
    for b in sk.bones:
        x, y, r, sx, sy = sk.rest[b.name]
        j = {"name": b.name}
        if b.parent:
            j["parent"] = b.parent
        if x:
            j["x"] = fmt(x)
        if y:
            j["y"] = fmt(y)
        if r:
            j["rotation"] = fmt(r)
        if (sx, sy) != (1.0, 1.0):
            j["scale"] = [fmt(sx), fmt(sy)]
        if b.length:
            j["length"] = fmt(b.length)
        out.append(j)
    return out


def empty_clip(sk, root="root"):
    c = ClipBuilder(sk, "empty", duration=0.1)
    c.key(0.0, pose(sk, **{root: 0.0}), "stepped")
    c.key(0.1, pose(sk, **{root: 0.0}), "stepped")
    return c.to_json()


def poly(name, bone, pts, color=SILHOUETTE, rim=True, order=None):
    s = {"name": name, "bone": bone, "type": "polygon", "color": color,
         "points": [[fmt(x), fmt(y)] for x, y in pts]}
    if not rim:
        s["rim"] = False
    if order is not None:
        s["order"] = order
    return s


def circle(name, bone, center, radius, color, rim=False, order=None):
    s = {"name": name, "bone": bone, "type": "circle", "color": color, "center": [fmt(center[0]), fmt(center[1])],
         "radius": fmt(radius) if isinstance(radius, (int, float)) else [fmt(radius[0]), fmt(radius[1])]}
    if not rim:
        s["rim"] = False
    if order is not None:
        s["order"] = order
    return s


# --- lightning ------------------------------------------------------------------------------------

BOLT_TOP = 11.0


def bolt_points(seed, top, width):
    """A jagged ribbon from (0, top) down to the origin, as one polygon."""
    pts = [(0.0, top)]
    rnd = seed
    y = top
    x = 0.0
    while y > 0.6:
        rnd = (rnd * 1103515245 + 12345) % 2147483648
        step = 0.6 + (rnd % 1000) / 1000.0 * 0.7
        y = max(0.0, y - step)
        rnd = (rnd * 1103515245 + 12345) % 2147483648
        x = max(-1.1, min(1.1, x + ((rnd % 1000) / 1000.0 - 0.5) * 1.4))
        pts.append((x, y))
    pts.append((0.0, 0.0))
    left = [(px - width * (0.3 + 0.7 * py / top), py) for px, py in pts]
    right = [(px + width * (0.3 + 0.7 * py / top), py) for px, py in reversed(pts)]
    return left + right[1:-1]


def lightning():
    bones = [Bone("root"), Bone("bolt", "root", BOLT_TOP), Bone("fork", "root", 5.0), Bone("flash", "root")]
    rest = {"root": (0, 0, 0, 1, 1), "bolt": (0, 0, 0, 1, 1), "fork": (0.3, 5.6, -28.0, 1, 1),
            "flash": (0, 0, 0, 1, 1)}
    sk = skeleton(bones, rest)
    shapes = [
        poly("glow", "bolt", bolt_points(7, BOLT_TOP, 0.55), "#9fb8ff33", rim=False, order=0),
        poly("bolt", "bolt", bolt_points(7, BOLT_TOP, 0.12), "#eef3ff", rim=False, order=2),
        poly("fork", "fork", [(p[0] * 0.7, p[1] * 0.5) for p in bolt_points(29, 10.0, 0.08)], "#dfe8ff",
             rim=False, order=1),
        circle("ground_flash", "flash", (0.0, 0.0), (1.6, 0.45), "#cfdcff55", order=3),
        circle("ground_core", "flash", (0.0, 0.05), (0.5, 0.16), "#f6f8ffcc", order=4),
    ]

    def strike(name, flashes, hold):
        c = ClipBuilder(sk, name)
        t = 0.0
        c.key(t, pose(sk, root=0.0), "stepped")
        for i, (on, off) in enumerate(flashes):
            t = on
            c.key(t, pose(sk, fork=1.0 if i % 2 == 0 else 0.0), "stepped")
            t = off
            c.key(t, pose(sk, root=(0, 0, 0, 1, 0.0001)), "stepped")
        c.key(hold, pose(sk, root=0.0), "stepped")
        return c.to_json()

    clips = {
        "empty": empty_clip(sk),
        # Bright at once, a flicker, gone within half a second.
        "strike_short": strike("strike_short", [(0.0, 0.09), (0.14, 0.22), (0.27, 0.4)], 0.45),
        "strike_long": strike("strike_long", [(0.0, 0.12), (0.18, 0.3), (0.55, 0.7), (0.78, 1.05)], 1.2),
    }
    return {"name": "lightning", "bones": bones_json(sk), "shapes": shapes, "clips": clips}


# --- splashes -------------------------------------------------------------------------------------

def crown_points(height, spread):
    """A crown of water: a low hump with fingers reaching up and out."""
    pts = [(-spread, 0.0)]
    fingers = [(-0.8, 0.55, -0.9), (-0.45, 0.9, -0.55), (-0.12, 1.0, -0.18), (0.2, 0.95, 0.2),
               (0.5, 0.8, 0.6), (0.82, 0.5, 0.95)]
    for fx, fh, lean in fingers:
        base = fx * spread
        pts.append((base - 0.05 * spread, 0.16 * height))
        pts.append((base + lean * 0.12 * spread, fh * height))
        pts.append((base + 0.05 * spread, 0.18 * height))
    pts.append((spread, 0.0))
    return pts


def splash_rig(name, body, rim_color, drop, height, spread, life):
    bones = [Bone("root"), Bone("crown", "root")]
    drops = [(-0.55, 1.25, 0.07), (-0.2, 1.5, 0.06), (0.25, 1.45, 0.065), (0.6, 1.2, 0.055), (0.05, 1.7, 0.05)]
    rest = {"root": (0, 0, 0, 1, 1), "crown": (0, 0, 0, 1, 1)}
    for i in range(len(drops)):
        bones.append(Bone("drop%d" % i, "root"))
        rest["drop%d" % i] = (0, 0, 0, 1, 1)
    sk = skeleton(bones, rest)
    shapes = [poly("crown", "crown", crown_points(height, spread), body)]
    for i, (_, _, r) in enumerate(drops):
        shapes.append(circle("drop%d" % i, "drop%d" % i, (0.0, 0.0), r * spread * 1.6, drop))
    c = ClipBuilder(sk, "splash")
    start = {"crown": (0, 0, 0, 0.3, 0.0001)}
    for i in range(len(drops)):
        start["drop%d" % i] = (0, 0.05, 0, 0.0001, 0.0001)
    c.key(0.0, pose(sk, **start), "easeOut")
    peak = {"crown": (0, 0, 0, 1.0, 1.0)}
    for i, (dx, dy, _) in enumerate(drops):
        peak["drop%d" % i] = (dx * spread * 0.7, dy * height * 0.7, 0, 1, 1)
    c.key(life * 0.3, pose(sk, **peak), "easeIn")
    fall = {"crown": (0, 0, 0, 1.15, 0.0001)}
    for i, (dx, dy, _) in enumerate(drops):
        fall["drop%d" % i] = (dx * spread * 1.3, -0.1, 0, 0.5, 0.5)
    c.key(life * 0.85, pose(sk, **fall), "stepped")
    c.key(life, pose(sk, root=0.0), "stepped")
    clips = {"empty": empty_clip(sk), "splash": c.to_json()}
    return {"name": name, "rim": {"color": rim_color, "offset": [0.02, 0.026]}, "bones": bones_json(sk),
            "shapes": shapes, "clips": clips}


# --- ramp -----------------------------------------------------------------------------------------

RAMP_LENGTH = 2.4
RAMP_HEIGHT = 0.7


def ramp():
    bones = [Bone("root"), Bone("wedge", "root")]
    rest = {"root": (0, 0, 0, 1, 1), "wedge": (0, 0, 0, 1, 1)}
    for i in range(3):
        bones.append(Bone("chevron%d" % i, "wedge"))
        t = 0.28 + 0.22 * i
        rest["chevron%d" % i] = (t * RAMP_LENGTH, t * RAMP_HEIGHT * 0.5, 0, 1, 1)
    sk = skeleton(bones, rest)
    slope = math.degrees(math.atan2(RAMP_HEIGHT, RAMP_LENGTH))
    shapes = [
        poly("wedge", "wedge", [(0.0, 0.0), (RAMP_LENGTH, RAMP_HEIGHT), (RAMP_LENGTH, RAMP_HEIGHT - 0.08),
                                (RAMP_LENGTH - 0.05, 0.0)]),
        poly("strut", "wedge", [(RAMP_LENGTH * 0.55, 0.0), (RAMP_LENGTH * 0.6, RAMP_HEIGHT * 0.58),
                                (RAMP_LENGTH * 0.66, RAMP_HEIGHT * 0.62), (RAMP_LENGTH * 0.62, 0.0)]),
    ]
    for i in range(3):
        r = math.radians(slope)
        # A chevron pointing up the slope, lying just above the deck.
        pts = [(-0.07, 0.09), (0.05, 0.03), (-0.07, -0.03), (-0.03, 0.03)]
        pts = [(x * math.cos(r) - y * math.sin(r), x * math.sin(r) + y * math.cos(r) + 0.03) for x, y in pts]
        shapes.append(poly("chevron%d" % i, "chevron%d" % i, pts, "#ce7c37", rim=False))
    c = ClipBuilder(sk, "idle", duration=0.9)
    for k in range(4):
        t = k * 0.3
        ch = {}
        for i in range(3):
            lit = 1.25 if (k % 3) == i else 0.8
            x, y, r, _, _ = rest["chevron%d" % i]
            ch["chevron%d" % i] = (x, y, r, lit, lit)
        c.key(t, pose(sk, **ch), "ease")
    clips = {"empty": empty_clip(sk), "idle": c.to_json()}
    return {"name": "ramp", "rim": {"color": RIM, "offset": [0.02, 0.026]}, "bones": bones_json(sk),
            "shapes": shapes, "clips": clips}


def main():
    rigs = {
        "lightning": lightning(),
        "water_splash": splash_rig("water_splash", "#16202a", "#8fb3c2", "#1d2a36", 1.1, 0.55, 0.75),
        "toxic_splash": splash_rig("toxic_splash", "#18220f", "#9fd04a", "#a6d85a", 0.9, 0.6, 0.9),
        "sand_splash": splash_rig("sand_splash", "#4a3a2e", "#c08a5a", "#6b5240", 0.6, 0.75, 0.6),
        "ramp": ramp(),
    }
    for name, rig in rigs.items():
        write_rig(os.path.join(RIGS, name + ".json"), rig)


if __name__ == "__main__":
    main()
