"""The hiding places, wired into the house: the six hide buttons (three beds, the two coffins,
the car), the volumes beside them that offer the buttons, the hiding volumes (and the one in each
wardrobe), the under-bed cameras (their eyes and look controllers), each bed's capture sound and
the jump through the kitchen window.

Adds what the house did not have yet: a look controller on each under-bed camera, the three
beds' sound holders (root objects "soundHolderBed1".."3", given to her), and it turns things of
the places so the buttons' fixed angles fit them: the under-bed view holders face so that the
camera's yaw -90 (set on entering) looks out from under the bed into the room, and the coffin
lids hinge at one end, so the angles she and the buttons write swing them open and shut.
"""

from rigs import STAND_H
from shapes import obj

HER = "Rigs/VetlaParent"
PLAYER = "Rigs/Player"
UI = "Interface"
BUTTONS = UI + "/AllBedButtons"
VIEWS = "House/Mechanisms/HidingViews"
VOLUMES = "House/Mechanisms/HidingVolumes"

# The buttons' pictures while the player is out and in.
HIDE_TEXTURE = "buttonCircle"
UNHIDE_TEXTURE = "stickRing"

# The under-bed views' holders: bed 1 and 3 look out north (+z), bed 2 south.
BED_VIEW_YAW = {1: 90, 2: 270, 3: 90}

# The coffin views' holders are tilted so the camera faces the lid above.
COFFIN_TILT = 70

# Where the jump back in puts the player down, z (the window wall is at -10).
IN_Z = -7.2

# How fast the under-bed view turns to her when she looks under the bed (radians per second).
EYES_TURN = 2.0

# Coffin lids: closed flat over the player, open swung over onto the hinge side. Her own
# pull-out angles (-153.846 and 165.669) match these open angles.
LIDS = {"coffinLock": (0.0, -153.846, +1), "coffinLockBY": (0.0, 165.669, -1)}

# (button object, behaviour, view field, view holder, view camera, lid, volume beside it)
PLACES = [
    ("bedButton1", "bedButton", "underBed", "underBed1", "BedCam1", None, "bedTrigger1"),
    ("bedButton2", "bedButton2", "underBed", "underBed2", "BedCam2", None, "bedTrigger2"),
    ("bedButton3", "bedButton3", "underBed", "underBed3", "BedCam3", None, "bedTrigger3"),
    ("CoffinButton1", "coffinButton", "inCoffin", "coffinHead1", "coffinCam1", "coffinLock",
     "coffinTrigger1"),
    ("CoffinButton2", "coffinButtonBackyard", "inCoffin", "coffinHead2", "coffinCam2",
     "coffinLockBY", "coffinTrigger2"),
    ("CarButton", "insideCarButton", "inCoffin", "carHead", "carCam", None, "carTrigger"),
]

HIDING_VOLUMES = ["hideTriggerSofaVR", "hideTriggerPlayhouse", "hideTriggerWoodpile"]


def has_path(w, name):
    return any(p == name or p.endswith("/" + name) for p, _ in w.all())


def component(w, name, ctype):
    """The behaviour of this type on the object, added when nobody has put it there."""
    for c in w.find(name).get("components", []):
        if c["type"] == ctype:
            return c
    return w.add(name, {"type": ctype})


def controls(w):
    """The controls a hiding player cannot use, by field; only those the house has."""
    out = {"joystick": UI + "/JoystickParent", "crouchButton": w.path_of("PlayerHukarSigButton"),
           "dropButtonHolder": UI + "/dropButtonHolder",
           "shootButtonHolder": UI + "/shootButtonHolder",
           "pickupButton": UI + "/pickUpButton", "openDoorButton": UI + "/openDoorButton",
           "mittenRing": UI + "/mittenRing"}
    if has_path(w, "shootGunButtonHolder"):
        out["shootGunButtonHolder"] = w.path_of("shootGunButtonHolder")
    return out


def hinge_lids(w):
    """Moves each lid's pivot to one end so a turn about x opens it like a lid."""
    for name, (_, _, side) in LIDS.items():
        lid = w.find(VIEWS + "/" + name)
        board = lid["children"][0]
        width, _, length = board["scale"]
        x, y, z = lid["position"]
        lid["position"] = [round(x + width / 2, 4), y, round(z - side * length / 2, 4)]
        board["position"] = [0, board["position"][1], round(side * length / 2, 4)]


def wire_buttons(w):
    shared = {"player": PLAYER, "vetla": HER, "soundHolder": "SoundHolder",
              "hideTexture": HIDE_TEXTURE, "UnhideTexture": UNHIDE_TEXTURE}
    shared.update(controls(w))
    for button, ctype, view_field, holder, cam, lid, volume in PLACES:
        path = BUTTONS + "/" + button
        c = component(w, path, ctype)
        c.update(shared)
        c[view_field] = VIEWS + "/" + holder
        c["underBedCam"] = VIEWS + "/" + holder + "/" + cam
        if lid:
            closed, opened, _ = LIDS[lid]
            c.update({"coffinLock": VIEWS + "/" + lid, "lockRotXNer": closed,
                      "lockRotXUpp": opened})
        w.add(VOLUMES + "/" + volume, {"type": "bedTrigger", "button": path})


def wire_beds(w):
    # Every bed's camera is set to local yaw -90 on entering; each view holder is turned so that
    # then looks out from under the long side toward the room, where her approach point is.
    for i, yaw in BED_VIEW_YAW.items():
        w.find("%s/underBed%d" % (VIEWS, i))["rotation"] = [0, yaw, 0]
    her = w.component(HER, "EnemyAIVetla")
    for i, eyes in ((1, "bedEyes"), (2, "bedEyes2"), (3, "bedEyes3")):
        cam = "%s/underBed%d/BedCam%d" % (VIEWS, i, i)
        # Under the bed the player can still look left and right, until she looks in.
        w.add(cam, {"type": "lookController", "player": cam})
        component(w, cam, eyes).update({"vetla": HER, "speed": EYES_TURN,
                                         "playerStop": cam})
        holder = w.find("%s/underBed%d" % (VIEWS, i))
        name = "soundHolderBed%d" % i
        w.doc["objects"].append(obj(name, tuple(holder["position"]), comps=[
            {"type": "soundEffectsBeds", "PCaught": "PCaught"}]))
        her["soundHolder%d" % i] = name


def turn_inside_views(w):
    """The coffins' cameras (yaw -180 on entering) look up at the lid; the car's (yaw 0) looks out
    through the windscreen toward the garage door."""
    for holder in ("coffinHead1", "coffinHead2"):
        w.find(VIEWS + "/" + holder)["rotation"] = [COFFIN_TILT, 0, 0]
    w.find(VIEWS + "/carHead")["rotation"] = [0, 180, 0]


def wire_volumes(w):
    eye = w.path_of("VetlaEyes")
    for name in HIDING_VOLUMES:
        w.add(VOLUMES + "/" + name, {"type": "hideTrigger", "vetla": HER, "vetlaEye": eye})
    for i in (1, 2, 3):
        w.add("Garderob%dInside/gardeTrigger" % i, {"type": "gardeTrigger", "vetla": HER})


def wire_window(w):
    """The jump through the kitchen window: out, the house loop goes down and the night comes up."""
    jump = "House/Mechanisms/JumpWindow"
    w.add(jump + "/PlayerWindowController", {
        "type": "PlayerWindowController", "player": PLAYER, "vetla": HER,
        "window": w.path_of("windowMount/window"),
        "camIndoor": jump + "/PlayerWindowController/camIndoor",
        "camOutdoor": jump + "/PlayerWindowController/camOutdoor",
        "PlayerOutPos": "Markers/PlayerOutPos", "PlayerInPos": "Markers/PlayerInPos",
        "crouchButton": w.path_of("PlayerHukarSigButton"), "holeCollider": jump + "/holeCollider",
        "SoundOut": "Sounds/Sound2", "SoundIn": "Sounds/Sound3"})
    w.add(jump + "/CanJumpOut", {"type": "CanJumpOut", "player": PLAYER})
    w.add(jump + "/CanJumpIn", {"type": "CanJumpIn", "player": PLAYER})
    # The player's body is put where these points are: at standing height, like PlayerSpawn,
    # so the capsule lands on the ground rather than inside it.
    for name in ("PlayerOutPos", "PlayerInPos"):
        mark = w.find("Markers/" + name)
        ground = mark["position"][1] - 0.1
        mark["position"][1] = round(ground + STAND_H / 2 + 0.1, 4)
    # He lands inside 1.75 s into the jump, while the casement is swinging shut: put him down
    # beyond its reach (2.1 from the hinge), a step further into the kitchen.
    w.find("Markers/PlayerInPos")["position"][2] = IN_Z


def wire(w):
    hinge_lids(w)
    turn_inside_views(w)
    wire_buttons(w)
    wire_beds(w)
    wire_volumes(w)
    wire_window(w)
