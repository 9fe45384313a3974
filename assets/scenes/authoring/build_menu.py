#!/usr/bin/env python3
"""Writes the menu scene (the persistent interface canvas with the opening,
the story splash and the star field) and the opening testbed.

Run from anywhere: python3 assets/scenes/authoring/build_menu.py
"""
import copy
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", ".."))

DARK_BLUE = "#0B1523"
LIGHT_BLUE = "#6AA9BD"
ORANGE = "#CE7C37"
WHITE = "#F4F4F4"
# Menu background colours by menu colour: light, medium, dark, bluish.
MENU_COLORS = ["#E9D8C4", "#B9A48F", "#2B2E3A", "#8FB3C2"]
SILHOUETTE = "#121015"


def rect(anchor_min, anchor_max, pivot, position, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "anchoredPosition": position, "sizeDelta": size}


def fill():
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [0, 0])


def centred(position, size, anchor=(0.5, 0.5)):
    return rect(list(anchor), list(anchor), [0.5, 0.5], position, size)


def image(color, shape=None, raycast=False):
    c = {"type": "UIImage", "color": color, "raycastTarget": raycast}
    if shape:
        c["sprite"] = {"shape": shape}
    return c


def text(value, size, color, alignment="MiddleCenter", key=None, **extra):
    comps = [dict({"type": "Text", "text": value, "fontSize": size, "alignment": alignment, "color": color,
                   "raycastTarget": False}, **extra)]
    if key:
        comps.append({"type": "TextComponenetLocalization", "key": key})
    return comps


def obj(name, components, children=(), active=True, oid=None):
    o = {"name": name, "components": components}
    if oid:
        o["id"] = oid
    if not active:
        o["active"] = False
    if children:
        o["children"] = list(children)
    return o


def star_points(outer, inner):
    pts = []
    for i in range(10):
        r = outer if i % 2 == 0 else inner
        a = math.pi / 2 + i * math.pi / 5
        pts.append([round(r * math.cos(a), 2), round(r * math.sin(a), 2)])
    return pts


def star_field(name, oid, panel):
    """A night sky with a drifting area of twinkling stars."""
    star = obj("StarTemplate", [
        rect([0, 0], [0, 0], [0.5, 0.5], [0, 0], [28, 28]),
        image(WHITE, {"kind": "Polygon", "points": star_points(14, 5.5)}),
        {"type": "StarFade", "img": oid + "/Area/StarTemplate", "minTime": 1.2, "maxTime": 3.5},
    ], active=False)
    area = obj("Area", [rect([0, 0], [0, 0], [0, 0], [0, 0], [1920, 1080]),
                        {"type": "TweenPos", "from": [0, 0], "to": [-40, 12], "time": 60}], [star])
    sky = {"kind": "RoundedRect", "size": [1920, 1080], "radius": 0, "gradient": "Vertical",
           "color": "#1A2233", "color2": DARK_BLUE}
    comps = [fill(), image("#FFFFFF", sky)]
    if panel:
        comps += [{"type": "CanvasGroup"},
                  {"type": "StarsScript", "fadeContent": oid, "rect": oid + "/Area",
                   "star": oid + "/Area/StarTemplate", "tween": oid + "/Area"}]
    else:
        comps += [{"type": "PreMenuSceneStars", "rect": oid + "/Area", "star": oid + "/Area/StarTemplate",
                   "tween": oid + "/Area"}]
    return obj(name, comps, [area], oid=oid)


def story_splash():
    card = obj("Card", [centred([0, 60], [1460, 780]),
                        image("#0B1523E6", {"kind": "RoundedRect", "size": [1460, 780], "radius": 36})], [
        obj("Number", [rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -30], [800, 240])]
            + text("01", 210, ORANGE)),
        obj("Title", [rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -270], [1300, 100])]
            + text("", 72, WHITE)),
        obj("Rule", [rect([0.5, 1], [0.5, 1], [0.5, 0.5], [0, -385], [240, 6]),
                     image(ORANGE, {"kind": "RoundedRect", "size": [240, 6], "radius": 3})]),
        obj("Story", [rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -420], [1240, 330])]
            + text("", 40, "#F4F4F4E6", "UpperCenter", lineSpacing=1.15)),
    ])
    button = obj("TapToContinue", [
        rect([0.5, 0], [0.5, 0], [0.5, 0], [0, 70], [560, 120]),
        {"type": "CanvasGroup"},
        image(ORANGE, {"kind": "RoundedRect", "size": [560, 120], "radius": 60}),
    ], [obj("Label", [fill()] + text("Tap to continue", 46, WHITE, key="TapToContinue"))])
    return obj("StorySplash", [
        fill(),
        {"type": "CanvasGroup", "blocksRaycasts": False},
        {"type": "StorySplashScreen", "rectTransform": "splash", "storyText": "splash/Card/Story",
         "levelTitle": "splash/Card/Title", "levelNumber": "splash/Card/Number",
         "closeButton": "splash/TapToContinue"},
    ], [card, button], active=False, oid="splash")


def skyline(points, color, name):
    # The image maps the outline's bounds onto its rectangle: size it to them.
    height = max(p[1] for p in points)
    return obj(name, [rect([0, 0], [1, 0], [0.5, 0], [0, 0], [0, height]),
                      image(color, {"kind": "Polygon", "points": points})])


FILM_LENGTH = 32.0
EMBER = "#FF9A3C"
ASH = "#3A3036"


def curve(keys, linear=False):
    """Curve keys [time, value]; linear keys get the slopes of their segments as tangents."""
    if not linear:
        return [[round(t, 3), round(v, 3)] for t, v in keys]
    out = []
    for i, (t, v) in enumerate(keys):
        before = (v - keys[i - 1][1]) / (t - keys[i - 1][0]) if i > 0 else 0.0
        after = (keys[i + 1][1] - v) / (keys[i + 1][0] - t) if i + 1 < len(keys) else 0.0
        out.append([round(t, 3), round(v, 3), round(before if i > 0 else after, 4),
                    round(after if i + 1 < len(keys) else before, 4)])
    return out


def track(path, channel, keys, linear=False):
    t = {"channel": channel, "curve": curve(keys, linear)}
    t["group" if channel == "alpha" else "target"] = "intro/Film/" + path
    return t


def at(pos, size, anchor=(0, 0), pivot=(0.5, 0.5)):
    return rect(list(anchor), list(anchor), list(pivot), list(pos), list(size))


def shape_image(color, shape):
    return image(color, shape)


def sky_layer(name, bottom, top, alpha):
    sky = {"kind": "RoundedRect", "size": [1920, 1080], "radius": 0, "gradient": "Vertical",
           "color": bottom, "color2": top}
    return obj(name, [fill(), {"type": "CanvasGroup", "alpha": alpha}, image("#FFFFFF", sky)])


def burnt_city():
    """Broken towers against the sky, a few windows still glowing."""
    far = [[0, 0], [0, 300], [80, 300], [80, 380], [110, 395], [150, 360], [150, 320], [260, 320], [260, 460],
           [280, 470], [300, 430], [300, 340], [420, 340], [420, 400], [470, 420], [520, 380], [520, 280],
           [640, 280], [640, 430], [660, 440], [700, 400], [700, 300], [860, 300], [860, 360], [900, 372],
           [980, 330], [980, 250], [1120, 250], [1120, 410], [1150, 425], [1190, 380], [1190, 290], [1330, 290],
           [1330, 350], [1400, 362], [1460, 320], [1460, 240], [1600, 240], [1600, 330], [1650, 345],
           [1720, 300], [1720, 270], [1920, 270], [1920, 0]]
    windows = []
    for i, (x, y) in enumerate([(290, 380), (600, 330), (1060, 300), (1250, 330), (1540, 280), (150, 340)]):
        windows.append(obj("Window%d" % i, [at((x, y), (18, 24)), {"type": "CanvasGroup", "alpha": 0.8},
                                            image(EMBER)]))
    # Dark against the night sky, hazy in the dawn light (so that the golfer's silhouette in front of
    # them reads): the night copy fades away as the light comes.
    night = skyline(far, "#241E24", "FarNight")
    night["components"].insert(1, {"type": "CanvasGroup", "alpha": 1})
    return [skyline(far, "#4A3B43", "Far"), night] + windows


def smoke(i, x):
    return obj("Smoke%d" % i, [at((x, 300), (160, 260)), {"type": "CanvasGroup", "alpha": 0},
                               image("#FFFFFF", {"kind": "Circle", "radius": 80, "color": "#6B5F6655"})])


def ember(i, x):
    return obj("Ember%d" % i, [at((x, 120), (10, 10)), {"type": "CanvasGroup", "alpha": 0},
                               image(EMBER, {"kind": "Circle", "radius": 5})])


def golfer():
    """The golfer in silhouette on the ridge, jet pack on his back, orange cap and scarf so that he reads
    against the dark city and the bright sky alike."""
    body = SILHOUETTE
    parts = [
        obj("Pack", [at((-34, 170), (36, 70), anchor=(0.5, 0)), image(body, {"kind": "RoundedRect",
                                                                             "size": [36, 70], "radius": 8})]),
        obj("Legs", [at((0, 55), (70, 110), anchor=(0.5, 0)),
                     image(body, {"kind": "Polygon", "points": [[-30, -55], [-14, -55], [0, 10], [14, -55],
                                                                [30, -55], [14, 55], [-14, 55]]})]),
        obj("Torso", [at((0, 155), (64, 100), anchor=(0.5, 0)),
                      image(body, {"kind": "Polygon", "points": [[-26, -50], [26, -50], [30, 40], [0, 50],
                                                                 [-30, 40]]})]),
        obj("Scarf", [at((4, 198), (56, 14), anchor=(0.5, 0)), image(ORANGE, {"kind": "RoundedRect",
                                                                              "size": [56, 14], "radius": 6})]),
        obj("Head", [at((4, 232), (46, 46), anchor=(0.5, 0)), image(body, {"kind": "Circle", "radius": 23})]),
        obj("Cap", [at((12, 252), (56, 20), anchor=(0.5, 0)),
                    image(ORANGE, {"kind": "Polygon", "points": [[-24, -6], [28, -6], [16, 6], [-18, 10]]})]),
        # The arms and the club turn about the shoulders.
        obj("Swing", [at((6, 190), (10, 10), anchor=(0.5, 0))], [
            obj("Arms", [at((6, -40), (20, 90)), image(body, {"kind": "Line", "points": [[0, 40], [8, -40]],
                                                               "width": 14})]),
            obj("Club", [at((12, -110), (20, 150)), image("#2A2430", {"kind": "Line",
                                                                     "points": [[0, 70], [8, -70]], "width": 6})]),
            obj("Head", [at((24, -180), (30, 14)), image("#2A2430", {"kind": "RoundedRect", "size": [30, 14],
                                                                    "radius": 4})])]),
    ]
    return obj("Golfer", [at((-200, 150), (200, 300), anchor=(0, 0), pivot=(0.5, 0))], parts)


def ball_arc(t0, t1, x0, x1, y0, peak, y1, steps=12):
    """Keys of a drive: x at constant speed, y along a parabola through its peak."""
    xs, ys = [], []
    for i in range(steps + 1):
        f = i / steps
        t = t0 + (t1 - t0) * f
        xs.append((t, x0 + (x1 - x0) * f))
        # Through (0, y0), (0.5, peak), (1, y1).
        a = 2 * y0 - 4 * peak + 2 * y1
        b = -3 * y0 + 4 * peak - y1
        ys.append((t, y0 + b * f + a * f * f))
    return xs, ys


def intro_tracks():
    t = []
    # First light: the night sky gives way to dawn, then to a pale morning.
    t.append(track("Dawn", "alpha", [(2, 0), (16, 1)]))
    t.append(track("Morning", "alpha", [(14, 0), (27, 0.75)]))
    t.append(track("FarNight", "alpha", [(5, 1), (14, 0)]))
    # The sun comes up behind the towers.
    t.append(track("Sun", "y", [(3, 80), (26, 520)]))
    t.append(track("Sun", "alpha", [(3, 0), (8, 1)]))
    # Smoke rises from the ruins; embers drift up and go out.
    for i in range(4):
        start = 1.5 + i * 2.3
        t.append(track("Smoke%d" % i, "y", [(start, 300), (start + 14, 760)], linear=True))
        t.append(track("Smoke%d" % i, "alpha", [(start, 0), (start + 3, 0.9), (start + 14, 0)]))
        t.append(track("Smoke%d" % i, "scale", [(start, 0.6), (start + 14, 1.8)], linear=True))
    for i in range(8):
        start = 0.8 + i * 1.7
        t.append(track("Ember%d" % i, "y", [(start, 110), (start + 6, 520 + 40 * (i % 3))], linear=True))
        t.append(track("Ember%d" % i, "alpha", [(start, 0), (start + 0.6, 1), (start + 6, 0)]))
    # The windows still burning flicker and go out as the day comes.
    for i in range(6):
        t.append(track("Window%d" % i, "alpha", [(0, 0.9), (4 + i, 0.5 + 0.1 * (i % 2)), (8 + i, 0.9),
                                                  (18 + i, 0.15)]))
    # The golfer walks on to the ridge, a little bob in each step, and takes his stance.
    walk = [(7, -200), (14, 520)]
    t.append(track("Golfer", "x", walk, linear=True))
    bob = [(7 + 0.35 * k, 150 + (6 if k % 2 else 0)) for k in range(21)] + [(14.5, 150)]
    t.append(track("Golfer", "y", bob))
    # Address, backswing, the strike, the follow-through.
    t.append(track("Golfer/Swing", "rotation", [(14.5, 0), (15.2, -8), (16.6, -125), (17.0, -125),
                                                (17.25, 20), (17.6, 110), (19, 105)]))
    # The ball's arc over the city, and its light after it.
    xs, ys = ball_arc(17.2, 24.5, 560, 1620, 165, 820, 470)
    t.append(track("Ball", "x", xs, linear=True))
    t.append(track("Ball", "y", ys))
    t.append(track("BallLight", "alpha", [(17.1, 0), (17.2, 1), (24.5, 1), (25.5, 0)]))
    for k in range(4):
        lag = 0.18 * (k + 1)
        xs_k, ys_k = ball_arc(17.2 + lag, 24.5 + lag, 560, 1620, 165, 820, 470)
        t.append(track("Trail%d" % k, "x", xs_k, linear=True))
        t.append(track("Trail%d" % k, "y", ys_k))
        t.append(track("Trail%d" % k, "alpha", [(17.2 + lag, 0), (17.4 + lag, 0.5 - 0.1 * k),
                                                (24.5 + lag, 0.4 - 0.08 * k), (25 + lag, 0)]))
    # The title.
    t.append(track("Title", "alpha", [(24, 0), (27, 1)]))
    t.append(track("Title", "y", [(24, -150), (27.5, -200)]))
    # To black at the very end, so that the intro panel's own fade has nothing to jump from.
    t.append(track("Fade", "alpha", [(30.2, 0), (FILM_LENGTH, 1)]))
    return t


def intro_film():
    near = [[0, 0], [0, 150], [200, 160], [420, 148], [560, 150], [760, 136], [980, 160], [1200, 140],
            [1420, 170], [1640, 140], [1920, 165], [1920, 0]]
    sun = obj("Sun", [at((1420, 80), (260, 260)), {"type": "CanvasGroup", "alpha": 0}], [
        obj("Glow", [at((130, 130), (520, 520)), image("#FFB86626", {"kind": "Circle", "radius": 260})]),
        obj("Disc", [at((130, 130), (200, 200)), image("#FFD9A0", {"kind": "Circle", "radius": 100})])])
    ball = obj("Ball", [at((560, 165), (60, 60))], [
        obj("Light", [at((30, 30), (110, 110)), {"type": "CanvasGroup", "alpha": 0},
                      image("#FFB86666", {"kind": "Circle", "radius": 55})], oid="ballLight"),
        obj("Core", [at((30, 30), (22, 22)), image("#FFF4E0", {"kind": "Circle", "radius": 11})])])
    trail = [obj("Trail%d" % k, [at((560, 165), (18 - 3 * k, 18 - 3 * k)), {"type": "CanvasGroup", "alpha": 0},
                                 image("#FFD9A0", {"kind": "Circle", "radius": 9 - 1.5 * k})]) for k in range(4)]
    title = obj("Title", [rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -150], [1600, 300]),
                          {"type": "CanvasGroup", "alpha": 0}],
                [obj("Name", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 180])]
                     + text("CINDER FAIRWAY", 150, WHITE)),
                 obj("Line", [rect([0, 1], [1, 1], [0.5, 1], [0, -180], [0, 70])]
                     + text("one ball, one way out", 46, "#F4F4F4CC"))])
    children = [sky_layer("Dawn", "#CE7C37", "#3B3450", 0), sky_layer("Morning", "#F2D2A8", "#B98C7A", 0), sun]
    children += [smoke(i, x) for i, x in enumerate((330, 760, 1180, 1560))]
    children += burnt_city()
    children += [ember(i, 140 + i * 230) for i in range(8)]
    children += [skyline(near, SILHOUETTE, "Near"), golfer()] + trail + [ball, title,
                                                                      obj("Fade", [fill(), {"type": "CanvasGroup",
                                                                                            "alpha": 0},
                                                                                   image("#000000")])]
    night = {"kind": "RoundedRect", "size": [1920, 1080], "radius": 0, "gradient": "Vertical",
             "color": "#2B2E3A", "color2": "#0B0E18"}
    film = obj("Film", [fill(), {"type": "CanvasGroup", "alpha": 0}, image("#FFFFFF", night)], children)
    tracks = intro_tracks()
    for tr in tracks:
        if tr.get("group") == "intro/Film/BallLight":
            tr["group"] = "intro/Film/Ball/Light"
    return obj("Intro", [fill(),
                         {"type": "AudioSource", "id": "introMusic", "volume": 0.8, "bypassReverbZones": True},
                         {"type": "IntroAnimSoundCntroller", "source": "introMusic", "music": "IntroTheme"},
                         {"type": "IntroAnimation", "clipLength": FILM_LENGTH, "endEventTime": FILM_LENGTH,
                          "fadeInTime": 2.0, "film": "intro/Film", "tracks": tracks}],
               [film], active=False, oid="intro")


def select_mode():
    logo = obj("Logo", [fill(), {"type": "CanvasGroup"}], [
        obj("Name", [centred([0, 80], [1700, 200])] + text("CINDER FAIRWAY", 140, WHITE)),
        obj("Maker", [centred([0, -60], [1000, 70])] + text("Quillon Studio", 44, LIGHT_BLUE)),
    ])
    backdrop = obj("DisclaimerBackdrop", [fill(), {"type": "CanvasGroup"}, image(DARK_BLUE)])
    disclaimer = obj("Disclaimer", [fill(), {"type": "CanvasGroup", "alpha": 0}], [
        obj("Text", [centred([0, 0], [1500, 420])]
            + text("", 46, WHITE, key="DisclaimerText", lineSpacing=1.3))], active=False)
    return obj("SelectMode", [
        fill(), {"type": "CanvasGroup", "alpha": 0, "blocksRaycasts": False},
        {"type": "SelectMode", "fadeContent": "selectMode", "disclamer": "selectMode/Disclaimer",
         "disclamerBckg": "selectMode/DisclaimerBackdrop", "QuillonLogo": "selectMode/Logo",
         "introAnim": "intro"},
    ], [intro_film(), logo, backdrop, disclaimer], oid="selectMode")


def menu_canvas():
    background = obj("MenuBackground", [fill(), image(MENU_COLORS[0])], active=False, oid="menuBackground")
    return obj("MenuCanvas", [
        {"type": "RectTransform"},
        {"type": "Canvas", "sortingOrder": 30},
        {"type": "CanvasScalerScript"},
        {"type": "DontDestroyCanvas"},
    ], [
        star_field("Stars", "stars", True),
        background,
        story_splash(),
        select_mode(),
        obj("Menu", [
            {"type": "SplashStage", "menuBackground": "menuBackground", "menuColors": MENU_COLORS,
             "storySplashScreen": "splash"},
            # The interface and its instructions panel are in the interface prefab beside this canvas.
            {"type": "MainMenu", "background": "stars", "selectMode": "selectMode",
             "inGameGUI": "interface.gui", "instructions": "interface.tutorial",
             "allPanels": ["selectMode", "interface.tutorial", "interface.gui"]},
        ]),
    ])


def menu_scene():
    return {
        "comment": "Generated by assets/scenes/authoring/build_menu.py: the menu above every hole. Its canvas "
                   "(opening, story splash, star field) and the interface live for the whole run.",
        "objects": [
            menu_canvas(),
            {"prefab": "InGameInterface", "id": "interface"},
            {"prefab": "SoundManager"},
        ],
    }


def pre_menu_stars():
    return obj("PreMenuStars", [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 0},
                                {"type": "CanvasScalerScript"}],
               [star_field("Stars", "preMenuStars", False)])


def with_stars(start):
    """The start-up scene with its star field (replacing an earlier one)."""
    objects = [o for o in start["objects"] if o.get("name") != "PreMenuStars"]
    return dict(start, objects=objects + [pre_menu_stars()])


def opening_testbed(start):
    """The start-up scene over the first two holes: the opening, the first
    splash, and after the first hole the climb to the second one's splash."""
    bed = copy.deepcopy(with_stars(start))
    bed["comment"] = ("Generated by assets/scenes/authoring/build_menu.py: the opening testbed. The start-up "
                      "scene over two holes: the menu's opening, the first story splash, and the climb to the "
                      "second one's splash after the first hole.")
    for o in bed["objects"]:
        for c in o.get("components", []):
            if c.get("type") == "SceneList":
                c["list"] = c["list"][:2]
    return bed


def write(path, data, indent=1):
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=indent, ensure_ascii=False)
        f.write("\n")


def main():
    write(os.path.join(ASSETS, "scenes", "Menu.json"), menu_scene())
    start_path = os.path.join(ASSETS, "scenes", "Start.json")
    with open(start_path, encoding="utf-8") as f:
        start = json.load(f)
    write(start_path, with_stars(start), indent=2)
    write(os.path.join(ASSETS, "scenes", "testbeds", "TestOpening.json"), opening_testbed(start))


if __name__ == "__main__":
    main()
