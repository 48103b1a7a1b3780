"""level_ui.py: the screen-space UI of a level scene, used by gen_levels.py.

Builds the canvas children that GuiManager and DiamondsManager drive (the
in-game panel with the kill counter, diamond balance, gun indicator, settings
button and tutorial hand with its path; the settings panel; the level-finish
and level-failed panels; the transition overlay) and those two components'
scene values. Canvas units: a 1080 x 1920 portrait reference; later children
draw on top, so the overlay comes last.
"""
import json
import os

import progress_ui
from ui_parts import image, rect, text

DARK = [0.13, 0.14, 0.2, 0.96]
GREEN = [0.2, 0.75, 0.3, 1]
ORANGE = [0.95, 0.55, 0.15, 1]
DIAMOND = [0.4, 0.85, 1, 1]
GOLD = [1, 0.85, 0.3, 1]

# The tutorial hand's path: a swipe loop around the joystick. The first and
# last points only shape the ends of the spline.
HAND_PATH = [(-160, 40), (0, 0), (160, 40), (0, 120), (-160, 40), (0, 0), (160, 40)]
HAND_ANCHOR = {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "anchoredPosition": [0, 380]}

# HUD icons (tools/gen_icons.py draws them into content/images/).
ICON = {name: "images/%s.png" % name for name in
        ("pistol", "rifle", "bat", "chair", "lamp", "plantpot", "fist", "diamond", "enemy", "shuriken")}
# The weapon corner's icon and name by the player's weapon number, from the
# weapon table the game itself is built with (game/weapons/weapons.json).
WEAPON_TABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "game", "weapons", "weapons.json")


def weapon_hud_lists(path=WEAPON_TABLE):
    """(icons, names) indexed by the player's stored weapon number."""
    with open(path, encoding="utf-8") as f:
        rows = json.load(f)["weapons"]
    held = {row["player"]["number"]: row.get("hud", {}) for row in rows if "player" in row}
    count = max(held) + 1 if held else 0
    missing = [n for n in range(count) if n not in held]
    if missing:
        raise SystemExit("%s: no row has player number %s" % (path, missing[0]))
    return ([held[n].get("icon", "") for n in range(count)], [held[n].get("label", "") for n in range(count)])


WEAPON_ICONS, WEAPON_NAMES = weapon_hud_lists()
SHADE = [0, 0, 0, 0.45]  # behind HUD text that sits over the floor

# Final scales the panels spring to; the scene gives them a smaller start.
FINISH_SCALE = 0.6
FAILED_SCALE = 0.65


def group(alpha=0, locked=False):
    g = {"type": "CanvasGroup", "alpha": alpha}
    if locked:
        g.update({"interactable": False, "blocksRaycasts": False})
    return g


def button(operation):
    return {"type": "Button", "target": {"ref": "GameManager"}, "operation": operation}


def label(value, size=64):
    return {"name": "Label", "components": [rect(size=(600, 120)), text(value, size, bold=True)]}


ARROWS = 6  # at most this many enemies out of view get an arrow
GOAL_AT = (0, 150)   # from the bottom edge: below the joystick's reach
HINT_AT = (0, -360)  # from the top edge: just under the counters and the pause button

# The rules a player cannot guess, one line each the first time its moment
# comes (FirstHints); the preference key is stored once the line has shown.
HINTS = [
    ("hint_attack", "start", "No attack button: attacks are automatic"),
    ("hint_tv", "television", "Take the key to the TV: it opens the doors"),
    ("hint_ring", "gun", "Your ring turns green: the gun fires on its own"),
    ("hint_bat", "bat", "The bat breaks after 5 seconds"),
    ("hint_key", "key", "A key! Take it: it unlocks the TV and the doors"),
]


def first_hints():
    return {"type": "FirstHints", "text": {"ref": "UI/IngamePanel/Hint"},
            "keys": [h[0] for h in HINTS], "moments": [h[1] for h in HINTS], "lines": [h[2] for h in HINTS]}


def offscreen_arrows():
    arrows = [{"name": "Arrow%d" % i, "active": False, "components": [
        rect(size=(64, 80)), image("arrow", [1, 0.3, 0.25, 0.95], raycastTarget=False)]} for i in range(ARROWS)]
    return {"name": "EnemyArrows", "components": [
        rect(size=(0, 0), anchorMin=[0, 0], anchorMax=[1, 1]),
        {"type": "OffscreenMarkers", "arrows": [{"ref": "UI/IngamePanel/EnemyArrows/Arrow%d" % i} for i in range(ARROWS)]}],
        "children": arrows}


def ingame_panel(enemy_count):
    markers = [{"name": "P%d" % i, "position": [x, y, 0], "components": [dict(rect(size=(10, 10)), **HAND_ANCHOR)]}
               for i, (x, y) in enumerate(HAND_PATH)]
    return {"name": "IngamePanel",
            "components": [rect(size=(0, 0), anchorMin=[0, 0], anchorMax=[1, 1]),
                           {"type": "LevelIntro", "levelLabel": {"ref": "UI/IngamePanel/LevelLabel"},
                            "goal": {"ref": "UI/IngamePanel/Goal"}},
                           first_hints()],
            "children": [
                {"name": "KillsBack", "components": [
                    rect((0, -125), (300, 120), anchorMin=[0.5, 1], anchorMax=[0.5, 1]),
                    image("round", SHADE, raycastTarget=False)]},
                {"name": "KillsIcon", "components": [
                    rect((-70, -125), (96, 96), anchorMin=[0.5, 1], anchorMax=[0.5, 1]),
                    image(ICON["enemy"], raycastTarget=False)]},
                {"name": "Kills", "components": [
                    rect((50, -125), (160, 100), anchorMin=[0.5, 1], anchorMax=[0.5, 1]),
                    text(str(enemy_count), 80, bold=True)]},
                {"name": "LevelLabel", "components": [
                    rect((0, -225), (400, 60), anchorMin=[0.5, 1], anchorMax=[0.5, 1]),
                    text("", 44, bold=True, color=[1, 1, 1, 0.85])]},
                {"name": "Diamonds", "components": [
                    rect((-130, -120), (200, 90), anchorMin=[1, 1], anchorMax=[1, 1]),
                    text("0", 64, bold=True, color=DIAMOND, alignment="left")]},
                {"name": "DiamondIcon", "components": [
                    rect((-275, -120), (90, 90), anchorMin=[1, 1], anchorMax=[1, 1]),
                    image(ICON["diamond"], raycastTarget=False)]},
                # In the band under the stick, which the camera keeps clear of play.
                {"name": "Goal", "components": [
                    rect(GOAL_AT, (860, 150), anchorMin=[0.5, 0], anchorMax=[0.5, 0]),
                    image("round", [0, 0, 0, 0.55], raycastTarget=False), group(alpha=1)],
                 "children": [{"name": "Text", "components": [
                     rect(size=(780, 130)), text("Defeat every enemy", 64, bold=True)]}]},
                # The first-time hints, one line under the top HUD.
                {"name": "Hint", "active": False, "components": [
                    rect(HINT_AT, (1000, 90), anchorMin=[0.5, 1], anchorMax=[0.5, 1]),
                    image("round", [0, 0, 0, 0.6], raycastTarget=False),
                    text("", 40, bold=True, color=[1, 0.95, 0.7, 1])]},
                {"name": "Settings", "components": [
                    rect((-110, -250), (120, 120), anchorMin=[1, 1], anchorMax=[1, 1]),
                    image("circle", [1, 1, 1, 0.35]), button("showsettingspanel")],
                 "children": [{"name": "Label", "components": [rect(size=(120, 120)), text("II", 56, bold=True)]}]},
                {"name": "GunIndicator", "components": [
                    rect((130, -130), (170, 170), anchorMin=[0, 1], anchorMax=[0, 1]),
                    image("circle", [0, 0, 0, 1], fillMethod="radial", fillAmount=1, raycastTarget=False),
                    {"type": "WeaponHud", "icon": {"ref": "UI/IngamePanel/GunIndicator/Icon"},
                     "label": {"ref": "UI/IngamePanel/GunIndicator/Name"},
                     "timerRing": {"ref": "UI/IngamePanel/GunIndicator/BatTime"},
                     "sprites": WEAPON_ICONS, "names": WEAPON_NAMES}],
                 "children": [
                     {"name": "BatTime", "active": False, "components": [
                         rect(size=(200, 200)),
                         image("ring", GOLD, fillMethod="radial", fillAmount=1, raycastTarget=False)]},
                     {"name": "Icon", "components": [
                         rect(size=(128, 128)), image(ICON["fist"], raycastTarget=False)]},
                     {"name": "Name", "components": [
                         rect((0, -125), (300, 60)), text("", 40, bold=True)]}]},
                offscreen_arrows(),
                {"name": "HandPath", "children": markers},
                {"name": "Hand", "components": [
                    dict(rect(size=(140, 140)), **HAND_ANCHOR),
                    image("hand", [1, 1, 1, 0.9], raycastTarget=False),
                    {"type": "hand",
                     "array": [{"ref": "UI/IngamePanel/HandPath/P%d" % i} for i in range(len(HAND_PATH))],
                     "arrayposition": [[0, 0, 0]] * len(HAND_PATH)}]},
            ]}


def switch_row(title, y, name, operation, on, off):
    """A labelled switch of the settings card, named `name` (with its knob
    `name`/Knob), bound to `operation`: its title above it, ON and OFF at its
    ends (the sound row's `on` and `off` images are GuiManager's to colour)."""
    return [
        {"name": name + "Title", "components": [rect((0, y + 95), (600, 70)), text(title, 48, bold=True)]},
        {"name": on, "components": [rect((-290, y), (110, 90)), image("round", [0, 0, 0, 1], raycastTarget=False)],
         "children": [{"name": "Label", "components": [rect(size=(110, 90)), text("ON", 34, bold=True)]}]},
        {"name": name, "components": [rect((0, y), (300, 110)), image("round", [0, 1, 0, 1]), button(operation)],
         "children": [{"name": "Knob", "position": [-99, 0, 0], "components": [
             rect(size=(100, 100)), image("knob", [1, 1, 1, 1], raycastTarget=False)]}]},
        {"name": off, "components": [rect((290, y), (110, 90)), image("round", [0.5, 0.5, 0.5, 1], raycastTarget=False)],
         "children": [{"name": "Label", "components": [rect(size=(110, 90)), text("OFF", 34, bold=True)]}]},
    ]


def settings_panel():
    # Both parts start hidden, half size and locked; opening the panel springs
    # them to full size and unlocks them.
    half = {"scale": [0.5, 0.5, 0.5]}
    return {"name": "Settings", "components": [rect(size=(0, 0), anchorMin=[0, 0], anchorMax=[1, 1])], "children": [
        dict({"name": "Backdrop", "components": [
            rect(size=(0, 0), anchorMin=[0, 0], anchorMax=[1, 1]),
            image("rect", [0, 0, 0, 0.6]), group(locked=True)]}, **half),
        dict({"name": "Card", "components": [rect(size=(800, 1100)), image("round", DARK), group(locked=True)],
              "children": [
                  {"name": "Title", "components": [rect((0, 450), (700, 120)), text("PAUSED", 84, bold=True)]}]
             + switch_row("SOUND", 220, "Toggle", "volumetoggle", "SoundIcon", "MuteIcon")
             + switch_row("VIBRATION", 0, "VibrationToggle", "vibrationtoggle", "VibrationOnIcon", "VibrationOffIcon")
             + [
                  {"name": "Resume", "components": [rect((0, -210), (500, 150)), image("round", GREEN), button("resume")],
                   "children": [label("RESUME")]},
                  {"name": "Restart", "components": [rect((0, -400), (500, 150)), image("round", ORANGE), button("restart")],
                   "children": [label("RESTART")]},
              ]}, **half),
        progress_ui.pause_extras(),
    ]}


def finish_panel():
    # Laid out at 1 / FINISH_SCALE of its size on screen. Short, set in the
    # lower half and see-through, so the close-up of the dancing player (the
    # middle of the screen) shows above it.
    return {"name": "LevelFinishPanel", "active": False, "scale": [0.3, 0.3, 0.3], "position": [0, -530, 0],
            "components": [rect(size=(1500, 1300))], "children": [
                {"name": "Card", "components": [rect(size=(1500, 1300)), image("round", [0.13, 0.14, 0.2, 0.72]),
                                                group()], "children": [
                    # GuiManager's sunrays decoration: nothing is drawn there (a bare ring read as a missing picture).
                    {"name": "Sunrays", "components": [rect((0, 160), (800, 800))]},
                    {"name": "Title", "components": [rect((0, 520), (1400, 200)), text("LEVEL COMPLETE", 130, bold=True, color=GOLD)]},
                ]},
                # The way to the next look the shop sells (UnlockProgress writes the label and the fill).
                {"name": "Progress", "components": [rect((0, 250), (1100, 90)), image("rect", [0.3, 0.3, 0.35, 1]), group()],
                 "children": [
                     {"name": "Fill", "scale": [0, 1, 1], "components": [
                         rect(size=(1100, 90), anchorMin=[0, 0.5], anchorMax=[0, 0.5], pivot=[0, 0.5]),
                         image("rect", GREEN, raycastTarget=False)]},
                     # UnlockProgress writes what the bar counts towards (the next look).
                     {"name": "Label", "components": [rect(size=(1100, 90)), text("", 50, bold=True)]}]},
                {"name": "Diamonds", "components": [rect((60, -20), (500, 200)), text("0", 150, bold=True, color=DIAMOND), group()],
                 "children": [{"name": "Icon", "components": [rect((-300, 0), (128, 128)), image(ICON["diamond"], raycastTarget=False)]}]},
                {"name": "Continue", "components": [
                    rect((0, -430), (760, 230)), image("round", GREEN),
                    {"type": "Button", "target": {"ref": "GameManager"}, "operation": "loadnxtlvl"}, group()],
                 "children": [label("CONTINUE", 110)]},
            ] + progress_ui.finish_stars() + [progress_ui.finish_extras()]}


def failed_panel():
    # Laid out at 1 / FAILED_SCALE of its size on screen.
    return {"name": "LevelFailedPanel", "active": False, "scale": [0.3, 0.3, 0.3],
            "components": [rect(size=(1400, 1700))], "children": [
                {"name": "Card", "components": [rect(size=(1400, 1700)), image("round", [0.24, 0.1, 0.12, 0.96]), group()],
                 "children": [
                     {"name": "Title", "components": [rect((0, 560), (1300, 200)), text("YOU DIED", 150, bold=True, color=[1, 0.4, 0.35, 1])]},
                     {"name": "Hint", "components": [rect((0, 200), (1200, 300)), text("Grab a weapon first!", 80)]}]},
                {"name": "Retry", "components": [rect((0, -450), (760, 230)), image("round", ORANGE), button("restart"), group()],
                 "children": [label("RETRY", 110)]},
            ]}


def hurt_flash():
    # A hit on the player flashes the screen red (HitFeedback), over the game and under the panels.
    return {"name": "HurtFlash", "active": False, "components": [
        rect(size=(0, 0), anchorMin=[0, 0], anchorMax=[1, 1]),
        image("rect", [1, 0.1, 0.08, 0.35], raycastTarget=False),
        {"type": "CanvasGroup", "alpha": 0, "interactable": False, "blocksRaycasts": False}]}


def transition():
    return {"name": "Transition", "active": False, "components": [
        rect(size=(0, 0), anchorMin=[0, 0], anchorMax=[1, 1]),
        image("rect", [0, 0, 0, 1], raycastTarget=False),
        {"type": "CanvasGroup", "alpha": 1, "interactable": False, "blocksRaycasts": False}]}


def joystick():
    return [
        # Only the handle's rest: the floating stick is what is drawn, where the finger is.
        {"name": "JoystickArea", "active": False, "components": [
            rect((0, 300), (240, 240), anchorMin=[0.5, 0], anchorMax=[0.5, 0]),
            image("circle", [1, 1, 1, 0.25])],
         "children": [{"name": "Handle", "components": [
             rect(size=(110, 110)), image("circle", [1, 1, 1, 0.7], raycastTarget=False)]}]},
        {"name": "Joystick", "components": [{"type": "Joystick", "deadZone": 0.05, "radius": 120,
                                             "handle": {"ref": "UI/JoystickArea/Handle"}}]},
    ]


def canvas(enemy_count):
    """The level's UI root object."""
    return {"name": "UI", "components": [{"type": "Canvas"}], "children":
            [ingame_panel(enemy_count)] + joystick() +
            [hurt_flash(), settings_panel(), finish_panel(), failed_panel(), progress_ui.shop_panel(),
             progress_ui.level_map_panel(), transition()]}


def camera_bounds():
    # The rig keeps the view on the level's geometry. The far side (-x, the
    # top of the screen) gets extra room, so the top HUD does not cover the
    # far wall.
    return {"type": "CameraBounds", "geometry": {"ref": "/Geometry"},
            "marginMin": [-2.5, 0, -0.5], "marginMax": [2.5, 0, 0.5]}


def wall_cutaway():
    return {"type": "WallCutaway", "walls": {"ref": "/Geometry"}, "fadedAlpha": 0.3}


def refs(*paths):
    return [{"ref": p} for p in paths]


SETTINGS_GROUPS = ["UI/Settings/Backdrop", "UI/Settings/Card", "UI/Settings/Extras"]
FINISH_GROUPS = ["UI/LevelFinishPanel/" + p for p in ["Card", "Progress", "Diamonds", "Continue"] + progress_ui.FINISH_GROUPS]


def gui_manager():
    fin = "UI/LevelFinishPanel/"
    fail = "UI/LevelFailedPanel/"
    return {"type": "GuiManager", "Ui_items": {
        "indicators": {
            "gunFillbg": {"ref": "UI/IngamePanel/GunIndicator"},
            "gunimg": {"ref": "UI/IngamePanel/GunIndicator/Icon"},
            "remainingkillstxt": {"ref": "UI/IngamePanel/Kills"}},
        "panels": {
            "IngamePanel": {"ref": "UI/IngamePanel"},
            "resetbtn": {"ref": "UI/Settings/Card/Restart"},
            "handgesture": {"ref": "UI/IngamePanel/Hand"},
            "Settings_canvasGroups": refs(*SETTINGS_GROUPS),
            "levelfinish_Panel": {
                "panel": {"ref": "UI/LevelFinishPanel"},
                "sunrays": {"ref": fin + "Card/Sunrays"},
                "canvasGroups": refs(*FINISH_GROUPS),
                "gunprogrees": {"ref": fin + "Progress/Fill"},
                "Gun_progressscale": 1,
                "continuebtn": {"ref": fin + "Continue"}},
            "levelfailedPanel": {
                "panel": {"ref": "UI/LevelFailedPanel"},
                "canvasGroups": refs(fail + "Card", fail + "Retry"),
                "retryBtn": {"ref": fail + "Retry"}}},
        "Images": {
            "gunimg": ICON["pistol"], "batimg": ICON["bat"], "shurikenimage": ICON["shuriken"],
            "mutebtn": {"ref": "UI/Settings/Card/Toggle/Knob"},
            "muteimg": {"ref": "UI/Settings/Card/MuteIcon"},
            "unmuteImg": {"ref": "UI/Settings/Card/SoundIcon"},
            "transition": {"ref": "UI/Transition"}}}}


def diamonds_manager(reward):
    return {"type": "DiamondsManager", "DiamondsRewrd": reward,
            "DiamondTxt": {"ref": "UI/IngamePanel/Diamonds"},
            "DiamondTxt_finishpanel": {"ref": "UI/LevelFinishPanel/Diamonds"}}


# The managers, the camera rig and the canvas as one template that every level
# places ({"template": "templates/level_base.json", "set": {...}}); a level
# overrides the lists and values of its own. Written by running this file:
#     python3 tools/level_ui.py            writes content/templates/level_base.json
#     python3 tools/level_ui.py --check    exits 1 when the file is not what this writes
LEVEL_BASE = "templates/level_base.json"

# The camera rig: CameraShake's zoom at the first push tweens the follow offset
# from (11, 30, 0.1) to (11, 22, 0.1) and the view from 60 to 45 degrees, so a
# rig authored otherwise jumps to these values on the first push.
CAMERA_OFFSET = [11, 30, 0.1]
CAMERA_FOV = 60


def game_manager(reward=20):
    return {
        "name": "GameManager",
        "components": [
            {"type": "Eventmanager"},
            {"type": "Gamemanager", "timetospawngun": 5, "//": "the level sets enemies, spotguns and AssetWeapons"},
            gui_manager(),
            {"type": "SoundManager", "sounds": {"asset": "assets/sounds.json"},
             "sfxsource": {"ref": "GameManager/Sfx"}, "footstepSource": {"ref": "GameManager/Footsteps"},
             "musicsource": {"ref": "GameManager/Music"}, "timersource": {"ref": "GameManager/TimerSound"},
             "musicloopsource": {"ref": "GameManager/MusicLoop"}},
            {"type": "LevelManager", "Leveldata": {"asset": "assets/levels.json"}},
            diamonds_manager(reward),
            {"type": "HitFeedback", "killPop": {"template": "templates/kill_pop.json"},
             "hurtFlash": {"ref": "UI/HurtFlash"}},
            {"type": "VibrationSetting", "knob": {"ref": "UI/Settings/Card/VibrationToggle/Knob"},
             "onIcon": {"ref": "UI/Settings/Card/VibrationOnIcon"}, "offIcon": {"ref": "UI/Settings/Card/VibrationOffIcon"}},
            # On this object, always active: the panel it writes to starts hidden.
            {"type": "DeathTip", "text": {"ref": "UI/LevelFailedPanel/Card/Hint"}},
        ] + progress_ui.components(SETTINGS_GROUPS, FINISH_GROUPS),
        "children": [
            {"name": "Sfx", "components": [{"type": "AudioSource"}]},
            {"name": "Footsteps", "components": [{"type": "AudioSource", "volume": 0.5}]},
            {"name": "Music", "components": [{"type": "AudioSource"}]},
            {"name": "MusicLoop", "components": [{"type": "AudioSource", "volume": 0.35}]},
            {"name": "TimerSound", "active": False, "components": [
                {"type": "AudioSource", "clip": {"asset": "sounds/04_unlock_chime.wav"}, "loop": True,
                 "playOnAwake": True, "volume": 0.4}]},
        ],
    }


def camera_rig():
    """Main Camera and the virtual camera that drives it, following the level's "player"."""
    return [
        {"name": "Main Camera", "position": CAMERA_OFFSET,
         "components": [{"type": "Camera", "fieldOfView": CAMERA_FOV, "background": [0.12, 0.12, 0.16, 1]}]},
        {"name": "VirtualCamera", "components": [
            {"type": "VirtualCamera", "fieldOfView": CAMERA_FOV, "follow": {"ref": "/player"},
             "lookAt": {"ref": "/player"}, "followOffset": CAMERA_OFFSET, "damping": [1, 1, 1],
             "noiseAmplitudeGain": 0,
             # In a view narrower than the room (a smash's zoom-in) the player stays
             # within 45% of the half view: clear of the stick's band and the top HUD.
             "confineReach": 0.45},
            {"type": "CameraShake", "amplitude": 1.5, "timer": 0.25, "tweeetime": 1.2},
            camera_bounds(), wall_cutaway()]},
    ]


def level_base():
    return {"//": "Generated by tools/level_ui.py: the managers, camera rig and canvas of a level. "
                  "Place it once per level and override with \"set\" (docs/levels.md); edit tools/level_ui.py, not this file.",
            "objects": [game_manager()] + camera_rig() + [canvas(0)]}


def _main(argv):
    import json
    import os
    import sys
    path = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", LEVEL_BASE)
    text = json.dumps(level_base(), indent=1) + "\n"
    if "--check" in argv:
        with open(path) as f:
            same = f.read() == text
        if not same:
            print("%s is not what tools/level_ui.py writes; run python3 tools/level_ui.py" % LEVEL_BASE)
        sys.exit(0 if same else 1)
    with open(path, "w") as f:
        f.write(text)
    print("wrote", os.path.relpath(path))


if __name__ == "__main__":
    import sys
    _main(sys.argv[1:])
