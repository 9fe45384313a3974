#!/usr/bin/env python3
"""Assembles the conveyor holes (Hole11, Hole12, Hole13, Hole15) from their art previews and ground outlines, the way
build_holes.py assembles the first holes, and adds each hole's mechanisms from the table below.

Every piece is one entry with its `kind` and what the kind needs:
  garbage_pit   a pit `rect` [x0, y0, x1, y1] that plays the ball again (the water rule) and throws up
                rubbish where it lands (`splashAt` [x, y], the splash's rest point)
  toxic_pit     the same with green muck (the toxic splash)
  barrel_conveyor, belt, pipe   see their functions below
  bag_line      bags (the Prop_GarbageBag prefab, solid) drifting left at `speed` between `left` and `right`
                (x) at height `y`, `count` of them
  flap          a non-return flap at `x` on the floor `y`: open until the ball has passed it eastwards, then shut
  tunnel        a tunnel `rect` whose front (the earth over it) hides its inside until the golfer walks in
  underground   the underground limit at x `limit`: east of it the reverb is on and the radio loses the station

Run it after changing the art or the table; the game reads only the JSON it writes.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import build_holes as bh  # noqa: E402
from build_holes import DARK, poly, rect, sprite, switch, trigger  # noqa: E402

ASSETS = bh.ASSETS

HOLES = {
    "Hole11": {
        "rect": [-4.0, -3.0, 50.0, 16.0], "tee": [0.0, 0.0], "menu": "bluish", "par": 2,
        "zones": [[-4.0, -2.0, 50.0, 4.5, 0.33]], "turnLeft": [], "grid": None,
        "pieces": [
            {"kind": "garbage_pit", "rect": [8.05, -1.6, 23.95, -0.9], "splashAt": [16.0, -1.3]},
            {"kind": "bag_line", "left": 8.6, "right": 23.4, "y": 3.7, "count": 4, "speed": 1.1},
        ],
    },
    "Hole12": {
        "rect": [-4.0, -2.0, 43.0, 16.0], "tee": [0.0, 0.0], "menu": "medium", "par": 3,
        "zones": [[-4.0, -1.0, 43.0, 4.5, 0.25]], "turnLeft": [], "grid": None,
        "pieces": [
            {"kind": "toxic_pit", "rect": [8.05, -0.2, 12.95, 0.3], "splashAt": [10.5, 0.3]},
            {"kind": "toxic_pit", "rect": [33.05, -0.2, 35.95, 0.3], "splashAt": [34.5, 0.3]},
            # The rail is high enough that a pitch from the foot of the ramp passes over the wall and under
            # the barrels: no line has to thread the moving barrels, whose place depends on the time.
            {"kind": "barrel_conveyor", "left": 14.0, "right": 26.0, "y": 8.6, "reach": 2.2, "hands": 4,
             "speed": 0.8, "switch": {"x": 4.0, "y": 0.6, "facing": 1.0}},
        ],
    },
    # The hall's wall reaches the roof: the ball gets east only through the pipe. The golfer walks (through
    # the wall's barred gate), as indoors everywhere.
    "Hole13": {
        "rect": [-4.0, -2.0, 40.0, 9.0], "tee": [0.0, 0.0], "menu": "medium", "par": 3,
        "zones": [[-4.0, -1.0, 40.0, 6.0, 0.33]], "turnLeft": [], "grid": None, "golfer": {"FlightDistance": 40.0},
        "pieces": [
            {"kind": "belt", "from": 4.0, "to": 10.0, "y": 0.84, "speed": 1.6},
            {"kind": "pipe", "mouth": [13.1, 0.3], "exit": [17.6, 3.6], "via": [[13.1, 5.2], [17.6, 5.2]],
             "velocity": [1.2, 0.0]},
            {"kind": "belt", "from": 16.2, "to": 23.0, "y": 0.84, "speed": 1.5},
            {"kind": "flap", "x": 24.4, "y": 0.6},
        ],
    },
    "Hole15": {
        "rect": [-4.0, -4.0, 46.0, 14.0], "tee": [0.0, 0.0], "menu": "dark", "par": 3,
        "zones": [[-4.0, -3.0, 46.0, 5.0, 0.33]], "turnLeft": [], "grid": None, "golfer": {"FlightDistance": 40.0},
        "pieces": [
            {"kind": "underground", "limit": 17.0},
            {"kind": "tunnel", "rect": [16.0, -2.45, 44.0, 1.2]},
        ],
    },
}


STEEL = "#2b2a30"
RIM = "#d98a4e"

# Testbeds: one plain stage per family, ground given inline (build_holes.py's testbed stage).
TESTBEDS = {
    "TestConveyors": {
        "comment": "The conveyors and the pipe: a switch at x 3 (hit it rightwards faster than 3) steps the barrel "
                   "conveyor over x 6..14 through reverse, stop and run; a belt x 17..22 carries the ball right; the "
                   "pipe's funnel at x 25 swallows a resting ball and drops it from x 30, 3 up; garbage bags drift "
                   "over x 30..38 above the garbage pit x 33..37.",
        "rect": [-6.0, -3.0, 44.0, 14.0], "tee": [0.0, 0.0], "cup": [41.0, 0.0], "menu": "medium",
        "ground": [[-6.0, 0.0], [33.0, 0.0], [33.05, -1.0], [36.95, -1.0], [37.0, 0.0], [40.85, 0.0], [40.85, -0.32],
                   [41.15, -0.32], [41.15, 0.0], [44.0, 0.0]],
        "zones": [[-6.0, -2.0, 44.0, 4.0, 0.33]],
        "pieces": [
            {"kind": "barrel_conveyor", "left": 6.0, "right": 14.0, "y": 3.2, "reach": 2.2, "hands": 4, "speed": 1.0,
             "switch": {"x": 3.0, "y": 0.0, "facing": 1.0}},
            {"kind": "belt", "from": 17.0, "to": 22.0, "y": 0.3, "speed": 2.0},
            {"kind": "pipe", "mouth": [25.0, 0.0], "exit": [30.0, 3.0], "via": [[25.0, 3.6], [29.4, 3.6]]},
            {"kind": "garbage_pit", "rect": [33.05, -1.0, 36.95, -0.6], "splashAt": [35.0, -0.9]},
            {"kind": "bag_line", "left": 30.0, "right": 38.0, "y": 2.6, "count": 3, "speed": 0.8},
        ],
    },
}


TESTBEDS["TestDoors"] = {
    "comment": "Switches, doors, glass and area toggles: hit the switch at x 3 rightwards (faster than 3) to open the "
               "door at x 8, which takes its grid node out while shut; the switch at x 11 opens the hidden room x 15..19; "
               "the glass at x 22 breaks above 5 units/s or when the golfer walks into it, and the music at x 24 "
               "listens to it and to the door; the active door at x 27 opens for the golfer; the timetabled gate at x "
               "31; right of x 35 the reverb is on and the radio crackles; the shed x 37..41 opens as the golfer enters.",
    "rect": [-6.0, -4.0, 48.0, 14.0], "tee": [0.0, 0.0], "cup": [45.0, 0.0], "menu": "dark",
    "ground": [[-6.0, 0.0], [15.0, 0.0], [15.05, -2.0], [18.95, -2.0], [19.0, 0.0], [44.85, 0.0], [44.85, -0.32],
               [45.15, -0.32], [45.15, 0.0], [48.0, 0.0]],
    "zones": [[-6.0, -3.0, 48.0, 4.0, 0.33]],
    "grid": {"positions": [[2.0, 3.0], [8.0, 2.0], [14.0, 3.0]], "neighbours": [[1], [0, 2], [1]]},
    "pieces": [
        {"kind": "switch_door", "switch": {"x": 3.0, "y": 0.0, "facing": 1.0}, "door": [8.0, 0.9], "lift": 2.2,
         "nodeID": 1},
        {"kind": "hidden_room", "switch": {"x": 11.0, "y": 0.0, "facing": 1.0}, "room": [15.0, 19.0, -2.0, 0.0]},
        {"kind": "glass", "x": 22.0, "y": 0.0},
        {"kind": "music", "x": 24.0, "y": 1.5, "door": "SwitchDoor0", "glass": "Glass0"},
        {"kind": "active_door", "x": 27.0, "y": 0.0},
        {"kind": "timed_door", "x": 31.0, "y": 0.0, "timetable": [4.0, 4.0, 3.0, 5.0, 4.0, 4.0, 3.0, 5.0, 4.0, 4.0]},
        {"kind": "underground", "limit": 35.0},
        {"kind": "shed", "rect": [37.0, 0.0, 41.0, 2.4]},
    ],
}


def panel(name, at, size, color=STEEL, tag="Ground"):
    return {"name": name, "tag": tag, "position": at, "components": [
        {"type": "BoxCollider2D", "size": size, "friction": 0.6, "bounciness": 0.2}, sprite(rect(size[0], size[1], color), 3)]}


def switch_door(p, n):
    name = "SwitchDoor%d" % n
    x, y = p["door"]
    door = panel("Panel", [x, y], [0.3, 1.8], DARK)
    root = switch(name, p["switch"], "SwitchDoorController", {
        "door": "/%sPanel" % name, "closedPosition": "/%sClosed" % name, "openedPosition": "/%sOpened" % name,
        "nodeID": p["nodeID"]})
    door["name"] = name + "Panel"
    return [], [root, door, {"name": name + "Closed", "position": [x, y]},
                {"name": name + "Opened", "position": [x, y + p["lift"]]},
                {"name": name + "Frame", "position": [x, y + 1.1], "components": [sprite(rect(0.7, 0.2, DARK), 4)]}]


def hidden_room(p, n):
    name = "HiddenRoom%d" % n
    x0, x1, floor, top = p["room"]
    w = x1 - x0
    cover = lambda cname, cx: {"name": cname, "position": [cx, (floor + top) / 2], "components": [
        sprite(rect(w / 2, top - floor, "#121015"), 6, color="#121015FF")]}
    root = switch(name, p["switch"], "MuseumHiddeRoom", {
        "cover": "/%sCover" % name, "cover2": "/%sCover2" % name, "movingFloor": "/%sFloor" % name,
        "closedPosition": "/%sUp" % name, "openedPosition": "/%sDown" % name})
    plate = panel(name + "Floor", [(x0 + x1) / 2, top - 0.1], [w - 0.1, 0.2], STEEL)
    return [], [root, plate, cover(name + "Cover", x0 + w / 4), cover(name + "Cover2", x1 - w / 4),
                {"name": name + "Up", "position": [(x0 + x1) / 2, top - 0.1]},
                {"name": name + "Down", "position": [(x0 + x1) / 2, floor + 0.1]},
                {"name": name + "Picture", "position": [(x0 + x1) / 2, floor + 1.0], "components": [
                    sprite(rect(1.0, 0.7, "#ce7c37"), 2)]}]


def glass(p, n):
    name = "Glass%d" % n
    return [], [{"name": name, "tag": "Window", "position": [p["x"], p["y"]], "components": [
        {"type": "BoxCollider2D", "size": [0.7, 2.4], "offset": [0.0, 1.2], "isTrigger": True},
        {"type": "GlassController", "skeletonAnimation": "/%s/Art" % name, "glassCollider": "/%s/Pane" % name,
         "breakZone": "/%s/Zone" % name}],
        "children": [
            {"name": "Art", "components": [{"type": "SkeletonAnimation", "rig": "glass_pane", "animationName": "whole",
                                            "loop": True, "sortingOrder": 3}]},
            {"name": "Pane", "tag": "Window", "position": [0.0, 1.2], "components": [
                {"type": "BoxCollider2D", "size": [0.12, 2.4], "bounciness": 0.5}]},
            {"name": "Zone", "position": [0.0, 1.2], "components": [
                {"type": "BoxCollider2D", "size": [0.5, 2.4], "isTrigger": True}]}]}]


def music(p, n):
    return [], [{"name": "Music%d" % n, "position": [p["x"], p["y"]], "components": [
        {"type": "AudioSource", "clip": "Ambient3", "loop": True, "volume": 0.2, "playOnAwake": True},
        {"type": "AudioLowPassFilter", "cutoffFrequency": 900.0},
        {"type": "SomaMusicController", "door": "/" + p["door"], "glass": "/" + p["glass"], "maxVolume": 0.8}]}]


def active_door(p, n):
    name = "ActiveDoor%d" % n
    x, y = p["x"], p["y"]
    door = panel(name + "Panel", [x, y + 0.9], [0.3, 1.8], DARK)
    return [], [{"name": name, "position": [x, y], "components": [
        {"type": "ActiveDoor", "rurev": "golfer", "ball": "ball", "door": "/%sPanel" % name,
         "openPosition": "/%sOpen" % name, "closedPosition": "/%sShut" % name}]},
        door, {"name": name + "Open", "position": [x, y + 2.9]}, {"name": name + "Shut", "position": [x, y + 0.9]},
        {"name": name + "Lintel", "position": [x, y + 2.0], "components": [sprite(rect(0.8, 0.2, DARK), 4)]}]


def timed_door(p, n):
    name = "TimedDoor%d" % n
    x, y = p["x"], p["y"]
    return [], [{"name": name, "position": [x, y], "components": [
        {"type": "DoorController", "rurevTransform": "golfer", "doorsSwitchInterval": p["timetable"],
         "skeletonAnimation": "/%s/Art" % name, "doorColider": "/%s/Gate" % name,
         "rurevOpenArea": "/%s/Area" % name}],
        "children": [
            {"name": "Art", "components": [{"type": "SkeletonAnimation", "rig": "timed_door", "animationName": "close",
                                            "loop": False, "sortingOrder": 3}]},
            {"name": "Gate", "tag": "Ground", "position": [0.0, 0.8], "components": [
                {"type": "BoxCollider2D", "size": [0.2, 1.6], "bounciness": 0.3}]},
            {"name": "Area", "position": [0.0, 0.8], "components": [
                {"type": "BoxCollider2D", "size": [2.0, 2.0], "isTrigger": True}]}]}]


def underground(p, n):
    return [], [{"name": "Underground%d" % n, "components": [
        {"type": "AudioReverbZone"},
        {"type": "EnteringUndergroundController", "reverbZone": "/Underground%d" % n,
         "undergroundLimit": "/Underground%dLimit" % n}]},
        {"name": "Underground%dLimit" % n, "position": [p["limit"], 0.0]}]


def shed(p, n):
    """A shed whose front shows until the golfer walks in: the front is drawn only outside the mask."""
    x0, y0, x1, y1 = p["rect"]
    w, h = x1 - x0, y1 - y0
    name = "Shed%d" % n
    return [], [{"name": name, "position": [(x0 + x1) / 2, (y0 + y1) / 2], "components": [
        {"type": "BoxCollider2D", "size": [w, h], "isTrigger": True},
        {"type": "SpriteMask", "size": [w, h], "frontSortingOrder": 10, "backSortingOrder": 0},
        {"type": "MaskController", "area": "/" + name, "enableIn": True}],
        "children": [{"name": "Front", "components": [
            dict(sprite(rect(w, h, "#2b2e3a"), 5), maskInteraction="VisibleOutsideMask")]},
            {"name": "Roof", "position": [0.0, h / 2 + 0.1], "components": [sprite(rect(w + 0.4, 0.2, DARK), 6)]}]}]


def flap(p, n):
    """A non-return flap hanging from its hood at `x`: open (no collider) until a ball has rolled past it
    eastwards into the trigger beyond it, then shut, so the ball cannot run back. It is not reset."""
    name = "Flap%d" % n
    x, y = p["x"], p["y"]
    plate = {"name": name + "Plate", "tag": "Ground", "position": [x, y + 0.5], "components": [
        {"type": "BoxCollider2D", "size": [0.1, 0.9], "friction": 0.5, "bounciness": 0.2},
        sprite(rect(0.08, 0.86, "#2b2a30"), 3)]}
    return [], [plate, {"name": name, "position": [x + 0.9, y + 0.5], "components": [
        {"type": "BoxCollider2D", "size": [1.4, 1.0], "isTrigger": True},
        {"type": "ColliderController", "collider": "/%sPlate" % name, "enableOrDisable": True}]}]


def tunnel(p, n):
    """A tunnel whose front, the earth over it, is drawn only outside the mask; the mask is on while the
    golfer is inside the tunnel, so its inside shows around him and is hidden again when he leaves."""
    x0, y0, x1, y1 = p["rect"]
    w, h = x1 - x0, y1 - y0
    name = "Tunnel%d" % n
    earth = {"kind": "Polygon", "points": [[-w / 2, -h / 2], [w / 2, -h / 2], [w / 2, h / 2], [-w / 2, h / 2]],
             "color": "#0b0a0dEB", "color2": "#17141aEB", "gradient": "Vertical"}
    return [], [{"name": name, "position": [(x0 + x1) / 2, (y0 + y1) / 2], "components": [
        {"type": "BoxCollider2D", "size": [w, h], "isTrigger": True},
        {"type": "SpriteMask", "size": [w, h], "frontSortingOrder": 10, "backSortingOrder": 0},
        {"type": "MaskController", "area": "/" + name, "enableIn": True}],
        "children": [{"name": "Front", "components": [
            dict(sprite(earth, 5), maskInteraction="VisibleOutsideMask")]},
            {"name": "Lamp", "position": [-w / 2 + 0.5, h / 2 - 0.4], "components": [
                dict(sprite({"kind": "Circle", "radius": 0.09, "color": "#ce7c37"}, 6),
                     maskInteraction="VisibleOutsideMask")]}]}]



def garbage_pit(p, n):
    name = "GarbagePit%d" % n
    sx, sy = p["splashAt"]
    level = [trigger(name, p["rect"], [
        {"type": "WaterHazard"},
        {"type": "GarbageController", "skeletonAnimation": "/%sSplash/Splash" % name,
         "g1AnimationName": "splash_a", "g2AnimationName": "splash_b"}], tag="Water")]
    roots = [{"name": name + "Splash", "position": [sx, sy], "children": [
        {"name": "Splash", "components": [{"type": "SkeletonAnimation", "rig": "garbage_splash",
                                           "animationName": "empty", "loop": False, "sortingOrder": 2}]}]}]
    return level, roots


def toxic_pit(p, n):
    name = "ToxicPool%d" % n
    sx, sy = p["splashAt"]
    level = [trigger(name, p["rect"], [
        {"type": "WaterHazard"},
        {"type": "ToxicWaterController", "skeletonAnimation": "/%sSplash/Splash" % name,
         "waterSplahsAnimationName": "splash"}], tag="ToxicGooe")]
    roots = [{"name": name + "Splash", "position": [sx, sy], "children": [
        {"name": "Splash", "components": [{"type": "SkeletonAnimation", "rig": "toxic_splash",
                                           "animationName": "empty", "loop": False, "sortingOrder": 2}]}]}]
    return level, roots


def bag_line(p, n):
    name = "BagLine%d" % n
    y = p["y"]
    bag = {"name": "Bag", "tag": "Ground", "position": [p["right"], y], "children": [
        {"prefab": "Prop_GarbageBag", "name": "Art"}],
        "components": [{"type": "CircleCollider2D", "radius": 0.4, "bounciness": 0.15, "friction": 0.9}]}
    root = {"name": name, "components": [
        {"type": "CarryingGarbageController", "garbageBag": "/%s/Bag" % name, "leftLimit": "/%s/Left" % name,
         "rightLimit": "/%s/Right" % name, "speed": p["speed"], "numberOfBags": p["count"]}],
        "children": [bag, {"name": "Left", "position": [p["left"], y]}, {"name": "Right", "position": [p["right"], y]}]}
    return [], [root]







def barrel_conveyor(p, n):
    """Telescopic arms with barrels hanging from an overhead rail between `left` and `right` (x) at `y`; the
    barrel end hangs `reach` below the rail. `hands` arms, `speed` units/s, its switch at `switch`
    {x, y, facing}. A ball resting in a barrel is held there by the barrel's kepper."""
    name = "BarrelConveyor%d" % n
    path = "/%s/BarrelArm" % name
    y, reach = p["y"], p["reach"]
    barrel = [(-0.32, 0.42), (-0.32, 0.0), (0.32, 0.0), (0.32, 0.42)]
    bottom = {"name": "Bottom", "position": [0.0, -reach], "tag": "Barrel", "components": [
        {"type": "EdgeCollider2D", "points": [[x, yy] for x, yy in barrel], "friction": 0.9, "bounciness": 0.05},
        sprite(poly([(-0.4, 0.45), (-0.34, -0.04), (0.34, -0.04), (0.4, 0.45), (0.33, 0.45), (0.28, 0.05),
                     (-0.28, 0.05), (-0.33, 0.45)], "#1b1a1f"), 3),
        ], "children": [
        {"name": "Band", "components": [sprite(rect(0.7, 0.05, "#ce7c37", 0.0, 0.3), 4)]},
        {"name": "Kepper", "position": [0.0, 0.24], "components": [
            {"type": "BoxCollider2D", "size": [0.56, 0.4], "isTrigger": True}, {"type": "PlatformKepper"}]}]}
    arm = {"name": "BarrelArm", "position": [p["right"], y], "components": [
        {"type": "BoxCollider2D", "size": [0.8, 0.6], "offset": [0.0, -reach + 0.3], "isTrigger": True},
        {"type": "CarryingBarrelHand", "boxCollider2": path, "baseSR": path + "/Base", "bottom": path + "/Bottom",
         "rootPosition": path + "/Root", "topPosition": path + "/Top", "bottomPosition": path + "/Down",
         "rurevTransform": "golfer"}],
        "children": [
            {"name": "Root"}, {"name": "Top", "position": [0.0, -0.55]}, {"name": "Down", "position": [0.0, -reach]},
            {"name": "Base", "position": [0.0, -reach / 2], "components": [
                sprite(rect(0.1, 1.0, STEEL), 2, "Sliced", [0.1, reach])]},
            {"name": "Trolley", "components": [sprite(rect(0.5, 0.22, DARK, 0.0, 0.05), 3)]},
            bottom]}
    empty = {"name": "EmptyArm", "position": [p["right"], y + 0.9], "components": [
        sprite(poly([(-0.22, -0.1), (0.22, -0.1), (0.22, 0.12), (-0.22, 0.12)], DARK), 2)], "children": [
        {"name": "Hook", "components": [sprite(rect(0.06, 0.5, STEEL, 0.0, -0.35), 2)]}]}
    width = p["right"] - p["left"]
    rail = {"name": "Rail", "position": [(p["left"] + p["right"]) / 2, y + 0.45], "components": [
        sprite(rect(width + 1.6, 0.14, DARK), 1)], "children": [
        {"name": "ReturnRail", "position": [0.0, 0.9], "components": [sprite(rect(width + 1.6, 0.1, DARK), 1)]},
        {"name": "WestPost", "position": [-width / 2 - 0.8, -y / 2], "components": [
            sprite(rect(0.3, y + 2.0, DARK), 1)]},
        {"name": "EastPost", "position": [width / 2 + 0.8, -y / 2], "components": [
            sprite(rect(0.3, y + 2.0, DARK), 1)]}]}
    root = {"name": name, "components": [
        {"type": "AudioSource", "clip": "ElevatorNoise", "loop": True, "volume": 0.35, "playOnAwake": True},
        {"type": "CarryingMechanismController", "armWithBarrel": path, "armEmpty": "/%s/EmptyArm" % name,
         "leftLimit": "/%s/Left" % name, "rightLimit": "/%s/Right" % name, "speed": p["speed"],
         "numberOfHands": p["hands"], "soundSource": "/" + name}],
        "children": [arm, empty, rail, {"name": "Left", "position": [p["left"], y]},
                     {"name": "Right", "position": [p["right"], y]}]}
    roots = [root]
    if "switch" in p:
        roots.append(switch("BarrelSwitch%d" % n, p["switch"], "SwitchController", {"carryingMechanism": "/" + name}))
    return [], roots


def belt(p, n):
    """A conveyor belt from `from` to `to` (x) with its top at `y`, driving a ball on it at `speed` (x)."""
    name = "Belt%d" % n
    x0, x1, y = p["from"], p["to"], p["y"]
    w = x1 - x0
    strip = (w / 2.0) + 0.3
    tread = {"kind": "Polygon", "points": [[-0.12, -0.03], [0.05, -0.03], [0.12, 0.03], [-0.05, 0.03]],
             "color": "#3a3840"}

    # The strips run on past the rollers before they wrap; the belt's own mask cuts them off at its ends.
    def part(pname, py):
        return {"name": pname, "position": [0.0, py], "components": [
            dict(sprite(tread, 3, "Tiled", [round(strip, 3), 0.06]), maskInteraction="VisibleInsideMask")]}

    return [], [{"name": name, "tag": "Ground", "position": [(x0 + x1) / 2, y - 0.12], "components": [
        {"type": "BoxCollider2D", "size": [w, 0.24], "friction": 0.8, "bounciness": 0.05},
        sprite(rect(w + 0.2, 0.3, DARK), 2),
        {"type": "SpriteMask", "size": [w, 0.34], "frontSortingOrder": 3, "backSortingOrder": 3},
        {"type": "ConveyerBelt", "speed": [p["speed"], 0.0, 0.0], "topPart1": "/%s/Top1" % name,
         "topPart2": "/%s/Top2" % name, "botPart1": "/%s/Bot1" % name, "botPart2": "/%s/Bot2" % name,
         "leftBorder": "/%s/LeftBorder" % name, "rightBorder": "/%s/RightBorder" % name}],
        "children": [part("Top1", 0.1), part("Top2", 0.1), part("Bot1", -0.1), part("Bot2", -0.1),
                     {"name": "LeftBorder", "position": [-w / 2, 0.0]}, {"name": "RightBorder", "position": [w / 2, 0.0]},
                     {"name": "RollerWest", "position": [-w / 2, 0.0], "components": [
                         sprite({"kind": "Circle", "radius": 0.17, "color": STEEL}, 4)]},
                     {"name": "RollerEast", "position": [w / 2, 0.0], "components": [
                         sprite({"kind": "Circle", "radius": 0.17, "color": STEEL}, 4)]}]}]


def pipe(p, n):
    """A pipe whose mouth (a funnel at `mouth` [x, y], the ground under it) swallows a resting ball and whose
    exit at `exit` [x, y] lets it out after 2.4 s with `velocity` (or none). `via` are the bends drawn."""
    name = "Pipe%d" % n
    mx, my = p["mouth"]
    ex, ey = p["exit"]
    route = [[mx, my + 0.3]] + p.get("via", []) + [[ex, ey]]
    funnel = poly([(-0.5, 0.7), (-0.34, 0.7), (-0.18, 0.3), (0.18, 0.3), (0.34, 0.7), (0.5, 0.7), (0.24, 0.2),
                   (-0.24, 0.2)], STEEL)
    return [], [{"name": name, "position": [mx, my], "components": [
        {"type": "BoxCollider2D", "size": [0.7, 0.5], "offset": [0.0, 0.25], "isTrigger": True},
        {"type": "AudioSource"},
        {"type": "PipeControlPair", "exitPoint": "/%sExit" % name, "triggerCollider": "/" + name,
         "exitVeclocity": p.get("velocity", [0.0, 0.0]), "audioSource": "/" + name}],
        "children": [{"name": "Funnel", "components": [sprite(funnel, 3)]}]},
        {"name": name + "Exit", "position": [ex, ey]},
        {"name": name + "Tube", "components": [
            {"type": "SpriteRenderer", "shape": {"kind": "Line", "points": route, "width": 0.34, "color": DARK},
             "sortingOrder": -4}]}]


KINDS = {"garbage_pit": garbage_pit, "toxic_pit": toxic_pit, "switch_door": switch_door, "hidden_room": hidden_room,
         "glass": glass, "music": music, "active_door": active_door, "timed_door": timed_door,
         "underground": underground, "shed": shed, "flap": flap, "tunnel": tunnel, "bag_line": bag_line, "barrel_conveyor": barrel_conveyor, "belt": belt,
         "pipe": pipe}


def pieces(plan):
    level, roots = [], []
    counts = {}
    for p in plan["pieces"]:
        k = p["kind"]
        n = counts.get(k, 0)
        counts[k] = n + 1
        more_level, more_roots = KINDS[k](p, n)
        level += more_level
        roots += more_roots
    return level, roots


def solids(outline):
    return [{"name": "%s%d" % (s["tag"], i), "tag": s["tag"], "components": [
        {"type": "EdgeCollider2D", "points": s["points"], "closed": True, "friction": 0.6,
         "bounciness": s["bounciness"]}]} for i, s in enumerate(outline.get("solids", []))]


def build(name):
    plan = dict(HOLES[name])
    outline = bh.load("data/%s_ground.json" % name)
    plan["cup"] = outline["cup"]
    level_pieces, roots = pieces(plan)
    comment = ("Generated by assets/scenes/authoring/build_mechanism_holes.py from ArtPreview_%s and "
               "data/%s_ground.json; edit those and run the script again." % (name, name))
    bh.build(plan, bh.load("scenes/ArtPreview_%s.json" % name)["objects"], outline, comment,
             os.path.join(ASSETS, "scenes", name + ".json"), level_children=solids(outline) + level_pieces,
             extra_objects=roots)


def build_testbed(name):
    plan = dict(TESTBEDS[name])
    outline = {"ground": plan["ground"]}
    level_pieces, roots = pieces(plan)
    comment = ("Generated by assets/scenes/authoring/build_mechanism_holes.py; open it with --scene %s. %s"
               % (name, plan["comment"]))
    os.makedirs(os.path.join(ASSETS, "scenes", "testbeds"), exist_ok=True)
    bh.build(plan, bh.stage(plan, outline), outline, comment, os.path.join(ASSETS, "scenes", "testbeds", name + ".json"),
             level_children=level_pieces, extra_objects=roots)


if __name__ == "__main__":
    for hole in (sys.argv[1:] or list(HOLES) + list(TESTBEDS)):
        (build if hole in HOLES else build_testbed)(hole)
