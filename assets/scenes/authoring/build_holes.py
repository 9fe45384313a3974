#!/usr/bin/env python3
"""Assembles the playable hole scenes and the testbeds from data.

A hole is one data file, holes/<Hole>.json: its numbers (level rectangle, tee, cup, walking zones,
turn-left areas, flying grid) and a list of typed course objects (hazards, mechanisms, creatures,
props) with their parameters. The picture comes from the art preview scene
(assets/scenes/ArtPreview_<Hole>.json, written by assets/prefabs/authoring/course_art.py) and the
ground outline from assets/data/<Hole>_ground.json. This script adds the gameplay: colliders, the cup,
the ball, the golfer, the camera director, input, zones, the grid, the course objects and the referee.

A testbed is one data file, testbeds/<Name>.json, of the same shape with its ground given inline and a
plain stage instead of an art preview; it is written to assets/scenes/testbeds/<Name>.json and opens
with `cinderfairway --scene <Name>`.

Run it after changing any data or art; the game reads only the JSON it writes. docs/authoring.md says
how to add a hole, a hazard and a mechanism.
"""
import glob
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", ".."))

BALL_RADIUS = 0.08


# Pieces the family builders (hazard, mechanism, museum holes) share.
DARK = "#121015"


def switch(name, at, kind, params, animation_names=None):
    """A lever switch at `at` {x, y, facing}: a ball hitting it faster than 3 from the side it faces works it.
    `kind` is its controller, given `params` after the rig's `animation_names` (a field: clip) when it names them."""
    comp = {"type": kind, "skeletonAnimation": "/%s/Art" % name}
    comp.update(animation_names or {})
    comp.update(params)
    return {"name": name, "position": [at["x"], at["y"]], "scale": [at.get("facing", 1.0), 1.0, 1.0],
            "components": [{"type": "BoxCollider2D", "size": [0.3, 0.9], "offset": [0.0, 0.45], "isTrigger": True},
                           comp],
            "children": [{"name": "Art", "components": [
                {"type": "SkeletonAnimation", "rig": "lever_switch", "animationName": "off", "loop": False,
                 "sortingOrder": 3}]}]}


def trigger(name, area, components, tag=None, rotation=None, children=None):
    x0, y0, x1, y1 = area
    o = {"name": name, "position": [(x0 + x1) / 2, (y0 + y1) / 2],
         "components": [{"type": "BoxCollider2D", "size": [x1 - x0, y1 - y0], "isTrigger": True}] + components}
    if tag:
        o["tag"] = tag
    if rotation:
        o["rotation"] = rotation
    if children:
        o["children"] = children
    return o


def sprite(shape, order, mode=None, size=None, color=None):
    c = {"type": "SpriteRenderer", "shape": shape, "sortingOrder": order}
    if mode:
        c["drawMode"] = mode
    if size:
        c["size"] = size
    if color:
        c["color"] = color
    return c


def poly(points, color=DARK):
    return {"kind": "Polygon", "points": [[round(x, 4), round(y, 4)] for x, y in points], "color": color}


def rect(w, h, color=DARK, cx=0.0, cy=0.0):
    return poly([(cx - w / 2, cy - h / 2), (cx + w / 2, cy - h / 2), (cx + w / 2, cy + h / 2), (cx - w / 2, cy + h / 2)],
                color)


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


# ---- typed course objects ------------------------------------------------------------------------
#
# Every entry of a hole's "objects" list is {"kind": KIND, ...}; KINDS maps a kind to the function that
# turns the entry into scene objects. Keys every kind understands:
#   "type"      the component that does the work (its registered name), with
#   "params"    that component's scene fields (references may name "ball", "golfer", "camera", "cup",
#               "tee" or the "id" of another course object),
#   "name", "id", "tag", "position" ([x, y] or [x, y, z]), "children" (more scene objects).
# A new family of objects that needs a layout of its own gets a function here and a line in KINDS.


def component(entry):
    if "type" not in entry:
        return []
    return [dict({"type": entry["type"]}, **entry.get("params", {}))]


def named(entry, default):
    obj = {"name": entry.get("name", default)}
    for key in ("id", "tag", "position", "rotation", "scale"):
        if key in entry:
            obj[key] = entry[key]
    return obj


def hazard(entry, index):
    """A trigger area ("area": [x0, y0, x1, y1]) holding the hazard's component."""
    x0, y0, x1, y1 = entry["area"]
    obj = box(entry.get("name", "Hazard%d" % index), x0, y0, x1, y1, tag=entry.get("tag"),
              extra=component(entry))
    if "id" in entry:
        obj["id"] = entry["id"]
    obj["children"] = entry.get("children", [])
    return [obj]


def mechanism(entry, index):
    """A moving or switching part at "position": its component, an optional "collider"
    ({"box": [w, h]} with an optional "offset": [x, y], or {"edge": [[x, y], ...]}, solid unless
    "trigger": true) and optional "art" (a prefab)."""
    obj = named(entry, "Mechanism%d" % index)
    obj["components"] = []
    collider = entry.get("collider")
    if collider and "box" in collider:
        obj["components"].append({"type": "BoxCollider2D", "size": collider["box"],
                                  "isTrigger": collider.get("trigger", False)})
        if "offset" in collider:
            obj["components"][-1]["offset"] = collider["offset"]
    if collider and "edge" in collider:
        obj["components"].append({"type": "EdgeCollider2D", "points": collider["edge"],
                                  "isTrigger": collider.get("trigger", False)})
    obj["components"] += component(entry)
    obj["children"] = list(entry.get("children", []))
    if "art" in entry:
        obj["children"].insert(0, {"prefab": entry["art"], "name": "Art"})
    return [obj]


def creature(entry, index):
    """A rigged character: an instance of its prefab ("prefab") at "position", the parameters set on
    the prefab's own component of "type" (or the component added when the prefab lacks one)."""
    obj = named(entry, "Creature%d" % index)
    obj["prefab"] = entry["prefab"]
    if "type" in entry:
        obj["overrides"] = {"": {entry["type"]: entry.get("params", {})}}
    if entry.get("children"):
        obj["children"] = entry["children"]
    return [obj]


def prop(entry, index):
    """Scenery with no behaviour: a prefab at "position"."""
    obj = named(entry, "Prop%d" % index)
    obj["prefab"] = entry["prefab"]
    return [obj]


def guide(entry, index):
    """The tutorial guide ("type" with "params"); its hints are on the persistent interface canvas."""
    obj = named(entry, "Guide%d" % index)
    obj["components"] = component(entry)
    return [obj]


KINDS = {"hazard": hazard, "mechanism": mechanism, "creature": creature, "prop": prop, "guide": guide}


def course_objects(plan):
    objects = []
    for i, entry in enumerate(plan.get("objects", [])):
        kind = entry.get("kind")
        if kind not in KINDS:
            raise ValueError("unknown kind %r of course object %d (known: %s)" % (kind, i, ", ".join(KINDS)))
        objects.extend(KINDS[kind](entry, i))
    if not objects:
        return []
    return [{"name": "Course", "children": objects}]


# ---- the hole's gameplay -------------------------------------------------------------------------


def gameplay(plan, outline):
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
    for i, stretch in enumerate(outline.get("sand", [])):
        level["children"].append({"id": "sand%d" % i, "name": "Sand%d" % i, "tag": "Sand",
                                  "components": [{"type": "EdgeCollider2D", "points": stretch,
                                                  "friction": 1.0, "bounciness": 0.05}]})
    for i, platform in enumerate(outline.get("platforms", [])):
        # A platform may be a course piece with a sound of its own (a car wreck: "RedCar").
        tag = plan.get("platformTags", {}).get(str(i), "Ground")
        level["children"].append({"name": "Platform%d" % i, "tag": tag,
                                  "components": [{"type": "EdgeCollider2D", "points": platform, "closed": True,
                                                  "friction": 0.7, "bounciness": 0.3}]})
    objects.append(level)

    objects.append({"name": "WalkingZones", "components": [{"type": "WalkingZones"}], "children": [
        box("Zone%d" % i, z[0], z[1], z[2], z[3],
            extra=[{"type": "WalkingZone", "verticalCameraRatio": z[4]}])
        for i, z in enumerate(plan["zones"])]})
    if plan.get("turnLeft"):
        objects.append({"name": "TurnLeft", "components": [{"type": "TurnLeftColliders"}], "children": [
            box("Area%d" % i, r[0], r[1], r[2], r[3]) for i, r in enumerate(plan["turnLeft"])]})
    if plan.get("grid"):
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
        {"type": "CircleCollider2D", "radius": BALL_RADIUS, "friction": 0.7, "bounciness": 0.35},
        # The wind's push: off and zero until the ball enters a wind area.
        {"type": "ConstantForce2D", "enabled": False, "force": [0.0, 0.0]},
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
        {"type": "Text", "text": "", "fontSize": font_size, "alignment": alignment, "color": "#F4F4F4",
         "raycastTarget": False}]}


def plate(name, anchor, pivot, position):
    """A dark rounded plate behind a text; the HUD sizes it to the text every frame."""
    return {"name": name, "components": [
        {"type": "RectTransform", "anchorMin": anchor, "anchorMax": anchor, "pivot": pivot,
         "anchoredPosition": position, "sizeDelta": [10, 10]},
        {"type": "UIImage", "color": "#0B1523B8", "raycastTarget": False,
         "sprite": {"shape": {"kind": "RoundedRect", "size": [600, 56], "radius": 12}}}]}


def hud_prefab():
    """The developer overlay: hole, par and strokes top left, the frame rate top right (F), each on a dark
    plate so it reads on the palest sky."""
    root = {"id": "self", "name": "HoleHud", "components": [
        {"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 20},
        {"type": "HoleHud", "infoText": "self/Info", "fpsText": "self/Fps", "infoPlate": "self/InfoPlate",
         "fpsPlate": "self/FpsPlate"}], "children": [
        plate("InfoPlate", [0, 1], [0, 1], [18, -20]),
        text("Info", [0, 1], [0, 1], [36, -28], [900, 60], "UpperLeft", 34),
        plate("FpsPlate", [1, 1], [1, 1], [-18, -20]),
        text("Fps", [1, 1], [1, 1], [-36, -28], [300, 60], "UpperRight", 30)]}
    write_prefab("HoleHud", root, "Generated by assets/scenes/authoring/build_holes.py.")


def stage(plan, outline):
    """A testbed's plain picture: a camera over the tee, a sky, the ground as one dark shape and the flag."""
    x0, y0, x1, y1 = plan["rect"]
    tee = plan["tee"]
    ground = outline["ground"]
    body = ground + [[ground[-1][0], y0 - 6.0], [ground[0][0], y0 - 6.0]]
    return [
        {"name": "Main Camera", "tag": "MainCamera", "position": [tee[0] + 2.2, tee[1] + 2.0, -25.0],
         "components": [{"type": "Camera", "fieldOfView": 18, "backgroundColor": "#f3e2cb",
                         "nearClipPlane": 0.3}]},
        {"name": "Backdrop", "children": [{"prefab": "Sky_Hole01", "position": [(x0 + x1) / 2, 0.0, 50.0]}]},
        {"name": "Ground", "children": [{"name": "Body", "components": [
            {"type": "SpriteRenderer", "shape": {"kind": "Polygon", "points": body, "color": "#121015"},
             "sortingOrder": 0}]}]},
        {"prefab": "Flag", "id": "flag", "position": plan["cup"]},
    ]


def add_sound(objects):
    """Every hole's sound: the clip table, the persistent radio and ambience, the camera's ambient loop and
    the starter of the hole's ambience bed and radio."""
    for obj in objects:
        if obj.get("id") == "camera":
            obj["components"] = obj["components"] + [{"type": "CameraSoundController"}]
    objects.append({"prefab": "SoundManager"})
    # The radio and the ambience keep themselves across scenes; later copies stay idle. A hole opened
    # directly (--level) still has both.
    objects.append({"prefab": "PersistentAudio"})
    objects.append({"name": "LevelSound", "components": [{"type": "LevelSoundStarter"}]})


def build(plan, picture, outline, comment, out_path, level_children=(), extra_objects=(), cup_tag=None):
    """Writes one scene: the picture, the gameplay and the course objects of `plan`. Builders with pieces of
    their own add them to the level (`level_children`) or beside the course (`extra_objects`)."""
    plan = dict(plan)
    plan["tee"] = [plan["tee"][0], round(ground_height(outline, plan["tee"][0]) + BALL_RADIUS + 0.002, 3)]
    objects = []
    for obj in picture:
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
    game = gameplay(plan, outline)
    for obj in game:
        if obj.get("name") != "Level":
            continue
        obj["children"] += list(level_children)
        for child in obj["children"]:
            if cup_tag and child.get("id") == "cup":
                child["tag"] = cup_tag
    objects.extend(game)
    objects.extend(course_objects(plan))
    objects.extend(extra_objects)

    # The ball rests on the ground at the tee; the golfer stands at the ball (his origin is its centre).
    tee = plan["tee"]
    objects.append({"prefab": "Ball", "id": "ball", "position": tee})
    # A hole may set the golfer's own numbers ("golfer": {"FlightDistance": 40} indoors, where he walks).
    objects.append({"prefab": "Golfer", "id": "golfer", "position": tee,
                    "overrides": {"": {"RurevController": dict({"ball": "ball"}, **plan.get("golfer", {}))}}})
    objects.append({"name": "Input", "components": [{"type": "InputManager"}]})
    objects.append({"prefab": "InGameInterface"})
    objects.append({"id": "strokes", "name": "StrokeCounter", "children": [{"id": "strokesLabel", "name": "Label"}]})
    referee = {"type": "SceneController", "menuColor": plan["menu"], "initialBallPosition": "tee",
               "setInitialBallPosition": True, "lowerLeftCornerLimit": "lowerLeft",
               "upperRightCornerLimit": "upperRight",
               "sandSurfaces": ["sand%d" % i for i in range(len(outline.get("sand", [])))],
               "numberOfStrikesText": "strokesLabel", "ball": "ball", "ballCollider": "ball", "holeCollider": "cup",
               "player": "golfer", "radioInterfirence": False}
    referee.update(plan.get("referee", {}))
    objects.append({"name": "Hole", "components": [referee, {"type": "HoleStarter"}]})
    objects.append({"prefab": "HoleHud"})
    add_sound(objects)
    with open(out_path, "w") as f:
        json.dump({"comment": comment, "objects": objects}, f, indent=1)
        f.write("\n")


def build_hole(name):
    plan = load("scenes/authoring/holes/%s.json" % name)
    picture = load("scenes/%s.json" % plan["preview"])["objects"]
    outline = load(plan["ground"])
    comment = ("Generated by assets/scenes/authoring/build_holes.py from scenes/authoring/holes/%s.json, %s and "
               "%s; edit those and run the script again." % (name, plan["preview"], plan["ground"]))
    build(plan, picture, outline, comment, os.path.join(ASSETS, "scenes", name + ".json"))


def build_testbed(name):
    plan = load("scenes/authoring/testbeds/%s.json" % name)
    outline = {"ground": plan["ground"], "sand": plan.get("sand", []), "platforms": plan.get("platforms", [])}
    comment = ("Generated by assets/scenes/authoring/build_holes.py from scenes/authoring/testbeds/%s.json; "
               "open it with --scene %s." % (name, name))
    os.makedirs(os.path.join(ASSETS, "scenes", "testbeds"), exist_ok=True)
    build(plan, stage(plan, outline), outline, comment, os.path.join(ASSETS, "scenes", "testbeds", name + ".json"))


def names_in(folder):
    return sorted(os.path.splitext(os.path.basename(p))[0] for p in glob.glob(os.path.join(HERE, folder, "*.json")))


if __name__ == "__main__":
    ball_prefab()
    hud_prefab()
    for hole in names_in("holes"):
        build_hole(hole)
    for testbed in names_in("testbeds"):
        build_testbed(testbed)
