#!/usr/bin/env python3
"""Writes the art of the conveyor holes: Hole11 (the dry dock), Hole12 (the factory), Hole13 (the pipe works)
and Hole15 (the metro entrance). For each: its sky and three backdrop
layers in the hole's palette, the drawn ground, its props (the mechanisms' moving parts among them), the
ground outline (assets/data/<Hole>_ground.json) and the preview scene (assets/scenes/ArtPreview_<Hole>.json).
The shared pieces and the look come from course_art.py (docs/art.md); the gameplay is added by
assets/scenes/authoring/build_mechanism_holes.py.

Run from anywhere: python3 assets/prefabs/authoring/conveyor_holes_art.py
"""

import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import course_art as ca  # noqa: E402
import hazard_holes_art as hh  # noqa: E402
from artkit import (Silhouettes, catenary, circle_points, instance, obj, pts, r3, rect_points, rgba,  # noqa: E402
                    shape_circle, shape_line, shape_obj, shape_polygon, write_json)

ASSETS = ca.ASSETS
ORDER, Z, RIM, DARK = ca.ORDER, ca.Z, ca.RIM, ca.DARK

# The dock is a `bluish` hole (cold morning, #8FB3C2): a pale sea haze at the horizon.
ca.SKIES.update({
    "Hole11": {"horizon": "#d9e3e2", "mid": "#b4c9d0", "zenith": "#7c93a2", "sun": (-2.0, 6.0)},
    # The factory is `medium` (smoke noon): a yellowed, smoky sky.
    "Hole12": {"horizon": "#ddc9a8", "mid": "#c8b294", "zenith": "#8f8379", "sun": (30.0, 9.0)},
    # The pipe works is `medium` too, a little greyer: the sky shows only through the hall's high windows.
    "Hole13": {"horizon": "#d6c6ad", "mid": "#c0ae97", "zenith": "#8a8079", "sun": (34.0, 4.5)},
    # The metro entrance is `dark` (night, #2B2E3A): a cold dusk over the street, lamps below ground.
    "Hole15": {"horizon": "#b4b8c0", "mid": "#a3a8b3", "zenith": "#8a8f9b", "sun": (-8.0, 3.5)},
})

BACKDROPS = {
    "Hole11": (("low", 1111), ("cranes", 1121), ("pylons", 1131)),
    "Hole12": (("towers", 1212), ("burnt", 1222), ("pylons", 1232)),
    "Hole13": (("highrise", 1313), ("cranes", 1323), ("pylons", 1333)),
    "Hole15": (("towers", 1515), ("burnt", 1525), ("trees", 1535)),
}


def play_sil(order):
    return Silhouettes(DARK, order, RIM, (0.02, 0.026))


def garbage_bag():
    """A tied sack hanging from a hook on the overhead line; its origin is the sack's middle."""
    sil = play_sil(ORDER["wreck"])
    sack = circle_points(0.0, -0.05, 0.42, 18, ry=0.36)
    sil.polygon("Sack", sack)
    sil.polygon("Neck", [(-0.1, 0.26), (0.1, 0.26), (0.05, 0.42), (-0.05, 0.42)])
    sil.line("Hook", [(0.0, 0.42), (0.0, 1.25)], 0.03, rgba("#1d1b20"))
    sil.line("Fold", [(-0.2, -0.05), (-0.05, 0.12), (0.15, 0.02)], 0.03, rgba("#2a2629"))
    return {"comment": "A garbage bag of the dry dock's bag line (conveyor_holes_art.py).",
            "root": obj("GarbageBag", children=sil.children())}


def bollard():
    sil = play_sil(ORDER["prop"])
    sil.polygon("Post", [(-0.14, 0.0), (0.14, 0.0), (0.11, 0.42), (-0.11, 0.42)])
    sil.polygon("Cap", [(-0.2, 0.42), (0.2, 0.42), (0.2, 0.5), (-0.2, 0.5)])
    return {"comment": "A mooring bollard (conveyor_holes_art.py).", "root": obj("Bollard", children=sil.children())}


def gantry(x0, x1, top):
    """Two lattice towers with the bag line slung between them."""
    sil = play_sil(ORDER["prop"])
    for name, x in (("West", x0), ("East", x1)):
        sil.polygon(name + "Leg", [(x - 0.22, -1.8), (x + 0.22, -1.8), (x + 0.1, top + 0.3), (x - 0.1, top + 0.3)])
        for k in range(5):
            y = -1.4 + k * (top + 1.4) / 5.0
            sil.line(name + "Brace%d" % k, [(x - 0.2, y), (x + 0.18, y + 0.7)], 0.04)
        sil.polygon(name + "Head", [(x - 0.35, top + 0.3), (x + 0.35, top + 0.3), (x + 0.35, top + 0.5),
                                    (x - 0.35, top + 0.5)])
    sil.line("Line", catenary((x0, top + 0.35), (x1, top + 0.35), 0.15), 0.04, rgba("#1d1b20"))
    return sil.children()


def crates():
    """Two shipping crates stacked on the quay, 1.6 wide and 1.5 high; the solid is their outline."""
    sil = play_sil(ORDER["wreck"])
    low = rect_points(-0.8, 0.0, 0.8, 0.8)
    high = rect_points(-0.55, 0.8, 0.6, 1.5)
    sil.polygon("Low", low)
    sil.polygon("High", high)
    for k in range(4):
        x = -0.6 + 0.4 * k
        sil.line("Rib%d" % k, [(x, 0.08), (x, 0.72)], 0.04, rgba("#2a2629"))
    outline = [(-0.8, 0.0), (0.8, 0.0), (0.8, 0.8), (0.6, 0.8), (0.6, 1.5), (-0.55, 1.5), (-0.55, 0.8),
               (-0.8, 0.8)]
    return {"comment": "Shipping crates on the quay (conveyor_holes_art.py).",
            "root": obj("Crates", children=sil.children())}, outline


def hole11():
    """The dry dock: the west quay with the tee, the basin x 8..24 with garbage at its bottom and the bag line
    above it, the east quay with the cup."""
    quay = 1.0
    floor = -1.6
    basin = (8.0, 24.0)
    cup = (42.0, quay)
    outline = [(-6.0, 3.2), (-4.6, 3.0), (-4.2, quay)]
    outline += [(x, quay) for x in (-2.0, 2.0, 5.0)]
    outline += [(basin[0], quay), (basin[0] + 0.05, floor), (basin[1] - 0.05, floor), (basin[1], quay)]
    outline += [(x, quay) for x in (27.0, 30.0, 34.0, 38.0, 40.0, 44.0, 46.0)]
    outline += [(47.5, 1.6), (48.5, 3.2), (50.0, 4.0)]
    outline, cup = hh.dished(outline, cup[0], half=0.8, depth=0.14)
    heap = []
    for k in range(9):
        x = basin[0] + 0.4 + k * (basin[1] - basin[0] - 0.8) / 8.0
        heap.append((x, floor + 0.35 + 0.12 * ((k * 7) % 3)))
    rubbish = [(basin[0] + 0.05, floor)] + heap + [(basin[1] - 0.05, floor)]
    quay_edges = [shape_obj("Kerb%d" % i, shape_polygon(rect_points(x - 0.3, quay - 0.05, x + 0.3, quay + 0.06),
                                                        rgba("#2a2a30")), ORDER["groundDetail"])
                  for i, x in enumerate((basin[0] - 0.3, basin[1] + 0.3))]
    crate_prefab, crate_outline = crates()
    crate_x = 37.0
    solids = [{"tag": "Ground", "points": [(x + crate_x, y + quay) for x, y in crate_outline], "bounciness": 0.3}]
    extras = [
        instance("Prop_Crates", (crate_x, quay, 0.0)),
        obj("Gantry", children=gantry(basin[0] - 0.6, basin[1] + 0.6, 4.6)),
        obj("Rubbish", children=[shape_obj("Heap", shape_polygon(rubbish, rgba("#1f1c1a")), ORDER["groundDetail"])]
            + quay_edges),
        instance("Prop_Bollard", (4.0, quay, 0.0)),
        instance("Prop_Bollard", (27.0, quay, 0.0)),
        instance("Prop_Sign", (29.0, quay, 0.6), rotation=-4),
        instance("Prop_Bollard", (33.0, quay, 0.0)),
        obj("Foreground", children=[
            instance("Foreground_Rubble", (-3.0, -1.2, Z["foreground"])),
            instance("Foreground_Lamp", (20.0, -1.0, Z["foreground"])),
            instance("Foreground_Weeds", (45.0, -1.0, Z["foreground"]))]),
    ]
    return {"outline": outline, "cup": cup, "solids": solids, "extras": extras,
            "prefabs": {"Prop_GarbageBag": garbage_bag(), "Prop_Bollard": bollard(), "Prop_Crates": crate_prefab},
            "width": (-4, 48), "tee": 0.0,
            "skip": [(-1.5, 1.5), (basin[0] - 0.5, basin[1] + 0.5)], "camera": (2.2, 3.1, -25),
            "basin": basin, "floor": floor}


def toxic_pit(name, x0, x1, top, depth):
    """A pool of green muck sunk into the floor: a glow on its surface and a few bubbles rising."""
    bubbles = {"type": "ParticleSystem", "rateOverTime": 1.5 * (x1 - x0), "startLifetime": 1.6, "startSpeed": 0.25,
               "startSize": 0.06, "startColor": rgba("#b6e25a", 0.8), "endColor": rgba("#9fd04a", 0.0),
               "boxSize": [x1 - x0 - 0.4, 0.05, 0], "direction": [0, 1], "spreadAngle": 10, "gravity": [0, 0.1],
               "maxParticles": 30, "randomSeed": int(x0 * 10), "sortingOrder": ORDER["groundDetail"]}
    pool = [(x0 + 0.05, top - 0.12), (x1 - 0.05, top - 0.12), (x1 - 0.1, top - depth + 0.02), (x0 + 0.1, top - depth + 0.02)]
    return obj(name, children=[
        shape_obj("Muck", shape_polygon(pool, rgba("#3f5a1c", 0.95), rgba("#1d2a10", 0.95), "Vertical"),
                  ORDER["groundDetail"]),
        shape_obj("Glow", shape_polygon([(x0, top - 0.12), (x1, top - 0.12), (x1, top + 0.5), (x0, top + 0.5)],
                                        rgba("#9fd04a", 0.14), rgba("#9fd04a", 0.0), "Vertical"), ORDER["groundDetail"]),
        obj("Bubbles", position=((x0 + x1) / 2, top - 0.15, 0), components=[bubbles])])


def chimney_stack():
    sil = play_sil(ORDER["prop"])
    sil.polygon("Stack", [(-0.5, 0.0), (0.5, 0.0), (0.35, 7.0), (-0.35, 7.0)])
    sil.polygon("Lip", [(-0.45, 7.0), (0.45, 7.0), (0.45, 7.25), (-0.45, 7.25)])
    for k in range(3):
        y = 1.5 + 2.0 * k
        sil.line("Band%d" % k, [(-0.46 + 0.02 * k, y), (0.46 - 0.02 * k, y)], 0.06, rgba("#2a2629"))
    return {"comment": "A factory chimney (conveyor_holes_art.py).", "root": obj("Chimney", children=sil.children())}


def factory_wall(x0, x1, top, floor):
    """The yard wall: brick piers and a capping; its solid is the plain rectangle."""
    sil = play_sil(ORDER["wreck"])
    sil.polygon("Wall", rect_points(x0, floor, x1, top))
    sil.polygon("Cap", rect_points(x0 - 0.12, top, x1 + 0.12, top + 0.15))
    for k in range(int((top - floor) / 0.5)):
        y = floor + 0.25 + 0.5 * k
        sil.line("Course%d" % k, [(x0 + 0.08, y), (x1 - 0.08, y)], 0.03, rgba("#2a2629"))
    return sil.children()


def hole12():
    """The factory: the tee on the loading floor, a toxic pool x 8..13, the barrel conveyor over x 14..26 that
    crosses the low yard wall x 24..25 (a ramp x 22.2..24 leads up to it), the cup at x 28.5 in the yard and a
    second pool x 33..36 behind it. The barrels hang high enough over the wall for a pitch to pass beneath."""
    floor = 0.6
    pools = [(8.0, 13.0), (33.0, 36.0)]
    depth = 0.8
    wall = (24.0, 25.0, 3.4)
    cup = (28.5, floor)
    outline = [(-6.0, 3.2), (-4.6, 3.0), (-4.2, floor)]
    outline += [(x, floor) for x in (-2.0, 2.0, 5.0)]
    for a, b in pools:
        outline += [(a, floor), (a + 0.05, floor - depth), (b - 0.05, floor - depth), (b, floor)]
        if a == 8.0:
            # A loading ramp up to the yard wall: a ball that runs up to the wall rolls back and rests
            # clear of it, where a pitch can go over the wall and under the barrels.
            outline += [(x, floor) for x in (16.0, 18.0, 20.5, 22.2)] + [(24.0, floor + 0.9), (25.0, floor + 0.9)]
            outline += [(x, floor) for x in (25.02, 26.0, 27.0, 30.0, 31.0, 32.0)]
    outline += [(x, floor) for x in (37.0, 39.0)]
    outline += [(40.5, 1.6), (41.5, 3.4), (43.0, 4.0)]
    outline, cup = hh.dished(outline, cup[0], half=0.8, depth=0.14)
    solids = [{"tag": "Ground", "points": rect_points(wall[0], floor - 0.05, wall[1], wall[2]), "bounciness": 0.3}]
    extras = [toxic_pit("Pool%d" % i, a, b, floor, depth) for i, (a, b) in enumerate(pools)]
    extras += [
        obj("YardWall", children=factory_wall(wall[0], wall[1], wall[2], floor - 0.05)),
        instance("Prop_Chimney", (-1.5, floor, 3.0)),
        instance("Prop_Chimney", (38.0, floor, 4.0)),
        instance("Prop_Barrier", (6.5, floor, 0.6)),
        instance("Prop_Tyres", (27.0, floor, 0.6)),
        obj("Foreground", children=[
            instance("Foreground_Girder", (-3.0, -1.2, Z["foreground"])),
            instance("Foreground_Rubble", (19.0, -1.0, Z["foreground"])),
            instance("Foreground_Weeds", (41.0, -1.0, Z["foreground"]))]),
    ]
    return {"outline": outline, "cup": cup, "solids": solids, "extras": extras,
            "prefabs": {"Prop_Chimney": chimney_stack()}, "width": (-4, 42), "tee": 0.0,
            "skip": [(-1.5, 1.5), (23.5, 25.5)] + [(a - 0.4, b + 0.4) for a, b in pools], "camera": (2.2, 3.1, -25)}


def green(outline, cx, half=3.0, rise=0.7, face=0.25):
    """A raised green round the cup: a ball rolling in stops at its foot, so the cup is pitched at."""
    base = hh.height_of(outline, cx)
    left = [p for p in outline if p[0] < cx - half]
    right = [p for p in outline if p[0] > cx + half]
    pad = [(cx - half, base), (cx - half + face, base + rise), (cx + half - face, base + rise), (cx + half, base)]
    return hh.dished(left + pad + right, cx)


def hall(name, x0, x1, floor, ceiling, lamps, top_color, low_color):
    """The inside of a works hall seen past the play plane: a brick back wall lit from below, piers, the
    light of hanging lamps, and the high windows where the sky gets in."""
    kids = [shape_obj("Wall", shape_polygon([(x0 - 4, floor - 3), (x1 + 4, floor - 3), (x1 + 4, ceiling + 0.6),
                                             (x0 - 4, ceiling + 0.6)], low_color, top_color, "Vertical"),
                      ORDER["near"])]
    for k, x in enumerate(range(int(x0), int(x1) + 1, 6)):
        kids.append(shape_obj("Pier%d" % k, shape_line([(x, floor - 1.0), (x, ceiling)], 0.3, rgba("#5a5249", 0.85)),
                              ORDER["near"] + 1))
    for k, x in enumerate(range(int(x0) + 3, int(x1), 6)):
        win = rect_points(x - 1.1, ceiling - 1.5, x + 1.1, ceiling - 0.5)
        kids.append(shape_obj("Window%d" % k, shape_polygon(win, rgba("#e8dcc6", 0.55), rgba("#cbb89e", 0.35),
                                                            "Vertical"), ORDER["near"] + 1))
        kids.append(shape_obj("Mullion%d" % k, shape_line([(x, ceiling - 1.5), (x, ceiling - 0.5)], 0.06,
                                                          rgba("#4a433c", 0.9)), ORDER["near"] + 2))
    for k, x in enumerate(lamps):
        kids.append(shape_obj("Lamp%d" % k, shape_polygon([(x - 0.25, ceiling - 0.2), (x + 0.25, ceiling - 0.2),
                                                           (x + 2.0, floor + 0.2), (x - 2.0, floor + 0.2)],
                                                          rgba("#f0d9a2", 0.16), rgba("#f0d9a2", 0.02), "Vertical"),
                              ORDER["near"] + 2))
    return obj(name, position=(0, 0, 3.0), children=kids)


def back_pipes(x0, x1, floor, ceiling, rng):
    """Pipe runs along the back wall, a tank or two and their valves: the works' plumbing, no gameplay."""
    sil = Silhouettes("#3a3530", ORDER["prop"], rgba(RIM, 0.5), (0.02, 0.026))
    for k in range(3):
        y = floor + 1.2 + k * (ceiling - floor - 2.2) / 2.0
        sil.line("Run%d" % k, [(x0, y), (x1, y)], 0.16 - 0.03 * k, rgba("#3a3530"))
        x = x0 + rng.uniform(1.0, 4.0)
        while x < x1 - 1.0:
            sil.polygon("Flange%d_%d" % (k, int(x * 10)), rect_points(x - 0.06, y - 0.14, x + 0.06, y + 0.14))
            x += rng.uniform(3.0, 6.0)
    for k, x in enumerate((x0 + 5.5, x1 - 7.0)):
        sil.polygon("Tank%d" % k, circle_points(x, floor + 1.6, 1.2, 20, ry=1.5))
        sil.polygon("TankFoot%d" % k, rect_points(x - 0.9, floor - 0.05, x + 0.9, floor + 0.35))
        sil.line("TankRise%d" % k, [(x, floor + 3.0), (x, ceiling)], 0.14, rgba("#3a3530"))
    return obj("BackPipes", position=(0, 0, 0.7), children=sil.children())


def partition(x0, x1, floor, ceiling):
    """The hall's dividing wall with a barred gate the golfer walks through; the ball only gets past in the
    pipe. Its solid is the plain rectangle."""
    sil = play_sil(ORDER["wreck"])
    sil.polygon("Wall", rect_points(x0, 2.4, x1, ceiling + 0.1))
    sil.polygon("Jamb", rect_points(x0, floor - 0.05, x0 + 0.14, 2.4))
    sil.polygon("Lintel", rect_points(x0 - 0.08, 2.3, x1 + 0.08, 2.5))
    bars = [x0 + 0.14 + k * (x1 - x0 - 0.14) / 6.0 for k in range(1, 7)]
    for k, x in enumerate(bars):
        sil.line("Bar%d" % k, [(x, floor - 0.02), (x, 2.32)], 0.05, rgba("#1d1b20"))
    sil.line("Rail", [(x0, 1.4), (x1, 1.4)], 0.05, rgba("#1d1b20"))
    for k in range(int((ceiling - 2.6) / 0.5)):
        y = 2.75 + 0.5 * k
        sil.line("Course%d" % k, [(x0 + 0.06, y), (x1 - 0.06, y)], 0.03, rgba("#2a2629"))
    return sil.children()


def flap_frame(x, floor):
    """The non-return flap's hood: a hinge block on a post; the flap itself is drawn by the builder."""
    sil = play_sil(ORDER["wreck"])
    sil.polygon("Post", rect_points(x - 0.06, floor, x + 0.06, floor + 1.05))
    sil.polygon("Hood", [(x - 0.3, floor + 0.95), (x + 0.3, floor + 0.95), (x + 0.22, floor + 1.15),
                         (x - 0.22, floor + 1.15)])
    return sil.children()


def hole13():
    """The pipe works: a hall under a roof at y 6 split by a wall at x 14.3..15.1. West: the tee, a belt
    x 4..10 running east, the pipe's funnel in a hollow x 12.2..14.0. East: the pipe's spout at x 17.6,
    a belt x 16.2..23 running east, the non-return flap at x 24.4, the cup on a raised green at x 31. The
    funnel's hollow has a flat bottom only as wide as the mouth, so a ball settling there is taken."""
    floor = 0.6
    ceiling = 6.0
    wall = (14.3, 15.1)
    outline = [(-6.0, ceiling), (-4.6, ceiling), (-4.4, floor)]
    outline += [(x, floor) for x in (-2.0, 2.0, 4.0, 10.0, 12.0)]
    outline += [(12.3, floor), (12.9, floor - 0.3), (13.3, floor - 0.3), (13.9, floor)]
    outline += [(x, floor) for x in (14.3, 15.1, 16.0, 20.0, 23.0, 25.0, 27.0)]
    outline += [(x, floor) for x in (35.0, 37.0, 38.6)] + [(38.8, ceiling), (42.0, ceiling)]
    outline, cup = green(outline, 31.0, half=2.6, rise=0.6)
    roof = [(-6.0, ceiling), (42.0, ceiling), (42.0, ceiling + 4.0), (-6.0, ceiling + 4.0)]
    solids = [{"tag": "Ground", "points": roof, "bounciness": 0.2},
              {"tag": "Ground", "points": rect_points(wall[0], floor - 0.05, wall[1], ceiling + 0.05),
               "bounciness": 0.3}]
    rng = random.Random(1313)
    extras = [
        hall("Hall", -6.0, 42.0, floor, ceiling, (3.0, 11.0, 19.0, 27.0, 34.0), "#b8a68e", "#6e655a"),
        back_pipes(-4.0, 38.0, floor, ceiling, rng),
        shape_obj("Roof", shape_polygon(roof, DARK), ORDER["ground"]),
        shape_obj("RoofRim", shape_line([(-6.0, ceiling - 0.01), (42.0, ceiling - 0.01)], 0.04, rgba(RIM, 0.6)),
                  ORDER["groundRim"]),
        obj("Partition", children=partition(wall[0], wall[1], floor, ceiling)),
        obj("FlapFrame", children=flap_frame(24.4, floor)),
        instance("Prop_Barrier", (2.6, floor, 0.6)),
        instance("Prop_Sign", (36.0, floor, 0.6), rotation=3),
        obj("Foreground", children=[
            instance("Foreground_Girder", (-3.0, -1.2, Z["foreground"])),
            instance("Foreground_Girder", (21.0, -1.4, Z["foreground"])),
            instance("Foreground_Rubble", (38.0, -1.0, Z["foreground"]))]),
    ]
    return {"outline": outline, "cup": cup, "solids": solids, "extras": extras, "prefabs": {},
            "width": (-4, 40), "tee": 0.0,
            "skip": [(-1.5, 1.5), (3.5, 10.5), (12.0, 14.2), (15.8, 23.5), (27.5, 34.5)], "camera": (2.2, 2.6, -22)}


def stairs(x0, y0, x1, y1, n):
    """Treads cut into the ramp down to the platform, with a lit nosing on each."""
    kids = []
    for k in range(n):
        xa = x0 + (x1 - x0) * k / n
        xb = x0 + (x1 - x0) * (k + 1) / n
        ya = y0 + (y1 - y0) * k / n
        yb = y0 + (y1 - y0) * (k + 1) / n
        kids.append(shape_obj("Tread%d" % k, shape_polygon([(xa, ya), (xb, ya), (xb, yb)], "#201d24"),
                              ORDER["groundDetail"]))
        kids.append(shape_obj("Nosing%d" % k, shape_line([(xa, ya - 0.01), (xb, ya - 0.01)], 0.03,
                                                         rgba(RIM, 0.5)), ORDER["groundRim"]))
    return obj("Stairs", children=kids)


def platform_hall(x0, x1, floor, ceiling):
    """The concourse under the street: tiled wall, strip lights, a platform sign and a ticket barrier. It is
    seen only once the golfer is inside; until then the street's earth covers it."""
    tiles = [shape_obj("Tiles", shape_polygon([(x0, floor - 0.2), (x1, floor - 0.2), (x1, ceiling), (x0, ceiling)],
                                              "#3e4a55", "#5f6d78", "Vertical"), ORDER["prop"] - 1)]
    for k in range(int((ceiling - floor) / 0.4)):
        y = floor + 0.4 * (k + 1)
        tiles.append(shape_obj("Joint%d" % k, shape_line([(x0, y), (x1, y)], 0.015, rgba("#2c353e", 0.8)),
                               ORDER["prop"] - 1))
    for k, x in enumerate(range(int(x0) + 3, int(x1) - 1, 5)):
        tiles.append(shape_obj("Strip%d" % k, shape_polygon(rect_points(x - 0.8, ceiling - 0.14, x + 0.8, ceiling - 0.06),
                                                            rgba("#f3efd8", 0.95)), ORDER["prop"]))
        tiles.append(shape_obj("Glow%d" % k, shape_polygon([(x - 0.8, ceiling - 0.14), (x + 0.8, ceiling - 0.14),
                                                            (x + 2.2, floor), (x - 2.2, floor)],
                                                           rgba("#f3efd8", 0.12), rgba("#f3efd8", 0.0), "Vertical"),
                               ORDER["prop"]))
    sign = obj("Sign", position=(x0 + 9.0, ceiling - 0.75, 0), children=[
        shape_obj("Board", shape_polygon(rect_points(-1.3, -0.25, 1.3, 0.25), "#1c2a3a"), ORDER["prop"]),
        shape_obj("Band", shape_polygon(rect_points(-1.2, -0.06, 1.2, 0.06), rgba("#ce7c37")), ORDER["prop"] + 1)])
    return obj("Concourse", position=(0, 0, 0.5), children=tiles + [sign])


def hole15():
    """The metro entrance: the street y 2 with the tee, the stairs down x 12..20 to the platform at y -2.4,
    under the street's slab from x 16 (the tunnel: reverb, no radio); the cup on a raised plinth at x 32;
    the tunnel's end wall at x 44."""
    street = 2.0
    floor = -2.4
    slab = (16.0, 1.2)  # x where the slab over the tunnel starts, its underside
    outline = [(-6.0, 4.2), (-4.6, 4.0), (-4.2, street)]
    outline += [(x, street) for x in (-2.0, 2.0, 5.0, 9.0, 12.0)]
    outline += [(20.0, floor)] + [(x, floor) for x in (22.0, 26.0, 28.0, 36.0, 40.0, 43.8)]
    outline += [(44.0, street + 2.2), (47.0, street + 2.4)]
    outline, cup = green(outline, 32.0, half=2.4, rise=0.55)
    lid = [(slab[0], slab[1]), (44.0, slab[1]), (44.0, street), (slab[0], street)]
    solids = [{"tag": "Ground", "points": lid, "bounciness": 0.25}]
    sil = play_sil(ORDER["wreck"])
    sil.polygon("Canopy", [(11.4, 4.3), (17.2, 4.3), (17.2, 4.5), (11.4, 4.5)])
    sil.polygon("PostWest", rect_points(11.5, street, 11.65, 4.3))
    sil.line("Rail", [(12.0, street + 0.9), (16.0, floor + (street - floor) * 0.5 + 0.9)], 0.05, rgba("#1d1b20"))
    sil.polygon("Totem", rect_points(9.4, street, 9.55, street + 2.6))
    sil.circle("TotemSign", (9.47, street + 2.85), 0.32)
    extras = [
        platform_hall(slab[0], 44.0, floor, slab[1]),
        shape_obj("Slab", shape_polygon(lid, DARK), ORDER["ground"]),
        shape_obj("SlabRim", shape_line([(slab[0], street + 0.012), (44.0, street + 0.012)], 0.04, rgba(RIM, 0.9)),
                  ORDER["groundRim"]),
        stairs(12.0, street, 20.0, floor, 16),
        obj("Entrance", children=sil.children() + [
            shape_obj("TotemLight", shape_circle(0.22, rgba("#ce7c37", 0.95), 20), ORDER["wreck"] + 1,
                      (9.47, street + 2.85)),
            shape_obj("SlabEdge", shape_line([(slab[0], slab[1] + 0.01), (slab[0], street)], 0.05, rgba(RIM, 0.7)),
                      ORDER["groundRim"])]),
        instance("Prop_Bench", (4.0, street, 0.6)),
        instance("Prop_Barrier", (-1.2, street, 0.6)),
        obj("Foreground", children=[
            instance("Foreground_Lamp", (6.5, 0.2, Z["foreground"])),
            instance("Foreground_Fence", (40.0, -3.5, Z["foreground"])),
            instance("Foreground_Weeds", (-3.0, 0.4, Z["foreground"]))]),
    ]
    return {"outline": outline, "cup": cup, "solids": solids, "extras": extras, "prefabs": {},
            "width": (-4, 46), "tee": 0.0,
            "skip": [(-1.5, 1.5), (11.8, 45.0)], "camera": (2.2, 3.4, -24)}


HOLES = {"Hole11": hole11, "Hole12": hole12, "Hole13": hole13, "Hole15": hole15}
DESCRIPTIONS = {
    "Hole11": "the dry dock: the basin x 8..24 with garbage at its bottom, the bag line at y 5 above it, crates at x 37, "
              "the cup at x 42",
    "Hole12": "the factory: toxic pools x 8..13 and 33..36, the barrel conveyor over x 14..26 across the yard "
              "wall x 24..25, the cup at x 28.5",
    "Hole13": "the pipe works: a hall under a roof at y 6 split by a wall at x 14.3..15.1, a belt and the pipe's "
              "funnel west of it, the spout, a belt and the non-return flap east of it, the cup at x 31",
    "Hole15": "the metro entrance: the street at y 2, the stairs x 12..20 down to the platform at y -2.4 under "
              "the street's slab from x 16, the cup at x 32",
}


def build(hole):
    prefabs = os.path.join(ASSETS, "prefabs")
    plan = HOLES[hole]()
    for name, doc in plan["prefabs"].items():
        write_json(os.path.join(prefabs, name + ".json"), doc)
    outline = plan["outline"]
    names = ca.write_hole_backdrop(hole, BACKDROPS[hole], outline, plan["cup"][0], plan["skip"])
    doc = ca.ground_data(outline)
    doc["solids"] = [{"tag": s["tag"], "points": pts(s["points"]), "bounciness": s["bounciness"]}
                     for s in plan["solids"]]
    doc["cup"] = [r3(plan["cup"][0]), r3(plan["cup"][1])]
    write_json(os.path.join(ASSETS, "data", hole + "_ground.json"), doc)
    ca.write_art_preview(hole, plan, names, hh.height_of(outline, plan["tee"]), DESCRIPTIONS[hole])


if __name__ == "__main__":
    for h in (sys.argv[1:] or HOLES):
        build(h)
