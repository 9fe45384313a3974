#!/usr/bin/env python3
"""Writes the art of the last two scenes of the course.

The Ending (the forest at dusk): a dusk sky and a night sky that fades in over it, three layers of living
forest drawn twice (dusk colours for the day scene, moonlit blues for the night scene, with stars and a
moon), the forest floor with a stream and its footbridge, the ground outline the ending's path follows
(assets/data/Ending_path.json: the ground, with the bridge deck across the stream), the tap ring, the
studio logo for the interface canvas, and the art preview (assets/scenes/Preview_Ending.json).

Hole29 (the orchard gate): its sky and backdrop layers (apple trees and the last of the city), the ground
with a sand strip and a pond, the gate and the garden wall, the outline (assets/data/Hole29_ground.json)
and the preview scene.

The gameplay of the ending comes from assets/scenes/authoring/build_ending.py, that of Hole29 from
assets/scenes/authoring/holes/Hole29.json through build_holes.py.

Run from anywhere: python3 assets/prefabs/authoring/ending_art.py
"""
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import course_art as ca  # noqa: E402
import hazard_holes_art as hh  # noqa: E402
from artkit import (circle_points, instance, mix, obj, rect_points, rgba, shape_circle, shape_line,  # noqa: E402
                    shape_polygon, shape_obj, smooth_profile, write_json, Silhouettes)

ASSETS = ca.ASSETS
ORDER, Z, RIM, DARK = ca.ORDER, ca.Z, ca.RIM, ca.DARK

# ---- the ending -------------------------------------------------------------------------------------------

# Where the scene's pieces stand (the builder reads the same numbers from here).
ENDING = {
    "rect": (-6.0, -4.0, 70.0, 14.0),
    "start": 2.0,
    "bridge": (19.4, 24.6),
    "rabbit": 32.0,
    "zoomOut": 46.0,
    "end": 56.0,
    "boyFinal": 60.0,
    "scrollTop": (44.0, 44.0),
    "scrollMiddle": (52.0, 16.0),
    "scrollBottom": (57.0, 4.4),
    "skyCentre": 30.0,
}

DUSK = {"horizon": "#e3956a", "glow": "#f2c08a", "mid": "#a2647a", "high": "#4a3e5e", "zenith": "#2b2e3a"}
NIGHT = {"horizon": "#27304a", "mid": "#18203a", "zenith": "#0b1523"}

# Forest layers, back to front: colour by time of day.
LAYERS_DAY = {"far": mix(DARK, DUSK["mid"], 0.55), "mid": mix(DARK, DUSK["mid"], 0.33),
              "near": mix(DARK, DUSK["mid"], 0.26), "rim": mix(DUSK["glow"], RIM, 0.5)}
LAYERS_NIGHT = {"far": mix(DARK, "#45557a", 0.55), "mid": mix(DARK, "#3a4868", 0.38),
                "near": mix(DARK, "#3a4868", 0.3), "rim": "#8fa4c8"}


def gradient_band(name, x0, x1, y0, y1, c0, c1, order):
    return shape_obj(name, shape_polygon(rect_points(x0, y0, x1, y1), c0, c1, "Vertical"), order)


def dusk_sky():
    """The sky of the day scene: a warm band on the horizon through mauve to the night colour high up,
    a low sun sinking behind the far trees, a few lit streaks of cloud."""
    x0, x1 = -90.0, 90.0
    s = DUSK
    kids = [
        gradient_band("Low", x0, x1, -40, 0, s["horizon"], s["horizon"], ORDER["sky"]),
        gradient_band("Glow", x0, x1, 0, 5, s["glow"], s["horizon"], ORDER["sky"]),
        gradient_band("Dusk", x0, x1, 5, 16, s["horizon"], s["mid"], ORDER["sky"]),
        gradient_band("High", x0, x1, 16, 34, s["mid"], s["high"], ORDER["sky"]),
        gradient_band("Upper", x0, x1, 34, 60, s["high"], s["zenith"], ORDER["sky"]),
        gradient_band("Top", x0, x1, 60, 160, s["zenith"], s["zenith"], ORDER["sky"]),
    ]
    sun = [shape_obj("Halo%d" % i, shape_circle(1.6 + 7.0 * (1 - i / 8) ** 1.5, rgba("#ffd7a0", 0.05), 64),
                     ORDER["sun"]) for i in range(9)]
    sun.append(shape_obj("Disc", shape_circle(1.4, rgba("#ffe2b8", 0.95), 48), ORDER["sun"]))
    kids.append(obj("Sun", position=(34.0, 2.2, -4), children=sun))
    rng = random.Random(2901)
    clouds = []
    for k in range(9):
        cx, cy = rng.uniform(-40, 80), rng.uniform(7, 15)
        length, height = rng.uniform(8, 20), rng.uniform(0.2, 0.5)
        top = [(cx + length * (1 - t / 16), cy + height * math.sin(math.pi * t / 16) ** 0.7) for t in range(17)]
        bottom = [(cx + length * t / 8, cy - 0.1 * height * math.sin(math.pi * t / 8)) for t in range(1, 8)]
        clouds.append(shape_obj("Cloud%d" % k, shape_polygon(top + bottom, rgba(s["glow"], 0.45),
                                                             rgba(s["glow"], 0.0), "Vertical"), ORDER["cloud"]))
    kids.append(obj("Clouds", position=(0, 0, -2), children=clouds))
    return {"root": obj("Sky_Ending", position=(0, 0, Z["sky"]), children=kids)}


# The night covers the dusk sky with its sun and clouds; stars and moon shine in front of it.
NIGHT_ORDER = ORDER["cloud"] + 1
STAR_ORDER = NIGHT_ORDER + 1


def night_sky():
    """The night that falls over the dusk sky: one sprite (the end sequence fades its opacity), in front of
    the dusk sky and behind the sun and every layer."""
    x0, x1 = -90.0, 90.0
    body = [(x0, -40), (x1, -40), (x1, 160), (x0, 160)]
    # One polygon, one colour ramp: the horizon's blue up to the zenith over 40 units.
    shape = shape_polygon(body, NIGHT["horizon"], NIGHT["zenith"], "Vertical")
    return {"root": obj("NightSky_Ending", position=(0, 0, Z["sky"] - 1.0),
                        components=[{"type": "SpriteRenderer", "shape": shape, "sortingOrder": NIGHT_ORDER,
                                     "color": "#FFFFFF00"}])}


def stars_and_moon():
    """Stars over the whole upper sky and a moon: part of the night scene, shown once night has fallen."""
    rng = random.Random(2902)
    stars = []
    for k in range(260):
        x, y = rng.uniform(-80, 90), rng.uniform(8, 120)
        r = rng.choice((0.05, 0.06, 0.08, 0.1, 0.14))
        stars.append(shape_obj("Star%d" % k, shape_circle(r, rgba("#f4f4f4", rng.uniform(0.45, 0.95)), 8),
                               STAR_ORDER, (x, y)))
    moon = [shape_obj("Halo%d" % i, shape_circle(1.2 + 4.0 * (1 - i / 6), rgba("#c8d8f0", 0.05), 48), STAR_ORDER)
            for i in range(7)]
    moon.append(shape_obj("Disc", shape_circle(1.3, "#eef2f8", 48), STAR_ORDER + 1))
    moon.append(shape_obj("Shade", shape_circle(1.15, rgba("#c9d3e2", 0.8), 48), STAR_ORDER + 1, (0.35, 0.2)))
    return obj("Night", position=(0, 0, Z["sky"] - 2.0), children=[
        obj("Stars", children=stars), obj("Moon", position=(58.0, 36.0, 0), children=moon)])


def conifer(x, base, height, width):
    """A fir as one polygon: tiers of drooping branches narrowing to the tip."""
    tiers = 5
    left, right = [], []
    for t in range(tiers):
        y_low = base + height * (0.18 + 0.82 * t / tiers)
        y_high = base + height * (0.18 + 0.82 * (t + 1) / tiers)
        half = width * 0.5 * (1.0 - t / (tiers + 0.6))
        inner = half * 0.55
        left += [(x - half, y_low), (x - inner, y_high - height * 0.06)]
        right += [(x + half, y_low), (x + inner, y_high - height * 0.06)]
    trunk = width * 0.07
    outline = [(x - trunk, base - 0.3), (x - trunk, base + height * 0.18)] + left + [(x, base + height)]
    outline += list(reversed(right)) + [(x + trunk, base + height * 0.18), (x + trunk, base - 0.3)]
    return outline


def broadleaf(sil, name, x, base, height, rng):
    """A leafy tree: a trunk and a crown of overlapping discs."""
    trunk = 0.08 * height
    sil.polygon(name + "Trunk", [(x - trunk, base - 0.3), (x - trunk * 0.6, base + height * 0.55),
                                 (x + trunk * 0.6, base + height * 0.55), (x + trunk, base - 0.3)], rim=False)
    crown_y = base + height * 0.68
    for k in range(6):
        a = 2 * math.pi * k / 6 + rng.uniform(-0.3, 0.3)
        r = height * rng.uniform(0.18, 0.26)
        cx = x + math.cos(a) * height * 0.16
        cy = crown_y + math.sin(a) * height * 0.1
        sil.circle("%sLeaf%d" % (name, k), (cx, cy), r, segments=20)
    sil.circle(name + "Crown", (x, crown_y + height * 0.05), height * 0.24, segments=24)


def forest_layer(name, z, colors, key, seed, spacing, heights, lift, amp, rim):
    """One layer of forest across the scene: a rolling bank of earth and trees standing on it."""
    rng = random.Random(seed)
    x0, x1 = -70.0, 120.0
    sil = Silhouettes(colors[key], ORDER[key], colors["rim"] if rim else None, (0.03, 0.04))

    def at(x):
        return lift + amp * math.sin(x * 0.21 + seed) + amp * 0.4 * math.sin(x * 0.67 + seed * 3)

    bank = [(x0 + k * 0.8, at(x0 + k * 0.8)) for k in range(int((x1 - x0) / 0.8) + 1)]
    sil.polygon("Bank", [(x1, -30), (x0, -30)] + bank, rim=False)
    x = x0 + rng.uniform(0, spacing)
    k = 0
    while x < x1:
        h = rng.uniform(*heights)
        if rng.random() < 0.65:
            sil.polygon("Fir%d" % k, conifer(x, at(x), h, h * rng.uniform(0.38, 0.5)))
        else:
            broadleaf(sil, "Oak%d" % k, x, at(x), h * 0.85, rng)
        k += 1
        x += rng.uniform(spacing * 0.5, spacing * 1.3)
    return obj(name, position=(ENDING["skyCentre"], 0, z), children=sil.children())


def forest(name, colors, seed):
    """The three forest layers of one time of day, with a haze in the dusk colours between them."""
    haze = colors is LAYERS_DAY
    kids = [
        forest_layer("Far", Z["far"], colors, "far", seed, 3.0, (4.0, 7.5), 0.5, 0.8, False),
        forest_layer("Mid", Z["mid"], colors, "mid", seed + 1, 4.0, (3.5, 6.0), 0.2, 0.5, haze),
        forest_layer("Near", Z["near"], colors, "near", seed + 2, 7.0, (3.0, 5.0), -0.2, 0.3, True),
    ]
    if haze:
        kids.insert(1, obj("FarHaze", position=(ENDING["skyCentre"], 0, Z["far"] - 1), children=[
            gradient_band("Band", -70, 120, -20, 1.5, rgba(DUSK["horizon"], 0.35), rgba(DUSK["horizon"], 0.0),
                          ORDER["farHaze"])]))
        kids.append(obj("NearHaze", position=(ENDING["skyCentre"], 0, Z["near"] - 1), children=[
            gradient_band("Band", -70, 120, -20, 2.5, rgba(DUSK["horizon"], 0.22), rgba(DUSK["horizon"], 0.0),
                          ORDER["nearHaze"])]))
        kids.insert(3, obj("MidHaze", position=(ENDING["skyCentre"], 0, Z["mid"] - 1), children=[
            gradient_band("Band", -70, 120, -20, 1.0, rgba(DUSK["horizon"], 0.25), rgba(DUSK["horizon"], 0.0),
                          ORDER["midHaze"])]))
    return obj(name, children=kids)


def ending_outline():
    """The forest floor, left to right, with the stream's gully under the footbridge."""
    b0, b1 = ENDING["bridge"]
    controls = [(-10.0, 1.6), (-6.0, 1.1), (-2.0, 0.7), (4.0, 0.8), (10.0, 1.3), (15.0, 1.1), (18.6, 1.0)]
    left = smooth_profile(controls, 0.25)
    gully = [(19.0, 0.95), (19.6, 0.5), (20.3, 0.12), (23.7, 0.12), (24.4, 0.5), (25.0, 0.95)]
    right = smooth_profile([(25.4, 1.0), (30.0, 1.4), (36.0, 1.9), (42.0, 1.6), (48.0, 1.1), (54.0, 1.0),
                            (60.0, 1.3), (66.0, 1.5), (72.0, 1.4), (78.0, 2.2)], 0.25)
    return left + gully + right, (b0, b1)


def deck_line(b0, b1, height=1.02, arch=0.18, n=12):
    return [(b0 + (b1 - b0) * k / n, height + arch * math.sin(math.pi * k / n)) for k in range(n + 1)]


def path_points(outline, b0, b1):
    """What the golfer walks on: the ground, the bridge deck across the stream, his origin a ball's radius
    above it (as everywhere in the game)."""
    walk = [p for p in outline if p[0] < b0] + deck_line(b0, b1) + [p for p in outline if p[0] > b1]
    return [(round(x, 3), round(y + 0.08, 3)) for x, y in walk]


def footbridge(b0, b1):
    deck = deck_line(b0, b1)
    sil = Silhouettes(DARK, ORDER["wreck"], mix(DUSK["glow"], RIM, 0.5), (0.02, 0.03))
    sil.polygon("Deck", deck + [(x, y - 0.12) for x, y in reversed(deck)])
    posts = []
    for k, (x, y) in enumerate(deck[::3]):
        sil.polygon("Post%d" % k, rect_points(x - 0.04, y, x + 0.04, y + 0.7))
        posts.append((x, y + 0.62))
    sil.line("Rail", posts, 0.05, rim=True)
    for k, (x, y) in enumerate((deck[0], deck[-1])):
        sil.polygon("Pier%d" % k, rect_points(x - 0.12, y - 1.2, x + 0.12, y))
    water = shape_polygon([(19.7, 0.42), (24.3, 0.42), (23.8, 0.12), (20.2, 0.12)], rgba("#3b4a5e", 0.85),
                          rgba("#161c26", 0.95), "Vertical")
    shine = shape_line([(20.0, 0.42), (24.0, 0.42)], 0.025, rgba(DUSK["glow"], 0.7))
    return {"root": obj("Prop_Footbridge", children=sil.children() + [
        shape_obj("Stream", water, ORDER["groundDetail"]), shape_obj("Shine", shine, ORDER["groundDetail"] + 1)])}


def tap_ring():
    """The ring that opens where the player taps: warm, like the ball's light."""
    ring = shape_line(circle_points(0, 0, 0.45, 32), 0.05, rgba(ca.BALL, 1.0), closed=True)
    return {"root": obj("EndTapRing", components=[{"type": "EndTapMarker"}], children=[
        shape_obj("Ring", ring, ORDER["halo"])])}


def lantern(x, y):
    """A lantern hung on a post at the path's end, the light the boy leads him to."""
    sil = Silhouettes(DARK, ORDER["wreck"])
    sil.polygon("Post", rect_points(x - 0.05, y - 0.2, x + 0.05, y + 1.8), rim=False)
    sil.polygon("Arm", rect_points(x, y + 1.7, x + 0.45, y + 1.76), rim=False)
    glow = [shape_obj("Glow%d" % i, shape_circle(0.15 + 0.5 * (1 - i / 5), rgba("#ffcf8a", 0.09), 24),
                      ORDER["halo"], (x + 0.42, y + 1.45)) for i in range(6)]
    glow.append(shape_obj("Flame", shape_circle(0.07, rgba("#fff1d6", 0.95), 12), ORDER["halo"] + 1,
                          (x + 0.42, y + 1.45)))
    return obj("Lantern", children=sil.children() + glow)


def studio_logo():
    """Our studio's mark for the end of the credits: a warm ball of light on an arc over the name."""
    arc = [(-150 + 300 * k / 24, -10 + 120 * math.sin(math.pi * k / 24)) for k in range(25)]
    return {"root": {"name": "StudioLogo", "id": "self", "components": [
        {"type": "RectTransform", "anchorMin": [0.5, 0.5], "anchorMax": [0.5, 0.5], "pivot": [0.5, 0.5],
         "anchoredPosition": [0, 60], "sizeDelta": [700, 420]},
        {"type": "CanvasGroup", "alpha": 0.0, "interactable": False, "blocksRaycasts": False}],
        "children": [
            {"name": "Arc", "components": [
                {"type": "RectTransform", "anchoredPosition": [0, 70], "sizeDelta": [360, 180]},
                {"type": "UIImage", "color": "#CE7C37B0", "raycastTarget": False,
                 "sprite": {"shape": {"kind": "Line", "points": [[round(x, 1), round(y, 1)] for x, y in arc],
                                      "width": 6, "color": "#FFFFFF"}, "frame": [360, 180]}}]},
            {"name": "Glow", "components": [
                {"type": "RectTransform", "anchoredPosition": [150, 60], "sizeDelta": [120, 120]},
                {"type": "UIImage", "color": "#FFAB4A40", "raycastTarget": False,
                 "sprite": {"shape": {"kind": "Circle", "radius": 50, "color": "#FFFFFF"}, "frame": [100, 100]}}]},
            {"name": "Ball", "components": [
                {"type": "RectTransform", "anchoredPosition": [150, 60], "sizeDelta": [44, 44]},
                {"type": "UIImage", "color": "#FFF1D6", "raycastTarget": False,
                 "sprite": {"shape": {"kind": "Circle", "radius": 50, "color": "#FFFFFF"}, "frame": [100, 100]}}]},
            {"name": "Name", "components": [
                {"type": "RectTransform", "anchoredPosition": [0, -70], "sizeDelta": [700, 90]},
                {"type": "Text", "text": "QUILLON STUDIO", "fontSize": 64, "alignment": "MiddleCenter",
                 "color": "#F4F4F4", "raycastTarget": False}]},
            {"name": "Line", "components": [
                {"type": "RectTransform", "anchoredPosition": [0, -130], "sizeDelta": [700, 50]},
                {"type": "Text", "text": "games made by hand", "fontSize": 30, "alignment": "MiddleCenter",
                 "color": "#6AA9BD", "raycastTarget": False}]},
        ]}}


def ending_ground(outline):
    ground = ca.ground_prefab("Ending", outline, random.Random(2903), tufts_skip=[(18.5, 25.5)])
    # Living grass rather than dead tufts: the same blades in a deep green.
    root = ground["root"]
    root["name"] = "Ground_Ending"
    for child in root["children"]:
        if child["name"] == "Tufts":
            for tuft in child.get("children", []):
                tuft["components"][0]["shape"]["color"] = "#16241a"
    return ground


def ending():
    prefabs = os.path.join(ASSETS, "prefabs")
    outline, (b0, b1) = ending_outline()
    write_json(os.path.join(prefabs, "Sky_Ending.json"), dusk_sky())
    write_json(os.path.join(prefabs, "NightSky_Ending.json"), night_sky())
    write_json(os.path.join(prefabs, "Ground_Ending.json"), ending_ground(outline))
    write_json(os.path.join(prefabs, "Prop_Footbridge.json"), footbridge(b0, b1))
    write_json(os.path.join(prefabs, "EndTapRing.json"), tap_ring())
    write_json(os.path.join(prefabs, "StudioLogo.json"), studio_logo())
    write_json(os.path.join(prefabs, "Forest_Day.json"), {"root": forest("Forest_Day", LAYERS_DAY, 2910)})
    write_json(os.path.join(prefabs, "Forest_Night.json"),
               {"root": obj("Forest_Night", children=[forest("Layers", LAYERS_NIGHT, 2910), stars_and_moon()])})
    doc = ca.ground_data(outline)
    doc["path"] = [list(p) for p in path_points(outline, b0, b1)]
    write_json(os.path.join(ASSETS, "data", "Ending_path.json"), doc)
    end_y = hh.height_of(outline, ENDING["end"] + 3.0)
    extras = [
        instance("Prop_Footbridge", (0, 0, 0), id_="footbridge"),
        lantern(ENDING["end"] + 3.0, end_y),
        obj("Foreground", children=[
            instance("Foreground_Weeds", (6.0, -1.0, Z["foreground"])),
            instance("Foreground_Weeds", (30.0, -0.6, Z["foreground"])),
            instance("Foreground_Weeds", (52.0, -0.8, Z["foreground"]))]),
    ]
    x0, y0, x1, y1 = ENDING["rect"]
    cx = ENDING["skyCentre"]
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [ENDING["start"] + 4.7, 3.3, -25.0],
         "components": [{"type": "Camera", "fieldOfView": 18, "backgroundColor": DUSK["horizon"],
                         "nearClipPlane": 0.3}]},
        obj("Backdrop", children=[instance("Sky_Ending", (cx, 0, Z["sky"])),
                                  instance("NightSky_Ending", (cx, 0, Z["sky"] - 1.0), id_="nightSky")]),
        obj("DayScene", children=[instance("Forest_Day", (0, 0, 0))]),
        dict(obj("NightScene", children=[instance("Forest_Night", (0, 0, 0))]), active=False),
        instance("Ground_Ending", (0, 0, 0), name="Ground"),
    ] + extras
    write_json(os.path.join(ASSETS, "scenes", "Preview_Ending.json"), {
        "comment": "Art preview of the Ending (the forest at dusk): the path from x %.0f to %.0f, the footbridge "
                   "x %.1f..%.1f, the pull-back at x %.0f, the end at x %.0f. No gameplay components; "
                   "assets/scenes/authoring/build_ending.py adds them." % (x0, x1, b0, b1, ENDING["zoomOut"],
                                                                         ENDING["end"]),
        "objects": objects})
    print("Ending path", doc["path"][0], "…", doc["path"][-1])


# ---- Hole29, the orchard gate -----------------------------------------------------------------------------

ca.SKIES.update({
    # bluish (cold morning, #8FB3C2): a clear sky over the orchard, the city a smudge far behind
    "Hole29": {"horizon": "#d5e2e2", "mid": "#aac4cc", "zenith": "#6f8c9c", "sun": (-8.0, 4.6)},
})


def apple_tree(sil, name, x, base, height, rng):
    """An orchard tree: a short trunk forking into a round, low crown."""
    trunk = height * 0.07
    sil.polygon(name + "Trunk", [(x - trunk, base - 0.3), (x - trunk * 0.7, base + height * 0.4),
                                 (x - trunk * 2.2, base + height * 0.55), (x - trunk * 1.6, base + height * 0.6),
                                 (x, base + height * 0.45), (x + trunk * 1.6, base + height * 0.6),
                                 (x + trunk * 2.2, base + height * 0.55), (x + trunk * 0.7, base + height * 0.4),
                                 (x + trunk, base - 0.3)], rim=False)
    for k in range(5):
        a = math.pi * (0.1 + 0.8 * k / 4)
        sil.circle("%sCrown%d" % (name, k), (x + math.cos(a) * height * 0.22, base + height * 0.62 +
                                             math.sin(a) * height * 0.12), height * rng.uniform(0.18, 0.23),
                   segments=20)


def orchard_layer(name, seed, kind):
    """The backdrop layers of the orchard: rows of apple trees near, hedges and the city's last towers far."""
    rng = random.Random(seed)
    c = ca.layer_colors(ca.SKIES["Hole29"]["horizon"])
    key = {"far": "far", "mid": "mid", "near": "near"}[kind]
    rim = {"far": None, "mid": c["midRim"], "near": c["nearRim"]}[kind]
    sil = Silhouettes(c[key], ORDER[key], rim, (0.03, 0.04))
    x0, x1 = -70.0, 100.0
    lift = {"far": 0.3, "mid": 0.4, "near": 0.5}[kind]
    sil.polygon("Bank", [(x1, -20), (x0, -20)] + [(x0 + k, lift + 0.2 * math.sin(k * 0.4 + seed))
                                                  for k in range(int(x1 - x0) + 1)], rim=False)
    x = x0
    k = 0
    while x < x1:
        if kind == "far":
            if rng.random() < 0.3:
                w, h = rng.uniform(1.0, 2.4), rng.uniform(2.5, 6.0)
                sil.polygon("Tower%d" % k, rect_points(x, lift - 0.2, x + w, lift + h), rim=False)
            x += rng.uniform(2.0, 5.0)
        else:
            h = rng.uniform(2.2, 3.2) if kind == "near" else rng.uniform(1.6, 2.4)
            apple_tree(sil, "Tree%d" % k, x, lift, h, rng)
            x += rng.uniform(3.5, 5.0) if kind == "near" else rng.uniform(2.5, 3.5)
        k += 1
    z = {"far": Z["far"], "mid": Z["mid"], "near": Z["near"]}[kind]
    return {"root": obj(name, position=(0, 0, z), children=sil.children())}


GATEHOUSE_TOP = 8.0


def gatehouse(x, y):
    """The gatehouse of the orchard wall, as one outline: two piers and a tall block above the opening,
    which a ball passes only low, under the arch."""
    top = GATEHOUSE_TOP
    seg = 3.2 / 9
    crown = []
    for k in range(9):
        xa, xb = x + 1.6 - k * seg, x + 1.6 - (k + 1) * seg
        h = top + 0.35 if k % 2 == 0 else top
        crown += [(round(xa, 3), h), (round(xb, 3), h)]
    return [(x - 1.6, y), (x - 1.1, y), (x - 1.1, y + 1.4), (x + 1.1, y + 1.4), (x + 1.1, y), (x + 1.6, y)] + crown


def gate(x, y):
    """The orchard gate: the gatehouse with its arch, ivy on its face, the gate leaves standing open."""
    sil = Silhouettes(DARK, ORDER["wreck"], mix(ca.SKIES["Hole29"]["horizon"], RIM, 0.6), (0.02, 0.03))
    sil.polygon("Gatehouse", gatehouse(x, y))
    arch = [(x - 1.1 + 2.2 * t / 16, y + 1.25 + 0.15 * math.sin(math.pi * t / 16)) for t in range(17)]
    sil.line("Arch", arch, 0.05, color="#2a2a30")
    rng = random.Random(2969)
    for k in range(14):
        cx, cy = x + rng.uniform(-1.5, 1.5), rng.uniform(y + 2.0, GATEHOUSE_TOP - 0.5)
        sil.circle("Ivy%d" % k, (cx, cy), rng.uniform(0.2, 0.45), color="#1b231c", rim=False, segments=14)
    for k, side in enumerate((-1, 1)):
        hinge = x + side * 1.08
        leaf = [(hinge, y + 0.05), (hinge - side * 0.75, y + 0.2), (hinge - side * 0.75, y + 1.1), (hinge, y + 1.3)]
        sil.line("Leaf%d" % k, leaf, 0.04, closed=True, color="#2a2a30")
    return {"root": obj("Prop_OrchardGate", children=sil.children())}


GATE_X = 27.0


def hole29():
    """The orchard gate: the tee on the last paved ground, a sand strip at x 7..11, the pond x 16..21 (water),
    the gatehouse at x 27 whose arch lets a ball through only low, the orchard rising beyond it and a raised
    green with the cup at x 58."""
    controls = [(-6.0, 2.6), (-4.0, 1.5), (-2.5, 0.7), (2.0, 0.6), (6.0, 0.7)]
    outline = smooth_profile(controls, 0.25)
    sand = [(7.0, 0.62), (8.0, 0.5), (10.0, 0.5), (11.0, 0.62)]
    outline += [(6.6, 0.66)] + sand + [(12.0, 0.7), (15.0, 0.72)]
    pond_bottom = -0.8
    outline += [(15.8, 0.72), (16.0, pond_bottom), (21.0, pond_bottom), (21.2, 0.72)]
    outline += [(x, 0.72) for x in (23.0, 25.0, 29.0, 32.0)]
    outline += smooth_profile([(33.0, 0.72), (38.0, 1.0), (43.0, 1.7), (47.0, 1.9), (51.0, 1.6), (54.0, 1.4),
                               (63.0, 1.4), (66.0, 2.4), (69.0, 3.8), (72.0, 4.2)], 0.25)[1:]
    outline, cup = green(outline, 58.0)
    extras = [
        instance("Prop_OrchardGate", (0, 0, 0)),
        obj("Pond", children=[
            shape_obj("Body", shape_polygon([(15.9, 0.3), (21.1, 0.3), (21.0, pond_bottom), (16.0, pond_bottom)],
                                            rgba("#4a6a78", 0.8), rgba("#1a2630", 0.95), "Vertical"),
                      ORDER["ball"] - 8),
            shape_obj("Surface", shape_line([(15.95, 0.3), (21.05, 0.3)], 0.03, rgba("#d5e2e2", 0.7)),
                      ORDER["ball"] - 7)]),
        instance("Prop_Bench", (3.5, 0.6, 0.6)),
        obj("Foreground", children=[
            instance("Foreground_Weeds", (-3.0, -1.2, Z["foreground"])),
            instance("Foreground_Fence", (36.0, -1.0, Z["foreground"])),
            instance("Foreground_Weeds", (62.0, -0.6, Z["foreground"]))]),
    ]
    return {"outline": outline, "cup": cup, "sand": [sand], "platforms": [gatehouse(GATE_X, 0.72)],
            "extras": extras, "width": (-4, 72), "tee": 0.0,
            "skip": [(-1.5, 1.5), (6.5, 11.5), (15.5, 21.5), (25.0, 29.0), (57.0, 59.0)], "camera": (2.2, 3.4, -25)}


def green(outline, cx, half=3.0, rise=0.7, face=0.25):
    """A raised green round the cup (as on the other late holes): the cup is pitched at, not trickled into."""
    base = hh.height_of(outline, cx)
    x0, x1 = cx - half, cx + half
    left = [p for p in outline if p[0] < x0]
    right = [p for p in outline if p[0] > x1]
    top = base + rise
    pad = [(x0, base), (x0 + face, top), (x1 - face, top), (x1, base)]
    return hh.dished(left + pad + right, cx)


def hole29_art():
    prefabs = os.path.join(ASSETS, "prefabs")
    plan = hole29()
    hole = "Hole29"
    write_json(os.path.join(prefabs, "Sky_%s.json" % hole), ca.sky_prefab(hole))
    names = ("Skyline_Far_" + hole, "Skyline_Mid_" + hole, "Skyline_Near_" + hole)
    for name, kind, seed in zip(names, ("far", "mid", "near"), (2929, 2939, 2949)):
        write_json(os.path.join(prefabs, name + ".json"), orchard_layer(name, seed, kind))
    write_json(os.path.join(prefabs, "Prop_OrchardGate.json"), gate(GATE_X, 0.72))
    outline = plan["outline"]
    write_json(os.path.join(prefabs, "Ground_%s.json" % hole),
               ca.ground_prefab(hole, outline, random.Random(2959), cup_x=plan["cup"][0], tufts_skip=plan["skip"]))
    write_json(os.path.join(ASSETS, "data", hole + "_ground.json"),
               ca.ground_data(outline, plan["platforms"], plan["sand"]))
    extras = list(plan["extras"]) + [
        instance("Flag", (plan["cup"][0], plan["cup"][1], 0), id_="flag"),
        instance("BallLook", (plan["tee"], hh.height_of(outline, plan["tee"]) + 0.08, 0), id_="ball", name="Ball")]
    write_json(os.path.join(ASSETS, "scenes", "ArtPreview_%s.json" % hole),
               ca.preview_scene(hole, plan["width"], plan["camera"], "Sky_" + hole, names[0], names[1], names[2],
                                "Ground_" + hole, extras,
                                "Art preview of Hole29 (the orchard gate): sand x 7..11, the pond x 16..21, the "
                                "gatehouse at x 27 (its arch 1.4 high), the cup at x 58. No gameplay components."))
    print(hole, "cup", plan["cup"])


if __name__ == "__main__":
    what = sys.argv[1:] or ["Ending", "Hole29"]
    if "Ending" in what:
        ending()
    if "Hole29" in what:
        hole29_art()
