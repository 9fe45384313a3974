"""Writes the art of the first three holes: prefabs (assets/prefabs), the
ground outlines (assets/data/<Hole>_ground.json) and the preview scenes
(assets/scenes/ArtPreview_<Hole>.json). docs/art.md explains the result.

Run from anywhere: python3 assets/prefabs/authoring/course_art.py
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import (Silhouettes, Skyline, building_top, catenary, circle_points, instance, is_simple,  # noqa: E402
                    mix, obj, pts, r3, rect_points, rgba, shape_circle, shape_line, shape_obj, shape_polygon,
                    smooth_profile, sprite, transform_points, tree_outline, write_json, zigzag)

ASSETS = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))

# ---- palette ----------------------------------------------------------------

DARK = "#121015"        # the play plane's silhouettes
FOREGROUND = "#060508"  # in front of the play plane
RIM = "#d98a4e"         # the warm edge on the sunward (upper right) side
BALL = "#ffab4a"
BALL_HOT = "#fff1d6"
CLOTH = "#ce7c37"

# Sorting orders, back to front (docs/art.md).
ORDER = {
    "sky": -100, "sun": -98, "cloud": -97,
    "farSmoke": -62, "far": -60, "farHaze": -55,
    "midSmoke": -42, "mid": -40, "midDetail": -39, "midHaze": -35,
    "near": -20, "nearDetail": -19, "nearHaze": -15, "ash": -12,
    "prop": -8, "overpass": -5, "wreck": -3, "cup": -2,
    "ground": 0, "groundDetail": 1, "groundRim": 2, "flag": 4,
    "trail": 9, "halo": 10, "ballOutline": 11, "ball": 12, "ballHot": 13,
    "foreground": 30,
}

# Depths of the layers (world z of the prefab roots).
Z = {"sky": 50.0, "far": 30.0, "mid": 15.0, "near": 6.0, "play": 0.0, "foreground": -2.0}

# Every hole of this group is "light" (ash dawn, #E9D8C4): the sky runs from
# a warm pale horizon through the menu colour's family to an ashen zenith.
SKIES = {
    "Hole01": {"horizon": "#f3e2cb", "mid": "#e2cbb6", "zenith": "#9d939c", "sun": (-6.0, 3.3)},
    "Hole02": {"horizon": "#efd7b9", "mid": "#dcbfa2", "zenith": "#988784", "sun": (-3.0, 4.2)},
    "Hole03": {"horizon": "#ebdcc9", "mid": "#d3c3b6", "zenith": "#8c8e98", "sun": (14.0, 3.4)},
}


def layer_colors(horizon):
    return {
        "far": mix(DARK, horizon, 0.64),
        "mid": mix(DARK, horizon, 0.40),
        "near": mix(DARK, horizon, 0.17),
        "midRim": mix(mix(DARK, horizon, 0.40), RIM, 0.32),
        "nearRim": mix(mix(DARK, horizon, 0.17), RIM, 0.75),
    }


# ---- the sky ------------------------------------------------------------------

def sky_prefab(hole):
    s = SKIES[hole]
    w = 180.0
    x0, x1 = -w / 2, w / 2
    kids = [
        shape_obj("Low", shape_polygon(rect_points(x0, -40, x1, 0), s["horizon"]), ORDER["sky"]),
        shape_obj("Dawn", shape_polygon(rect_points(x0, 0, x1, 7), s["horizon"], s["mid"], "Vertical"), ORDER["sky"]),
        shape_obj("High", shape_polygon(rect_points(x0, 7, x1, 19), s["mid"], s["zenith"], "Vertical"), ORDER["sky"]),
        shape_obj("Top", shape_polygon(rect_points(x0, 19, x1, 70), s["zenith"]), ORDER["sky"]),
    ]
    # The low sun: a pale disc in a few transparent halos, behind the far city.
    sx, sy = s["sun"]
    glow = mix(s["horizon"], "#fff3dc", 0.8)
    sun_kids = []
    for i in range(10):
        r = 1.5 + 8.0 * (1 - i / 9) ** 1.6
        sun_kids.append(shape_obj("Halo%d" % i, shape_circle(r, rgba(glow, 0.045), 72), ORDER["sun"]))
    sun_kids.append(shape_obj("Disc", shape_circle(1.25, rgba("#fff6e6", 0.95), 48), ORDER["sun"]))
    kids.append(obj("Sun", position=(sx, sy, -4), children=sun_kids))
    # Long stratus streaks, lit from below by the low sun, fading upwards.
    rng = random.Random({"Hole01": 11, "Hole02": 23, "Hole03": 37}.get(hole, sum(map(ord, hole))))
    clouds = []
    x = x0 + 5
    i = 0
    lit = mix(s["horizon"], "#fff4e4", 0.6)
    while x < x1 - 10:
        length = rng.uniform(10, 26)
        height = rng.uniform(0.25, 0.6)
        y = rng.uniform(6.5, 12.5)
        humps = rng.randint(2, 4)
        top = []
        for k in range(25):
            t = k / 24
            envelope = math.sin(math.pi * t) ** 0.7
            bumps = 0.65 + 0.35 * abs(math.sin(math.pi * humps * t + i))
            top.append((x + length * (1 - t), y + height * envelope * bumps))
        bottom = [(x + length * k / 12, y - height * 0.18 * math.sin(math.pi * k / 12)) for k in range(1, 12)]
        clouds.append(shape_obj("Cloud%d" % i, shape_polygon(top + bottom, rgba(lit, 0.5), rgba(lit, 0.0),
                                                             "Vertical"), ORDER["cloud"]))
        x += length + rng.uniform(3, 12)
        i += 1
    kids.append(obj("Clouds", position=(0, 0, -2), children=clouds))
    return {"root": obj("Sky_" + hole, position=(0, 0, Z["sky"]), children=kids)}


# ---- layers -------------------------------------------------------------------

def haze(width, color, solid_top, fade_top, alpha, order):
    x0, x1 = -width / 2, width / 2
    return obj("Haze", position=(0, 0, -0.5), children=[
        shape_obj("Band", shape_polygon(rect_points(x0, -20, x1, solid_top), rgba(color, alpha)), order),
        shape_obj("Fade", shape_polygon(rect_points(x0, solid_top, x1, fade_top), rgba(color, alpha),
                                        rgba(color, 0.0), "Vertical"), order),
    ])


def plume_outline(x, y, height, drift, base, top, rng, bumps=7):
    """One side-lit plume: a column that widens and bends with the wind, its
    edges made of billows (arcs), closed flat at its source."""
    def centre(t):
        return x + drift * t ** 1.7, y + height * t

    def half_width(t):
        return base / 2 + (top - base) / 2 * t ** 1.1

    sides = []
    for side in (1, -1):
        edge = []
        for i in range(bumps):
            t0, t1 = i / bumps, (i + 1) / bumps
            for k in range(5):
                t = t0 + (t1 - t0) * k / 5
                bulge = math.sin(math.pi * k / 5) * half_width(t) * rng.uniform(0.12, 0.22)
                cx, cy = centre(t)
                edge.append((cx + side * (half_width(t) + bulge), cy))
        sides.append(edge)
    right, left = sides
    # A rounded top.
    cx, cy = centre(1.0)
    w = half_width(1.0)
    cap = [(cx + w * math.cos(a), cy + w * 0.6 * math.sin(a)) for a in [math.pi * k / 8 for k in range(1, 8)]]
    return right + cap + list(reversed(left))


def smoke(name, x, y, height, drift, color, alpha, order, rng):
    """A plume of smoke: a dense core inside a fainter, wider veil, both
    fading upwards, so the plume thins into the sky instead of ending."""
    veil = plume_outline(x, y, height * 1.08, drift * 1.1, 0.7, 4.2, rng)
    core = plume_outline(x, y, height, drift, 0.4, 3.0, rng)
    return obj(name, children=[
        shape_obj("Veil", shape_polygon(veil, rgba(color, alpha * 0.45), rgba(color, 0.0), "Vertical"), order),
        shape_obj("Core", shape_polygon(core, rgba(color, alpha), rgba(color, 0.0), "Vertical"), order),
    ])


def antenna(sil, name, x, y, h, width):
    sil.line(name, [(x, y - 0.1), (x, y + h)], width)
    sil.line(name + "Bar", [(x - h * 0.12, y + h * 0.7), (x + h * 0.12, y + h * 0.7)], width * 0.8)


def crane(sil, name, x, y, height, jib, width, rng, broken=False):
    """A tower crane: lattice mast, jib and counter-jib, cab, hanging hook."""
    m = 0.32 * width / 0.06
    top = y + height
    sil.line(name + "MastL", [(x - m / 2, y), (x - m / 2, top)], width)
    sil.line(name + "MastR", [(x + m / 2, y), (x + m / 2, top)], width)
    sil.line(name + "MastZ", zigzag((x - m / 2, y), (x - m / 2, top), (x + m / 2, y), (x + m / 2, top),
                                    int(height / m) | 1), width * 0.6)
    droop = -0.06 * jib if broken else 0.0
    tip = (x + jib, top + droop)
    sil.line(name + "JibLow", [(x - jib * 0.3, top), tip], width)
    sil.line(name + "JibHigh", [(x - jib * 0.3, top + m * 0.8), (x, top + m * 0.8), (tip[0], tip[1] + m * 0.3)],
             width * 0.8)
    sil.line(name + "JibZ", zigzag((x, top), tip, (x, top + m * 0.8), (tip[0], tip[1] + m * 0.3),
                                   int(jib / m) | 1), width * 0.5)
    sil.line(name + "Peak", [(x - m / 2, top), (x, top + m * 3.2), (x + m / 2, top)], width * 0.8)
    sil.line(name + "Stay", [(x, top + m * 3.2), (tip[0] * 0.55 + x * 0.45, top + m * 0.8)], width * 0.4)
    sil.polygon(name + "Weight", rect_points(x - jib * 0.3, top - m * 0.9, x - jib * 0.12, top + 0.02), rim=False)
    sil.polygon(name + "Cab", rect_points(x + m / 2, top - m * 1.2, x + m * 1.6, top), rim=False)
    hx = x + jib * rng.uniform(0.55, 0.85)
    hook_y = top - height * rng.uniform(0.3, 0.6)
    sil.line(name + "Cable", [(hx, top + droop * (hx - x) / jib), (hx, hook_y)], width * 0.3)
    sil.polygon(name + "Hook", rect_points(hx - m * 0.35, hook_y - m * 0.5, hx + m * 0.35, hook_y), rim=False)


def pylon(sil, name, x, y, h, width):
    """A lattice power pylon; returns the tips of its cross arms for the wires."""
    base = h * 0.28
    waist = h * 0.07
    l0, r0 = (x - base / 2, y), (x + base / 2, y)
    l1, r1 = (x - waist / 2, y + h * 0.82), (x + waist / 2, y + h * 0.82)
    sil.line(name + "LegL", [l0, l1, (x, y + h)], width)
    sil.line(name + "LegR", [r0, r1, (x, y + h)], width)
    sil.line(name + "Brace", zigzag(l0, l1, r0, r1, 9), width * 0.55)
    arms = []
    for k, (ay, span) in enumerate([(0.82, 0.30), (0.66, 0.38)]):
        yy = y + h * ay
        sil.line(name + "Arm%d" % k, [(x - h * span / 2, yy), (x + h * span / 2, yy)], width)
        sil.line(name + "ArmT%d" % k, [(x - h * span / 2, yy), (x, yy + h * 0.05), (x + h * span / 2, yy)],
                 width * 0.5)
        for side in (-1, 1):
            tip = (x + side * h * span / 2, yy)
            sil.line(name + "Ins%d%d" % (k, side), [tip, (tip[0], tip[1] - h * 0.04)], width * 0.7)
            arms.append((tip[0], tip[1] - h * 0.04))
    return arms


def pole(sil, name, x, y, h, width, tilt=0.0):
    """A wooden utility pole; returns the wire points."""
    top = transform_points([(0, h)], deg=tilt)[0]
    bar_l = transform_points([(-h * 0.12, h * 0.9)], deg=tilt)[0]
    bar_r = transform_points([(h * 0.12, h * 0.9)], deg=tilt)[0]
    sil.line(name, [(x, y - 0.2), (x + top[0], y + top[1])], width)
    sil.line(name + "Bar", [(x + bar_l[0], y + bar_l[1]), (x + bar_r[0], y + bar_r[1])], width * 0.8)
    return [(x + bar_l[0], y + bar_l[1]), (x + bar_r[0], y + bar_r[1])]


def wires(sil, name, tips_a, tips_b, sag, width):
    for k, (a, b) in enumerate(zip(tips_a, tips_b)):
        sil.line("%s%d" % (name, k), catenary(a, b, sag * (1 + 0.15 * k)), width)


def water_tower(sil, name, x, y, h, width):
    tank_w, tank_h = h * 0.45, h * 0.32
    legs_top = y + h - tank_h
    sil.line(name + "LegL", [(x - tank_w * 0.45, y), (x - tank_w * 0.32, legs_top)], width)
    sil.line(name + "LegR", [(x + tank_w * 0.45, y), (x + tank_w * 0.32, legs_top)], width)
    sil.line(name + "Brace", zigzag((x - tank_w * 0.45, y), (x - tank_w * 0.32, legs_top),
                                    (x + tank_w * 0.45, y), (x + tank_w * 0.32, legs_top), 5), width * 0.6)
    body = rect_points(x - tank_w / 2, legs_top, x + tank_w / 2, legs_top + tank_h * 0.8)
    body = body[:2] + [(x + tank_w / 2, legs_top + tank_h * 0.8), (x, legs_top + tank_h * 1.05),
                       (x - tank_w / 2, legs_top + tank_h * 0.8)]
    sil.polygon(name + "Tank", body)


def billboard(sil, name, x, y, h, w, width, rng):
    panel_y = y + h * 0.55
    sil.line(name + "PostL", [(x - w * 0.3, y), (x - w * 0.3, panel_y)], width)
    sil.line(name + "PostR", [(x + w * 0.3, y), (x + w * 0.3, panel_y)], width)
    sil.line(name + "Frame", rect_points(x - w / 2, panel_y, x + w / 2, y + h), width * 0.7, closed=True)
    # What is left of the panel: a torn sheet hanging from the top edge.
    torn = [(x - w / 2, y + h), (x + w * 0.15, y + h)]
    for k in range(6):
        t = 1 - k / 5
        torn.append((x + w * 0.15 - w * 0.65 * (1 - t), panel_y + (y + h - panel_y) * rng.uniform(0.05, 0.6)))
    torn = [torn[0], torn[1]] + sorted(torn[2:], key=lambda p: -p[0])
    sil.polygon(name + "Panel", torn, rim=False)


def gutted_windows(sil, name, x0, x1, y0, y1, color, rng, cols=None, rows=None, chance=0.6):
    """Burnt-out window holes letting the sky through: small lit rectangles."""
    w = x1 - x0
    h = y1 - y0
    cols = cols or max(2, int(w / 0.55))
    rows = rows or max(2, int(h / 0.6))
    cw, ch = w / cols, h / rows
    for j in range(rows):
        for i in range(cols):
            if rng.random() > chance:
                continue
            a = x0 + cw * (i + 0.3)
            b = y0 + ch * (j + 0.3)
            ww, wh = cw * rng.uniform(0.3, 0.42), ch * rng.uniform(0.35, 0.5)
            hole = rect_points(a, b, a + ww, b + wh)
            if rng.random() < 0.3:
                # A wall fallen in: the opening runs into its neighbour's corner.
                hole = [hole[0], hole[1], (a + ww, b + wh * rng.uniform(0.2, 0.7)), (a + ww * 0.4, b + wh), hole[3]]
            sil.extra(shape_obj("%sW%d_%d" % (name, i, j), shape_polygon(hole, color), ORDER["midDetail"]))


def rebar(sil, name, top, width, rng, count=4):
    for k in range(count):
        x, y = top[rng.randrange(len(top))]
        ang = math.radians(rng.uniform(55, 125))
        ln = rng.uniform(0.25, 0.6)
        bend = rng.uniform(-0.15, 0.15)
        p1 = (x + math.cos(ang) * ln * 0.6, y + math.sin(ang) * ln * 0.6)
        p2 = (p1[0] + math.cos(ang + bend * 4) * ln * 0.4, p1[1] + math.sin(ang + bend * 4) * ln * 0.4)
        sil.line("%s%d" % (name, k), [(x, y - 0.05), p1, p2], width)


def city_row(rng, sky, x0, x1, widths, heights, styles, gap_chance=0.1, tall=None):
    """Fills a Skyline with a row of buildings; returns the roofs for extras."""
    roofs = []
    x = x0
    while x < x1:
        w = rng.uniform(*widths)
        if rng.random() < gap_chance:
            x += w * 0.6
            continue
        h = rng.uniform(*heights)
        if tall and rng.random() < tall[0]:
            h = rng.uniform(*tall[1])
        style = rng.choice(styles)
        top = building_top(rng, x, w, h, style)
        sky.add(top)
        roofs.append((x, w, h, style, top))
        x += w * rng.uniform(0.75, 1.0)
    return roofs


def layer_prefab(name, z, children):
    return {"root": obj(name, position=(0, 0, z), children=children)}


# Far layers: hazy rows of towers, lighter than everything in front.
def skyline_far(name, palette_hole, seed, kind):
    rng = random.Random(seed)
    c = layer_colors(SKIES[palette_hole]["horizon"])
    horizon = SKIES[palette_hole]["horizon"]
    width = 150.0
    x0, x1 = -width / 2, width / 2
    sil = Silhouettes(c["far"], ORDER["far"])
    sky = Skyline(x0, x1)
    extras = []
    if kind == "towers":
        roofs = city_row(rng, sky, x0, x1, (1.2, 3.4), (1.6, 4.6), ["flat", "flat", "stepped", "broken", "sheared",
                                                                     "spire"], tall=(0.22, (5.0, 7.8)))
        # A television tower with its pod, one of the city's landmarks.
        tx = 9.0
        sil.line("TvMast", [(tx, 0), (tx, 10.5)], 0.22)
        sil.line("TvNeedle", [(tx, 10.5), (tx, 12.6)], 0.07)
        sil.polygon("TvPod", [(tx - 0.9, 8.6), (tx + 0.9, 8.6), (tx + 0.55, 9.4), (tx - 0.55, 9.4)], rim=False)
        sil.polygon("TvDeck", [(tx - 0.5, 9.4), (tx + 0.5, 9.4), (tx + 0.35, 9.75), (tx - 0.35, 9.75)], rim=False)
        crane(sil, "CraneA", -21.0, sky.height(-21.0) or 3.0, 3.2, 4.0, 0.06, rng)
    elif kind == "low":
        roofs = city_row(rng, sky, x0, -10, (1.2, 3.0), (1.2, 3.6), ["flat", "broken", "sheared", "stepped"],
                         tall=(0.15, (4.0, 5.5)))
        roofs += city_row(rng, sky, -10, x1, (1.5, 4.0), (0.4, 1.6), ["flat", "broken", "sheared"], gap_chance=0.35)
        # A collapsed dome: half a shell with its ribs standing.
        dx, dy, dr = 22.0, 0.8, 3.4
        shell = circle_points(dx, dy, dr, 14, 0.0, math.pi * 0.62) + [(dx - dr * 0.2, dy + dr * 0.55),
                                                                       (dx - dr * 0.45, dy), (dx, dy)]
        sil.polygon("Dome", [(dx + dr, dy - 0.5)] + shell[1:-1] + [(dx - dr * 0.45, dy - 0.5)], rim=False)
        for k in range(4):
            a = math.pi * (0.66 + 0.08 * k)
            sil.line("DomeRib%d" % k, circle_points(dx, dy, dr, 6, math.pi * 0.6, a), 0.09)
        sky.add([(dx - dr - 0.6, dy), (dx + dr + 0.6, dy)])
        # A leaning tower, propped on its neighbour.
        lean = transform_points(rect_points(-0.9, 0, 0.9, 6.2), dx=-27.0, dy=0.0, deg=-9)
        sil.polygon("Leaning", lean, rim=False)
    else:  # highrise
        roofs = city_row(rng, sky, x0, x1, (1.0, 2.8), (2.4, 5.4), ["flat", "flat", "stepped", "broken", "spire"],
                         tall=(0.3, (6.0, 9.0)), gap_chance=0.05)
        # A suspension bridge far off to the right.
        bx0, bx1, deck = 28.0, 58.0, 1.6
        for k, tx in enumerate((34.0, 52.0)):
            sil.line("BridgeTowerL%d" % k, [(tx - 0.35, -1), (tx - 0.3, 7.2)], 0.22)
            sil.line("BridgeTowerR%d" % k, [(tx + 0.35, -1), (tx + 0.3, 7.2)], 0.22)
            sil.line("BridgeTowerX%d" % k, [(tx - 0.3, 5.0), (tx + 0.3, 5.0)], 0.18)
        sil.polygon("BridgeDeck", rect_points(bx0, deck - 0.25, bx1, deck + 0.05), rim=False)
        sil.line("BridgeMain", [(bx0, deck + 1.5)] + catenary((34.0, 7.0), (52.0, 7.0), 5.0, 20)[0:] +
                 [(bx1, deck + 1.5)], 0.07)
        for k in range(1, 18):
            hx = 34.0 + 18.0 * k / 18
            t = k / 18
            sil.line("Hanger%d" % k, [(hx, deck), (hx, 7.0 - 5.0 * 4 * t * (1 - t))], 0.03)
        crane(sil, "CraneA", -30.0, sky.height(-30.0) or 4.0, 3.5, 4.5, 0.06, rng)
        crane(sil, "CraneB", 3.0, sky.height(3.0) or 4.0, 2.8, 3.6, 0.06, rng)
    for x, w, h, style, top in roofs:
        if style in ("flat", "stepped") and h > 3.2 and rng.random() < 0.35:
            antenna(sil, "Antenna%d" % len(sil.fills), x + w * rng.uniform(0.2, 0.8), h, rng.uniform(0.6, 1.6), 0.05)
    sil.polygon("Row", sky.outline(), rim=False)
    # Fires still smouldering somewhere in the city.
    smokes = []
    spots = [r for r in roofs if r[2] > 2.0]
    rng.shuffle(spots)
    for k, (x, w, h, style, top) in enumerate(spots[:5]):
        smokes.append(smoke("Smoke%d" % k, x + w / 2, h - 0.3, rng.uniform(7, 11), rng.uniform(3, 6),
                            mix(c["far"], DARK, 0.35), rng.uniform(0.28, 0.42), ORDER["farSmoke"], rng))
    kids = [obj("Smoke", children=smokes)] + sil.children() + [haze(width, horizon, 0.6, 3.6, 0.55,
                                                                     ORDER["farHaze"])]
    return layer_prefab(name, Z["far"], kids)


# Mid layers: the burnt city close enough to see its wounds.
def skyline_mid(name, palette_hole, seed, kind):
    rng = random.Random(seed)
    horizon = SKIES[palette_hole]["horizon"]
    c = layer_colors(horizon)
    width = 120.0
    x0, x1 = -width / 2, width / 2
    sil = Silhouettes(c["mid"], ORDER["mid"], c["midRim"], (0.035, 0.045))
    window = rgba(mix(horizon, "#fff0d8", 0.3), 0.5)
    smokes = []
    if kind == "burnt":
        sky = Skyline(x0, x1)
        roofs = city_row(rng, sky, x0, x1, (2.0, 4.8), (1.4, 3.4), ["broken", "broken", "sheared", "flat", "stepped"],
                         gap_chance=0.18, tall=(0.15, (3.6, 4.8)))
        sil.polygon("Row", sky.outline())
        for i, (x, w, h, style, top) in enumerate(roofs):
            if style in ("broken", "sheared"):
                rebar(sil, "Rebar%d_" % i, top, 0.035, rng, 3)
            if w > 3.0 and h > 2.4 and rng.random() < 0.55:
                low = min(y for _, y in top)
                gutted_windows(sil, "Bld%d" % i, x + 0.3, x + w - 0.3, 0.8, low - 0.35, window, rng)
        water_tower(sil, "WaterTower", 6.5, (sky.height(6.5) or 2.0) - 0.05, 2.4, 0.06)
        billboard(sil, "Billboard", -9.0, (sky.height(-9.0) or 1.5) - 0.05, 2.2, 2.6, 0.06, rng)
        for k, x in enumerate((-14.0, 18.0, 31.0)):
            smokes.append(smoke("Smoke%d" % k, x, (sky.height(x) or 2) - 0.2, rng.uniform(5, 7), rng.uniform(2, 3.5),
                                mix(c["mid"], DARK, 0.3), 0.35, ORDER["midSmoke"], rng))
    elif kind == "dunes":
        dune = []
        x = x0
        while x <= x1:
            y = 1.5 + 0.8 * math.sin(x * 0.21 + 1.0) + 0.5 * math.sin(x * 0.53 + 2.0) + 0.25 * math.sin(x * 1.3)
            dune.append((x, y))
            x += 0.4
        sil.polygon("Dunes", [(x1, -20), (x0, -20)] + dune)

        def at(xq):
            return 1.5 + 0.8 * math.sin(xq * 0.21 + 1.0) + 0.5 * math.sin(xq * 0.53 + 2.0) + 0.25 * math.sin(xq * 1.3)
        # Roofs and a bus half swallowed by the ash.
        for k, (x, w, h, tilt) in enumerate([(-18, 3.2, 1.6, -7), (-4, 2.6, 1.3, 5), (14, 3.6, 1.9, -4),
                                             (27, 2.4, 1.2, 9), (-30, 2.8, 1.4, 3)]):
            top = building_top(rng, 0, w, h, rng.choice(["broken", "sheared"]))
            body = [(w, -1.0), (0, -1.0)] + top
            sil.polygon("Buried%d" % k, transform_points(body, dx=x, dy=at(x + w / 2) - 0.5, deg=tilt))
        bus = [(0, 0), (4.2, 0), (4.2, 1.1), (3.9, 1.25), (0.15, 1.25), (0, 1.1)]
        sil.polygon("Bus", transform_points(bus, dx=4.5, dy=at(6.5) - 0.55, deg=-11))
        for k in range(5):
            win = transform_points(rect_points(0.5 + 0.75 * k, 0.62, 0.5 + 0.75 * k + 0.5, 1.0), dx=4.5,
                                   dy=at(6.5) - 0.55, deg=-11)
            sil.extra(shape_obj("BusWindow%d" % k, shape_polygon(win, window), ORDER["midDetail"]))
        for k, x in enumerate((-24.0, 9.0, 21.0, 36.0)):
            tilt = rng.uniform(-14, 14)
            pole(sil, "Post%d" % k, x, at(x) - 0.1, rng.uniform(1.6, 2.6), 0.07, tilt)
        for k, x in enumerate((-10.0, 30.0)):
            smokes.append(smoke("Smoke%d" % k, x, at(x), rng.uniform(4, 6), rng.uniform(2, 3),
                                mix(c["mid"], DARK, 0.25), 0.28, ORDER["midSmoke"], rng))
    else:  # cranes
        sky = Skyline(x0, x1)
        roofs = city_row(rng, sky, x0, x1, (2.0, 4.5), (1.0, 2.6), ["flat", "broken", "stepped"], gap_chance=0.25)
        sil.polygon("Row", sky.outline())
        # Unfinished concrete frames: slabs and columns with the sky between.
        for k, (fx, floors, bays) in enumerate([(-16.0, 5, 3), (11.0, 4, 4), (33.0, 6, 2)]):
            bay, storey = 0.9, 0.62
            base = 0.4
            top = base + floors * storey
            for j in range(floors + 1):
                broken = j == floors and rng.random() < 0.7
                right = fx + bays * bay * (0.6 if broken else 1.0)
                sil.line("Frame%dSlab%d" % (k, j), [(fx - 0.05, base + j * storey), (right + 0.05, base + j * storey)],
                         0.09, rim=True)
            for i in range(bays + 1):
                h = top if i < bays else top - storey * rng.randint(1, 2)
                sil.line("Frame%dCol%d" % (k, i), [(fx + i * bay, base - 0.5), (fx + i * bay, h)], 0.07, rim=True)
            crane(sil, "Crane%d" % k, fx + bays * bay * 0.5, top, rng.uniform(1.6, 2.6), rng.uniform(3.5, 5.0),
                  0.05, rng, broken=(k == 1))
        # A far highway on its piers, the big brother of the play plane's overpass.
        hy = 2.2
        sil.polygon("Highway", rect_points(-2.0, hy - 0.22, 46.0, hy + 0.05), rim=True)
        for k in range(8):
            px = 0.5 + k * 6.0
            sil.line("HighwayPier%d" % k, [(px, 0.0), (px, hy - 0.2)], 0.28)
        for k, x in enumerate((-27.0, 22.0)):
            smokes.append(smoke("Smoke%d" % k, x, (sky.height(x) or 1.5) - 0.2, rng.uniform(5, 7), rng.uniform(2, 3),
                                mix(c["mid"], DARK, 0.3), 0.24, ORDER["midSmoke"], rng))
    kids = [obj("Smoke", children=smokes)] + sil.children() + [haze(width, horizon, 0.3, 2.4, 0.42,
                                                                     ORDER["midHaze"])]
    return layer_prefab(name, Z["mid"], kids)


# Near layers: large, dark shapes just behind the fairway.
def skyline_near(name, palette_hole, seed, kind):
    rng = random.Random(seed)
    horizon = SKIES[palette_hole]["horizon"]
    c = layer_colors(horizon)
    width = 110.0
    x0, x1 = -width / 2, width / 2
    sil = Silhouettes(c["near"], ORDER["near"], c["nearRim"], (0.035, 0.045))
    amp = {"trees": 0.25, "dunes": 0.55, "pylons": 0.3}[kind]
    lift = {"trees": 0.55, "dunes": 0.95, "pylons": 0.7}[kind]

    def at(x):
        return lift + amp * math.sin(x * 0.31 + seed) + amp * 0.5 * math.sin(x * 0.83 + seed * 2)

    mound = [(x0 + k * 0.5, at(x0 + k * 0.5)) for k in range(int(width / 0.5) + 1)]
    sil.polygon("Mound", [(x1, -20), (x0, -20)] + mound)
    if kind == "trees":
        x = x0 + 2
        k = 0
        while x < x1 - 2:
            h = rng.uniform(2.4, 4.4)
            sil.polygon("Tree%d" % k, [(px + x, py + at(x)) for px, py in
                                       tree_outline(rng, h, h * 0.085, depth=6, spread=23, lean=rng.uniform(-8, 8))])
            k += 1
            x += rng.uniform(5.0, 10.0)
        tips_prev = None
        for k in range(12):
            px = x0 + 6 + k * 9.0 + rng.uniform(-1, 1)
            tips = pole(sil, "Pole%d" % k, px, at(px), rng.uniform(2.6, 3.0), 0.07, rng.uniform(-6, 6))
            if tips_prev:
                wires(sil, "Wire%d_" % k, tips_prev, tips, 0.45, 0.025)
            tips_prev = tips
        # A broken fence along the mound.
        for k in range(30):
            fx = x0 + 3 + k * 1.1
            if rng.random() < 0.3:
                continue
            sil.line("FencePost%d" % k, [(fx, at(fx) - 0.1), (fx + rng.uniform(-0.1, 0.1), at(fx) + 0.75)], 0.05)
        sil.line("FenceWire", catenary((x0 + 3, at(x0 + 3) + 0.6), (x0 + 35, at(x0 + 35) + 0.6), 0.3, 40), 0.02)
    elif kind == "dunes":
        x = x0 + 3
        k = 0
        while x < x1 - 2:
            h = rng.uniform(0.9, 1.6)
            sil.polygon("Shrub%d" % k, [(px + x, py + at(x)) for px, py in
                                        tree_outline(rng, h, h * 0.08, depth=4, spread=34, lean=rng.uniform(-12, 12))])
            k += 1
            x += rng.uniform(3.0, 7.0)
        # A pylon fallen into the dune, wires trailing.
        px = 12.0
        pylon_sil = Silhouettes(c["near"], ORDER["near"])
        pylon(pylon_sil, "Pylon", 0.0, -0.6, 4.6, 0.07)
        tilted = []
        for o in pylon_sil.fills:
            shape = o["components"][0]["shape"]
            shape["points"] = pts(transform_points(shape["points"], dx=px, dy=at(px), deg=-24))
            tilted.append(o)
        for o in tilted:
            sil.fills.append(o)
        # A car half buried nose-down.
        car = [(0, 0), (3.0, 0), (3.0, 0.45), (2.3, 0.55), (1.8, 0.95), (0.8, 0.95), (0.45, 0.6), (0, 0.5)]
        sil.polygon("BuriedCar", transform_points(car, dx=-16.0, dy=at(-15) - 0.45, deg=14))
        sil.polygon("BuriedCar2", transform_points(car, dx=33.0, dy=at(34) - 0.5, deg=-8))
    else:  # pylons
        tips_prev = None
        for k in range(6):
            px = x0 + 8 + k * 19.0
            tips = pylon(sil, "Pylon%d" % k, px, at(px) - 0.1, 4.8, 0.06)
            if tips_prev:
                wires(sil, "Wire%d_" % k, tips_prev, tips, 0.9, 0.022)
            tips_prev = tips
        x = x0 + 4
        k = 0
        while x < x1 - 2:
            h = rng.uniform(2.0, 3.4)
            sil.polygon("Tree%d" % k, [(px + x, py + at(x)) for px, py in
                                       tree_outline(rng, h, h * 0.08, depth=6, spread=21, lean=rng.uniform(-6, 6))])
            k += 1
            x += rng.uniform(8.0, 15.0)
        for k in range(9):
            lx = x0 + 5 + k * 12.0 + rng.uniform(-2, 2)
            h = 2.6
            sil.line("Lamp%d" % k, [(lx, at(lx) - 0.1), (lx, at(lx) + h), (lx + 0.35, at(lx) + h + 0.18),
                                    (lx + 0.7, at(lx) + h + 0.12)], 0.06, rim=True)
    kids = sil.children() + [haze(width, horizon, -0.2, 1.6, 0.30, ORDER["nearHaze"])]
    return layer_prefab(name, Z["near"], kids)


# ---- the play plane -------------------------------------------------------------

def cup_notch(x, y, width=0.3, depth=0.32):
    """The cup in the ground outline: a pit a little wider than the ball."""
    hw = width / 2
    return [(x - hw - 0.002, y), (x - hw, y - depth), (x + hw, y - depth), (x + hw + 0.002, y)]


def with_cup(profile, cx, cy):
    left = [p for p in profile if p[0] < cx - 0.2]
    right = [p for p in profile if p[0] > cx + 0.2]
    return left + cup_notch(cx, cy) + right


def write_hole_backdrop(hole, backdrops, outline, cup_x, tufts_skip):
    """Writes a hole's sky, its three skyline layers and its drawn ground: `backdrops` is ((far kind, seed),
    (mid kind, seed), (near kind, seed)); the ground's tufts are seeded from the hole's name. Returns the three
    skyline prefabs' names, far to near."""
    prefabs = os.path.join(ASSETS, "prefabs")
    names = ("Skyline_Far_" + hole, "Skyline_Mid_" + hole, "Skyline_Near_" + hole)
    write_json(os.path.join(prefabs, "Sky_%s.json" % hole), sky_prefab(hole))
    for name, make, (kind, seed) in zip(names, (skyline_far, skyline_mid, skyline_near), backdrops):
        write_json(os.path.join(prefabs, name + ".json"), make(name, hole, seed, kind))
    write_json(os.path.join(prefabs, "Ground_%s.json" % hole),
               ground_prefab(hole, outline, random.Random(sum(map(ord, hole)) + 7), cup_x=cup_x,
                             tufts_skip=tufts_skip))
    return names


def ground_prefab(hole, outline, rng, extra_children=None, cup_x=None, tufts_skip=()):
    """The fairway: a near-black body under the outline, a lit edge on top, a
    few dead tufts and what the city left buried in the earth."""
    bottom = -8.0
    x0, x1 = outline[0][0], outline[-1][0]
    # The body runs on well past both ends, so a camera that sees beyond the hole never finds its edge.
    body = [(x1 + 40, outline[-1][1]), (x1 + 40, bottom), (x0 - 40, bottom), (x0 - 40, outline[0][1])] + outline
    kids = [shape_obj("Body", shape_polygon(body, "#0b0a0d", "#17141a", "Vertical"), ORDER["ground"])]
    # The lit edge: the whole outline except the inside of the cup.
    edge = []
    pieces = []
    for p in outline:
        edge.append(p)
    if cup_x is not None:
        left = [p for p in edge if p[0] <= cup_x - 0.15]
        right = [p for p in edge if p[0] >= cup_x + 0.15]
        pieces = [left, right]
    else:
        pieces = [edge]
    for k, piece in enumerate(pieces):
        lifted = [(x, y + 0.012) for x, y in piece]
        kids.append(shape_obj("Rim%d" % k, shape_line(lifted, 0.04, rgba(RIM, 0.9)), ORDER["groundRim"]))
        kids.append(shape_obj("Glow%d" % k, shape_line([(x, y - 0.035) for x, y in piece], 0.07,
                                                        rgba(RIM, 0.16)), ORDER["groundRim"]))

    def height(xq):
        for (xa, ya), (xb, yb) in zip(outline, outline[1:]):
            if xa <= xq <= xb and xb > xa:
                return ya + (yb - ya) * (xq - xa) / (xb - xa)
        return outline[-1][1]

    # Dead grass: small spiky tufts on the edge, sparse, never on the tee or the cup.
    tufts = []
    x = x0 + 0.6
    k = 0
    while x < x1 - 0.5:
        if any(a <= x <= b for a, b in tufts_skip):
            x += 0.5
            continue
        y = height(x)
        blades = []
        n = rng.randint(3, 6)
        for b in range(n):
            bx = x + (b - n / 2) * 0.05
            h = rng.uniform(0.06, 0.17)
            lean = rng.uniform(-0.05, 0.07)
            blades += [(bx - 0.018, y - 0.03), (bx + lean, y + h), (bx + 0.018, y - 0.03)]
        blades = [(blades[0][0], y - 0.06)] + blades + [(blades[-1][0], y - 0.06)]
        if is_simple(blades):
            tufts.append(shape_obj("Tuft%d" % k, shape_polygon(blades, "#17141a"), ORDER["groundDetail"]))
            k += 1
        x += rng.uniform(0.9, 2.6)
    kids.append(obj("Tufts", children=tufts))
    # Buried things: slabs, a pipe, bricks, a tyre, faintly lighter than the earth.
    buried = []
    tone = "#1f1a1f"
    x = x0 + 1
    k = 0
    while x < x1 - 1:
        y = height(x) - rng.uniform(0.55, 1.4)
        what = rng.choice(["slab", "pipe", "bricks", "tyre"])
        if what == "slab":
            w = rng.uniform(0.8, 1.8)
            p = transform_points(rect_points(-w / 2, -0.09, w / 2, 0.09), dx=x, dy=y, deg=rng.uniform(-18, 18))
            buried.append(shape_obj("Slab%d" % k, shape_polygon(p, tone), ORDER["groundDetail"]))
        elif what == "pipe":
            buried.append(shape_obj("Pipe%d" % k, shape_circle(0.16, tone, 20), ORDER["groundDetail"], (x, y)))
            buried.append(shape_obj("PipeBore%d" % k, shape_circle(0.1, "#0d0b0f", 20), ORDER["groundDetail"], (x, y)))
        elif what == "bricks":
            for b in range(3):
                p = rect_points(x + b * 0.22 - 0.3, y + (b % 2) * 0.12, x + b * 0.22 - 0.12, y + (b % 2) * 0.12 + 0.09)
                buried.append(shape_obj("Brick%d_%d" % (k, b), shape_polygon(p, tone), ORDER["groundDetail"]))
        else:
            buried.append(shape_obj("Tyre%d" % k, shape_line(circle_points(0, 0, 0.2, 16, ry=0.14), 0.07, tone, True),
                                    ORDER["groundDetail"], (x, y)))
        k += 1
        x += rng.uniform(2.0, 4.5)
    kids.append(obj("Buried", children=buried))
    if extra_children:
        kids += extra_children
    return {"root": obj("Ground_" + hole, position=(0, 0, 0), children=kids)}


def ground_data(outline, platforms=(), sand=()):
    doc = {"ground": pts(outline), "platforms": [pts(p) for p in platforms]}
    if sand:
        doc["sand"] = [pts(s) for s in sand]
    return doc


# ---- props on the play plane -------------------------------------------------

def play_sil(order):
    return Silhouettes(DARK, order, RIM, (0.02, 0.026))


def car_profile():
    """A burnt-out saloon from the side, rear at -x: wheel arches cut into the
    sill, hood, windscreen, roof, rear window, boot. Returns the body and the
    wheel centres."""
    wheels = [(-0.85, 0.17), (0.85, 0.17)]
    arch = 0.25
    body = [(-1.37, 0.24)]
    for wx, wy in wheels:
        body += circle_points(wx, wy, arch, 10, math.pi, 0.0)
    body += [(1.38, 0.25), (1.42, 0.42), (1.33, 0.56), (0.56, 0.63), (0.17, 0.95), (-0.42, 0.97), (-0.86, 0.66),
             (-1.33, 0.61), (-1.40, 0.43)]
    windows = [[(0.47, 0.64), (0.16, 0.9), (-0.1, 0.91), (-0.1, 0.64)],
               [(-0.18, 0.64), (-0.18, 0.91), (-0.4, 0.92), (-0.74, 0.66)]]
    return body, wheels, windows


def convex_hull(points):
    points = sorted(set((round(x, 4), round(y, 4)) for x, y in points))

    def half(seq):
        out = []
        for p in seq:
            while len(out) >= 2 and ((out[-1][0] - out[-2][0]) * (p[1] - out[-2][1]) -
                                     (out[-1][1] - out[-2][1]) * (p[0] - out[-2][0])) <= 0:
                out.pop()
            out.append(p)
        return out
    lower, upper = half(points), half(reversed(points))
    return lower[:-1] + upper[:-1]


def wreck_prefab():
    """Hole02's obstacle: a burnt car with a second one thrown on its roof,
    wheels in the air. Origin on the ground under the middle of the lower car."""
    sil = play_sil(ORDER["wreck"])
    body, wheels, windows = car_profile()
    glass = rgba("#6a5a55", 0.5)
    sil.polygon("LowerCar", body)
    for k, w in enumerate(windows):
        sil.extra(shape_obj("LowerWindow%d" % k, shape_polygon(w, glass), ORDER["wreck"] + 1))
    for k, c in enumerate(wheels):
        sil.circle("LowerWheel%d" % k, c, 0.165, segments=20)
        sil.extra(shape_obj("LowerHub%d" % k, shape_circle(0.05, "#2b2326", 10), ORDER["wreck"] + 1, c))
    # The top car lies on its roof, tipped back towards the tee.
    place = dict(dx=0.12, dy=1.9, deg=-12)

    def flipped(points):
        return transform_points([(x, -y) for x, y in points], **place)
    top_body = flipped(body)
    sil.polygon("UpperCar", list(reversed(top_body)))
    for k, w in enumerate(windows):
        sil.extra(shape_obj("UpperWindow%d" % k, shape_polygon(flipped(w), glass), ORDER["wreck"] + 1))
    top_wheels = flipped(wheels)
    for k, c in enumerate(top_wheels):
        sil.circle("UpperWheel%d" % k, c, 0.165, segments=20)
        sil.extra(shape_obj("UpperHub%d" % k, shape_circle(0.05, "#2b2326", 10), ORDER["wreck"] + 1, c))
    hull_points = body + top_body
    for c in wheels + top_wheels:
        hull_points += circle_points(c[0], c[1], 0.165, 12)
    hull = convex_hull(hull_points)
    prefab = {"root": obj("Wreck", position=(0, 0, 0), children=sil.children())}
    return prefab, hull


def overpass_prefab():
    """Hole03's raised platform: a slab of broken highway on two piers. Local
    origin on the road surface; the cup's pit is cut at x = +6.3."""
    sil = play_sil(ORDER["overpass"])
    x0, x1, thick = -10.0, 10.0, 0.72
    cup_x = 6.3
    top = [(x0 + 0.35, 0.0)] + cup_notch(cup_x, 0.0) + [(x1 - 0.3, 0.0)]
    left_break = [(x0 - 0.15, -0.25), (x0 + 0.1, -0.1), (x0 + 0.05, -0.02)]
    right_break = [(x1 + 0.1, -0.12), (x1 - 0.05, -0.3), (x1 + 0.2, -0.45)]
    deck = ([(x0 + 0.2, -thick), (x0 + 0.4, -thick + 0.1), (x0 - 0.1, -thick + 0.22), (x0 + 0.1, -0.42)] +
            left_break + top + right_break + [(x1 - 0.1, -thick + 0.05), (x1 - 0.3, -thick)])
    # The outline above goes clockwise round the slab; keep it as drawn.
    sil.polygon("Deck", deck)
    # Girders under the slab and the piers that hold it.
    sil.polygon("Girder", rect_points(x0 + 0.5, -thick - 0.35, x1 - 0.6, -thick + 0.01))
    piers = []
    for k, px in enumerate((-4.2, 3.6)):
        cap = [(px - 1.2, -thick - 0.34), (px + 1.2, -thick - 0.34), (px + 1.0, -thick - 0.75), (px + 0.42, -thick - 0.95),
               (px - 0.42, -thick - 0.95), (px - 1.0, -thick - 0.75)]
        column = rect_points(px - 0.38, -5.0, px + 0.38, -thick - 0.9)
        sil.polygon("PierCap%d" % k, cap)
        sil.polygon("Pier%d" % k, column)
        piers.append([(px - 0.38, -5.0), (px + 0.38, -5.0), (px + 0.38, -thick - 0.36), (px - 0.38, -thick - 0.36)])
    # Rebar hanging out of both broken ends, and a sign still bolted on.
    rng = random.Random(303)
    for k in range(6):
        bx = x0 + rng.uniform(-0.05, 0.35)
        by = -rng.uniform(0.1, 0.6)
        sil.line("RebarL%d" % k, [(bx, by), (bx - rng.uniform(0.2, 0.5), by - rng.uniform(0.1, 0.6)),
                                  (bx - rng.uniform(0.3, 0.7), by - rng.uniform(0.5, 1.1))], 0.025)
    for k in range(5):
        bx = x1 + rng.uniform(-0.1, 0.15)
        by = -rng.uniform(0.15, 0.6)
        sil.line("RebarR%d" % k, [(bx, by), (bx + rng.uniform(0.2, 0.5), by - rng.uniform(0.2, 0.7))], 0.025)
    sil.line("SignHanger", [(-1.4, -thick - 0.3), (-1.5, -thick - 0.75)], 0.03)
    sil.line("SignHanger2", [(-0.2, -thick - 0.3), (-0.1, -thick - 0.6)], 0.03)
    sil.polygon("Sign", transform_points(rect_points(-1.7, -thick - 1.25, 0.1, -thick - 0.6), deg=-6,
                                         pivot=(-0.8, -thick - 0.6)))
    # The guard rail runs along the road, behind the ball.
    rail = play_sil(ORDER["overpass"] - 2)
    for k in range(19):
        px = x0 + 0.6 + k * 1.04
        if k in (4, 5, 13):
            continue
        rail.line("Post%d" % k, [(px, -0.02), (px, 0.42)], 0.045)
    rail.line("RailA", [(x0 + 0.5, 0.38), (x0 + 4.3, 0.38), (x0 + 4.6, 0.12)], 0.06, rim=True)
    rail.line("RailB", [(x0 + 6.6, 0.1), (x0 + 6.9, 0.38), (x0 + 13.3, 0.38)], 0.06, rim=True)
    rail.line("RailC", [(x0 + 14.6, 0.38), (x1 - 0.5, 0.38)], 0.06, rim=True)
    lamp = [(x0 + 2.7, 0.0), (x0 + 2.7, 2.1), (x0 + 2.95, 2.32), (x0 + 3.5, 2.32)]
    rail.line("Lamp", lamp, 0.06, rim=True)
    rail.polygon("LampHead", rect_points(x0 + 3.3, 2.22, x0 + 3.75, 2.33))
    kids = sil.children() + [obj("Rail", position=(0, 0, 0.4), children=rail.children())]
    outline = {"deck": deck, "piers": piers}
    return {"root": obj("Overpass", position=(0, 0, 0), children=kids)}, outline, cup_x


def flag_prefab():
    """The flag: a waving pole (the flag rig) in the cup, the cup's pit lined
    and lit. Origin at the cup's mouth on the ground line."""
    depth = 0.32
    cup = [
        shape_obj("Pit", shape_polygon(rect_points(-0.17, -depth - 0.02, 0.17, 0.02), "#3a2f2b", "#1b1619",
                                       "Vertical"), ORDER["cup"]),
        shape_obj("Lip", shape_line([(-0.15, -0.04), (-0.15, -depth), (0.15, -depth), (0.15, -0.04)], 0.025,
                                    rgba("#e8a066", 0.75)), ORDER["cup"]),
    ]
    pole_base = -depth
    top = 1.42 + pole_base
    return {"root": obj("Flag", position=(0, 0, 0), children=[
        obj("Cup", children=cup),
        obj("Pole", position=(0, pole_base, 0), components=[
            {"type": "SkeletonAnimation", "rig": "flag", "animationName": "wave", "loop": True,
             "sortingOrder": ORDER["flag"]}]),
        obj("FlagTop", position=(0, top, 0), tag="FlagTop"),
    ])}


def ball_prefab():
    """The ball as a small warm light: the root's circle is the picture the
    ball code measures (radius 0.08), halo circles make the glow, sparks rise
    off it (the particle glow) and a trail follows it."""
    halo = [
        shape_obj("Outer", shape_circle(0.36, rgba("#f39a45", 0.07), 32), ORDER["halo"]),
        shape_obj("Middle", shape_circle(0.22, rgba("#ffb35c", 0.16), 28), ORDER["halo"]),
        shape_obj("Inner", shape_circle(0.135, rgba("#ffc987", 0.38), 24), ORDER["halo"]),
        shape_obj("Edge", shape_circle(0.094, rgba("#2a1a12", 0.55), 24), ORDER["ballOutline"]),
        shape_obj("Hot", shape_circle(0.045, BALL_HOT, 16), ORDER["ballHot"], (-0.012, 0.014)),
    ]
    sparks = {"type": "ParticleSystem", "rateOverTime": 9, "startLifetime": 0.7, "startSpeed": 0.22,
              "startSize": 0.035, "startColor": rgba("#ffd59a", 0.9), "endColor": rgba(CLOTH, 0.0),
              "boxSize": [0.1, 0.1, 0], "direction": [0, 1], "spreadAngle": 50, "gravity": [0.05, 0.25],
              "maxParticles": 24, "randomSeed": 7, "sortingOrder": ORDER["halo"]}
    trail = {"type": "TrailRenderer", "time": 0.55, "startWidth": 0.13, "endWidth": 0.0,
             "startColor": rgba("#ffc47a", 0.75), "endColor": rgba(CLOTH, 0.0), "minVertexDistance": 0.04,
             "sortingOrder": ORDER["trail"]}
    core = sprite(shape_circle(0.08, BALL, 24), ORDER["ball"])
    return {"root": obj("BallLook", position=(0, 0, 0), components=[core, trail], children=[
        obj("Halo", children=halo),
        obj("Glow", components=[sparks]),
    ])}


# ---- foreground ----------------------------------------------------------------

def fg_color(alpha):
    return rgba(FOREGROUND, alpha)


def foreground_weeds():
    rng = random.Random(501)
    blades = []
    x = -1.6
    while x < 1.6:
        h = rng.uniform(0.8, 2.3) * (1 - abs(x) / 2.1)
        lean = rng.uniform(-0.25, 0.35)
        w = rng.uniform(0.05, 0.09)
        blades += [(x - w, 0.0), (x + lean * 0.5, h * 0.6), (x + lean, h), (x + w * 0.3 + lean * 0.45, h * 0.58),
                   (x + w, 0.0)]
        x += rng.uniform(0.07, 0.16)
    shape = [(blades[-1][0] + 0.1, -1.5), (blades[0][0] - 0.1, -1.5)] + blades
    kids = [shape_obj("Blades", shape_polygon(shape, fg_color(0.9)), ORDER["foreground"])]
    # A seed head or two on long stalks.
    for k, (sx, sh) in enumerate([(-0.4, 2.7), (0.5, 2.3)]):
        kids.append(shape_obj("Stalk%d" % k, shape_line([(sx, 0.5), (sx + 0.12, sh * 0.7), (sx + 0.28, sh)], 0.03,
                                                        fg_color(0.9)), ORDER["foreground"]))
        kids.append(shape_obj("Head%d" % k, shape_polygon(transform_points(circle_points(0, 0, 0.12, 10, ry=0.05),
                                                                           dx=sx + 0.3, dy=sh + 0.03, deg=60),
                                                          fg_color(0.9)), ORDER["foreground"]))
    return {"root": obj("Foreground_Weeds", position=(0, 0, Z["foreground"]), children=kids)}


def foreground_lamp():
    pole_pts = [(0, -3.0), (0, 4.6), (0.12, 5.05), (0.5, 5.3), (1.15, 5.32)]
    kids = [
        shape_obj("Pole", shape_line(pole_pts, 0.11, fg_color(0.85)), ORDER["foreground"]),
        shape_obj("Head", shape_polygon([(0.95, 5.36), (1.6, 5.36), (1.5, 5.22), (1.0, 5.22)], fg_color(0.85)),
                  ORDER["foreground"]),
        shape_obj("Cable", shape_line(catenary((1.3, 5.22), (3.4, 7.5), 0.9, 16), 0.025, fg_color(0.7)),
                  ORDER["foreground"]),
        shape_obj("Plate", shape_polygon(rect_points(-0.09, 0.9, 0.09, 1.35), fg_color(0.85)), ORDER["foreground"]),
    ]
    return {"root": obj("Foreground_Lamp", position=(0, 0, Z["foreground"]), children=kids)}


def foreground_fence():
    rng = random.Random(77)
    kids = []
    posts = []
    for k in range(5):
        x = k * 1.35 + rng.uniform(-0.1, 0.1)
        tilt = rng.uniform(-9, 9)
        top = transform_points([(0, 1.5)], deg=tilt)[0]
        posts.append((x + top[0], top[1]))
        kids.append(shape_obj("Post%d" % k, shape_line([(x, -1.0), (x + top[0], top[1])], 0.07, fg_color(0.85)),
                              ORDER["foreground"]))
    for j, (h, sag) in enumerate([(0.0, 0.12), (-0.45, 0.2), (-0.9, 0.25)]):
        line = []
        for a, b in zip(posts, posts[1:]):
            line += catenary((a[0], a[1] + h), (b[0], b[1] + h), sag, 8)[:-1]
        line.append((posts[-1][0], posts[-1][1] + h))
        if j == 2:
            line = line[:14] + [(line[13][0] + 0.3, line[13][1] - 0.6)]
        kids.append(shape_obj("Wire%d" % j, shape_line(line, 0.022, fg_color(0.75)), ORDER["foreground"]))
    return {"root": obj("Foreground_Fence", position=(0, 0, Z["foreground"]), children=kids)}


def foreground_wires():
    kids = []
    for k, (a, b, sag) in enumerate([((-8, 7.6), (9, 7.1), 1.5), ((-8, 7.25), (9, 6.95), 1.8)]):
        kids.append(shape_obj("Wire%d" % k, shape_line(catenary(a, b, sag, 24), 0.022, fg_color(0.7)),
                              ORDER["foreground"]))
    # A pair of trainers slung over the wire by their laces.
    wire = catenary((-8, 7.6), (9, 7.1), 1.5, 24)
    hx, hy = 2.0, min(wire, key=lambda p: abs(p[0] - 2.0))[1]
    shoe = [(-0.14, 0.0), (0.17, 0.0), (0.18, 0.07), (0.04, 0.1), (-0.02, 0.2), (-0.14, 0.2)]
    for k, (dx, drop, deg) in enumerate([(-0.1, 0.62, 8), (0.12, 0.48, -14)]):
        kids.append(shape_obj("Lace%d" % k, shape_line([(hx, hy), (hx + dx * 0.6, hy - drop * 0.6),
                                                        (hx + dx, hy - drop + 0.2)], 0.012, fg_color(0.75)),
                              ORDER["foreground"]))
        kids.append(shape_obj("Shoe%d" % k, shape_polygon(transform_points(shoe, dx=hx + dx, dy=hy - drop, deg=deg),
                                                          fg_color(0.85)), ORDER["foreground"]))
    return {"root": obj("Foreground_Wires", position=(0, 0, Z["foreground"]), children=kids)}


def foreground_rubble():
    rng = random.Random(12)
    kids = []
    chunks = [(-1.2, -0.9, 1.1, 0.55, 14), (-0.1, -0.95, 1.3, 0.75, -8), (1.0, -1.0, 1.0, 0.5, 22),
              (0.35, -0.35, 0.7, 0.32, -16)]
    for k, (x, y, w, h, deg) in enumerate(chunks):
        p = [(-w / 2, -h / 2), (w / 2, -h / 2 + 0.05), (w / 2 - 0.1, h / 2), (-w / 2 + 0.2, h / 2 - 0.05)]
        kids.append(shape_obj("Chunk%d" % k, shape_polygon(transform_points(p, dx=x, dy=y, deg=deg),
                                                           fg_color(0.92)), ORDER["foreground"]))
    for k in range(5):
        x = rng.uniform(-1.0, 1.0)
        kids.append(shape_obj("Rebar%d" % k, shape_line([(x, -0.6), (x + rng.uniform(-0.3, 0.3), rng.uniform(-0.1, 0.5)),
                                                         (x + rng.uniform(-0.5, 0.5), rng.uniform(0.1, 0.7))],
                                                        0.025, fg_color(0.85)), ORDER["foreground"]))
    return {"root": obj("Foreground_Rubble", position=(0, 0, Z["foreground"]), children=kids)}


def foreground_girder():
    """A buckled beam hanging into the top of the picture on a chain."""
    beam = transform_points(rect_points(-2.2, -0.16, 2.2, 0.16), deg=-17)
    kids = [
        shape_obj("Beam", shape_polygon(beam, fg_color(0.9)), ORDER["foreground"]),
        shape_obj("Flange", shape_line(transform_points([(-2.2, 0.2), (2.2, 0.2)], deg=-17), 0.06, fg_color(0.9)),
                  ORDER["foreground"]),
        shape_obj("Chain", shape_line([(1.5, 3.5), (1.45, 1.6), (1.3, -0.3)], 0.04, fg_color(0.8)),
                  ORDER["foreground"]),
    ]
    return {"root": obj("Foreground_Girder", position=(0, 0, Z["foreground"]), children=kids)}


def ash_fall():
    """Ash drifting down between the near layer and the play plane: pale
    flakes over the backdrop, hidden by the dark ground (drawn behind it).
    The emitter spans a hole; it needs a few seconds to fill the picture."""
    flakes = {"type": "ParticleSystem", "rateOverTime": 11, "startLifetime": 28, "startSpeed": 0.32,
              "startSize": 0.045, "startColor": rgba("#efe6dc", 0.8), "endColor": rgba("#efe6dc", 0.2),
              "boxSize": [70, 0.6, 0], "direction": [0.3, -1], "spreadAngle": 12, "gravity": [0, 0],
              "maxParticles": 340, "randomSeed": 29, "sortingOrder": ORDER["ash"],
              "particleShape": shape_polygon([(-0.5, -0.3), (0.4, -0.5), (0.5, 0.2), (-0.2, 0.5)], "#ffffff")}
    return {"root": obj("Ash", position=(0, 8.0, 3.0), components=[flakes])}


# ---- small props --------------------------------------------------------------

def prop_bench():
    sil = play_sil(ORDER["prop"])
    sil.polygon("Seat", rect_points(-0.55, 0.36, 0.55, 0.42))
    sil.polygon("Back", transform_points(rect_points(-0.55, 0.55, 0.45, 0.62), deg=-4))
    for k, x in enumerate((-0.45, 0.45)):
        sil.line("Leg%d" % k, [(x, -0.05), (x, 0.4)], 0.04)
    sil.line("Stay", [(-0.5, 0.4), (-0.5, 0.6)], 0.03)
    return {"root": obj("Prop_Bench", position=(0, 0, 0.6), children=sil.children())}


def prop_sign(arrow_left=False):
    """A road sign on a post; the turn-left area's says so with an arrow."""
    sil = play_sil(ORDER["prop"])
    sil.line("Post", [(0, -0.1), (0, 1.05)], 0.045)
    sil.polygon("Panel", rect_points(-0.36, 0.85, 0.36, 1.35))
    kids = sil.children()
    if arrow_left:
        arrow = [(-0.24, 1.1), (-0.08, 1.24), (-0.08, 1.15), (0.24, 1.15), (0.24, 1.05), (-0.08, 1.05), (-0.08, 0.96)]
        kids.append(shape_obj("Arrow", shape_polygon(arrow, rgba(RIM, 0.85)), ORDER["prop"] + 1))
        name = "Prop_TurnSign"
    else:
        kids.append(shape_obj("Bullet", shape_line([(-0.2, 1.15), (0.1, 1.05)], 0.03, rgba("#3a3034", 1)),
                              ORDER["prop"] + 1))
        name = "Prop_Sign"
    return {"root": obj(name, position=(0, 0, 0.6), children=kids)}


def prop_barrier():
    sil = play_sil(ORDER["prop"])
    shape = [(-0.7, 0), (0.7, 0), (0.62, 0.12), (0.25, 0.28), (0.22, 0.55), (-0.22, 0.55), (-0.25, 0.28),
             (-0.62, 0.12)]
    sil.polygon("Block", shape)
    return {"root": obj("Prop_Barrier", position=(0, 0, 0.5), children=sil.children())}


def deck_barrier():
    """A concrete road barrier left standing on the overpass, in the play plane: a rolling ball stops at it,
    so the cup behind it is reached with a chip. Origin on the road under its middle."""
    sil = play_sil(ORDER["overpass"] + 1)
    shape = [(-0.25, 0), (0.25, 0), (0.22, 0.07), (0.09, 0.17), (0.08, 0.4), (-0.08, 0.4), (-0.09, 0.17),
             (-0.22, 0.07)]
    sil.polygon("Block", shape)
    return {"root": obj("Prop_DeckBarrier", position=(0, 0, 0), children=sil.children())}, shape


def prop_tyres():
    """Three tyres stacked, seen from the side, with a fourth leaning on them."""
    sil = play_sil(ORDER["prop"])
    for k in range(3):
        y = 0.02 + k * 0.17
        sil.polygon("Tyre%d" % k, [(-0.27, y), (0.27, y), (0.3, y + 0.04), (0.3, y + 0.12), (0.27, y + 0.16),
                                   (-0.27, y + 0.16), (-0.3, y + 0.12), (-0.3, y + 0.04)])
    sil.polygon("Leaning", transform_points(circle_points(0, 0, 0.27, 20)[:-1], dx=0.5, dy=0.25, deg=0))
    kids = sil.children()
    kids.append(shape_obj("Bore", shape_circle(0.12, "#2b2326", 16), ORDER["prop"] + 1, (0.5, 0.25)))
    return {"root": obj("Prop_Tyres", position=(0, 0, 0.5), children=kids)}


# ---- holes ------------------------------------------------------------------------

def raised_green(x0, x1, base, height, cup_x, bank=0.03, half=0.8, depth=0.07):
    """A green on a low table with steep banks: a ball rolling into a bank comes back, so the cup on top is
    found from the air. The top dips gently round the cup, so a soft chip that lands on it settles in."""
    top = base + height
    dish = []
    n = 8
    for k in range(n + 1):
        x = cup_x - half + 2 * half * k / n
        dish.append((round(x, 3), round(top - depth * 0.5 * (1 + math.cos(math.pi * (x - cup_x) / half)), 4)))
    return [(x0, base), (x0 + bank, top)] + dish + [(x1 - bank, top), (x1, base)]


def hole01():
    # A gentle slope down to a raised green; a ball that runs on crosses it and dies in the hollow under
    # the far bank, one short chip from the cup.
    controls = [(-6.0, 3.4), (-4.0, 2.4), (-2.6, 1.2), (-1.4, 1.0), (1.2, 1.0), (2.6, 1.12), (4.6, 0.9), (6.8, 1.12),
                (9.0, 0.82), (11.2, 0.96), (13.6, 0.74), (15.0, 0.56), (16.0, 0.46)]
    far = [(18.8, 0.42), (19.6, 0.38), (21.2, 0.36), (22.2, 0.46), (23.0, 0.8), (24.6, 1.7), (26.2, 3.2)]
    green = raised_green(16.2, 18.6, 0.44, 0.4, 17.6)
    cup = (17.6, 0.77)
    profile = smooth_profile(controls, 0.25) + green + smooth_profile(far, 0.25)
    return with_cup(profile, *cup), cup


def hole02():
    # Past the sand the green sits on a wind-cut ash ridge with steep faces; behind it a hollow, then the
    # dune's rise.
    controls = [(-6.0, 3.2), (-4.2, 2.2), (-2.5, 0.95), (-1.2, 0.8), (1.2, 0.8), (3.5, 0.7), (6.0, 0.66),
                (8.2, 0.6), (12.0, 0.6), (14.2, 0.72), (15.6, 0.6), (17.4, 0.34), (19.2, 0.38), (20.6, 0.66),
                (22.4, 0.78), (23.6, 0.72), (24.0, 0.7)]
    far = [(26.2, 0.68), (27.0, 0.62), (28.0, 0.8), (29.0, 1.4), (29.8, 2.2), (31.2, 3.4)]
    cup = (25.1, 0.98)
    profile = smooth_profile(controls, 0.25) + raised_green(24.1, 26.1, 0.7, 0.35, 25.1, half=0.7) + \
        smooth_profile(far, 0.25)
    outline = with_cup(profile, *cup)
    sand = [p for p in outline if 15.4 <= p[0] <= 20.4]
    return outline, cup, sand


def hole03():
    controls = [(-6.0, 3.4), (-4.0, 2.3), (-2.5, 1.0), (-1.2, 0.8), (1.4, 0.8), (4.0, 0.72), (7.0, 0.58),
                (10.0, 0.4), (14.0, 0.32), (20.0, 0.3), (26.0, 0.32), (32.0, 0.3), (37.0, 0.34), (40.0, 0.42),
                (43.0, 0.5), (46.0, 0.52), (47.6, 0.7), (48.5, 1.6), (49.2, 3.6), (49.8, 6.0), (51.0, 7.0)]
    return sorted(smooth_profile(controls, 0.25))


def write_art_preview(hole, plan, names, tee_y, description):
    """Writes a generated hole's art preview scene: the sky, the skyline layers `names` (far to near) and the
    ground of `hole`, the plan's extras, the flag on its cup and the ball on its tee (ground height `tee_y`)."""
    extras = list(plan["extras"]) + [
        instance("Flag", (plan["cup"][0], plan["cup"][1], 0), id_="flag"),
        instance("BallLook", (plan["tee"], tee_y + 0.08, 0), id_="ball", name="Ball")]
    write_json(os.path.join(ASSETS, "scenes", "ArtPreview_%s.json" % hole),
               preview_scene(hole, plan["width"], plan["camera"], "Sky_" + hole, names[0], names[1], names[2],
                             "Ground_" + hole, extras,
                             "Art preview of %s (%s). No gameplay components." % (hole, description)))


def preview_scene(hole, width_x, camera_pos, sky, far, mid, near, ground, extras, comment):
    cx = (width_x[0] + width_x[1]) / 2
    s = SKIES[hole]
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [r3(v) for v in camera_pos],
         "components": [{"type": "Camera", "fieldOfView": 18, "backgroundColor": s["horizon"], "nearClipPlane": 0.3}]},
        obj("Backdrop", children=[
            instance(sky, (cx, 0, Z["sky"])),
            instance(far, (cx, 0, Z["far"])),
            instance(mid, (cx, 0, Z["mid"])),
            instance(near, (cx, 0, Z["near"])),
        ]),
        instance(ground, (0, 0, 0), name="Ground"),
    ] + extras
    return {"comment": comment, "objects": objects}


def main():
    prefabs = os.path.join(ASSETS, "prefabs")
    scenes = os.path.join(ASSETS, "scenes")
    data = os.path.join(ASSETS, "data")

    def prefab(name, doc):
        write_json(os.path.join(prefabs, name + ".json"), doc)

    for hole in ("Hole01", "Hole02", "Hole03"):
        prefab("Sky_" + hole, sky_prefab(hole))
    prefab("Skyline_Far_Towers", skyline_far("Skyline_Far_Towers", "Hole01", 101, "towers"))
    prefab("Skyline_Far_Low", skyline_far("Skyline_Far_Low", "Hole02", 202, "low"))
    prefab("Skyline_Far_Highrise", skyline_far("Skyline_Far_Highrise", "Hole03", 303, "highrise"))
    prefab("Skyline_Mid_Burnt", skyline_mid("Skyline_Mid_Burnt", "Hole01", 111, "burnt"))
    prefab("Skyline_Mid_Dunes", skyline_mid("Skyline_Mid_Dunes", "Hole02", 212, "dunes"))
    prefab("Skyline_Mid_Cranes", skyline_mid("Skyline_Mid_Cranes", "Hole03", 313, "cranes"))
    prefab("Skyline_Near_Trees", skyline_near("Skyline_Near_Trees", "Hole01", 3, "trees"))
    prefab("Skyline_Near_Dunes", skyline_near("Skyline_Near_Dunes", "Hole02", 5, "dunes"))
    prefab("Skyline_Near_Pylons", skyline_near("Skyline_Near_Pylons", "Hole03", 7, "pylons"))
    prefab("Foreground_Weeds", foreground_weeds())
    prefab("Foreground_Lamp", foreground_lamp())
    prefab("Foreground_Fence", foreground_fence())
    prefab("Foreground_Wires", foreground_wires())
    prefab("Foreground_Rubble", foreground_rubble())
    prefab("Foreground_Girder", foreground_girder())
    prefab("Prop_Bench", prop_bench())
    prefab("Prop_Sign", prop_sign())
    prefab("Prop_TurnSign", prop_sign(arrow_left=True))
    prefab("Prop_Barrier", prop_barrier())
    prefab("Prop_Tyres", prop_tyres())
    prefab("Ash", ash_fall())
    prefab("Flag", flag_prefab())
    prefab("BallLook", ball_prefab())
    wreck, wreck_hull = wreck_prefab()
    prefab("Wreck", wreck)
    write_json(os.path.join(data, "Wreck_outline.json"), {"outline": pts(wreck_hull)})
    overpass, overpass_outline, overpass_cup = overpass_prefab()
    prefab("Overpass", overpass)
    write_json(os.path.join(data, "Overpass_outline.json"),
               {"deck": pts(overpass_outline["deck"]), "piers": [pts(p) for p in overpass_outline["piers"]],
                "cup": [r3(overpass_cup), 0.0]})

    # Hole01: open rolling ground, a gentle slope down to the cup.
    outline, cup = hole01()
    prefab("Ground_Hole01", ground_prefab("Hole01", outline, random.Random(1001), cup_x=cup[0],
                                          tufts_skip=[(-1.5, 1.5), (16.0, 18.8)]))
    write_json(os.path.join(data, "Hole01_ground.json"), ground_data(outline))
    ball_y = 1.0 + 0.08
    extras = [
        instance("Prop_Sign", (-2.0, 1.15, 0.6)),
        instance("Prop_Bench", (9.0, 0.86, 0.7)),
        instance("Prop_Tyres", (14.6, 0.65, 0.5)),
        instance("Flag", (cup[0], cup[1], 0), id_="flag"),
        instance("BallLook", (0.0, ball_y, 0), id_="ball", name="Ball"),
        obj("Foreground", children=[
            instance("Foreground_Weeds", (-3.2, -1.2, Z["foreground"])),
            instance("Foreground_Lamp", (6.0, 0, Z["foreground"])),
            instance("Foreground_Fence", (12.5, -1.0, Z["foreground"])),
            instance("Foreground_Weeds", (23.5, -1.25, Z["foreground"])),
        ]),
    ]
    write_json(os.path.join(scenes, "ArtPreview_Hole01.json"),
               preview_scene("Hole01", (-4, 26), (2.2, 2.9, -25), "Sky_Hole01", "Skyline_Far_Towers",
                             "Skyline_Mid_Burnt", "Skyline_Near_Trees", "Ground_Hole01", extras,
                             "Art preview of Hole01 (city edge, first light): every layer of the hole laid out "
                             "across x -4..26, the camera framing the tee. No gameplay components."))

    # Hole02: a lofted shot over the wreck; a sand strip before the green.
    outline, cup, sand = hole02()
    wreck_x = 10.4
    sand_band = []
    band_top = [(x, y) for x, y in sand]
    span = band_top[-1][0] - band_top[0][0]

    def depth_at(x):
        t = (x - band_top[0][0]) / span
        return 0.3 * min(1.0, 6 * t, 6 * (1 - t)) + 0.004
    band = band_top + [(x, y - depth_at(x)) for x, y in reversed(band_top)]
    sand_band.append(obj("Sand", children=[
        shape_obj("Body", shape_polygon(band, "#4a3a2e", "#6b5240", "Vertical"), ORDER["groundDetail"]),
        shape_obj("Crust", shape_line([(x, y + 0.01) for x, y in band_top], 0.05, rgba("#c08a5a", 0.9)),
                  ORDER["groundRim"] + 1),
    ]))
    rng = random.Random(2002)
    grains = []
    for k in range(26):
        gx = rng.uniform(band_top[0][0] + 0.2, band_top[-1][0] - 0.2)
        gy = min(y for x, y in band_top if abs(x - gx) < 0.3) - rng.uniform(0.05, 0.9) * depth_at(gx)
        grains.append(shape_obj("Grain%d" % k, shape_circle(rng.uniform(0.012, 0.028), rgba("#8a6a50", 0.8), 8),
                                ORDER["groundDetail"] + 1, (gx, gy)))
    sand_band[0]["children"].append(obj("Grains", children=grains))
    prefab("Ground_Hole02", ground_prefab("Hole02", outline, random.Random(2001), sand_band, cup_x=cup[0],
                                          tufts_skip=[(-1.5, 1.5), (9.0, 11.8), (15.2, 20.6), (23.8, 26.4)]))
    wreck_ground = 0.6
    wreck_world = [(x + wreck_x, y + wreck_ground - 0.06) for x, y in wreck_hull]
    write_json(os.path.join(data, "Hole02_ground.json"), ground_data(outline, [wreck_world], [sand]))
    extras = [
        instance("Wreck", (wreck_x, wreck_ground - 0.06, 0), id_="wreck"),
        instance("Ash", (13.0, 8.0, 3.0)),
        instance("Prop_Tyres", (13.0, 0.62, 0.5)),
        instance("Prop_Sign", (22.6, 0.78, 0.6), rotation=-9),
        instance("Flag", (cup[0], cup[1], 0), id_="flag"),
        instance("BallLook", (0.0, 0.8 + 0.08, 0), id_="ball", name="Ball"),
        obj("Foreground", children=[
            instance("Foreground_Rubble", (-2.6, -0.6, Z["foreground"])),
            instance("Foreground_Wires", (8.0, 0.0, Z["foreground"])),
            instance("Foreground_Weeds", (17.0, -1.3, Z["foreground"])),
            instance("Foreground_Fence", (27.5, -1.0, Z["foreground"])),
        ]),
    ]
    write_json(os.path.join(scenes, "ArtPreview_Hole02.json"),
               preview_scene("Hole02", (-4, 31), (2.2, 2.8, -25), "Sky_Hole02", "Skyline_Far_Low",
                             "Skyline_Mid_Dunes", "Skyline_Near_Dunes", "Ground_Hole02", extras,
                             "Art preview of Hole02 (ash dunes): the wreck to loft over at x 10.4, the sand strip "
                             "x 15.4..20.4, the cup at x 25. No gameplay components."))

    # Hole03: wider than the screen; the overpass deck, the turn-left area past it.
    outline = hole03()
    deck_at = (27.0, 3.4)
    deck = [(x + deck_at[0], y + deck_at[1]) for x, y in overpass_outline["deck"]]
    piers = [[(x + deck_at[0], y + deck_at[1]) for x, y in p] for p in overpass_outline["piers"]]
    turn = obj("TurnLeftArea", children=[
        instance("Prop_Barrier", (44.2, 0.5, 0.5)),
        instance("Prop_Barrier", (45.7, 0.52, 0.6)),
        instance("Prop_TurnSign", (46.8, 0.56, 0.6)),
    ])
    prefab("Ground_Hole03", ground_prefab("Hole03", outline, random.Random(3003), cup_x=None,
                                          tufts_skip=[(-1.5, 1.5), (47.5, 52)]))
    barrier, barrier_shape = deck_barrier()
    prefab("Prop_DeckBarrier", barrier)
    barrier_at = (deck_at[0] + overpass_cup - 0.75, deck_at[1])
    barrier_world = [(x + barrier_at[0], y + barrier_at[1]) for x, y in barrier_shape]
    write_json(os.path.join(data, "Hole03_ground.json"), ground_data(outline, [deck] + piers + [barrier_world]))
    extras = [
        instance("Overpass", (deck_at[0], deck_at[1], 0), id_="overpass"),
        instance("Prop_DeckBarrier", (barrier_at[0], barrier_at[1], 0)),
        turn,
        instance("Prop_Sign", (5.0, 0.72, 0.6)),
        instance("Prop_Tyres", (12.0, 0.38, 0.5)),
        instance("Flag", (deck_at[0] + overpass_cup, deck_at[1], 0), id_="flag"),
        instance("BallLook", (0.0, 0.8 + 0.08, 0), id_="ball", name="Ball"),
        obj("Foreground", children=[
            instance("Foreground_Weeds", (-3.0, -1.2, Z["foreground"])),
            instance("Foreground_Girder", (17.0, 6.0, Z["foreground"])),
            instance("Foreground_Lamp", (13.5, 0.0, Z["foreground"])),
            instance("Foreground_Rubble", (33.0, -0.7, Z["foreground"])),
            instance("Foreground_Wires", (42.0, 0.0, Z["foreground"])),
            instance("Foreground_Weeds", (49.0, -1.2, Z["foreground"])),
        ]),
    ]
    write_json(os.path.join(scenes, "ArtPreview_Hole03.json"),
               preview_scene("Hole03", (-4, 51), (2.2, 2.8, -25), "Sky_Hole03", "Skyline_Far_Highrise",
                             "Skyline_Mid_Cranes", "Skyline_Near_Pylons", "Ground_Hole03", extras,
                             "Art preview of Hole03 (overpass): the raised deck x 17..37 (top y 3.4) with the cup "
                             "at x 33.3, the turn-left area x 43..48. No gameplay components."))


if __name__ == "__main__":
    main()
