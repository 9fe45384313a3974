#!/usr/bin/env python3
"""Assembles the museum, ridge and zoo holes (Hole17, Hole18, Hole24, Hole27) from their art previews and
ground outlines (assets/prefabs/authoring/museum_holes_art.py), the way build_holes.py assembles the first
holes, and adds each hole's pieces from the table below.

Every piece is one entry with its `kind` and what the kind needs:
  glass         a breakable pane (`GlassController`) standing at `x`, `y`; `name` optional; `walkY`, the
                height the golfer walks at past it, when that is below the pane's foot (he walks in a
                straight line, so a pane on a plinth breaks only if its zone reaches down to him)
  spines        the achievement that wants every pane of `panes` (names) broken
  switch_door   a lever `switch` {x, y, facing} and the door panel at `door` [x, y] (its middle when shut),
                `size` [w, h], lifted by `lift` when open; the grid node `nodeID` is out while it is shut
  hidden_room   a lever `switch` and the room `room` [x0, x1, floor, top] under a hatch that sinks to its
                floor; two covers hide the room until it opens
  music         the gramophone's music behind the door (`SomaMusicController`) at `x`, `y`, listening to
                the door `door` and the glass `glass` (object names)
  active_door   a door panel at `x`, `y` (the ground under it) that opens on its rhythm and for the golfer
  timed_door    the timetabled gate at `x`, `y` with its ten-step `timetable`
  wind          a wind area `rect` turned by `rotation` degrees with `force`; `name`
  timetable     wind areas `winds` (names) switched on and off by `on` / `off` seconds
  pond          water `rect` that plays the ball again, its splash at `splashAt`
  giraffe       the giraffe (`Creature_Giraffe`) at `position` [x, y, z]

Run it after changing the art or the table; the game reads only the JSON it writes.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import build_holes as bh  # noqa: E402
from build_holes import DARK, poly, rect, sprite, switch, trigger  # noqa: E402

ASSETS = bh.ASSETS

STEEL = "#2b2a30"
ORANGE = "#ce7c37"

HOLES = {
    "Hole17": {
        "rect": [-6.0, -2.0, 52.0, 14.0], "tee": [0.0, 0.0], "menu": "dark", "par": 2,
        "zones": [[-6.5, -1.0, 50.0, 4.5, 0.33]], "turnLeft": [], "grid": None,
        "golfer": {"FlightDistance": 40},
        "pieces": [
            # The spines: three panes among the sculpture's needles on the plinth x 12..16.
            {"kind": "glass", "name": "SpineWest", "walkY": 0.0, "x": 12.7, "y": 0.35},
            {"kind": "glass", "name": "SpineMiddle", "walkY": 0.0, "x": 14.0, "y": 0.35},
            {"kind": "glass", "name": "SpineEast", "walkY": 0.0, "x": 15.3, "y": 0.35},
            {"kind": "spines", "panes": ["SpineWest", "SpineMiddle", "SpineEast"]},
            # The vitrine's front before the dais.
            {"kind": "glass", "name": "Vitrine", "x": 30.0, "y": 0.0},
        ],
    },
    "Hole18": {
        "rect": [-6.0, -4.5, 40.0, 7.0], "tee": [0.0, 0.0], "menu": "dark", "par": 3,
        "zones": [[-6.5, -0.6, 14.0, 3.1, 0.33], [14.0, -3.6, 38.0, 3.1, 0.33]], "turnLeft": [],
        "golfer": {"FlightDistance": 40},
        # Node 1 is the doorway: out of the grid while the door is shut.
        "grid": {"positions": [[1.0, 1.4], [11.0, 1.0], [15.5, 0.4], [21.0, -0.2], [26.0, 0.4], [31.5, 0.6],
                               [35.5, 0.2]],
                 "neighbours": [[1], [0, 2], [1, 3], [2, 4], [3, 5], [4, 6], [5]]},
        "pieces": [
            {"kind": "switch_door", "switch": {"x": 7.0, "y": 0.0, "facing": 1.0}, "door": [11.0, 1.6],
             "size": [0.3, 3.2], "lift": 2.2, "nodeID": 1},
            {"kind": "glass", "name": "MusicGlass", "x": 21.0, "y": -1.2},
            {"kind": "music", "x": 24.5, "y": 0.0, "door": "SwitchDoor0", "glass": "MusicGlass"},
            {"kind": "hidden_room", "switch": {"x": 33.0, "y": -1.2, "facing": 1.0}, "room": [34.5, 37.5, -3.2, -1.2]},
        ],
    },
    "Hole24": {
        "rect": [-4.0, -2.0, 48.0, 16.0], "tee": [0.0, 0.0], "menu": "medium", "par": 3,
        "zones": [[-4.0, -1.0, 48.0, 7.5, 0.33]], "turnLeft": [], "grid": None,
        "pieces": [
            {"kind": "wind", "name": "Updraft", "rect": [5.0, 1.8, 12.0, 8.0], "rotation": 75.0, "force": 0.05},
            {"kind": "wind", "name": "Crosswind", "rect": [16.5, 4.6, 30.0, 11.0], "rotation": 195.0, "force": 0.04},
            {"kind": "wind", "name": "Downdraft", "rect": [31.0, 3.0, 37.0, 9.0], "rotation": -35.0, "force": 0.03},
            {"kind": "timetable", "winds": ["Crosswind"], "on": [5.0], "off": [3.0]},
            {"kind": "active_door", "x": 20.0},
            {"kind": "active_door", "x": 26.0},
        ],
    },
    "Hole27": {
        "rect": [-4.0, -2.0, 50.0, 14.0], "tee": [0.0, 0.0], "menu": "light", "par": 3,
        "zones": [[-4.0, -1.5, 50.0, 4.5, 0.33]], "turnLeft": [], "grid": None,
        "pieces": [
            {"kind": "timed_door", "x": 10.0, "timetable": [3.0, 5.0, 3.0, 5.0, 4.0, 6.0, 3.0, 5.0, 4.0, 6.0]},
            {"kind": "pond", "rect": [15.1, -0.9, 20.9, 0.3], "splashAt": [18.0, 0.35]},
            {"kind": "giraffe", "position": [16.3, -0.5, 0.4]},
        ],
    },
}






def door_panel(name, at, size, order=-4):
    """A steel door leaf: solid, drawn behind the ceiling that hides it when it slides up."""
    w, h = size
    return {"name": name, "tag": "Ground", "position": at, "components": [
        {"type": "BoxCollider2D", "size": size, "friction": 0.6, "bounciness": 0.2},
        sprite(rect(w, h, STEEL), order)], "children": [
        {"name": "Stripe", "components": [sprite(rect(w, 0.08, ORANGE, 0.0, -h / 2 + 0.3), order + 1)]},
        {"name": "Handle", "components": [sprite(rect(0.06, 0.22, "#8c8f96", -w / 2 + 0.08, -h / 2 + 1.0), order + 1)]}]}


def glass(p, n):
    name = p.get("name", "Glass%d" % n)
    drop = max(0.0, p["y"] - p.get("walkY", p["y"]))
    return [], [{"name": name, "tag": "Window", "position": [p["x"], p["y"]], "components": [
        {"type": "BoxCollider2D", "size": [0.7, 2.4], "offset": [0.0, 1.2], "isTrigger": True},
        {"type": "GlassController", "skeletonAnimation": "/%s/Art" % name, "wholeAnimationName": "whole",
         "breakLeftToRightAnimationName": "break_ltr", "breakRightToLeftAnimationName": "break_rtl",
         "glassCollider": "/%s/Pane" % name, "breakZone": "/%s/Zone" % name}],
        "children": [
            {"name": "Art", "components": [{"type": "SkeletonAnimation", "rig": "glass_pane", "animationName": "whole",
                                            "loop": True, "sortingOrder": 3}]},
            {"name": "Pane", "tag": "Window", "position": [0.0, 1.2], "components": [
                {"type": "BoxCollider2D", "size": [0.12, 2.4], "bounciness": 0.5}]},
            {"name": "Zone", "position": [0.0, 1.2 - drop / 2], "components": [
                {"type": "BoxCollider2D", "size": [0.5, 2.4 + drop], "isTrigger": True}]}]}]


def spines(p, n):
    return [], [{"name": "SpinesAchievement%d" % n, "components": [
        {"type": "SpineBreakAchievement", "spineList": ["/" + pane for pane in p["panes"]]}]}]


# The museum's levers name their rig's clips.
LEVER_CLIPS = {"offAnimationName": "off", "onAnimationName": "on", "turningAnimationName": "turning"}


def switch_door(p, n):
    name = "SwitchDoor%d" % n
    x, y = p["door"]
    root = switch(name, p["switch"], "SwitchDoorController", {
        "door": "/%sPanel" % name, "closedPosition": "/%sClosed" % name, "openedPosition": "/%sOpened" % name,
        "nodeID": p["nodeID"]}, LEVER_CLIPS)
    return [], [root, door_panel(name + "Panel", [x, y], p["size"]), {"name": name + "Closed", "position": [x, y]},
                {"name": name + "Opened", "position": [x, y + p["lift"]]}]


def hidden_room(p, n):
    name = "HiddenRoom%d" % n
    x0, x1, floor, top = p["room"]
    w = x1 - x0
    cx = (x0 + x1) / 2

    def cover(cname, px):
        return {"name": cname, "position": [px, (floor + top) / 2], "components": [
            sprite(rect(w / 2 + 0.02, top - floor, DARK), 6, color="#121015FF")]}

    root = switch(name, p["switch"], "MuseumHiddeRoom", {
        "cover": "/%sCover" % name, "cover2": "/%sCover2" % name, "movingFloor": "/%sFloor" % name,
        "closedPosition": "/%sUp" % name, "openedPosition": "/%sDown" % name}, LEVER_CLIPS)
    hatch = {"name": name + "Floor", "tag": "Ground", "position": [cx, top - 0.1], "components": [
        {"type": "BoxCollider2D", "size": [w - 0.06, 0.2], "friction": 0.7, "bounciness": 0.2},
        sprite(rect(w - 0.06, 0.2, STEEL), 7)], "children": [
        {"name": "Seam", "components": [sprite(rect(0.04, 0.2, "#3a3840"), 8)]}]}
    lamp = {"name": name + "Lamp", "position": [cx, top - 0.4], "components": [
        sprite({"kind": "Circle", "radius": 0.09, "color": "#ffe2b0"}, 2)]}
    return [], [root, hatch, cover(name + "Cover", x0 + w / 4), cover(name + "Cover2", x1 - w / 4), lamp,
                {"name": name + "Up", "position": [cx, top - 0.1]},
                {"name": name + "Down", "position": [cx, floor + 0.1]}]


def music(p, n):
    return [], [{"name": "Music%d" % n, "position": [p["x"], p["y"]], "components": [
        {"type": "AudioSource", "clip": "DoorMusic", "loop": True, "volume": 0.18, "playOnAwake": True},
        {"type": "AudioLowPassFilter", "cutoffFrequency": 700.0},
        {"type": "SomaMusicController", "door": "/" + p["door"], "glass": "/" + p["glass"], "maxVolume": 0.75,
         "maxCuttOff": 22000.0}]}]


def active_door(p, n, outline):
    name = "ActiveDoor%d" % n
    x = p["x"]
    y = bh.ground_height(outline, x)
    return [], [{"name": name, "position": [x, y], "components": [
        {"type": "ActiveDoor", "rurev": "golfer", "ball": "ball", "door": "/%sPanel" % name,
         "openPosition": "/%sOpen" % name, "closedPosition": "/%sShut" % name}]},
        door_panel(name + "Panel", [x, y + 0.9], [0.3, 1.8], order=-4),
        # It opens downwards, into the ridge.
        {"name": name + "Open", "position": [x, y - 0.95]}, {"name": name + "Shut", "position": [x, y + 0.9]}]


def timed_door(p, n, outline):
    name = "TimedDoor%d" % n
    x = p["x"]
    y = bh.ground_height(outline, x)
    return [], [{"name": name, "position": [x, y], "components": [
        {"type": "DoorController", "rurevTransform": "golfer", "doorsSwitchInterval": p["timetable"],
         "skeletonAnimation": "/%s/Art" % name, "doorAnimationOPEN": "open", "doorAnimationClose": "close",
         "doorAnimationClosing": "closing", "doorAnimationOpening": "opening", "doorColider": "/%s/Gate" % name,
         "rurevOpenArea": "/%s/Area" % name}],
        "children": [
            {"name": "Art", "components": [{"type": "SkeletonAnimation", "rig": "timed_door", "animationName": "close",
                                            "loop": False, "sortingOrder": 3}]},
            {"name": "Gate", "tag": "Ground", "position": [0.0, 0.8], "components": [
                {"type": "BoxCollider2D", "size": [0.2, 1.6], "bounciness": 0.3}]},
            {"name": "Lintel", "tag": "Ground", "position": [0.0, 1.86], "components": [
                {"type": "BoxCollider2D", "size": [1.6, 0.12], "bounciness": 0.3}]},
            {"name": "Area", "position": [0.0, 0.8], "components": [
                {"type": "BoxCollider2D", "size": [2.0, 2.0], "isTrigger": True}]}]}]


def wind(p, n):
    x0, y0, x1, y1 = p["rect"]
    w, h = x1 - x0, y1 - y0
    streaks = {"name": "Streaks", "components": [
        {"type": "ParticleSystem", "rateOverTime": round(1.2 * w * h, 1), "startLifetime": w / 3.5,
         "startSpeed": 3.5, "startSize": 0.05, "startColor": "#f4f4f440", "endColor": "#f4f4f400",
         "boxSize": [w, h, 0], "direction": [1, 0], "spreadAngle": 3, "sortingOrder": 3, "randomSeed": 24 + n,
         "maxParticles": 400,
         "particleShape": {"kind": "RoundedRect", "size": [5.0, 0.45], "radius": 0.22, "color": "#ffffff"}}]}
    return [trigger(p["name"], p["rect"], [{"type": "WindDirectional", "windForce": p["force"]}],
                    rotation=p["rotation"], children=[streaks])], []


def timetable(p, n):
    return [], [{"name": "WindTimetable%d" % n, "components": [
        {"type": "WindsTimerController", "winds": ["/Level/%s" % w for w in p["winds"]],
         "windsOnTime": p["on"], "windOffTime": p["off"]}]}]


def pond(p, n):
    name = "Pond%d" % n
    x0, y0, x1, y1 = p["rect"]
    sx, sy = p["splashAt"]
    splash = {"name": name + "Splash", "position": [sx, sy], "children": [
        {"name": "Splash", "components": [{"type": "SkeletonAnimation", "rig": "water_splash", "animationName": "empty",
                                           "loop": False, "sortingOrder": 6}]}]}
    return [trigger(name, p["rect"], [{"type": "WaterHazard"}], tag="Water"),
            trigger(name + "Surface", [x0, y1 - 0.25, x1, y1 + 0.05], [
                {"type": "WaterController", "skeletonAnimation": "/%sSplash/Splash" % name,
                 "waterSplahsAnimationName": "splash"}])], [splash]


def giraffe(p, n):
    return [], [{"prefab": "Creature_Giraffe", "name": "Giraffe%d" % n, "position": p["position"]}]


KINDS = {"glass": glass, "spines": spines, "switch_door": switch_door, "hidden_room": hidden_room, "music": music,
         "active_door": active_door, "timed_door": timed_door, "wind": wind, "timetable": timetable, "pond": pond,
         "giraffe": giraffe}
NEEDS_GROUND = ("active_door", "timed_door")


def pieces(plan, outline):
    level, roots = [], []
    counts = {}
    for p in plan["pieces"]:
        k = p["kind"]
        n = counts.get(k, 0)
        counts[k] = n + 1
        more_level, more_roots = KINDS[k](p, n, outline) if k in NEEDS_GROUND else KINDS[k](p, n)
        level += more_level
        roots += more_roots
    return level, roots


def build(name):
    plan = dict(HOLES[name])
    outline = bh.load("data/%s_ground.json" % name)
    plan["cup"] = outline["cup"]
    level_pieces, roots = pieces(plan, outline)
    comment = ("Generated by assets/scenes/authoring/build_museum_holes.py from ArtPreview_%s and "
               "data/%s_ground.json; edit those and run the script again." % (name, name))
    bh.build(plan, bh.load("scenes/ArtPreview_%s.json" % name)["objects"], outline, comment,
             os.path.join(ASSETS, "scenes", name + ".json"), level_children=level_pieces, extra_objects=roots)


if __name__ == "__main__":
    for hole in (sys.argv[1:] or list(HOLES)):
        build(hole)
