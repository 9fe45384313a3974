#!/usr/bin/env python3
"""Writes the testbeds: small playable scenes, one per family of course pieces, that open in the window
(`--scene testbeds/TestHazards`) and that the tests load headless.

TestHazards  stations along one flat street, left to right: a water pool, a toxic pool, a burning gutter,
             a lightning column, a sand bunker, a booster ramp, an unlucky hollow, the cup.
TestWind     a field with two overlapping wind areas over the fairway and a third, timetabled one
             (on 2 s, off 3 s) blowing up a slope.

Run it after changing the numbers below; the game reads only the JSON it writes.
"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ASSETS, "scenes", "testbeds")

BALL_RADIUS = 0.08
SILHOUETTE = "#121015"
RIM = "#d98a4e"


def sprite(name, shape, order, position=None, extra=None):
    obj = {"name": name, "components": [{"type": "SpriteRenderer", "shape": shape, "sortingOrder": order}]}
    if position is not None:
        obj["position"] = position
    if extra:
        obj["components"].extend(extra)
    return obj


def polygon(points, color, gradient=None, color2=None):
    s = {"kind": "Polygon", "points": points, "color": color}
    if gradient:
        s["gradient"] = gradient
        s["color2"] = color2
    return s


def line(points, width, color):
    return {"kind": "Line", "points": points, "width": width, "color": color}


def trigger_box(name, x0, y0, x1, y1, tag=None, components=(), children=()):
    obj = {"name": name, "position": [(x0 + x1) / 2, (y0 + y1) / 2],
           "components": [{"type": "BoxCollider2D", "size": [x1 - x0, y1 - y0], "isTrigger": True}]
           + list(components)}
    if tag:
        obj["tag"] = tag
    if children:
        obj["children"] = list(children)
    return obj


def ground_art(points, bottom=-6.0):
    body = points + [[points[-1][0], bottom], [points[0][0], bottom]]
    return {"name": "GroundArt", "children": [
        sprite("Body", polygon(body, "#17141a", "Vertical", "#0b0a0d"), 0),
        sprite("Rim", line([[x + 0.02, y + 0.026] for x, y in points], 0.05, RIM + "e6"), 2),
    ]}


def shell(name, points, rect, tee, cup_x, menu, sky, extra_level=(), sand=(), objects=(), zones=None,
          walk_out=None):
    """Everything a playable hole needs around its stations."""
    x0, y0, x1, y1 = rect
    tee_y = ground_y(points, tee) + BALL_RADIUS + 0.002
    cx = (x0 + x1) / 2
    level = {"name": "Level", "children": [
        {"id": "lowerLeft", "name": "LowerLeft", "position": [x0, y0]},
        {"id": "upperRight", "name": "UpperRight", "position": [x1, y1]},
        {"id": "tee", "name": "Tee", "position": [tee, round(tee_y, 3)]},
        {"id": "menuTop", "name": "MenuPosition", "position": [x0, y1 + 2.0]},
        {"id": "groundEdge", "name": "GroundEdge", "tag": "Ground",
         "components": [{"type": "EdgeCollider2D", "points": points, "friction": 0.7, "bounciness": 0.25}]},
        {"id": "cup", "name": "Cup", "tag": "Hole", "position": [cup_x, -0.16],
         "components": [{"type": "BoxCollider2D", "size": [0.3, 0.3], "isTrigger": True}]},
    ] + list(extra_level)}
    objs = [
        {"id": "camera", "name": "Main Camera", "tag": "MainCamera", "position": [tee + 2.0, 2.9, -25.0],
         "components": [{"type": "Camera", "fieldOfView": 18, "backgroundColor": sky[0], "nearClipPlane": 0.3},
                        {"type": "CameraController", "lowerLeftCornerLimit": "lowerLeft",
                         "upperRightCornerLimit": "upperRight", "topBottomMenuPosition": "menuTop"}]},
        {"name": "Backdrop", "children": [
            {"prefab": "Sky_Hole01", "position": [cx, 0.0, 50.0]},
            {"prefab": "Skyline_Far_Towers", "position": [cx, 0.0, 30.0]},
            {"prefab": "Skyline_Mid_Burnt", "position": [cx, 0.0, 15.0]}]},
        ground_art(points),
        {"prefab": "Flag", "id": "flag", "position": [cup_x, 0.0, 0.0]},
        level,
        {"name": "WalkingZones", "components": [{"type": "WalkingZones"}], "children": [
            {"name": "Zone%d" % i, "position": [(a + b) / 2, 1.5],
             "components": [{"type": "BoxCollider2D", "size": [b - a, 5.0], "isTrigger": True},
                            {"type": "WalkingZone", "verticalCameraRatio": 0.33}]}
            for i, (a, b) in enumerate(zones or [(x0, x1)])]},
    ] + list(objects) + [
        {"prefab": "Ball", "id": "ball", "position": [tee, round(tee_y, 3)]},
        {"prefab": "Golfer", "id": "golfer", "position": [tee, round(tee_y, 3)],
         "overrides": {"": {"RurevController": {"ball": "ball"}}}},
        {"name": "Input", "components": [{"type": "InputManager"}]},
        {"prefab": "InGameInterface"},
        {"id": "strokes", "name": "StrokeCounter", "children": [{"id": "strokesLabel", "name": "Label"}]},
        {"name": "Hole", "components": [
            {"type": "SceneController", "menuColor": menu, "initialBallPosition": "tee",
             "setInitialBallPosition": True, "lowerLeftCornerLimit": "lowerLeft",
             "upperRightCornerLimit": "upperRight", "sandSurfaces": list(sand),
             "numberOfStrikesText": "strokesLabel", "ball": "ball", "ballCollider": "ball", "holeCollider": "cup",
             "player": "golfer", "radioInterfirence": False, "walkOutOfCourse": walk_out},
            {"type": "HoleStarter"}]},
        {"prefab": "HoleHud"},
    ]
    return {"comment": "Generated by assets/scenes/authoring/build_testbeds.py; edit it and run it again.",
            "objects": objs}


def ground_y(points, x):
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        if ax <= x <= bx and bx > ax:
            return ay + (by - ay) * (x - ax) / (bx - ax)
    raise ValueError(x)


def pit(x0, x1, depth):
    return [[x0, 0.0], [x0, -depth], [x1, -depth], [x1, 0.0]]


def skeleton(name, rig, clip="empty", loop=False, order=3, position=None):
    obj = {"name": name, "components": [{"type": "SkeletonAnimation", "rig": rig, "animationName": clip,
                                         "loop": loop, "sortingOrder": order}]}
    if position is not None:
        obj["position"] = position
    return obj


def pool(name, x0, x1, depth, tag, controller, rig, water, surface):
    """A pool: the delayed hazard over its whole body, the splash trigger over its surface, the splash's
    origin beside them (never their parent), and the water drawn in."""
    origin = {"name": name + "SplashOrigin", "position": [(x0 + x1) / 2, -0.12],
              "children": [skeleton("Splash", rig, order=3)]}
    hazard = trigger_box(name, x0, -depth, x1, -0.1, tag, [{"type": "WaterHazard"}])
    splash = trigger_box(name + "Surface", x0, -0.2, x1, 0.0, None,
                         [{"type": controller, "skeletonAnimation": "/%sSplashOrigin/Splash" % name,
                           "waterSplahsAnimationName": "splash"}])
    art = sprite(name + "Art", polygon([[x0, -0.12], [x1, -0.12], [x1, -depth], [x0, -depth]], water[0],
                                       "Vertical", water[1]), 1)
    gleam = sprite(name + "Gleam", line([[x0 + 0.05, -0.12], [x1 - 0.05, -0.12]], 0.03, surface), 1)
    return [hazard, splash, art, gleam], [origin]


def fire(x0, x1, depth):
    flames = {"name": "Flames", "position": [(x0 + x1) / 2, -depth + 0.05], "components": [
        {"type": "ParticleSystem", "rateOverTime": 40, "startLifetime": 0.7, "startSpeed": 1.1, "startSize": 0.16,
         "startColor": "#ffb35cdd", "endColor": "#ce7c3700", "boxSize": [x1 - x0 - 0.2, 0.05, 0],
         "direction": [0, 1], "spreadAngle": 12, "gravity": [0, 0.4], "sortingOrder": 3, "randomSeed": 5}]}
    glow = sprite("FireGlow", polygon([[x0, 0.0], [x1, 0.0], [x1, -depth], [x0, -depth]], "#f39a4566",
                                      "Vertical", "#ffab4a22"), 1)
    hazard = trigger_box("Fire", x0, -depth, x1, -0.05, "Fire", [{"type": "FireHazard"}], [flames])
    return [hazard, glow]


def test_hazards():
    pts = [[-4.0, 0.0]]
    pts += pit(6.0, 9.0, 0.6) + pit(14.0, 17.0, 0.6) + pit(22.0, 24.0, 0.4) + pit(36.0, 39.0, 0.3)
    # The booster ramp: a wedge rising to the right, then the street again.
    pts += [[44.0, 0.0], [46.4, 0.7], [46.45, 0.0]]
    pts += [[50.0, 0.0], [50.5, -0.25], [51.5, -0.25], [52.0, 0.0]]
    pts += [[57.85, 0.0], [57.85, -0.32], [58.15, -0.32], [58.15, 0.0], [64.0, 0.0]]
    level, objects = [], []
    water, origin = pool("Water", 6.0, 9.0, 0.6, "Water", "WaterController", "water_splash",
                         ("#1c2a38", "#0e151d"), "#8fb3c2aa")
    level += water
    objects += origin
    toxic, origin = pool("Toxic", 14.0, 17.0, 0.6, "ToxicGooe", "ToxicWaterController", "toxic_splash",
                         ("#2b3d14", "#141c0b"), "#9fd04aaa")
    level += toxic
    objects += origin
    level += fire(22.0, 24.0, 0.4)
    level.append(trigger_box("Lightning", 29.4, 0.0, 30.6, 12.0, None, [
        {"type": "ThunderController", "skeletonAnimation": "/Level/Lightning/Bolt",
         "shortThunderAnimationName": "strike_short", "longThunderAnimationName": "strike_long"}],
        [skeleton("Bolt", "lightning", position=[0.0, -6.0], order=1)]))
    level.append(trigger_box("Bunker", 36.0, -0.3, 39.0, 0.02, "Sand", [
        {"type": "SandAnimController", "skeletonAnimation": "/SandSplashOrigin/Splash",
         "sandAnimationName": "splash"}]))
    level.append(sprite("BunkerArt", polygon([[36.0, -0.02], [39.0, -0.02], [39.0, -0.3], [36.0, -0.3]],
                                             "#6b5240", "Vertical", "#4a3a2e"), 1))
    objects.append({"name": "SandSplashOrigin", "position": [37.5, -0.2],
                    "children": [skeleton("Splash", "sand_splash", order=3)]})
    level.append(trigger_box("Booster", 43.2, 0.0, 44.1, 0.5, None, [{"type": "RampaScript"}]))
    objects.append(skeleton("Ramp", "ramp", clip="idle", loop=True, order=1, position=[44.0, 0.0, 0.0]))
    level.append(trigger_box("Unlucky", 50.2, -0.25, 51.8, 0.1, None, [{"type": "UnluckyShotTrigger"}]))
    # The way off the street lies in a walking zone of its own: the golfer walks there all the same.
    level.append({"id": "walkOut", "name": "WalkOut", "position": [62.5, BALL_RADIUS + 0.002], "components": [
        {"type": "WalkOutOfCourse"}]})
    scene = shell("TestHazards", pts, [-4.0, -2.0, 64.0, 14.0], 0.0, 58.0, "medium", ("#e2c7ad",),
                  extra_level=level, sand=["/Level/Bunker"], objects=objects, zones=[(-4.0, 60.0), (60.0, 64.0)],
                  walk_out="walkOut")
    return scene


def wind_area(name, x0, y0, x1, y1, rotation, force, color="#f4f4f455"):
    w, h = x1 - x0, y1 - y0
    streaks = {"name": "Streaks", "components": [
        {"type": "ParticleSystem", "rateOverTime": 14 * w * h / 10, "startLifetime": 1.4, "startSpeed": 3.0,
         "startSize": 0.05, "startColor": color, "endColor": "#f4f4f400", "boxSize": [w, h, 0],
         "direction": [1, 0], "spreadAngle": 4, "sortingOrder": 3, "randomSeed": 11, "maxParticles": 400,
         "particleShape": {"kind": "RoundedRect", "size": [4.0, 0.5], "radius": 0.25, "color": "#ffffff"}}]}
    return {"name": name, "position": [(x0 + x1) / 2, (y0 + y1) / 2], "rotation": rotation,
            "components": [{"type": "BoxCollider2D", "size": [w, h], "isTrigger": True},
                           {"type": "WindDirectional", "windForce": force}],
            "children": [streaks]}


def test_wind():
    pts = [[-4.0, 0.0], [30.0, 0.0], [36.0, 2.0], [46.0, 2.0], [46.0, 1.68], [46.3, 1.68], [46.3, 2.0],
           [54.0, 2.0]]
    level = [
        wind_area("Gust", 6.0, 0.5, 16.0, 5.5, 0.0, 0.06),
        wind_area("Updraft", 12.0, 0.5, 20.0, 5.5, 90.0, 0.08),
        wind_area("Squall", 28.0, 0.0, 40.0, 6.0, 200.0, 0.05),
    ]
    objects = [{"name": "Timetable", "components": [
        {"type": "WindsTimerController", "winds": ["/Level/Squall"], "windsOnTime": [2.0], "windOffTime": [3.0]}]}]
    scene = shell("TestWind", pts, [-4.0, -2.0, 54.0, 14.0], 0.0, 46.15, "medium", ("#e2c7ad",),
                  extra_level=level, objects=objects)
    # The cup of this field lies up the slope.
    for obj in scene["objects"]:
        if obj.get("name") == "Level":
            for c in obj["children"]:
                if c.get("id") == "cup":
                    c["position"] = [46.15, 1.84]
        if obj.get("id") == "flag":
            obj["position"] = [46.15, 2.0, 0.0]
    return scene


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, scene in (("TestHazards", test_hazards()), ("TestWind", test_wind())):
        with open(os.path.join(OUT, name + ".json"), "w") as f:
            json.dump(scene, f, indent=1)
            f.write("\n")


if __name__ == "__main__":
    main()
