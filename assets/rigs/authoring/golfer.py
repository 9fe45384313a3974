"""Writes assets/rigs/golfer.json: the jet-pack golfer and all his clips.

Run from anywhere: python3 assets/rigs/authoring/golfer.py

Skeleton space: +x is where he faces, +y up, feet on y = 0 at the origin,
about 1 unit tall. Standing, walking and flying he is seen in profile (jet pack
on his back); in the shot stance and the swings he faces the camera with the
target to the right, so the club swings in the picture's plane.
"""

import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from rigkit import Affine, Bone, ClipBuilder, Skeleton, two_bone_ik, write_rig  # noqa: E402

# ---- proportions ----------------------------------------------------------

ANKLE = 0.035        # ankle above the sole
L_THIGH = 0.255
L_SHIN = 0.245
L_UPPER = 0.19
L_FORE = 0.18
L_CLUB = 0.42
TORSO = 0.28         # hip joint to the neck
HEAD_C = (0.082, -0.016)  # head centre in head space (along the neck, to the back)
HEAD_R = 0.08
GRIP_GAP = 0.055     # the far hand holds the shaft this far below the near hand

WALK_SPEED = 1.1     # world units per second (the golfer controller's pace)
WALK_PERIOD = 0.56   # one stride of both feet
WALK_STANCE = 0.6    # part of the stride a foot is on the ground
STRIDE = WALK_SPEED * WALK_STANCE * WALK_PERIOD  # distance a planted foot travels

BODY = "#141414"
CLUB = "#1a1a1a"
RIM = "#6a4326"
FLAME_OUT = "#ff8c2ae6"
FLAME_IN = "#ffe2a0"

BONES = [
    Bone("root"),
    Bone("hip", "root"),
    Bone("torso", "hip", TORSO),
    Bone("chest", "torso"),
    Bone("pack", "torso"),
    Bone("flame", "torso", 0.29),
    Bone("head", "torso", 0.16),
    Bone("brim", "head"),
    Bone("nose", "head"),
    Bone("upperF", "torso", L_UPPER),
    Bone("foreF", "upperF", L_FORE),
    Bone("handF", "foreF"),
    Bone("upperN", "torso", L_UPPER),
    Bone("foreN", "upperN", L_FORE),
    Bone("handN", "foreN"),
    Bone("club", "handN", L_CLUB),
    Bone("thighF", "hip", L_THIGH),
    Bone("shinF", "thighF", L_SHIN),
    Bone("footF", "shinF", 0.1),
    Bone("thighN", "hip", L_THIGH),
    Bone("shinN", "thighN", L_SHIN),
    Bone("footN", "shinN", 0.1),
]
SK = Skeleton(BONES)


def rad(d):
    return math.radians(d)


def direction(deg, length=1.0):
    return (math.cos(rad(deg)) * length, math.sin(rad(deg)) * length)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


# ---- poses ----------------------------------------------------------------
#
# A pose is a dict; every entry is in skeleton space unless it says otherwise:
#   hip (x, y), hipRot          pelvis position and tilt
#   torso, head                 world angles (90 = upright)
#   chest, pack                 (scaleAlong, scaleSide, dAlong, dSide) of leaf bones in torso space;
#                               "side" is +x when the torso is upright
#   flame                       (scale, dAlong, dSide)
#   brim                        (scaleX, dx, dy) mirrored/shifted cap visor (head upright space)
#   nose                        (scaleX, scaleY)
#   shN, shF                    shoulder (along, side) on the torso
#   armN, armF                  ("fk", upper, fore) or ("ik", hand point, bend)
#   gripF                       True: the far hand holds the club below the near hand
#   club                        world angle from grip to head
#   hjN, hjF                    hip joints in hip space
#   legN, legF                  ("ik", ankle point, bend)
#   footN, footF                world angle of the shoe; footSN, footSF its length scale (negative mirrors)


def solve(p):
    """Local bone values (x, y, rotation, scaleX, scaleY) for a pose."""
    L = {}
    hip = p["hip"]
    L["root"] = (0.0, 0.0, 0.0, 1.0, 1.0)
    L["hip"] = (hip[0], hip[1], p["hipRot"], 1.0, 1.0)
    m_hip = Affine.trs(hip[0], hip[1], p["hipRot"], 1, 1)
    torso_local = p["torso"] - p["hipRot"]
    L["torso"] = (0.0, 0.0, torso_local, 1.0, 1.0)
    m_torso = m_hip * Affine.trs(0, 0, torso_local, 1, 1)

    sa, ss, da, ds = p["chest"]
    L["chest"] = (da, -ds, 0.0, sa, ss)
    sa, ss, da, ds = p["pack"]
    L["pack"] = (da, -ds, 0.0, sa, ss)
    fs, fa, fd = p["flame"]
    L["flame"] = (0.015 + fa, 0.125 - fd, 180.0, fs, fs)

    L["head"] = (TORSO, 0.0, p["head"] - p["torso"], 1.0, 1.0)
    bsx, bdx, bdy = p["brim"]
    # Visor and nose hang from the head centre; their x axis points forward
    # when the head is upright (local rotation -90 under the head's up axis).
    L["brim"] = (HEAD_C[0] + bdy, HEAD_C[1] - bdx, -90.0, bsx, 1.0)
    nsx, nsy = p["nose"]
    L["nose"] = (HEAD_C[0], HEAD_C[1], -90.0, nsx, nsy)

    def arm(side, how, hand_override=None):
        along, s = p["sh" + side]
        L["upper" + side + "_pos"] = (along, -s)
        shoulder = m_torso.apply((along, -s))
        if how[0] == "fk":
            up, fo = how[1], how[2]
        else:
            up, fo = two_bone_ik(shoulder, how[1], L_UPPER, L_FORE, how[2])
        L["upper" + side] = (along, -s, up - p["torso"], 1.0, 1.0)
        L["fore" + side] = (L_UPPER, 0.0, fo - up, 1.0, 1.0)
        hand = fo if hand_override is None else hand_override
        L["hand" + side] = (L_FORE, 0.0, hand - fo, 1.0, 1.0)
        elbow = add(shoulder, direction(up, L_UPPER))
        wrist = add(elbow, direction(fo, L_FORE))
        return wrist, hand

    wristN, handN = arm("N", p["armN"])
    L["club"] = (0.0, 0.0, p["club"] - handN, 1.0, 1.0)
    if p.get("gripF"):
        target = add(wristN, direction(p["club"], GRIP_GAP))
        arm("F", ("ik", target, p["armF"][2] if p["armF"][0] == "ik" else -1))
    else:
        arm("F", p["armF"])
    del L["upperN_pos"], L["upperF_pos"]

    def leg(side):
        hj = p["hj" + side]
        joint = m_hip.apply(hj)
        _, ankle, bend = p["leg" + side]
        th, sh = two_bone_ik(joint, ankle, L_THIGH, L_SHIN, bend)
        L["thigh" + side] = (hj[0], hj[1], th - p["hipRot"], 1.0, 1.0)
        L["shin" + side] = (L_THIGH, 0.0, sh - th, 1.0, 1.0)
        L["foot" + side] = (L_SHIN, 0.0, p["foot" + side] - sh, p["footS" + side], 1.0)

    leg("N")
    leg("F")
    return L


def pose(base, **changes):
    out = dict(base)
    out.update(changes)
    return out


IDLE = {
    "hip": (0.0, 0.505), "hipRot": 0.0,
    "torso": 89.0, "head": 90.0,
    "chest": (1.0, 1.0, 0.0, 0.0), "pack": (1.0, 1.0, 0.0, 0.0), "flame": (0.045, 0.0, 0.0),
    "brim": (1.0, 0.0, 0.0), "nose": (1.0, 1.0),
    "shN": (0.245, 0.012), "shF": (0.245, -0.008),
    "armN": ("fk", -78.0, 62.0), "club": 150.0,
    "armF": ("fk", -96.0, -84.0),
    "hjN": (0.012, -0.02), "hjF": (-0.012, -0.02),
    "legN": ("ik", (0.035, ANKLE), 1), "legF": ("ik", (-0.123, ANKLE), 1),
    "footN": 0.0, "footF": 0.0, "footSN": 1.0, "footSF": 1.0,
}

# Facing the camera at the ball: the swing arc turns about the upper chest.
ARC_C = (0.0, 0.735)
ARC_R = 0.285
HIP_ADDRESS = (0.0, 0.555)

ADDRESS = pose(
    IDLE,
    hip=HIP_ADDRESS, torso=90.0, head=88.0,
    chest=(0.98, 1.27, 0.0, -0.006), pack=(1.0, 1.95, 0.0, 0.244), flame=(0.045, 0.0, 0.125),
    brim=(2.05, -0.205, 0.0), nose=(0.0, 1.0),
    shN=(0.24, 0.088), shF=(0.24, -0.088),
    hjN=(0.056, -0.03), hjF=(-0.056, -0.03),
    legN=("ik", (0.12, ANKLE), 1), legF=("ik", (-0.12, ANKLE), -1),
    footN=0.0, footF=0.0, footSN=0.58, footSF=-0.58,
)


def swing_hands(phi, hinge, center=ARC_C, radius=ARC_R):
    """Arms at `phi` degrees round the arc (0 at the ball, negative going back),
    the club cocked `hinge` degrees against the turn."""
    alpha = -90.0 + phi
    hands = add(center, direction(alpha, radius))
    return {"armN": ("ik", hands, 1), "armF": ("ik", hands, -1), "gripF": True, "club": alpha - hinge}


ADDRESS.update(swing_hands(0.0, 0.0))


def ankle_on_toe(toe, angle, scale_x):
    """Ankle point that keeps the shoe's toe on `toe` when the shoe is turned by `angle`."""
    tx, ty = 0.10 * scale_x, -0.03
    r = rad(angle)
    rx, ry = tx * math.cos(r) - ty * math.sin(r), tx * math.sin(r) + ty * math.cos(r)
    return (toe[0] - rx, toe[1] - ry)


# ---- shapes ---------------------------------------------------------------

REST_LOCAL = solve(IDLE)
SK.rest = REST_LOCAL
REST_WORLD = SK.world(REST_LOCAL)


def to_local(bone, pts):
    inv = REST_WORLD[bone].inverse()
    return [list(map(lambda v: round(v, 4), inv.apply(q))) for q in pts]


def poly(name, bone, pts, color=BODY, world=False, rim=True):
    pts = to_local(bone, pts) if world else [[round(x, 4), round(y, 4)] for x, y in pts]
    s = {"name": name, "bone": bone, "type": "polygon", "color": color, "points": pts}
    if not rim:
        s["rim"] = False
    return s


def circle(name, bone, center, r, color=BODY, world=False):
    c = to_local(bone, [center])[0] if world else [round(center[0], 4), round(center[1], 4)]
    return {"name": name, "bone": bone, "type": "circle", "color": color, "center": c, "radius": r}


def limb(name, bone, length, w0, w1, start=0.0):
    return poly(name, bone, [(start, -w0 / 2), (length, -w1 / 2), (length, w1 / 2), (start, w0 / 2)])


def arc(center, r, a0, a1, n):
    return [add(center, direction(a0 + (a1 - a0) * i / n, r)) for i in range(n + 1)]


def head_center_world():
    return REST_WORLD["head"].apply(HEAD_C)


def build_shapes():
    hc = head_center_world()
    shapes = []
    # Back to front.
    flame_out = [(0.0, -0.034), (0.06, -0.046), (0.17, -0.03), (0.29, 0.0), (0.17, 0.03), (0.06, 0.046), (0.0, 0.034)]
    flame_in = [(0.0, -0.02), (0.05, -0.026), (0.12, -0.014), (0.19, 0.0), (0.12, 0.014), (0.05, 0.026), (0.0, 0.02)]
    # Far arm, far leg.
    shapes += [limb("upperF", "upperF", L_UPPER, 0.062, 0.05, -0.02), circle("elbowF", "foreF", (0, 0), 0.025),
               limb("foreF", "foreF", L_FORE, 0.048, 0.04), circle("handF", "handF", (0.012, 0), 0.029)]
    shoe = [(-0.045, -0.035), (0.1, -0.035), (0.112, -0.02), (0.085, 0.002), (0.03, 0.022), (-0.035, 0.025),
            (-0.05, 0.0)]
    shapes += [limb("thighF", "thighF", L_THIGH, 0.1, 0.07, -0.03), circle("kneeF", "shinF", (0, 0), 0.035),
               limb("shinF", "shinF", L_SHIN, 0.068, 0.05), poly("shoeF", "footF", shoe)]
    # The flame glows over the far limbs but under the pack, whose nozzle
    # hides it until it is lit.
    shapes.append(poly("flame", "flame", flame_out, FLAME_OUT, rim=False))
    shapes.append(poly("flameCore", "flame", flame_in, FLAME_IN, rim=False))
    # Jet pack on his back: tank, nozzle, a cap with a small fin.
    pack = [(-0.06, 0.53), (-0.06, 0.8), (-0.08, 0.818), (-0.17, 0.818), (-0.19, 0.79), (-0.19, 0.56),
            (-0.17, 0.53)]
    shapes.append(poly("pack", "pack", pack, world=True))
    shapes.append(poly("nozzle", "pack", [(-0.16, 0.535), (-0.09, 0.535), (-0.1, 0.5), (-0.15, 0.5)], world=True))
    shapes.append(poly("packCap", "pack", [(-0.17, 0.815), (-0.085, 0.815), (-0.1, 0.845), (-0.155, 0.845)],
                       world=True))
    # Body.
    shapes.append({"name": "pelvis", "bone": "hip", "type": "box", "color": BODY, "center": [0.0, -0.005],
                   "size": [0.165, 0.13], "radius": 0.05})
    chest = [(-0.07, 0.49), (0.065, 0.49), (0.083, 0.58), (0.092, 0.67), (0.082, 0.742), (0.052, 0.782),
             (0.0, 0.798), (-0.05, 0.792), (-0.078, 0.75), (-0.082, 0.62)]
    shapes.append(poly("chest", "chest", chest, world=True))
    shapes.append({"name": "neck", "bone": "torso", "type": "box", "color": BODY, "center": [0.3, -0.01],
                   "size": [0.08, 0.065], "radius": 0.02})
    shapes.append(circle("head", "head", HEAD_C, HEAD_R))
    dome = arc((hc[0], hc[1] + 0.006), HEAD_R + 0.008, -8, 188, 14)
    shapes.append(poly("cap", "head", dome, world=True))
    shapes.append(poly("brim", "brim", [(0.045, 0.022), (0.152, 0.018), (0.156, 0.031), (0.045, 0.046)]))
    shapes.append(poly("nose", "nose", [(0.074, 0.004), (0.103, -0.016), (0.072, -0.032)]))
    # Near leg.
    shapes += [limb("thighN", "thighN", L_THIGH, 0.1, 0.07, -0.03), circle("kneeN", "shinN", (0, 0), 0.035),
               limb("shinN", "shinN", L_SHIN, 0.068, 0.05), poly("shoeN", "footN", shoe)]
    # Club, then the near arm over its grip.
    shapes.append({"name": "shaft", "bone": "club", "type": "line", "color": CLUB, "points": [[-0.035, 0.0],
                   [L_CLUB, 0.0]], "width": 0.013})
    shapes.append(poly("clubHead", "club", [(L_CLUB - 0.03, -0.012), (L_CLUB + 0.012, -0.016), (L_CLUB + 0.018, 0.012),
                                             (L_CLUB + 0.008, 0.07), (L_CLUB - 0.014, 0.066)], CLUB))
    shapes += [limb("upperN", "upperN", L_UPPER, 0.064, 0.052, -0.02), circle("elbowN", "foreN", (0, 0), 0.026),
               limb("foreN", "foreN", L_FORE, 0.05, 0.042), circle("handN", "handN", (0.012, 0), 0.03)]
    return shapes


# ---- clips ----------------------------------------------------------------

def clip(name, keys, duration=None, events=()):
    c = ClipBuilder(SK, name, duration)
    for k in keys:
        t, p = k[0], k[1]
        curve = k[2] if len(k) > 2 else "ease"
        c.key(t, solve(p), curve)
    for e in events:
        c.event(*e)
    return c


def idle_clip():
    keys = []
    n = 8
    for i in range(n + 1):
        t = 2.4 * i / n
        b = math.sin(2 * math.pi * i / n)
        keys.append((t, pose(IDLE, hip=(0.0, 0.505 - 0.004 * (1 - math.cos(2 * math.pi * i / n)) / 2),
                              chest=(1.0 + 0.012 * b, 1.0 + 0.03 * b, 0.0, 0.0), head=90.0 + 1.5 * b,
                              torso=89.0 + 0.6 * b, armF=("fk", -96.0 + 2.5 * b, -84.0 + 3.0 * b)), "linear"))
    return clip("idle", keys)


def look_around_clip():
    back = pose(IDLE, brim=(-1.0, 0.0, 0.0), nose=(-1.0, 1.0), head=94.0, torso=91.0)
    return clip("idle_look_around", [
        (0.0, IDLE),
        (0.35, pose(IDLE, head=102.0)),
        (0.7, pose(IDLE, head=92.0)),
        (0.88, pose(back, brim=(0.0, 0.0, 0.0), nose=(0.0, 1.0), head=92.0), "linear"),
        (1.0, back),
        (1.45, pose(back, head=86.0)),
        (1.62, pose(back, brim=(0.0, 0.0, 0.0), nose=(0.0, 1.0)), "linear"),
        (1.75, pose(IDLE, head=90.0)),
        (2.4, IDLE),
    ])


def scratch_clip():
    # Elbow up and forward, the hand rubbing the top of the cap.
    def at(dx, dy):
        return pose(IDLE, armF=("ik", (0.0 + dx, 0.975 + dy), -1), head=80.0, torso=91.0)
    keys = [(0.0, IDLE), (0.45, at(0.0, 0.0))]
    t = 0.45
    for i in range(8):
        t += 0.09
        keys.append((t, at(0.022 if i % 2 == 0 else -0.018, 0.004 if i % 2 == 0 else -0.006), "linear"))
    keys += [(t + 0.15, at(0.0, 0.0)), (t + 0.6, IDLE)]
    return clip("idle_scratch", keys)


def victory_clip():
    up = pose(IDLE, hip=(0.0, 0.65), torso=93.0, head=100.0,
              armF=("fk", 95.0, 100.0), armN=("fk", 75.0, 85.0), club=80.0,
              legN=("ik", (0.06, 0.2), 1), legF=("ik", (-0.08, 0.17), 1), footN=-30.0, footF=-40.0,
              flame=(0.6, 0.0, 0.0))
    crouch = pose(IDLE, hip=(0.0, 0.44), torso=82.0, head=85.0, armF=("fk", -120.0, -100.0))
    pump_down = pose(IDLE, hip=(0.0, 0.48), torso=88.0, armF=("fk", -30.0, 80.0), head=95.0)
    pump_up = pose(IDLE, hip=(0.0, 0.51), torso=92.0, armF=("fk", 90.0, 95.0), head=100.0)
    return clip("victory", [
        (0.0, IDLE), (0.2, crouch, "easeOut"), (0.45, up), (0.62, pose(up, hip=(0.0, 0.6)), "easeIn"),
        (0.72, pose(crouch, hip=(0.0, 0.46)), "easeOut"), (0.9, pump_down), (1.02, pump_up), (1.14, pump_down),
        (1.26, pump_up), (1.7, IDLE),
    ])


def angry_clip():
    hunch = pose(IDLE, torso=78.0, head=72.0, hip=(0.0, 0.49), armF=("fk", -20.0, 70.0))
    shake_a = pose(hunch, armF=("fk", -10.0, 85.0), head=76.0)
    shake_b = pose(hunch, armF=("fk", -30.0, 55.0), head=70.0)
    lift = pose(hunch, legN=("ik", (0.06, 0.11), 1), footN=8.0, hip=(0.0, 0.5))
    slam = pose(hunch, hip=(0.0, 0.475), torso=75.0)
    return clip("angry", [
        (0.0, IDLE), (0.22, hunch), (0.34, lift, "easeOut"), (0.42, slam, "easeIn"), (0.52, shake_a), (0.62, shake_b),
        (0.72, shake_a), (0.82, lift, "easeOut"), (0.9, slam, "easeIn"), (1.0, shake_b), (1.1, shake_a),
        (1.6, IDLE),
    ])


def walk_pose(phase, arms=True):
    """The walk at `phase` (0..1) of a stride, near foot landing at 0."""
    p = dict(IDLE)

    def foot(q):
        # Stance: the shoe is flat and travels back with the ground; late in
        # the stance it rolls onto its toe, which stays where it stood. Swing:
        # a Hermite arc that leaves and lands at the ground's speed, so the
        # foot never skids at toe-off or heel-strike.
        q %= 1.0
        half = STRIDE / 2
        roll0 = WALK_STANCE - 0.15
        toe = (0.10, -0.035)

        def planted(qq):
            x = half - STRIDE * qq / WALK_STANCE
            if qq < roll0:
                return (x, ANKLE), 0.0
            a = -30.0 * ((qq - roll0) / (WALK_STANCE - roll0)) ** 1.5
            r = rad(a)
            tip = (x + toe[0], ANKLE + toe[1])
            return (tip[0] - (toe[0] * math.cos(r) - toe[1] * math.sin(r)),
                    tip[1] - (toe[0] * math.sin(r) + toe[1] * math.cos(r))), a

        if q < WALK_STANCE:
            return planted(q)
        (x0, y0), a0 = planted(WALK_STANCE)
        u = (q - WALK_STANCE) / (1.0 - WALK_STANCE)
        tangent = -WALK_SPEED * (1.0 - WALK_STANCE) * WALK_PERIOD
        h00, h10, h01, h11 = 2 * u ** 3 - 3 * u ** 2 + 1, u ** 3 - 2 * u ** 2 + u, -2 * u ** 3 + 3 * u ** 2, u ** 3 - u ** 2
        x = h00 * x0 + h10 * tangent + h01 * half + h11 * tangent
        y = y0 + (ANKLE - y0) * u + 0.065 * math.sin(math.pi * u)
        angle = a0 * (1 - u) ** 2 + 12.0 * math.sin(math.pi * u) ** 2 * u
        return (x, y), angle

    an, fn = foot(phase)
    af, ff = foot(phase + 0.5)
    bob = math.cos(4 * math.pi * (phase - 0.3))
    p.update({
        "hip": (0.0, 0.47 + 0.012 * bob), "hipRot": 2.0 * math.sin(2 * math.pi * phase),
        "torso": 85.0 + 1.0 * bob, "head": 88.0 - 1.0 * bob,
        "legN": ("ik", an, 1), "legF": ("ik", af, 1), "footN": fn, "footF": ff,
        "pack": (1.0, 1.0, -0.004 * bob, 0.0),
    })
    if arms:
        swing = math.cos(2 * math.pi * phase)
        p["armF"] = ("fk", -90.0 + 24.0 * swing, -78.0 + 30.0 * swing)
        p["armN"] = ("fk", -78.0 + 2.0 * bob, 62.0 + 2.0 * bob)
    return p


def walk_clip():
    n = 28
    keys = [(WALK_PERIOD * i / n, walk_pose(i / n), "linear") for i in range(n + 1)]
    return clip("walk", keys)


def idle_to_walk_clip():
    # Plays 1.3 times faster: 0.342 s of clip last 0.263 s, the delay before
    # the golfer starts to move. The back foot stays planted; the front one steps.
    start = walk_pose(0.0)
    mid = pose(walk_pose(0.85), legF=start["legF"], footF=start["footF"])
    mid["legN"] = ("ik", (0.11, ANKLE + 0.06), 1)
    mid["footN"] = -8.0
    return clip("idle_to_walk", [(0.0, IDLE), (0.18, mid), (0.342, start, "easeIn")])


def walk_to_idle_clip():
    start = walk_pose(0.0)
    mid = pose(IDLE, legN=("ik", (0.1, ANKLE + 0.045), 1), footN=6.0, hip=(0.0, 0.49), torso=87.0)
    return clip("walk_to_idle", [(0.0, start), (0.2, mid), (0.42, IDLE)])


FLY = pose(IDLE, hip=(0.0, 0.505), torso=80.0, head=86.0, flame=(1.0, 0.0, 0.0),
           legN=("ik", (-0.02, 0.05), 1), legF=("ik", (-0.1, 0.085), 1), footN=-40.0, footF=-48.0,
           armF=("fk", -125.0, -105.0))


def flight_start_clip():
    crouch = pose(IDLE, hip=(0.0, 0.43), torso=80.0, head=84.0, flame=(0.35, 0.0, 0.0), armF=("fk", -115.0, -95.0))
    push = pose(FLY, legN=("ik", (0.02, 0.0), 1), legF=("ik", (-0.08, 0.01), 1), footN=-30.0, footF=-30.0,
                flame=(1.15, 0.0, 0.0))
    return clip("flight_start", [(0.0, IDLE), (0.13, crouch), (0.3, push, "easeOut"), (0.45, FLY)])


def flight_clip():
    n = 12
    keys = []
    for i in range(n + 1):
        ph = 2 * math.pi * i / n
        flick = 1.0 + 0.13 * math.sin(3 * ph) + 0.05 * math.sin(7 * ph)
        keys.append((0.6 * i / n, pose(FLY, hip=(0.0, 0.505 + 0.008 * math.sin(ph)),
                                       legN=("ik", (-0.02 + 0.022 * math.sin(ph), 0.05 + 0.01 * math.sin(2 * ph)), 1),
                                       legF=("ik", (-0.1 - 0.022 * math.sin(ph), 0.085 - 0.01 * math.sin(2 * ph)), 1),
                                       flame=(flick, 0.0, 0.0), torso=80.0 + 1.2 * math.sin(ph)), "linear"))
    return clip("flight", keys)


def flight_land_clip():
    high = pose(FLY, hip=(0.0, 0.505 + 0.24))
    high["legN"] = ("ik", (-0.02, 0.05 + 0.24), 1)
    high["legF"] = ("ik", (-0.1, 0.085 + 0.24), 1)
    reach = pose(IDLE, hip=(0.0, 0.5 + 0.06), torso=84.0, flame=(0.9, 0.0, 0.0),
                 legN=("ik", (0.035, ANKLE + 0.07), 1), legF=("ik", (-0.123, ANKLE + 0.05), 1),
                 footN=-10.0, footF=-14.0, armF=("fk", -110.0, -90.0))
    touch = pose(IDLE, hip=(0.0, 0.47), torso=82.0, flame=(0.5, 0.0, 0.0), armF=("fk", -105.0, -70.0))
    squat = pose(IDLE, hip=(0.0, 0.395), torso=74.0, head=80.0, armF=("fk", -80.0, -40.0), armN=("fk", -70.0, 70.0))
    return clip("flight_land", [
        (0.0, high), (0.3, reach, "easeIn"), (0.45, touch, "easeOut"), (0.6, squat), (0.75, pose(squat, hip=(0.0, 0.41))),
        (1.1, IDLE),
    ], events=[(0.45, "touchdown", "BOOM")])


MIDTURN = pose(
    IDLE, hip=(0.0, 0.495), torso=90.0, head=89.0,
    chest=(0.99, 1.12, 0.0, -0.003), pack=(1.0, 1.5, 0.0, 0.12), flame=(0.045, 0.0, 0.06),
    brim=(0.25, -0.1, 0.0), nose=(0.3, 1.0),
    shN=(0.242, 0.05), shF=(0.242, -0.05), hjN=(0.035, -0.025), hjF=(-0.035, -0.025),
    legN=("ik", (0.085, ANKLE + 0.035), 1), legF=("ik", (-0.125, ANKLE), 1), footN=-6.0,
    footSN=0.8, footSF=0.15,
    armN=("ik", (0.07, 0.52), 1), club=-40.0, armF=("fk", -100.0, -70.0),
)


def turn_clip():
    return clip("turn", [(0.0, IDLE), (0.26, MIDTURN), (0.5, ADDRESS)])


def turn_back_clip():
    return clip("turn_back", [(0.0, ADDRESS), (0.24, MIDTURN), (0.5, IDLE)])


def stance_dance_clip():
    keys = [(0.0, ADDRESS)]
    for i in range(6):
        s = 1 if i % 2 == 0 else -1
        hip = (0.028 * s, HIP_ADDRESS[1] - 0.012)
        keys.append((0.15 + 0.16 * i, pose(ADDRESS, hip=hip, torso=90.0 - 4.0 * s, head=88.0 + 6.0 * s,
                                           **swing_hands(8.0 * s, -6.0 * s, (0.012 * s, ARC_C[1] - 0.01)))))
    keys.append((1.4, ADDRESS))
    return clip("stance_dance", keys)


def stance_step_clip():
    near_up = pose(ADDRESS, legN=("ik", (0.12, ANKLE + 0.045), 1), hip=(0.012, HIP_ADDRESS[1] + 0.005))
    far_up = pose(ADDRESS, legF=("ik", (-0.12, ANKLE + 0.045), -1), hip=(-0.012, HIP_ADDRESS[1] + 0.005))
    waggle_back = pose(ADDRESS, **swing_hands(-16.0, 14.0))
    waggle_fwd = pose(ADDRESS, **swing_hands(4.0, -2.0))
    return clip("stance_step", [
        (0.0, ADDRESS), (0.2, near_up), (0.34, ADDRESS), (0.55, far_up), (0.7, ADDRESS), (0.85, waggle_back),
        (1.0, waggle_fwd), (1.2, ADDRESS),
    ])


# The six swings. top: arms round the arc at the top of the backswing (degrees
# back from the ball), hinge: wrist cock there; hit: the moment the club meets
# the ball (just after the controller's swing sound starts); finish: arms round
# the arc after the ball, release: the club's lead past the arms there.
SWINGS = {
    #               top    hinge  back  pause  down  waggle finish release hold  text
    "swing_put":    (-24.0,  0.0, 0.42, 0.06, 0.22, None,  26.0,   0.0, 0.35, "swing_med.Hit"),
    "swing_chip":   (-68.0, 35.0, 0.46, 0.08, 0.26, None,  70.0, -30.0, 0.4, "swing_med.Hit"),
    "swing_low":    (-96.0, 50.0, 0.55, 0.1, 0.24, 0.45,  64.0, -20.0, 0.45, "HIt"),
    "swing_medium": (-122.0, 85.0, 0.62, 0.1, 0.22, None, 140.0, -95.0, 0.45, "HIt"),
    "swing_sand":   (-132.0, 95.0, 0.43, 0.07, 0.2, None, 150.0, -105.0, 0.45, "swing_med.Hit"),
    "swing_strong": (-150.0, 112.0, 0.45, 0.05, 0.18, None, 190.0, -125.0, 0.5, "swing_strong.Hit"),
}


def swing_clip(name):
    top, hinge, back, pause, down, waggle, finish, release, hold, text = SWINGS[name]
    strength = min(1.0, -top / 150.0)
    keys = [(0.0, ADDRESS)]
    t = 0.0
    if waggle:
        # The punch shot starts with a waggle: the club head goes back a little and returns.
        keys.append((t + waggle * 0.45, pose(ADDRESS, **swing_hands(-18.0, 12.0))))
        keys.append((t + waggle, ADDRESS))
        t += waggle
    takeaway = pose(ADDRESS, hip=(-0.01 * strength, HIP_ADDRESS[1]), torso=90.0 - 2.0 * strength,
                    **swing_hands(top * 0.45, hinge * 0.25))
    top_pose = pose(ADDRESS, hip=(-0.022 * strength, HIP_ADDRESS[1] + 0.005 * strength), torso=90.0 - 4.0 * strength,
                    head=87.0, **swing_hands(top, hinge))
    if strength > 0.6:
        # A big turn lifts the lead heel a little.
        top_pose["legN"] = ("ik", ankle_on_toe((0.12 + 0.10 * 0.58, 0.005), -20.0 * strength, 0.58), 1)
        top_pose["footN"] = -20.0 * strength
    keys.append((t + back * 0.5, takeaway))
    keys.append((t + back, top_pose, "linear"))
    keys.append((t + back + pause, top_pose, "easeIn"))
    hit_time = t + back + pause + down
    # Half-way down the wrists still hold their cock, then the club whips through.
    keys.append((hit_time - down * 0.45, pose(ADDRESS, hip=(0.0, HIP_ADDRESS[1]), torso=89.0,
                                              **swing_hands(top * 0.42, hinge * 0.85)), "linear"))
    impact = pose(ADDRESS, hip=(0.015 * strength, HIP_ADDRESS[1] - 0.004), torso=91.0, head=88.0,
                  **swing_hands(0.0, 0.0))
    keys.append((hit_time, impact, "easeOut"))
    # Follow-through: hips to the target, the head turns to watch the ball, the
    # trail foot rolls onto its toe on the big swings.
    fin_alpha = finish
    finish_pose = pose(ADDRESS, hip=(0.04 * strength + 0.005, HIP_ADDRESS[1] + 0.01 * strength),
                       torso=90.0 + 12.0 * strength, head=90.0 + 14.0 * strength,
                       **swing_hands(fin_alpha, release))
    if strength > 0.3:
        finish_pose["brim"] = (1.0, 0.0, 0.0)
        finish_pose["nose"] = (1.0, 1.0)
    if strength > 0.5:
        angle = 55.0 * strength
        finish_pose["legF"] = ("ik", ankle_on_toe((-0.12 - 0.10 * 0.58, 0.005), angle, -0.58), -1)
        finish_pose["footF"] = angle
    through = pose(finish_pose, **swing_hands(fin_alpha * 0.45, release * 0.3))
    follow_time = 0.14 + 0.16 * strength
    keys.append((hit_time + follow_time * 0.4, through, "easeOut"))
    keys.append((hit_time + follow_time, finish_pose, "easeOut"))
    keys.append((hit_time + follow_time + hold, finish_pose))
    keys.append((hit_time + follow_time + hold + 0.4 + 0.15 * strength, ADDRESS))
    return clip(name, keys, events=[(hit_time, "hit", text)])


def main():
    out_dir = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    clips = [idle_clip(), look_around_clip(), scratch_clip(), victory_clip(), angry_clip(), idle_to_walk_clip(),
             walk_clip(), walk_to_idle_clip(), flight_start_clip(), flight_clip(), flight_land_clip(), turn_clip(),
             turn_back_clip(), stance_dance_clip(), stance_step_clip()] + [swing_clip(n) for n in SWINGS]
    bones = []
    for b in BONES:
        x, y, r, sx, sy = REST_LOCAL[b.name]
        entry = {"name": b.name}
        if b.parent:
            entry["parent"] = b.parent
        for key, value, neutral in (("x", x, 0.0), ("y", y, 0.0), ("rotation", r, 0.0)):
            if abs(value - neutral) > 1e-6:
                entry[key] = round(value, 4)
        if abs(sx - 1) > 1e-6 or abs(sy - 1) > 1e-6:
            entry["scale"] = [round(sx, 4), round(sy, 4)]
        if b.length:
            entry["length"] = b.length
        bones.append(entry)
    rig = {
        "name": "golfer",
        "defaultMix": 0.12,
        "rim": {"color": RIM, "offset": [0.014, 0.012]},
        "bones": bones,
        "shapes": build_shapes(),
        "clips": {c.name: c.to_json() for c in clips},
    }
    write_rig(os.path.join(out_dir, "golfer.json"), rig)


if __name__ == "__main__":
    main()
