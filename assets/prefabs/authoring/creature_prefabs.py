#!/usr/bin/env python3
"""Writes the creature prefabs: each rig of assets/rigs/authoring/creature_rigs.py on an object with the
component that drives it, its colliders and its markers. Holes and testbeds place them as `creature`
course objects (docs/authoring.md) and set per-hole fields through `params`.

  Creature_Octopus     the octopus: its head at the root (in the water), the sucker object `Sucker` with the
                       trigger, a kinematic body and the HobotnicaController; markers Rest, Hunt, Dip, Mouth
                       and the ball follower HeadControl, all relative to the head
  Creature_Monster     the mouth monster, mouth to the left: the UrsulaController and its mouth trigger at the
                       root, a solid hump, the throat marker
  Creature_Cow         a cow facing left that eats a ball resting in front of her muzzle (KravaHazard)
  Creature_IdleCow     a cow that only grazes (KravaController)
  Creature_Seagull     a seagull facing right with its trigger and a kinematic body (SeagullController)
  Creature_Rabbit      a rabbit that looks up once the golfer passes its LookOut marker, 2 units to its left
  Creature_Giraffe     a giraffe that drinks now and then (ZirafaController)
  Creature_Boy         the boy standing in the foreground, who crouches after a while (BoyInForeground)
  Creature_RunningBoy  the boy who runs off ahead of what he watches (RunningBoyInForeground); the scene
                       gives his marks `chnagePositionTranfsorm`, `finalTranform` and `followObjectTranform`
  Creature_MetroBoy    the boy on the metro's far platform (MetroBoy); the scene gives `disapearTransform`
                       The boys' marks are scene objects, not children: he runs and they must stay.

Run it after changing the numbers below; the game reads only the JSON it writes.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from artkit import write_json  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
PREFABS = os.path.normpath(os.path.join(HERE, ".."))

# Creatures stand in the play plane in front of the ground's face and behind the golfer (5) and the ball.
ORDER = 3
# The octopus lives in a pit of the ground, in front of its back wall (-2) and behind the ground's face.
OCTOPUS_ORDER = -1


def skeleton(name, id_, rig, clip, drivers=None, order=ORDER):
    c = {"type": "SkeletonAnimation", "rig": rig, "animationName": clip, "loop": True, "sortingOrder": order}
    if drivers:
        c["boneDrivers"] = drivers
    return {"name": name, "id": id_, "components": [c]}


def marker(name, id_, position):
    return {"name": name, "id": id_, "position": list(position)}


def octopus():
    sucker = {"name": "Sucker", "id": "sucker", "position": [-1.6, -0.6], "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic"},
        {"type": "CircleCollider2D", "radius": 0.4, "isTrigger": True, "offset": [0.0, 0.15]},
        {"type": "HobotnicaController", "headControl3": "sucker", "headControl": "headControl",
         "mouthPosition": "mouth", "restingPosition": "rest", "huntingPosition": "hunt", "eatingPosition": "dip"}]}
    return {"root": {"name": "Octopus", "children": [
        # Behind the ground (0): the tentacle folded below the pool's floor at rest is hidden by it.
        skeleton("Body", "body", "octopus", "idle", [{"bone": "headControl3", "target": "sucker"},
                                                     {"bone": "headControl", "target": "headControl"}],
                 order=OCTOPUS_ORDER),
        sucker,
        marker("Rest", "rest", (-1.6, -0.6)),
        marker("Hunt", "hunt", (-2.0, 6.0)),
        marker("Dip", "dip", (-1.8, 0.3)),
        marker("Mouth", "mouth", (0.0, 0.3)),
        marker("HeadControl", "headControl", (0.0, 1.0)),
    ]}}


def monster():
    return {"root": {"name": "Monster", "components": [
        {"type": "BoxCollider2D", "isTrigger": True, "size": [0.3, 0.3], "offset": [-0.9, 0.35]},
        {"type": "UrsulaController", "skeletonAnimation": "body", "idleAnimationName": "idle",
         "eatingAnimationName": "eat", "offsetAnimationCurve": "easeInOut", "eatenTriggerCollider": "self",
         "endOffset": [-1.35, 0.55], "endSize": [1.3, 1.3], "eatPosition": "throat"}], "id": "self",
        "children": [
            skeleton("Body", "body", "mouth_monster", "idle"),
            {"name": "Hump", "tag": "Ground", "components": [
                {"type": "PolygonCollider2D", "points": [[-0.45, 0.0], [-0.45, 0.5], [-0.3, 1.4], [0.3, 1.8],
                                                         [1.1, 1.6], [1.5, 0.9], [1.6, 0.0]],
                 "bounciness": 0.2}]},
            marker("Throat", "throat", (-0.3, 0.35)),
        ]}}


def cow(name, component):
    return {"root": {"name": name, "id": "self", "components": [component], "children": [
        skeleton("Body", "body", "cow", "idle"),
        {"name": "EatArea", "id": "eatArea", "position": [-1.45, 0.1], "components": [
            {"type": "BoxCollider2D", "isTrigger": True, "size": [0.9, 0.8]}]},
    ]}}


def seagull():
    return {"root": {"name": "Seagull", "id": "self", "components": [
        {"type": "Rigidbody2D", "bodyType": "Kinematic"},
        {"type": "CircleCollider2D", "radius": 0.22, "isTrigger": True, "offset": [0.0, 0.2]},
        {"type": "SeagullController", "skeletonAnimation": "body"}], "children": [
        skeleton("Body", "body", "seagull", "idle3", order=ORDER)]}}


def rabbit():
    return {"root": {"name": "Rabbit", "id": "self", "components": [
        {"type": "RabbitController", "skeletonAnimation": "body", "downLoopAnimationName": "down",
         "lookLoopAnimationName": "look", "upTriggerPosition": "lookOut"}], "children": [
        skeleton("Body", "body", "rabbit", "down"),
        marker("LookOut", "lookOut", (-2.0, 0.0))]}}


def giraffe():
    return {"root": {"name": "Giraffe", "id": "self", "components": [
        {"type": "ZirafaController", "skeletonAnimation": "body", "idleAnimationName": "idle",
         "drinkWaterAnimationName": "drink"}], "children": [
        skeleton("Body", "body", "giraffe", "idle", order=ORDER - 1)]}}


def boy(name, component):
    return {"root": {"name": name, "id": "self", "components": [dict(component, skeletonAnimation="body")],
                     "children": [skeleton("Body", "body", "boy", "standing_loop")]}}


def main():
    docs = {
        "Creature_Octopus": octopus(),
        "Creature_Monster": monster(),
        "Creature_Cow": cow("Cow", {"type": "KravaHazard", "skeletonAnimation": "body", "idleAnimationName": "idle",
                                    "eatBallAnimationName": "eat", "eatBallArea": "eatArea"}),
        "Creature_IdleCow": cow("IdleCow", {"type": "KravaController", "skeletonAnimation": "body",
                                            "idleAnimationName": "idle"}),
        "Creature_Seagull": seagull(),
        "Creature_Rabbit": rabbit(),
        "Creature_Giraffe": giraffe(),
        "Creature_Boy": boy("Boy", {"type": "BoyInForeground"}),
        "Creature_RunningBoy": boy("RunningBoy", {"type": "RunningBoyInForeground"}),
        "Creature_MetroBoy": boy("MetroBoy", {"type": "MetroBoy"}),
    }
    for name, doc in docs.items():
        write_json(os.path.join(PREFABS, name + ".json"), doc)


if __name__ == "__main__":
    main()
