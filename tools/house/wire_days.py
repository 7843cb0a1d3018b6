"""The end of a day and the house's noises: `endDay`, `playerCaughtUnderBed` and `resetDay` on
the game controller, `playerCaught` on the player body, and a fall-noise behaviour on every loose
object of the house and on the templates the day reset and dropped items are made from.

Which family member each object gets: lamps and plates fire once, candlesticks and pictures are
heard on every landing, furniture and boxes on every landing too. The hide buttons,
the under-bed views, the house reset, the hit flash and the enemy's return get their (still
empty) behaviours here when nobody else has put them there, so every reference resolves.
"""

HER = "Rigs/VetlaParent"
NECK = HER + "/animationHolder/VetlaBody/Hips/Spine/Neck"
PLAYER = "Rigs/Player"
CAMERA = PLAYER + "/CameraShakeAnim/Main Camera"
HEAD = PLAYER + "/CameraShakeAnim"
GC = "Rigs/GameController"
UI = "Interface"
BUTTONS = UI + "/AllBedButtons"
MARKER = "TempNavObjects"

# The black overlay's fade rate at a day end (the day opening's rate, so both feel alike), and
# how fast the caught player's view turns to her (radians per second).
FADE_BLACK_SPEED = 0.5
TURN_TO_HER = 3.0

# Restorables by family member (exact names the house reset knows them by). None of them gets
# the member that destroys its object: the reset restores only what it finds, so a destroyed
# plate would be gone for the rest of the game.
ONCE = ["LampaVR", "RumBVLampa", "LampaSR2", "Tallrik1", "Tallrik2", "Tallrik3"]
CANDLESTICKS = ["LjusstakeHall", "LjusstakeHall2", "LjusstakeCellar"]
PICTURES = ["TavlaVR", "RumBVTavla", "LitenTavla1", "LitenTavla2", "LitenTavla3", "TavlaSR1",
            "TavlaSR3", "TavlaKitchen"]
EVERY_LANDING = ["LitetBordVR", "LitetBordSR3", "ChairSR1", "Galge", "GallerDoor", "WoodenBox",
                 "Pedistal", "ManikinDoll", "MetalCanOuthouse"]
FAMILY = ([(n, "objectFallFloor") for n in ONCE] + [(n, "ljusstakeFallFloar") for n in CANDLESTICKS]
          + [(n, "objectsFallFloorTavla") for n in PICTURES]
          + [(n, "ObjectFallFloorMultiple") for n in EVERY_LANDING])

# Carried items dropped into the world (their templates); the arrow has its own behaviour.
ITEMS = ["newAvbitare", "newHammare", "newarmborst", "newbattery", "newbrunnsvev", "newcarKey",
         "newexitKey", "newgunDel1", "newgunDel2", "newgunDel3", "newhanglockKey", "newkugg1",
         "newkugg2", "newmelon", "newmessage", "newoldShotgun", "newpadlockCode", "newplanka",
         "newplayhouseKey", "newsafeKey", "newscrewdriver", "newtb1", "newtb2", "newtb3", "newtb4",
         "newvas", "newvas2", "newweaponKey"]

HIDE_BUTTONS = [("bedButton1", "bedButton"), ("bedButton2", "bedButton2"),
                ("bedButton3", "bedButton3"), ("CoffinButton1", "coffinButton"),
                ("CoffinButton2", "coffinButtonBackyard"), ("CarButton", "insideCarButton")]


def has_path(w, name):
    return any(p == name or p.endswith("/" + name) for p, _ in w.all())


def has(w, name, ctype):
    return any(c["type"] == ctype for c in w.find(name).get("components", []))


def ensure(w, name, ctype):
    if not has(w, name, ctype):
        w.add(name, {"type": ctype})


def clip_of(o):
    for c in o.get("components", []):
        if c["type"] == "AudioSource" and c.get("clip"):
            return c["clip"]
    return ""


def child_named(o, name):
    for c in o.get("children", []):
        if c["name"] == name:
            return c
    raise SystemExit("wiring: no %r under %r" % (name, o["name"]))


# A picture lands with one of three sounds, drawn each time.
PICTURE_CLIPS = ["fallTavla1", "fallTavla2", "fallTavla3"]


def fall_member(ctype, parent, clip):
    # No reference to her: the restored copies are made from templates that cannot name her, so
    # every member looks her up by name when it starts.
    comp = {"type": ctype, "spawnObject": MARKER, "ParentObject": parent}
    comp["ObjectLjud"] = PICTURE_CLIPS if ctype == "objectsFallFloorTavla" else clip
    return comp


def wire_noise(w):
    # The restorables' templates are copied from these house objects after the wiring, so the
    # restored copies make their noise too.
    for name, ctype in FAMILY:
        o = w.find("House/Restorables/" + name)
        child_named(o, "FallTrigger").setdefault("components", []).append(
            fall_member(ctype, w.path_of("House/Restorables/" + name), clip_of(o)))
    for name in PICTURES:
        # A picture the player brushes (or an arrow hits) comes off the wall.
        trig = child_named(w.find("House/Restorables/" + name), "FallTrigger")
        trig["components"].append({"type": "rivNerTavla"})
    for name in ITEMS:
        t = w.prefab(name)
        child_named(t, "FallTrigger").setdefault("components", []).append(
            {"type": "HandObjectFalls", "spawnObject": MARKER, "ParentObject": ".",
             "ObjectLjud": clip_of(t)})
    # The front door's plank, once the hammer has knocked it off its hinge, is heard on the
    # floor; a box round it a little larger than the board is its landing volume.
    w.child("House/FrontDoor/Planka", {"name": "FallTrigger", "components": [
        {"type": "BoxCollider", "isTrigger": True, "size": [1.04, 1.3, 1.6]},
        {"type": "PlanksMakesSound", "spawnObject": MARKER, "ParentObject": "House/FrontDoor/Planka",
         "ObjectLjud": "fallPlanks"}]})
    teddy = w.prefab("Teddy")
    child_named(teddy, "FallTrigger").setdefault("components", []).append({"type": "teddyFalls"})


def wire_player(w):
    caught = {
        "type": "playerCaught", "vetla": HER, "vetlaEye": NECK + "/vetlaEye", "playerEye": CAMERA,
        "speed": TURN_TO_HER, "joystick": UI + "/JoystickParent", "swipe": UI + "/swipe",
        "duckaKnapp": w.path_of("PlayerHukarSigButton"), "optionButton": UI + "/optionButton",
        "playerHukaKnapp": w.path_of("PlayerHukarSigButton"), "footstepScriptHolder": CAMERA,
        "player": PLAYER, "removeBar": UI + "/trapBar/removeBar", "trapButton": UI + "/trapButton",
        "trapBar": UI + "/trapBar", "MainCam": CAMERA, "soundHolder": "SoundHolder",
        "gameController": GC,
    }
    for field, (name, _) in zip(["bedButton1", "bedButton2", "bedButton3", "CoffinButton1",
                                 "CoffinButton2", "CarButton"], HIDE_BUTTONS):
        caught[field] = BUTTONS + "/" + name
    for field, ctype in (("dooropener", "openDoors"), ("seeHolder", "pickUp")):
        holder = holder_of(w, ctype)
        if holder:
            caught[field] = holder
    w.add(PLAYER, caught)


def holder_of(w, ctype):
    """The object carrying a controller of the interaction work, once there is one."""
    for p, o in w.all():
        if any(c["type"] == ctype for c in o.get("components", [])):
            return p
    return None


def shared_day_end(w):
    f = {
        "blackScreen": UI + "/blackScreenTexture", "blackScreenTexture": UI + "/blackScreenTexture",
        "daysCountHolder": GC, "playerBedAnim": "Rigs/playerInBed/playerBedAnim",
        "playerInBedCam": "Rigs/playerInBed/playerBedAnim/playerInBedCam",
        "Vetla": HER, "Player": PLAYER, "PlayerStartPos": "Markers/PlayerStartPos",
        "VetlaStartPos": "Markers/VetlaStartPos", "playerCam": CAMERA, "playerHead": HEAD,
        "joystick": UI + "/JoystickParent", "joystickTexture": UI + "/JoystickParent/joystickTexture",
        "joystickRingTexture": UI + "/JoystickParent/joystickRingTexture",
        "crouchButton": w.path_of("PlayerHukarSigButton"), "optionButton": UI + "/optionButton",
        "mittPrick": UI + "/mittPrick", "swipe": UI + "/swipe", "furnitureHolder": GC,
        # The hit flash's overlay: the day end leaves it hidden at its full level.
        "bloodScreen": UI + "/bloodScreenTexture", "bloodScreenTexture": UI + "/bloodScreenTexture",
        "dropButtonHolder": UI + "/dropButtonHolder", "shootButtonHolder": UI + "/shootButtonHolder",
        "soundHolder2": "Sounds/BGnoiceHolder/soundHolder2",
        "bastuSteamHolder": w.path_of("bastuSteamHolder"),
    }
    for i in (1, 2, 3):
        f["bedButton%d" % i] = BUTTONS + "/bedButton%d" % i
    for field, ctype in (("DoorHolder", "openDoors"), ("PickUpHolder", "pickUp")):
        holder = holder_of(w, ctype)
        if holder:
            f[field] = holder
    if has_path(w, "teddyMusicHolder"):
        f["teddyMusicHolder"] = w.path_of("teddyMusicHolder")
    return f


def wire_game_controller(w):
    end = {"type": "endDay", "fadeBlackSpeed": FADE_BLACK_SPEED}
    end.update(shared_day_end(w))
    end.update({
        "coffinButton1": BUTTONS + "/CoffinButton1", "coffinButton2": BUTTONS + "/CoffinButton2",
        "carButton": BUTTONS + "/CarButton", "trapButtonGUI": UI + "/trapButton/trapButtonGUI",
        "trapButton": UI + "/trapButton", "trapBar": UI + "/trapBar",
        "Sound1": "Sounds/Sound1", "Sound2": "Sounds/Sound2", "Sound3": "Sounds/Sound3",
        "cameraSee": w.path_of("cameraSee"),
        "prisonDoorTrigger": w.path_of("prisonDoorTrigger"),
        "prisonDoor": w.path_of("prisonDoor"),
        "prisonGaller": "House/Mechanisms/Cage/galler",
        "prisonGallerColliders": "House/Mechanisms/Cage/gallerColliders",
        "brunnsvevButton": UI + "/brunnsVevButton",
    })
    w.add(GC, end)

    under = {"type": "playerCaughtUnderBed", "fadeBlackSpeed2": FADE_BLACK_SPEED,
             "allBedButtons": BUTTONS, "dropButton": UI + "/dropButtonHolder/dropObjectButton"}
    under.update(shared_day_end(w))
    for i in (1, 2, 3):
        view = "House/Mechanisms/HidingViews/underBed%d" % i
        under["bedCam%dHolder" % i] = view
        under["bedCam%d" % i] = view + "/BedCam%d" % i
    w.add(GC, under)

    doors = {"type": "resetDay"}
    names = (["door%d" % i for i in range(1, 11)] + ["loda%d" % i for i in range(1, 13)]
             + ["kylDoor"] + ["kitchenDoor%d" % i for i in range(1, 7)]
             + ["vitrinDoor%d" % i for i in range(1, 5)])
    for n in names:
        doors[n] = w.path_of(n)
    w.add(GC, doors)

    # Behaviours of later work the day end calls; empty until that work fills them in.
    for ctype in ("furnitureControlls", "playerInBeartrap", "vetlaRestart"):
        ensure(w, GC, ctype)
    for name, ctype in HIDE_BUTTONS:
        ensure(w, BUTTONS + "/" + name, ctype)
    for i, ctype in ((1, "bedEyes"), (2, "bedEyes2"), (3, "bedEyes3")):
        ensure(w, "House/Mechanisms/HidingViews/underBed%d/BedCam%d" % (i, i), ctype)


def wire(w):
    wire_noise(w)
    wire_player(w)
    wire_game_controller(w)
