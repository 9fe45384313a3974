#!/usr/bin/env python3
"""Assembles the playable hole scenes from the art previews and the ground outlines.

The picture comes from assets/scenes/ArtPreview_<Hole>.json; this script adds the gameplay: the level
rectangle, ground and platform colliders from assets/data/<Hole>_ground.json, the cup, the ball's
physics, the golfer, the camera director, input, walking zones, the flying grid and the hole referee.
Run it after changing the art or the numbers below; the game reads only the JSON it writes.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", ".."))

# Per-hole numbers: level rectangle, tee, cup mouth, par, menu colour, walking zones (x0, y0, x1, y1,
# vertical camera ratio), turn-left rectangles and the flying grid (positions; neighbours by index).
HOLES = {
    "Hole01": {
        "rect": [-4.0, -2.0, 26.0, 14.0], "tee": [0.0, 1.1], "cup": [20.0, 0.36], "menu": "light",
        "zones": [[-4.0, -1.0, 26.0, 4.0, 0.33]], "turnLeft": [], "grid": None,
    },
    "Hole02": {
        "rect": [-4.0, -2.0, 31.0, 14.0], "tee": [0.0, 0.9], "cup": [25.0, 0.7], "menu": "light",
        # The wrecked cars: the ball sounds of car body on them.
        "platformTags": {0: "RedCar"},
        "zones": [[-4.0, -1.0, 31.0, 4.5, 0.33]], "turnLeft": [], "grid": None,
    },
    "Hole03": {
        "rect": [-4.0, -2.0, 51.0, 16.0], "tee": [0.0, 0.9], "cup": [33.3, 3.4], "menu": "light",
        # The deck first: a golfer standing on it must not count as being on the ground below.
        "zones": [[17.0, 3.3, 37.0, 5.5, 0.3], [-4.0, -1.0, 49.0, 3.2, 0.33]],
        "turnLeft": [[42.5, 0.0, 48.0, 2.5]],
        "grid": {
            "positions": [[2.0, 3.0], [8.0, 4.5], [13.0, 6.5], [18.5, 6.0], [24.0, 5.6], [30.0, 5.6],
                          [35.5, 5.6], [40.0, 4.5], [44.0, 3.0], [14.0, 2.5], [21.0, 1.6]],
            "neighbours": [[1, 9], [0, 2, 9], [1, 3], [2, 4], [3, 5], [4, 6], [5, 7], [6, 8], [7],
                           [0, 1, 10], [9]],
        },
    },
}

PAR = {"Hole01": 2, "Hole02": 3, "Hole03": 3}


def load(path):
    with open(os.path.join(ASSETS, path)) as f:
        return json.load(f)


def box(name, x0, y0, x1, y1, tag=None, trigger=True, extra=None):
    obj = {"name": name, "position": [(x0 + x1) / 2, (y0 + y1) / 2],
           "components": [{"type": "BoxCollider2D", "size": [x1 - x0, y1 - y0], "isTrigger": trigger}]}
    if tag:
        obj["tag"] = tag
    if extra:
        obj["components"].extend(extra)
    return obj


def ground_height(outline, x):
    pts = outline["ground"]
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):
        if ax <= x <= bx:
            return ay + (by - ay) * (x - ax) / (bx - ax)
    raise ValueError("x %.2f is off the ground" % x)


BALL_RADIUS = 0.08


def gameplay(name, plan, outline):
    x0, y0, x1, y1 = plan["rect"]
    tee = plan["tee"]
    cx, cy = plan["cup"]
    objects = []

    level = {"name": "Level", "children": [
        {"id": "lowerLeft", "name": "LowerLeft", "position": [x0, y0]},
        {"id": "upperRight", "name": "UpperRight", "position": [x1, y1]},
        {"id": "tee", "name": "Tee", "position": tee},
        {"id": "menuTop", "name": "MenuPosition", "position": [x0, y1 + 2.0]},
        {"id": "groundEdge", "name": "GroundEdge", "tag": "Ground",
         "components": [{"type": "EdgeCollider2D", "points": outline["ground"], "friction": 0.7,
                         "bounciness": 0.25}]},
        {"id": "cup", "name": "Cup", "tag": "Hole", "position": [cx, cy - 0.16],
         "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": True}]},
    ]}
    sand_ids = []
    for i, stretch in enumerate(outline.get("sand", [])):
        sid = "sand%d" % i
        sand_ids.append(sid)
        level["children"].append({"id": sid, "name": "Sand%d" % i, "tag": "Sand",
                                  "components": [{"type": "EdgeCollider2D", "points": stretch,
                                                  "friction": 1.0, "bounciness": 0.05}]})
    for i, platform in enumerate(outline.get("platforms", [])):
        level["children"].append({"name": "Platform%d" % i, "tag": plan.get("platformTags", {}).get(i, "Ground"),
                                  "components": [{"type": "EdgeCollider2D", "points": platform, "closed": True,
                                                  "friction": 0.7, "bounciness": 0.3}]})
    objects.append(level)

    objects.append({"name": "WalkingZones", "components": [{"type": "WalkingZones"}], "children": [
        box("Zone%d" % i, z[0], z[1], z[2], z[3],
            extra=[{"type": "WalkingZone", "verticalCameraRatio": z[4]}])
        for i, z in enumerate(plan["zones"])]})
    if plan["turnLeft"]:
        objects.append({"name": "TurnLeft", "components": [{"type": "TurnLeftColliders"}], "children": [
            box("Area%d" % i, r[0], r[1], r[2], r[3]) for i, r in enumerate(plan["turnLeft"])]})
    if plan["grid"]:
        g = plan["grid"]
        objects.append({"name": "FlyingGrid", "components": [{"type": "AdvanceFlyingGrid", "nodes": [
            {"position": p, "neighbours": n} for p, n in zip(g["positions"], g["neighbours"])]}]})
    return objects


def write_prefab(name, root, comment):
    with open(os.path.join(ASSETS, "prefabs", name + ".json"), "w") as f:
        json.dump({"comment": comment, "root": root}, f, indent=1)
        f.write("\n")


def ball_prefab():
    """The playable ball: BallLook's picture with a body, a collider and the ball's logic."""
    root = dict(load("prefabs/BallLook.json")["root"])
    root.update({"id": "self", "name": "Ball", "tag": "Ball"})
    root["components"] = root["components"] + [
        # Light, lively and quick to settle: full power (1.8) gives about 18 units/s.
        # Frozen until the first strike, as a resting ball always is.
        {"type": "Rigidbody2D", "bodyType": "Kinematic", "mass": 0.05, "drag": 0.05, "angularDrag": 1.5},
        {"type": "CircleCollider2D", "radius": 0.08, "friction": 0.7, "bounciness": 0.35},
        {"type": "AudioSource", "id": "hitSource"},
        {"type": "AudioSource", "id": "groundSource"},
        {"type": "BallSoundController", "primaryAudioSource": "hitSource", "secondaryAudioSource": "groundSource"},
        {"type": "TheBall", "FORCE_MULTIPLAYER": 25, "rb2d": "self", "soundController": "self",
         "glow": "self/Glow"}]
    write_prefab("Ball", root, "Generated by assets/scenes/authoring/build_holes.py from BallLook.")


def text(name, anchor, pivot, position, size, alignment, font_size):
    return {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "pivot": pivot,
         "anchoredPosition": position, "sizeDelta": size},
        {"type": "Text", "text": "", "fontSize": font_size, "alignment": alignment, "color": "#F4F4F4CC",
         "raycastTarget": False}]}


def hud_prefab():
    """The developer overlay: hole, par and strokes top left, the frame rate top right (F)."""
    root = {"id": "self", "name": "HoleHud", "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 20},
        {"type": "HoleHud", "infoText": "self/Info", "fpsText": "self/Fps"}], "children": [
        text("Info", [0, 1], [0, 1], [36, -28], [900, 60], "UpperLeft", 34),
        text("Fps", [1, 1], [1, 1], [-36, -28], [300, 60], "UpperRight", 30)]}
    write_prefab("HoleHud", root, "Generated by assets/scenes/authoring/build_holes.py.")


# The ambience controller keeps itself across scenes; later copies stay idle.
AMBIENCE = {"name": "Ambience", "components": [{"type": "AtmosphereSoundController", "MyEvent1": "event:/Ambience"}]}


def add_sound(objects):
    """Every hole's sound: the clip table, the camera's ambient loop and the starter of the hole's ambience
    bed and radio."""
    for obj in objects:
        if obj.get("id") == "camera":
            obj["components"] = obj["components"] + [{"type": "CameraSoundController"}]
    objects.append({"prefab": "SoundManager"})
    objects.append(AMBIENCE)
    # The persistent radio and ambience ("PersistentAudio") join the start-up scene and the holes once the
    # saved-settings checks expect the radio's stored position.
    objects.append({"name": "LevelSound", "components": [{"type": "LevelSoundStarter"}]})


def build(name):
    plan = HOLES[name]
    preview = load("scenes/ArtPreview_%s.json" % name)
    outline = load("data/%s_ground.json" % name)
    plan["tee"] = [plan["tee"][0], round(ground_height(outline, plan["tee"][0]) + BALL_RADIUS + 0.002, 3)]
    objects = []
    for obj in preview["objects"]:
        if obj.get("id") == "ball":
            continue
        if obj.get("tag") == "MainCamera":
            obj = dict(obj)
            obj["id"] = "camera"
            obj["components"] = obj["components"] + [{
                "type": "CameraController", "lowerLeftCornerLimit": "lowerLeft",
                "upperRightCornerLimit": "upperRight", "topBottomMenuPosition": "menuTop"},
                {"type": "PostProcessing"}]
        objects.append(obj)
    objects.extend(gameplay(name, plan, outline))

    # The ball rests on the ground at the tee; the golfer stands at the ball (his origin is its centre).
    tee = plan["tee"]
    objects.append({"prefab": "Ball", "id": "ball", "position": tee})
    objects.append({"prefab": "Golfer", "id": "golfer", "position": tee,
                    "overrides": {"": {"RurevController": {"ball": "ball"}}}})
    objects.append({"name": "Input", "components": [{"type": "InputManager"}]})
    objects.append({"name": "InGameGui", "components": [{"type": "InGameGui"}]})
    objects.append({"id": "strokes", "name": "StrokeCounter", "children": [{"id": "strokesLabel", "name": "Label"}]})
    objects.append({"name": "Hole", "components": [
        {"type": "SceneController", "menuColor": plan["menu"], "initialBallPosition": "tee",
         "setInitialBallPosition": True, "lowerLeftCornerLimit": "lowerLeft",
         "upperRightCornerLimit": "upperRight",
         "sandSurfaces": ["sand%d" % i for i in range(len(outline.get("sand", [])))],
         "numberOfStrikesText": "strokesLabel", "ball": "ball", "ballCollider": "ball", "holeCollider": "cup",
         "player": "golfer", "radioInterfirence": False},
        {"type": "HoleStarter"}]})
    objects.append({"prefab": "HoleHud"})
    add_sound(objects)
    scene = {"comment": "Generated by assets/scenes/authoring/build_holes.py from ArtPreview_%s and "
                        "data/%s_ground.json; edit those and run the script again." % (name, name),
             "objects": objects}
    with open(os.path.join(ASSETS, "scenes", name + ".json"), "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")


if __name__ == "__main__":
    ball_prefab()
    hud_prefab()
    for hole in HOLES:
        build(hole)
