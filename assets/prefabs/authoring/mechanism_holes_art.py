#!/usr/bin/env python3
"""Writes the art of the three holes that carry the ball: Hole06 (the construction site: a hoist plate
and a pair of counterweighted platforms), Hole07 (the crane: a cage lift up the mast to the jib) and
Hole14 (the mall: a ring escalator and a strip escalator). For each: its sky and backdrop layers, the
drawn ground, the slabs, decks and walls the ball plays on (the ground outline's closed platforms,
assets/data/<Hole>_ground.json), the interiors behind the play plane, the props, and the preview scene
(assets/scenes/ArtPreview_<Hole>.json). It also writes the moving parts' pictures: the hoist plates,
the counterweight skip, the lift cage and the two escalator steps (their pictures hide inside the
escalators' end masks). The look comes from course_art.py (docs/art.md); the gameplay is added by
assets/scenes/authoring/build_holes.py from holes/<Hole>.json.

Run from anywhere: python3 assets/prefabs/authoring/mechanism_holes_art.py
"""

import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import course_art as ca  # noqa: E402
import hazard_holes_art as hh  # noqa: E402
from artkit import (Silhouettes, instance, mix, obj, r3, rect_points, rgba, shape_circle, shape_line,  # noqa: E402
                    shape_obj, shape_polygon, write_json)

ASSETS = ca.ASSETS
ORDER, Z, RIM, DARK = ca.ORDER, ca.Z, ca.RIM, ca.DARK

# Construction site and crane: smoke noon (`medium`); the mall: ash dawn (`light`).
ca.SKIES.update({
    "Hole06": {"horizon": "#ddc6aa", "mid": "#cdb59c", "zenith": "#9b9090", "sun": (30.0, 9.0)},
    "Hole07": {"horizon": "#d9c3a8", "mid": "#c9b29b", "zenith": "#958c91", "sun": (8.0, 14.0)},
    "Hole14": {"horizon": "#f0dec6", "mid": "#e0cab3", "zenith": "#a0969c", "sun": (20.0, 10.0)},
})

BACKDROPS = {
    "Hole06": (("highrise", 606), ("cranes", 616), ("pylons", 626)),
    "Hole07": (("towers", 707), ("cranes", 717), ("trees", 727)),
    "Hole14": (("highrise", 1414), ("burnt", 1424), ("trees", 1434)),
}

STEEL = "#24222a"      # moving parts: a shade lighter than the silhouettes, so they read as machines
STEEL_LIT = "#8c8f96"  # escalator treads
CONCRETE_IN = "#5e554d"  # interiors behind the play plane: light enough for the golfer to stand out
PLAY_Z_BACK = 0.3       # interior walls just behind the play plane
PAD = 0.45              # interiors run on behind the slabs that frame them
# Interiors sit behind the props and the strip escalator's steps (sorting orders -11..3).
INTERIOR_ORDER = ORDER["nearHaze"] + 2


def sil(order=None):
    return Silhouettes(DARK, ORDER["ground"] if order is None else order, RIM, (0.02, 0.026))


def slab_art(name, points, rng=None, order=None):
    """A concrete slab or wall of the play plane: the silhouette with its rim and a few cast joints."""
    s = sil(order)
    s.polygon(name, points)
    return obj(name, children=s.children())


def interior(name, x0, y0, x1, y1, color=CONCRETE_IN, lights=(), rng=None, windows=0):
    """A lit back wall behind the play plane: a soft vertical gradient, strip lights and shop windows."""
    kids = [shape_obj("Wall", shape_polygon(rect_points(x0 - PAD, y0 - PAD, x1 + PAD, y1 + PAD),
                                            mix(color, "#000000", 0.15), color,
                                            "Vertical"), INTERIOR_ORDER)]
    for k, lx in enumerate(lights):
        kids.append(shape_obj("Light%d" % k, shape_line([(lx - 0.6, y1 - 0.15), (lx + 0.6, y1 - 0.15)], 0.06,
                                                        rgba("#fff1d6", 0.9)), INTERIOR_ORDER + 1))
        kids.append(shape_obj("Pool%d" % k, shape_polygon([(lx - 0.6, y1 - 0.2), (lx + 0.6, y1 - 0.2),
                                                           (lx + 1.6, y0), (lx - 1.6, y0)],
                                                          rgba("#fff1d6", 0.16), rgba("#fff1d6", 0.0), "Vertical"),
                              INTERIOR_ORDER + 1))
    rng = rng or random.Random(1)
    for k in range(windows):
        wx = x0 + 0.8 + k * (x1 - x0 - 1.6) / max(1, windows)
        w = rng.uniform(1.2, 2.2)
        kids.append(shape_obj("Shop%d" % k, shape_polygon(rect_points(wx, y0 + 0.3, wx + w, y0 + 0.3 + 1.7),
                                                          rgba("#f4e0bd", 0.35 + 0.2 * rng.random())),
                              INTERIOR_ORDER + 1))
        kids.append(shape_obj("Sign%d" % k, shape_polygon(rect_points(wx, y0 + 2.15, wx + w, y0 + 2.45),
                                                          rgba("#ce7c37", 0.55)), INTERIOR_ORDER + 1))
    return obj(name, position=(0, 0, PLAY_Z_BACK), children=kids)


def columns(name, xs, y0, y1, width, rng, rebar=True, z=PLAY_Z_BACK + 0.4):
    """Bare concrete columns of an unfinished floor, rebar sticking out of their tops."""
    s = Silhouettes(mix(DARK, "#3a3430", 0.5), ORDER["prop"], RIM, (0.02, 0.026))
    for k, x in enumerate(xs):
        s.polygon("%s%d" % (name, k), rect_points(x - width / 2, y0, x + width / 2, y1))
        if rebar:
            for b in range(3):
                bx = x - width / 2 + 0.08 + b * (width - 0.16) / 2
                s.line("%s%dBar%d" % (name, k, b), [(bx, y1), (bx + rng.uniform(-0.1, 0.1), y1 + rng.uniform(0.4, 0.9))],
                       0.03)
    return obj(name, position=(0, 0, z), children=s.children())


# ---- moving parts ------------------------------------------------------------------

def hoist_plate(name, width, cable=14.0):
    """A steel hoist plate: deck, toe boards, a handrail on the far side and the cables it hangs on
    (they move with it, like a cable being wound in)."""
    hw = width / 2
    s = Silhouettes(STEEL, ORDER["wreck"], RIM, (0.02, 0.026))
    s.polygon("Deck", rect_points(-hw, -0.06, hw, 0.06))
    s.polygon("Beam", rect_points(-hw + 0.1, -0.26, hw - 0.1, -0.06))
    kids = s.children()
    for k, x in enumerate((-hw + 0.06, hw - 0.06)):
        kids.append(shape_obj("Cable%d" % k, shape_line([(x, 0.06), (x * 0.2, cable)], 0.025,
                                                        rgba("#2e2b33", 0.9)), ORDER["prop"]))
    kids.append(shape_obj("Rail", shape_line([(-hw, 0.95), (hw, 0.95)], 0.04, rgba(STEEL, 0.9)), ORDER["prop"]))
    for k, x in enumerate((-hw + 0.05, 0.0, hw - 0.05)):
        kids.append(shape_obj("Post%d" % k, shape_line([(x, 0.06), (x, 0.95)], 0.035, rgba(STEEL, 0.9)),
                              ORDER["prop"]))
    kids.append(shape_obj("Stripe", shape_line([(-hw, -0.16), (hw, -0.16)], 0.05, rgba("#ce7c37", 0.8)),
                          ORDER["wreck"] + 1))
    return {"root": obj(name, children=kids)}


def hoist_skip():
    """The counterweight: a skip full of bricks on a plate, hanging from the same rope."""
    s = Silhouettes(STEEL, ORDER["wreck"], RIM, (0.02, 0.026))
    s.polygon("Deck", rect_points(-0.8, -0.06, 0.8, 0.06))
    s.polygon("Skip", [(-0.7, 0.06), (0.7, 0.06), (0.8, 0.8), (-0.8, 0.8)])
    kids = s.children()
    for k in range(4):
        x = -0.55 + k * 0.36
        kids.append(shape_obj("Brick%d" % k, shape_polygon(rect_points(x, 0.8, x + 0.3, 0.95), rgba("#4a3a2e", 1.0)),
                              ORDER["wreck"] + 1))
    kids.append(shape_obj("Cable", shape_line([(0.0, 0.95), (0.0, 16.0)], 0.03, rgba("#2e2b33", 0.9)), ORDER["prop"]))
    kids.append(shape_obj("Hook", shape_line([(-0.75, 0.8), (0.0, 1.6), (0.75, 0.8)], 0.03, rgba("#2e2b33", 0.9)),
                          ORDER["prop"]))
    return {"root": obj("Hoist_Skip", children=kids)}


def lift_cage():
    """The crane's cage lift: a floor, the mast-side wall, a low gate towards the yard, an open roof
    frame and mesh. Origin at the middle of the floor's top."""
    s = Silhouettes(STEEL, ORDER["wreck"], RIM, (0.02, 0.026))
    s.polygon("Floor", rect_points(-1.3, -0.12, 1.3, 0.0))
    s.polygon("Back", rect_points(1.15, 0.0, 1.3, 2.3))
    s.polygon("Gate", rect_points(-1.3, 0.0, -1.2, 0.3))
    s.polygon("Frame", rect_points(-1.3, 2.2, 1.3, 2.3))
    s.polygon("Pillar", rect_points(-1.3, 0.3, -1.25, 2.2))
    kids = s.children()
    for k in range(9):
        x = -1.1 + k * 0.28
        kids.append(shape_obj("Mesh%d" % k, shape_line([(x, 0.0), (x + 0.3, 2.2)], 0.012, rgba(STEEL, 0.55)),
                              ORDER["prop"]))
    kids.append(shape_obj("Lamp", shape_circle(0.07, rgba("#ffc47a", 0.95), 12), ORDER["wreck"] + 1, (0.95, 2.05)))
    kids.append(shape_obj("LampGlow", shape_circle(0.35, rgba("#ffc47a", 0.12), 20), ORDER["wreck"] + 1,
                          (0.95, 2.05)))
    kids.append(shape_obj("GateStripe", shape_line([(-1.3, 0.25), (-1.2, 0.25)], 0.05, rgba("#ce7c37", 0.9)),
                          ORDER["wreck"] + 1))
    return {"root": obj("Lift_Cage", children=kids)}


def escalator_step():
    """A ring escalator's step: tread, riser and the tread's edge. The picture hides inside the ring's
    end masks, where the step turns round out of sight."""
    mask = {"maskInteraction": "VisibleOutsideMask"}
    tread = dict(ca.sprite(shape_polygon([(-0.25, -0.07), (0.25, -0.07), (0.25, 0.0), (-0.25, 0.0)], STEEL_LIT), 6),
                 **mask)
    riser = dict(ca.sprite(shape_polygon(rect_points(-0.25, -0.3, -0.2, -0.07), "#4d5058"), 5), **mask)
    body = dict(ca.sprite(shape_polygon([(-0.2, -0.3), (0.25, -0.07), (-0.2, -0.07)], "#2a2c33"), 5), **mask)
    root = {"name": "Escalator_Step", "id": "self", "components": [
        tread,
        # The tread and its riser: a ball rolling up the stairs stops against the next riser instead of
        # slipping under the tread above.
        {"type": "EdgeCollider2D", "points": [[-0.25, -0.3], [-0.25, 0.0], [0.25, 0.0]], "friction": 0.9},
        {"type": "SingleStepController", "spriteRenderer": "self", "collider": "self"}],
        "children": [{"name": "Riser", "components": [riser]}, {"name": "Body", "components": [body]}]}
    return {"comment": "Generated by assets/prefabs/authoring/mechanism_holes_art.py. A ring escalator step: "
                       "tread, riser and edge, moved by the ring escalator.", "root": root}


def escalator_strip_step():
    """A strip escalator's step: tread and riser, shifted by the strip escalator, hidden in its end masks."""
    mask = {"maskInteraction": "VisibleOutsideMask"}
    # One picture for tread and riser, lit on the tread: the strip sets the sorting order of the step's own
    # picture only, and its masks clip by that order.
    block = [(0.0, -0.3), (0.5, -0.3), (0.5, 0.0), (0.0, 0.0)]
    tread = dict(ca.sprite(shape_polygon(block, "#3a363c", "#a89c88", "Vertical"), 6), **mask)
    root = {"name": "Escalator_StripStep", "id": "self", "components": [
        tread,
        {"type": "EdgeCollider2D", "points": [[0.0, -0.3], [0.0, 0.0], [0.5, 0.0]], "friction": 0.9}]}
    return {"comment": "Generated by assets/prefabs/authoring/mechanism_holes_art.py. A strip escalator step: "
                       "tread, riser and edge, shifted by the strip escalator.", "root": root}


# ---- holes ---------------------------------------------------------------------------

def hole06():
    """The construction site. The tee is in the ground floor of an unfinished block, under its first
    slab; a hoist plate in a pit at the far wall lifts the ball and the golfer through the slab. Across a
    trench a deck funnels into a second plate that rides down into the basement, where the cup is, while
    its counterweight skip rises in the trench."""
    outline = [(-8.0, 0.0), (-6.5, 0.0), (11.0, 0.0), (11.02, -0.35), (12.58, -0.35), (12.6, 3.0), (18.0, 3.0),
               (18.02, 0.0), (22.0, 0.0), (22.02, 3.3), (23.0, 3.0), (23.02, -3.0), (27.0, -3.0), (31.6, -3.0)]
    basement_tail = [(31.62, 14.0), (36.0, 14.0)]
    outline, cup = hh.dished(outline, 29.0, half=0.7, depth=0.12)
    outline = outline + basement_tail
    slab = rect_points(-6.5, 2.6, 11.0, 3.0)
    wall = rect_points(-6.9, 0.0, -6.5, 3.0)
    deck = [(26.0, 2.6), (31.6, 2.6), (31.6, 3.6), (26.0, 3.0)]
    platforms = [slab, wall, deck]
    rng = random.Random(66)
    extras = [
        slab_art("Slab", slab), slab_art("Wall", wall), slab_art("Deck", deck),
        interior("GroundFloor", -6.5, 0.0, 12.6, 2.6, lights=(-2.0, 4.0, 9.0)),
        interior("Basement", 23.0, -3.0, 31.6, 2.6, color="#564c45", lights=(25.0, 29.5)),
        columns("UpperColumns", (-4.0, 1.5, 7.0), 3.0, 6.2, 0.45, rng),
        columns("FarColumns", (14.5, 17.0), 3.0, 7.4, 0.4, rng),
        columns("DeckColumns", (29.0, 31.0), 3.6, 8.0, 0.4, rng, z=1.8),
        # The hoist's head frame over the pit, and the counterweight's pulley over the trench.
        obj("HoistHead", position=(0, 0, 0.6), children=[
            shape_obj("Beam", shape_polygon(rect_points(10.6, 6.8, 13.0, 7.0), STEEL), ORDER["prop"]),
            shape_obj("LegL", shape_line([(10.7, 3.0), (10.7, 6.9)], 0.08, STEEL), ORDER["prop"]),
            shape_obj("LegR", shape_line([(12.9, 3.0), (12.9, 6.9)], 0.08, STEEL), ORDER["prop"]),
            shape_obj("Pulley", shape_circle(0.25, STEEL, 16), ORDER["prop"], (11.8, 7.1)),
            shape_obj("Gantry", shape_polygon(rect_points(19.0, 9.0, 26.5, 9.25), STEEL), ORDER["prop"]),
            shape_obj("GantryLeg", shape_line([(26.3, 3.6), (26.3, 9.1)], 0.1, STEEL), ORDER["prop"]),
            shape_obj("PulleyA", shape_circle(0.3, STEEL, 16), ORDER["prop"], (20.0, 9.1)),
            shape_obj("PulleyB", shape_circle(0.3, STEEL, 16), ORDER["prop"], (24.5, 9.1)),
        ]),
        instance("Prop_Barrier", (15.5, 3.0, 0.5)),
        instance("Prop_Sign", (-3.0, 3.0, 0.6), rotation=-4),
        obj("Foreground", children=[
            instance("Foreground_Girder", (6.0, 9.5, Z["foreground"])),
            instance("Foreground_Rubble", (20.0, -1.0, Z["foreground"]))]),
    ]
    return {"outline": outline, "cup": cup, "platforms": platforms, "extras": extras, "prefabs": {
        "Hoist_Plate_Small": hoist_plate("Hoist_Plate_Small", 1.5),
        "Hoist_Plate_Wide": hoist_plate("Hoist_Plate_Wide", 2.9),
        "Hoist_Skip": hoist_skip()},
        "width": (-6, 34), "tee": 4.0, "skip": [(-7.0, 1.5), (10.5, 13.0), (17.5, 32.0)],
        "camera": (6.2, 1.6, -22)}


def hole07():
    """The crane. A long building-site yard with a stack of girders and the site hut; at its end the
    tower crane, its cage lift at the foot of the mast. The jib at the top carries the cup near its tip,
    behind the trolley; the golfer walks out into the crane driver's cab."""
    top = 18.12
    outline = [(-8.0, 0.0), (39.4, 0.0), (39.42, -0.12), (42.18, -0.12), (42.2, 0.0), (56.0, 0.0)]
    # The jib: a walkway on a lattice girder, an end stop at the tip, the cup in a dish near it.
    jib_top = [(16.2, top + 1.0), (16.6, top + 1.0), (16.6, top)]
    flat = [(x, top) for x in (18.0, 22.0, 26.0, 30.0, 34.0, 39.4)]
    dish_line, cup = hh.dished([(16.6, top)] + flat, 20.0, half=0.8, depth=0.14)
    jib = jib_top + dish_line[1:] + [(39.4, top - 0.7), (16.2, top - 0.7)]
    trolley = rect_points(28.0, top, 29.4, top + 0.9)
    mast = rect_points(42.2, -0.05, 44.4, top + 3.2)
    counter = [(44.4, top), (52.0, top), (52.0, top - 0.7), (44.4, top - 0.7)]
    cab = rect_points(44.6, top, 47.6, top + 2.2)
    girders = [(12.0, 0.0), (15.0, 0.0), (15.0, 1.2), (12.0, 1.2)]
    hut = [(27.0, 0.0), (31.0, 0.0), (31.0, 2.4), (29.0, 2.8), (27.0, 2.4)]
    platforms = [jib, trolley, mast, counter, girders, hut]
    rng = random.Random(77)
    lattice = []
    for k in range(24):
        x = 16.4 + k
        if x > 39.2:
            break
        lattice.append(shape_obj("Lattice%d" % k, shape_line([(x, top - 0.65), (x + 0.5, top - 0.05), (x + 1.0, top - 0.65)],
                                                             0.04, rgba(DARK, 1.0)), ORDER["ground"]))
    mast_kids = []
    for k in range(int(top // 1.0) + 3):
        y = k * 1.0
        mast_kids.append(shape_obj("Brace%d" % k, shape_line([(42.3, y), (44.3, y + 1.0)], 0.05,
                                                             rgba("#2e2b33", 1.0)), ORDER["ground"] + 1))
    cab_windows = [shape_obj("CabWindow", shape_polygon(rect_points(45.0, top + 0.9, 47.2, top + 1.9),
                                                        rgba("#f4d9a8", 0.5)), ORDER["ground"] + 1)]
    extras = [
        slab_art("Jib", jib), slab_art("Trolley", trolley), slab_art("Mast", mast), slab_art("CounterJib", counter),
        slab_art("Cab", cab), slab_art("Girders", girders), slab_art("Hut", hut),
        obj("Lattice", children=lattice), obj("MastBracing", children=mast_kids), obj("CabWindows", children=cab_windows),
        obj("Apex", children=sil().children() + [
            shape_obj("Tower", shape_polygon([(42.6, top + 3.2), (44.0, top + 3.2), (43.3, top + 6.0)], DARK),
                      ORDER["ground"]),
            shape_obj("TieJib", shape_line([(43.3, top + 6.0), (17.0, top + 0.1)], 0.05, DARK), ORDER["ground"]),
            shape_obj("TieCounter", shape_line([(43.3, top + 6.0), (51.5, top + 0.1)], 0.05, DARK), ORDER["ground"]),
            shape_obj("Weights", shape_polygon(rect_points(49.5, top - 2.0, 51.8, top - 0.7), DARK), ORDER["ground"]),
            shape_obj("HookRope", shape_line([(28.7, top - 0.7), (28.7, top - 5.0)], 0.03, DARK), ORDER["ground"]),
            shape_obj("Hook", shape_line([(28.45, top - 5.2), (28.7, top - 5.5), (28.95, top - 5.2)], 0.06, DARK),
                      ORDER["ground"]),
        ]),
        obj("HutWindow", children=[shape_obj("Glass", shape_polygon(rect_points(28.2, 1.0, 29.8, 1.8),
                                                                    rgba("#f4d9a8", 0.35)), ORDER["ground"] + 1)]),
        instance("Prop_Barrier", (6.0, 0.0, 0.5)),
        instance("Prop_Tyres", (22.0, 0.0, 0.5)),
        instance("Prop_Sign", (36.0, 0.0, 0.6), rotation=5),
        columns("Scaffold", (3.0, 5.0), 0.0, 5.0, 0.12, rng, rebar=False, z=3.0),
        obj("Foreground", children=[
            instance("Foreground_Weeds", (-3.0, -1.2, Z["foreground"])),
            instance("Foreground_Wires", (30.0, 14.0, Z["foreground"])),
            instance("Foreground_Rubble", (18.0, -1.0, Z["foreground"]))]),
    ]
    return {"outline": outline, "cup": cup, "platforms": platforms, "extras": extras,
            "prefabs": {"Lift_Cage": lift_cage()}, "width": (-6, 54), "tee": 0.0,
            "skip": [(-1.5, 1.5), (11.5, 15.5), (26.5, 31.5), (39.0, 45.0)], "camera": (2.2, 3.0, -25)}


def hole14():
    """The mall. The tee is in the ground-floor hall; a ring escalator climbs to the first floor, a
    strip escalator from there to the second, which runs back over the first floor to the cup by the
    fountain. Glass balustrades edge the second floor's well."""
    # Under the escalators' flat steps the floor lies 5 mm below their treads: the treads carry a ball that
    # rolls on, and no lip stops it short of them.
    outline = [(-8.0, 0.0), (-6.5, 0.0), (9.7, 0.0), (9.72, -0.005), (11.88, -0.005), (11.9, 0.0), (18.6, 0.0),
               (18.62, 3.6), (25.7, 3.6), (25.72, 3.595), (27.18, 3.595), (27.2, 3.6), (33.4, 3.6),
               (33.42, 7.2), (36.0, 7.2), (40.0, 7.2)]
    outline, cup = hh.dished(outline, 37.5, half=0.7, depth=0.1)
    outline = outline + [(40.02, 16.0), (46.0, 16.0)]
    wall = rect_points(-6.9, 0.0, -6.5, 16.0)
    ff_left = rect_points(-6.5, 3.2, 11.0, 3.6)
    sf_left = rect_points(-6.5, 6.7, 26.0, 7.2)
    # The atrium's glass wall stands across the strip escalator: only the steps carry the ball up to the
    # landing (the carried ball is moved by the escalator and passes it); a ball struck from the first floor
    # through the well bounces off it.
    screen = rect_points(30.95, 5.6, 31.05, 16.5)
    balustrade = rect_points(25.85, 7.2, 26.0, 8.1)
    # Under the escalators: their trusses, so that a ball never rolls in beneath the steps.
    ring_truss = [(11.9, 0.0), (18.6, 0.0), (18.6, 3.25), (17.6, 3.25)]
    strip_truss = [(27.2, 3.6), (33.4, 3.6), (33.4, 6.85)]
    platforms = [wall, ff_left, sf_left, balustrade, ring_truss, strip_truss, screen]
    rng = random.Random(1414)
    glass = [shape_obj("Glass", shape_polygon(balustrade, rgba("#cfe3ea", 0.35)), ORDER["groundDetail"]),
             shape_obj("Screen", shape_polygon(screen, rgba("#cfe3ea", 0.3)), ORDER["groundDetail"]),
             shape_obj("ScreenFrame", shape_line([(31.0, 5.6), (31.0, 16.5)], 0.03, rgba("#2e2b33", 0.9)),
                       ORDER["groundDetail"])]
    for k, x in enumerate((-4.0, 2.0, 8.0)):
        glass.append(shape_obj("Pane%d" % k, shape_polygon(rect_points(x, 7.2, x + 5.5, 8.0), rgba("#cfe3ea", 0.12)),
                               ORDER["prop"]))
    fountain = sil(ORDER["prop"])
    fountain.polygon("Basin", [(14.0, 7.2), (18.0, 7.2), (17.8, 7.7), (14.2, 7.7)])
    fountain.polygon("Stem", rect_points(15.85, 7.7, 16.15, 8.6))
    fountain.polygon("Bowl", [(15.2, 8.6), (16.8, 8.6), (16.5, 8.85), (15.5, 8.85)])
    water = {"type": "ParticleSystem", "rateOverTime": 18, "startLifetime": 0.9, "startSpeed": 1.1,
             "startSize": 0.05, "startColor": rgba("#cfe3ea", 0.7), "endColor": rgba("#cfe3ea", 0.0),
             "boxSize": [0.3, 0.05, 0], "direction": [0, 1], "spreadAngle": 35, "gravity": [0, -1.2],
             "maxParticles": 40, "randomSeed": 14, "sortingOrder": ORDER["prop"] + 1}
    extras = [
        slab_art("Wall", wall), slab_art("FirstFloor", ff_left), slab_art("SecondFloor", sf_left),
slab_art("RingTruss", ring_truss), slab_art("StripTruss", strip_truss),
        obj("Balustrades", children=glass),
        interior("Hall", -6.5, 0.0, 18.6, 3.2, color="#a2958a", lights=(-3.0, 2.5, 8.0, 14.0), rng=rng, windows=4),
        interior("Gallery", -6.5, 3.6, 33.4, 6.7, color="#a89a8a", lights=(-2.0, 5.0, 21.0, 28.0), rng=rng,
                 windows=5),
        interior("Atrium", -6.5, 7.2, 40.0, 12.5, color="#b0a394", lights=(0.0, 10.0, 30.0), rng=rng, windows=6),
        obj("Roof", position=(0, 0, 0.8), children=[
            shape_obj("Truss", shape_line([(-6.5, 12.6), (40.0, 12.6)], 0.18, DARK), ORDER["prop"]),
            shape_obj("Glazing", shape_polygon(rect_points(-6.5, 12.6, 40.0, 16.0), rgba("#cfe3ea", 0.1)),
                      ORDER["prop"])] + [
            shape_obj("Rib%d" % k, shape_line([(x, 12.6), (x + 1.5, 16.0)], 0.08, DARK), ORDER["prop"])
            for k, x in enumerate(range(-6, 40, 4))]),
        obj("Fountain", children=fountain.children() + [
            obj("Spray", position=(16.0, 8.85, 0), components=[water])]),
        instance("Prop_Bench", (3.0, 0.0, 0.6)),
        instance("Prop_Bench", (8.0, 7.2, 0.6)),
        instance("Prop_Sign", (-4.0, 3.6, 0.6), rotation=3),
        obj("Foreground", children=[
            instance("Foreground_Wires", (10.0, 10.5, Z["foreground"])),
            instance("Foreground_Rubble", (24.0, -1.0, Z["foreground"]))]),
    ]
    return {"outline": outline, "cup": cup, "platforms": platforms, "extras": extras, "prefabs": {},
            "width": (-6, 42), "tee": 4.0, "skip": [(-7.0, 46.0)], "camera": (6.2, 1.6, -22)}


HOLES = {"Hole06": hole06, "Hole07": hole07, "Hole14": hole14}
DESCRIPTIONS = {
    "Hole06": "the construction site: the ground floor under the first slab (y 2.6..3.0), the hoist pit "
              "x 11..12.6, the trench x 18..22, the deck and its plate x 23..26 over the basement, the cup at x 29 "
              "in the basement",
    "Hole07": "the crane: the yard with the girder stack at x 12..15 and the hut at x 27..31, the cage lift at "
              "x 39.4..42.2 beside the mast, the jib at y 18 with the trolley at x 28 and the cup at x 20",
    "Hole14": "the mall: the ground-floor hall, the ring escalator x 10..19, the first floor, the strip "
              "escalator x 26..33.5 behind the atrium's glass wall at x 31, the landing of the second floor with the cup at x 37.5",
}


def main():
    prefabs = os.path.join(ASSETS, "prefabs")
    data = os.path.join(ASSETS, "data")

    def prefab(name, doc):
        write_json(os.path.join(prefabs, name + ".json"), doc)

    prefab("Escalator_Step", escalator_step())
    prefab("Escalator_StripStep", escalator_strip_step())
    for hole, make in HOLES.items():
        plan = make()
        for name, doc in plan["prefabs"].items():
            prefab(name, doc)
        outline = plan["outline"]
        names = ca.write_hole_backdrop(hole, BACKDROPS[hole], outline, plan["cup"][0], plan["skip"])
        doc = ca.ground_data(outline, plan["platforms"])
        doc["cup"] = [r3(plan["cup"][0]), r3(plan["cup"][1])]
        write_json(os.path.join(data, hole + "_ground.json"), doc)
        ca.write_art_preview(hole, plan, names, hh.height_of(outline, plan["tee"]), DESCRIPTIONS[hole])


if __name__ == "__main__":
    main()
