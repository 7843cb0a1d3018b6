"""Items in hand and the way out.

Adds: `pickUp` on the player's hand holder with every hand model, template, name text, need
text, target object and clip; `SeeObjects` on the pick-up button and `dropObjects` on the drop
button; `CheckExitDoor` and `RandomKeyPlace` (the front-door key's place) on the game
controller; `sprintScript` on the cage door's two bolts; `haveObjects` on the workshop's outer
pressure plate. Then gives the capture, the day ends and the door button the hand's holder
(their modules ran before there was one).
"""

PLAYER = "Rigs/Player"
CAMERA = PLAYER + "/CameraShakeAnim/Main Camera"
HAND = CAMERA + "/HandHolder"
HER = "Rigs/VetlaParent"
GC = "Rigs/GameController"
UI = "Interface"
DOOR = "House/FrontDoor"
CAGE = "House/Mechanisms/Cage"
MECH = "House/Mechanisms"

# The black screen's fade at the escape: the day end's rate, so the two feel alike.
FADE_BLACK_SPEED = 0.5

# Item catalogue: (hand-model field, hand-model object under the hand, template field, template).
ITEMS = [
    ("avbitare", "avbitare", "newAvbitare"), ("hammare", "hammare", "newHammare"),
    ("vas", "vas", "newvas"), ("vas2", "vas2", "newvas2"), ("safeKey", "safeKey", "newsafeKey"),
    ("exitKey", "exitKey", "newexitKey"), ("hanglockKey", "hanglockKey", "newhanglockKey"),
    ("padlockCode", "padlockCode", "newpadlockCode"), ("armborst", "armborst", "newarmborst"),
    ("weaponKey", "weaponKey", "newweaponKey"), ("screwdriver", "screwdriver", "newscrewdriver"),
    ("planka", "planka", "newplanka"), ("battery", "battery", "newbattery"),
    ("playhouseKey", "playhouseKey", "newplayhouseKey"), ("melon", "melon", "newmelon"),
    ("kugg1", "kugg1", "newkugg1"), ("kugg2", "kugg2", "newkugg2"),
    ("message", "message", "newmessage"), ("brunnsvev", "brunnsvev", "newbrunnsvev"),
    ("oldShotgun", "oldShotgun", "newoldShotgun"), ("gunDel1", "gunDel1", "newgunDel1"),
    ("gunDel2", "gunDel2", "newgunDel2"), ("gunDel3", "gunDel3", "newgunDel3"),
    ("carKey", "carKey", "newcarKey"),
    # The picture pieces in the hand are the frame's tb1Hand..tb4Hand.
    ("tb1", "tb1Hand", "newtb1"), ("tb2", "tb2Hand", "newtb2"), ("tb3", "tb3Hand", "newtb3"),
    ("tb4", "tb4Hand", "newtb4"),
]

NAME_TEXTS = ["hangLockKeyText", "padlockCodeText", "hammerText", "safeKeyText", "AvbitarTongText",
              "HusnyckelText", "CrossbowText", "TranquilizerDartText", "weaponKeyText",
              "screwdriverText", "plankText", "batteryText", "tavelbitText", "playhouseKeyText",
              "melonText", "teddyText", "cogwheelText", "winchhandleText", "PartOfShotgunText",
              "ShotgunText", "AmmoText", "carKeyText"]
INFO_TEXTS = ["ShotgunLoadedText", "NeedShotgunText", "NeedCrossbowText", "somethingInsideMelonText"]
NEED_TEXTS = ["NeedhangLockKeyText", "NeedpadlockCodeText", "NeedhammerText", "NeedsafeKeyText",
              "NeedAvbitarTongText", "NeedHusnyckelText", "NeedweaponKeyText", "NeedscrewdriverText",
              "NeedbatteryText", "NeedplayhouseKeyText", "cutThingsHereText", "NeedWinchhandleText",
              "NeedFindSwitchText", "missinTavelbitarText", "NeedcarKeyText",
              "SomethingMissingHereText"]

# Clip fields, each set to the recipe of the same name.
CLIPS = ["klippKabel", "taBortPlanka", "doorLocked", "safeDoordoorLocked", "safeDoorOpen",
         "vapenDoorOpen", "hitCam", "placeBattery", "placebrunnsvev", "placeMelon", "drarIspak",
         "plockaUppObject", "plockaUppNyckel", "plockaUppCrossbow", "pickUpTeddy"]

# Target objects by field.
TARGETS = {
    "avklipptKabel": DOOR + "/avklipptKabel", "avklipptKabelCellar": CAGE + "/avklipptKabelCellar",
    "KabelVind": MECH + "/AtticPartition/KabelVind",
    "avklipptKabelVind": MECH + "/AtticPartition/avklipptKabelVind",
    "fan": MECH + "/AtticPartition/fan", "fanCollider": MECH + "/AtticPartition/fanCollider",
    "LampaDoor1": DOOR + "/LampaDoor1", "LampaDoor2": DOOR + "/LampaDoor2",
    "Bom": DOOR + "/Bom", "DdoorLock": DOOR + "/extraLock/DdoorLock",
    "skruvPlatta": MECH + "/ScrewPlates/skruvplatta",
    "skruvPlattaOutside": MECH + "/ScrewPlates/skruvplattaOutside",
    "kamera": CAGE + "/PrisonCamera/kamera", "kameraBroken": CAGE + "/PrisonCamera/kameraBroken",
    "kameraSeeTrigger": "House/CellarRooms/CellarCage/cameraSee",
    "galler": CAGE + "/galler", "gallerColliders": CAGE + "/gallerColliders",
    "prisonDoor": "House/CellarDoors/prisonDoorMount/prisonDoor",
    "batteryOnPlace": DOOR + "/extraLockHard/batteryOnPlace",
    "batterySpak": DOOR + "/extraLockHard/batterySpak",
    "playhouseDoor": "playhouseDoor", "giljoCutArea": MECH + "/Giljotin/giljoCutArea",
    "melonInPlace": MECH + "/Giljotin/melonInPlace", "giljotin": MECH + "/Giljotin/giljotin/giljotinTrigger",
    "playHouseLucka": "playHouseLucka", "kugg1inPlace": MECH + "/PlayhouseParts/kugg1inPlace",
    "kugg2inPlace": MECH + "/PlayhouseParts/kugg2inPlace",
    "brunnsvevInPlace": MECH + "/BrunnParts/brunnsvevInPlace",
    "brunnsvevsHolder": CAMERA + "/brunnsvevsHolder",
    "extremeLockOn": DOOR + "/extraLockExtreme/extremeLockOn",
    "extremeLockOff": DOOR + "/extraLockExtreme/extremeLockOff",
    "highlightedPlanka": MECH + "/RottenFloor/highlightPlanka",
    "highlightedPlankaTrigger": MECH + "/RottenFloor/placePlanka",
    "plankaHole": MECH + "/RottenFloor/plankaHole",
}


def has_comp(o, ctype):
    return any(c["type"] == ctype for c in o.get("components", []))


def ensure(w, name, ctype):
    o = w.find(name)
    if not has_comp(o, ctype):
        w.add(name, {"type": ctype})


def wire_hand(w):
    f = {"type": "pickUp", "Vetla": HER, "SeeRay": HAND + "/SeeRay",
         "pickUpButton": UI + "/pickUpButton", "dropPoint": HAND + "/dropPoint",
         "dropPointPlanka": HAND + "/dropPointPlanka",
         "dropObjectButton": UI + "/dropButtonHolder/dropObjectButton",
         "placeObjectButton": UI + "/placeObjectButton", "soundHolder": "SoundHolder",
         "mittenRing": UI + "/mittenRing", "gameController": GC,
         "arrowButton": UI + "/shootButtonHolder/arrowButton",
         "arrowArmborst": HAND + "/armborst/arrowArmborst",
         "Armborstladdad": HAND + "/armborst/Armborstladdad",
         "ArmborstOladdad": HAND + "/armborst/ArmborstOladdad",
         "shootArrowRay": CAMERA + "/shootArrowRay",
         "oldShotgunAnim": HAND + "/oldShotgun/oldShotgunAnim",
         "shootButton": UI + "/shootButtonHolder/shootButton", "shootRay": CAMERA + "/shootRay",
         "ammo": HAND + "/oldShotgun/oldShotgunAnim/Barrel/ammo",
         "teddy": HAND + "/teddy", "newteddy": "Teddy", "newArrow": "newArrow"}
    for field, model, prefab in ITEMS:
        f[field] = HAND + "/" + model
        f[prefab] = prefab
    for field, name in TARGETS.items():
        f[field] = w.path_of(name)
    for name in NAME_TEXTS:
        f[name] = w.path_of("NameTexts/" + name)
    for name in INFO_TEXTS:
        f[name] = w.path_of("InfoTexts/" + name)
    for name in NEED_TEXTS:
        f[name] = w.path_of("NeedTexts/" + name)
    f["CantopenDoorYetText"] = w.path_of("HintTexts/CantopenDoorYetText")
    for clip in CLIPS:
        f[clip] = clip
    w.add(HAND, f)
    w.add(UI + "/pickUpButton", {"type": "SeeObjects", "handHolder": HAND})
    w.add(UI + "/dropButtonHolder/dropObjectButton", {"type": "dropObjects", "handHolder": HAND})


def wire_door(w):
    f = {"type": "CheckExitDoor", "fadeBlackSpeed": FADE_BLACK_SPEED,
         "extraLock": DOOR + "/extraLock", "extraLockHard": DOOR + "/extraLockHard",
         "extraLockExtreme": DOOR + "/extraLockExtreme",
         "ExtraLockOnDoorText": w.path_of("MessageTexts/ExtraLockOnDoorText"),
         "CantopenDoorYetText": w.path_of("HintTexts/CantopenDoorYetText"),
         "gameController": GC, "Vetla": HER, "player": PLAYER, "footstepScriptHolder": CAMERA,
         "swipe": UI + "/swipe", "joystick": UI + "/JoystickParent",
         "crouchButton": w.path_of("PlayerHukarSigButton"), "trapButton": UI + "/trapButton",
         "trapBar": UI + "/trapBar", "removeBar": UI + "/trapBar/removeBar",
         "dooropener": CAMERA + "/doorRay", "seeHolder": HAND, "soundHolder": "SoundHolder",
         "blackScreen": UI + "/blackScreenTexture", "blackScreenTexture": UI + "/blackScreenTexture"}
    for i in range(1, 6):
        f["padlockCodePL%d" % i] = "House/CodeAndBatteryPlaces/padlockCodePL%d" % i
        f["battery%d" % i] = "House/CodeAndBatteryPlaces/battery%d" % i
    w.add(GC, f)
    # The message that an extra lock was fitted is a timed text; its showing is the day
    # cycle's, the request flag is what the door sets.
    ensure(w, "MessageTexts/ExtraLockOnDoorText", "VetlaGoneText")
    places = {"type": "RandomKeyPlace"}
    for i in (1, 2, 3):
        places["keyPlace%d" % i] = MECH + "/RandomPlaces/keyPlace%d" % i
    w.add(GC, places)


def wire_collaborators(w):
    # What the hand calls on the puzzles; their own behaviour comes with the puzzles work.
    ensure(w, MECH + "/ScrewPlates/skruvplatta", "skruvplatta")
    ensure(w, MECH + "/ScrewPlates/skruvplattaOutside", "skruvplattaOutside")
    ensure(w, MECH + "/Giljotin/giljotin/giljotinTrigger", "giljotinTrigger")
    ensure(w, CAMERA + "/brunnsvevsHolder", "playerVevar")
    ensure(w, "House/CellarDoors/prisonDoorMount/prisonDoor", "prisonDoorOpenClose")
    for i in (1, 2):
        w.add(CAGE + "/Sprint%d" % i, {"type": "sprintScript", "sparcle1": CAGE + "/Sparkle%d" % i})
    w.add("House/SetPieces/Verkstad/tryckplatta", {"type": "haveObjects"})


def wire_holders(w):
    """The modules that ran before the hand existed get its holder."""
    for _, o in w.all():
        for c in o.get("components", []):
            if c["type"] == "playerCaught":
                c["seeHolder"] = HAND
            elif c["type"] in ("endDay", "playerCaughtUnderBed"):
                c["PickUpHolder"] = HAND
            elif c["type"] == "openDoors":
                c["objectsHolder"] = HAND


def wire(w):
    wire_hand(w)
    wire_door(w)
    wire_collaborators(w)
    wire_holders(w)
