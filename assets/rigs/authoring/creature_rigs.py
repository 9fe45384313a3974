#!/usr/bin/env python3
"""Authors the rigs of the course's creatures (docs/rig-format.md), all near-black silhouettes with the warm
rim of the course:

  octopus        the pier's octopus: a head in the water and one tentacle, an IK chain whose tip reaches for
                 the bone `headControl3` (the scene's sucker drives it); its pupils look at `headControl`;
                 `idle` (loops, the head breathes, the arm sways and its tip curls)
  mouth_monster  the sewer's monster, its mouth to the left (-x); `idle` (loops) and `eat` (1.2 s: the jaw
                 opens from 0.3, is wide open from 0.8 to 0.95, shut by 1.05, chews to the end) and `snap`
                 (0.6 s, a short snap)
  cow            a cow facing left; `idle` (loops), `eat` (head down, the bite "Njam" at 0.55 s, 1.3 s),
                 `tail_hit` (the tail flicks, "Hit_Krava_Rep" at 0.25 s)
  rabbit         a rabbit facing right; `down` (loops, nibbling) and `look` (sits up and looks, once)
  giraffe        a giraffe facing right; `idle` (loops) and `drink` (the neck down to the water and back, once)
  seagull        a gull facing right; `idle1`, `idle2`, `idle3`, `walk1`, `walk2`, `takeoff` (once each) and
                 `fly` (loops)
  boy            a boy in a cap facing right, about 0.8 tall; `standing_loop`, `crouch_idle`, `run_loop` (loops),
                 `standing_to_crouch`, `crouch_to_stand`, `crouch_to_run`, `run_to_crouch` and `walk_back` (once
                 each). The transitions are authored slow: the boy's controller plays them 2 to 10 times faster
                 (docs/creatures.md)

Run it after changing the numbers below; the game reads only the JSON it writes.
"""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rigkit import Bone, ClipBuilder, two_bone_ik, write_rig  # noqa: E402
from hazard_rigs import RIGS, bones_json, circle, poly, skeleton  # noqa: E402

BODY = "#121015"
EYE = "#d9c9a8"
RIM = "#d98a4e"


def at(sk, offsets):
    """The rest pose with offsets {bone: (dx, dy, drot[, sx, sy])} added."""
    out = dict(sk.rest)
    for name, off in offsets.items():
        x, y, r, sx, sy = sk.rest[name]
        dx, dy, dr = off[:3]
        msx, msy = (off[3], off[4]) if len(off) == 5 else (1.0, 1.0)
        out[name] = (x + dx, y + dy, r + dr, sx * msx, sy * msy)
    return out


def clip(sk, name, keys, duration=None, events=(), curve="ease"):
    c = ClipBuilder(sk, name, duration=duration)
    for t, offsets in keys:
        c.key(t, at(sk, offsets), curve)
    for t, ev_name, string in events:
        c.event(t, ev_name, string)
    return c.to_json()


def rig(name, sk, shapes, clips):
    return {"name": name, "rim": {"color": RIM, "offset": [0.02, 0.026]}, "bones": bones_json(sk),
            "shapes": shapes, "clips": clips}


# --- octopus --------------------------------------------------------------------------------------

OCTOPUS_ARM = 6          # tentacle bones
OCTOPUS_SEGMENT = 1.1    # each one's length: 6.6 in all, enough for the hunting height
OCTOPUS_ARM_BASE = (-0.85, -0.1)


def octopus():
    """The tentacle is an IK chain `arm0`..`arm5` from the mantle's lower left whose tip reaches for the bone
    `headControl3` (driven by the sucker object); the pupils look at `headControl` (the ball it eats)."""
    arm = ["arm%d" % k for k in range(OCTOPUS_ARM)]
    bones = [Bone("root"), Bone("head", "root", 1.2), Bone("lookL", "head", 0.07), Bone("lookR", "head", 0.07)]
    bones += [Bone(name, "root" if k == 0 else arm[k - 1], OCTOPUS_SEGMENT) for k, name in enumerate(arm)]
    bones += [Bone("curl", arm[-1], 0.4), Bone("headControl3", "root"), Bone("headControl", "root")]
    rest = {"root": (0, 0, 0, 1, 1), "head": (0, 0, 0, 1, 1), "lookL": (-0.42, 0.75, 90, 1, 1),
            "lookR": (0.42, 0.75, 90, 1, 1), "curl": (OCTOPUS_SEGMENT, 0.0, 40, 1, 1),
            "headControl3": (-1.6, -0.6, 0, 1, 1), "headControl": (0.0, 1.0, 0, 1, 1)}
    # At rest the arm hangs in a U into the water, so that a sucker resting low folds it out of sight under
    # the surface instead of up into the air; reaching up it straightens.
    bends = [-95, -30, -30, -30, -30, -30]
    for k, name in enumerate(arm):
        x, y = OCTOPUS_ARM_BASE if k == 0 else (OCTOPUS_SEGMENT, 0.0)
        rest[name] = (x, y, bends[k], 1, 1)
    sk = skeleton(bones, rest)
    shapes = [
        poly("mantle", "head", [(-1.2, 0.0), (-1.1, 0.8), (-0.7, 1.45), (0.0, 1.7), (0.7, 1.45), (1.1, 0.8),
                                (1.2, 0.0), (0.6, -0.4), (-0.6, -0.4)], BODY),
        circle("eyeL", "head", (-0.42, 0.75), (0.16, 0.12), EYE, order=5),
        circle("eyeR", "head", (0.42, 0.75), (0.16, 0.12), EYE, order=5),
        circle("pupilL", "lookL", (0.07, 0.0), 0.06, BODY, order=6),
        circle("pupilR", "lookR", (0.07, 0.0), 0.06, BODY, order=6),
    ]
    for k, name in enumerate(arm):
        w0 = 0.5 - 0.36 * k / OCTOPUS_ARM
        w1 = 0.5 - 0.36 * (k + 1) / OCTOPUS_ARM
        shapes.append(poly("arm%d" % k, name, [(-0.02, -w0 / 2), (OCTOPUS_SEGMENT + 0.02, -w1 / 2),
                                               (OCTOPUS_SEGMENT + 0.02, w1 / 2), (-0.02, w0 / 2)], BODY, order=1))
        # The joint between this segment and the next, so bends show no notch.
        shapes.append(circle("joint%d" % k, name, (OCTOPUS_SEGMENT, 0.0), w1 / 2, BODY, rim=True, order=1))
        if k >= OCTOPUS_ARM - 3:
            for j in range(3):
                shapes.append(circle("cup%d_%d" % (k, j), name, (0.2 + 0.35 * j, -w1 / 2 + 0.035), 0.035 + 0.01 * j,
                                     "#3a2a30", order=7))
    shapes.append(poly("tip", "curl", [(-0.08, -0.07), (0.12, -0.05), (0.3, 0.05), (0.3, 0.14), (0.18, 0.1),
                                       (0.04, 0.07), (-0.08, 0.07)], BODY, order=1))
    sway = [(0.0, 0.0), (1.0, 1.0), (2.0, 0.0)]
    keys = []
    for t, amount in sway:
        offsets = {"head": (0, 0.05 * amount, 0, 1.0 + 0.04 * amount, 1.0 - 0.03 * amount),
                   "curl": (0, 0, -10 + 35 * amount)}
        for k, name in enumerate(arm):
            offsets[name] = (0, 0, (8 if k % 2 else -8) * (amount - 0.5))
        keys.append((t, offsets))
    idle = clip(sk, "idle", keys)
    out = rig("octopus", sk, shapes, {"idle": idle})
    out["ik"] = [{"name": "tentacle", "bones": arm, "target": "headControl3"},
                 {"name": "lookL", "bones": ["lookL"], "target": "headControl"},
                 {"name": "lookR", "bones": ["lookR"], "target": "headControl"}]
    return out


# --- mouth monster --------------------------------------------------------------------------------

def mouth_monster():
    bones = [Bone("root"), Bone("body", "root", 1.6), Bone("jaw", "body", 1.2), Bone("lid", "body", 0.4)]
    rest = {"root": (0, 0, 0, 1, 1), "body": (0, 0, 0, 1, 1), "jaw": (-0.2, 0.55, 0, 1, 1),
            "lid": (-0.5, 1.35, 0, 1, 1)}
    sk = skeleton(bones, rest)
    teeth_top = [(-1.3 + 0.22 * k, 0.56) for k in range(5)]
    shapes = [
        poly("hump", "body", [(-1.35, 0.55), (-1.2, 1.2), (-0.6, 1.75), (0.3, 1.9), (1.1, 1.6), (1.5, 0.9),
                              (1.6, 0.0), (-0.4, 0.0), (-0.6, 0.55)], BODY),
        poly("throat", "body", [(-1.3, 0.55), (-0.45, 0.55), (-0.45, 0.05), (-1.1, 0.1)], "#3a1216", rim=False,
             order=0),
        poly("jawbone", "jaw", [(-1.2, 0.0), (-1.1, -0.45), (-0.4, -0.55), (0.3, -0.4), (0.3, 0.0)], BODY),
        circle("eye", "lid", (0.0, 0.0), (0.2, 0.15), "#c9d86a", order=6),
        circle("pupil", "lid", (-0.05, 0.0), (0.05, 0.12), BODY, order=7),
    ]
    for k, (x, y) in enumerate(teeth_top):
        shapes.append(poly("tooth%d" % k, "body", [(x - 0.06, y), (x + 0.06, y), (x, y - 0.16)], "#e6dcc6",
                           rim=False, order=8))
    for k in range(4):
        x = -1.15 + 0.22 * k
        shapes.append(poly("fang%d" % k, "jaw", [(x - 0.05, 0.0), (x + 0.05, 0.0), (x, 0.14)], "#e6dcc6",
                           rim=False, order=8))
    shut = {"jaw": (0, 0, 0), "body": (0, 0, 0), "lid": (0, 0, 0, 1, 1)}
    idle = clip(sk, "idle", [(0.0, shut), (1.2, {"body": (0, 0, 0, 1.02, 1.03), "jaw": (0, 0, -3),
                                                   "lid": (0, 0, 0, 1, 0.3)}),
                             (1.4, {"body": (0, 0, 0, 1.02, 1.03), "jaw": (0, 0, -3)}), (2.4, shut)])
    # Wide open: the jaw drops to 40 degrees below the upper lip.
    wide = {"jaw": (0, 0, 40), "body": (0, 0.05, -6, 1.05, 1.08), "lid": (0, 0.05, 0, 1.2, 1.2)}
    eat = clip(sk, "eat", [(0.0, shut), (0.3, {"jaw": (0, 0, -4), "body": (0.05, -0.05, 3, 1.0, 0.96)}),
                           (0.8, wide), (0.95, wide), (1.05, shut),
                           (1.12, {"jaw": (0, 0, 8), "body": (0, 0, 0, 1.03, 0.97)}), (1.2, shut)])
    # A quick snap at nothing, for a restless monster; too short for a catch.
    snap = clip(sk, "snap", [(0.0, shut), (0.3, {"jaw": (0, 0, 12)}), (0.45, shut), (0.6, shut)])
    return rig("mouth_monster", sk, shapes, {"idle": idle, "eat": eat, "snap": snap})


# --- cow ------------------------------------------------------------------------------------------

def cow():
    bones = [Bone("root"), Bone("body", "root", 1.6), Bone("neck", "body", 0.5), Bone("head", "neck", 0.5),
             Bone("tail", "body", 0.7), Bone("legs", "root")]
    rest = {"root": (0, 0, 0, 1, 1), "body": (0, 0.75, 0, 1, 1), "neck": (-0.75, 0.35, 0, 1, 1),
            "head": (-0.35, 0.05, 0, 1, 1), "tail": (0.82, 0.3, 0, 1, 1), "legs": (0, 0, 0, 1, 1)}
    sk = skeleton(bones, rest)
    shapes = [
        poly("barrel", "body", [(-0.8, 0.35), (-0.7, 0.55), (0.0, 0.62), (0.75, 0.55), (0.85, 0.3), (0.8, -0.25),
                                (0.5, -0.35), (-0.5, -0.35), (-0.8, -0.2)], BODY),
        poly("neckpiece", "neck", [(0.05, 0.25), (-0.35, 0.2), (-0.45, -0.1), (0.1, -0.35)], BODY),
        poly("skull", "head", [(0.0, 0.22), (-0.42, 0.12), (-0.55, -0.05), (-0.5, -0.2), (-0.2, -0.22),
                               (0.05, -0.05)], BODY),
        poly("hornL", "head", [(-0.02, 0.18), (0.12, 0.38), (0.06, 0.17)], "#d8cbb4", rim=False, order=9),
        poly("ear", "head", [(0.0, 0.1), (0.22, 0.12), (0.05, 0.02)], BODY),
        circle("eye", "head", (-0.2, 0.06), 0.035, EYE, order=9),
        poly("patch", "body", [(-0.2, 0.45), (0.25, 0.5), (0.3, 0.1), (-0.1, 0.0)], "#2a2426", rim=False, order=8),
        poly("tailpiece", "tail", [(0.0, 0.03), (0.12, -0.4), (0.1, -0.62), (0.16, -0.7), (0.05, -0.66),
                                   (0.06, -0.4), (-0.03, 0.0)], BODY),
    ]
    for k, x in enumerate((-0.6, -0.4, 0.45, 0.65)):
        shapes.append(poly("leg%d" % k, "legs", [(x - 0.07, 0.45), (x + 0.07, 0.45), (x + 0.06, 0.0),
                                                 (x - 0.06, 0.0)], BODY))
    still = {"neck": (0, 0, 0), "head": (0, 0, 0), "tail": (0, 0, 0)}
    idle = clip(sk, "idle", [(0.0, still), (1.0, {"neck": (0, 0, -4), "head": (0, 0, 6), "tail": (0, 0, 12)}),
                             (2.0, {"neck": (0, 0, 0), "head": (0, 0, -3), "tail": (0, 0, -8)}), (3.0, still)])
    down = {"neck": (0, 0, 40), "head": (0, 0, 25), "tail": (0, 0, 6)}
    chew = {"neck": (0, 0, 38), "head": (0, 0, 20), "tail": (0, 0, -6)}
    eat = clip(sk, "eat", [(0.0, still), (0.45, down), (0.55, chew), (0.7, down), (0.85, chew), (1.3, still)],
               events=[(0.55, "bite", "Njam")])
    tail_hit = clip(sk, "tail_hit", [(0.0, still), (0.18, {"tail": (0, 0, 70)}), (0.25, {"tail": (0, 0, 85)}),
                                     (0.6, still)], events=[(0.25, "hit", "Hit_Krava_Rep")])
    return rig("cow", sk, shapes, {"idle": idle, "eat": eat, "tail_hit": tail_hit})


# --- seagull --------------------------------------------------------------------------------------

def seagull():
    bones = [Bone("root"), Bone("body", "root", 0.4), Bone("head", "body", 0.15), Bone("wing", "body", 0.35),
             Bone("legL", "root", 0.12), Bone("legR", "root", 0.12)]
    rest = {"root": (0, 0, 0, 1, 1), "body": (0, 0.16, 0, 1, 1), "head": (0.14, 0.1, 0, 1, 1),
            "wing": (0.02, 0.06, 0, 1, 1), "legL": (-0.02, 0.14, 0, 1, 1), "legR": (0.04, 0.14, 0, 1, 1)}
    sk = skeleton(bones, rest)
    shapes = [
        poly("torso", "body", [(-0.26, 0.02), (-0.12, 0.08), (0.1, 0.09), (0.18, 0.02), (0.1, -0.07),
                               (-0.1, -0.06)], "#e6e2da", rim=False, order=2),
        poly("back", "body", [(-0.28, 0.03), (-0.1, 0.09), (0.08, 0.08), (-0.05, 0.02)], "#5b5b5b", rim=False,
             order=3),
        circle("crown", "head", (0.0, 0.02), 0.065, "#e6e2da", order=4),
        poly("beak", "head", [(0.05, 0.03), (0.14, 0.0), (0.05, -0.0)], "#ce7c37", rim=False, order=5),
        circle("eye", "head", (0.025, 0.035), 0.012, BODY, order=6),
        poly("wingblade", "wing", [(0.0, 0.0), (-0.14, 0.03), (-0.34, 0.0), (-0.2, -0.03)], "#3a3a3e", rim=False,
             order=4),
        poly("shankL", "legL", [(-0.006, 0.0), (0.006, 0.0), (0.006, -0.14), (-0.006, -0.14)], "#ce7c37",
             rim=False, order=1),
        poly("shankR", "legR", [(-0.006, 0.0), (0.006, 0.0), (0.006, -0.14), (-0.006, -0.14)], "#ce7c37",
             rim=False, order=1),
    ]
    sit = {"head": (0, 0, 0), "body": (0, 0, 0), "wing": (0, 0, 0), "legL": (0, 0, 0), "legR": (0, 0, 0)}
    idle1 = clip(sk, "idle1", [(0.0, sit), (0.4, {"head": (-0.02, 0.0, 25)}), (1.2, {"head": (-0.02, 0.0, 25)}),
                               (1.6, sit)])
    idle2 = clip(sk, "idle2", [(0.0, sit), (0.3, {"head": (-0.1, -0.04, 120)}), (0.5, {"head": (-0.1, -0.05, 130)}),
                               (0.7, {"head": (-0.1, -0.04, 120)}), (1.1, sit)])
    idle3 = clip(sk, "idle3", [(0.0, sit), (0.5, {"head": (0.01, 0.02, -15)}), (1.0, sit), (1.4, sit)])

    def walk(name, stride):
        step_a = {"body": (0, 0.015, 3), "legL": (0, 0, stride), "legR": (0, 0, -stride), "head": (0.02, 0, -5)}
        step_b = {"body": (0, 0.015, -3), "legL": (0, 0, -stride), "legR": (0, 0, stride), "head": (-0.01, 0, 5)}
        return clip(sk, name, [(0.0, sit), (0.3, step_a), (0.6, sit), (0.9, step_b), (1.2, sit)])

    up = {"wing": (0, 0.02, 80), "body": (0, 0.05, 10)}
    down = {"wing": (0, -0.02, -50), "body": (0, 0.05, 10)}
    takeoff = clip(sk, "takeoff", [(0.0, sit), (0.15, {"body": (0, -0.03, 15), "legL": (0, 0, -20),
                                                       "legR": (0, 0, -20)}),
                                   (0.3, dict(up, legL=(0, 0, 60), legR=(0, 0, 60))),
                                   (0.45, dict(down, legL=(0, 0, 80), legR=(0, 0, 80)))])
    fold = {"legL": (0, 0, 80), "legR": (0, 0, 80)}
    fly = clip(sk, "fly", [(0.0, dict(up, **fold)), (0.2, dict(down, **fold)), (0.4, dict(up, **fold))])
    return rig("seagull", sk, shapes, {"idle1": idle1, "idle2": idle2, "idle3": idle3, "walk1": walk("walk1", 25),
                                       "walk2": walk("walk2", 40), "takeoff": takeoff, "fly": fly})


# --- rabbit ---------------------------------------------------------------------------------------

def rabbit():
    bones = [Bone("root"), Bone("body", "root", 0.3), Bone("head", "body", 0.12), Bone("ears", "head", 0.18)]
    rest = {"root": (0, 0, 0, 1, 1), "body": (0, 0.1, 0, 1, 1), "head": (0.14, 0.06, 0, 1, 1),
            "ears": (-0.01, 0.06, 60, 1, 1)}
    sk = skeleton(bones, rest)
    shapes = [
        poly("haunch", "body", [(-0.18, -0.1), (-0.2, 0.02), (-0.08, 0.12), (0.08, 0.1), (0.14, -0.02),
                                (0.1, -0.1)], BODY),
        circle("skull", "head", (0.0, 0.0), (0.07, 0.055), BODY),
        poly("earpair", "ears", [(0.0, -0.02), (0.2, -0.03), (0.22, 0.0), (0.0, 0.03)], BODY),
        circle("tail", "body", (-0.2, 0.0), 0.035, "#d8cbb4", order=0),
        circle("eye", "head", (0.03, 0.015), 0.01, EYE, order=9),
    ]
    nibble = {"head": (0.02, -0.06, -25), "ears": (0, 0, 10)}
    down = clip(sk, "down", [(0.0, nibble), (0.3, dict(nibble, head=(0.02, -0.07, -30))), (0.6, nibble),
                             (1.4, nibble)])
    up = {"body": (0, 0.04, 35), "head": (0, 0.03, -30), "ears": (0, 0, 25)}
    look = clip(sk, "look", [(0.0, nibble), (0.3, up), (1.6, up), (1.8, dict(up, ears=(0, 0, 40))), (2.2, up),
                             (2.6, nibble)])
    return rig("rabbit", sk, shapes, {"down": down, "look": look})


# --- giraffe --------------------------------------------------------------------------------------

def giraffe():
    bones = [Bone("root"), Bone("body", "root", 1.2), Bone("neck", "body", 1.6), Bone("head", "neck", 0.4),
             Bone("legs", "root")]
    rest = {"root": (0, 0, 0, 1, 1), "body": (0, 1.6, 0, 1, 1), "neck": (0.55, 0.25, 70, 1, 1),
            "head": (1.6, 0.0, -70, 1, 1), "legs": (0, 0, 0, 1, 1)}
    sk = skeleton(bones, rest)
    shapes = [
        poly("trunk", "body", [(-0.7, 0.1), (-0.6, 0.35), (0.5, 0.45), (0.7, 0.2), (0.6, -0.25), (-0.6, -0.2)],
             BODY),
        poly("neckpiece", "neck", [(-0.1, -0.15), (1.65, -0.08), (1.65, 0.08), (-0.1, 0.22)], BODY),
        poly("skull", "head", [(-0.08, -0.08), (0.35, -0.12), (0.42, -0.04), (0.1, 0.1), (-0.08, 0.08)], BODY),
        poly("ossicone", "head", [(-0.02, 0.06), (-0.04, 0.22), (0.02, 0.22), (0.04, 0.07)], BODY),
        circle("eye", "head", (0.1, 0.02), 0.02, EYE, order=9),
    ]
    for k, x in enumerate((-0.5, -0.35, 0.4, 0.55)):
        shapes.append(poly("leg%d" % k, "legs", [(x - 0.05, 1.45), (x + 0.05, 1.45), (x + 0.04, 0.0),
                                                 (x - 0.04, 0.0)], BODY))
    still = {"neck": (0, 0, 0), "head": (0, 0, 0)}
    idle = clip(sk, "idle", [(0.0, still), (1.5, {"neck": (0, 0, 4), "head": (0, 0, -6)}), (3.0, still)])
    low = {"neck": (0, 0, -95), "head": (0, 0, 40), "body": (0, -0.05, -4)}
    drink = clip(sk, "drink", [(0.0, still), (1.0, low), (1.4, dict(low, head=(0, 0, 46))), (1.8, low),
                               (2.2, dict(low, head=(0, 0, 46))), (3.2, still)])
    return rig("giraffe", sk, shapes, {"idle": idle, "drink": drink})

# --- boy ------------------------------------------------------------------------------------------

BOY_THIGH = 0.19
BOY_SHIN = 0.19
BOY_ANKLE = 0.03  # the ankle's height over the sole
BOY_TORSO = 0.25
BOY_SHOULDER = 0.215
BOY_UPPER = 0.13
BOY_FORE = 0.13


def boy_skeleton():
    bones = [Bone("root"), Bone("hip", "root"), Bone("torso", "hip", BOY_TORSO), Bone("head", "torso", 0.17),
             Bone("armB", "torso", BOY_UPPER), Bone("foreB", "armB", BOY_FORE),
             Bone("thighB", "hip", BOY_THIGH), Bone("shinB", "thighB", BOY_SHIN), Bone("footB", "shinB", 0.08),
             Bone("thighF", "hip", BOY_THIGH), Bone("shinF", "thighF", BOY_SHIN), Bone("footF", "shinF", 0.08),
             Bone("armF", "torso", BOY_UPPER), Bone("foreF", "armF", BOY_FORE)]
    sk = skeleton(bones, None)
    sk.rest = boy_pose(BOY_STAND)
    return sk


def boy_pose(p):
    """Local bone values from a pose: the hip's place, the torso's and the head's world angles, each ankle's
    place and each sole's angle (legs solved with the knee forward), each arm's upper and lower world angles,
    and `facing` (+1 right, -1 left)."""
    hx, hy = p["hip"]
    lean = p["lean"]
    out = {"root": (0.0, 0.0, 0.0, p.get("facing", 1.0), 1.0), "hip": (hx, hy, 0.0, 1.0, 1.0),
           "torso": (0.0, 0.0, lean, 1.0, 1.0), "head": (BOY_TORSO, 0.0, p["head"] - lean, 1.0, 1.0)}
    for side in ("F", "B"):
        ax, ay = p["foot" + side]
        upper, lower = two_bone_ik((hx, hy), (ax, ay), BOY_THIGH, BOY_SHIN, 1)
        out["thigh" + side] = (0.0, 0.0, upper, 1.0, 1.0)
        out["shin" + side] = (BOY_THIGH, 0.0, lower - upper, 1.0, 1.0)
        out["foot" + side] = (BOY_SHIN, 0.0, p.get("toe" + side, 0.0) - lower, 1.0, 1.0)
        au, al = p["arm" + side]
        out["arm" + side] = (BOY_SHOULDER, 0.0, au - lean, 1.0, 1.0)
        out["fore" + side] = (BOY_UPPER, 0.0, al - au, 1.0, 1.0)
    return out


def boy_with(base, **changes):
    p = dict(base)
    p.update(changes)
    return p


BOY_STAND = {"hip": (0.0, 0.4), "lean": 90.0, "head": 0.0, "footF": (0.035, BOY_ANKLE),
             "footB": (-0.035, BOY_ANKLE), "armF": (-96.0, -84.0), "armB": (-86.0, -76.0)}
BOY_BREATHE = boy_with(BOY_STAND, hip=(0.0, 0.403), lean=92.0, head=4.0, armF=(-99.0, -86.0), armB=(-83.0, -74.0))
# Squatting on his heels, hands on his knees, looking ahead.
BOY_CROUCH = {"hip": (-0.05, 0.19), "lean": 52.0, "head": 12.0, "footF": (0.1, BOY_ANKLE),
              "footB": (-0.07, BOY_ANKLE), "toeB": 18.0, "armF": (-62.0, -18.0), "armB": (-70.0, -28.0)}
BOY_CROUCH_LOW = boy_with(BOY_CROUCH, hip=(-0.05, 0.18), lean=49.0, head=16.0)
BOY_HALF = {"hip": (-0.03, 0.3), "lean": 68.0, "head": 6.0, "footF": (0.07, BOY_ANKLE),
            "footB": (-0.05, BOY_ANKLE), "toeB": 8.0, "armF": (-80.0, -50.0), "armB": (-80.0, -55.0)}
# The sprint: leaning in, near leg reaching out while the far leg pushes off, arms pumping against the legs.
BOY_STRIDE = {"hip": (0.0, 0.36), "lean": 72.0, "head": 8.0, "footF": (0.17, 0.06), "toeF": 12.0,
              "footB": (-0.17, 0.12), "toeB": -45.0, "armF": (-140.0, -70.0), "armB": (-40.0, 30.0)}
BOY_PASS = {"hip": (0.0, 0.4), "lean": 74.0, "head": 6.0, "footF": (-0.02, BOY_ANKLE), "footB": (0.06, 0.2),
            "toeB": -30.0, "armF": (-95.0, -30.0), "armB": (-85.0, -20.0)}


def boy_mirror(p):
    """The same pose with the legs and the arms swapped."""
    q = dict(p)
    q["footF"], q["footB"] = p["footB"], p["footF"]
    q["toeF"], q["toeB"] = p.get("toeB", 0.0), p.get("toeF", 0.0)
    q["armF"], q["armB"] = p["armB"], p["armF"]
    return q


BOY_STRIDE2 = boy_mirror(BOY_STRIDE)
BOY_PASS2 = boy_mirror(BOY_PASS)
# Setting off: low and far forward, the far leg still pushing off the ground.
BOY_PUSH = {"hip": (0.05, 0.26), "lean": 45.0, "head": 14.0, "footF": (0.14, BOY_ANKLE),
            "footB": (-0.16, BOY_ANKLE), "toeB": -25.0, "armF": (-150.0, -90.0), "armB": (-30.0, 20.0)}
# Braking: leaning back on the near leg stretched out in front.
BOY_BRAKE = {"hip": (-0.04, 0.3), "lean": 100.0, "head": -4.0, "footF": (0.18, BOY_ANKLE), "toeF": 20.0,
             "footB": (-0.08, BOY_ANKLE), "armF": (-60.0, -10.0), "armB": (-120.0, -80.0)}
BOY_STEP_A = boy_with(BOY_STAND, hip=(0.0, 0.39), footF=(0.08, BOY_ANKLE), footB=(-0.07, 0.045), toeB=-15.0,
                      armF=(-105.0, -90.0), armB=(-75.0, -65.0))
BOY_STEP_B = boy_mirror(BOY_STEP_A)


def boy_clip(sk, name, keys):
    c = ClipBuilder(sk, name)
    for k in keys:
        c.key(k[0], boy_pose(k[1]), k[2] if len(k) > 2 else "ease")
    return c.to_json()


def limb(name, bone, length, w0, w1, order):
    """A limb tapering from w0 at the bone's origin to w1 at its end, round at both ends."""
    pts = []
    for k in range(7):
        a = math.radians(90 + 30 * k)
        pts.append((w0 / 2 * math.cos(a), w0 / 2 * math.sin(a)))
    for k in range(7):
        a = math.radians(-90 + 30 * k)
        pts.append((length + w1 / 2 * math.cos(a), w1 / 2 * math.sin(a)))
    return poly(name, bone, pts, BODY, order=order)


def boy_shapes():
    shapes = []
    for side, base in (("B", 0), ("F", 10)):
        shapes += [limb("thigh" + side, "thigh" + side, BOY_THIGH, 0.075, 0.06, base + 1),
                   limb("shin" + side, "shin" + side, BOY_SHIN, 0.058, 0.045, base + 1),
                   poly("shoe" + side, "foot" + side, [(-0.035, 0.02), (0.03, 0.025), (0.085, -0.005),
                                                        (0.085, -0.03), (-0.04, -0.03)], BODY, order=base + 2)]
    for side, order in (("B", 0), ("F", 20)):
        shapes += [limb("arm" + side, "arm" + side, BOY_UPPER, 0.05, 0.042, order),
                   limb("fore" + side, "fore" + side, BOY_FORE, 0.042, 0.036, order),
                   circle("hand" + side, "fore" + side, (BOY_FORE + 0.01, 0.0), 0.027, BODY, rim=True,
                          order=order)]
    # Shirt and shorts along the torso's x axis (up the back); +y is behind him.
    shapes.append(poly("shirt", "torso", [(-0.04, -0.075), (0.1, -0.07), (0.22, -0.06), (0.255, -0.03),
                                          (0.26, 0.03), (0.23, 0.07), (0.1, 0.075), (-0.04, 0.08)], BODY, order=5))
    shapes.append(circle("head", "head", (0.01, 0.085), (0.085, 0.09), BODY, rim=True, order=6))
    shapes.append(poly("cap", "head", [(-0.08, 0.1), (-0.06, 0.155), (0.0, 0.18), (0.06, 0.165), (0.09, 0.12),
                                       (0.16, 0.115), (0.16, 0.1), (0.03, 0.1)], BODY, order=7))
    shapes.append(poly("ear", "head", [(-0.02, 0.06), (-0.005, 0.1), (0.015, 0.07)], "#2a2224", rim=False,
                       order=8))
    shapes.append(circle("eye", "head", (0.058, 0.085), 0.011, EYE, order=8))
    return shapes


def boy():
    sk = boy_skeleton()
    stand, crouch = BOY_STAND, BOY_CROUCH
    turned = boy_with(BOY_STAND, facing=-1.0)
    clips = {
        "standing_loop": boy_clip(sk, "standing_loop", [(0.0, stand), (1.2, BOY_BREATHE), (2.4, stand)]),
        "crouch_idle": boy_clip(sk, "crouch_idle", [(0.0, crouch), (0.8, BOY_CROUCH_LOW), (1.6, crouch)]),
        # Played at 1 from standing, at 10 when he sets off from standing.
        "standing_to_crouch": boy_clip(sk, "standing_to_crouch", [(0.0, stand), (0.6, BOY_HALF), (1.2, crouch)]),
        # Played at 10: 0.3 s.
        "crouch_to_stand": boy_clip(sk, "crouch_to_stand", [(0.0, crouch), (1.4, BOY_HALF), (3.0, stand)]),
        # Played at 5: 0.4 s, ending in the run loop's first pose.
        "crouch_to_run": boy_clip(sk, "crouch_to_run", [(0.0, crouch), (0.9, BOY_PUSH), (2.0, BOY_STRIDE)]),
        # Played at 1.5: a stride every 0.22 s.
        "run_loop": boy_clip(sk, "run_loop", [(0.0, BOY_STRIDE, "linear"), (0.165, BOY_PASS, "linear"),
                                              (0.33, BOY_STRIDE2, "linear"), (0.495, BOY_PASS2, "linear"),
                                              (0.66, BOY_STRIDE)]),
        # Played at 2: 0.5 s.
        "run_to_crouch": boy_clip(sk, "run_to_crouch", [(0.0, BOY_STRIDE), (0.45, BOY_BRAKE), (1.0, crouch)]),
        # He turns round, walks four steps back the way he came (0.4 to 1.9 s), turns to face right again.
        "walk_back": boy_clip(sk, "walk_back", [
            (0.0, stand), (0.25, stand, "linear"), (0.27, turned), (0.4, turned),
            (0.775, boy_with(BOY_STEP_A, facing=-1.0)), (1.15, turned), (1.525, boy_with(BOY_STEP_B, facing=-1.0)),
            (1.9, turned), (2.1, turned, "linear"), (2.12, stand), (2.4, stand)]),
    }
    return rig("boy", sk, boy_shapes(), clips)



def main():
    for name, make in (("octopus", octopus), ("mouth_monster", mouth_monster), ("cow", cow),
                       ("seagull", seagull), ("rabbit", rabbit), ("giraffe", giraffe), ("boy", boy)):
        write_rig(os.path.join(RIGS, name + ".json"), make())


if __name__ == "__main__":
    main()
