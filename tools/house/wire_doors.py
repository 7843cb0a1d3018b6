"""Doors, drawers and lids, wired into the house.

Adds: the openable behaviour of each family on every door, drawer, cupboard door and car lid
(its sounds taken from the openable's own sources, in their order), the hand-off behaviour on
each door's trigger volume, the door button's controller `openDoors` on the player's door ray
(with a source for its own sounds) and `pressOpenDoor` on the door button, the loose car door's
timer, the secret room's opening volume (its door sound made to play when shown), the hiding
volume by the cage; and gives the day end and the capture the door controller's holder.
"""

from shapes import sound

PLAYER = "Rigs/Player"
CAMERA = PLAYER + "/CameraShakeAnim/Main Camera"
DOOR_RAY = CAMERA + "/doorRay"
HER = "Rigs/VetlaParent"
GC = "Rigs/GameController"
UI = "Interface"
CROUCH = "Interface/CrouchButtonParent/PlayerHukarSigButton"

# The family behaviour for each start tag, and the names of its sound fields in the order of
# the openable's sources.
INNER = ("OpenCloseDoors", ["doorOpen", "doorClose", "doorLockedLjud", "doorUnLockedLjud"])
BY_TAG = {
    "innerdoorClosed": INNER,
    "smalldoorClosed": ("OpenCloseSmallDoors", ["doorOpen", "doorClose"]),
    "garde1Closed": ("OpenCloseGarde1", ["doorLjud", "doorLjud2"]),
    "kylClosed": ("OpenCloseKyl", ["doorLjud"]),
    "kitchenDoor1Closed": ("OpenCloseKitchenDoor1", ["doorLjud"]),
    "kitchenDoor2Closed": ("OpenCloseKitchenDoor2", ["doorLjud"]),
    "vitrindoorLclosed": ("openCloseVitrindoorL", ["doorLjud"]),
    "vitrindoorRclosed": ("openCloseVitrindoorR", ["doorLjud"]),
    "vitrindoorVRLclosed": ("openCloseVitrindoorVRL", ["doorLjud"]),
    "vitrindoorVRRclosed": ("openCloseVitrindoorVRR", ["doorLjud"]),
    "loda1Closed": ("OpenCloseLoda1", ["LodaUt", "LodaIn"]),
    "loda2Closed": ("OpenCloseLoda2", ["LodaUt", "LodaIn"]),
    # The boot lid's third source is the door button's "needs the car key" sound.
    "bakluckaLocked": ("openCloseBaklucka", ["doorOpen", "doorClose"]),
    "motorhuvClosed": ("openCloseMotorhuv", ["doorOpen", "doorClose"]),
}
# Openables whose start tag does not name their family.
BY_NAME = {
    "AtticDoor": ("OpenCloseDoorVind", INNER[1]),
    "BackDoor": ("OpenCloseBackdoor", INNER[1]),
    "playhouseDoor": INNER,  # untagged until its padlock is off
}
# Doors whose navigation cut-out is a child of their own (the sauna door's carve box is also
# the one the sauna bar switches).
CARVE_CHILD = {"bastuDoor": "bastuDoorCarv"}

# The door button's own sounds.
BUTTON_SOUNDS = ["microDoor", "fingerFan", "giljotinLjud", "doorLockedLjud", "secretDoorButton",
                 "garagePortSound", "bakluckaLocked", "brokenCarDoor", "switchOnOff", "bastuBomNer"]


def has_path(w, name):
    return any(p == name or p.endswith("/" + name) for p, _ in w.all())


def holder_of(w, ctype):
    for p, o in w.all():
        if any(c["type"] == ctype for c in o.get("components", [])):
            return p
    return None


def openables(w):
    """(path, object, behaviour type, sound fields) of every openable the door work drives."""
    out = []
    for path, o in w.all():
        comps = o.get("components", [])
        if not any(c["type"] == "Animation" for c in comps):
            continue
        name = o["name"]
        kind = BY_NAME.get(name) or BY_TAG.get(o.get("tag", "Untagged"))
        if kind:
            out.append((path, o, kind[0], kind[1]))
    return out


def wire_openables(w):
    for path, o, ctype, fields in openables(w):
        comps = o.setdefault("components", [])
        clips = [c["clip"] for c in comps if c["type"] == "AudioSource"]
        b = {"type": ctype}
        for f, clip in zip(fields, clips):
            b[f] = clip
        if o["name"] in CARVE_CHILD:
            b["Innerdoor"] = path + "/" + CARVE_CHILD[o["name"]]
        comps.append(b)
        for kid in o.get("children", []):
            if kid["name"] == o["name"] + "Trigger":
                kid.setdefault("components", []).append({"type": "OpenableTrigger"})


def wire_button(w):
    ray = w.find(DOOR_RAY)
    comps = ray.setdefault("components", [])
    # The door button's sounds come from the player's own head: one source, one-shots of each.
    comps.append(sound("doorLockedLjud", 0.9, spatial=False))
    f = {"type": "openDoors", "vetla": HER, "openDoorButton": UI + "/openDoorButton",
         "doorRay": DOOR_RAY, "footstepScriptHolder": CAMERA, "player": PLAYER,
         "bloodScreenHolder": holder_of(w, "playerInBeartrap") or GC,
         "needCarkeyText": w.path_of("HintTexts/needCarkeyText"), "checkPcrouch": CROUCH}
    for s in BUTTON_SOUNDS:
        f[s] = s
    hand = holder_of(w, "pickUp")
    if hand:
        f["objectsHolder"] = hand
    for field, name in (("microSparks", "microSparks"), ("garageportAnimHolder", "garageportAnimHolder"),
                        ("secretDoor", "secretDoorMount/secretDoor"),
                        ("secretDoorTrigger", "SecretRoom/secretDoorTrigger"),
                        ("bastuSpak", "bastuSpak"), ("bastuSteam", "bastuSteamHolder/bastuSteam"),
                        ("bastuBom", "bastuBom"), ("bastuDoor", "bastuDoorMount/bastuDoor"),
                        ("bastuDoorCarv", "bastuDoor/bastuDoorCarv"),
                        ("noiceObjectBastu", "noiceObjectBastu"), ("giljotin", "giljotin"),
                        ("winController", "JumpWindow/PlayerWindowController")):
        if has_path(w, name):
            f[field] = w.path_of(name)
    comps.append(f)
    w.add(UI + "/openDoorButton", {"type": "pressOpenDoor", "doorScriptHolder": DOOR_RAY})


def wire_holders(w):
    """The day end and the capture switch the door ray off and on through its holder."""
    for _, o in w.all():
        for c in o.get("components", []):
            if c["type"] == "playerCaught":
                c["dooropener"] = DOOR_RAY
            elif c["type"] in ("endDay", "playerCaughtUnderBed"):
                c["DoorHolder"] = DOOR_RAY


def wire_secret_door(w):
    """The volume inside the secret room's mouth (shown by the button) swings the door fully
    open. Its sound is shown to play, so it starts hidden and plays when shown."""
    if not has_path(w, "SecretRoom/secretDoorTrigger"):
        return
    snd = w.find("SecretRoom/secretDoorSound")
    snd["active"] = False
    for c in snd.get("components", []):
        if c["type"] == "AudioSource":
            c["playWhenShown"] = True
    w.add(w.path_of("SecretRoom/secretDoorTrigger"), {
        "type": "openSecretDoorTrigger", "door": w.path_of("secretDoorMount/secretDoor"),
        "doorljud": w.path_of("SecretRoom/secretDoorSound")})


def wire(w):
    wire_openables(w)
    wire_button(w)
    wire_holders(w)
    wire_secret_door(w)
    # The volume by the cage door hides the player from her while he stands in it.
    if has_path(w, "Cage/closePrisonDoorSimple"):
        w.add(w.path_of("Cage/closePrisonDoorSimple"), {"type": "closePrisonDoorSimple", "vetla": HER})
    if has_path(w, "CarParts/brokenCarDoor"):
        w.add(w.path_of("CarParts/brokenCarDoor"), {"type": "destroyCarDoor"})
