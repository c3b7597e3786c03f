#!/usr/bin/env python3
"""Writes the screens' panel templates into assets/templates/menus/ (commit its output):

  LoadingTitle      the title on the loading screen
  MainPanel         the main menu: tap anywhere to play, the vehicle, settings and about buttons
  TermsPanel        the terms of use: accept, decline, the privacy page
  CarChangerPanel   the vehicle chooser: one button per vehicle, confirm, back
  CountdownPanel    3, 2, GO!
  PausePanel        the pause menu, which is also the main menu's settings panel
  AboutPanel        credits and links
  GameEndScreen     the results of the run and the close button, with sparks from its top corners
  DeadFlag          the flag planted where the wreck lies (a 3-D object)

Every panel is laid out on the 1280 x 720 reference canvas (the canvases scale between width and
height), inside a box no taller than 600 units, so it fits a phone held sideways (about 1430 x 640
units) and a desktop window alike. Texts come from the string table "Menus" (English and German in
assets/localization/). Buttons name the handler they call ("clickCalls"); Enter, Space or a
controller's A press the panel's main button (selectOnEnable), Escape or Start its back button
(isCancel). Standard library only.
"""

import json
import pathlib

OUT = pathlib.Path(__file__).resolve().parent.parent / "assets" / "templates" / "menus"

CENTER = 4  # TextAnchor.MiddleCenter
MIDDLE_LEFT = 3
MIDDLE_RIGHT = 5
UPPER_CENTER = 1

INK = [0.96, 0.97, 1.0, 1]
MUTED = [0.72, 0.76, 0.86, 1]
ACCENT = [1.0, 0.62, 0.15, 1]
BOX = [0.07, 0.09, 0.15, 0.94]
DIM = [0.0, 0.0, 0.03, 0.55]
BUTTON = [0.2, 0.26, 0.4, 1]
BUTTON_MAIN = [0.95, 0.52, 0.1, 1]
BUTTON_QUIET = [0.14, 0.17, 0.26, 1]


def rect(anchor_min=(0.5, 0.5), anchor_max=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "anchorMin": list(anchor_min),
            "anchorMax": list(anchor_max or anchor_min), "pivot": list(pivot),
            "anchoredPosition": list(pos), "sizeDelta": list(size)}


def fill():
    return rect((0, 0), (1, 1), size=(0, 0))


def image(color, sprite=None, catches=True):
    component = {"type": "Image", "color": color}
    if sprite:
        component["sprite"] = sprite
    if not catches:
        component["raycastTarget"] = False
    return component


def text_component(size, color=INK, bold=False, align=CENTER, wrap=True, shadow=True):
    component = {"type": "Text", "text": "", "fontSize": size, "alignment": align, "bold": bold,
                 "wrap": wrap, "color": color}
    if shadow:
        component.update({"effect": 1, "effectColor": [0, 0, 0, 0.6], "effectDistance": [2, -2]})
    return component


def localized(key, table="Menus"):
    return {"type": "LocalizeStringEvent", "tableName": table, "entryKey": key}


def label(name, key, components_rect, size=28, color=INK, bold=False, align=CENTER, table="Menus",
          extra=()):
    return {"name": name, "components": [components_rect, text_component(size, color, bold, align),
                                         localized(key, table), *extra]}


def button(name, key, calls, pos, size=(260, 64), color=BUTTON, anchor=(0.5, 0.5), main=False,
           cancel=False, keys=(), font=28, extra=(), children=()):
    """A button with a bold label; `calls` are the handlers it calls, in order."""
    button_component = {"type": "Button", "clickCalls": [{"operation": call} for call in calls]}
    if main:
        button_component["selectOnEnable"] = True
    if cancel:
        button_component["isCancel"] = True
    if keys:
        button_component["shortcutKeys"] = list(keys)
    kids = list(children)
    if key:
        kids.append(label("Label", key, fill(), size=font, bold=True))
    return {"name": name,
            "components": [rect(anchor, pos=pos, size=size), image(color), button_component, *extra],
            "children": kids}


def panel_root(name, clip, components=(), children=(), unscaled=False, dim=True):
    """A panel filling the canvas: a dimmed backdrop that catches stray taps, and its opening clip."""
    animation = {"type": "Animation", "clip": clip, "playAutomatically": False}
    if unscaled:
        animation["unscaledTime"] = True
    root_components = [fill(), {"type": "CanvasGroup"}, animation, *components]
    if dim:
        root_components.insert(1, image(DIM))
    return {"name": name, "components": root_components, "children": list(children)}


def box(size, children, name="Box", pos=(0, 0)):
    return {"name": name, "components": [rect(pos=pos, size=size), image(BOX)], "children": children}


def loading_title():
    return {"name": "LoadingTitle",
            "components": [fill(), {"type": "Animation", "clip": "TitleAppear"}],
            "children": [
                label("Title", "title", rect((0.5, 0.62), size=(1000, 140)), size=110, color=ACCENT, bold=True),
                label("Subtitle", "subtitle", rect((0.5, 0.49), size=(1000, 60)), size=32, color=MUTED),
            ]}


def main_panel():
    bottom = [
        # Between the steering buttons in the bottom corners (which show while the menu is up), on
        # a 4:3 window too; the vehicle on its start stays in view in the middle.
        button("VehicleButton", "vehicle", ["CarChangerOpen"], (-212, 70), size=(200, 64), anchor=(0.5, 0), font=26),
        button("SettingsButton", "settings", ["PauseButton"], (0, 70), size=(200, 64), anchor=(0.5, 0), font=26),
        button("AboutButton", "about", ["AboutShow"], (212, 70), size=(200, 64), anchor=(0.5, 0), font=26),
    ]
    tap_area = {"name": "TapArea",
                "components": [fill(), image([0, 0, 0, 0]),
                               {"type": "Button", "selectOnEnable": True,
                                "clickCalls": [{"operation": "StartGame"}]}]}
    prompt = {"name": "Prompt",
              "components": [rect((0.5, 0.3), size=(900, 90)), text_component(56, INK, bold=True),
                             localized("tapToPlay"),
                             {"type": "Animation", "clip": "TapToPlayText", "playAutomatically": False}]}
    title = label("Title", "title", rect((0.5, 0.8), size=(1000, 130)), size=96, color=ACCENT, bold=True)
    return panel_root("MainPanel", "MainPanelOpen", components=[{"type": "MainPanelHandler"}],
                      children=[tap_area, title, prompt, *bottom], dim=False)


def terms_panel():
    body = label("Body", "termsBody", rect((0.5, 1), pos=(0, -250), size=(820, 220), pivot=(0.5, 0.5)),
                 size=26, color=INK, align=UPPER_CENTER)
    children = [
        label("Title", "termsTitle", rect((0.5, 1), pos=(0, -60), size=(820, 60)), size=38, color=ACCENT,
              bold=True),
        body,
        button("PrivacyButton", "privacy", ["PrivacyButton"], (0, 150), size=(360, 50), color=BUTTON_QUIET,
               anchor=(0.5, 0), font=24),
        button("DeclineButton", "decline", ["CancelClick"], (-170, 60), size=(300, 64), anchor=(0.5, 0)),
        button("AcceptButton", "accept", ["OkClick"], (170, 60), size=(300, 64), color=BUTTON_MAIN,
               anchor=(0.5, 0), main=True),
    ]
    return panel_root("TermsPanel", "PanelOpen", components=[{"type": "TOSPanel"}],
                      children=[box((900, 560), children)])


def car_button(name, vehicle, key, sprite, pos, shortcut):
    frame = {"name": "Selected", "active": False,
             "components": [rect((0, 0), (1, 1), size=(12, 12)), image(ACCENT, catches=False)],
             "children": [{"name": "Inner", "components": [rect((0, 0), (1, 1), size=(-12, -12)),
                                                            image(BUTTON, catches=False)]}]}
    picture = {"name": "Picture", "components": [rect((0.5, 1), pos=(0, -95), size=(280, 140)),
                                                 image([1, 1, 1, 1], sprite=sprite, catches=False)]}
    name_label = label("Name", key, rect((0.5, 0), pos=(0, 40), size=(300, 50)), size=32, bold=True)
    return {"name": name,
            "components": [rect(pos=pos, size=(320, 240)), image(BUTTON),
                           {"type": "Button", "shortcutKeys": [shortcut], "clickCalls": [{"operation": "OnClick"}]},
                           {"type": "CarButton", "Vehicle": "@" + vehicle}],
            "children": [frame, picture, name_label]}


def car_changer_panel():
    vehicles = {"name": "List", "components": [rect(pos=(0, 30), size=(760, 260)), {"type": "CarContentList"}],
                "children": [car_button("Buggy", "Buggy", "buggy", "VehicleBuggy", (-190, 0), "Left"),
                             car_button("Truck", "Truck", "truck", "VehicleTruck", (190, 0), "Right")]}
    children = [
        label("Title", "chooseVehicle", rect((0.5, 1), pos=(0, -55), size=(820, 60)), size=38, color=ACCENT,
              bold=True),
        vehicles,
        label("Hint", "chooseHint", rect((0.5, 0), pos=(0, 135), size=(820, 40)), size=22, color=MUTED),
        button("BackButton", "back", ["CarChangerClose"], (-170, 55), size=(300, 64), anchor=(0.5, 0),
               cancel=True),
        button("ConfirmButton", "confirm", ["OnClick"], (170, 55), size=(300, 64), color=BUTTON_MAIN,
               anchor=(0.5, 0), main=True, extra=[{"type": "CarContentListButton", "ContentList": "Box/List"}]),
    ]
    return panel_root("CarChangerPanel", "PanelOpen", children=[box((900, 560), children)])


def countdown_panel():
    def step(name, key, color):
        return {"name": name, "active": False,
                "components": [rect(size=(600, 260)), text_component(200, color, bold=True, wrap=False),
                               localized(key)]}
    return {"name": "CountdownPanel",
            "components": [fill(), {"type": "Animation", "clip": "Countdown", "playAutomatically": False},
                           {"type": "RaceStartCountdown"}],
            "children": [step("Three", "three", INK), step("Two", "two", INK), step("Go", "go", ACCENT)]}


def sound_switch(pos):
    icon = {"name": "Icon", "components": [rect((0, 0.5), pos=(40, 0), size=(48, 48)),
                                           image([1, 1, 1, 1], sprite="SpeakerOn", catches=False)]}
    words = {"name": "Label", "components": [rect((0, 0), (1, 1), pos=(30, 0), size=(-60, 0)),
                                             text_component(28, bold=True),
                                             localized("sound", table="Localizables")]}
    return {"name": "SoundButton",
            "components": [rect(pos=pos, size=(400, 64)), image(BUTTON),
                           {"type": "Button", "clickCalls": [{"operation": "AudioButton"},
                                                             {"operation": "ButtonClick"}]},
                           {"type": "AudioButton"},
                           {"type": "AudioButtonImage", "AudioOnNormal": "SpeakerOn",
                            "AudioMutedNormal": "SpeakerMuted", "image": "Box/SoundButton/Icon"}],
            "children": [icon, {"name": "Text", "components": [{"type": "AudioButtonText"}],
                                "children": [words]}]}


def pause_panel():
    children = [
        label("Title", "menuTitle", rect((0.5, 1), pos=(0, -50), size=(600, 60)), size=40, color=ACCENT, bold=True),
        button("ResumeButton", "resume", ["PauseClose"], (0, 120), size=(400, 64), color=BUTTON_MAIN, main=True,
               cancel=True),
        sound_switch((0, 45)),
        button("RestartButton", "restart", ["RestartGame"], (0, -30), size=(400, 64)),
        button("AboutButton", "about", ["AboutShow"], (0, -105), size=(400, 64)),
        button("WithdrawButton", "withdraw", ["WithdrawPrivacyButton"], (0, -185), size=(400, 56),
               color=BUTTON_QUIET, font=24),
    ]
    return panel_root("PausePanel", "PanelOpen", children=[box((560, 520), children)], unscaled=True)


def about_panel():
    links = [
        button("HomepageButton", "homepage", ["HomepageButton"], (-290, 140), size=(270, 56), anchor=(0.5, 0),
               color=BUTTON_QUIET, font=24),
        button("MusicButton", "musicCredit", ["OpenMusicUrl"], (0, 140), size=(270, 56), anchor=(0.5, 0),
               color=BUTTON_QUIET, font=24),
        button("FontButton", "fontLicence", ["OpenFontUrl"], (290, 140), size=(270, 56), anchor=(0.5, 0),
               color=BUTTON_QUIET, font=24),
        button("PrivacyButton", "privacy", ["PrivacyButton"], (0, 210), size=(360, 50), anchor=(0.5, 0),
               color=BUTTON_QUIET, font=22),
    ]
    children = [
        label("Title", "aboutTitle", rect((0.5, 1), pos=(0, -55), size=(820, 60)), size=40, color=ACCENT, bold=True),
        label("Credits", "credits", rect((0.5, 1), pos=(0, -200), size=(820, 200)), size=26, align=UPPER_CENTER),
        *links,
        button("CloseButton", "close", ["AboutClose"], (0, 55), size=(300, 64), anchor=(0.5, 0),
               color=BUTTON_MAIN, main=True, cancel=True),
    ]
    return panel_root("AboutPanel", "PanelOpen", children=[box((960, 560), children)], unscaled=True)


TRICKS = [  # (score type, label key)
    (2, "drifting"), (3, "airtimeScore"), (4, "twoWheels"), (5, "looping"), (6, "rolling"),
    (7, "under"), (8, "loopTheLoop"), (9, "partRemove"), (10, "timeScore"), (11, "terrainProp"),
]


def result_row(name, key, y, x, width=400, value_component=None, value_key="value"):
    """A caption on the left and its value on the right of one line."""
    value = {"name": "Value",
             "components": [rect((1, 0.5), pos=(0, 0), size=(160, 34), pivot=(1, 0.5)),
                            text_component(24, INK, bold=True, align=MIDDLE_RIGHT), localized(value_key)]}
    if value_component:
        value["components"].append(value_component)
    caption = label("Caption", key, rect((0, 0.5), size=(width - 160, 34), pivot=(0, 0.5)), size=24,
                    color=MUTED, align=MIDDLE_LEFT)
    return {"name": name, "components": [rect((0.5, 1), pos=(x, y), size=(width, 34))],
            "children": [caption, value]}


def sparks(name, pos, direction):
    """A burst of sparks on the canvas, thrown up and outward; GameoverParticles starts it."""
    return {"name": name, "components": [
        rect(pos=pos, size=(10, 10)),
        {"type": "UIParticle", "color": ACCENT, "endColor": [1.0, 0.9, 0.45, 0], "burstCount": 45,
         "emissionRate": 30, "duration": 0.5, "startSpeed": 460, "direction": direction,
         "spreadAngle": 30, "gravity": 700, "startLifetime": 1.8, "startSize": 9, "maxParticles": 120}]}


def game_end_screen():
    header = {"name": "Header", "components": [rect((0.5, 1), pos=(0, -130), size=(900, 60))], "children": [
        label("Score", "scoreValue", rect(pos=(-300, 0), size=(300, 60)), size=34, bold=True,
              extra=[{"type": "GameEndScoreText"}]),
        label("Best", "bestValue", rect(pos=(0, 0), size=(300, 60)), size=34, bold=True, color=ACCENT,
              extra=[{"type": "GameEndHighScoreText"}]),
        label("Time", "timeValue", rect(pos=(300, 0), size=(300, 60)), size=34, bold=True,
              extra=[{"type": "GameEndTimeText"}]),
    ]}
    totals = {"name": "Totals", "components": [rect((0.5, 1), (0.5, 1), size=(0, 0)),
                                               {"type": "GameEndTotalScore", "Score": "Box/Header/Score",
                                                "Distance": "Box/Totals/Distance/Value",
                                                "Drift": "Box/Totals/Drift/Value",
                                                "AirTime": "Box/Totals/AirTime/Value",
                                                "DriveTime": "Box/Totals/DriveTime/Value"}],
              "children": [result_row("Distance", "distance", -215, -230, value_key="metres"),
                           result_row("Drift", "drift", -255, -230),
                           result_row("AirTime", "airTime", -295, -230),
                           result_row("DriveTime", "driveTime", -335, -230)]}
    tricks = {"name": "Tricks", "components": [rect((0.5, 1), (0.5, 1), size=(0, 0))], "children": []}
    for index, (score_type, key) in enumerate(TRICKS):
        column, line = divmod(index, 5)
        row = result_row(key, key, -215 - 40 * line, 115 + 240 * column, width=230)
        row["children"][1]["components"][1]["fontSize"] = 22
        row["children"][1]["components"][0]["sizeDelta"] = [70, 34]
        row["children"][0]["components"][0]["sizeDelta"] = [160, 34]
        row["children"][0]["components"][1]["fontSize"] = 20
        row["components"].append({"type": "ResultPanelScore", "ScoreType": score_type,
                                  "ScoreText": "Box/Tricks/" + key + "/Value"})
        tricks["children"].append(row)
    reason = {"name": "Reason",
              "components": [rect((0.5, 1), pos=(0, -72), size=(900, 40)),
                             text_component(28, [1, 0.82, 0.55, 1], bold=True),
                             localized("", table="KilledReasons"), {"type": "ReasonText"}]}
    children = [
        label("Title", "gameOver", rect((0.5, 1), pos=(0, -32), size=(900, 50)), size=40, color=ACCENT, bold=True),
        reason, header, totals, tricks,
        button("CloseButton", "next", ["GameEndClose"], (0, 50), size=(340, 66), anchor=(0.5, 0),
               color=BUTTON_MAIN, main=True, cancel=True),
    ]
    return panel_root("GameEndScreen", "EndScreenOpen",
                      components=[{"type": "GameEndScreen"}, {"type": "GameoverParticles"}],
                      children=[box((1000, 580), children), sparks("SparksLeft", (-470, 270), -60),
                                sparks("SparksRight", (470, 270), 60)])


def cuboid(sx, sy, sz, ox=0.0, oy=0.0, oz=0.0):
    """A box mesh of that size with its bottom centre at the offset; triangles wound clockwise
    seen from outside."""
    x0, x1 = ox - sx / 2, ox + sx / 2
    y0, y1 = oy, oy + sy
    z0, z1 = oz - sz / 2, oz + sz / 2
    faces = [  # four corners each, clockwise seen from outside
        [(x0, y0, z0), (x0, y1, z0), (x1, y1, z0), (x1, y0, z0)],  # -z
        [(x1, y0, z1), (x1, y1, z1), (x0, y1, z1), (x0, y0, z1)],  # +z
        [(x0, y0, z1), (x0, y1, z1), (x0, y1, z0), (x0, y0, z0)],  # -x
        [(x1, y0, z0), (x1, y1, z0), (x1, y1, z1), (x1, y0, z1)],  # +x
        [(x0, y1, z0), (x0, y1, z1), (x1, y1, z1), (x1, y1, z0)],  # +y
        [(x0, y0, z1), (x0, y0, z0), (x1, y0, z0), (x1, y0, z1)],  # -y
    ]
    vertices, triangles = [], []
    for face in faces:
        base = len(vertices) // 3
        for corner in face:
            vertices.extend(round(value, 4) for value in corner)
        triangles.extend([base, base + 1, base + 2, base, base + 2, base + 3])
    return {"vertices": vertices, "triangles": triangles}


def mesh_object(name, mesh, color, kind="Lit"):
    box_min = [min(mesh["vertices"][axis::3]) for axis in range(3)]
    box_max = [max(mesh["vertices"][axis::3]) for axis in range(3)]
    centre = [(a + b) / 2 for a, b in zip(box_min, box_max)]
    extents = [(b - a) / 2 for a, b in zip(box_min, box_max)]
    return {"name": name, "components": [
        {"type": "MeshFilter", "sharedMesh": mesh},
        {"type": "MeshRenderer", "materials": [{"name": name, "kind": kind, "color": color}],
         "localBounds": {"center": centre, "extents": extents}}]}


def dead_flag():
    return {"name": "DeadFlag",
            "components": [{"type": "DeadFlag"}, {"type": "Animation", "clip": "DeadFlagPlant"}],
            "children": [
                mesh_object("Pole", cuboid(0.12, 3.2, 0.12), [0.92, 0.92, 0.95, 1]),
                mesh_object("Cloth", cuboid(1.4, 0.9, 0.05, ox=0.76, oy=2.25), [0.9, 0.16, 0.12, 1], "Unlit"),
                mesh_object("Foot", cuboid(0.6, 0.12, 0.6), [0.3, 0.3, 0.32, 1]),
            ]}


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for template in (loading_title(), main_panel(), terms_panel(), car_changer_panel(), countdown_panel(),
                     pause_panel(), about_panel(), game_end_screen(), dead_flag()):
        path = OUT / (template["name"] + ".json")
        path.write_text(json.dumps(template, indent=1) + "\n")


if __name__ == "__main__":
    main()
