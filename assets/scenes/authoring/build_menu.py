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


def intro_film():
    far = [[0, 0], [0, 300], [80, 300], [80, 380], [150, 380], [150, 320], [260, 320], [260, 460], [300, 460],
           [300, 340], [420, 340], [420, 400], [520, 400], [520, 280], [640, 280], [640, 430], [700, 430],
           [700, 300], [860, 300], [860, 360], [980, 360], [980, 250], [1120, 250], [1120, 410], [1190, 410],
           [1190, 290], [1330, 290], [1330, 350], [1460, 350], [1460, 240], [1600, 240], [1600, 330],
           [1720, 330], [1720, 270], [1920, 270], [1920, 0]]
    near = [[0, 0], [0, 180], [200, 200], [420, 170], [560, 210], [760, 160], [980, 190], [1200, 150],
            [1420, 185], [1640, 140], [1920, 170], [1920, 0]]
    sky = {"kind": "RoundedRect", "size": [1920, 1080], "radius": 0, "gradient": "Vertical",
           "color": "#CE7C37", "color2": "#2B2E3A00"}
    ball = obj("Ball", [rect([0, 0], [0, 0], [0.5, 0.5], [260, 200], [60, 60]),
                        image("#FFD9A0", {"kind": "Circle", "radius": 14})],
               [obj("Glow", [centred([0, 0], [90, 90]),
                             image("#FFB86655", {"kind": "Circle", "radius": 45})])])
    title = obj("Title", [rect([0.5, 1], [0.5, 1], [0.5, 1], [0, -200], [1600, 300]),
                          {"type": "CanvasGroup", "alpha": 0}],
                [obj("Name", [rect([0, 1], [1, 1], [0.5, 1], [0, 0], [0, 180])]
                     + text("CINDER FAIRWAY", 150, WHITE)),
                 obj("Line", [rect([0, 1], [1, 1], [0.5, 1], [0, -180], [0, 70])]
                     + text("one ball, one way out", 46, "#F4F4F4CC"))])
    film = obj("Film", [fill(), {"type": "CanvasGroup", "alpha": 0}, image("#FFFFFF", sky)],
               [skyline(far, "#201C24", "Far"), ball, skyline(near, SILHOUETTE, "Near"), title])
    return obj("Intro", [fill(),
                         {"type": "IntroAnimation", "clipLength": 10, "endEventTime": 10, "film": "intro/Film",
                          "title": "intro/Film/Title", "ball": "intro/Film/Ball", "ballFrom": [260, 200],
                          "ballTo": [1500, 520], "arcHeight": 320}],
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
            {"type": "MainMenu", "background": "stars", "selectMode": "selectMode",
             "allPanels": ["selectMode"]},
        ]),
    ])


def menu_scene():
    return {
        "comment": "Generated by assets/scenes/authoring/build_menu.py: the menu above every hole. Its canvas "
                   "(opening, story splash, star field) and the interface live for the whole run.",
        "objects": [
            menu_canvas(),
            {"prefab": "InGameInterface"},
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
