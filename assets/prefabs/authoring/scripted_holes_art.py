#!/usr/bin/env python3
"""Writes the art of the holes built round a one-off mechanism: Hole16 (the metro: a train standing in a station,
the far platform beyond), Hole19 (the skylight: a museum whose sculpture court is roofed by one flat pane of
glass), Hole20 (the monument: a giant open hand on a plinth, the cup on its palm), Hole22 (the ruin: a shell
built into a slope, dark inside) and Hole26 (the pasture: the cow whose tail reaches a hollow). For each: its sky and three backdrop layers, the drawn ground, the
building, the ground outline (assets/data/<Hole>_ground.json, with the roof slab as a platform) and the preview
scene (assets/scenes/ArtPreview_<Hole>.json). The shared pieces and the look come from course_art.py
(docs/art.md); the gameplay is in assets/scenes/authoring/holes/<Hole>.json.

Run from anywhere: python3 assets/prefabs/authoring/scripted_holes_art.py
"""

import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import course_art as ca  # noqa: E402
from artkit import (circle_points, instance, obj, pts, r3, rect_points, rgba, shape_circle, shape_line,  # noqa: E402
                    shape_obj, shape_polygon, smooth_profile, write_json)
from hazard_holes_art import dished, height_of, play_sil  # noqa: E402

ASSETS = ca.ASSETS
ORDER, Z = ca.ORDER, ca.Z

ca.SKIES.update({
    # `bluish` (cold morning, #8FB3C2).
    "Hole19": {"horizon": "#d8e4e6", "mid": "#b3cad3", "zenith": "#74899a", "sun": (30.0, 9.0)},
    "Hole20": {"horizon": "#dbe6e8", "mid": "#b0c8d2", "zenith": "#6f879a", "sun": (34.0, 10.0)},
    # `dark` (night, #2B2E3A): lit well above the silhouettes, so the golfer still reads.
    "Hole16": {"horizon": "#8e929c", "mid": "#747884", "zenith": "#50535e", "sun": (40.0, 4.0)},
    "Hole22": {"horizon": "#bab2ad", "mid": "#a29da5", "zenith": "#8f8c99", "sun": (6.0, 3.0)},
    # `light` (ash dawn, #E9D8C4).
    "Hole26": {"horizon": "#f1e0c9", "mid": "#dfc9b0", "zenith": "#9c948f", "sun": (28.0, 4.0)},
})

BACKDROPS = {"Hole19": (("highrise", 1919), ("burnt", 1929), ("pylons", 1939)),
             "Hole20": (("highrise", 2020), ("burnt", 2030), ("pylons", 2040)),
             "Hole16": (("towers", 1616), ("burnt", 1626), ("pylons", 1636)),
             "Hole22": (("towers", 2222), ("burnt", 2232), ("trees", 2242)),
             "Hole26": (("low", 2626), ("dunes", 2636), ("trees", 2646))}

# The museum: the roof at y 6 from the front wall (x 9.8) to the skylight (x 17), the pane lying 0.15 lower
# from 17 to 20, the roof slab over the court from 20 to 28, the back wall at 28. The court's floor is at 0.9.
ROOF = 6.0
PANE = (17.0, 20.0, 5.85)
FLOOR = 0.9
FRONT, BACK = 9.8, 28.0


def hole19():
    outline = [(-6.0, 2.6), (-4.0, 1.4), (-2.4, 0.8), (FRONT - 0.2, 0.8), (FRONT, 0.8), (FRONT + 0.01, ROOF),
               (PANE[0] - 0.01, ROOF), (PANE[0], FLOOR), (BACK - 0.01, FLOOR), (BACK, ROOF),
               (36.0, ROOF), (38.0, ROOF)]
    dense = []
    for (xa, ya), (xb, yb) in zip(outline, outline[1:]):
        dense.append((xa, ya))
        if ya == yb and xb - xa > 0.5:
            n = int((xb - xa) / 0.4)
            dense += [(round(xa + (xb - xa) * k / n, 3), ya) for k in range(1, n)]
    dense.append(outline[-1])
    outline, cup = dished(dense, 24.5)
    slab = rect_points(PANE[1], ROOF - 0.3, BACK, ROOF)
    sil = play_sil(ORDER["wreck"])
    # The court seen through its open side: a dim hall, columns, a plinth without its statue.
    court = [shape_obj("Court", shape_polygon(rect_points(PANE[0], FLOOR - 0.05, BACK, ROOF - 0.3),
                                              "#2b3440", "#44535e", "Vertical"), ORDER["wreck"] - 1)]
    for k, cx in enumerate((21.0, 23.0, 26.5)):
        court.append(shape_obj("Column%d" % k, shape_polygon(rect_points(cx - 0.18, FLOOR, cx + 0.18, ROOF - 0.3),
                                                             rgba("#1d232b", 0.9)), ORDER["wreck"] - 1))
    sil.polygon("Plinth", rect_points(26.3, FLOOR - 0.02, 27.4, FLOOR + 0.5))
    sil.polygon("Slab", slab)
    sil.polygon("Cornice", rect_points(FRONT - 0.2, ROOF - 0.15, PANE[0], ROOF + 0.06))
    sil.polygon("Parapet", rect_points(BACK - 0.1, ROOF, 36.0, ROOF + 0.25))
    rng = random.Random(19)
    windows = []
    for row in range(3):
        for col in range(5):
            if rng.random() < 0.7:
                x = FRONT + 0.8 + col * 1.35
                y = 1.3 + row * 1.45
                windows.append(shape_obj("Window%d_%d" % (row, col),
                                         shape_polygon(rect_points(x, y, x + 0.5, y + 0.9),
                                                       rgba("#d8e4e6", 0.1 + 0.12 * rng.random())),
                                         ORDER["groundDetail"]))
    # The frame the pane lies in, so the glass reads as set into the roof.
    frame = [shape_obj("PaneLedge%d" % k, shape_line([(x, PANE[2] - 0.06), (x, ROOF)], 0.08, ca.DARK),
                       ORDER["groundRim"] + 1) for k, x in enumerate((PANE[0], PANE[1]))]
    extras = court + [obj("Museum", children=sil.children()), obj("Windows", children=windows),
                      obj("PaneFrame", children=frame),
                      instance("Prop_Sign", (4.0, 0.8, 0.6)),
                      obj("Foreground", children=[
                          instance("Foreground_Weeds", (-3.0, -1.2, Z["foreground"])),
                          instance("Foreground_Lamp", (7.0, 0.0, Z["foreground"])),
                          instance("Foreground_Wires", (31.0, 5.0, Z["foreground"]))])]
    return {"outline": outline, "cup": cup, "platforms": [slab], "extras": extras, "width": (-4, 38), "tee": 0.0,
            "skip": [(-1.5, 1.5), (PANE[0] - 0.2, BACK + 0.3)], "camera": (2.2, 2.9, -25)}


def flat(x0, x1, y, step=0.4):
    n = max(1, int((x1 - x0) / step))
    return [(round(x0 + (x1 - x0) * k / n, 3), y) for k in range(n + 1)]


def pit_notch(x, y):
    """A cup's pit in a flat stretch (the flag prefab draws its lining)."""
    return ca.cup_notch(x, y)


# ---- Hole20, the monument -----------------------------------------------------------------------------
# A plaza at y 0.6; the plinth x 18.5..23.5 up to 1.0; the hand's wrist on the plinth at x 21 (its pivot),
# the palm's floor at y 5.8 from x 19.6 to 23.0, the thumb rising at its left end, the fingers curled up at
# its right; the cup on the palm at x 21.8. The hand's numbers below are drawn for a wrist at y 2.2
# (ART_BASE) and moved down to the pivot.
HAND_PIVOT = (21.0, 1.0)
ART_BASE = 2.2
PALM = (19.6, 23.0, 7.0)
HAND_CUP = 20.05
PALM_DIP = 0.06
# The palm is cupped deep in its middle (x 21.7) and ends at the fingers in a steep wall, so a pitched ball
# stays in the hollow; the cup lies on a ledge 0.2 higher under the thumb curled over the palm's left end
# (x 19.25..20.35, 0.32 over the ledge), its mouth facing the fingers: no ball drops in from the air or runs in
# on its way, it is putted back in from the hollow once the golfer has flown up.
PALM_HOLLOW = (21.7, 1.0, 0.3)
LEDGE = 0.2
LEDGE_END = 20.35
FINGERS_HOOD = [(19.25, 7.52), (20.35, 7.52), (20.35, 7.62), (19.25, 7.95)]


def hand_outline():
    """The palm's floor in the hand's local space (pivot at the wrist), thumb to fingertips, with the cup."""
    px, py = HAND_PIVOT[0], ART_BASE
    x0, x1, y = PALM
    left = [(19.0, 7.9), (19.25, 7.6), (x0, y + LEDGE + 0.05)]
    # The ledge under the thumb, a ramp down into the cupped middle; the cup's own shallow dish lets a slow
    # putt find it.
    import math
    hx, half, depth = PALM_HOLLOW

    def floor_at(x):
        if x <= LEDGE_END:
            return y + LEDGE
        if x < hx - half:
            return y + LEDGE * (hx - half - x) / (hx - half - LEDGE_END)
        if x < hx + half:
            return y - depth * 0.5 * (1 + math.cos(math.pi * (x - hx) / half))
        return y
    floor = [(x, round(floor_at(x), 4)) for x, _ in flat(x0 + 0.2, x1 - 0.2, y, 0.15)]
    floor, _ = dished(floor, HAND_CUP, half=0.3, depth=PALM_DIP)
    right = [(x1 - 0.18, y + 0.9), (23.3, 7.9)]
    points = [(round(x - px, 3), round(yy - py, 3)) for x, yy in left + floor + right]
    return [p for k, p in enumerate(points) if k == 0 or p != points[k - 1]]


def hand_art():
    """The hand and forearm as dark bronze, in the hand's local space."""
    px, py = HAND_PIVOT[0], ART_BASE
    sil = ca.play_sil(ORDER["wreck"])

    def local(points):
        return [(round(x - px, 3), round(y - py, 3)) for x, y in points]
    sil.polygon("Forearm", local([(20.2, 2.2), (21.8, 2.2), (21.9, 4.5), (22.2, 6.0), (22.6, 6.5), (19.9, 6.5),
                                  (20.3, 5.6), (20.1, 4.0)]))
    sil.polygon("Palm", local([(19.55, 6.4), (23.05, 6.4), (23.05, 7.0), (19.55, 7.0)]))
    sil.polygon("CurledThumb", local(FINGERS_HOOD))
    sil.polygon("Thumb", local([(19.55, 6.4), (19.6, 7.0), (19.25, 7.62), (18.95, 7.95), (18.7, 7.8), (18.9, 7.3),
                                (19.0, 6.6)]))
    for k, (x, h) in enumerate(((22.35, 0.95), (22.7, 1.0), (23.05, 0.9), (23.35, 0.8))):
        sil.polygon("Finger%d" % k, local([(x - 0.15, 6.5), (x + 0.15, 6.5), (x + 0.17, 6.5 + h * 0.7),
                                           (x + 0.1, 6.5 + h), (x - 0.08, 6.5 + h), (x - 0.15, 6.5 + h * 0.6)]))
    # Verdigris streaks down the bronze.
    streaks = [shape_obj("Streak%d" % k, shape_line(local([(x, 6.2), (x + 0.05, 3.6 + k * 0.4)]), 0.05,
                                                    rgba("#5f7f7a", 0.35)), ORDER["wreck"] + 1)
               for k, x in enumerate((20.6, 21.1, 21.5))]
    return sil.children() + streaks


def hole20():
    y0 = 0.6
    outline = [(-6.0, 2.8), (-4.0, 1.6), (-2.4, y0 + 0.05)] + flat(-1.6, 18.4, y0)
    top = HAND_PIVOT[1]
    outline += [(18.45, top)] + flat(18.5, 23.5, top, 0.5) + [(23.55, y0)] + flat(23.6, 40.0, y0)
    outline += [(42.0, 1.4), (44.0, 2.8)]
    sil = ca.play_sil(ORDER["wreck"])
    sil.polygon("PlinthCap", rect_points(18.3, top - 0.15, 23.7, top + 0.05))
    plaque = shape_obj("Plaque", shape_polygon(rect_points(20.4, 0.68, 21.6, 0.88), rgba("#8fb3c2", 0.22)),
                       ORDER["groundDetail"])
    lamps = []
    for k, x in enumerate((10.0, 31.0)):
        ca.pole(sil, "Lamp%d" % k, x, y0, 3.2, 0.09)
    hand = obj("Hand", position=(HAND_PIVOT[0], HAND_PIVOT[1], 0), children=hand_art())
    hand["id"] = "hand"
    extras = [obj("Monument", children=sil.children() + [plaque] + lamps), hand,
              instance("Prop_Bench", (6.0, y0, 0.6)),
              obj("Foreground", children=[
                  instance("Foreground_Weeds", (-3.0, -1.2, Z["foreground"])),
                  instance("Foreground_Lamp", (14.0, 0.0, Z["foreground"])),
                  instance("Foreground_Weeds", (36.0, -1.0, Z["foreground"]))])]
    cup = (HAND_CUP, round(PALM[2] + LEDGE - PALM_DIP - ART_BASE + HAND_PIVOT[1], 3))
    return {"outline": outline, "cup": cup, "platforms": [], "extras": extras, "width": (-4, 44), "tee": 0.0,
            "skip": [(-1.5, 1.5), (17.8, 24.2)], "camera": (2.2, 3.4, -26), "cupInGround": False}


# ---- Hole22, the ruin --------------------------------------------------------------------------------
# The tee on a terrace at y 0.6; a slope up to the ruin's front wall at x 10 (y 1.3); inside, a stair climbs
# to its back wall at x 20 (y 2.1); behind it the upper field at y 2.6 with the cup at x 32. The ruin's
# shell stands 7 high: the ball goes over it, the golfer walks through it.
RUIN = (10.0, 20.0)
# The cup lies in the lee of the back wall under the fallen lintel (x 19.8..25, 1.5 over the field): a ball
# coming over the ruin lands beyond it moving away, and only a putt back from the field rolls in.
CUP_X = 23.0
LINTEL = [(19.8, 4.1), (25.0, 4.1), (25.0, 4.3), (19.8, 4.5)]


def ruin_floor(x):
    return 1.3 + 0.8 * (x - RUIN[0]) / (RUIN[1] - RUIN[0])


def hole22():
    outline = [(-6.0, 2.8), (-4.0, 1.6), (-2.4, 0.65)] + flat(-1.6, 1.6, 0.6)
    outline += [(round(x, 3), round(0.6 + 0.7 * (x - 1.6) / (RUIN[0] - 1.6), 3)) for x in
                [1.6 + k * 0.6 for k in range(1, 14)]]
    outline += [(round(x, 3), round(ruin_floor(x), 3)) for x in [RUIN[0] + k * 0.5 for k in range(0, 21)]]
    # Behind the ruin the field dips to a hollow at x 29.5 and rises gently to a level lower than the lintel's
    # mouth, running on out of the level: a ball rolling back from the far side cannot climb to the cup.
    outline += [(21.0, 2.4), (22.0, 2.6)] + flat(22.4, 25.5, 2.6)
    outline += [(round(x, 3), round(2.3 + 0.3 * ((x - 29.5) / 4.0) ** 2, 3)) for x in [25.5 + k * 0.5 for k in range(1, 8)]]
    outline += [(round(x, 3), round(2.3 + 0.2 * (x - 29.5) / 6.5, 3)) for x in [29.5 + k * 0.5 for k in range(0, 13)]]
    outline += flat(36.0, 46.0, 2.5) + [(48.0, 3.2)]
    outline, cup = dished(outline, CUP_X)
    x0, x1 = RUIN
    # The broken top falls away to the right all along, so a ball landing on it runs off onto the field.
    shell = [(x0, 1.25), (x1, 2.05), (x1, 5.3), (19.3, 5.75), (18.2, 6.0), (16.9, 6.55), (15.6, 6.7),
             (14.2, 7.05), (12.8, 7.2), (11.5, 7.45), (10.6, 7.6), (x0, 6.6)]
    # The inside, seen only while the cover is off: a back wall, the stair's treads, fallen beams.
    inside = [shape_obj("BackWall", shape_polygon(shell, "#1c1a22", "#0b0a0e", "Vertical"), ORDER["wreck"] - 1)]
    for k in range(10):
        x = x0 + 0.5 + k
        y = ruin_floor(x)
        inside.append(shape_obj("Tread%d" % k, shape_line([(x - 0.45, y + 0.02), (x + 0.45, y + 0.02)], 0.05,
                                                           rgba("#4a4048", 0.9)), ORDER["wreck"]))
    for k, (a, b) in enumerate((((11.0, 5.2), (14.5, 3.6)), ((16.0, 6.0), (19.0, 4.2)))):
        inside.append(shape_obj("Beam%d" % k, shape_line([a, b], 0.16, "#1c1920"), ORDER["wreck"]))
    for k, x in enumerate((12.5, 15.5, 18.0)):
        inside.append(shape_obj("Arch%d" % k, shape_line(circle_arc(x, ruin_floor(x) + 2.2, 0.8), 0.08,
                                                          rgba("#3b3440", 0.9)), ORDER["wreck"]))
    # The cover: the shell's face, windows glinting with the night sky; drawn over golfer and ball.
    cover_kids = [shape_obj("Face", shape_polygon(shell, "#0e0c11"), 15),
                  shape_obj("FaceRim", shape_line(shell[2:] + [shell[0]], 0.05, rgba(ca.RIM, 0.7)), 16)]
    rng = random.Random(22)
    for k, x in enumerate((11.3, 13.4, 15.6, 17.8)):
        top = 4.6 + rng.uniform(0.0, 0.8)
        cover_kids.append(shape_obj("Window%d" % k, shape_polygon(arch_window(x, top - 1.4, top), rgba(
            "#a39d9c", 0.35 + 0.2 * rng.random())), 16))
    door_y = ruin_floor(x0 + 0.5)
    cover_kids.append(shape_obj("Door", shape_polygon(arch_window(x0 + 0.55, door_y, door_y + 1.35, 0.35),
                                                      rgba("#050406", 1.0)), 16))
    cover = obj("RuinCover", children=cover_kids)
    cover["id"] = "ruinCover"
    lintel = ca.play_sil(ORDER["wreck"])
    lintel.polygon("Lintel", LINTEL)
    extras = [obj("Inside", children=inside), cover, obj("FallenLintel", children=lintel.children()),
              obj("Foreground", children=[
                  instance("Foreground_Rubble", (3.0, -1.0, Z["foreground"])),
                  instance("Foreground_Weeds", (24.0, 0.4, Z["foreground"])),
                  instance("Foreground_Girder", (38.0, 1.0, Z["foreground"]))])]
    return {"outline": outline, "cup": cup, "platforms": [shell, LINTEL], "extras": extras, "width": (-4, 44),
            "tee": 0.0, "skip": [(-1.5, 1.5), (9.6, 20.4), (CUP_X - 1.0, CUP_X + 1.0)], "camera": (2.2, 3.0, -25)}


def circle_arc(cx, cy, r, n=10):
    import math
    return [(round(cx + r * math.cos(math.pi * k / n), 3), round(cy + r * math.sin(math.pi * k / n), 3))
            for k in range(n + 1)]


def arch_window(x, y0, y1, half=0.28):
    import math
    top = y1 - half
    arc = [(round(x + half * math.cos(math.pi * k / 8), 3), round(top + half * math.sin(math.pi * k / 8), 3))
           for k in range(9)]
    return [(x - half, y0), (x + half, y0)] + arc + [(x - half, y0 + 0.001)] if False else \
        [(x + half, y0)] + arc + [(x - half, y0)]


# ---- Hole26, the pasture -----------------------------------------------------------------------------
# Grass at y 0.6; the cow stands at x 12 facing the tee, the hollow behind her (x 12.8..14.2, 0.16 deep)
# is where her tail reaches; a stone wall at x 19; the cup on a raised green at x 40; the rabbit's burrow at
# x 28.
COW_X = 12.0


def hole26():
    controls = [(-6.0, 2.8), (-4.0, 1.9), (-2.5, 0.8), (-1.2, 0.6), (1.2, 0.6), (5.0, 0.75), (9.0, 0.7),
                (11.6, 0.62)]
    outline = [p for p in smooth_profile(controls, 0.25) if p[0] < 12.0]
    outline += [(12.0, 0.62), (12.5, 0.6), (12.9, 0.5), (13.2, 0.45), (13.8, 0.45), (14.1, 0.5), (14.6, 0.62)]
    outline += flat(15.0, 18.6, 0.62) + [(18.7, 1.5), (19.5, 1.5), (19.6, 0.62)] + flat(20.0, 48.0, 0.62)
    outline += [(51.0, 1.2), (54.0, 3.0), (56.0, 3.6)]
    from creature_holes_art import green
    outline, cup = green(outline, 40.0)
    sil = ca.play_sil(ORDER["wreck"])
    stones = [(18.7, 0.62, 19.1, 1.05), (19.1, 0.62, 19.6, 1.0), (18.75, 1.05, 19.2, 1.5), (19.2, 1.0, 19.55, 1.5)]
    for k, (a, b, c, d) in enumerate(stones):
        sil.polygon("Stone%d" % k, [(a + 0.02, b), (c - 0.02, b), (c, d - 0.03), (a, d - 0.02)])
    for k, x in enumerate((3.0, 4.4, 5.8)):
        sil.polygon("Post%d" % k, rect_points(x - 0.05, 0.7, x + 0.05, 1.55))
    sil.polygon("Rail", [(2.9, 1.3), (5.9, 1.38), (5.9, 1.44), (2.9, 1.36)])
    burrow = shape_obj("Burrow", shape_polygon(circle_points(28.0, 0.62, 0.32, 12, 0.0, 3.14159, 0.16),
                                               "#070608"), ORDER["groundDetail"])
    extras = [obj("Pasture", children=sil.children() + [burrow]),
              instance("Prop_Bench", (8.0, 0.7, 0.6)),
              obj("Foreground", children=[
                  instance("Foreground_Weeds", (-3.0, -1.2, Z["foreground"])),
                  instance("Foreground_Fence", (22.0, -1.0, Z["foreground"])),
                  instance("Foreground_Weeds", (49.0, -1.0, Z["foreground"]))])]
    return {"outline": outline, "cup": cup, "platforms": [], "extras": extras, "width": (-4, 56), "tee": 0.0,
            "skip": [(-1.5, 1.5), (11.0, 14.8), (18.5, 19.8), (27.4, 28.6), (39.0, 41.0)],
            "camera": (2.2, 3.2, -25)}


# ---- Hole16, the metro -------------------------------------------------------------------------------
# The near platform at y 0 (x -4..8); the track bed at y -1.3 from x 8 to the far platform's edge; the train
# standing in it from x 9.5 to 27.5, its roof at y 1.4 (its ends bevelled out to x 9.2 and 27.8); the far
# platform x 27.9..40 at y 0 with the boy and the flag at x 36, fenced from the train by full-height screen
# doors (x 27.9..28.4, the platform up to the station's ceiling at 6.5) until the switch opens them; the
# tunnel's mouth at x 40, its ceiling at 3.2, its floor level with the platforms; past the tunnel the exit
# platform x 48..58 where the flag goes. The far platform's edge stands closer to the train's end than a
# ball is wide (0.16), so a ball off the doors drops back onto the roof: the roof's right end, in the
# corner with the doors, is the nearest a first stroke can come to rest to the cup.
TRAIN = (9.5, 27.5, 1.4)
STATION_CEILING = 6.5
FAR_EDGE = 27.9
DOORS = (FAR_EDGE, 28.4)
# The doors' two leaves meet here; opening, the upper one slides up behind the ceiling and the lower one down
# into the platform (by DOOR_TRAVEL each, see ScreenDoorLook).
DOOR_MEET = 3.25
DOOR_TRAVEL = 3.35
DOOR_ORDER = ORDER["wreck"] - 1


def train_body():
    x0, x1, roof = TRAIN
    return [(x0, -1.0), (x1, -1.0), (x1 + 0.25, -0.6), (x1 + 0.3, roof - 0.3), (x1, roof), (x0, roof),
            (x0 - 0.3, roof - 0.3), (x0 - 0.25, -0.6)]


def undercarriage():
    x0, x1, _ = TRAIN
    return rect_points(x0 - 0.2, -1.35, x1 + 0.2, -0.95)


def door_leaf(name, ident, y0, y1, meet_at_top):
    """One leaf of the screen doors, drawn from its own corner (x 0, y 0): a metal frame round a tall pane of
    glass with its reflections, the rubber seal on the edge where the leaves meet, and the orange safety band
    a glass door carries at eye height."""
    w, h = DOORS[1] - DOORS[0], y1 - y0
    # Tinted a little bluer and darker than the tiles behind it, so the pane reads as glass over the wall.
    glass = rgba("#8fb3c2", 0.45)
    frame = "#1f2128"
    kids = [shape_obj("Glass", shape_polygon(rect_points(0.05, 0.05, w - 0.05, h - 0.05), glass, rgba("#cfe3ea", 0.22),
                                             "Vertical"), DOOR_ORDER),
            shape_obj("Frame", shape_line(rect_points(0.035, 0.035, w - 0.035, h - 0.035), 0.07, frame, True),
                      DOOR_ORDER),
            shape_obj("Lit", shape_line([(w - 0.01, 0.06), (w - 0.01, h - 0.06)], 0.025, rgba(ca.RIM, 0.55)),
                      DOOR_ORDER)]
    for k, (a, b) in enumerate(((0.3, 0.75), (0.55, 0.9))):
        kids.append(shape_obj("Glint%d" % k, shape_line([(0.1, h * a), (w - 0.1, h * a + 0.35)], 0.03,
                                                        rgba("#eef6f8", 0.55 if k == 0 else 0.35)), DOOR_ORDER))
    seal_y = h - 0.02 if meet_at_top else 0.02
    kids.append(shape_obj("Seal", shape_line([(0.02, seal_y), (w - 0.02, seal_y)], 0.05, "#0b0a0d"), DOOR_ORDER))
    if meet_at_top:
        kids.append(shape_obj("SafetyBand", shape_polygon(rect_points(0.06, 1.35, w - 0.06, 1.47), rgba(ca.CLOTH, 0.75)),
                              DOOR_ORDER))
    leaf = obj(name, position=(DOORS[0], y0, 0.0), children=kids)
    leaf["id"] = ident
    return leaf


def screen_doors():
    """The platform screen doors between the train's end and the far platform: a header under the ceiling with
    its lamp, a sill on the platform, and the two leaves (ids doorUpper, doorLower) that ScreenDoorLook slides
    apart when the switch opens the way. The header and sill are drawn over the leaves, the ceiling and the
    platform's body hide them once open."""
    x0, x1 = DOORS
    header = [shape_obj("Header", shape_polygon(rect_points(x0 - 0.06, STATION_CEILING - 0.32, x1 + 0.06,
                                                            STATION_CEILING), "#1d1e24"), ORDER["cup"]),
              shape_obj("HeaderRim", shape_line([(x0 - 0.06, STATION_CEILING - 0.33), (x1 + 0.06, STATION_CEILING - 0.33)],
                                                0.03, rgba(ca.RIM, 0.7)), ORDER["cup"]),
              shape_obj("Lamp", shape_circle(0.06, "#e8a04a", 12), ORDER["cup"],
                        ((x0 + x1) / 2, STATION_CEILING - 0.16)),
              shape_obj("Sill", shape_polygon(rect_points(x0 - 0.02, -0.03, x1 + 0.04, 0.05), "#2c2e36"),
                        ORDER["groundRim"]),
              shape_obj("SillRim", shape_line([(x0 - 0.02, 0.055), (x1 + 0.04, 0.055)], 0.02, rgba(ca.RIM, 0.8)),
                        ORDER["groundRim"])]
    leaves = [door_leaf("UpperLeaf", "doorUpper", DOOR_MEET, STATION_CEILING - 0.3, False),
              door_leaf("LowerLeaf", "doorLower", 0.02, DOOR_MEET, True)]
    return obj("ScreenDoors", children=leaves + header)


def hole16():
    bed = -1.3
    outline = [(-6.0, 3.0), (-4.6, 3.0), (-4.5, 0.0)] + flat(-4.0, 7.9, 0.0)
    outline += [(8.0, bed)] + flat(8.1, FAR_EDGE - 0.05, bed) + [(FAR_EDGE, 0.0)]
    far = flat(FAR_EDGE + 0.1, 39.9, 0.0)
    far = [p for p in far if abs(p[0] - 36.0) > 0.3]
    outline += [p for p in far if p[0] < 36.0] + pit_notch(36.0, 0.0) + [p for p in far if p[0] > 36.0]
    # The tunnel's floor is the maintenance walk beside the track, level with the platforms.
    outline += flat(40.0, 48.0, 0.0)
    exitp = [p for p in flat(48.1, 58.0, 0.0) if abs(p[0] - 54.0) > 0.3]
    outline += [p for p in exitp if p[0] < 54.0] + pit_notch(54.0, 0.0) + [p for p in exitp if p[0] > 54.0]
    outline += [(58.1, 4.0), (60.0, 4.0)]
    x0, x1, roof = TRAIN
    body = train_body()
    train = ca.play_sil(ORDER["wreck"])
    train.polygon("Car", body, "#18161c")
    kids = []
    for k in range(6):
        wx = x0 + 0.8 + k * 2.9
        kids.append(shape_obj("Window%d" % k, shape_polygon(rect_points(wx, 0.2, wx + 1.6, 0.95),
                                                            rgba("#c9b98a", 0.16)), ORDER["wreck"] + 1))
    for k, dx in enumerate((6.0, 12.0)):
        kids.append(shape_obj("Seam%d" % k, shape_line([(x0 + dx, -0.9), (x0 + dx, roof - 0.05)], 0.04,
                                                       rgba("#050406", 1.0)), ORDER["wreck"] + 1))
    kids.append(shape_obj("RoofRim", shape_line([(x0, roof + 0.01), (x1, roof + 0.01)], 0.04, rgba(ca.RIM, 0.9)),
                          ORDER["groundRim"]))
    # The skirt between the bogies reaches down to the track bed: no ball rolls in under the car.
    kids.append(shape_obj("Skirt", shape_polygon(undercarriage(), "#0c0b0e"), ORDER["wreck"]))
    for k, wx in enumerate((x0 + 1.5, x0 + 5.0, x1 - 5.0, x1 - 1.5)):
        kids.append(shape_obj("Wheel%d" % k, shape_circle(0.3, "#0a090c", 16), ORDER["wreck"] + 1, (wx, -1.0)))
    sil = ca.play_sil(ORDER["wreck"])
    ceiling = [(-6.0, STATION_CEILING), (40.0, STATION_CEILING), (40.0, 3.2), (48.0, 3.2), (48.0, STATION_CEILING),
               (60.0, STATION_CEILING), (60.0, 10.0), (-6.0, 10.0)]
    sil.polygon("Ceiling", ceiling)
    for k, x in enumerate((5.5, 33.0, 51.0)):
        sil.polygon("Pillar%d" % k, rect_points(x - 0.22, 0.0, x + 0.22, STATION_CEILING))
    sil.polygon("NearEdge", rect_points(7.6, -0.12, 8.0, 0.0))
    sil.polygon("FarEdge", rect_points(FAR_EDGE, -0.12, FAR_EDGE + 0.4, 0.0))
    tiles = obj("Tiles", position=(0, 0, 3.0), children=[
        shape_obj("Wall", shape_polygon([(-10, -2), (64, -2), (64, 8), (-10, 8)], "#5a5e68", "#a2a6b0", "Vertical"),
                  ORDER["near"]),
        shape_obj("Stripe", shape_polygon([(-10, 2.6), (64, 2.6), (64, 2.9), (-10, 2.9)], rgba("#ce7c37", 0.5)),
                  ORDER["near"] + 1)] + [
        shape_obj("Lamp%d" % k, shape_polygon([(x - 1.8, 6.4), (x + 1.8, 6.4), (x + 1.0, 0.5), (x - 1.0, 0.5)],
                                              rgba("#e8d9a0", 0.12), rgba("#e8d9a0", 0.0), "Vertical"),
                  ORDER["near"] + 2) for k, x in enumerate((4, 16, 28, 36, 52))])
    tunnel = shape_obj("TunnelMouth", shape_polygon([(40.0, 0.0), (48.0, 0.0), (48.0, 3.2), (40.0, 3.2)],
                                                    rgba("#050406", 0.85)), ORDER["wreck"] - 1)
    signs = [shape_obj("Sign%d" % k, shape_rounded_at(x, 4.6), ORDER["groundDetail"]) for k, x in
             enumerate((5.0, 35.0, 53.0))]
    extras = [tiles, obj("Station", children=sil.children() + [tunnel] + signs),
              obj("Train", children=train.children() + kids), screen_doors(),
              obj("Foreground", children=[
                  instance("Foreground_Girder", (12.0, 5.0, Z["foreground"])),
                  instance("Foreground_Wires", (44.0, 4.5, Z["foreground"]))])]
    ceiling_platform = ceiling
    return {"outline": outline, "cup": (36.0, 0.0), "platforms": [body, undercarriage(), ceiling_platform],
            "extras": extras, "width": (-4, 58), "tee": 0.0,
            "skip": [(-1.5, 1.5), (7.5, DOORS[1] + 0.2), (35.5, 36.5), (53.5, 54.5)],
            "camera": (2.2, 2.0, -22), "cupInGround": True}


def shape_rounded_at(x, y):
    return {"kind": "Polygon", "points": pts(rect_points(x - 0.8, y - 0.3, x + 0.8, y + 0.3)),
            "color": rgba("#0b1523", 0.85)}


HOLES = {"Hole16": hole16, "Hole19": hole19, "Hole20": hole20, "Hole22": hole22, "Hole26": hole26}
DESCRIPTIONS = {"Hole19": "the skylight: the pane x 17..20 at y 5.85, the court below it with the cup at x 24.5",
                "Hole16": "the metro: the train x 9.5..27.5 with its roof at 1.4, the screen doors at x 27.9..28.4, the flag at x 36, later at x 54",
                "Hole20": "the monument: the hand's palm x 19.6..23 at y 5.8 with the cup at x 20.05 under the curled thumb",
                "Hole22": "the ruin: the shell x 10..20, dark inside, the cup at x 23 under the fallen lintel",
                "Hole26": "the pasture: the cow at x 12 with the hollow behind her, the cup at x 40"}


def main():
    prefabs = os.path.join(ASSETS, "prefabs")
    data = os.path.join(ASSETS, "data")

    def prefab(name, doc):
        write_json(os.path.join(prefabs, name + ".json"), doc)

    for hole in sys.argv[1:] or HOLES:
        plan = HOLES[hole]()
        outline = plan["outline"]
        in_ground = plan.get("cupInGround", True)
        names = ca.write_hole_backdrop(hole, BACKDROPS[hole], outline, plan["cup"][0] if in_ground else None, plan["skip"])
        doc = ca.ground_data(outline, plan["platforms"])
        doc["cup"] = [r3(plan["cup"][0]), r3(plan["cup"][1])]
        if hole == "Hole20":
            doc["palm"] = pts(hand_outline())
            doc["fingers"] = pts([(round(x - HAND_PIVOT[0], 3), round(y - ART_BASE, 3)) for x, y in FINGERS_HOOD])
        write_json(os.path.join(data, hole + "_ground.json"), doc)
        ca.write_art_preview(hole, plan, names, height_of(outline, plan["tee"]), DESCRIPTIONS[hole])
        print(hole, "cup", plan["cup"])


if __name__ == "__main__":
    main()
