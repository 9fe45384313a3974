#!/usr/bin/env python3
"""Writes the art of five holes that each teach one hazard or mechanism: Hole04 (the burning street),
Hole05 (the rooftops), Hole08 (the school yard), Hole23 (the storm fields) and Hole28 (the outhouse).
For each: its sky and three backdrop layers in the hole's palette, the drawn ground, its props, the
ground outline (assets/data/<Hole>_ground.json, with platforms and tagged solids) and the preview scene
(assets/scenes/ArtPreview_<Hole>.json). The shared pieces and the look come from course_art.py
(docs/art.md); the gameplay is added by assets/scenes/authoring/build_hazard_holes.py.

Run from anywhere: python3 assets/prefabs/authoring/hazard_holes_art.py
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import course_art as ca  # noqa: E402
from artkit import (Silhouettes, circle_points, instance, mix, obj, pts, r3, rect_points, rgba,  # noqa: E402
                    shape_circle, shape_line, shape_obj, shape_polygon, smooth_profile, sprite,
                    transform_points, write_json)

ASSETS = ca.ASSETS
ORDER, Z, RIM, DARK = ca.ORDER, ca.Z, ca.RIM, ca.DARK

# Skies follow the menu colour: `medium` (smoke noon, #B9A48F) for the street, the rooftops, the storm and
# the outhouse, `light` (ash dawn) for the school yard. The street burns: a warmer, redder horizon. The
# storm is the darkest noon of the course.
ca.SKIES.update({
    "Hole04": {"horizon": "#e0bd98", "mid": "#d0b39a", "zenith": "#9a8b86", "sun": (30.0, 5.0)},
    "Hole05": {"horizon": "#dccab2", "mid": "#d2c0a9", "zenith": "#a49a94", "sun": (6.0, 12.5)},
    "Hole08": {"horizon": "#f1dfc6", "mid": "#dec8b0", "zenith": "#9a9199", "sun": (-4.0, 4.0)},
    "Hole23": {"horizon": "#c8bcaa", "mid": "#b9ad9c", "zenith": "#8a8388", "sun": (60.0, 4.0)},
    "Hole28": {"horizon": "#dcc4a4", "mid": "#cdb69b", "zenith": "#a39590", "sun": (8.0, 3.8)},
})

BACKDROPS = {
    # hole: (far kind, seed), (mid kind, seed), (near kind, seed)
    "Hole04": (("towers", 404), ("burnt", 414), ("pylons", 424)),
    "Hole05": (("highrise", 505), ("cranes", 515), ("trees", 525)),
    "Hole08": (("low", 808), ("burnt", 818), ("trees", 828)),
    "Hole23": (("low", 2323), ("dunes", 2333), ("pylons", 2343)),
    "Hole28": (("low", 2828), ("dunes", 2838), ("trees", 2848)),
}


def play_sil(order):
    return Silhouettes(DARK, order, RIM, (0.02, 0.026))


def fire_pit(name, x0, x1, top, depth, seed):
    """Gas burning in a gutter: a glow in the trench and flames rising off it."""
    flames = {"type": "ParticleSystem", "rateOverTime": 26 * (x1 - x0), "startLifetime": 0.8, "startSpeed": 1.2,
              "startSize": 0.17, "startColor": rgba("#ffb35c", 0.85), "endColor": rgba("#ce7c37", 0.0),
              "boxSize": [x1 - x0 - 0.2, 0.05, 0], "direction": [0, 1], "spreadAngle": 14, "gravity": [0.15, 0.5],
              "maxParticles": 160, "randomSeed": seed, "sortingOrder": ORDER["groundDetail"]}
    embers = {"type": "ParticleSystem", "rateOverTime": 4 * (x1 - x0), "startLifetime": 2.2, "startSpeed": 0.9,
              "startSize": 0.035, "startColor": rgba("#ffd59a", 0.9), "endColor": rgba("#ce7c37", 0.0),
              "boxSize": [x1 - x0, 0.05, 0], "direction": [0.2, 1], "spreadAngle": 30, "gravity": [0.2, 0.1],
              "maxParticles": 40, "randomSeed": seed + 1, "sortingOrder": ORDER["groundDetail"]}
    glow = [(x0, top), (x1, top), (x1, top - depth), (x0, top - depth)]
    return obj(name, children=[
        shape_obj("Glow", shape_polygon(glow, rgba("#f39a45", 0.55), rgba("#ffab4a", 0.15), "Vertical"),
                  ORDER["groundDetail"]),
        shape_obj("Heat", shape_polygon([(x0 - 0.3, top), (x1 + 0.3, top), (x1, top + 1.2), (x0, top + 1.2)],
                                        rgba("#ffab4a", 0.12), rgba("#ffab4a", 0.0), "Vertical"),
                  ORDER["groundDetail"]),
        obj("Flames", position=((x0 + x1) / 2, top - depth + 0.08, 0), components=[flames]),
        obj("Embers", position=((x0 + x1) / 2, top - 0.05, 0), components=[embers]),
    ])


def pit(x0, x1, y, depth):
    return [(x0, y), (x0 + 0.02, y - depth), (x1 - 0.02, y - depth), (x1, y)]


def dished(outline, cx, half=0.7, depth=0.16):
    """The outline with a shallow dish round x = cx, so that a ball dying near the cup still finds it
    (on a flat green a slow ball would come to rest on the lip). Returns the outline and the cup."""
    base = height_of(outline, cx)
    left = [p for p in outline if p[0] < cx - half]
    right = [p for p in outline if p[0] > cx + half]
    n = int(2 * half / 0.2)
    dish = []
    for k in range(n + 1):
        x = cx - half + 2 * half * k / n
        dip = depth * 0.5 * (1 + math.cos(math.pi * (x - cx) / half))
        dish.append((round(x, 3), round(height_of(outline, x) - dip, 4)))
    cup = (cx, round(base - depth, 4))
    return ca.with_cup(left + dish + right, *cup), cup


def height_of(outline, xq):
    for (xa, ya), (xb, yb) in zip(outline, outline[1:]):
        if xa <= xq <= xb and xb > xa:
            return ya + (yb - ya) * (xq - xa) / (xb - xa)
    return outline[-1][1]


# ---- props ----------------------------------------------------------------------

def red_car():
    """The one car on the street that is still red: a saloon, wheels on the kerb. Its body is the
    solid the ball banks off (tag RedCar); the paint is the only red in the hole."""
    body, wheels, windows = ca.car_profile()
    sil = play_sil(ORDER["wreck"])
    sil.polygon("Body", body, color="#3a1414")
    for k, (wx, wy) in enumerate(wheels):
        sil.circle("Wheel%d" % k, (wx, wy), 0.2)
    kids = sil.children()
    for k, w in enumerate(windows):
        kids.append(shape_obj("Window%d" % k, shape_polygon(w, rgba("#e0bd98", 0.35)), ORDER["wreck"] + 1))
    kids.append(shape_obj("Stripe", shape_line([(-1.3, 0.5), (1.3, 0.5)], 0.03, rgba("#8a2a22", 0.9)),
                          ORDER["wreck"] + 1))
    return {"root": obj("Prop_RedCar", children=kids)}, body


def dumpster():
    """A steel dumpster with its lid thrown back (tag Dumpster)."""
    box = [(-0.9, 0.0), (0.9, 0.0), (0.95, 1.05), (-0.95, 1.05)]
    sil = play_sil(ORDER["wreck"])
    sil.polygon("Bin", box)
    sil.polygon("Lid", transform_points(rect_points(-0.95, 0.0, 0.95, 0.06), dx=-0.95, dy=1.05, deg=115,
                                        pivot=(-0.95, 0.0)))
    for k, x in enumerate((-0.6, 0.0, 0.6)):
        sil.line("Rib%d" % k, [(x, 0.1), (x, 0.95)], 0.05, color="#1d1a20")
    sil.circle("Castor0", (-0.7, 0.0), 0.08)
    sil.circle("Castor1", (0.7, 0.0), 0.08)
    return {"root": obj("Prop_Dumpster", children=sil.children())}, box


def balcony(width=0.9):
    """A balcony hanging off a wall to the left of it: a slab and a railing (tag BalconyFence)."""
    slab = [(-width, 0.0), (0.0, 0.0), (0.0, 0.12), (-width, 0.12)]
    rail = [(-width, 0.12), (-width + 0.05, 0.12), (-width + 0.05, 0.9), (-width, 0.9)]
    sil = play_sil(ORDER["wreck"])
    sil.polygon("Slab", slab)
    sil.polygon("Post", rail)
    sil.line("Rail", [(-width, 0.9), (0.0, 0.9)], 0.05, rim=True)
    for k in range(5):
        x = -width + 0.15 + k * (width - 0.2) / 5
        sil.line("Bar%d" % k, [(x, 0.12), (x, 0.88)], 0.025)
    return {"root": obj("Prop_Balcony", children=sil.children())}, slab, rail


def roof_clutter(sil, name, x, y, rng):
    """Chimneys, a water tank and an aerial on a roof at height y."""
    sil.polygon(name + "Chimney", rect_points(x, y - 0.02, x + 0.35, y + 0.7))
    sil.polygon(name + "Cap", rect_points(x - 0.05, y + 0.7, x + 0.4, y + 0.78))
    tx = x + rng.uniform(2.5, 3.5)
    sil.polygon(name + "Tank", [(tx, y + 0.9), (tx + 1.0, y + 0.9), (tx + 0.95, y + 1.8), (tx + 0.5, y + 2.0),
                                (tx + 0.05, y + 1.8)])
    for k, lx in enumerate((tx + 0.1, tx + 0.9)):
        sil.line(name + "TankLeg%d" % k, [(lx, y - 0.02), (lx, y + 0.92)], 0.05)
    ax = x + rng.uniform(5.0, 6.5)
    sil.line(name + "Aerial", [(ax, y), (ax, y + 2.4)], 0.04)
    sil.line(name + "AerialBar", [(ax - 0.4, y + 2.0), (ax + 0.4, y + 2.0)], 0.03)


def hoop():
    """A school basketball hoop: a post, the board, the ring and a ragged net."""
    sil = play_sil(ORDER["wreck"])
    sil.line("Post", [(0.9, 0.0), (0.9, 3.1), (0.75, 3.45)], 0.12, rim=True)
    sil.polygon("Board", rect_points(0.6, 3.0, 0.72, 4.0))
    kids = sil.children()
    kids.append(shape_obj("Ring", shape_line([(0.02, 3.05), (0.6, 3.05)], 0.045, rgba("#ce7c37", 1.0)),
                          ORDER["wreck"] + 1))
    net = [(0.05, 3.05), (0.15, 2.7), (0.3, 3.05), (0.42, 2.7), (0.57, 3.05)]
    kids.append(shape_obj("Net", shape_line(net, 0.02, rgba("#f4f4f4", 0.55)), ORDER["wreck"] + 1))
    return {"root": obj("Prop_Hoop", children=kids)}


def school_fence():
    """The yard's chain-link fence: posts, a top rail and the mesh as a haze of diagonals."""
    sil = play_sil(ORDER["wreck"])
    sil.line("Post0", [(0.0, 0.0), (0.0, 2.2)], 0.07, rim=True)
    sil.line("Rail", [(-1.5, 2.15), (1.5, 2.15)], 0.05, rim=True)
    kids = sil.children()
    mesh = []
    for k in range(13):
        x = -1.5 + k * 0.25
        mesh.append(shape_obj("Mesh%d" % k, shape_line([(x, 0.0), (x + 0.6, 2.1)], 0.012, rgba(DARK, 0.6)),
                              ORDER["wreck"]))
    return {"root": obj("Prop_SchoolFence", children=kids + mesh)}


def outhouse():
    """The outhouse: a plank shack with a pitched roof and a crescent cut in the door, which hangs open
    to the left. The floor inside has the toilet: the cup. Origin on the ground at the shack's middle."""
    sil = play_sil(ORDER["wreck"])
    sil.polygon("BackWall", rect_points(0.95, 0.0, 1.1, 2.3))
    sil.polygon("Roof", [(-1.35, 2.15), (1.35, 2.55), (1.35, 2.7), (-1.35, 2.3)])
    sil.polygon("Door", [(-1.1, 0.05), (-2.0, 0.25), (-2.0, 2.0), (-1.1, 2.15)])
    sil.polygon("Jamb", rect_points(-1.1, 0.0, -0.98, 2.2))
    # The doorstep: nothing rolls in; a ball has to be chipped over it.
    sil.polygon("Step", rect_points(-1.25, 0.0, -0.95, 0.5))
    kids = sil.children()
    moon = circle_points(-1.55, 1.6, 0.17, 12, math.radians(60), math.radians(300))
    kids.append(shape_obj("Moon", shape_polygon(moon, rgba("#dcc4a4", 0.8)), ORDER["wreck"] + 1))
    kids.append(shape_obj("Inside", shape_polygon(rect_points(-0.98, 0.0, 0.95, 2.2), rgba("#0b0a0d", 0.9)),
                          ORDER["cup"] - 1))
    # The toilet: a box seat standing on the floor, its bowl the cup; it is part of the ground outline, so
    # only the lid's rim is drawn here.
    seat = [(-0.3, 0.42), (-0.15, 0.42)], [(0.15, 0.42), (0.3, 0.42)]
    for k, line in enumerate(seat):
        kids.append(shape_obj("Seat%d" % k, shape_line(line, 0.05, rgba("#6b5240", 1.0)), ORDER["groundRim"] + 1))
    kids.append(shape_obj("Lid", shape_line([(0.3, 0.44), (0.42, 0.95)], 0.05, rgba("#6b5240", 1.0)),
                          ORDER["groundRim"] + 1))
    kids.append(shape_obj("Paper", shape_circle(0.08, rgba("#f4f4f4", 0.75), 12), ORDER["wreck"] + 1,
                          (0.75, 1.0)))
    solids = {"back": rect_points(0.95, 0.0, 1.1, 2.3), "step": rect_points(-1.25, 0.0, -0.95, 0.5),
              "roof": [(-1.35, 2.15), (1.35, 2.55), (1.35, 2.7), (-1.35, 2.3)]}
    return {"root": obj("Prop_Outhouse", children=kids)}, solids


def storm_tree():
    """A lone dead tree in the storm field: the lightning's favourite."""
    rng = random.Random(2323)
    outline = ca.tree_outline(rng, 3.2, 0.22, depth=4, spread=30.0, lean=-4.0)
    sil = play_sil(ORDER["wreck"])
    sil.polygon("Tree", outline)
    return {"root": obj("Prop_StormTree", children=sil.children())}


def windsock():
    sil = play_sil(ORDER["prop"])
    sil.line("Mast", [(0, 0), (0, 2.6)], 0.05)
    kids = sil.children()
    sock = [(0.0, 2.6), (0.9, 2.52), (0.9, 2.36), (0.0, 2.3)]
    kids.append(shape_obj("Sock", shape_polygon(sock, rgba("#ce7c37", 0.95)), ORDER["prop"] + 1))
    return {"root": obj("Prop_Windsock", position=(0, 0, 0.6), children=kids)}


# ---- holes ------------------------------------------------------------------------

def hole04():
    """The burning street: the kerb at the tee, the street, two burning gutters, the red car, the
    dumpster, the cup by the far kerb."""
    street = 0.6
    outline = [(-6.0, 3.0), (-4.5, 2.8), (-4.0, 1.0), (-1.8, 0.85), (1.8, 0.85), (2.1, street)]
    outline += [(x, street) for x in (3.0, 8.0)]
    outline += pit(10.0, 12.0, street, 0.45)
    outline += [(x, street) for x in (14.0, 24.0)]
    outline += pit(26.0, 28.0, street, 0.45)
    outline += [(x, street) for x in (30.0, 38.0, 46.0, 49.5)]
    outline += [(49.8, 0.9), (51.0, 0.95), (51.5, 3.0), (53.0, 4.0)]
    outline, cup = dished(outline, 42.0)
    car_x, dump_x = 18.5, 34.0
    car, car_body = red_car()
    bin_, bin_box = dumpster()
    solids = [{"tag": "RedCar", "points": [(x + car_x, y + street) for x, y in car_body], "bounciness": 0.45},
              {"tag": "Dumpster", "points": [(x + dump_x, y + street) for x, y in bin_box], "bounciness": 0.2}]
    fires = [(10.0, 12.0), (26.0, 28.0)]
    extras = [instance("Prop_RedCar", (car_x, street, 0), id_="redCar"),
              instance("Prop_Dumpster", (dump_x, street, 0), id_="dumpster")]
    for k, (a, b) in enumerate(fires):
        extras.append(fire_pit("Gutter%d" % k, a, b, street, 0.45, 40 + k))
    extras += [instance("Prop_Barrier", (5.0, street, 0.5)),
               instance("Prop_Sign", (45.0, street, 0.6), rotation=6),
               obj("Foreground", children=[
                   instance("Foreground_Lamp", (4.0, 0.0, Z["foreground"])),
                   instance("Foreground_Wires", (18.0, 0.5, Z["foreground"])),
                   instance("Foreground_Rubble", (30.0, -0.7, Z["foreground"]))])]
    return {"outline": outline, "cup": cup, "solids": solids, "fires": fires, "extras": extras,
            "prefabs": {"Prop_RedCar": car, "Prop_Dumpster": bin_}, "width": (-4, 52), "tee": 0.0,
            "skip": [(-1.5, 1.5), (9.5, 12.5), (25.5, 28.5), (41.0, 43.0)], "camera": (2.2, 3.3, -25)}


def hole05():
    """The rooftops: three roofs with streets between them, balconies on the walls."""
    roofs = [(-6.0, 10.0, 6.0), (14.0, 24.0, 7.5), (28.0, 52.0, 6.5)]
    street = 0.0
    outline = [(-6.0, roofs[0][2])]
    for i, (x0, x1, y) in enumerate(roofs):
        if i > 0:
            outline += [(x0, street), (x0 + 0.01, y)]
        outline += [(x0 + 0.3, y), (x1 - 0.3, y)]
        if i < len(roofs) - 1:
            outline += [(x1, y), (x1 + 0.01, street)]
    outline, cup = dished(outline + [(54.0, roofs[2][2])], 47.0)
    bal, slab, rail = balcony()
    # A chimney stack on the far roof: a ball that lands short of the cup has to be pitched over it.
    stack = rect_points(42.6, roofs[2][2] - 0.02, 43.6, roofs[2][2] + 1.5)
    solids = [{"tag": "Ground", "points": stack, "bounciness": 0.3}]
    extras = []
    for k, (wall_x, y) in enumerate([(14.0, 4.2), (28.0, 3.6), (24.9, 5.0)]):
        mirror = k == 2  # hangs off the right-hand wall of the middle block
        sx = -1.0 if mirror else 1.0
        place = lambda p: (wall_x + sx * p[0], y + p[1])  # noqa: E731
        solids.append({"tag": "BalconyFence", "points": [place(p) for p in slab], "bounciness": 0.3})
        solids.append({"tag": "BalconyFence", "points": [place(p) for p in rail], "bounciness": 0.3})
        extras.append(instance("Prop_Balcony", (wall_x, y, 0), scale=[sx, 1, 1] if mirror else None))
    rng = random.Random(55)
    sil = play_sil(ORDER["wreck"])
    roof_clutter(sil, "RoofA", -3.5, roofs[0][2], rng)
    roof_clutter(sil, "RoofB", 15.0, roofs[1][2], rng)
    roof_clutter(sil, "RoofC", 29.0, roofs[2][2], rng)
    windows = []
    for bx0, bx1, by in roofs:
        for row in range(int(by // 1.4)):
            for col in range(int((min(bx1, 52) - max(bx0, -4)) // 1.2)):
                if rng.random() < 0.45:
                    x = max(bx0, -4) + 0.5 + col * 1.2
                    y = 0.8 + row * 1.4
                    windows.append(shape_obj("Window%d_%d_%d" % (int(bx0), row, col),
                                             shape_polygon(rect_points(x, y, x + 0.45, y + 0.7),
                                                           rgba("#dccab2", 0.12 + 0.1 * rng.random())),
                                             ORDER["groundDetail"]))
    sil.polygon("Stack", stack)
    sil.polygon("StackCap", rect_points(42.5, roofs[2][2] + 1.5, 43.7, roofs[2][2] + 1.62))
    for k, px in enumerate((42.8, 43.15)):
        sil.polygon("Pot%d" % k, rect_points(px, roofs[2][2] + 1.62, px + 0.22, roofs[2][2] + 1.95))
    extras.append(obj("RoofClutter", children=sil.children()))
    extras.append(obj("Windows", children=windows))
    extras.append(obj("Foreground", children=[
        instance("Foreground_Wires", (12.0, 6.0, Z["foreground"])),
        instance("Foreground_Girder", (30.0, 11.0, Z["foreground"]))]))
    return {"outline": outline, "cup": cup, "solids": solids, "extras": extras, "roofs": roofs,
            "prefabs": {"Prop_Balcony": bal}, "width": (-4, 54), "tee": 2.0,
            "skip": [(0.5, 3.5), (42.4, 43.8), (46.0, 48.0)], "camera": (4.2, 8.3, -25)}


def hole08():
    """The school yard: a bike ramp, a fence, the hoop, the cup by the school's wall."""
    yard = 0.5
    outline = [(-6.0, 2.6), (-4.6, 2.5), (-4.3, yard)]
    outline += [(x, yard) for x in (0.0, 9.0)]
    ramp_x = 10.0
    fence_x = 16.0
    # A low kerb in front of the school's wall: a ball thrown back off the wall dies behind it.
    # The cup is in the school's concrete planter: a ball rolling into its side comes back, so it is
    # reached with a chip that drops in soft.
    outline += [(x, yard) for x in (12.5, 20.0, 22.0)]
    outline += [(22.03, yard + 0.35), (24.17, yard + 0.35), (24.2, yard)]
    outline += [(x, yard) for x in (25.0, 27.4, 27.45)]
    outline += [(27.55, yard + 0.3), (27.9, yard + 0.3), (28.0, yard), (31.6, yard)]
    outline += [(31.7, 8.0), (36.0, 8.0)]
    cup = (23.1, yard + 0.35)
    outline = ca.with_cup(outline, *cup)
    ramp = [(ramp_x, yard), (ramp_x + 2.4, yard + 0.7), (ramp_x + 2.45, yard)]
    solids = [{"tag": "Ground", "points": ramp, "bounciness": 0.1},
              {"tag": "Ground", "points": rect_points(fence_x - 0.05, yard, fence_x + 0.05, yard + 2.2),
               "bounciness": 0.15},
              {"tag": "Ground", "points": rect_points(20.6, yard + 3.0, 20.72, yard + 4.0), "bounciness": 0.5},
              {"tag": "Ground", "points": rect_points(20.8, yard, 20.95, yard + 3.1), "bounciness": 0.3}]
    rng = random.Random(88)
    school = play_sil(ORDER["ground"])
    wins = []
    for row in range(3):
        for col in range(3):
            x = 32.4 + col * 1.2
            y = 1.6 + row * 2.0
            wins.append(shape_obj("SchoolWindow%d_%d" % (row, col),
                                  shape_polygon(rect_points(x, y, x + 0.7, y + 1.1),
                                                rgba("#f1dfc6", 0.1 + 0.12 * rng.random())),
                                  ORDER["groundDetail"]))
    extras = [
        obj("Ramp", position=(ramp_x, yard, 0), components=[
            {"type": "SkeletonAnimation", "rig": "ramp", "animationName": "idle", "loop": True,
             "sortingOrder": ORDER["wreck"]}]),
        instance("Prop_SchoolFence", (fence_x, yard, 0)),
        instance("Prop_Hoop", (20.0, yard, 0)),
        instance("Prop_Bench", (5.0, yard, 0.6)),
        instance("Prop_Tyres", (30.0, yard, 0.5)),
        obj("SchoolWindows", children=wins),
        obj("Foreground", children=[
            instance("Foreground_Fence", (-2.0, -1.0, Z["foreground"])),
            instance("Foreground_Weeds", (24.0, -1.25, Z["foreground"]))]),
    ]
    del school
    return {"outline": outline, "cup": cup, "solids": solids, "extras": extras, "ramp": ramp,
            "prefabs": {"Prop_Hoop": hoop(), "Prop_SchoolFence": school_fence()}, "width": (-4, 32),
            "tee": 0.0, "skip": [(-1.5, 1.5), (9.5, 13.0), (15.5, 16.5), (21.8, 24.4), (27.3, 28.1)],
            "camera": (2.2, 3.2, -25)}


def hole23():
    """The storm fields: rolling fields, a dead tree the lightning loves, a pylon it loves more,
    wind over the middle and the far slope."""
    controls = [(-6.0, 3.0), (-4.0, 2.0), (-2.5, 0.9), (-1.2, 0.7), (1.2, 0.7), (4.0, 0.9), (8.0, 1.4),
                (11.0, 1.3), (14.0, 0.9), (18.0, 0.6), (22.0, 0.8), (26.0, 1.2), (30.0, 1.0), (34.0, 0.7),
                (38.0, 0.9), (42.0, 1.6), (45.0, 2.2), (48.0, 2.3), (51.0, 2.3), (53.0, 2.8), (55.0, 4.5),
                (57.0, 6.0)]
    profile = smooth_profile(controls, 0.25)
    outline, cup = dished(profile, 49.5)
    extras = [
        instance("Prop_StormTree", (14.0, height_of(profile, 14.0) - 0.05, 0)),
        instance("Prop_Windsock", (20.0, height_of(profile, 20.0), 0.6)),
        instance("Prop_Sign", (3.5, height_of(profile, 3.5), 0.6), rotation=-7),
        obj("Foreground", children=[
            instance("Foreground_Weeds", (-3.0, -1.2, Z["foreground"])),
            instance("Foreground_Fence", (27.0, -1.0, Z["foreground"])),
            instance("Foreground_Weeds", (46.0, -0.4, Z["foreground"]))]),
    ]
    return {"outline": outline, "cup": cup, "solids": [], "extras": extras, "profile": profile,
            "prefabs": {"Prop_StormTree": storm_tree(), "Prop_Windsock": windsock()}, "width": (-4, 56),
            "tee": 0.0, "skip": [(-1.5, 1.5), (13.0, 15.0), (48.5, 50.5)], "camera": (2.2, 3.3, -25)}


def hole28():
    """The outhouse: a field, a puddle, the shack with the toilet for a cup, the dung heap behind."""
    controls = [(-6.0, 2.8), (-4.0, 1.9), (-2.5, 0.8), (-1.2, 0.6), (1.2, 0.6), (5.0, 0.75), (9.0, 0.9),
                (13.0, 0.8), (16.0, 0.7), (19.0, 0.62), (21.0, 0.6), (23.5, 0.6), (27.5, 0.6), (29.0, 0.62)]
    profile = smooth_profile(controls, 0.25)
    puddle = (19.6, 21.4)
    heap = (29.4, 32.0)
    cup = (25.0, 0.6)
    outline = [p for p in profile if p[0] < puddle[0]]
    outline += [(puddle[0], 0.61), (puddle[0] + 0.3, 0.42), (puddle[1] - 0.3, 0.42), (puddle[1], 0.6)]
    outline += [p for p in profile if puddle[1] < p[0] < 24.0]
    # The floor is flat; the toilet stands on it with the bowl on top, so a ball that rolls in comes to
    # rest beside it and the bowl is found from the air.
    outline += [(24.0, 0.6), (24.7, 0.6), (24.72, 1.02), (25.28, 1.02), (25.3, 0.6), (26.0, 0.6), (29.0, 0.6)]
    outline += [(heap[0], 0.6), (heap[0] + 0.4, 0.35), (heap[1] - 0.4, 0.35), (heap[1], 0.6)]
    outline += [(33.5, 0.7), (35.0, 1.4), (36.0, 3.0), (37.5, 4.0)]
    cup = (cup[0], 1.02)
    outline = ca.with_cup(outline, *cup)
    shack, parts = outhouse()
    shack_x = 25.0
    solids = [{"tag": "Ground", "points": [(x + shack_x, y + 0.6) for x, y in parts["back"]], "bounciness": 0.2},
              {"tag": "Ground", "points": [(x + shack_x, y + 0.6) for x, y in parts["roof"]], "bounciness": 0.2},
              {"tag": "Ground", "points": [(x + shack_x, y + 0.6) for x, y in parts["step"]], "bounciness": 0.2}]
    muck = []
    for k, (a, b, top, color) in enumerate([(puddle[0], puddle[1], 0.58, "#2a2f36"),
                                           (heap[0], heap[1], 0.62, "#3a2e22")]):
        muck.append(shape_obj("Muck%d" % k, shape_polygon([(a + 0.05, top), (b - 0.05, top), (b - 0.3, 0.43),
                                                           (a + 0.3, 0.43)], rgba(color, 0.95)),
                              ORDER["groundDetail"]))
    flies = {"type": "ParticleSystem", "rateOverTime": 3, "startLifetime": 3.0, "startSpeed": 0.25,
             "startSize": 0.03, "startColor": rgba(DARK, 0.9), "endColor": rgba(DARK, 0.0),
             "boxSize": [2.0, 0.6, 0], "direction": [0, 1], "spreadAngle": 180, "gravity": [0, 0],
             "maxParticles": 12, "randomSeed": 28, "sortingOrder": ORDER["wreck"]}
    extras = [
        instance("Prop_Outhouse", (shack_x, 0.6, 0), id_="outhouse"),
        obj("Muck", children=muck),
        obj("Flies", position=((heap[0] + heap[1]) / 2, 1.1, 0), components=[flies]),
        instance("Prop_Sign", (10.0, height_of(profile, 10.0), 0.6), rotation=5),
        instance("Prop_Bench", (4.0, height_of(profile, 4.0), 0.6)),
        obj("Foreground", children=[
            instance("Foreground_Weeds", (-3.0, -1.2, Z["foreground"])),
            instance("Foreground_Fence", (14.0, -1.0, Z["foreground"])),
            instance("Foreground_Weeds", (33.0, -1.0, Z["foreground"]))]),
    ]
    return {"outline": outline, "cup": cup, "solids": solids, "extras": extras, "puddle": puddle, "heap": heap,
            "prefabs": {"Prop_Outhouse": shack}, "width": (-4, 36), "tee": 0.0,
            "skip": [(-1.5, 1.5), (19.0, 22.0), (23.5, 32.5)], "camera": (2.2, 3.1, -25)}


HOLES = {"Hole04": hole04, "Hole05": hole05, "Hole08": hole08, "Hole23": hole23, "Hole28": hole28}
DESCRIPTIONS = {
    "Hole04": "the burning street: fire in the gutters x 10..12 and 26..28, the red car at x 18.5, the "
              "dumpster at x 34, the cup at x 42",
    "Hole05": "the rooftops: roofs x -6..10 (y 6), 14..24 (y 7.5) and 28..52 (y 6.5) over the street, "
              "balconies on the walls, a chimney stack at x 43, the cup at x 47",
    "Hole08": "the school yard: the booster ramp at x 10, the fence at x 16, the hoop at x 20, the cup in a planter at x 23, "
              "a kerb at x 27.5 before the school's wall",
    "Hole23": "the storm fields: the dead tree at x 14, the windsock at x 20, the cup at x 49.5",
    "Hole28": "the outhouse: the puddle x 19.6..21.4, the outhouse with the toilet at x 25, the dung heap "
              "x 29.4..32",
}


def main():
    prefabs = os.path.join(ASSETS, "prefabs")
    data = os.path.join(ASSETS, "data")

    def prefab(name, doc):
        write_json(os.path.join(prefabs, name + ".json"), doc)

    for hole, make in HOLES.items():
        plan = make()
        for name, doc in plan["prefabs"].items():
            prefab(name, doc)
        outline = plan["outline"]
        names = ca.write_hole_backdrop(hole, BACKDROPS[hole], outline, plan["cup"][0], plan["skip"])
        doc = ca.ground_data(outline)
        doc["solids"] = [{"tag": s["tag"], "points": pts(s["points"]), "bounciness": s["bounciness"]}
                         for s in plan["solids"]]
        doc["cup"] = [r3(plan["cup"][0]), r3(plan["cup"][1])]
        write_json(os.path.join(data, hole + "_ground.json"), doc)
        ca.write_art_preview(hole, plan, names, height_of(outline, plan["tee"]), DESCRIPTIONS[hole])


if __name__ == "__main__":
    main()
