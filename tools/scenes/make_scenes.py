#!/usr/bin/env python3
"""Writes the game's two scene files from the layout tables below:
content/scenes/First.json (the menu) and content/scenes/Scene.json (the game
screen). Sixty panel buttons, five levels and their wiring are data, so they
are described once here and written out; the panels themselves, their
levels, characters and music are the rows of game/screens/panel_registry.h,
read from there. Run it after changing a table and commit what it writes:

    python3 tools/scenes/make_scenes.py            # rewrite the files
    python3 tools/scenes/make_scenes.py --check    # exit 1 if one is stale
    python3 tools/scenes/make_scenes.py --panels   # the panels' names, in carousel order

docs/scenes.md explains the trees and the two coordinate spaces. Python 3
standard library only."""

import argparse
import json
import math
import os
import re
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUTPUT = os.path.join(ROOT, "content", "scenes")

# The languages table: a localized picture is one picture per row, in its
# order, named with the row's ending ("_en").
with open(os.path.join(ROOT, "content", "languages.json"), encoding="utf-8") as _table:
    LANGUAGES = json.load(_table)["languages"]
ENDINGS = [language["pictures"] for language in LANGUAGES]


def note_icon(index):
    """Note button INDEX's picture, or one per language where they name it
    differently."""
    names = tuple(f"{index:02d}_{language['notes'][index]}" for language in LANGUAGES)
    return names[0] if len(set(names)) == 1 else names

# ---------------------------------------------------------------------------
# Coordinates. The reference view is 720 x 1280 pixels, y down from the top.
# The world camera shows 7.2 x 12.8 units around (0, 0): 100 pixels a unit.
# The UI canvas is 720 x 1280 units around its centre, y up.


def world(x, y):
    """A point of the reference view as world units."""
    return [round((x - 360) / 100, 4), round((640 - y) / 100, 4)]


def canvas(x, y):
    """A point of the reference view as canvas units from the canvas centre."""
    return [x - 360, 640 - y]


# ---------------------------------------------------------------------------
# Building blocks of the scene file format (docs/scene-format.md).


class Ref(str):
    """An object path; every one is checked against the finished tree."""


# Stands in a Ref for the path of the object whose component holds it, for
# parts built before they know where they go (a cloud group names its clouds).
HERE = "{here}"


def obj(name, *components, children=(), tag=None, active=None, at=None, rotation=None, scale=None, rect=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    transform = {}
    if at is not None:
        transform["position"] = at
    if rotation is not None:
        transform["rotation"] = [0, 0, rotation]
    if scale is not None:
        transform["scale"] = scale if isinstance(scale, list) else [scale, scale]
    if transform:
        o["transform"] = transform
    if rect is not None:
        o["rect"] = rect
    if components:
        o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def comp(kind, fields=None, enabled=None):
    c = {"kind": kind}
    if enabled is not None:
        c["enabled"] = enabled
    if fields:
        c["fields"] = fields
    return c


def rect(at, size, anchor=None, pivot=None):
    """A rectangle of `size` placed by its pivot (its centre unless given)
    at `at` from its anchor (the parent's centre unless given)."""
    r = {}
    if anchor:
        r["anchorMin"] = r["anchorMax"] = list(anchor)
    if pivot:
        r["pivot"] = list(pivot)
    r.update({"anchoredPosition": at, "sizeDelta": size})
    return r


FULL_SCREEN = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}


def picture(path):
    return "pictures/" + path


def image(path=None, color=None, raycast=None):
    fields = {}
    if path:
        fields["sprite"] = picture(path)
    if color is not None:
        fields["color"] = color
    if raycast is not None:
        fields["raycastTarget"] = raycast
    return comp("Image", fields)


def call(target, kind, operation, argument=None):
    c = {"target": Ref(target), "kind": kind, "operation": operation}
    if argument is not None:
        c["argument"] = argument
    return c


def button(*calls, feedback=True):
    """A button calling `calls` on a click; it draws pressed while held
    unless `feedback` is off."""
    fields = {"onClick": list(calls)}
    if not feedback:
        fields["pressFeedback"] = False
    return comp("Button", fields)


def sprite(path, layer, order=0, color=None):
    fields = {"sprite": picture(path), "sortingLayerName": layer, "sortingOrder": order}
    if color is not None:
        fields["color"] = color
    return comp("SpriteRenderer", fields)


def character(skeleton, animation="idle", order=0, skin=None):
    fields = {"skeletonData": "skeletons/" + skeleton}
    if animation:
        fields.update({"startingAnimation": animation, "loop": True})
    if skin:
        fields["initialSkin"] = skin
    return [comp("SkeletalAnimation", fields),
            comp("SortingLayerSettings", {"LayerName": "Character", "sortingOrder": order})]


def music_source(name, clip=None, play=False):
    fields = {"loop": True, "playOnAwake": play}
    if clip:
        fields["clip"] = clip
    return obj(name, comp("AudioSource", fields), tag="Music")


TRANSPARENT = [1, 1, 1, 0]
HIDDEN = "Ignore"  # the level leaves these alone; their panel brings them out


def particles(name, fields, at=None, rotation=None, tag=None):
    settings = {"playOnAwake": False, "sortingLayerName": "Effects"}
    settings.update(fields)
    return obj(name, comp("ParticleSystem", settings), at=at, rotation=rotation, tag=tag)


def fading(alpha=0.9):
    """Particles that keep their colour and fade out as they die."""
    return [{"time": 0, "color": [1, 1, 1, alpha]}, {"time": 0.7, "color": [1, 1, 1, alpha]},
            {"time": 1, "color": [1, 1, 1, 0]}]


def clouds(name, at, pictures, speed, band, width=11):
    """Clouds drifting right from local x 0 (off the left edge) to `width`."""
    members = [obj(f"Cloud{i}", sprite(f"scenery/clouds/{p}", "Default", -1),
                   comp("Animator", {"controller": "anim/sway"}), tag="RandomAnim", at=[x, y])
               for i, (p, x, y) in enumerate(pictures)]
    drifting = [{"ObjTransform": Ref(f"{HERE}/Cloud{i}"), "Speed": speed * (1 + 0.25 * i)}
                for i in range(len(pictures))]
    return obj(name, comp("CloudsAnimaton", {"Clouds": drifting, "YExtends": band, "XExtends": width,
                                             "Mode": "Right"}),
               children=members, at=at)


def cameras():
    """The base view clears the screen to the sky and fixes the 9:16 shape
    (it draws no world layer: BaseView gives it 800-unit orthographics);
    the main camera shows the world at 100 pixels a unit over it."""
    return [
        obj("BaseView", comp("Camera", {"depth": -1, "backgroundColor": "#bfe3ff", "cullingMask": 0}),
            comp("BaseView")),
        obj("MainCamera", comp("Camera", {"orthographicSize": 6.4, "depth": 0, "clearFlags": "Nothing"}),
            tag="MainCamera"),
    ]


def cover():
    """The full-screen cover on top of everything; it fades away at start."""
    return obj("CoverCanvas", comp("Canvas", {"sortingOrder": 10}),
               children=[obj("Cover", image("ui/cover"), rect=FULL_SCREEN)])


# ---------------------------------------------------------------------------
# The game screen's panels: the rows of the game's panel table, in carousel
# order, each a dict of its fields (name, level, character, music, clip,
# defaultItem, outfit) as written there.

REGISTRY = os.path.join(ROOT, "game", "screens", "panel_registry.h")


def read_panel_rows(path=REGISTRY):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    rows = {}
    for constant, body in re.findall(r"inline constexpr PanelRow (k\w+)\{(.*?)\};", text, re.S):
        fields = re.findall(r"^\s*\.(\w+) = ([^,\n]+),", body, re.M)
        rows[constant] = {field: json.loads(value) if value[0] in '"-0123456789' else value
                          for field, value in fields}
    order = re.search(r"kPanels = \{(.*?)\};", text, re.S)
    if not rows or not order:
        sys.exit(f"{path}: no PanelRow rows and kPanels to read")
    return [rows[constant] for constant in re.findall(r"&(k\w+)", order.group(1))]


PANEL_ROWS = read_panel_rows()
STARTING_PANEL = PANEL_ROWS[0]["name"]

# Each panel's buttons, by panel name: the button picture folder, the display
# tint, and the twelve button pictures by index. A tuple of pictures is one
# per language: the notes are named as each language's row names them (the
# last two read A#, B in English and B, H, the letters a Russian parent knows).
PANEL_BUTTONS = {
    "InstrumentPanel": ("instruments", "ui/display_instruments",
                        ["00_drum", "01_electric_guitar", "02_keytar", "03_cymbals", "04_violin", "05_contrabass",
                         "06_saxophone", "07_trumpet", "08_tambourine", "09_dance_folk", "10_dance_pop",
                         "11_dance_ska"]),
    "ColorPanel": ("colors", "ui/display_colors",
                   ["00_purple", "01_blue", "02_brown", "03_light_blue", "04_red", "05_yellow", "06_orange",
                    "07_pink", "08_green", "09_rainbow", "10_rainbow_tune1", "11_rainbow_tune2"]),
    "NumberPanel": ("numbers", "ui/display_numbers",
                    ["00_digit_1", "01_digit_2", "02_digit_3", "03_digit_4", "04_digit_5", "05_digit_6",
                     "06_digit_7", "07_digit_8", "08_digit_9", "09_digit_0", "10_tune1", "11_tune2"]),
    "MusicPanel": ("notes", "ui/display_notes", [note_icon(i) for i in range(12)]),
    "AnimalPanel": ("animals", "ui/display_animals",
                    ["00_cow", "01_sheep", "02_dog", "03_cat", "04_octopus", "05_elephant", "06_penguin",
                     "07_lion", "08_whale", "09_owl", "10_parrot", "11_dragon"]),
}
if sorted(PANEL_BUTTONS) != sorted(row["name"] for row in PANEL_ROWS):
    sys.exit(f"make_scenes.py: the buttons of {sorted(PANEL_BUTTONS)} are not those of the panels in {REGISTRY}")
PANELS = [(row["name"], *PANEL_BUTTONS[row["name"]]) for row in PANEL_ROWS]
PANEL_SPACING = 800  # the carousel's wrap-around assumes it
DISPLAY_CENTRE = (360, 839)
DISPLAY_SIZE = [640, 470]  # a panel's size
BUTTON_COLUMNS = [138, 286, 434, 582]
BUTTON_ROWS = [691, 839, 987]
BOTTOM_KEYS = ["ui/key_star", "ui/key_smile", "ui/key_call", "ui/key_hangup"]
QUIT_KEY = 3  # the hang-up key quits; under the toddler lock only when a grown-up holds it
BOTTOM_KEYS_X = [135, 285, 435, 585]
BOTTOM_KEYS_Y = 1182

CONTROLLER = "GameController"
GAME = "Canvas/Game"
PANELS_PATH = GAME + "/Display/GamePanels"
SETTINGS = "SettingsCanvas/Settings"


def panel(index, name, folder, display, icons):
    buttons = []
    for i, icon in enumerate(icons):
        x, y = BUTTON_COLUMNS[i % 4], BUTTON_ROWS[i // 4]
        at = [x - DISPLAY_CENTRE[0], DISPLAY_CENTRE[1] - y]
        pictures = [f"buttons/{folder}/{name}" for name in ([icon] if isinstance(icon, str) else icon)]
        localized = [comp("LocalizatedImage", {"LocalSprites": [picture(path) for path in pictures]})]
        buttons.append(obj(f"Button{i}", image("ui/button_base"),
                           button(call(CONTROLLER, "GameButtonsController", "OnGameButtonClick", i)),
                           children=[obj("Icon", image(pictures[0], raycast=False),
                                         *(localized if len(pictures) > 1 else []),
                                         rect=rect([0, 3], [104, 104]))],
                           rect=rect(at, [124, 124])))
    return obj(name, image(display), tag="Panel", children=buttons,
               rect=rect([PANEL_SPACING * index, 0], DISPLAY_SIZE))


def arrow(name, side, picture_path, opposite_phase):
    """The idle prompt wiggles the arrow; its picture pulses all the while,
    the two arrows in turn."""
    pulse = comp("ScrollButtons", {"SyncFlag": opposite_phase, "SpeedTime": 0.9, "ScaleKof": 1.1,
                                   "FirstColor": "#ffffff", "SecondColor": "#fff2a8"})
    return obj(name, button(call(CONTROLLER, "SwipeScript", "OnSwipeButtonClick", side)),
               comp("Animator", {"controller": "anim/arrow_wiggle"}),
               children=[obj("Picture", image(picture_path), pulse, rect=FULL_SCREEN)],
               rect=rect(canvas(40 if side < 0 else 680, DISPLAY_CENTRE[1]), [64, 112]))


def phone():
    """The cartoon phone: body, the display with the panel strip in it, the
    arrows on the display's sides and the bottom bar's keys. SceneSwitcher
    scales it up from 0.9 when the game starts. The display stays put and
    masks the strip, so a sliding panel is cut at its edge instead of
    covering the phone; the arrows, half outside it, are not under it."""
    strip = obj("GamePanels", children=[panel(i, *p) for i, p in enumerate(PANELS)],
                rect=rect([0, 0], DISPLAY_SIZE))
    display = obj("Display", comp("RectMask"), children=[strip], rect=rect(canvas(*DISPLAY_CENTRE), DISPLAY_SIZE))
    keys = [obj(f"BottomButton{i}", image(path),
                button(call(CONTROLLER, "GameButtonsController", "OnBottomPanelButtonClick", i)),
                *([comp("GrownUpHold")] if i == QUIT_KEY else []),
                rect=rect(canvas(BOTTOM_KEYS_X[i], BOTTOM_KEYS_Y), [110, 110]))
            for i, path in enumerate(BOTTOM_KEYS)]
    return obj("Game", children=[
        obj("Phone", image("ui/phone_body"), rect=rect([0, 0], [720, 704], anchor=(0.5, 0), pivot=(0.5, 0))),
        display,
        arrow("ArrowLeft", -1, "ui/arrow_left", False),
        arrow("ArrowRight", 1, "ui/arrow_right", True),
        *keys,
    ], rect=FULL_SCREEN, scale=0.9)


def top_strip():
    return [
        obj("BackButton", image("ui/back_button"), button(call(CONTROLLER, "SceneSwitcher", "OnSwitchButtonClick", 0)),
            rect=rect(canvas(70, 70), [110, 110])),
        obj("SettingsButton", image("ui/gear_button"), button(call(SETTINGS, "GameSettings", "ShowSettings")),
            comp("GrownUpHold"), rect=rect(canvas(650, 70), [110, 110])),
    ]


def slider(name, row_y, property_name):
    """The knob travels over the track less half a knob at each end, so at
    either end it stays over the track and inside its row."""
    path = f"{SETTINGS}/Body/{name}"
    knob = 76
    return obj(name, image("ui/slider_track"),
               comp("Slider", {"minValue": 0, "maxValue": 1, "value": 1,
                               "fillRect": Ref(path + "/Fill"), "handleRect": Ref(path + "/HandleSlideArea/Handle"),
                               "onValueChanged": [call(SETTINGS, "GameSettings", property_name)]}),
               children=[obj("Fill", image("ui/slider_fill", raycast=False), rect=FULL_SCREEN),
                         obj("HandleSlideArea", children=[
                             obj("Handle", image("ui/slider_handle"), rect=rect([0, 0], [knob, knob]))],
                             rect={"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [-knob, 0]})],
               rect=rect([60, row_y], [380, 44]))


def settings_panel():
    """Hidden above the screen; it slides down to the middle over a dimmer.
    Rows, top to bottom: voice volume, sound volume, language, developer page
    beside the recording mode's entry."""
    rows = [170, 20, -130, -280]  # the row centres of ui/settings_panel
    hide = call(SETTINGS, "GameSettings", "HideSettings")
    body = obj("Body", image("ui/settings_panel"), children=[
        obj("VoiceIcon", image("ui/icon_voice", raycast=False), rect=rect([-200, rows[0]], [96, 96])),
        slider("VoiceSlider", rows[0], "VoiceVolume"),
        obj("SoundIcon", image("ui/icon_sound", raycast=False), rect=rect([-200, rows[1]], [96, 96])),
        slider("SoundSlider", rows[1], "SoundVolume"),
        obj("LangSwitch", image(color=TRANSPARENT), button(call(SETTINGS, "GameSettings", "OnSwichLangButtonClick")),
            children=[obj(language["badgeObject"], image(f"ui/badge_{language['pictures']}", raycast=False),
                          rect=FULL_SCREEN) for language in LANGUAGES],
            rect=rect([0, rows[2]], [170, 110])),
        obj("CornerButton", image("ui/corner/corner_button"), button(call(CORNER, "ParentCorner", "Open")),
            comp("GrownUpHold", {"always": True}), rect=rect([-190, rows[3]], [110, 110])),
        obj("SiteButton", image("ui/site_button"), button(call(SETTINGS, "GameSettings", "OnSiteButtonClock")),
            comp("GrownUpHold"), rect=rect([0, rows[3]], [110, 110])),
        obj("SettingsCloseButton", image("ui/close_button"), button(hide), rect=rect([262, 332], [90, 90])),
    ], rect=rect([0, 0], [600, 760]))
    badges = {language["badgeField"]: Ref(SETTINGS + "/Body/LangSwitch/" + language["badgeObject"])
              for language in LANGUAGES}
    fields = {**badges,
              "VoiceSlider": Ref(SETTINGS + "/Body/VoiceSlider"), "SoundSlider": Ref(SETTINGS + "/Body/SoundSlider"),
              "Panel": Ref(SETTINGS), "Hider": Ref(SETTINGS + "/Hider")}
    # The dimmer covers the screen: shrinking under a finger would show the screen's edges undimmed.
    hider = obj("Hider", image("ui/dim", color=TRANSPARENT), button(hide, feedback=False), active=False,
                rect=rect([0, 0], [720, 1280]))
    return obj("SettingsCanvas", comp("Canvas", {"sortingOrder": 5}), children=[
        obj("Settings", comp("GameSettings", fields), children=[hider, body], rect=rect([0, 1100], [600, 760])),
    ])


SLEEP = "SleepCanvas/Dimmer"
CORNER = "CornerCanvas/Corner"
CORNER_LIMITS = [0, 10, 15, 20, 30, 45, 60]  # CornerSettings::kLimits
CORNER_RESTS = [0, 2, 5, 10, 20, 30]  # CornerSettings::kRests


def corner_row(name, y, less, more, first):
    """A setting's row: its picture and words on top, then minus, the
    minutes and plus, big enough for a hurried grown-up's thumb."""
    return obj(name, children=[
        obj("Icon", image(f"ui/corner/icon_{name[:-3].lower()}", raycast=False), rect=rect([-214, 60], [120, 120])),
        obj("Words", image(f"ui/corner/label_{name[:-3].lower()}_en", raycast=False),
            comp("LocalizatedImage", {"LocalSprites": [picture(f"ui/corner/label_{name[:-3].lower()}_{lang}")
                                                       for lang in ENDINGS]}),
            rect=rect([60, 60], [400, 70])),
        obj("Less", image("ui/corner/less"), button(call(CORNER, "ParentCorner", less)), rect=rect([-180, -55], [120, 120])),
        obj("Value", image(first, raycast=False), rect=rect([-10, -55], [140, 100])),
        obj("Unit", image("ui/corner/unit_en", raycast=False),
            comp("LocalizatedImage", {"LocalSprites": [picture(f"ui/corner/unit_{lang}") for lang in ENDINGS]}),
            rect=rect([85, -62], [110, 70])),
        obj("More", image("ui/corner/more"), button(call(CORNER, "ParentCorner", more)), rect=rect([200, -55], [120, 120])),
    ], rect=rect([0, y], [568, 250]))


def minutes_pictures(choices):
    return [picture("ui/corner/off" if m == 0 else f"ui/corner/minutes_{m}") for m in choices]


def corner_canvas():
    """The parent's corner, over the settings panel: the day's play-time
    limit, the rest when nobody plays, and the recording mode's row, which
    shows once that mode gives the corner its entry."""
    page = CORNER + "/Page"
    recording = obj("RecordingRow", image("ui/corner/row"), button(call(CORNER, "ParentCorner", "OpenRecording")),
                    active=False, children=[
                        obj("Icon", image("ui/corner/icon_record", raycast=False), rect=rect([-180, 0], [120, 120])),
                        obj("Words", image("ui/corner/label_record_en", raycast=False),
                            comp("LocalizatedImage", {"LocalSprites": [picture(f"ui/corner/label_record_{lang}")
                                                                       for lang in ENDINGS]}),
                            rect=rect([60, 0], [400, 70]))],
                    rect=rect([0, -315], [568, 250]))
    body = obj("Body", image("ui/corner/panel"), children=[
        obj("Title", image("ui/corner/title_en", raycast=False),
            comp("LocalizatedImage", {"LocalSprites": [picture(f"ui/corner/title_{lang}") for lang in ENDINGS]}),
            rect=rect([-30, 452], [520, 90])),
        obj("CornerCloseButton", image("ui/close_button"), button(call(CORNER, "ParentCorner", "Close")),
            rect=rect([252, 452], [110, 110])),
        corner_row("LimitRow", 245, "LimitLess", "LimitMore", "ui/corner/off"),
        corner_row("RestRow", -35, "RestLess", "RestMore", "ui/corner/off"),
        recording,
    ], rect=rect([0, 0], [640, 1060]))
    fields = {"Page": Ref(page), "LimitValue": Ref(page + "/Body/LimitRow/Value"),
              "LimitUnit": Ref(page + "/Body/LimitRow/Unit"), "RestValue": Ref(page + "/Body/RestRow/Value"),
              "RestUnit": Ref(page + "/Body/RestRow/Unit"), "RecordingRow": Ref(page + "/Body/RecordingRow"),
              "Phone": Ref(CONTROLLER), "LimitPictures": minutes_pictures(CORNER_LIMITS),
              "RestPictures": minutes_pictures(CORNER_RESTS)}
    return obj("CornerCanvas", comp("Canvas", {"sortingOrder": 7}), children=[
        obj("Corner", comp("ParentCorner", fields), comp("RecordingEntry", {"Settings": Ref(SETTINGS)}), children=[
            obj("Page", image("ui/corner/backdrop"), active=False, children=[body], rect=FULL_SCREEN)],
            rect=FULL_SCREEN)])


def sleep_canvas():
    """What the phone shows once the day's play is over: a dimmer over the
    phone whose presses only hush, a twinkle, the sleeper's dreams, and the
    gear again on top, the grown-up's way to the gate that wakes it."""
    hush = call(CONTROLLER, "WindDown", "Hush")
    dimmer = obj("Dimmer", image("ui/dim", color=TRANSPARENT), button(hush, feedback=False), active=False,
                 rect=rect([0, 0], [720, 1280]), children=[
                     obj("Twinkle", image("scenery/fx/sparkle_star", raycast=False), active=False,
                         rect=rect([0, 300], [96, 96])),
                     obj("Dreams", image("ui/dreams", color=TRANSPARENT, raycast=False), active=False,
                         rect=rect(canvas(540, 190), [180, 150])),
                     obj("SleepSettingsButton", image("ui/gear_button"),
                         button(call(SETTINGS, "GameSettings", "ShowSettings")), comp("GrownUpHold"),
                         rect=rect(canvas(650, 70), [110, 110])),
                 ])
    return obj("SleepCanvas", comp("Canvas", {"sortingOrder": 3}), children=[dimmer])


# ---------------------------------------------------------------------------
# The stage: one level per panel, in carousel order. Backdrops cover the top
# 600 pixels; characters stand with their feet at y 560.

BACKDROP_AT = world(360, 300)
FEET = 560
STAGE = "Stage"


def backdrop(path):
    return obj("Backdrop", sprite(path, "Background"), at=BACKDROP_AT)


def item(index, *children, tag=None, components=()):
    return obj(str(index), *components, children=children, tag=tag)


def instrument_level():
    here = f"{STAGE}/Instruments/Level/0"
    lamps = [("pink", 150), ("blue", 290), ("green", 430), ("yellow", 570)]
    # The beams sweep behind the player; the star over the stage spins and
    # stays lit when the show stops.
    show = obj("StageShow", comp("Animator", {"controller": "anim/stage_show"}, enabled=False), tag=HIDDEN, children=[
        *[obj(f"beam_{colour}", sprite(f"scenery/stage/beam_{colour}", "Default", 2, TRANSPARENT),
              tag=HIDDEN, at=world(x, 30)) for colour, x in lamps],
        obj("svet_myzuka_2", sprite("scenery/fx/sparkle_star", "Default", 3), tag=HIDDEN, at=world(360, 118),
            scale=1.6),
        particles("ConfettiLeft", confetti("#ff78b8"), at=world(220, 560), rotation=12, tag=HIDDEN),
        particles("ConfettiRight", confetti("#ffd62e"), at=world(500, 560), rotation=-12, tag=HIDDEN),
    ])
    sparkles = particles("Sparkles", {
        "looping": True, "duration": 1, "rateOverTime": 14, "startLifetime": 1.4, "startSpeed": 1.6,
        "startSize": 0.3, "shape": "Cone", "radius": 1.1, "angle": 12, "gravityModifier": 0.05,
        "sprite": picture("scenery/fx/sparkle_star"), "colorOverLifetime": fading()},
        at=[0, -1.2], rotation=180, tag=HIDDEN)
    stage = item(0,
                 backdrop("scenery/stage/backdrop"),
                 obj("FloorLight", sprite("scenery/stage/floor_light", "Default", 1, TRANSPARENT), tag=HIDDEN,
                     at=world(360, 548)),
                 obj("SpeakerLeft", *character("speaker", animation=None), at=world(112, 586)),
                 obj("SpeakerRight", *character("speaker", animation=None), at=world(608, 586), scale=[-1, 1]),
                 obj("TopLight", sprite("scenery/stage/top_light", "Default", 1, TRANSPARENT), tag=HIDDEN,
                     at=world(360, 0), children=[sparkles]),
                 show)
    studio = {"TopLight": Ref(here + "/TopLight"), "FloorLight": Ref(here + "/FloorLight"),
              "Animator": Ref(here + "/StageShow"), "TopParticleSystems": [Ref(here + "/TopLight/Sparkles")],
              "FloorParticleSystems": [Ref(here + "/StageShow/ConfettiLeft"), Ref(here + "/StageShow/ConfettiRight")]}
    boxes = [Ref(here + "/SpeakerLeft"), Ref(here + "/SpeakerRight")]
    player = obj("Player", *character("player", order=5),
                 comp("Chimera", {"skeletonDataSource": "skeletons/player",
                                  "attachmentPath": "instrument/electric_guitar", "targetSlot": "instrument"}),
                 at=world(360, FEET))
    return obj("Instruments", children=[obj("Level", children=[stage]), player]), studio, boxes


def confetti(colour):
    return {"looping": True, "duration": 1, "rateOverTime": 9, "startLifetime": 2.0, "startSpeed": 5,
            "startSize": 0.15, "startColor": colour, "shape": "Cone", "radius": 0.2, "angle": 28,
            "gravityModifier": 0.35, "sprite": picture("scenery/fx/confetti"), "colorOverLifetime": fading()}


COLOURS = ["purple", "blue", "brown", "light_blue", "red", "yellow", "orange", "pink", "green"]


def colour_level():
    rainbow = obj("Rainbow", sprite("scenery/colors/rainbow", "Default", 0, TRANSPARENT),
                  comp("BoxCollider2D", {"size": [6.0, 3.3], "offset": [0, 1.75]}, enabled=False),
                  comp("RainBowTap"), comp("Animator", {"controller": "anim/rainbow_glow"}, enabled=False),
                  tag=HIDDEN, at=world(360, 470))
    sparkles = particles("RainbowSparkles", {
        "looping": True, "duration": 1, "rateOverTime": 10, "startLifetime": 1.6, "startSpeed": 0.4,
        "startSize": 0.34, "shape": "Circle", "radius": 2.6, "sprite": picture("scenery/fx/sparkle_star"),
        "colorOverLifetime": fading()}, at=world(360, 300), tag=HIDDEN)
    sky = clouds("Clouds", world(-150, 110), [("cloud_2", 2.2, 0), ("cloud_1", 7.4, -0.5)], 0.3, 0.35)
    items = [item(i, backdrop(f"scenery/colors/{c}")) for i, c in enumerate(COLOURS)]
    items.append(item(9, backdrop("scenery/colors/rainbow_sky"), sky, rainbow, sparkles))
    girl = obj("Girl", *character("girl", order=5), at=world(360, FEET))
    return obj("Colors", children=[obj("Level", children=items), girl])


BALL_COLUMNS = [-1.55, 1.55]  # world x where the balls drop, beside the cheerleader


def number_level():
    # The grass has a low crown, so landed balls roll off to the sides and leave the view.
    ground = obj("Ground", sprite("scenery/cheer/ground", "Default"),
                 comp("EdgeCollider2D", {"points": [[-3.3, -0.02], [-1.6, 0.1], [0, 0.14], [1.6, 0.1], [3.3, -0.02]],
                                         "friction": 0.3}),
                 tag="Ground", at=world(360, FEET))
    # Clouds in the balls' columns squash and sparkle when a ball falls through.
    puffs = [obj(f"BallCloud{i}", *character("ball_cloud", animation=None, order=1, skin=skin),
                 comp("BoxCollider2D", {"isTrigger": True, "size": size}), at=[x, 4.6])
             for i, (x, skin, size) in enumerate([(BALL_COLUMNS[0], "small", [1.7, 1.0]),
                                                  (BALL_COLUMNS[1], None, [2.4, 1.4])])]
    field = item(0, backdrop("scenery/cheer/field"), *puffs, ground, tag="Music",
                 components=[comp("AudioSource", {"clip": "cheer/Pompon", "loop": False, "playOnAwake": False})])
    cheerleader = obj("Cheerleader", *character("cheerleader", "idlepompon", order=5), at=world(360, FEET))
    return obj("Numbers", children=[obj("Level", children=[field]), cheerleader])


# The jumping note symbols carry no letter; they keep the Russian buttons' names.
NOTE_PICTURES = [icon if isinstance(icon, str) else icon[1] for icon in PANEL_BUTTONS["MusicPanel"][2]]


def note_level():
    here = f"{STAGE}/Notes/Level/0"
    symbols = []
    for i, name in enumerate(NOTE_PICTURES):
        # An arch over the girl's head, between the back and settings buttons.
        x = 150 + i * 38.2
        y = 142 - 22 * math.sin(math.pi * i / 11)
        symbols.append(obj(f"Note{i:02d}", sprite(f"scenery/keys/note_{name}", "Foreground", i),
                           at=world(round(x, 1), round(y, 1)), scale=0.66))
    burst = {"looping": False, "duration": 1, "bursts": [{"time": 0, "count": 5}], "rateOverTime": 0,
             "startLifetime": 1.3, "startSpeed": 2.2, "startSize": 0.55, "shape": "Cone", "radius": 0.3,
             "angle": 35, "gravityModifier": 0.12, "colorOverLifetime": fading(1)}
    speakers = [obj(f"Speaker{side}", sprite("scenery/keys/speaker", "Default", 2), at=world(x, 350), scale=0.86,
                    children=[particles("NoteBurst", dict(burst, sprite=picture(f"scenery/fx/note_{n}")),
                                        at=[0, 0.9], tag=HIDDEN)])
                for side, x, n in [("Left", 84, 2), ("Right", 636, 3)]]
    keys = item(0, backdrop("scenery/keys/backdrop"), *speakers, obj("Symbols", children=symbols))
    notes = {"Note": [Ref(f"{here}/Symbols/Note{i:02d}") for i in range(12)],
             "NoteParticleSystems": [Ref(f"{here}/SpeakerLeft/NoteBurst"), Ref(f"{here}/SpeakerRight/NoteBurst")]}
    girl = obj("Girl", *character("girl", order=5), at=world(360, FEET))
    return obj("Notes", children=[obj("Level", children=[keys]), girl]), notes


def animal(name, at, shared=False, shown=True, order=5, scale=None):
    """An animal's skeleton on an object named after it. In an item shared by
    several animals each is tagged Ignore: the panel shows the pressed one."""
    components = [*character(name.lower(), order=order)]
    if shared:
        components.append(comp("MeshRenderer", {"sortingLayerName": "Character", "sortingOrder": order},
                               enabled=shown))
    return obj(name, *components, tag=HIDDEN if shared else None, at=world(*at), scale=scale)


def animal_level():
    farm = (300, FEET)
    spout = particles("Spout", {
        "looping": False, "duration": 1, "bursts": [{"time": 0, "count": 36}], "rateOverTime": 0,
        "startLifetime": 1.1, "startSpeed": 3.8, "startSize": 0.2, "startColor": "#5aaaf5", "shape": "Cone",
        "radius": 0.15, "angle": 32, "gravityModifier": 0.8, "sprite": picture("scenery/fx/sparkle_dot"),
        "colorOverLifetime": fading()}, at=world(420, 210), tag=HIDDEN)  # the top of the whale's spout
    bubbles = particles("Bubbles", {
        "looping": True, "duration": 2, "rateOverTime": 2.5, "startLifetime": 4, "startSpeed": 0.7,
        "startSize": 0.26, "startColor": [1, 1, 1, 0.75], "shape": "Cone", "radius": 3.2, "angle": 6,
        "sprite": picture("scenery/fx/sparkle_dot"), "colorOverLifetime": fading(0.8)}, at=world(360, 590))
    fireflies = particles("Fireflies", {
        "looping": True, "duration": 2, "rateOverTime": 3, "startLifetime": 3.5, "startSpeed": 0.25,
        "startSize": 0.22, "startColor": "#fff38a", "shape": "Circle", "radius": 2.8,
        "sprite": picture("scenery/fx/sparkle_dot"), "colorOverLifetime": fading(1)}, at=world(360, 280))
    items = [
        item(0, backdrop("scenery/animals/0_farm"),
             clouds("Clouds", world(-150, 90), [("cloud_3", 3.0, 0)], 0.22, 0.3),
             animal("Cow", farm, shared=True), animal("Sheep", farm, shared=True, shown=False),
             animal("Dog", farm, shared=True, shown=False), animal("Cat", farm, shared=True, shown=False)),
        item(1, backdrop("scenery/animals/1_under_sea"), bubbles, animal("Octopus", (360, FEET))),
        item(2, backdrop("scenery/animals/2_savanna"), animal("Elephant", (340, FEET), shared=True),
             animal("Lion", (340, FEET), shared=True, shown=False)),
        item(3, backdrop("scenery/animals/3_ice"), animal("Penguin", (360, FEET))),
        item(4, backdrop("scenery/animals/4_ocean"),
             clouds("Clouds", world(-150, 80), [("cloud_2", 4.5, 0)], 0.25, 0.25), animal("Whale", (360, FEET)),
             spout),
        # The owl and the parrot sit on their branches.
        item(5, backdrop("scenery/animals/5_night"), fireflies, animal("Owl", (250, 346), scale=0.85)),
        item(6, backdrop("scenery/animals/6_jungle"), animal("Parrot", (400, 372))),
        item(7, backdrop("scenery/animals/7_mountains"), animal("Dragon", (360, FEET))),
    ]
    return obj("Animals", children=[obj("Level", children=items)])


def levels_field():
    levels = []
    for row in PANEL_ROWS:
        name, character = row["level"], row["character"]
        level = {"Default": row["defaultItem"], "LevelObject": Ref(f"{STAGE}/{name}/Level"),
                 "Animation": Ref(f"{STAGE}/{name}/{character}") if character else None,
                 "BackAudioClip": row["clip"], "AudioSource": Ref(f"Sounds/{row['music']}")}
        levels.append(level)
    return levels


def ball_pool():
    ball = {"name": "Ball", "components": [
        sprite("scenery/balls/red", "Foreground", 5),
        comp("Rigidbody2D", {"bodyType": "Dynamic", "gravityScale": 1}),
        comp("CircleCollider2D", {"radius": 0.38, "bounciness": 0.55, "friction": 0.4, "density": 1}),
        comp("Ball", {"Time": 0.08})]}
    return obj("BallPool", comp("BallPool", {"Count": 12, "GenerateTime": 0.35, "SidesX": BALL_COLUMNS,
                                             "BallTemplate": ball}))


def game_scene():
    instruments, studio, boxes = instrument_level()
    colours = colour_level()
    notes_level, notes = note_level()
    controller = obj(CONTROLLER,
                     comp("LevelsSettings", {"Levels": levels_field()}),
                     comp("SceneSwitcher", {"Game": Ref(GAME),
                                            "GamePanels": [Ref(f"{PANELS_PATH}/{p[0]}") for p in PANELS],
                                            "FadeImage": Ref("CoverCanvas/Cover")}),
                     comp("SwipeScript", {"GamePanels": Ref(PANELS_PATH),
                                          "CurrentPanel": Ref(f"{PANELS_PATH}/{STARTING_PANEL}")}),
                     comp("GameButtonsController", {
                         "SoundBoxes": boxes,
                         "Sounds": {"SupportersClip": "cheer/Supporters", "Pompon": "cheer/Pompon",
                                    "JumpClips": ["cheer/Jump1", "cheer/Jump2", "cheer/Jump3"],
                                    "AudioSources": [Ref("Sounds/CheerSupporters"), Ref("Sounds/CheerSpare"),
                                                     Ref("Sounds/CheerJumps")]},
                         "Studio": studio, "NotesPanel": notes, "WaitTime": 13,
                         "Swipes": [Ref(GAME + "/ArrowLeft"), Ref(GAME + "/ArrowRight")],
                         "Pool": Ref("BallPool")}),
                     comp("AudioSource", {"loop": False, "playOnAwake": False}),
                     comp("WindDown", {"Lullaby": "music/Lullaby", "Shh": "knopki/Shh",
                                       "Source": Ref("Sounds/SleepMusic"), "Dimmer": Ref(SLEEP),
                                       "Twinkle": Ref(SLEEP + "/Twinkle"), "Dreams": Ref(SLEEP + "/Dreams"),
                                       "Settings": Ref(SETTINGS)}))
    stage = obj(STAGE, children=[
        obj("GameBackground", sprite("ui/game_background", "Background", -10)),
        instruments, colours, number_level(), notes_level, animal_level()])
    sounds = obj("Sounds", children=[
        *[music_source(row["music"]) for row in PANEL_ROWS],
        *[obj(name, comp("AudioSource", {"loop": False, "playOnAwake": False}), tag="Music")
          for name in ("CheerSupporters", "CheerSpare", "CheerJumps")],
        obj("SleepMusic", comp("AudioSource", {"loop": False, "playOnAwake": False}), tag="Music")])
    ui = obj("Canvas", comp("Canvas", {"sortingOrder": 0}), children=[phone(), *top_strip()])
    return {"comment": "The game screen: the cartoon phone with its five panels over the stage of their levels. "
                       "Written by tools/scenes/make_scenes.py; docs/scenes.md tells its tree.",
            "objects": [*cameras(), controller, stage, sounds, ball_pool(), ui, sleep_canvas(), settings_panel(),
                        corner_canvas(), cover()]}


# ---------------------------------------------------------------------------
# The menu.


def balloon(name, colour, x, y, speed):
    """A balloon rising through the sky; a tap pops it and its parent's
    animator starts it again from the bottom."""
    return obj(name, comp("Animator", {"controller": "anim/balloon_float", "speed": speed}), at=world(x, y),
               children=[obj("Balloon", sprite(f"scenery/balloons/{colour}", "Default", 2),
                             comp("CircleCollider2D", {"radius": 0.45, "offset": [0, 1.05]}), comp("PopBalloons"))])


def menu_scene():
    bear = obj("Bear", *character("menu", order=5), at=world(360, 905))
    controller = obj("Menu", comp("MenuController", {
        "Animation": Ref("Bear"), "BPanel": Ref("Canvas/BottomPanel"), "MenuAudioSource": Ref("MenuMusic"),
        "msLoadingPanel": Ref("Canvas/LoadingPanel"), "FadeImage": Ref("CoverCanvas/Cover")}))
    background = obj("Background", comp("SpriteRenderer", {"sortingLayerName": "Background", "sortingOrder": -10}),
                     comp("ImageLoader", {"Asset": picture("ui/menu/background.png"), "Pivot": [0.5, 0.5]}))
    sky = clouds("Clouds", world(-150, 200), [("cloud_1", 3.2, 0), ("cloud_3", 8.6, 0.5)], 0.25, 0.6)
    panel = obj("BottomPanel", image("ui/menu/bottom_panel"), children=[
        obj("PlayButton", image("ui/menu/play_button"), button(call("Menu", "MenuController", "OnPlayButtonClick")),
            comp("ScrollButtons", {"SyncFlag": False, "SpeedTime": 0.7, "ScaleKof": 1.08, "FirstColor": "#ffffff",
                                   "SecondColor": "#eaffea"}),
            rect=rect([0, 0], [240, 240])),
        obj("RateButton", image("ui/menu/rate_button"), button(call("Menu", "MenuController", "OnRateButtonClick")),
            comp("GrownUpHold"), rect=rect([258, -8], [140, 140])),
    ], rect=rect([0, -170], [720, 300], anchor=(0.5, 0)))
    badge = obj("LanguageBadge", image("ui/badge_en", raycast=False),
                comp("LocalizatedImage", {"LocalSprites": [picture(f"ui/badge_{lang}") for lang in ENDINGS]}),
                rect=rect(canvas(82, 62), [102, 66]))
    loading = obj("LoadingPanel", image("ui/menu/loading_panel"), active=False, rect=rect([0, 40], [560, 320]))
    ui = obj("Canvas", comp("Canvas", {"sortingOrder": 0}), children=[badge, panel, loading])
    return {"comment": "The menu: a bear cub, balloons and clouds over the hills, the bottom panel with the play "
                       "and rate buttons. Written by tools/scenes/make_scenes.py; docs/scenes.md tells its tree.",
            "objects": [*cameras(), background, sky, balloon("RedBalloon", "red", 110, 930, 0.9),
                        balloon("YellowBalloon", "yellow", 620, 860, 1.1), bear, music_source("MenuMusic", "music/Menu", True),
                        controller, ui, cover()]}


# ---------------------------------------------------------------------------
# Writing and checking.


def resolve_here(node, path=""):
    """Puts each object's own path for HERE in the references its components hold."""
    here = f"{path}/{node['name']}" if path else node["name"]

    def resolve(value):
        if isinstance(value, Ref):
            return Ref(value.replace(HERE, here))
        if isinstance(value, dict):
            return {k: resolve(v) for k, v in value.items()}
        if isinstance(value, list):
            return [resolve(v) for v in value]
        return value

    for c in node.get("components", []):
        if "fields" in c:
            c["fields"] = resolve(c["fields"])
    for child in node.get("children", []):
        resolve_here(child, here)


def find(roots, path):
    """The object at `path`, the first match at each step, as the loader finds it."""
    nodes, found = roots, None
    for name in path.split("/"):
        found = next((n for n in nodes if n["name"] == name), None)
        if found is None:
            return None
        nodes = found.get("children", [])
    return found


def references(value):
    if isinstance(value, Ref):
        yield value
    elif isinstance(value, dict):
        for v in value.values():
            yield from references(v)
    elif isinstance(value, list):
        for v in value:
            yield from references(v)


def check_references(scene, name):
    missing = [r for r in references(scene) if find(scene["objects"], r) is None]
    if missing:
        raise ValueError(f"{name}: no object at " + ", ".join(sorted(set(missing))))


def compact(value, indent=0, lead=0, width=120):
    """JSON indented by two, with every value that fits in `width` columns
    (after `lead` columns of its key) on one line."""
    flat = json.dumps(value, ensure_ascii=False)
    if indent + lead + len(flat) <= width or not isinstance(value, (dict, list)) or not value:
        return flat
    inner = " " * (indent + 2)
    if isinstance(value, dict):
        parts = [f"{inner}{json.dumps(k)}: {compact(v, indent + 2, len(k) + 4, width)}" for k, v in value.items()]
        return "{\n" + ",\n".join(parts) + "\n" + " " * indent + "}"
    parts = [inner + compact(v, indent + 2, 0, width) for v in value]
    return "[\n" + ",\n".join(parts) + "\n" + " " * indent + "]"


def scenes():
    built = {"First": menu_scene(), "Scene": game_scene()}
    for name, scene in built.items():
        for root in scene["objects"]:
            resolve_here(root)
        check_references(scene, name)
    return {name: compact(scene) + "\n" for name, scene in built.items()}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true", help="compare with the committed files instead of writing")
    parser.add_argument("--out", default=OUTPUT, help="folder to write to (default content/scenes)")
    parser.add_argument("--panels", action="store_true", help="print the panels' names, a line each, and stop")
    args = parser.parse_args()
    if args.panels:
        print("\n".join(row["name"] for row in PANEL_ROWS))
        return 0
    try:
        texts = scenes()
    except ValueError as e:
        print(f"make_scenes: {e}", file=sys.stderr)
        return 2
    stale = []
    for name, text in texts.items():
        path = os.path.join(args.out, name + ".json")
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
            continue
        os.makedirs(args.out, exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        print(path)
    for path in stale:
        print(f"make_scenes: {path} is not what the generator writes; run tools/scenes/make_scenes.py", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
