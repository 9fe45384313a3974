#!/usr/bin/env python3
"""Writes the art of the four holes whose idea is a creature: Hole09 (the harbour: a basin and its gulls),
Hole10 (the pier: the octopus in the broken stretch), Hole21 (the sewer: the mouth monster in the tunnel) and
Hole25 (the farm: a cow that eats balls, one that only grazes). For each: its sky and three backdrop layers,
the drawn ground, water and props, the ground outline (assets/data/<Hole>_ground.json, with the closed
solids as platforms) and the preview scene (assets/scenes/ArtPreview_<Hole>.json). The creatures themselves
are course objects of assets/scenes/authoring/holes/<Hole>.json; their prefabs come from
creature_prefabs.py.

Run from anywhere: python3 assets/prefabs/authoring/creature_holes_art.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import course_art as ca  # noqa: E402
import hazard_holes_art as hh  # noqa: E402
from artkit import (instance, obj, rect_points, rgba, shape_line, shape_obj, shape_polygon,  # noqa: E402
                    smooth_profile, write_json)

ASSETS = ca.ASSETS
ORDER, Z, RIM, DARK = ca.ORDER, ca.Z, ca.RIM, ca.DARK

ca.SKIES.update({
    # bluish (cold morning, #8FB3C2) for the harbour and the pier
    "Hole09": {"horizon": "#c9dbe0", "mid": "#a9c4cd", "zenith": "#6f8a99", "sun": (26.0, 5.0)},
    "Hole10": {"horizon": "#c8dbe1", "mid": "#a8c4ce", "zenith": "#7a91a0", "sun": (36.0, 4.2)},
    # dark (night, #2B2E3A) for the sewer: the lamps' light on wet brick, well above the silhouettes
    "Hole21": {"horizon": "#9a9ea6", "mid": "#80848e", "zenith": "#5c606b", "sun": (22.0, 3.0)},
    # light (ash dawn, #E9D8C4) for the farm
    "Hole25": {"horizon": "#f2e2cc", "mid": "#e0cbb3", "zenith": "#a0958f", "sun": (4.0, 4.5)},
})

BACKDROPS = {
    "Hole09": (("low", 909), ("cranes", 919), ("pylons", 929)),
    "Hole10": (("low", 1010), ("cranes", 1020), ("pylons", 1030)),
    "Hole21": (("towers", 2121), ("burnt", 2131), ("pylons", 2141)),
    "Hole25": (("low", 2525), ("dunes", 2535), ("trees", 2545)),
}

WATER = ("#3b5563", "#1a2630")
WATER_SURFACE = "#c9dbe0"


def water(name, x0, x1, top, bottom, alpha=0.72):
    """Harbour water between two quay walls: drawn over what swims in it, so a head stays half under."""
    body = shape_polygon([(x0, top), (x1, top), (x1, bottom), (x0, bottom)], rgba(WATER[0], alpha),
                         rgba(WATER[1], 0.95), "Vertical")
    return obj(name, children=[
        shape_obj("Body", body, ORDER["ball"] - 8),
        shape_obj("Surface", shape_line([(x0 + 0.03, top), (x1 - 0.03, top)], 0.03, rgba(WATER_SURFACE, 0.7)),
                  ORDER["ball"] - 7),
    ])


def bollard(sil, name, x, y):
    sil.polygon(name, [(x - 0.12, y), (x - 0.1, y + 0.32), (x - 0.16, y + 0.38), (x + 0.16, y + 0.38),
                       (x + 0.1, y + 0.32), (x + 0.12, y)])


def piles(sil, name, x0, x1, deck, bottom, spacing=2.0):
    x = x0
    k = 0
    while x <= x1:
        sil.polygon("%s%d" % (name, k), rect_points(x - 0.09, bottom, x + 0.09, deck))
        x += spacing
        k += 1


def green(outline, cx, half=3.0, rise=0.7, face=0.25):
    """A raised green round the cup: a rolling ball stops at its foot, a ball that runs over the far edge
    drops off it, so the cup has to be pitched at rather than trickled into."""
    base = hh.height_of(outline, cx)
    x0, x1 = cx - half, cx + half
    left = [p for p in outline if p[0] < x0]
    right = [p for p in outline if p[0] > x1]
    top = base + rise
    pad = [(x0, base), (x0 + face, top), (x1 - face, top), (x1, base)]
    return hh.dished(left + pad + right, cx)


def hole09():
    """The harbour: the quay at the tee, the basin x 11..21, the long far quay with the cup at x 40, the
    harbour wall at x 50; gulls on both quays."""
    quay = 1.0
    bottom = -1.6
    outline = [(-6.0, 3.2), (-4.6, 3.0), (-4.3, quay)] + [(x, quay) for x in (0.0, 10.9)]
    outline += [(11.0, quay), (11.05, bottom), (20.95, bottom), (21.0, quay)]
    outline += [(x, quay) for x in (22.0, 49.8)] + [(49.9, 3.6), (53.0, 3.8)]
    outline, cup = green(outline, 40.0)
    sil = hh.play_sil(ORDER["wreck"])
    for k, x in enumerate((2.5, 9.8, 22.6, 33.5, 46.0)):
        bollard(sil, "Bollard%d" % k, x, quay)
    # A rowing boat moored in the basin, for scale.
    boat = [(13.8, -0.15), (16.2, -0.15), (15.9, -0.5), (14.1, -0.5)]
    extras = [
        obj("Quay", children=sil.children()),
        shape_obj("Boat", shape_polygon(boat, DARK), ORDER["wreck"]),
        water("Basin", 11.02, 20.98, -0.25, bottom),
        instance("Prop_Sign", (6.0, quay, 0.6), rotation=4),
        obj("Foreground", children=[
            instance("Foreground_Wires", (8.0, 0.5, Z["foreground"])),
            instance("Foreground_Rubble", (30.0, -0.4, Z["foreground"]))]),
    ]
    return {"outline": outline, "cup": cup, "platforms": [], "extras": extras, "width": (-4, 53), "tee": 0.0,
            "skip": [(-1.5, 1.5), (10.5, 21.5), (39.0, 41.0)], "camera": (2.2, 3.6, -25)}


def hole10():
    """The pier: the land at the tee, the deck to x 15, its broken stretch x 15..21 over open water where
    the octopus lives, the long deck again to its end at x 74, the cup at x 62."""
    deck = 1.2
    bottom = -1.6
    outline = [(-6.0, 3.4), (-4.6, 3.2), (-4.3, deck)] + [(x, deck) for x in (0.0, 14.9)]
    outline += [(15.0, deck), (15.05, bottom), (20.95, bottom), (21.0, deck)]
    outline += [(x, deck) for x in (22.0, 74.0)] + [(74.1, 4.0), (78.0, 4.2)]
    outline, cup = green(outline, 62.0)
    sil = hh.play_sil(ORDER["wreck"])
    piles(sil, "Pile", 4.0, 14.0, deck, -2.2)
    piles(sil, "FarPile", 22.0, 74.0, deck, -2.2)
    # Broken planks hanging into the gap.
    sil.polygon("Plank0", [(15.0, deck), (15.9, deck - 0.9), (15.82, deck - 0.98), (14.95, deck - 0.1)])
    sil.polygon("Plank1", [(21.0, deck), (20.1, deck - 0.9), (20.18, deck - 0.98), (21.05, deck - 0.1)])
    for k, x in enumerate((3.0, 12.0, 25.0, 36.0, 48.0, 70.0)):
        bollard(sil, "Bollard%d" % k, x, deck)
    extras = [
        obj("Pier", children=sil.children()),
        water("Gap", 15.03, 20.97, -0.25, bottom),
        instance("Prop_Sign", (13.0, deck, 0.6), rotation=-5),
        obj("Foreground", children=[
            instance("Foreground_Wires", (10.0, 1.0, Z["foreground"])),
            instance("Foreground_Rubble", (32.0, -0.2, Z["foreground"])),
            instance("Foreground_Wires", (56.0, 1.0, Z["foreground"]))]),
    ]
    return {"outline": outline, "cup": cup, "platforms": [], "extras": extras, "width": (-4, 78), "tee": 0.0,
            "skip": [(-1.5, 1.5), (14.5, 21.5), (61.0, 63.0)], "camera": (2.2, 3.8, -25)}


def hole21():
    """The sewer: a brick tunnel (floor at 0, vault from 6.2) with a step down at x 9, the mouth monster on
    the floor at x 26, the cup at x 48, the grille at x 59."""
    floor = 0.0
    outline = [(-6.0, 6.2), (-4.5, 6.2), (-4.4, 0.5)] + [(x, 0.5) for x in (0.0, 8.8)]
    outline += [(9.0, floor)] + [(x, floor) for x in (10.0, 59.6)] + [(59.7, 6.2), (63.0, 6.2)]
    outline, cup = green(outline, 48.0)
    vault = [(-6.0, 6.2), (63.0, 6.2), (63.0, 10.0), (-6.0, 10.0)]
    brick = obj("Tunnel", position=(0, 0, 3.0), children=[
        shape_obj("Wall", shape_polygon([(-10, -3), (68, -3), (68, 10.5), (-10, 10.5)], "#5e626c", "#a4a8b0",
                                        "Vertical"), ORDER["near"]),
    ] + [shape_obj("Rib%d" % k, shape_line([(x, -1.0), (x, 6.2)], 0.14, rgba("#6a6e78", 0.9)), ORDER["near"] + 1)
         for k, x in enumerate(range(-4, 64, 6))]
      + [shape_obj("Lamp%d" % k, shape_polygon([(x - 1.6, 6.0), (x + 1.6, 6.0), (x + 0.9, 1.0), (x - 0.9, 1.0)],
                                               rgba("#e8d9a0", 0.12), rgba("#e8d9a0", 0.0), "Vertical"),
                   ORDER["near"] + 2) for k, x in enumerate((4, 16, 28, 40, 52))])
    ceiling = shape_obj("Vault", shape_polygon(vault, DARK), ORDER["ground"])
    rim = shape_obj("VaultRim", shape_line([(-6.0, 6.19), (63.0, 6.19)], 0.04, rgba(RIM, 0.6)), ORDER["groundRim"])
    sil = hh.play_sil(ORDER["wreck"])
    sil.polygon("Grille", rect_points(59.0, 0.0, 59.12, 6.2))
    extras = [brick, ceiling, rim, obj("Ironwork", children=sil.children()),
              shape_obj("Sludge", shape_polygon([(9.2, 0.02), (24.0, 0.02), (24.0, -0.2), (9.2, -0.2)],
                                                rgba("#2f3a2a", 0.9)), ORDER["groundDetail"])]
    return {"outline": outline, "cup": cup, "platforms": [vault], "extras": extras, "width": (-4, 63), "tee": 0.0,
            "skip": [(-1.5, 1.5), (24.0, 28.0), (47.0, 49.0)], "camera": (2.2, 2.2, -22)}


def hole25():
    """The farm: a pasture with a hollow at x 13.6..15.4 in front of the hungry cow (x 16), a fence, the
    cup at x 32, the grazing cow at x 37, the rise from x 42."""
    controls = [(-6.0, 2.8), (-4.0, 1.9), (-2.5, 0.8), (-1.2, 0.6), (1.2, 0.6), (5.0, 0.8), (9.0, 0.95),
                (12.0, 0.8), (13.0, 0.7)]
    profile = smooth_profile(controls, 0.25)
    outline = [p for p in profile if p[0] < 13.4]
    outline += [(13.4, 0.7), (13.8, 0.52), (15.0, 0.5), (15.4, 0.6), (16.0, 0.62)]
    outline += [(x, 0.62) for x in (18.0, 21.0, 26.0, 30.0, 34.0, 40.0)] + [(43.0, 1.2), (46.0, 3.0), (48.0, 3.6)]
    outline, cup = green(outline, 32.0)
    sil = hh.play_sil(ORDER["wreck"])
    for k, x in enumerate((7.0, 8.5, 10.0)):
        sil.polygon("Post%d" % k, rect_points(x - 0.05, 0.85, x + 0.05, 1.75))
    sil.polygon("Rail", [(6.9, 1.5), (10.1, 1.58), (10.1, 1.64), (6.9, 1.56)])
    extras = [obj("Fence", children=sil.children()),
              instance("Prop_Bench", (3.5, 0.7, 0.6)),
              obj("Foreground", children=[
                  instance("Foreground_Weeds", (-3.0, -1.2, Z["foreground"])),
                  instance("Foreground_Fence", (19.0, -1.0, Z["foreground"])),
                  instance("Foreground_Weeds", (40.0, -1.0, Z["foreground"]))])]
    return {"outline": outline, "cup": cup, "platforms": [], "extras": extras, "width": (-4, 48), "tee": 0.0,
            "skip": [(-1.5, 1.5), (13.3, 17.0), (31.0, 33.0), (36.0, 38.5)], "camera": (2.2, 3.2, -25)}


HOLES = {"Hole09": hole09, "Hole10": hole10, "Hole21": hole21, "Hole25": hole25}
DESCRIPTIONS = {
    "Hole09": "the harbour: the basin x 11..21, the cup at x 40, the harbour wall at x 50",
    "Hole10": "the pier: the broken stretch x 15..21 over the octopus's water, the cup at x 62",
    "Hole21": "the sewer: a tunnel with its vault at y 6.2, a step at x 9, the cup at x 48",
    "Hole25": "the farm: the hollow x 13.6..15.4 before the hungry cow, the cup at x 32",
}


def main():
    data = os.path.join(ASSETS, "data")
    for hole in sys.argv[1:] or HOLES:
        plan = HOLES[hole]()
        outline = plan["outline"]
        names = ca.write_hole_backdrop(hole, BACKDROPS[hole], outline, plan["cup"][0], plan["skip"])
        write_json(os.path.join(data, hole + "_ground.json"), ca.ground_data(outline, plan["platforms"]))
        ca.write_art_preview(hole, plan, names, hh.height_of(outline, plan["tee"]), DESCRIPTIONS[hole])
        print(hole, "cup", plan["cup"])


if __name__ == "__main__":
    main()
