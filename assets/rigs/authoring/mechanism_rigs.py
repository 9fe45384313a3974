#!/usr/bin/env python3
"""Authors the rigs of the course's switches, doors, glass and garbage (docs/rig-format.md):

  lever_switch    a wall box with a lever the ball knocks over: `off` (lever left, lamp dark), `on` (lever
                  right, lamp lit), `turning` (the lever swinging over and back; loops while a conveyor
                  reverses)
  timed_door      a gate of bars between two posts that drops into the ground: `close` and `open` (held
                  poses), `closing` and `opening` (0.6 s moves)
  glass_pane      a tall pane in a frame: `whole` (a glint that runs down it, loops), `break_ltr` and
                  `break_rtl` (the shards fly off with the ball's way and the frame stays)
  garbage_splash  rubbish thrown up where the ball dropped in: `splash_a` (a tall spray), `splash_b` (a
                  low, wide one), `empty`

Run it after changing the numbers below; the game reads only the JSON it writes.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hazard_rigs import RIGS, SILHOUETTE, bones_json, circle, empty_clip, pose, poly, skeleton  # noqa: E402
from rigkit import Bone, ClipBuilder, write_rig  # noqa: E402

RIM = "#d98a4e"
LAMP_OFF = "#3a2a22"
LAMP_ON = "#ffb35c"


def clip(sk, name, keys, duration=None):
    c = ClipBuilder(sk, name, duration=duration)
    for t, p, curve in keys:
        c.key(t, p, curve)
    return c.to_json()


# --- the lever switch -----------------------------------------------------------------------------

def lever_switch():
    # The lit lamp hangs on a bone of its own: scale 0 leaves the dark lamp showing.
    bones = [Bone("root"), Bone("box", "root"), Bone("lever", "box", 0.45), Bone("lamp", "box"),
             Bone("lampLight", "box")]
    left = (0, 0.32, 35.0, 1, 1)
    right = (0, 0.32, -35.0, 1, 1)
    rest = {"root": (0, 0, 0, 1, 1), "box": (0, 0, 0, 1, 1), "lever": left, "lamp": (0, 0.62, 0, 1, 1),
            "lampLight": (0, 0.62, 0, 1, 1)}
    sk = skeleton(bones, rest)
    shapes = [
        poly("post", "box", [(-0.05, 0.0), (0.05, 0.0), (0.05, 0.3), (-0.05, 0.3)]),
        poly("box", "box", [(-0.2, 0.18), (0.2, 0.18), (0.2, 0.5), (-0.2, 0.5)]),
        poly("lever", "lever", [(-0.03, 0.0), (0.03, 0.0), (0.02, 0.45), (-0.02, 0.45)], "#241c1c"),
        circle("knob", "lever", (0.0, 0.47), 0.06, "#ce7c37", order=3),
        circle("lamp_dark", "lamp", (0.0, 0.0), 0.07, LAMP_OFF, order=2),
        circle("lamp_lit", "lampLight", (0.0, 0.0), 0.07, LAMP_ON, order=4),
        circle("lamp_glow", "lampLight", (0.0, 0.0), 0.2, LAMP_ON + "44", order=5),
    ]
    dark = (0, 0.62, 0, 0.0001, 0.0001)
    lit = (0, 0.62, 0, 1, 1)
    off = pose(sk, lever=left, lampLight=dark)
    on = pose(sk, lever=right, lampLight=lit)
    clips = {
        "off": clip(sk, "off", [(0.0, off, "stepped"), (0.2, off, "stepped")]),
        "on": clip(sk, "on", [(0.0, on, "stepped"), (0.2, on, "stepped")]),
        "turning": clip(sk, "turning", [(0.0, off, "ease"), (0.25, on, "ease"), (0.5, off, "ease")]),
    }
    return {"name": "lever_switch", "rim": {"color": RIM, "offset": [0.02, 0.026]}, "bones": bones_json(sk),
            "shapes": shapes, "clips": clips}


# --- the timetabled gate --------------------------------------------------------------------------

GATE_W = 1.2
GATE_H = 1.6


def timed_door():
    bones = [Bone("root"), Bone("posts", "root"), Bone("gate", "root")]
    rest = {"root": (0, 0, 0, 1, 1), "posts": (0, 0, 0, 1, 1), "gate": (0, 0, 0, 1, 1)}
    sk = skeleton(bones, rest)
    shapes = [
        poly("post_left", "posts", [(-GATE_W / 2 - 0.12, -0.1), (-GATE_W / 2, -0.1), (-GATE_W / 2, GATE_H + 0.2),
                                    (-GATE_W / 2 - 0.12, GATE_H + 0.2)]),
        poly("post_right", "posts", [(GATE_W / 2, -0.1), (GATE_W / 2 + 0.12, -0.1), (GATE_W / 2 + 0.12, GATE_H + 0.2),
                                     (GATE_W / 2, GATE_H + 0.2)]),
        poly("lintel", "posts", [(-GATE_W / 2 - 0.2, GATE_H + 0.2), (GATE_W / 2 + 0.2, GATE_H + 0.2),
                                 (GATE_W / 2 + 0.2, GATE_H + 0.32), (-GATE_W / 2 - 0.2, GATE_H + 0.32)]),
        poly("rail_top", "gate", [(-GATE_W / 2, GATE_H - 0.12), (GATE_W / 2, GATE_H - 0.12), (GATE_W / 2, GATE_H - 0.04),
                                  (-GATE_W / 2, GATE_H - 0.04)], "#1c1818"),
        poly("rail_low", "gate", [(-GATE_W / 2, 0.2), (GATE_W / 2, 0.2), (GATE_W / 2, 0.28), (-GATE_W / 2, 0.28)],
             "#1c1818"),
    ]
    for i in range(5):
        x = -GATE_W / 2 + 0.12 + i * (GATE_W - 0.24) / 4
        shapes.append(poly("bar%d" % i, "gate", [(x - 0.025, 0.0), (x + 0.025, 0.0), (x + 0.025, GATE_H),
                                                 (x - 0.025, GATE_H)], "#1c1818"))
    shut = pose(sk, gate=(0, 0, 0, 1, 1))
    down = pose(sk, gate=(0, -GATE_H + 0.05, 0, 1, 1))
    clips = {
        "close": clip(sk, "close", [(0.0, shut, "stepped"), (0.2, shut, "stepped")]),
        "open": clip(sk, "open", [(0.0, down, "stepped"), (0.2, down, "stepped")]),
        "closing": clip(sk, "closing", [(0.0, down, "ease"), (0.6, shut, "stepped")]),
        "opening": clip(sk, "opening", [(0.0, shut, "ease"), (0.6, down, "stepped")]),
    }
    return {"name": "timed_door", "rim": {"color": RIM, "offset": [0.02, 0.026]}, "bones": bones_json(sk),
            "shapes": shapes, "clips": clips}


# --- the glass pane -------------------------------------------------------------------------------

PANE_W = 0.16
PANE_H = 2.4
SHARDS = [(-0.05, 0.3, 0.35), (0.04, 0.8, 0.4), (-0.03, 1.3, 0.45), (0.05, 1.8, 0.35), (-0.02, 2.15, 0.3)]


def glass_pane():
    bones = [Bone("root"), Bone("frame", "root"), Bone("glint", "root")]
    rest = {"root": (0, 0, 0, 1, 1), "frame": (0, 0, 0, 1, 1), "glint": (0, 0, 0, 1, 1)}
    for i, (_, y, _) in enumerate(SHARDS):
        bones.append(Bone("shard%d" % i, "root"))
        rest["shard%d" % i] = (0, y, 0, 1, 1)
    sk = skeleton(bones, rest)
    shapes = [
        poly("foot", "frame", [(-0.16, -0.05), (0.16, -0.05), (0.12, 0.08), (-0.12, 0.08)]),
        poly("cap", "frame", [(-0.14, PANE_H), (0.14, PANE_H), (0.14, PANE_H + 0.1), (-0.14, PANE_H + 0.1)]),
        poly("glint", "glint", [(-0.05, 0.4), (0.05, 0.6), (0.05, 0.8), (-0.05, 0.6)], "#ffffff55", rim=False,
             order=3),
    ]
    for i, (dx, _, h) in enumerate(SHARDS):
        shapes.append(poly("shard%d" % i, "shard%d" % i,
                           [(-PANE_W / 2, -h / 2), (PANE_W / 2, -h / 2 + 0.05), (PANE_W / 2 + dx, h / 2),
                            (-PANE_W / 2 + dx, h / 2 - 0.04)], "#8fb3c266", rim=False, order=2))
    glint_hidden = (0, 0, 0, 1, 0.0001)
    whole = [(0.0, pose(sk, glint=glint_hidden), "stepped"), (1.2, pose(sk, glint=(0, 0.2, 0, 1, 1)), "ease"),
             (2.0, pose(sk, glint=(0, 1.4, 0, 1, 1)), "stepped"), (3.0, pose(sk, glint=glint_hidden), "stepped")]

    def burst(sign):
        fly = {"glint": glint_hidden}
        gone = {"glint": glint_hidden}
        for i, (_, y, _) in enumerate(SHARDS):
            spin = sign * (-40.0 - 25.0 * i)
            fly["shard%d" % i] = (sign * (0.5 + 0.25 * i), y + 0.3 - 0.1 * i, spin, 0.8, 0.8)
            gone["shard%d" % i] = (sign * (1.1 + 0.4 * i), -0.1, spin * 2.0, 0.0001, 0.0001)
        return [(0.0, pose(sk), "easeOut"), (0.25, pose(sk, **fly), "easeIn"), (0.7, pose(sk, **gone), "stepped")]

    clips = {
        "whole": clip(sk, "whole", whole),
        "break_ltr": clip(sk, "break_ltr", burst(1.0)),
        "break_rtl": clip(sk, "break_rtl", burst(-1.0)),
    }
    return {"name": "glass_pane", "rim": {"color": "#8fb3c2", "offset": [0.02, 0.026]}, "bones": bones_json(sk),
            "shapes": shapes, "clips": clips}


# --- the garbage splash ---------------------------------------------------------------------------

BITS = [(-0.5, 1.1, 0.09, "#2a2520"), (-0.15, 1.5, 0.07, "#3a3026"), (0.2, 1.3, 0.1, "#201c18"),
        (0.55, 1.0, 0.08, "#3a3026"), (0.0, 1.8, 0.06, "#6b5240")]


def garbage_splash():
    bones = [Bone("root")]
    rest = {"root": (0, 0, 0, 1, 1)}
    for i in range(len(BITS)):
        bones.append(Bone("bit%d" % i, "root"))
        rest["bit%d" % i] = (0, 0, 0, 1, 1)
    sk = skeleton(bones, rest)
    shapes = [circle("bit%d" % i, "bit%d" % i, (0.0, 0.0), r * 1.4, c, rim=True) for i, (_, _, r, c) in enumerate(BITS)]
    start = {"bit%d" % i: (0, 0.05, 0, 0.0001, 0.0001) for i in range(len(BITS))}

    def spray(name, high, wide, life):
        peak, fall = {}, {}
        for i, (dx, dy, _, _) in enumerate(BITS):
            peak["bit%d" % i] = (dx * wide, dy * high, 90.0 * dx, 1, 1)
            fall["bit%d" % i] = (dx * wide * 1.6, -0.05, 200.0 * dx, 0.6, 0.6)
        return clip(sk, name, [(0.0, pose(sk, **start), "easeOut"), (life * 0.35, pose(sk, **peak), "easeIn"),
                               (life * 0.9, pose(sk, **fall), "stepped"), (life, pose(sk, root=0.0), "stepped")])

    clips = {"empty": empty_clip(sk), "splash_a": spray("splash_a", 1.0, 0.6, 0.8),
             "splash_b": spray("splash_b", 0.5, 1.2, 0.7)}
    return {"name": "garbage_splash", "rim": {"color": RIM, "offset": [0.02, 0.026]}, "bones": bones_json(sk),
            "shapes": shapes, "clips": clips}


def main():
    for rig in (lever_switch(), timed_door(), glass_pane(), garbage_splash()):
        write_rig(os.path.join(RIGS, rig["name"] + ".json"), rig)


if __name__ == "__main__":
    main()
