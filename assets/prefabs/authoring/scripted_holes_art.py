#!/usr/bin/env python3
"""Writes the art of the holes built round a one-off mechanism: Hole19 (the skylight: a museum whose sculpture
court is roofed by one flat pane of glass). For each: its sky and three backdrop layers, the drawn ground, the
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
from artkit import instance, obj, pts, r3, rect_points, rgba, shape_line, shape_obj, shape_polygon, write_json  # noqa: E402,E501
from hazard_holes_art import dished, height_of, play_sil  # noqa: E402

ASSETS = ca.ASSETS
ORDER, Z = ca.ORDER, ca.Z

# `bluish` (cold morning, #8FB3C2).
ca.SKIES.update({
    "Hole19": {"horizon": "#d8e4e6", "mid": "#b3cad3", "zenith": "#74899a", "sun": (30.0, 9.0)},
})

BACKDROPS = {"Hole19": (("highrise", 1919), ("burnt", 1929), ("pylons", 1939))}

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


HOLES = {"Hole19": hole19}
DESCRIPTIONS = {"Hole19": "the skylight: the pane x 17..20 at y 5.85, the court below it with the cup at x 24.5"}


def main():
    prefabs = os.path.join(ASSETS, "prefabs")
    scenes = os.path.join(ASSETS, "scenes")
    data = os.path.join(ASSETS, "data")

    def prefab(name, doc):
        write_json(os.path.join(prefabs, name + ".json"), doc)

    for hole, make in HOLES.items():
        plan = make()
        (far, fs), (mid, ms), (near, ns) = BACKDROPS[hole]
        prefab("Sky_" + hole, ca.sky_prefab(hole))
        names = ("Skyline_Far_" + hole, "Skyline_Mid_" + hole, "Skyline_Near_" + hole)
        prefab(names[0], ca.skyline_far(names[0], hole, fs, far))
        prefab(names[1], ca.skyline_mid(names[1], hole, ms, mid))
        prefab(names[2], ca.skyline_near(names[2], hole, ns, near))
        outline = plan["outline"]
        prefab("Ground_" + hole, ca.ground_prefab(hole, outline, random.Random(sum(map(ord, hole)) + 7),
                                                  cup_x=plan["cup"][0], tufts_skip=plan["skip"]))
        doc = ca.ground_data(outline, plan["platforms"])
        doc["cup"] = [r3(plan["cup"][0]), r3(plan["cup"][1])]
        write_json(os.path.join(data, hole + "_ground.json"), doc)
        extras = list(plan["extras"]) + [
            instance("Flag", (plan["cup"][0], plan["cup"][1], 0), id_="flag"),
            instance("BallLook", (plan["tee"], height_of(outline, plan["tee"]) + 0.08, 0), id_="ball", name="Ball")]
        write_json(os.path.join(scenes, "ArtPreview_%s.json" % hole),
                   ca.preview_scene(hole, plan["width"], plan["camera"], "Sky_" + hole, names[0], names[1], names[2],
                                    "Ground_" + hole, extras,
                                    "Art preview of %s (%s). No gameplay components." % (hole, DESCRIPTIONS[hole])))
        print(hole, "cup", plan["cup"])


if __name__ == "__main__":
    main()
