#!/usr/bin/env python3
"""Authors the rigs of the one-off hole mechanisms (docs/rig-format.md):

  skylight_pane  a flat pane of glass in a roof, 2 units wide, lying on its origin: `whole` (loops: a glint
                 runs along it), `break_down` (the shards drop through the frame and are gone) and `break_up`
                 (the shards are thrown up, then fall); both breaks end on the empty frame
  ruin_flare     a hand flare held upright, its flame on the origin's stick: `burn` (loops: the flame
                 flickers, never twice the same within its 1.3 s)

Run it after changing the numbers below; the game reads only the JSON it writes.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from hazard_rigs import bones_json, pose, poly, skeleton  # noqa: E402
from rigkit import Bone, ClipBuilder, write_rig  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
RIGS = os.path.normpath(os.path.join(HERE, ".."))

PANE_WIDTH = 2.0
PANE_THICK = 0.1
SHARDS = 6
GLASS = "#6f9fb4d8"
FRAME = "#121015"
GLINT = "#f4f4f4cc"


def skylight_pane():
    bones = [Bone("root"), Bone("frame", "root"), Bone("glint", "root")]
    rest = {"root": (0, 0, 0, 1, 1), "frame": (0, 0, 0, 1, 1), "glint": (-PANE_WIDTH / 2 + 0.2, 0, 0, 1, 1)}
    w = PANE_WIDTH / SHARDS
    for i in range(SHARDS):
        bones.append(Bone("shard%d" % i, "root"))
        rest["shard%d" % i] = (-PANE_WIDTH / 2 + w * (i + 0.5), 0, 0, 1, 1)
    sk = skeleton(bones, rest)
    h = PANE_THICK / 2
    shapes = [
        poly("frame_left", "frame", [(-PANE_WIDTH / 2 - 0.08, -0.06), (-PANE_WIDTH / 2, -0.06),
                                     (-PANE_WIDTH / 2, 0.06), (-PANE_WIDTH / 2 - 0.08, 0.06)], FRAME),
        poly("frame_right", "frame", [(PANE_WIDTH / 2, -0.06), (PANE_WIDTH / 2 + 0.08, -0.06),
                                      (PANE_WIDTH / 2 + 0.08, 0.06), (PANE_WIDTH / 2, 0.06)], FRAME),
    ]
    jag = [0.02, -0.03, 0.025, -0.015, 0.03, -0.02, 0.0]
    for i in range(SHARDS):
        a, b = jag[i], jag[i + 1]
        shapes.append(poly("shard%d" % i, "shard%d" % i,
                           [(-w / 2 + a, -h), (w / 2 + b, -h), (w / 2 - b, h), (-w / 2 - a, h)], GLASS, rim=False,
                           order=1))
    shapes.append(poly("glint", "glint", [(-0.05, -h), (0.03, -h), (0.09, h), (0.01, h)], GLINT, rim=False,
                       order=2))

    whole = ClipBuilder(sk, "whole", duration=3.0)
    gx, gy, gr, _, _ = rest["glint"]
    whole.key(0.0, pose(sk, glint=(gx, gy, gr, 1, 1)), "linear")
    whole.key(1.2, pose(sk, glint=(PANE_WIDTH / 2 - 0.2, gy, gr, 1, 1)), "stepped")
    whole.key(1.25, pose(sk, glint=(PANE_WIDTH / 2 - 0.2, gy, gr, 0.0, 0.0)), "stepped")
    whole.key(3.0, pose(sk, glint=(gx, gy, gr, 0.0, 0.0)), "stepped")

    def broken(name, up):
        c = ClipBuilder(sk, name, duration=1.0)
        c.key(0.0, pose(sk, glint=0.0), "linear")
        mid, end = {"glint": 0.0}, {"glint": 0.0}
        for i in range(SHARDS):
            x, y, _, _, _ = rest["shard%d" % i]
            spread = (i - (SHARDS - 1) / 2) * 0.25
            turn = (-1) ** i * (70 + 25 * i)
            if up:
                mid["shard%d" % i] = (x + spread, y + 1.0 + 0.15 * (i % 3), turn * 0.5, 0.9, 0.9)
                end["shard%d" % i] = (x + 2 * spread, y - 1.6, turn, 0.0, 0.0)
            else:
                mid["shard%d" % i] = (x + spread * 0.5, y - 0.9 - 0.2 * (i % 2), turn * 0.6, 0.9, 0.9)
                end["shard%d" % i] = (x + spread, y - 2.6, turn, 0.0, 0.0)
        c.key(0.45, pose(sk, **mid), "linear")
        c.key(1.0, pose(sk, **end), "stepped")
        return c.to_json()

    clips = {"whole": whole.to_json(), "break_down": broken("break_down", False), "break_up": broken("break_up", True)}
    return {"name": "skylight_pane", "rim": {"color": "#d98a4e", "offset": [0.02, 0.026]}, "bones": bones_json(sk),
            "shapes": shapes, "clips": clips}


def ruin_flare():
    bones = [Bone("root"), Bone("stick", "root"), Bone("flame", "stick"), Bone("core", "flame")]
    rest = {"root": (0, 0, 0, 1, 1), "stick": (0, 0, 0, 1, 1), "flame": (0, 0.26, 0, 1, 1),
            "core": (0, 0.0, 0, 1, 1)}
    sk = skeleton(bones, rest)
    shapes = [
        poly("stick", "stick", [(-0.018, -0.02), (0.018, -0.02), (0.016, 0.26), (-0.016, 0.26)], "#2a1a12"),
        poly("flame", "flame", [(-0.05, 0.0), (-0.035, 0.07), (0.0, 0.17), (0.03, 0.08), (0.05, 0.0),
                                (0.0, -0.03)], "#ff7a2e", rim=False, order=1),
        poly("core", "core", [(-0.022, 0.0), (0.0, 0.09), (0.022, 0.0), (0.0, -0.015)], "#fff0c8", rim=False,
             order=2),
    ]
    burn = ClipBuilder(sk, "burn", duration=1.3)
    # Irregular steps of height, lean and width: a flare's flame never settles.
    keys = [(0.0, 1.0, 1.0, 0), (0.11, 1.25, 0.9, 6), (0.2, 0.85, 1.1, -4), (0.34, 1.15, 0.95, 3),
            (0.47, 0.9, 1.05, -7), (0.58, 1.3, 0.85, 2), (0.72, 0.95, 1.0, -3), (0.86, 1.2, 0.92, 5),
            (0.98, 0.8, 1.12, -2), (1.12, 1.1, 0.97, 4), (1.3, 1.0, 1.0, 0)]
    for t, height, width, lean in keys:
        burn.key(t, pose(sk, flame=(0, 0.26, lean, width, height), core=(0, 0.0, -lean * 0.5, 1, 0.8 + 0.2 * height)),
                 "ease")
    return {"name": "ruin_flare", "rim": {"color": "#d98a4e", "offset": [0.01, 0.012]}, "bones": bones_json(sk),
            "shapes": shapes, "clips": {"burn": burn.to_json()}}


def main():
    write_rig(os.path.join(RIGS, "skylight_pane.json"), skylight_pane())
    write_rig(os.path.join(RIGS, "ruin_flare.json"), ruin_flare())


if __name__ == "__main__":
    main()
