"""The in-game screen: the touch stick and look area, the buttons, the centre marks, the full
screen overlays and every text the game shows, under "Interface".

Overlay buttons are placed by their transform in screen fractions (x, y = centre, scale = size,
z = draw order); texts and bars are interface elements with their own centre. The layout is for
a landscape phone (about 16:9): the stick and crouch bottom left, the action buttons in a column
on the right, texts in the middle band. A round button's width is its height times 9/16.

At load the day opening runs: the black screen is fully shown (alpha 0.5), the stick, crouch,
options and centre dot are hidden, and every context button is hidden until its behaviour shows
it. The holders the behaviours look into (AllBedButtons, swipe, dropButtonHolder,
shootButtonHolder, trapButton, trapBar) are shown with their contents off.
"""

import os
import sys

from shapes import obj, r3, vec

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import help_pages  # noqa: E402  the pages per control, shared with the menu

ASPECT = 9.0 / 16.0
ROOT = "Interface"
BONE = [0.86, 0.81, 0.70, 1]
BONE_DIM = [0.70, 0.66, 0.58, 1]
BLOOD = [0.70, 0.08, 0.05, 1]
PLATE = [0.12, 0.05, 0.04, 1]


def overlay(color, texture=None, enabled=True):
    """`color` as shown; overlays store half (0.5 is full)."""
    c = {"type": "OverlayImage", "color": vec([v * 0.5 for v in color])}
    if texture:
        c["texture"] = texture
    if not enabled:
        c["enabled"] = False
    return c


def label(text, x, y, size, color=BONE, order=10, align=None):
    c = {"type": "TextLabel", "text": text, "center": vec([x, y]), "fontSize": r3(size),
         "color": vec(color), "order": order}
    if align:
        c["alignment"] = align
    return c


def button(name, x, y, h, caption, active=False, z=10, color=None, texture="buttonCircle",
           w=None, pad=None):
    """A round touch button with its caption on it; `pad` is the gamepad button that taps it."""
    w = h * ASPECT if w is None else w
    col = color or [0.55, 0.50, 0.44, 0.85]
    image = overlay(col, texture)
    if pad:
        image["padButton"] = pad
    return obj(name, (x, y, z), None, (w, h, 1), active=active,
               comps=[image, label(caption, x, y, min(0.032, h * 0.2))])


def holder(name, kids, active=None):
    return obj(name, (0, 0, 0), active=active, children=kids)


def text(name, words, x=0.5, y=0.66, size=0.042, color=BONE, active=False, alpha=None):
    col = list(color)
    if alpha is not None:
        col[3] = alpha
    return obj(name, active=active, comps=[label(words, x, y, size, col, order=20)])


def full(name, color, texture=None, z=40, active=None, enabled=True):
    return obj(name, (0.5, 0.5, z), None, (1, 1, 1), active=active,
               comps=[overlay(color, texture, enabled)])


# ---- the stick, the look area and the buttons ---------------------------------------------------

def controls():
    sx, sy, sh = 0.13, 0.24, 0.34
    stick = holder("JoystickParent", [
        obj("joystickRingTexture", (sx, sy, 5), None, (sh * ASPECT, sh, 1),
            comps=[overlay([1, 1, 1, 0.5], "stickRing")]),
        obj("joystickTexture", (sx, sy, 6), None, (0.14 * ASPECT, 0.14, 1),
            comps=[overlay([1, 1, 1, 0.5], "stickKnob")]),
    ], active=False)
    path = ROOT + "/JoystickParent/"
    touch = obj("TouchControls", comps=[{
        "type": "TouchControls", "stick": path + "joystickRingTexture",
        "knob": path + "joystickTexture", "stickRadius": 0.12, "lookArea": ROOT + "/swipe",
        "lookMin": [0.3, 0], "lookMax": [1, 0.86], "lookScale": 1}])
    swipe = obj("swipe", active=True)   # shown: looking allowed

    crouch = holder("CrouchButtonParent", [
        button("PlayerHukarSigButton", 0.31, 0.12, 0.15, "Crouch", pad="b"),
    ])
    options = button("optionButton", 0.05, 0.91, 0.11, "II", texture="buttonCircle")

    beds = holder("AllBedButtons", [
        button("bedButton%d" % i, 0.88, 0.74, 0.17, "Hide", pad="leftshoulder") for i in (1, 2, 3)
    ] + [
        button("CoffinButton1", 0.88, 0.74, 0.17, "Hide", pad="leftshoulder"),
        button("CoffinButton2", 0.88, 0.74, 0.17, "Hide", pad="leftshoulder"),
        button("CarButton", 0.88, 0.74, 0.17, "Hide", pad="leftshoulder"),
    ], active=True)

    fire = holder("shootButtonHolder", [
        button("shootButton", 0.75, 0.62, 0.17, "Fire", color=[0.75, 0.30, 0.22, 0.9],
               pad="rightshoulder"),
        button("arrowButton", 0.75, 0.62, 0.17, "Shoot", color=[0.75, 0.30, 0.22, 0.9],
               pad="rightshoulder"),
    ], active=True)

    trap = obj("trapButton", (0.5, 0.3, 10), None, (0.2 * ASPECT, 0.2, 1), active=True,
               children=[obj("trapButtonGUI", (0, 0, 0), comps=[
                   overlay([0.8, 0.5, 0.4, 0.9], "buttonCircle", enabled=False),
               ])])
    # The removal bar has no back plate: the bar is shown from load, and a plate would sit on
    # the black screen of the day opening. The fill alone reads well as it grows.
    bar = holder("trapBar", [
        obj("removeBar", comps=[{"type": "UIImage", "texture": "white", "color": vec(BLOOD),
                                 "center": [0.5, 0.17], "size": [0.3, 0.026], "order": 6,
                                 "fillAmount": 0}]),
    ], active=True)

    actions = [
        button("pickUpButton", 0.88, 0.32, 0.19, "Take", pad="a"),
        holder("dropButtonHolder", [button("dropObjectButton", 0.75, 0.15, 0.15, "Drop", pad="y")],
               active=True),
        button("placeObjectButton", 0.88, 0.54, 0.17, "Place", pad="a"),
        button("openDoorButton", 0.75, 0.42, 0.17, "Open", pad="x"),
        button("hitDoorButton", 0.62, 0.42, 0.15, "Hit", pad="x"),
        button("brunnsVevButton", 0.62, 0.6, 0.17, "Crank", pad="x"),
    ]
    marks = [
        obj("mittenRing", (0.5, 0.5, 8), None, (0.06 * ASPECT, 0.06, 1), active=False,
            comps=[overlay([1, 1, 1, 0.6], "stickRing")]),
        obj("mittPrick", (0.5, 0.5, 9), None, (0.012 * ASPECT, 0.012, 1), active=False,
            comps=[overlay([1, 1, 1, 0.7], "buttonCircle")]),
    ]
    return [touch, swipe, stick, crouch, options] + actions + [beds, fire, trap, bar] + marks


def option_menu():
    """The pause panel: the sensitivity slider is drawn by its behaviour in the GUI pass, with
    these two styles; close and back-to-menu are overlay buttons."""
    return obj("optionMenu", active=False, children=[
        obj("optionPanel", (0.5, 0.5, 60), None, (0.62, 0.7, 1),
            comps=[overlay([0.05, 0.04, 0.04, 0.93], "white")]),
        obj("optionTitle", comps=[label("Paused", 0.5, 0.78, 0.06, BONE, order=30)]),
        obj("SensitivitySlider", comps=[label("Look sensitivity", 0.5, 0.62, 0.038, BONE_DIM,
                                              order=30)], children=[
            obj("style", comps=[{"type": "GUIStyle", "texture": "white",
                                 "color": [0.3, 0.25, 0.22, 1]}]),
            obj("style1", comps=[{"type": "GUIStyle", "texture": "buttonCircle",
                                  "color": vec(BONE), "fixedWidth": 36}]),
        ]),
        # Two plates with a gap between them, so they read as two buttons.
        obj("CloseOptionButton", (0.385, 0.3, 62), None, (0.19, 0.1, 1),
            comps=[overlay(PLATE, "white"), label("Resume", 0.385, 0.3, 0.04, BONE, order=30)]),
        obj("BackToMenu", (0.615, 0.3, 62), None, (0.19, 0.1, 1),
            comps=[overlay(PLATE, "white"), label("Main menu", 0.615, 0.3, 0.04, BONE, order=30)]),
        obj("controlsHelpButton", (0.5, 0.195, 62), None, (0.25, 0.07, 1),
            comps=[overlay(PLATE, "white"), label("Help: each control", 0.5, 0.195, 0.034, BONE, order=30),
                   {"type": "helpPagesButton", "pages": ROOT + "/optionMenu/ControlHelp"}]),
        control_pages(),
    ])


def control_pages():
    """The help pages per control over the pause panel (whose parts hide while they show); the
    texts are tools/common/help_pages.py, shared with the menu."""
    x, y, w, h = 0.5, 0.5, 0.62, 0.7
    m = ROOT + "/optionMenu/"
    c = m + "ControlHelp/"
    return obj("ControlHelp", active=False, comps=[{
        "type": "helpPages", "titles": [t for t, _ in help_pages.PAGES],
        "texts": [x for _, x in help_pages.PAGES], "titleLabel": c + "controlHelpTitle",
        "textLabel": c + "controlHelpText", "counterLabel": c + "controlHelpCounter",
        "previousButton": c + "controlHelpPrevious", "nextButton": c + "controlHelpNext",
        "closeButton": c + "controlHelpClose",
        "openedFrom": [m + n for n in ("optionTitle", "SensitivitySlider", "CloseOptionButton", "BackToMenu",
                                       "controlsHelpButton")]}], children=[
        obj("controlHelpPlate", (x, y, 64), None, (w, h, 1), comps=[overlay([0.05, 0.04, 0.04, 0.96], "white")]),
        obj("controlHelpTitle", comps=[label("", x, 0.76, 0.06, BLOOD, order=40)]),
        obj("controlHelpText", comps=[label("", x, 0.53, 0.038, BONE, order=40)]),
        obj("controlHelpCounter", comps=[label("", x, 0.22, 0.032, BONE_DIM, order=40)]),
        obj("controlHelpPrevious", (0.3, 0.22, 66), None, (0.16, 0.09, 1),
            comps=[overlay(PLATE, "white"), label("\u2190 Previous", 0.3, 0.22, 0.034, BONE, order=40)]),
        obj("controlHelpNext", (0.7, 0.22, 66), None, (0.16, 0.09, 1),
            comps=[overlay(PLATE, "white"), label("Next \u2192", 0.7, 0.22, 0.034, BONE, order=40)]),
        obj("controlHelpClose", (0.78, 0.8, 66), None, (0.06, 0.09, 1),
            comps=[overlay(PLATE, "white"), label("\u00d7", 0.78, 0.8, 0.05, BONE, order=40)]),
    ])


# ---- overlays -----------------------------------------------------------------------------------

def overlays():
    """Each image lives on its named object, so a behaviour's image field and object field
    (blackScreen / blackScreenTexture, bloodScreen / bloodScreenTexture, ...) both point at it."""
    clear = [0.75, 0.05, 0.03, 0]
    return [
        full("bloodscreen", clear, "bloodSmear", 40),
        full("bloodScreenTexture", clear, "bloodSmear", 41),
        full("bloodScreenHitTexture", clear, "bloodSmear", 42),
        full("bloodscreenEnd", clear, "bloodSmear", 43),
        # The day opening fades this from fully shown.
        full("blackScreenTexture", [0, 0, 0, 1], "black", 50),
    ]


# ---- texts --------------------------------------------------------------------------------------

DAYS = (("day1", "Day 1"), ("day2", "Day 2"), ("day3", "Day 3"), ("day4", "Day 4"),
        ("day5", "Day 5"), ("day5LastDay", "Day 5\nThe last day"), ("day6", "Day 6"))

NAMES = (
    ("AvbitarTongText", "Cutting pliers"), ("hammerText", "Hammer"), ("safeKeyText", "Safe key"),
    ("HusnyckelText", "Front door key"), ("hangLockKeyText", "Padlock key"),
    ("padlockCodeText", "Note with a code"), ("CrossbowText", "Crossbow"),
    ("TranquilizerDartText", "Sleeping dart"), ("weaponKeyText", "Gun cabinet key"),
    ("screwdriverText", "Screwdriver"), ("plankText", "Plank"), ("batteryText", "Battery"),
    ("tavelbitText", "Piece of a painting"), ("playhouseKeyText", "Playhouse key"),
    ("melonText", "Melon"), ("teddyText", "Teddy bear"), ("cogwheelText", "Cogwheel"),
    ("winchhandleText", "Well crank handle"), ("ShotgunText", "Shotgun"),
    ("AmmoText", "Shotgun shells"), ("PartOfShotgunText", "Part of a shotgun"),
    ("carKeyText", "Car key"))

INFO = (
    ("ShotgunLoadedText", "The shotgun is loaded"),
    ("NeedShotgunText", "You need a shotgun for these"),
    ("NeedCrossbowText", "You need a crossbow for this"),
    ("somethingInsideMelonText", "Something is inside the melon"))

NEEDS = (
    ("NeedhangLockKeyText", "You need the padlock key"),
    ("NeedpadlockCodeText", "You need the code"),
    ("NeedhammerText", "You need a hammer"),
    ("NeedsafeKeyText", "You need the safe key"),
    ("NeedAvbitarTongText", "You need cutting pliers"),
    ("NeedHusnyckelText", "You need the front door key"),
    ("NeedweaponKeyText", "You need the gun cabinet key"),
    ("NeedscrewdriverText", "You need a screwdriver"),
    ("NeedbatteryText", "You need a battery"),
    ("NeedplayhouseKeyText", "You need the playhouse key"),
    ("cutThingsHereText", "Something could be cut here"),
    ("NeedWinchhandleText", "You need a crank handle"),
    ("NeedFindSwitchText", "Find the switch that turns this lock off"),
    ("missinTavelbitarText", "Pieces of the painting are missing"),
    ("NeedcarKeyText", "You need the car key"),
    ("SomethingMissingHereText", "Something is missing here"))

MESSAGES = (
    ("ExtraLockOnDoorText", "She has put another lock on the front door"),
    ("playerGetExtraDay", "You get one more day"),
    ("vetlaGoneText1", "She is out cold. Get out, quickly!"),
    ("vetlaGoneText2", "She is out cold, but not for long"),
    ("vetlaGoneText3", "She is out cold for a short while"),
    ("vetlaGoneText4", "She will wake at any moment"))

HINTS = (
    ("haveToLeaveText", "You have to get out of this house"),
    ("needToGetOutText", "You need to get out before it is too late"),
    ("CantopenDoorYetText", "The front door is still locked tight"),
    ("needCarkeyText", "The car needs its key"),
    ("placePlankaText", "Put a plank over the hole"))


def texts():
    # The day texts and the game-over text fade by their colour, from clear.
    days = [text(n + "Text", words, y=0.56, size=0.1, active=True, alpha=0) for n, words in DAYS]
    kids = [obj("allTexts", children=days)]
    kids.append(text("gameOverText", "Game over", y=0.56, size=0.11, color=BLOOD, active=True,
                     alpha=0))
    kids.append(obj("NameTexts", children=[text(n, w, y=0.64, size=0.04) for n, w in NAMES]))
    kids.append(obj("InfoTexts", children=[text(n, w, y=0.71, size=0.04) for n, w in INFO]))
    kids.append(obj("NeedTexts", children=[text(n, w, y=0.71, size=0.04, color=BONE_DIM)
                                           for n, w in NEEDS]))
    kids.append(obj("MessageTexts", children=[text(n, w, y=0.8, size=0.048) for n, w in MESSAGES]))
    kids.append(obj("HintTexts", children=[text(n, w, y=0.88, size=0.044) for n, w in HINTS]))
    # The sound captions' line (shown while the option is on) and the gamepad's letters on the
    # buttons (while a gamepad is plugged in).
    kids.append(obj("CaptionText", active=True, comps=[
        label("", 0.5, 0.955, 0.036, BONE, order=25),
        {"type": "soundCaptions", "listener": "Rigs/Player/CameraShakeAnim/Main Camera"}]))
    kids.append(obj("GamepadPrompt", active=True, comps=[{"type": "gamepadPrompt"}]))
    # One hint the first time each control matters (kept under "hintsShown", so each shows once).
    first = [("JoystickParent", "Drag the stick to walk; drag on the right to look around."),
             ("pickUpButton", "Take picks up what you look at, or uses what you hold on it."),
             ("openDoorButton", "Open works doors, drawers and lids. Doors make noise."),
             ("AllBedButtons/bedButton1", "Hide: under the bed she may not find you."),
             ("dropButtonHolder/dropObjectButton", "Drop puts it down. She hears what falls."),
             ("CrouchButtonParent/PlayerHukarSigButton", "Crouch to walk quietly and fit through low holes."),
             ("shootButtonHolder/shootButton", "Fire: a hit knocks her out for a while.")]
    kids.append(obj("FirstTimeHint", active=True, comps=[
        label("", 0.5, 0.29, 0.036, BONE, order=25),
        {"type": "firstTimeHints", "controls": [ROOT + "/" + c for c, _ in first],
         "hints": [h for _, h in first]}]))
    return kids


def interface():
    return obj(ROOT, children=controls() + [option_menu()] + overlays() + texts())


# Shown for a layout picture: every button and mark, the first text of each group, the black
# screen off. Buttons that share a place show only the first one.
PREVIEW_HIDDEN = {"bedButton2", "bedButton3", "CoffinButton1", "CoffinButton2", "CarButton",
                  "arrowButton", "optionMenu", "blackScreenTexture"}


def preview(o, first=True):
    name = o["name"]
    if name in PREVIEW_HIDDEN:
        o["active"] = False
        return
    if "active" in o:
        o["active"] = first
    for c in o.get("components", []):
        if c["type"] == "OverlayImage":
            c["enabled"] = True
        if c["type"] == "TextLabel" and name in ("day1Text", "gameOverText"):
            c["color"][3] = 1 if name == "day1Text" else 0
        if c["type"] == "UIImage" and "fillAmount" in c:
            c["fillAmount"] = 0.6
    kids = o.get("children", [])
    grouped = name.endswith("Texts")
    for i, k in enumerate(kids):
        preview(k, first and (not grouped or i == 0))


def lift_black(o):
    """The day opening's black screen off, for pictures of the house."""
    for k in o.get("children", []):
        if k["name"] == "blackScreenTexture":
            k["active"] = False
