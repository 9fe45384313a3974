"""Writes the settings and encyclopedia interface: the page, row and button prefabs
(WikiPage, HighScoreRow, AchievementRow, LanguageButton) and the testbed scene
testbeds/TestSettings that opens both panels on their own.

Run from anywhere: python3 assets/scenes/authoring/build_settings_ui.py"""
import json
import os

HERE = os.path.dirname(os.path.abspath(__file__))
ASSETS = os.path.normpath(os.path.join(HERE, "..", ".."))

DARK_BLUE = "#0B1523"
LIGHT_BLUE = "#6AA9BD"
ORANGE = "#CE7C37"
WHITE = "#F4F4F4"
GRAY = "#5B5B5B"
ROW = "#16253A"


def rect(anchor_min, anchor_max, pivot, pos, size):
    return {"type": "RectTransform", "anchorMin": anchor_min, "anchorMax": anchor_max, "pivot": pivot,
            "anchoredPosition": pos, "sizeDelta": size}


def at(anchor, pivot, pos, size):
    return rect(anchor, anchor, pivot, pos, size)


def fill(inset=0):
    return rect([0, 0], [1, 1], [0.5, 0.5], [0, 0], [-2 * inset, -2 * inset])


def text(value="", size=40, align="MiddleLeft", color=WHITE, key=None, overflow=None, **extra):
    parts = [{"type": "Text", "text": value, "fontSize": size, "alignment": align, "color": color,
              "raycastTarget": False, **extra}]
    if overflow:
        parts[0]["horizontalOverflow"] = overflow
    if key:
        parts.append({"type": "TextComponenetLocalization", "key": key})
    return parts


def image(color, size=None, radius=0, raycast=False, circle=False):
    part = {"type": "UIImage", "color": color, "raycastTarget": raycast}
    if circle:
        part["sprite"] = {"shape": {"kind": "Circle", "radius": size[0] / 2}}
    elif size:
        part["sprite"] = {"shape": {"kind": "RoundedRect", "size": size, "radius": radius}}
    return part


def node(name, components, children=(), **extra):
    out = {"name": name, "components": components}
    if children:
        out["children"] = list(children)
    out.update(extra)
    return out


# A button's target names the component itself (its id): an object's first behaviour is often its picture.
def button(name, pos, size, color, label_key, target, method, anchor=(0.5, 0.5), label_size=40, obj_id=None):
    n = node(name, [at(list(anchor), [0.5, 0.5], pos, size), image(color, size, 24, raycast=True),
                    {"type": "Button", "onClick": [{"target": target, "method": method}]}],
             [node("Label", [fill()] + text("", label_size, "MiddleCenter", WHITE, label_key))])
    if obj_id:
        n["id"] = obj_id
    return n


def write(rel, doc):
    path = os.path.join(ASSETS, rel)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1, ensure_ascii=False)
        f.write("\n")


# ---- prefabs -------------------------------------------------------------------------------------

def wiki_page():
    root = node("WikiPage", [
        at([0.5, 0.5], [0.5, 0.5], [0, 0], [1920, 1080]),
        {"type": "WikiEntry", "textField": "self/Content/Text", "title": "self/Content/Title",
         "label": "self/Content/Label", "picture": "self/Content/Picture"}],
        [node("Content", [fill(80)], [
            node("Label", [at([0, 1], [0, 1], [40, -30], [900, 60])] + text("", 40, "MiddleLeft", LIGHT_BLUE)),
            node("Title", [at([0, 1], [0, 1], [40, -90], [1100, 100])] +
                 text("", 80, "UpperLeft", WHITE, overflow="Overflow")),
            node("Text", [at([0, 1], [0, 1], [44, -210], [1120, 680])] +
                 text("", 30, "UpperLeft", WHITE, lineSpacing=1.1)),
            node("Picture", [at([1, 1], [1, 1], [-40, -230], [560, 240])] + [image("#FFFFFF")]),
        ])])
    root["id"] = "self"
    write("prefabs/WikiPage.json", {"comment": "Encyclopedia page: label, title, paragraphs and the hole's picture. "
                                               "Written by assets/scenes/authoring/build_settings_ui.py.",
                                    "root": root})


def high_score_row():
    cells = [("Index", 30, 100, "MiddleLeft"), ("Name", 150, 620, "MiddleLeft"), ("Score", 800, 180, "MiddleCenter"),
             ("Par", 1000, 180, "MiddleCenter"), ("Points", 1200, 180, "MiddleCenter")]
    root = node("HighScoreRow", [
        at([0.5, 1], [0.5, 1], [0, 0], [1400, 90]),
        {"type": "HighScoreListElement", "background": "self/Background", "levelIndex": "self/Index",
         "levelName": "self/Name", "levelScore": "self/Score", "levelPair": "self/Par", "levelPoints": "self/Points"}],
        [node("Background", [fill()] + [image(ROW, [1400, 90], 16)])] +
        [node(n, [at([0, 0.5], [0, 0.5], [x, 0], [w, 80])] + text("", 40, a, WHITE)) for n, x, w, a in cells])
    root["id"] = "self"
    write("prefabs/HighScoreRow.json", {"comment": "High-score row: number, hole, strokes, par and result. "
                                                   "Written by assets/scenes/authoring/build_settings_ui.py.",
                                        "root": root})


def achievement_row():
    root = node("AchievementRow", [
        at([0.5, 1], [0.5, 1], [0, 0], [1400, 130]),
        {"type": "AchievementTemplate", "achivementText": "self/Text", "flag": "self/Flag"}],
        [node("Flag", [at([0, 0.5], [0.5, 0.5], [70, 0], [70, 70])] + [image(GRAY, [70, 70], circle=True)]),
         node("Text", [at([0, 0.5], [0, 0.5], [140, 0], [1220, 120])] + text("", 36, "MiddleLeft", WHITE))])
    root["id"] = "self"
    write("prefabs/AchievementRow.json", {"comment": "Achievement row: its flag and its name and task. "
                                                     "Written by assets/scenes/authoring/build_settings_ui.py.",
                                          "root": root})


def language_button():
    root = node("LanguageButton", [
        at([0.5, 0.5], [0.5, 0.5], [0, 0], [700, 120]), image(ROW, [700, 120], 30, raycast=True), {"type": "Button"}],
        [node("Label", [fill()] + text("", 56, "MiddleCenter", WHITE))])
    root["id"] = "self"
    write("prefabs/LanguageButton.json", {"comment": "Language choice button. "
                                                     "Written by assets/scenes/authoring/build_settings_ui.py.",
                                          "root": root})


# ---- the testbed ---------------------------------------------------------------------------------

PAGE_SIZE = [1920, 860]


def page(name, component, children):
    n = node(name, [at([0.5, 0.5], [0.5, 0.5], [0, 0], PAGE_SIZE), component], children)
    n["id"] = name.lower()
    return n


def column(page_id, window_pos, window_size):
    return node("Column", [at([0.5, 1], [0.5, 1], window_pos, window_size), {"type": "RectMask2D"},
                           {"type": "SettingsVerticalScroll", "content": page_id + "/Column/Content"}],
                [node("Content", [at([0.5, 1], [0.5, 1], [0, 0], [window_size[0], 0])])])


def radio_switch(y):
    """The radio's sliding switch: a track, a fill that grows when on and a knob that travels."""
    return node("Radio", [at([0.5, 1], [0.5, 0.5], [0, y], [900, 110])], [
        node("Label", [at([0, 0.5], [0, 0.5], [0, 0], [640, 100])] + text("", 48, "MiddleLeft", WHITE,
                                                                          "SettingsRadioLabel")),
        node("Switch", [at([1, 0.5], [1, 0.5], [0, 0], [200, 90]), image(GRAY, [200, 90], 45, raycast=True),
                        {"type": "Button", "onClick": [{"target": "radioSwitch", "method": "SwitchState"}]},
                        {"type": "RadioButton", "id": "radioSwitch", "onPosition": [55, 0], "offPosition": [-55, 0],
                         "tween": "options/Radio/Switch/Knob", "fill": "options/Radio/Switch/Fill"}], [
            node("Fill", [at([0.5, 0.5], [0.5, 0.5], [0, 0], [200, 90]), image(ORANGE, [200, 90], 45)]),
            node("Knob", [at([0.5, 0.5], [0.5, 0.5], [-55, 0], [76, 76]), image(WHITE, [76, 76], circle=True),
                          {"type": "TweenPos", "rectTransform": "options/Radio/Switch/Knob"}])])])


def options_page():
    toggle = lambda name, y, key, comp: node(name, [at([0.5, 1], [0.5, 0.5], [0, y], [900, 110])], [
        node("Label", [at([0, 0.5], [0, 0.5], [0, 0], [640, 100])] + text("", 48, "MiddleLeft", WHITE, key)),
        node("Toggle", [at([1, 0.5], [1, 0.5], [0, 0], [110, 110]), image("#FFFFFF", raycast=True),
                        {"type": "Button", "onClick": [{"target": name.lower() + "Toggle", "method": comp[1]}]},
                        {"type": comp[0], "id": name.lower() + "Toggle", "img": "options/%s/Toggle" % name,
                         "activeSprite": {"shape": {"kind": "Circle", "radius": 50, "color": ORANGE}},
                         "inactiveSprite": {"shape": {"kind": "Circle", "radius": 50, "color": GRAY}}}])])
    return page("Options", {"type": "OptionsPanel", "radioSwitch": "options/Radio/Switch"}, [
        node("Sound", [at([0.5, 1], [0.5, 0.5], [-560, -430], [300, 600])], [
            node("Label", [at([0.5, 1], [0.5, 1], [0, 60], [300, 60])] +
                 text("", 44, "MiddleCenter", WHITE, "SettingsSoundLabel")),
            node("Track", [at([0.5, 0.5], [0.5, 0], [0, -240], [24, 480]), image(GRAY, [24, 480], 12, raycast=True),
                           {"type": "ScaleButtonSound", "rectTransform": "options/Sound/Track",
                            "handle": "options/Sound/Track/Handle"}],
                 [node("Handle", [at([0.5, 0], [0.5, 0.5], [0, 0], [80, 80]), image(ORANGE, [80, 80], circle=True)])]),
            node("Volume", [fill(), {"type": "ButtonForSouind", "soundVol": "options/Sound/Track"}])]),
        radio_switch(-120),
        toggle("Intro", -260, "SettingsIntroLabel", ("ButtonForIntro", "TurnIntroOnOff")),
        toggle("Cloud", -400, "SettingsCloudSyncLabel", ("ButtonForSync", "OnClick")),
        button("Reset", [0, -600], [520, 110], ORANGE, "SettingsResetButton", "resetPanel", "ShowResetPanel",
               anchor=(0.5, 1), obj_id="resetButton"),
    ])


def language_page():
    return page("Language", {"type": "LanguageSettings", "grid": "language/Grid"}, [
        node("Grid", [at([0.5, 0.5], [0.5, 0.5], [0, 0], [760, 600]),
                      {"type": "GridLayoutGroup", "cellSize": [700, 120], "spacing": [0, 30],
                       "constraint": "FixedColumnCount", "constraintCount": 1, "childAlignment": "MiddleCenter"}])])


def header(y):
    cells = [("HighScoreHoleHeader", 180, 620, "MiddleLeft"), ("HighScoreStrokesHeader", 830, 180, "MiddleCenter"),
             ("HighScoreParHeader", 1030, 180, "MiddleCenter"), ("HighScorePointsHeader", 1230, 180, "MiddleCenter")]
    return node("Header", [at([0.5, 1], [0.5, 1], [0, y], [1400, 70])],
                [node(k, [at([0, 0.5], [0, 0.5], [x - 30, 0], [w, 70])] + text("", 34, a, LIGHT_BLUE, k))
                 for k, x, w, a in cells])


def scores_page():
    return page("Scores", {"type": "SettingsHighScore", "hasVecticalList": True,
                           "verticalScroll": "scores/Column", "totalScore": "scores/Total"}, [
        header(-10), column("scores", [0, -90], [1400, 620]),
        node("Total", [at([0.5, 0], [0.5, 0], [0, 20], [1400, 90])] + text("", 48, "MiddleRight", ORANGE))])


def achievements_page():
    return page("Achievements", {"type": "AchievementsPanel", "hasVecticalList": True,
                                 "verticalScroll": "achievements/Column"}, [
        column("achievements", [0, -10], [1400, 700]),
        button("ShowAll", [0, 60], [700, 100], LIGHT_BLUE, "AchievementsShowAllButton", "achievements",
               "ShowGameCentar", anchor=(0.5, 0), label_size=36)])


def credits_page():
    spacers = [node("Spacer%d" % i, [at([0.5, 1], [0.5, 1], [0, 0], [1400, 200]),
                                     {"type": "CreditsVecticalListelement"}], id="spacer%d" % i) for i in (1, 2)]
    return page("Credits", {"type": "SettingsCreditsMenu", "hasVecticalList": True, "scrollText": "creditsText",
                            "verticalScroll": "credits/Column", "bufferElementList": ["spacer1", "spacer2"]}, [
        column("credits", [0, -10], [1400, 820]),
        node("CreditsText", [at([0.5, 1], [0.5, 1], [0, 0], [1400, 400]),
                             {"type": "Text", "text": "", "fontSize": 40, "alignment": "UpperCenter",
                              "color": WHITE, "raycastTarget": False, "lineSpacing": 1.1},
                             {"type": "CreditsVecticalListelement"}], id="creditsText")] + spacers)


TITLE_KEYS = ["SettingsOptionsTitle", "SettingsLanguageTitle", "SettingsHighScoreTitle", "SettingsAchievementsTitle",
              "SettingsCreditsTitle"]


def settings_panel():
    pages = [options_page(), language_page(), scores_page(), achievements_page(), credits_page()]
    titles = node("Titles", [at([0.5, 1], [0, 1], [-200, -40], [820, 90]), {"type": "RectMask2D"},
                             {"type": "SettingsScrollIndicator", "content": "settings/Titles/Strip",
                              "optionsList": ["settings/Titles/Strip/" + k for k in TITLE_KEYS]}],
                  [node("Strip", [at([0, 0.5], [0, 0.5], [0, 0], [0, 90]),
                                  {"type": "HorizontalLayoutGroup", "spacing": 60, "childForceExpandWidth": False},
                                  {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}],
                        [node(k, [at([0, 1], [0, 1], [0, 0], [100, 90])] + text("", 60, "MiddleLeft", WHITE, k, "Overflow"))
                         for k in TITLE_KEYS])])
    row = node("Pages", [at([0.5, 0], [0.5, 0], [0, 0], PAGE_SIZE), {"type": "RectMask2D"},
                         {"type": "SettingsHorizontalScroll", "content": "settings/Pages/Content",
                          "allButtons": ["options/Sound/Track", "options/Radio/Switch", "options/Intro/Toggle", "options/Cloud/Toggle",
                                         "resetButton", "settings/Exit"]}],
               [node("Content", [at([0, 0.5], [0, 0.5], [0, 0], [0, 860])])])
    exit_button = button("Exit", [-90, -90], [120, 120], ORANGE, None, "settingsPanel", "Close", anchor=(1, 1))
    exit_button["children"][0]["components"][1]["text"] = "X"
    exit_button["children"][0]["components"] = exit_button["children"][0]["components"][:2]
    panel = node("Settings", [fill(), {"type": "CanvasGroup"}, image(DARK_BLUE + "F5"),
                              {"type": "SettingsPanel", "id": "settingsPanel", "fadeContent": "settings", "indicator": "settings/Titles",
                               "horizontalScroll": "settings/Pages", "exitButt": "settings/Exit",
                               "settingsElements": [p["id"] for p in pages]}],
                 [titles, row, exit_button] + pages, id="settings")
    return panel


def reset_panel():
    return node("Reset", [fill(), {"type": "CanvasGroup"}, image("#000000C0", raycast=True),
                          {"type": "ResetPanel", "id": "resetPanel", "fadeContent": "reset", "settingsPanel": "settings",
                           "syncTextWarning": "reset/Box/Warning"}],
                [node("Box", [at([0.5, 0.5], [0.5, 0.5], [0, 0], [1100, 600]), image(ROW, [1100, 600], 40)], [
                    node("Question", [at([0.5, 1], [0.5, 1], [0, -50], [1000, 200])] +
                         text("", 48, "MiddleCenter", WHITE, "ResetQuestion")),
                    node("Warning", [at([0.5, 1], [0.5, 1], [0, -260], [1000, 80])] +
                         text("", 38, "MiddleCenter", ORANGE, "ResetCloudWarning")),
                    button("Yes", [-250, 100], [400, 110], ORANGE, "ResetConfirmButton", "resetPanel", "ResetProgress",
                           anchor=(0.5, 0)),
                    button("No", [250, 100], [400, 110], LIGHT_BLUE, "ResetCancelButton", "resetPanel", "Close",
                           anchor=(0.5, 0))])],
                id="reset", active=False)


def wiki_panel():
    exit_button = button("Exit", [-90, -90], [120, 120], ORANGE, None, "wikiPanel", "Close", anchor=(1, 1))
    exit_button["children"][0]["components"][1]["text"] = "X"
    exit_button["children"][0]["components"] = exit_button["children"][0]["components"][:2]
    return node("Wiki", [fill(), {"type": "CanvasGroup"}, image(DARK_BLUE + "F5"),
                         {"type": "WikiPanel", "id": "wikiPanel", "fadeContent": "wiki", "exitButt": "wiki/Exit",
                          "wikiContent": "wiki/Pages"}],
                [node("Pages", [at([0.5, 0.5], [0.5, 0.5], [0, 0], [1920, 1080]), {"type": "RectMask2D"},
                                {"type": "WikiContentLoader", "content": "wiki/Pages/Content",
                                 "exitButtonRect": "wiki/Exit", "dots": "wiki/Dots"}],
                      [node("Content", [at([0, 0.5], [0, 0.5], [0, 0], [0, 1080])])]),
                 node("Dots", [at([0.5, 0], [0.5, 0], [0, 50], [600, 40]), {"type": "HorziontalScrollIndicator",
                                                                        "content": "wiki/Dots/Row",
                                                                        "dot": "wiki/Dots/Dot"}],
                      [node("Row", [at([0.5, 0.5], [0.5, 0.5], [0, 0], [0, 40]),
                                    {"type": "HorizontalLayoutGroup", "spacing": 14, "childForceExpandWidth": False},
                                    {"type": "ContentSizeFitter", "horizontalFit": "PreferredSize"}]),
                       node("Dot", [at([0.5, 0.5], [0.5, 0.5], [0, 0], [24, 24]), image(WHITE, [24, 24], circle=True)],
                            active=False)]),
                 exit_button], id="wiki", active=False)


def testbed():
    with open(os.path.join(ASSETS, "scenes", "Start.json")) as f:
        start = json.load(f)
    keep = [o for o in start["objects"] if o.get("name") in ("SceneSwitcher", "LocalizationManager",
                                                             "CloudSyncManager", "AchievementManager")
            or o.get("prefab") in ("SoundManager", "PersistentAudio")]
    objects = [
        {"name": "Main Camera", "tag": "MainCamera", "position": [0, 0, -10],
         "components": [{"type": "Camera", "fieldOfView": 30, "backgroundColor": DARK_BLUE}]},
    ] + keep + [
        node("Canvas", [{"type": "RectTransform"}, {"type": "Canvas", "sortingOrder": 20},
                        {"type": "CanvasScalerScript"}],
             [settings_panel(), reset_panel(), wiki_panel()]),
        node("Testbed", [{"type": "TestSettingsBed", "settings": "settings", "wiki": "wiki"}]),
    ]
    write("scenes/testbeds/TestSettings.json", {
        "comment": "Settings and encyclopedia testbed: the settings open at start, Tab swaps to the encyclopedia. "
                   "Written by assets/scenes/authoring/build_settings_ui.py.",
        "objects": objects})


if __name__ == "__main__":
    wiki_page()
    high_score_row()
    achievement_row()
    language_button()
    testbed()
