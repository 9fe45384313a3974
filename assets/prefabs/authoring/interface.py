#!/usr/bin/env python3
"""Writes the persistent interface prefab (assets/prefabs/InGameInterface.json).

It is the canvas that lives for the whole run: the menu background, the two level lists and the side overlays
of the menu above the hole, the menu's buttons (close, settings, encyclopedia, zoom), the hole's heads-up
buttons (open and close over menu, restart, screenshot and radio), the splash wipe, the restart blackout and
the toast that shows where a screenshot went. Every icon is a vector shape drawn in a 100 x 100 box, so it
stays crisp at any size. Layout is in interface units of the 1920 x 1080 reference screen.

Run it after changing the layout; the game reads only the JSON it writes.
"""
import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PREFABS = os.path.normpath(os.path.join(HERE, ".."))

# The settings, reset and encyclopedia trees are written once, by the settings builder, for both this
# interface and the settings testbed.
sys.path.insert(0, os.path.normpath(os.path.join(HERE, "..", "..", "scenes", "authoring")))
import build_settings_ui  # noqa: E402

# The menu background per menu colour: light (ash dawn), medium (smoke noon), dark (night), bluish (cold morning).
MENU_COLORS = ["#E9D8C4", "#B9A48F", "#2B2E3A", "#8FB3C2"]
DARK = "#0B1523"
DISC = "#0B1523D9"
ICON = "#F4F4F4"
RING = "#F4F4F480"
ORANGE = "#CE7C37"
CARD = "#0B15239E"

BUTTON = 124.0
STEP = 148.0
MARGIN = 104.0


def rect(anchor=(0.5, 0.5), pos=(0, 0), size=(0, 0), pivot=(0.5, 0.5), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot), "anchoredPosition": list(pos), "sizeDelta": list(size)}


def full_screen():
    return rect((0, 0), (0, 0), (0, 0), anchor_max=(1, 1))


def image(color, shape=None, raycast=False, frame=(100, 100)):
    c = {"type": "UIImage", "color": color, "raycastTarget": raycast}
    if shape:
        c["sprite"] = {"shape": shape, "frame": list(frame)}
    return c


def poly(points, color=ICON):
    return {"kind": "Polygon", "points": [[round(x, 2), round(y, 2)] for x, y in points], "color": color}


def line(points, width, color=ICON, closed=False):
    return {"kind": "Line", "points": [[round(x, 2), round(y, 2)] for x, y in points], "width": width,
            "closed": closed, "color": color}


def circle(radius, color=ICON):
    return {"kind": "Circle", "radius": radius, "color": color}


def rounded(w, h, r, color=ICON):
    return {"kind": "RoundedRect", "size": [w, h], "radius": r, "color": color}


def arc(cx, cy, r, a0, a1, n=24):
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def shape_object(name, shape, size=BUTTON, pos=(0, 0), active=True):
    obj = {"name": name, "components": [rect(pos=pos, size=(size, size)), image(ICON, shape)]}
    if not active:
        obj["active"] = False
    return obj


# ---- icons (100 x 100 box, centred on 0) ---------------------------------------------------------------------


def icon_open():
    # Three bars: the row of buttons behind this one.
    return [shape_object("Bar%d" % i, rounded(46, 7, 3.5), pos=(0, y)) for i, y in enumerate((15, 0, -15))]


def icon_close():
    return [shape_object("Cross", line([(-16, -16), (16, 16)], 7)),
            shape_object("Cross2", line([(-16, 16), (16, -16)], 7))]


def icon_menu():
    # The level grid above the hole: four tiles under an arrow up.
    parts = [shape_object("Tile%d" % i, rounded(16, 16, 3), pos=(x * 0.01 * BUTTON, y * 0.01 * BUTTON))
             for i, (x, y) in enumerate(((-10, -2), (10, -2), (-10, -22), (10, -22)))]
    parts.append(shape_object("Arrow", poly([(-14, 14), (0, 28), (14, 14)])))
    return parts


def icon_restart():
    points = arc(0, 0, 20, 110, 400)
    end = points[-1]
    head = [(end[0] + 9, end[1] + 5), (end[0] - 9, end[1] + 9), (end[0] - 1, end[1] - 9)]
    return [shape_object("Arc", line(points, 7)), shape_object("Head", poly(head))]


def icon_camera():
    return [shape_object("Body", rounded(50, 34, 7), pos=(0, -0.03 * BUTTON)),
            shape_object("Top", rounded(20, 10, 3), pos=(0, 0.14 * BUTTON)),
            shape_object("Lens", circle(10, DARK), pos=(0, -0.03 * BUTTON)),
            shape_object("Glass", circle(5), pos=(0, -0.03 * BUTTON))]


def radio_parts(on):
    body = [shape_object("Body", rounded(48, 30, 6), pos=(0, -0.06 * BUTTON)),
            shape_object("Dial", circle(7, DARK), pos=(0.1 * BUTTON, -0.06 * BUTTON)),
            shape_object("Antenna", line([(-14, 10), (10, 28)], 4))]
    if not on:
        body.append(shape_object("Slash", line([(-26, -26), (26, 26)], 6, ORANGE)))
    return body


def icon_gear():
    teeth, points = 8, []
    for i in range(teeth * 4):
        a = 2 * math.pi * i / (teeth * 4)
        r = 24 if (i % 4) in (0, 1) else 17
        points.append((r * math.cos(a), r * math.sin(a)))
    return [shape_object("Gear", poly(points)), shape_object("Hub", circle(7, DARK))]


def icon_book():
    return [shape_object("Left", poly([(-26, -16), (-2, -20), (-2, 20), (-26, 22)])),
            shape_object("Right", poly([(2, -20), (26, -16), (26, 22), (2, 20)]))]


def icon_note():
    # Two quavers joined by a beam: the music player.
    return [shape_object("HeadLeft", circle(8), pos=(-0.12 * BUTTON, -0.14 * BUTTON)),
            shape_object("HeadRight", circle(8), pos=(0.14 * BUTTON, -0.1 * BUTTON)),
            shape_object("StemLeft", line([(-5, -14), (-5, 22)], 5), pos=(-0.12 * BUTTON + 3, 0)),
            shape_object("StemRight", line([(-5, -10), (-5, 26)], 5), pos=(0.14 * BUTTON + 3, 0)),
            shape_object("Beam", poly([(-14, 16), (18, 22), (18, 30), (-14, 24)]))]


def icon_help():
    # A question mark: the instructions page.
    hook = arc(0, 10, 13, 160, -90, 20)
    return [shape_object("Hook", line(hook + [(0, -6)], 7)), shape_object("Dot", circle(5), pos=(0, -0.2 * BUTTON))]


def icon_zoom_arrows():
    # Two chevrons pointing apart; the zoom button turns them over (a negative scale) to point together.
    return [shape_object("ArrowLeft", poly([(-30, 0), (-14, 14), (-14, -14)])),
            shape_object("ArrowRight", poly([(30, 0), (14, 14), (14, -14)]))]


# ---- buttons -----------------------------------------------------------------------------------------------


def disc(icon_children, extra_children=()):
    return {"name": "Disc", "components": [rect(size=(BUTTON, BUTTON)), image("#FFFFFF", circle(48, DISC))],
            "children": [{"name": "Ring", "components": [rect(size=(BUTTON, BUTTON)),
                                                         image(RING, line(arc(0, 0, 47, 0, 360, 48), 2.5, RING))]}]
            + list(icon_children) + list(extra_children)}


def on_click(method, target="gui"):
    return [{"target": target, "method": method}]


def hit_area(pos, anchor):
    return rect(anchor=anchor, pos=pos, size=(BUTTON, BUTTON))


def open_close_button(name, pos, anchor, icon, method, target="gui"):
    """An open or close button: the disc pops in and out and dims while it may not be used."""
    return {"name": name, "active": False, "components": [
        hit_area(pos, anchor), image("#FFFFFF00", raycast=True),
        {"type": "Button", "transition": "None", "onClick": on_click(method, target)},
        {"type": "OpenCloseMenuButton", "button": "./", "centerImage": "./Disc"}],
        "children": [disc(icon)]}


def slide_button(name, pos, anchor, offset, icon, method=None, kind="TweenFadeButtons", extra=None,
                 target="gui"):
    """A row button that slides out from under the open button while it fades in."""
    components = [hit_area(pos, anchor), image("#FFFFFF00", raycast=True), {"type": "CanvasGroup"},
                  {"type": "TweenPos", "time": 0.6, "curve": "easeInOut"}]
    button = {"type": "Button", "transition": "None"}
    if method:
        button["onClick"] = on_click(method, target)
    components.append(button)
    fields = {"type": kind, "id": name[0].lower() + name[1:] + "Button", "tween": "./", "activePos": list(pos), "posOffset": list(offset), "canvasGroup": "./"}
    fields.update(extra or {})
    components.append(fields)
    return {"name": name, "active": False, "components": components, "children": [disc(icon)]}


def resolve(value, path):
    if isinstance(value, str) and value.startswith("./"):
        rest = value[2:]
        return path + ("/" + rest if rest else "")
    if isinstance(value, list):
        return [resolve(v, path) for v in value]
    if isinstance(value, dict):
        return {k: resolve(v, path) for k, v in value.items()}
    return value


def fix_self_paths(obj, path):
    """"./" in a reference means the object itself; written out as its path from the root."""
    obj["components"] = [resolve(c, path) for c in obj.get("components", [])]
    for child in obj.get("children", []):
        fix_self_paths(child, path + "/" + child["name"])


def hole_buttons():
    anchor = (1, 1)
    x0, y = -MARGIN, -MARGIN
    row = [("Menu", icon_menu(), "ShowMenu"), ("Restart", icon_restart(), "Resetlevel"),
           ("Screenshot", icon_camera(), "TakeScreenshot")]
    children = [open_close_button("Open", (x0, y), anchor, icon_open(), "ShowIngameMenuButtons"),
                open_close_button("Close", (x0, y), anchor, icon_close(), "HideIngameMenuButtons")]
    for k, (name, icon, method) in enumerate(row, start=1):
        children.append(slide_button(name, (x0 - STEP * k, y), anchor, (STEP * k, 0), icon, method))
    k = len(row) + 1
    radio = slide_button("Radio", (x0 - STEP * k, y), anchor, (STEP * k, 0), [], "RadioButtonClick",
                         kind="ButtonForRadio", target="radioButton",
                         extra={"activeRadio": "./Disc/On", "inactiveRadio": "./Disc/Off", "image": "./Disc"})
    radio["children"] = [disc([{"name": "On", "components": [rect(size=(BUTTON, BUTTON))],
                                "children": radio_parts(True)},
                               {"name": "Off", "active": False, "components": [rect(size=(BUTTON, BUTTON))],
                                "children": radio_parts(False)}])]
    children.append(radio)
    names = [c["name"] for c in children]
    return {"name": "IngameButtons", "components": [
        full_screen(),
        {"type": "IngameButtons", "openButton": "self/Hud/IngameButtons/Open",
         "closeButton": "self/Hud/IngameButtons/Close",
         "buttons": ["self/Hud/IngameButtons/" + n for n in names[2:]]}], "children": children}


def menu_buttons():
    anchor = (1, 1)
    x0, y = -MARGIN, -MARGIN
    children = [open_close_button("Close", (x0, y), anchor, icon_close(), "CloseMenu"),
                slide_button("Settings", (x0 - STEP, y), anchor, (STEP, 0), icon_gear(), "ShowSettinsPanel"),
                slide_button("Encyclopedia", (x0 - 2 * STEP, y), anchor, (2 * STEP, 0), icon_book(), "ShowWiki"),
                slide_button("Music", (x0 - 3 * STEP, y), anchor, (3 * STEP, 0), icon_note(), "ShowMusicPlayer"),
                slide_button("Help", (x0 - 4 * STEP, y), anchor, (4 * STEP, 0), icon_help(), "ShowInstructions")]
    zoom = {"name": "Zoom", "active": False, "components": [
        hit_area((MARGIN, MARGIN), (0, 0)), image("#FFFFFF00", raycast=True), {"type": "CanvasGroup"},
        {"type": "Button", "transition": "None", "onClick": on_click("ZoomButtonPressed")},
        {"type": "LevelSelectZoomButton", "canvasGroup": "./",
         "arrows": ["./Disc/ArrowLeft", "./Disc/ArrowRight"]}],
        "children": [disc(icon_zoom_arrows())]}
    children.append(zoom)
    return {"name": "MenuButtons", "components": [
        full_screen(),
        {"type": "IngameButtons", "closeButton": "self/MenuButtons/Close",
         "buttons": ["self/MenuButtons/Settings", "self/MenuButtons/Encyclopedia", "self/MenuButtons/Music",
                     "self/MenuButtons/Help", "self/MenuButtons/Zoom"]}],
        "children": children}


def level_grid():
    return {"name": "LevelGrid", "active": False, "components": [
        rect(size=(1920, 1080)), {"type": "CanvasGroup"},
        {"type": "SelectLevelScroll", "rectTransform": "./", "content": "./Content", "canvasGroup": "./",
         "buttonPrefab": "SelectLevelButton"}],
        "children": [card((1920, 520), (0, 40)), {"name": "Content", "components": [rect()]}]}


def card(size, pos):
    """A dark glass behind a list, so that its light texts read on every menu colour."""
    return {"name": "Card", "components": [rect(pos=pos, size=size),
                                           image(CARD, rounded(size[0], size[1], 36), frame=size)]}


def level_pages():
    dot = {"name": "Dot", "active": False, "components": [
        rect(size=(40, 40)), {"type": "UIImage", "raycastTarget": False,
                              "sprite": {"shape": circle(12, "#FFFFFF"), "frame": [40, 40]}}]}
    dots = {"name": "Dots", "components": [
        rect(anchor=(0.5, 0), pos=(0, 50), size=(40, 40)),
        {"type": "HorziontalScrollIndicator", "content": "./Row", "dot": "./Dot"}],
        "children": [{"name": "Row", "components": [rect(anchor=(0, 0.5), pivot=(0, 0.5), size=(0, 40))]}, dot]}
    return {"name": "LevelPages", "active": False, "components": [
        rect(size=(1920, 1080)), {"type": "RectMask2D"},
        {"type": "FullScreenLevelScroll", "rectTransform": "./", "content": "./Content", "dots": "./Dots",
         "elementPrefab": "FullScreenLevelPage"}],
        "children": [card((1800, 960), (0, -30)), {"name": "Content", "components": [rect()]}, dots]}


def overlay(name, left):
    anchor, anchor_max = ((0, 0), (0, 1)) if left else ((1, 0), (1, 1))
    return {"name": name, "active": False, "components": [
        rect(anchor=anchor, anchor_max=anchor_max, pivot=(0 if left else 1, 0.5), size=(150, 0)),
        {"type": "UIImage", "color": MENU_COLORS[0] + "E6", "raycastTarget": False}]}


def toast():
    return {"name": "Toast", "active": False, "components": [
        rect(anchor=(0.5, 0), pos=(0, 140), size=(1500, 130)),
        image(DARK + "E6", rounded(1500, 130, 26), frame=(1500, 130))],
        "children": [{"name": "Text", "components": [
            rect(size=(1440, 120)),
            {"type": "Text", "text": "", "fontSize": 32, "alignment": "MiddleCenter", "color": ICON,
             "raycastTarget": False}]}]}


def over_menu_panels():
    """The full-screen panels the menu opens, drawn over the menu and the hole's buttons; all start closed."""
    settings = build_settings_ui.settings_panel()
    settings["active"] = False
    return [settings, build_settings_ui.reset_panel(), build_settings_ui.wiki_panel()]


# ---- the first hole's tutorial and the instructions page ----------------------------------------------------

HINT_GOLD = "#F2B45A"


def group(alpha=0.0):
    return {"type": "CanvasGroup", "alpha": alpha, "interactable": False, "blocksRaycasts": False}


def plate(size):
    return {"name": "Plate", "components": [rect(size=size), image("#FFFFFF", rounded(size[0], size[1], 24, PLATE),
                                                                   frame=size)]}


def hint(name, kind, anchor, pos, size, key, text_value, marker=None, extra=None, text_pos=(60, 0),
         text_size=(840, 96), font=40, alignment="MiddleLeft"):
    path = "self/Tutorial/Ingame/" + name
    fields = {"type": kind, "fadeTime": 0.4, "fadeContent": path, "title": path + "/Title", "repeatInterval": 1.4}
    fields.update(extra or {})
    children = [plate(size)] + ([marker] if marker else []) + [
        label("Title", rect(pos=text_pos, size=text_size), text_value, font, alignment=alignment, key=key)]
    return {"name": name, "components": [rect(anchor=anchor, pos=pos, size=size), group(), fields],
            "children": children}


def tutorial_layer():
    """The hint layer over the hole (press, drag, the first-stop hint pointing at the open button, skip) and
    the instructions page; one InstructionsPanel drives both."""
    # Room for the longest language (German wraps the drag hint at 840 units otherwise).
    ring = {"name": "Finger", "components": [rect(pos=(-430, 0), size=(76, 76)),
                                             image(HINT_GOLD, line(arc(0, 0, 40, 0, 360, 32), 9, "#FFFFFF"))]}
    pull = {"name": "Pull", "components": [rect(pos=(-430, 0), size=(96, 60)),
                                           image(HINT_GOLD, line([(40, 0), (-40, 0), (-18, 22), (-40, 0),
                                                                  (-18, -22)], 7, "#FFFFFF"), frame=(96, 60))]}
    # The extra hint sits under the hole's open button and points up at it.
    pointer = {"name": "Pointer", "components": [rect(anchor=(1, 1), pos=(-44, 60), size=(70, 90)),
                                                 image(HINT_GOLD, poly([(0, 45), (30, 5), (10, 5), (10, -45),
                                                                        (-10, -45), (-10, 5), (-30, 5)], "#FFFFFF"),
                                                       frame=(70, 90))]}
    press = hint("Press", "InstructionPulseStep", (0.5, 0), (0, 250), (1000, 100), "TutorialPressHint",
                 "Touch and hold to aim", ring,
                 {"pulseTarget": "self/Tutorial/Ingame/Press/Finger", "pulseScale": 0.3, "pulseTime": 0.6})
    drag = hint("Drag", "InstructionStep", (0.5, 0), (0, 134), (1000, 100), "TutorialDragHint",
                "Pull back, then let go to shoot", pull)
    extra = hint("Extra", "InstructionStep", (1, 1), (-560, -290), (1000, 150), "TutorialExtraHint",
                 "The golfer walks, or flies, to his ball.\nThe menu button is up top.", pointer,
                 text_pos=(0, 0), text_size=(940, 140), font=38, alignment="MiddleCenter")
    extra["components"][0]["pivot"] = [0.5, 0.5]
    skip = {"name": "Skip", "components": [
        rect(anchor=(1, 0), pivot=(1, 0), pos=(-48, 48), size=(300, 84)), group(),
        image("#FFFFFF", rounded(300, 84, 42, PLATE), raycast=True, frame=(300, 84)),
        {"type": "Button", "transition": "None", "onClick": on_click("SkipTasks", "instructionsPanel")}],
        "children": [label("Title", rect(size=(280, 80)), "Skip", 36, key="TutorialSkipButton")]}
    ingame = {"name": "Ingame", "components": [full_screen(), group()], "children": [press, drag, extra, skip]}
    return {"name": "Tutorial", "id": "tutorial", "components": [
        full_screen(),
        {"type": "InstructionsPanel", "id": "instructionsPanel", "fadeContent": "self/Instructions", "fadeTime": 0.5,
         "ingameContent": "self/Tutorial/Ingame",
         "ingameSteps": ["self/Tutorial/Ingame/Press", "self/Tutorial/Ingame/Drag"],
         "extraStep": "self/Tutorial/Ingame/Extra", "skipControl": "self/Tutorial/Ingame/Skip"}],
        "children": [ingame]}


def instructions_page():
    """How to play: the three hints again, as a page (the main menu's, and the menu's help button)."""
    rows = [("Press", "TutorialPressHint", "Touch and hold to aim"),
            ("Drag", "TutorialDragHint", "Pull back, then let go to shoot"),
            ("Walk", "TutorialExtraHint", "The golfer walks, or flies, to his ball.\nThe menu button is up top.")]
    children = [label("Title", rect(anchor=(0.5, 1), pos=(0, -150), size=(1400, 120)), "How to play", 80,
                      key="InstructionsTitle")]
    for i, (name, key, value) in enumerate(rows):
        y = 170 - i * 190
        children.append({"name": name, "components": [rect(pos=(0, y), size=(1300, 160)),
                                                      image("#FFFFFF", rounded(1300, 160, 30, PLATE),
                                                            frame=(1300, 160))],
                         "children": [{"name": "Number", "components": [
                             rect(anchor=(0, 0.5), pos=(90, 0), size=(100, 100)),
                             image("#FFFFFF", circle(48, ORANGE))],
                             "children": [label("Digit", rect(size=(100, 100)), str(i + 1), 54)]},
                             label("Text", rect(pos=(70, 0), size=(1040, 150)), value, 42, alignment="MiddleLeft",
                                   key=key)]})
    children.append({"name": "Close", "components": [
        rect(anchor=(0.5, 0), pos=(0, 120), size=(480, 110)),
        image("#FFFFFF", rounded(480, 110, 55, ORANGE), raycast=True, frame=(480, 110)),
        {"type": "Button", "transition": "None", "onClick": on_click("Close", "instructionsPanel")}],
        "children": [label("Label", rect(size=(460, 100)), "Close", 46, key="InstructionsCloseButton")]})
    return {"name": "Instructions", "active": False, "components": [
        full_screen(), {"type": "CanvasGroup", "alpha": 0}, image("#0B1523F5", raycast=True)],
        "children": children}


# ---- the music player over the menu -------------------------------------------------------------------------

SONGS = ["Ashes on the Green", "Jet Pack Lullaby", "Last Station Waltz"]
PLATE = "#0E0C12B8"


def label(name, rect_, value, size, color=ICON, alignment="MiddleCenter", key=None):
    comps = [rect_, {"type": "Text", "text": value, "fontSize": size, "alignment": alignment, "color": color,
                     "raycastTarget": False, "horizontalOverflow": "Wrap"}]
    if key:
        comps.append({"type": "TextComponenetLocalization", "key": key})
    return {"name": name, "components": comps}


def round_button(name, pos, size, icon, method, target="musicPanel", active=True, second=None):
    obj = {"name": name, "components": [
        rect(pos=pos, size=(size, size)), image("#FFFFFF", circle(48, DISC), raycast=True),
        {"type": "Button", "transition": "None", "onClick": on_click(method, target)}],
        "children": [{"name": "Icon", "components": [rect(size=(size, size)), image(ICON, icon)]}]}
    if second:
        obj["children"].append({"name": "Icon2", "components": [rect(size=(size, size)), image(ICON, second)]})
    if not active:
        obj["active"] = False
    return obj


def slider(name, pos, width, base, extra=()):
    """A horizontal slider: its track takes the touches, the fill and the knob follow the value."""
    return {"name": name, "components": [
        rect(pos=pos, size=(width, 60)), image("#FFFFFF00", raycast=True),
        {"type": "Slider", "fillRect": base + "/Fill", "handleRect": base + "/Knob", "direction": "LeftToRight",
         "value": 0.5}] + list(extra),
        "children": [
            {"name": "Track", "components": [rect(size=(width, 14)),
                                             image("#FFFFFF", rounded(width, 14, 7, "#F4F4F440"),
                                                   frame=(width, 14))]},
            {"name": "Fill", "components": [rect(anchor=(0, 0.5), anchor_max=(0.5, 0.5), pivot=(0, 0.5),
                                                 size=(0, 14)),
                                            {"type": "UIImage", "color": ORANGE, "raycastTarget": False}]},
            {"name": "Knob", "components": [rect(anchor=(0.5, 0.5), size=(52, 52)),
                                            image("#FFFFFF", circle(48, ICON), frame=(100, 100))]}]}


def music_player():
    """The menu's music player: a card over the menu, its player on an object that stays active."""
    base = "self/MusicPlayer/Card"
    box = base + "/Box"
    ring = {"name": "Progress", "components": [
        rect(pos=(-330, 40), size=(300, 300)),
        {"type": "CircleFill", "handleHolder": box + "/Progress/HandleHolder", "circleFill": box + "/Progress/Fill"}],
        "children": [
        {"name": "Back", "components": [rect(size=(300, 300)),
                                        image("#FFFFFF", line(arc(0, 0, 44, 0, 360, 64), 5, "#F4F4F433"))]},
        {"name": "Fill", "components": [rect(size=(300, 300)),
                                        dict(image("#FFFFFF", line(arc(0, 0, 44, 0, 360, 64), 6, ORANGE)),
                                             fillMethod="Radial360", fillOrigin=2,
                                             fillClockwise=False, fillAmount=0)]},
        {"name": "HandleHolder", "components": [rect(size=(300, 300))], "children": [
            {"name": "Handle", "components": [rect(pos=(0, 132), size=(30, 30)),
                                              image("#FFFFFF", circle(48, ICON))]}]},
        label("Timer", rect(size=(260, 80)), "0:00", 54)]}
    # The half ring's centre is the middle of its bottom edge, where a half-round fill turns.
    half = [(x, y - 25) for x, y in arc(0, 0, 40, 180, 0, 32)]
    # Mirrored, so that the gauge (its handle turns counter-clockwise) fills from the left as the slider does.
    gauge = {"name": "VolumeGauge", "scale": [-1, 1, 1], "components": [
        rect(pos=(330, 10), size=(200, 100)),
        {"type": "HalfCircleFill", "handleHolder": box + "/VolumeGauge/HandleHolder",
         "circleFill": box + "/VolumeGauge/Fill"}],
        "children": [
        {"name": "Back", "components": [rect(size=(200, 100)),
                                        image("#FFFFFF", line(half, 8, "#F4F4F433"), frame=(100, 50))]},
        {"name": "Fill", "components": [rect(size=(200, 100)),
                                        dict(image("#FFFFFF", line(half, 8, "#6AA9BD"), frame=(100, 50)),
                                             fillMethod="Radial180", fillOrigin=0, fillClockwise=False,
                                             fillAmount=0.5)]},
        {"name": "HandleHolder", "components": [rect(pos=(0, -50), size=(10, 10))], "children": [
            {"name": "Handle", "components": [rect(pos=(80, 0), size=(26, 26)),
                                              image("#FFFFFF", circle(48, ICON))]}]}]}
    play = poly([(-14, -20), (22, 0), (-14, 20)])
    pause = [poly([(-16, -20), (-4, -20), (-4, 20), (-16, 20)]), poly([(4, -20), (16, -20), (16, 20), (4, 20)])]
    nxt = [poly([(-18, -18), (10, 0), (-18, 18)]), poly([(12, -18), (18, -18), (18, 18), (12, 18)])]
    prev = [poly([(18, -18), (-10, 0), (18, 18)]), poly([(-12, -18), (-18, -18), (-18, 18), (-12, 18)])]
    pause_button = round_button("Pause", (-330, -250), 130, pause[0], "Pause", active=False)
    pause_button["children"].append({"name": "Icon2", "components": [rect(size=(130, 130)), image(ICON, pause[1])]})
    card = {"name": "Card", "active": False, "components": [full_screen(), {"type": "CanvasGroup", "alpha": 0},
                                                           image("#0B1523B0", raycast=True)], "children": [
        {"name": "Box", "components": [rect(size=(1240, 760)), image("#FFFFFF", rounded(1240, 760, 40, "#0B1523F2"),
                                                                      frame=(1240, 760))], "children": [
            label("Album", rect(anchor=(0.5, 1), pos=(0, -70), size=(1100, 60)), "", 36, "#F4F4F4B0"),
            label("Song", rect(anchor=(0.5, 1), pos=(0, -130), size=(1100, 80)), "", 58),
            ring,
            round_button("Prev", (-500, -250), 100, prev[0], "PlayPrev", second=prev[1]),
            round_button("Play", (-330, -250), 130, play, "Play"),
            pause_button,
            round_button("Next", (-160, -250), 100, nxt[0], "PlayNext", second=nxt[1]),
            gauge,
            slider("Volume", (330, -120), 380, box + "/Volume"),
            label("RadioLabel", rect(pos=(330, -210), size=(380, 60)), "Radio", 38, "#F4F4F4B0",
                  key="SettingsRadioLabel"),
            slider("RadioVolume", (330, -280), 380, box + "/RadioVolume",
                   [{"type": "ButtonVolRadio", "soundVol": box + "/RadioVolume"}]),
            round_button("Exit", (560, 320), 90, line([(-16, -16), (16, 16)], 7), "Close")]}]}
    card["children"][0]["children"][-1]["children"].append(
        {"name": "Icon2", "components": [rect(size=(90, 90)), image(ICON, line([(-16, 16), (16, -16)], 7))]})
    player = {"type": "RadioPlayer", "fadeContent": base, "fadeTime": 0.4, "timer": box + "/Progress/Timer",
              "visualTimer": box + "/Progress", "visualVolume": box + "/VolumeGauge",
              "albumName": box + "/Album", "songName": box + "/Song", "volumeControl": box + "/Volume",
              "audioSource": "musicSource", "songs": SONGS, "playButton": box + "/Play",
              "pauseButton": box + "/Pause"}
    return {"name": "MusicPlayer", "id": "music", "components": [
        full_screen(), {"type": "AudioSource", "id": "musicSource", "volume": 0.6, "bypassReverbZones": True},
        player, {"type": "MusicPlayerPanel", "id": "musicPanel", "player": "music"}],
        "children": [card]}


def prefab():
    children = [
        {"name": "MenuBackground", "active": False,
         "components": [full_screen(), {"type": "UIImage", "color": MENU_COLORS[0], "raycastTarget": False}]},
        level_grid(),
        level_pages(),
        overlay("OverlayLeft", True),
        overlay("OverlayRight", False),
        menu_buttons(),
        {"name": "Hud", "components": [full_screen(), {"type": "CanvasGroup"}], "children": [hole_buttons()]},
        tutorial_layer(),
    ] + over_menu_panels() + [music_player(), instructions_page()] + [
        {"name": "CircleSplash", "active": False,
         "components": [rect(anchor=(0, 0), size=(0, 0)), {"type": "CircleSplash"}]},
        {"name": "Blackout", "active": False, "components": [
            full_screen(), {"type": "CanvasGroup", "alpha": 0}, {"type": "UIImage", "color": "#000000",
                                                               "raycastTarget": True}]},
        toast(),
    ]
    for child in children:
        fix_self_paths(child, "self/" + child["name"])
    gui = {"type": "InGameGui", "id": "gui", "fadeContent": "self/Hud",
           "menuColors": MENU_COLORS, "menuBackground": "self/MenuBackground",
           "overlayLeft": "self/OverlayLeft", "overlayRight": "self/OverlayRight",
           "circleSplash": "self/CircleSplash", "ingameButtons": "self/Hud/IngameButtons",
           "menuButtons": "self/MenuButtons", "fullScreenScroll": "self/LevelPages",
           "selectLevelScroll": "self/LevelGrid", "zoomButton": "self/MenuButtons/Zoom",
           "blacoutImage": "self/Blackout", "resetLevelbutton": "self/Hud/IngameButtons/Restart",
           "cameraButton": "self/Hud/IngameButtons/Screenshot", "canvas": "self",
           "shareToast": "self/Toast/Text", "shareToastPanel": "self/Toast",
           "settingsPanel": "settings", "wikiPanel": "wiki", "musicPlayer": "music",
           "instructions": "tutorial",
           "buttonLisctForScrolls": ["self/MenuButtons/Close", "self/MenuButtons/Settings",
                                     "self/MenuButtons/Encyclopedia", "self/MenuButtons/Music",
                                     "self/MenuButtons/Help", "self/MenuButtons/Zoom"]}
    root = {"id": "self", "name": "InGameInterface", "components": [
        full_screen(), {"type": "Canvas", "sortingOrder": 10}, {"type": "CanvasScalerScript"}, gui],
        "children": children}
    return {"comment": "Generated by assets/prefabs/authoring/interface.py; edit that and run it again.",
            "root": root}


if __name__ == "__main__":
    with open(os.path.join(PREFABS, "InGameInterface.json"), "w") as f:
        json.dump(prefab(), f, indent=1)
        f.write("\n")
