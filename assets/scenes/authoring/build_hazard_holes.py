#!/usr/bin/env python3
"""Assembles Hole04, Hole05, Hole08, Hole23 and Hole28 from their art previews and ground outlines, the way
build_holes.py assembles the first holes, and adds each hole's course pieces from the table below:
hazards, splashes, boosters, the basket, unlucky spots, lightning, wind areas and their timetables, and the solids
that the ball tells apart by tag (the red car, the dumpster, the balcony fences).

Every piece is one entry: `kind` and a rectangle `rect` [x0, y0, x1, y1] (a trigger there), plus what the
kind needs. Run it after changing the art or the table; the game reads only the JSON it writes.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import build_holes as bh  # noqa: E402
from build_holes import trigger  # noqa: E402

ASSETS = bh.ASSETS

HOLES = {
    "Hole04": {
        "rect": [-4.0, -2.0, 52.0, 14.0], "tee": [0.0, 0.0], "menu": "medium", "par": 2,
        "zones": [[-4.0, -1.0, 52.0, 4.5, 0.33]], "turnLeft": [], "grid": None,
        "pieces": [
            {"kind": "fire", "rect": [10.0, 0.15, 12.0, 0.55]},
            {"kind": "fire", "rect": [26.0, 0.15, 28.0, 0.55]},
        ],
    },
    "Hole05": {
        "rect": [-4.0, -2.0, 54.0, 18.0], "tee": [2.0, 0.0], "menu": "medium", "par": 3,
        # Roofs first: a golfer on a roof must not count as standing in the street below.
        "zones": [[-4.0, 5.8, 10.0, 9.0, 0.3], [14.0, 7.3, 24.0, 10.5, 0.3], [28.0, 6.3, 54.0, 9.5, 0.3],
                  [10.0, -1.0, 14.0, 3.0, 0.33], [24.0, -1.0, 28.0, 3.0, 0.33]],
        "turnLeft": [],
        "grid": {
            "positions": [[1.0, 8.5], [6.0, 9.5], [12.0, 10.5], [16.0, 10.2], [22.0, 10.2], [26.0, 10.0],
                          [30.0, 9.0], [36.0, 9.0], [43.0, 10.0], [12.0, 2.0], [26.0, 2.0], [49.0, 8.8]],
            "neighbours": [[1], [0, 2], [1, 3, 9], [2, 4], [3, 5], [4, 6, 10], [5, 7], [6, 8], [7, 11], [2], [5],
                           [8]],
        },
        "pieces": [],
    },
    "Hole08": {
        "rect": [-4.0, -2.0, 32.0, 14.0], "tee": [0.0, 0.0], "menu": "light", "par": 2,
        "zones": [[-4.0, -1.0, 32.0, 4.5, 0.33]], "turnLeft": [], "grid": None,
        "pieces": [
            {"kind": "booster", "rect": [9.1, 0.5, 10.0, 0.95]},
            # The ring's front lip: the ball can rattle in and drop through the net.
            {"kind": "solid", "rect": [19.98, 3.52, 20.06, 3.58]},
            # Inside the net, under the ring: a ball that drops out of it has gone through the basket.
            {"kind": "basket", "rect": [20.1, 3.22, 20.52, 3.5]},
        ],
    },
    "Hole23": {
        "rect": [-4.0, -2.0, 56.0, 16.0], "tee": [0.0, 0.0], "menu": "medium", "par": 2,
        "zones": [[-4.0, -1.0, 56.0, 5.5, 0.33]], "turnLeft": [], "grid": None,
        "pieces": [
            # Lightning takes the dead tree's crown and anything flying over it; a low ball runs under.
            {"kind": "lightning", "rect": [13.3, 4.3, 14.7, 16.0], "strikeAt": [14.0, 0.85]},
            {"kind": "lightning", "rect": [37.5, 5.5, 38.7, 16.0], "strikeAt": [38.1, 0.9]},
            {"kind": "wind", "name": "Tailwind", "rect": [3.0, 1.0, 12.0, 9.0], "rotation": 10.0, "force": 0.03},
            {"kind": "wind", "name": "Gale", "rect": [21.0, 0.6, 34.0, 9.0], "rotation": 180.0, "force": 0.06},
            {"kind": "wind", "name": "Updraft", "rect": [41.0, 1.8, 47.0, 8.0], "rotation": 95.0, "force": 0.05},
            {"kind": "timetable", "winds": ["Gale", "Updraft"], "on": [3.0, 4.0], "off": [3.0, 2.0]},
        ],
    },
    "Hole28": {
        "rect": [-4.0, -2.0, 36.0, 14.0], "tee": [0.0, 0.0], "menu": "medium", "par": 2, "cupTag": "HoleWC",
        "zones": [[-4.0, -1.0, 36.0, 4.5, 0.33]], "turnLeft": [], "grid": None,
        "pieces": [
            {"kind": "unlucky", "rect": [19.7, 0.42, 21.3, 0.7]},
            {"kind": "unlucky", "rect": [29.5, 0.35, 31.9, 0.7]},
        ],
    },
}



def wind(piece):
    x0, y0, x1, y1 = piece["rect"]
    w, h = x1 - x0, y1 - y0
    streaks = {"name": "Streaks", "components": [
        {"type": "ParticleSystem", "rateOverTime": round(1.2 * w * h, 1), "startLifetime": w / 3.5,
         "startSpeed": 3.5, "startSize": 0.05, "startColor": "#f4f4f440", "endColor": "#f4f4f400",
         "boxSize": [w, h, 0], "direction": [1, 0], "spreadAngle": 3, "sortingOrder": 3, "randomSeed": 17,
         "maxParticles": 400,
         "particleShape": {"kind": "RoundedRect", "size": [5.0, 0.45], "radius": 0.22, "color": "#ffffff"}}]}
    return trigger(piece["name"], piece["rect"], [{"type": "WindDirectional", "windForce": piece["force"]}],
                   rotation=piece["rotation"], children=[streaks])


def pieces(plan):
    level, roots = [], []
    counts = {}
    for p in plan["pieces"]:
        k = p["kind"]
        n = counts.get(k, 0)
        counts[k] = n + 1
        if k == "fire":
            level.append(trigger("Fire%d" % n, p["rect"], [{"type": "FireHazard"}], tag="Fire"))
        elif k == "booster":
            level.append(trigger("Booster%d" % n, p["rect"], [{"type": "RampaScript"}]))
        elif k == "basket":
            level.append(trigger("Basket%d" % n, p["rect"], [{"type": "BasketaballAchievement"}]))
        elif k == "unlucky":
            level.append(trigger("Unlucky%d" % n, p["rect"], [{"type": "UnluckyShotTrigger"}]))
        elif k == "solid":
            x0, y0, x1, y1 = p["rect"]
            level.append({"name": "Solid%d" % n, "tag": "Ground", "position": [(x0 + x1) / 2, (y0 + y1) / 2],
                          "components": [{"type": "BoxCollider2D", "size": [x1 - x0, y1 - y0],
                                          "bounciness": 0.4}]})
        elif k == "lightning":
            sx, sy = p["strikeAt"]
            name = "Lightning%d" % n
            level.append(trigger(name, p["rect"], [
                {"type": "ThunderController", "skeletonAnimation": "/%sBolt/Bolt" % name,
                 "shortThunderAnimationName": "strike_short", "longThunderAnimationName": "strike_long"}]))
            roots.append({"name": name + "Bolt", "position": [sx, sy], "children": [
                {"name": "Bolt", "components": [{"type": "SkeletonAnimation", "rig": "lightning",
                                                 "animationName": "empty", "loop": False, "sortingOrder": 1}]}]})
        elif k == "wind":
            level.append(wind(p))
        elif k == "timetable":
            roots.append({"name": "WindTimetable%d" % n, "components": [
                {"type": "WindsTimerController", "winds": ["/Level/%s" % w for w in p["winds"]],
                 "windsOnTime": p["on"], "windOffTime": p["off"]}]})
        else:
            raise ValueError("unknown piece %s" % k)
    return level, roots


def solids(outline):
    out = []
    for i, s in enumerate(outline.get("solids", [])):
        out.append({"name": "%s%d" % (s["tag"], i), "tag": s["tag"], "components": [
            {"type": "EdgeCollider2D", "points": s["points"], "closed": True, "friction": 0.6,
             "bounciness": s["bounciness"]}]})
    return out


def build(name):
    plan = dict(HOLES[name])
    outline = bh.load("data/%s_ground.json" % name)
    plan["cup"] = outline["cup"]
    level_pieces, roots = pieces(plan)
    comment = ("Generated by assets/scenes/authoring/build_hazard_holes.py from ArtPreview_%s and "
               "data/%s_ground.json; edit those and run the script again." % (name, name))
    bh.build(plan, bh.load("scenes/ArtPreview_%s.json" % name)["objects"], outline, comment,
             os.path.join(ASSETS, "scenes", name + ".json"), level_children=solids(outline) + level_pieces,
             extra_objects=roots, cup_tag=plan.get("cupTag"))


if __name__ == "__main__":
    for hole in (sys.argv[1:] or HOLES):
        build(hole)
