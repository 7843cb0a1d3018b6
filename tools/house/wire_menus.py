"""The pause menu wired into the house: the options button pauses, the panel's Resume closes it
and stores the look sensitivity, Main menu goes back to the menu through the game controller.

Both pause pairs act on the same two buttons: `clickOptionButtonIG` / `closeOptionMenuIG` stop
time and hide the stick, crouch and hiding buttons; `PressOptionButton` / `CloseOptionButton`
hide the look area and the text groups (labels draw above every overlay, so a hint would show
through the panel). Holders are hidden rather than the buttons in them, so a button that its
own behaviour hid (the crouch button in a crawl space) stays hidden after the pause.
The context buttons (take, open, place, ...) are switched off while the panel is shown
(`pauseCoversControls`). Escape (the back key) taps the options button while playing and Resume
while paused.
"""

UI = "Interface"
GC = "Rigs/GameController"
VETLA = "Rigs/VetlaParent"
MENU = UI + "/optionMenu"


def _back_key(w, path):
    for c in w.find(path).get("components", []):
        if c["type"] == "OverlayImage":
            c["backKey"] = True
            return
    raise SystemExit("wire_menus: no overlay on %r" % path)


def wire(w):
    sound = w.path_of("soundHolder2")   # the room tone's backgroundSound, with the click clip
    first = {"optionMenu": MENU, "optionButton": UI + "/optionButton", "joystick": UI + "/JoystickParent",
             "crouchButton": UI + "/CrouchButtonParent", "bedButtons": UI + "/AllBedButtons",
             "soundHolder": sound}
    # The first pair shows and hides the panel; were the second pair to hide it too, the one that
    # ran first would hide the Resume button under the other's touch.
    second = {"optionMenu": None, "joystick": UI + "/JoystickParent", "joystickRing": UI + "/swipe",
              "mapButton": UI + "/NameTexts", "swordButton": UI + "/InfoTexts",
              "allapapperslappar": UI + "/NeedTexts", "pianoCollider": UI + "/HintTexts"}
    # The second pair first: the first one hides the button it sits on (the options button, or
    # Resume with its panel), after which that button's image no longer takes the touch.
    w.add(UI + "/optionButton", dict({"type": "PressOptionButton"}, **second))
    w.add(UI + "/optionButton", dict({"type": "clickOptionButtonIG"}, **first))
    slider = MENU + "/SensitivitySlider"
    w.add(MENU + "/CloseOptionButton", dict({"type": "CloseOptionButton"}, **second))
    w.add(MENU + "/CloseOptionButton", dict({"type": "closeOptionMenuIG", "savedValue": slider}, **first))
    w.add(MENU + "/BackToMenu", {"type": "BackToMenu", "savedValue": slider, "soundHolder": sound,
                                 "gameController": GC})
    w.add(GC, {"type": "FetchAds", "blackScreen": UI + "/blackScreenTexture", "optionMenu": MENU,
               "vetla": VETLA})
    w.add(GC, {"type": "backToMenu"})
    # The context buttons, which their controllers show and hide every frame: the pause switches
    # off their pictures and captions while it is shown.
    w.add(MENU, {"type": "pauseCoversControls", "controls": [
        UI + "/pickUpButton", UI + "/dropButtonHolder/dropObjectButton", UI + "/placeObjectButton",
        UI + "/openDoorButton", UI + "/hitDoorButton", UI + "/brunnsVevButton",
        UI + "/shootButtonHolder/shootButton", UI + "/shootButtonHolder/arrowButton"]})
    _back_key(w, UI + "/optionButton")
    _back_key(w, MENU + "/CloseOptionButton")
