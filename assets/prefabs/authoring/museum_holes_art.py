#!/usr/bin/env python3
"""Writes the art of the museum, ridge and zoo holes: Hole17 (the museum hall and its glass "spines"), Hole18
(the museum basement: the switch door, the gramophone room behind its glass, the hidden room), Hole24 (the
ridge: wind over the crest and two doors that belong to no building) and Hole27 (the zoo ruins: the
timetabled gate and the giraffe's pond). For each: its sky and three backdrop layers in the hole's palette,
the drawn ground, walls, ceilings and interiors, its props, the ground outline (assets/data/<Hole>_ground.json,
with the solids as platforms) and the preview scene (assets/scenes/ArtPreview_<Hole>.json). The look comes
from course_art.py (docs/art.md); the gameplay (glass, switches, doors, wind, the giraffe, the pond's water)
is added by assets/scenes/authoring/build_museum_holes.py.

Run from anywhere: python3 assets/prefabs/authoring/museum_holes_art.py [Hole17 ...]
"""

import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import course_art as ca  # noqa: E402
import hazard_holes_art as hh  # noqa: E402
from artkit import (Silhouettes, circle_points, instance, mix, obj, r3, rect_points, rgba,  # noqa: E402
                    shape_circle, shape_line, shape_obj, shape_polygon, smooth_profile, write_json)

ASSETS = ca.ASSETS
ORDER, Z, RIM, DARK = ca.ORDER, ca.Z, ca.RIM, ca.DARK

ca.SKIES.update({
    # dark (night, #2B2E3A): the museum's windows show a cold night; the halls are lit from inside.
    "Hole17": {"horizon": "#9aa0aa", "mid": "#7e8490", "zenith": "#565b68", "sun": (30.0, 6.0)},
    "Hole18": {"horizon": "#959aa4", "mid": "#7a7f8a", "zenith": "#545966", "sun": (10.0, 4.0)},
    # medium (smoke noon): the ridge under a storm; light (ash dawn): the zoo.
    "Hole24": {"horizon": "#cbbfae", "mid": "#b8ac9c", "zenith": "#878087", "sun": (44.0, 5.0)},
    "Hole27": {"horizon": "#f1e0c8", "mid": "#dfc9b0", "zenith": "#a0968f", "sun": (34.0, 5.5)},
})

BACKDROPS = {
    "Hole17": (("towers", 1717), ("burnt", 1727), ("trees", 1737)),
    "Hole18": (("highrise", 1818), ("burnt", 1828), ("pylons", 1838)),
    "Hole24": (("low", 2424), ("dunes", 2434), ("pylons", 2444)),
    "Hole27": (("low", 2727), ("dunes", 2737), ("trees", 2747)),
}

PLAY_Z_BACK = 0.3          # interior walls just behind the play plane
INTERIOR_ORDER = ORDER["nearHaze"] + 2
GALLERY = "#a2a8b6"        # the museum's lit walls at night: light enough for the golfer to stand out
LAMP = "#ffe2b0"
GOLD = "#ce7c37"


def sil(order=None, fill=DARK):
    return Silhouettes(fill, ORDER["ground"] if order is None else order, RIM, (0.02, 0.026))


def slab_art(name, points, order=None):
    """A wall, ceiling or plinth of the play plane: the silhouette with its rim."""
    s = sil(order)
    s.polygon(name, points)
    return obj(name, children=s.children())


def interior(name, x0, y0, x1, y1, color=GALLERY, lamps=(), pad=0.45):
    """A lit back wall behind the play plane: a soft vertical gradient and warm pools under its lamps."""
    kids = [shape_obj("Wall", shape_polygon(rect_points(x0 - pad, y0 - pad, x1 + pad, y1 + pad),
                                            mix(color, "#000000", 0.25), color, "Vertical"), INTERIOR_ORDER)]
    for k, lx in enumerate(lamps):
        kids.append(shape_obj("Lamp%d" % k, shape_line([(lx - 0.35, y1 - 0.12), (lx + 0.35, y1 - 0.12)], 0.06,
                                                       rgba(LAMP, 0.95)), INTERIOR_ORDER + 1))
        kids.append(shape_obj("Pool%d" % k, shape_polygon([(lx - 0.4, y1 - 0.16), (lx + 0.4, y1 - 0.16),
                                                           (lx + 1.8, y0), (lx - 1.8, y0)],
                                                          rgba(LAMP, 0.18), rgba(LAMP, 0.02), "Vertical"),
                              INTERIOR_ORDER + 1))
    return obj(name, position=(0, 0, PLAY_Z_BACK), children=kids)


def frame(name, x, y, w, h, rng, tone=None):
    """A framed painting on the back wall: gilt frame, a dim canvas with a few strokes of colour."""
    tone = tone or rng.choice(["#6b4a3a", "#44505e", "#5e5a3c", "#4a3b4f"])
    kids = [shape_obj("Frame", shape_polygon(rect_points(x - w / 2 - 0.08, y - 0.08, x + w / 2 + 0.08, y + h + 0.08),
                                             rgba("#8a6a3a")), INTERIOR_ORDER + 2),
            shape_obj("Canvas", shape_polygon(rect_points(x - w / 2, y, x + w / 2, y + h), mix(tone, "#000000", 0.3),
                                              tone, "Vertical"), INTERIOR_ORDER + 3)]
    for k in range(3):
        ax = x - w / 2 + rng.uniform(0.1, w - 0.2)
        ay = y + rng.uniform(0.1, h - 0.2)
        kids.append(shape_obj("Stroke%d" % k, shape_line([(ax, ay), (ax + rng.uniform(0.1, 0.4), ay + rng.uniform(-0.1, 0.2))],
                                                         0.05, rgba(rng.choice([GOLD, "#c9b08a", "#8fb3c2"]), 0.6)),
                              INTERIOR_ORDER + 4))
    return obj(name, position=(0, 0, PLAY_Z_BACK - 0.05), children=kids)


def pedestal(name, x, y, rng, bust=True):
    """An exhibit behind the play plane: a plinth with a bust or an urn on it."""
    s = Silhouettes(mix(DARK, "#3a3d48", 0.45), ORDER["prop"], RIM, (0.02, 0.026))
    s.polygon("Plinth", [(x - 0.3, y), (x + 0.3, y), (x + 0.25, y + 1.0), (x - 0.25, y + 1.0)])
    s.polygon("Cap", rect_points(x - 0.32, y + 1.0, x + 0.32, y + 1.08))
    if bust:
        s.polygon("Bust", [(x - 0.22, y + 1.08), (x + 0.22, y + 1.08), (x + 0.12, y + 1.35), (x - 0.12, y + 1.35)])
        s.circle("Head", (x, y + 1.52), 0.16)
    else:
        s.polygon("Urn", [(x - 0.1, y + 1.08), (x + 0.1, y + 1.08), (x + 0.2, y + 1.4), (x + 0.08, y + 1.65),
                          (x - 0.08, y + 1.65), (x - 0.2, y + 1.4)])
    return obj(name, position=(0, 0, 0.6), children=s.children())


def spines_backdrop(x, y):
    """The sculpture behind its three breakable panes: a fan of glass needles on the plinth."""
    kids = []
    rng = random.Random(17)
    for k in range(9):
        lean = (k - 4) * 7.0 + rng.uniform(-3, 3)
        h = 2.2 + 1.6 * (1 - abs(k - 4) / 4.0) + rng.uniform(-0.2, 0.2)
        tip = (x + h * math.sin(math.radians(lean)), y + h * math.cos(math.radians(lean)))
        kids.append(shape_obj("Needle%d" % k, shape_polygon([(x - 0.07 + 0.02 * (k - 4), y), (x + 0.07 + 0.02 * (k - 4), y),
                                                             tip], rgba("#a9c6d2", 0.28), rgba("#e6f2f6", 0.5),
                                                            "Vertical"), INTERIOR_ORDER + 6))
    kids.append(shape_obj("Spot", shape_polygon([(x - 0.3, 9.0), (x + 0.3, 9.0), (x + 2.4, y), (x - 2.4, y)],
                                                rgba("#dfeff5", 0.12), rgba("#dfeff5", 0.02), "Vertical"),
                          INTERIOR_ORDER + 5))
    return obj("Spines", position=(0, 0, 0.2), children=kids)


def label(name, x, y, text_color="#f4e6c8"):
    """A small brass label on a plinth."""
    return shape_obj(name, shape_polygon(rect_points(x - 0.25, y, x + 0.25, y + 0.12), rgba(text_color, 0.55)),
                     ORDER["groundDetail"])


# ---- holes ---------------------------------------------------------------------------

def hole17():
    """The museum hall: the tee by the entrance, a long gallery floor, the "spines" on their plinth at x 12..16
    (three glass panes among the needles), a glass vitrine wall at x 30 and the cup on a low dais at x 42."""
    rng = random.Random(1717)
    floor = 0.0
    plinth = (12.0, 16.0, 0.35)
    outline = [(-8.0, floor), (-6.5, floor)]
    outline += [(x, floor) for x in (0.0, 6.0, 11.9)]
    outline += [(plinth[0], floor), (plinth[0] + 0.03, plinth[2]), (plinth[1] - 0.03, plinth[2]), (plinth[1], floor)]
    outline += [(x, floor) for x in (20.0, 26.0, 32.0, 37.0)]
    dais = ca.raised_green(40.0, 44.0, floor, 0.45, 42.0, half=0.8, depth=0.08)
    cup = (42.0, round(floor + 0.45 - 0.08, 4))
    outline += dais + [(x, floor) for x in (47.0, 50.0)]
    outline = ca.with_cup(outline, *cup) + [(50.02, 14.0), (54.0, 14.0)]
    wall = rect_points(-6.9, floor, -6.5, 14.0)
    platforms = [wall]
    lamps = (-3.0, 3.0, 8.0, 14.0, 20.0, 26.0, 32.0, 38.0, 43.0, 48.0)
    extras = [
        slab_art("EntranceWall", wall),
        interior("Gallery", -6.5, floor, 50.0, 8.6, lamps=lamps),
        spines_backdrop(14.0, plinth[2]),
        label("SpinesLabel", 14.0, 0.12),
        obj("Roof", position=(0, 0, 0.8), children=[
            shape_obj("Cornice", shape_line([(-6.5, 8.7), (50.0, 8.7)], 0.2, DARK), ORDER["prop"]),
            shape_obj("Glazing", shape_polygon(rect_points(-6.5, 8.7, 50.0, 14.0), rgba("#cfe3ea", 0.07)),
                      ORDER["prop"])] + [
            shape_obj("Rib%d" % k, shape_line([(x, 8.7), (x + 1.2, 14.0)], 0.08, DARK), ORDER["prop"])
            for k, x in enumerate(range(-6, 50, 4))]),
        obj("Columns", position=(0, 0, 0.5), children=[
            shape_obj("Column%d" % k, shape_polygon(rect_points(x - 0.25, floor, x + 0.25, 8.7), mix(DARK, GALLERY, 0.25)),
                      ORDER["prop"]) for k, x in enumerate((-5.0, 5.0, 19.0, 27.0, 35.0, 48.5))]),
    ]
    for k, (x, y, w, h) in enumerate([(-2.0, 3.0, 1.6, 1.2), (2.5, 3.4, 1.0, 1.4), (8.0, 3.0, 2.2, 1.5),
                                      (22.0, 3.2, 1.4, 1.1), (31.0, 3.4, 1.2, 1.6), (39.0, 3.0, 2.0, 1.2), (45.5, 3.0, 1.8, 1.3)]):
        extras.append(frame("Painting%d" % k, x, y, w, h, rng))
    extras += [
        pedestal("BustWest", 6.5, floor, rng), pedestal("UrnEast", 47.0, floor, rng, bust=False), pedestal("BustEast", 34.0, floor, rng),
        instance("Prop_Bench", (9.5, floor, 0.6)),
        obj("Foreground", children=[
            instance("Foreground_Wires", (12.0, 8.0, Z["foreground"])),
            instance("Foreground_Rubble", (26.0, -1.0, Z["foreground"]))]),
    ]
    return {"outline": outline, "cup": cup, "platforms": platforms, "extras": extras, "prefabs": {},
            "width": (-6, 52), "tee": 0.0, "skip": [(-9.0, 55.0)], "camera": (2.2, 2.0, -24)}


def gramophone(x, y):
    s = sil(ORDER["prop"])
    s.polygon("Cabinet", rect_points(x - 0.35, y, x + 0.35, y + 0.55))
    s.polygon("Turntable", rect_points(x - 0.3, y + 0.55, x + 0.3, y + 0.62))
    s.line("Arm", [(x + 0.05, y + 0.62), (x + 0.15, y + 1.0)], 0.04)
    s.polygon("Horn", [(x + 0.12, y + 0.95), (x + 0.18, y + 1.05), (x + 0.9, y + 1.75), (x + 0.55, y + 1.95)])
    kids = s.children()
    kids.append(shape_obj("HornMouth", shape_line([(x + 0.55, y + 1.95), (x + 0.9, y + 1.75)], 0.04,
                                                  rgba(GOLD, 0.9)), ORDER["prop"] + 1))
    return obj("Gramophone", position=(0, 0, 0.5), children=kids)


def hole18():
    """The museum basement: the tee in the store room (floor y 0, ceiling y 3.2) behind the switch door at
    x 11; down a step at x 14 the long cellar (floor y -1.2) with a glass screen at x 21 under a wall, the
    gramophone behind it, the cup on a dais at x 29, the hidden room's hatch x 34.5..37.5 by the far wall."""
    rng = random.Random(1818)
    upper, lower, ceiling = 0.0, -1.2, 3.2
    room = (34.5, 37.5, -3.2)
    outline = [(-8.0, upper), (-6.5, upper)]
    outline += [(x, upper) for x in (0.0, 6.0, 13.98)]
    outline += [(14.0, lower)] + [(x, lower) for x in (18.0, 24.0)]
    dais = ca.raised_green(27.0, 31.0, lower, 0.4, 29.0, half=0.8, depth=0.08)
    cup = (29.0, round(lower + 0.4 - 0.08, 4))
    outline += dais + [(x, lower) for x in (32.0, room[0])]
    outline += [(room[0] + 0.02, room[2]), (room[1] - 0.02, room[2]), (room[1], lower), (38.0, lower)]
    outline = ca.with_cup(outline, *cup) + [(38.02, 12.0), (42.0, 12.0)]
    wall = rect_points(-6.9, upper, -6.5, 12.0)
    roof = rect_points(-6.5, ceiling, 38.0, 12.0)
    # Over the glass screen at x 21 the wall comes down to 1.2 above the cellar floor: the only way on is
    # through the glass.
    lintel = rect_points(20.8, lower + 2.45, 21.2, ceiling)
    # The door's frame: a header between the door's slot and the ceiling.
    platforms = [wall, roof, lintel]
    extras = [
        slab_art("EntranceWall", wall), slab_art("Ceiling", roof), slab_art("GlassLintel", lintel),
        interior("StoreRoom", -6.5, upper, 14.0, ceiling, color="#959aa6", lamps=(-2.5, 4.0, 9.5)),
        interior("Cellar", 14.0, lower, 38.0, ceiling, color="#9ca1ad", lamps=(17.5, 25.0, 30.5, 36.0)),
        interior("SecretRoom", room[0], room[2], room[1], lower, color="#6a5a48", lamps=(36.0,), pad=0.02),
        gramophone(24.5, lower),
        instance("Prop_Barrier", (-3.5, upper, 0.6)),
        obj("Crates", position=(0, 0, 0.6), children=sil(ORDER["prop"]).children() + [
            shape_obj("Crate%d" % k, shape_polygon(rect_points(x, upper, x + w, upper + h), mix(DARK, "#3a3430", 0.5)),
                      ORDER["prop"]) for k, (x, w, h) in enumerate([(-5.8, 1.2, 1.0), (-4.9, 0.8, 1.6), (1.5, 1.0, 0.7)])]),
        obj("Foreground", children=[
            instance("Foreground_Wires", (6.0, 2.5, Z["foreground"])),
            instance("Foreground_Rubble", (22.0, -2.2, Z["foreground"]))]),
    ]
    for k, (x, y, w, h) in enumerate([(2.0, 1.0, 0.8, 1.0), (7.0, 1.2, 1.2, 0.9), (17.0, 0.2, 1.0, 1.2),
                                      (31.0, 0.6, 1.4, 1.0)]):
        extras.append(frame("Canvas%d" % k, x, y, w, h, rng))
    # The hidden room's treasures: seen only when the covers fade.
    for k, x in enumerate((35.2, 36.6)):
        extras.append(frame("Treasure%d" % k, x, room[2] + 0.6, 0.8, 1.0, rng, tone="#7a5a2e"))
    return {"outline": outline, "cup": cup, "platforms": platforms, "extras": extras, "prefabs": {},
            "width": (-6, 40), "tee": 0.0, "skip": [(-9.0, 43.0)], "camera": (2.2, -0.5, -22)}


def door_frame(name, x, y):
    """A door frame standing alone on the ridge: two posts and a lintel, nothing either side."""
    s = sil(ORDER["wreck"])
    s.polygon("PostWest", rect_points(x - 0.32, y - 0.2, x - 0.2, y + 2.1))
    s.polygon("PostEast", rect_points(x + 0.2, y - 0.2, x + 0.32, y + 2.1))
    s.polygon("Lintel", rect_points(x - 0.42, y + 2.0, x + 0.42, y + 2.18))
    return obj(name, children=s.children())


def hole24():
    """The ridge: a climb from the tee to the crest (y about 4) at x 16, two doors on the crest at x 20 and 26,
    the wind's fields over the climb and the crest, the drop to the cup's dais at x 40 and the far rise."""
    controls = [(-6.0, 3.4), (-4.2, 2.2), (-2.6, 0.9), (-1.2, 0.7), (1.2, 0.7), (4.0, 0.9), (7.0, 1.6),
                (10.0, 2.6), (13.0, 3.5), (15.5, 4.0), (18.0, 4.15), (23.0, 4.2), (28.0, 4.1), (30.5, 3.8),
                (33.0, 2.9), (35.5, 2.2), (37.5, 2.0)]
    far = [(42.6, 2.0), (44.0, 2.3), (46.0, 3.3), (47.5, 5.0), (49.0, 6.5)]
    dais = ca.raised_green(38.0, 42.0, 2.0, 0.4, 40.0, half=0.8, depth=0.08)
    cup = (40.0, 2.32)
    profile = smooth_profile(controls, 0.25) + dais + smooth_profile(far, 0.25)
    outline = ca.with_cup(profile, *cup)
    y20, y26 = hh.height_of(outline, 20.0), hh.height_of(outline, 26.0)
    cairn = sil(ORDER["prop"])
    cairn.polygon("Cairn", [(33.6, hh.height_of(outline, 33.6) - 0.1), (34.6, hh.height_of(outline, 34.6) - 0.1),
                            (34.3, hh.height_of(outline, 34.3) + 0.7), (33.9, hh.height_of(outline, 33.9) + 0.8)])
    extras = [
        door_frame("DoorFrameWest", 20.0, y20), door_frame("DoorFrameEast", 26.0, y26),
        instance("Prop_Windsock", (14.0, hh.height_of(outline, 14.0), 0.6)),
        instance("Prop_Sign", (3.0, hh.height_of(outline, 3.0), 0.6), rotation=6),
        obj("Cairn", position=(0, 0, 0.5), children=cairn.children()),
        obj("Foreground", children=[
            instance("Foreground_Weeds", (-3.0, -1.0, Z["foreground"])),
            instance("Foreground_Fence", (22.0, 1.5, Z["foreground"])),
            instance("Foreground_Weeds", (44.0, 0.6, Z["foreground"]))]),
    ]
    return {"outline": outline, "cup": cup, "platforms": [], "extras": extras, "prefabs": {},
            "width": (-4, 48), "tee": 0.0, "skip": [(-1.5, 1.5), (19.3, 20.7), (25.3, 26.7), (37.6, 42.4)],
            "camera": (2.2, 3.2, -25)}


POND = ("#4b6a72", "#1f2e33")


def pond_art(x0, x1, top, bottom):
    body = shape_polygon([(x0, top), (x1, top), (x1 - 0.3, bottom), (x0 + 0.3, bottom)], rgba(POND[0], 0.78),
                         rgba(POND[1], 0.95), "Vertical")
    return obj("Pond", children=[
        shape_obj("Water", body, ORDER["ball"] - 8),
        shape_obj("Surface", shape_line([(x0 + 0.05, top), (x1 - 0.05, top)], 0.03, rgba("#dfe9ea", 0.7)),
                  ORDER["ball"] - 7)])


def zoo_wall(x, y):
    """The zoo's boundary: a broken brick wall either side of the gate, well behind the play plane and hazed,
    so the golfer reads against it."""
    tone = mix(DARK, ca.SKIES["Hole27"]["horizon"], 0.42)
    s = Silhouettes(tone, ORDER["prop"], mix(tone, RIM, 0.5), (0.02, 0.026))
    s.polygon("WestWall", [(x - 6.0, y - 0.2), (x - 0.75, y - 0.2), (x - 0.75, y + 1.9), (x - 1.6, y + 1.9),
                           (x - 2.2, y + 1.5), (x - 3.4, y + 1.7), (x - 4.6, y + 1.0), (x - 6.0, y + 0.5)])
    s.polygon("EastWall", [(x + 0.75, y - 0.2), (x + 4.0, y - 0.2), (x + 4.0, y + 0.6), (x + 3.0, y + 1.0),
                           (x + 2.0, y + 0.9), (x + 1.4, y + 1.9), (x + 0.75, y + 1.9)])
    kids = s.children()
    for k in range(6):
        bx = x - 5.2 + k * 0.9
        kids.append(shape_obj("Course%d" % k, shape_line([(bx, y + 0.35), (bx + 0.6, y + 0.35)], 0.03,
                                                         rgba(mix(tone, "#000000", 0.2))), ORDER["prop"] + 1))
    kids.append(shape_obj("Sign", shape_polygon(rect_points(x - 0.7, y + 2.05, x + 0.7, y + 2.4), rgba("#6b5240")),
                          ORDER["prop"] + 1))
    kids.append(shape_obj("SignText", shape_line([(x - 0.5, y + 2.22), (x + 0.5, y + 2.22)], 0.05,
                                                 rgba("#e9d8c4", 0.7)), ORDER["prop"] + 2))
    return obj("ZooWall", position=(0, 0, 1.2), children=kids)


def enclosure(x0, x1, y):
    """Empty enclosures behind: railings and a keeper's hut."""
    s = Silhouettes(mix(DARK, "#4a4038", 0.3), ORDER["prop"], RIM, (0.02, 0.026))
    s.line("Rail", [(x0, y + 1.0), (x1, y + 1.0)], 0.05)
    s.line("RailLow", [(x0, y + 0.5), (x1, y + 0.5)], 0.04)
    x = x0
    k = 0
    while x <= x1:
        s.line("Post%d" % k, [(x, y - 0.1), (x, y + 1.1)], 0.05)
        x += 0.8
        k += 1
    return obj("Railings", position=(0, 0, 1.6), children=s.children())


def acacia(x, y, scale=1.0):
    rng = random.Random(int(x * 10))
    t = ca.tree_outline(rng, 3.0 * scale, 0.2 * scale, depth=4, spread=40.0, lean=3.0)
    # Hazed like the wall: the golfer walks in front of the trunks.
    tone = mix(DARK, ca.SKIES["Hole27"]["horizon"], 0.38)
    s = Silhouettes(tone, ORDER["prop"], mix(tone, RIM, 0.5), (0.02, 0.026))
    s.polygon("Tree", [(px + x, py + y) for px, py in t])
    return obj("Acacia", position=(0, 0, 1.4), children=s.children())


def hole27():
    """The zoo ruins: the tee on the path outside, the gate at x 10 in the broken boundary wall, the giraffe on
    its bank at x 13.5 over the pond x 15..21, the old enclosures, the cup's dais at x 40 by the kiosk, the far bank."""
    ground = 0.6
    pond = (15.0, 21.0)
    bottom = -0.9
    controls = [(-6.0, 3.2), (-4.4, 2.2), (-2.8, 0.9), (-1.2, ground), (1.2, ground), (4.0, 0.62), (7.0, 0.58),
                (10.0, 0.6), (12.0, 0.75), (13.5, 1.05), (14.6, 0.9)]
    profile = smooth_profile(controls, 0.25)
    profile += [(pond[0], 0.62), (pond[0] + 0.4, bottom), (pond[1] - 0.4, bottom), (pond[1], 0.6)]
    after = smooth_profile([(21.6, 0.6), (24.0, 0.62), (27.0, 0.8), (30.0, 0.75), (33.0, 0.62), (37.5, 0.6)], 0.25)
    dais = ca.raised_green(38.0, 42.0, 0.6, 0.4, 40.0, half=0.8, depth=0.08)
    cup = (40.0, 0.92)
    far = smooth_profile([(42.6, 0.6), (45.0, 0.7), (47.0, 1.4), (48.5, 2.8), (50.0, 4.2)], 0.25)
    outline = ca.with_cup(profile + after + dais + far, *cup)
    kiosk = sil(ORDER["prop"])
    kiosk.polygon("Kiosk", [(43.0, 0.6), (45.2, 0.6), (45.2, 2.0), (45.6, 2.0), (44.1, 2.7), (42.6, 2.0), (43.0, 2.0)])
    extras = [
        zoo_wall(10.0, ground),
        enclosure(22.0, 26.0, 0.6), enclosure(30.0, 35.0, 0.6),
        acacia(24.5, 0.6, 1.1), acacia(-3.5, 0.8, 0.8), acacia(33.0, 0.6, 0.9),
        pond_art(pond[0] + 0.05, pond[1] - 0.05, 0.35, bottom),
        obj("Kiosk", position=(0, 0, 0.9), children=kiosk.children()),
        instance("Prop_Sign", (4.0, 0.62, 0.6), rotation=-5),
        instance("Prop_Bench", (24.0, 0.62, 0.7)),
        obj("Foreground", children=[
            instance("Foreground_Weeds", (-3.0, -1.0, Z["foreground"])),
            instance("Foreground_Fence", (18.0, -1.3, Z["foreground"])),
            instance("Foreground_Weeds", (36.0, -0.8, Z["foreground"]))]),
    ]
    return {"outline": outline, "cup": cup, "platforms": [], "extras": extras, "prefabs": {},
            "width": (-4, 49), "tee": 0.0, "skip": [(-1.5, 1.5), (9.2, 10.8), (14.6, 21.4), (37.6, 42.4)],
            "camera": (2.2, 3.0, -25), "pond": pond}


HOLES = {"Hole17": hole17, "Hole18": hole18, "Hole24": hole24, "Hole27": hole27}
DESCRIPTIONS = {
    "Hole17": "the museum hall: the spines' plinth x 12..16 with three glass panes, the vitrine glass at x 24, "
              "the cup on the dais at x 31",
    "Hole18": "the museum basement: the store room (floor 0, ceiling 3.2), the switch door at x 11, the cellar "
              "(floor -1.2) from x 14, the glass under the wall at x 21, the cup at x 29, the hidden room x 34.5..37.5",
    "Hole24": "the ridge: the climb to the crest at x 16, doors on the crest at x 20 and 26, the cup at x 40",
    "Hole27": "the zoo ruins: the gate at x 10, the giraffe wading at x 16.3 in the pond x 15..21, the cup at x 40",
}


def build(hole):
    prefabs = os.path.join(ASSETS, "prefabs")
    plan = HOLES[hole]()
    for name, doc in plan["prefabs"].items():
        write_json(os.path.join(prefabs, name + ".json"), doc)
    outline = plan["outline"]
    names = ca.write_hole_backdrop(hole, BACKDROPS[hole], outline, plan["cup"][0], plan["skip"])
    doc = ca.ground_data(outline, plan["platforms"])
    doc["cup"] = [r3(plan["cup"][0]), r3(plan["cup"][1])]
    write_json(os.path.join(ASSETS, "data", hole + "_ground.json"), doc)
    ca.write_art_preview(hole, plan, names, hh.height_of(outline, plan["tee"]), DESCRIPTIONS[hole])


if __name__ == "__main__":
    for h in (sys.argv[1:] or HOLES):
        build(h)
