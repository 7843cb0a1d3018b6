"""The player's body, the day opening and the day-start objects, wired into the house.

Adds: the movement controller, footsteps, look, crouch button, walking animation and falling
wind on the player rig; `startNewDay` on the game controller with every reference of the
opening; the crawl-space volumes; the old well pit behind the house (the one drop deep enough
to kill, with its fall-start and landing volumes); and the objects the opening shows that the
house did not have yet (text sound, getting-out-of-bed sound, music, blood on the bed, the
painting, its piece places and the five item layout variants with their items).
"""

import layouts
from rigs import STAND_H
from shapes import C, obj, span, sound

PLAYER = "Rigs/Player"
CAMERA = "Rigs/Player/CameraShakeAnim/Main Camera"
HEAD = "Rigs/Player/CameraShakeAnim"
VETLA = "Rigs/VetlaParent"
NECK = "Rigs/VetlaParent/animationHolder/VetlaBody/Hips/Spine/Neck"
UI = "Interface"
CROUCH = "Interface/CrouchButtonParent/PlayerHukarSigButton"

# The opening's rates: the black screen lifts in 2 s; the first day's title comes up in 1 s
# (later days write their own rates, 3 and 1).
FADE_BLACK_SPEED = 0.5
FADE_TEXT_SPEED = 1.0

# The old well pit in the backyard, west of the well: 2.4 wide, 9.4 deep. A capsule falls about
# 6.2 units in its first 0.5 s, so the bottom is well past the deadly time.
PIT = (-14.2, -11.8, 31.0, 33.4)
PIT_DEPTH = 9.4

# The item layout variants' groups (what each holds: layouts.py); a group is its items' parent,
# so showing a variant's groups shows everything in it.
VARIANTS = {1: ["OP1", "OP1_2", "OP1_5", "OP1_6", "OP1_7"], 2: ["OP2", "OP2_3", "OP2_4"],
            3: ["OP3", "OP3_2", "OP3_3", "OP3_4", "OP3_5"], 4: ["OP4", "OP4_2", "OP4_3", "OP4_4", "OP4_5"],
            5: ["OP5", "OP5_2", "OP5_3", "OP5_4"]}


def trigger(name, x0, x1, y0, y1, z0, z1, comps):
    return obj(name, ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2), None,
               (x1 - x0, y1 - y0, z1 - z0), comps=[{"type": "BoxCollider", "isTrigger": True}] + comps)


def wire_body(w):
    # The controller puts the body's root (the capsule's centre) on "PlayerSpawn" when it
    # starts; the marker stands on the floor, so lift it by half the standing capsule.
    spawn = w.find("Markers/PlayerSpawn")
    spawn["position"][1] = round(spawn["position"][1] + STAND_H / 2, 3)
    w.add(PLAYER, {"type": "FPSControllerNEW", "cameraPivot": HEAD,
                   "forwardSpeed": 5, "backwardSpeed": 4, "sidestepSpeed": 5,
                   "footstepScriptHolder": CAMERA, "headBobAnimHolder": CAMERA,
                   "soundHolder": "SoundHolder", "FallsoundHolder": PLAYER + "/FallsoundHolder",
                   "vetla": VETLA, "Player": PLAYER, "checkGround": PLAYER + "/checkGround"})
    # The walking animation follows the stick only while the body is shown.
    w.add(PLAYER, {"type": "InputController", "footstepScriptHolder": CAMERA})
    w.add(PLAYER + "/FallsoundHolder", {"type": "playerFallingSound", "fallWindSound": "fallWindSound"})
    w.add(CAMERA, {"type": "Footsteps", "headBob": CAMERA,
                   "footstepConcrete": ["footstepConcrete%d" % i for i in range(1, 5)],
                   "footstepGrus": ["footstepGrus%d" % i for i in range(1, 5)]})
    w.add(CAMERA, {"type": "lookController", "player": PLAYER, "playerHead": HEAD,
                   "playerActive": PLAYER})
    # The look sensitivity slider of the in-game options (drawn while the options are shown).
    slider = UI + "/optionMenu/SensitivitySlider"
    w.add(slider, {"type": "SensitivitySlider", "style": slider + "/style", "style1": slider + "/style1"})
    w.add(CROUCH, {"type": "playerCrawl", "player": PLAYER, "playerHead": HEAD,
                   "soundHolder": "SoundHolder", "standTexture": "buttonCircle",
                   "crouchTexture": "buttonCircle"})


def wire_crawl_spaces(w):
    common = {"vetla": VETLA, "vetlaEyes": NECK + "/VetlaEyes", "crouchButton": CROUCH}
    # The tunnel from the kitchen (x 15) to the garage (x 18), 2.0 high inside. The volumes
    # reach a little past the mouths, so the button is gone before any part of the capsule is
    # under the roof: standing up there would push the capsule into the lintel.
    w.child("Garage/CrawlHole", trigger("crawlHoleVolume", 14.9, 18.1, 0.0, 1.9, -4.7, -3.3,
                                        [dict({"type": "crawlHoleTrigger"}, **common)]))
    # The duct through the SR1/SR2 wall (z -3..3), on the upper floor.
    w.child("VentilationDuct", trigger("ductVolume", -12.7, -11.3, 4.4, 6.3, -3.1, 3.1,
                                       [dict({"type": "crawlVentilTrumma"}, **common)]))
    # Leaving the player's room the first time: the hint that he has to get out.
    w.add(UI + "/HintTexts/needToGetOutText", {"type": "TextInactivate"})
    w.child("Markers", trigger("needToGetOutVolume", 4.2, 6.0, 4.4, 7.0, 7.4, 9.4, [
        {"type": "NeedToGetOuttrigger", "needToGetOutText": UI + "/HintTexts/needToGetOutText"}]))


def wire_pit(w):
    """Cuts the pit out of the backyard gravel and builds its shaft and volumes."""
    x0, x1, z0, z1 = PIT
    gravel = w.find("Yard/Gravel")
    tile = w.find("Yard/Gravel/Grus1")
    cx, _, cz = tile["position"]
    sx, sy, sz = tile["scale"]
    tx0, tx1, tz0, tz1 = cx - sx / 2, cx + sx / 2, cz - sz / 2, cz + sz / 2
    assert tx0 < x0 and x1 < tx1 and tz0 < z0 and z1 < tz1, "the pit must lie inside Grus1"
    y0, y1 = -sy, 0.0
    pieces = [("Grus1", x1, tx1, tz0, tz1), ("Grus1W", tx0, x0, tz0, tz1),
              ("Grus1S", x0, x1, tz0, z0), ("Grus1N", x0, x1, z1, tz1)]
    kids = gravel["children"]
    at = kids.index(tile)
    new = [span(n, a, b, y0, y1, c, d, C["gravel"], tag="grus") for n, a, b, c, d in pieces]
    for n in new:  # keep the tile's own look (texture and all)
        n["components"][0] = dict(tile["components"][0])
    kids[at:at + 1] = new

    bottom = -PIT_DEPTH
    t = 0.3
    shaft = [
        span("OldWellWallW", x0 - t, x0, bottom, 0, z0 - t, z1 + t, C["stone"]),
        span("OldWellWallE", x1, x1 + t, bottom, 0, z0 - t, z1 + t, C["stone"]),
        span("OldWellWallS", x0, x1, bottom, 0, z0 - t, z0, C["stone"]),
        span("OldWellWallN", x0, x1, bottom, 0, z1, z1 + t, C["stone"]),
        span("OldWellBottom", x0, x1, bottom - 0.3, bottom, z0, z1, C["stone"], tag="golv"),
        # Stepping over the edge arms the fall timer and swaps the yard's wind for the drone.
        trigger("fallStartVolume", x0, x1, -1.2, 0.6, z0, z1, [
            {"type": "stratFallTimer", "player": PLAYER, "Sound1": "Sounds/Sound3",
             "Sound2": "Sounds/Sound1"}]),
        trigger("landVolume", x0, x1, bottom, bottom + 1.5, z0, z1, [
            {"type": "playerLandBR", "soundHolder": "SoundHolder"}]),
        obj("OldWellEdge", ((x0 + x1) / 2, 0, z0 - 1.2)),  # where scenarios step off from
    ]
    w.child("Yard/Backyard", obj("OldWell", children=shaft))


def wire_day_objects(w):
    """Objects the opening shows or plays that the house does not have yet."""
    w.child("Sounds", obj("bedTextSound", comps=[
        sound("startText", 0.9, spatial=False),
        {"type": "SoundEffectsPlayerInBed", "startText": "startText"}]))
    getting_up = sound("kliverUrBedLjud", 0.8, spatial=False)
    getting_up["playWhenShown"] = True
    w.child("Sounds", obj("kliverUrBedLjud", active=False, comps=[getting_up]))
    music = sound("tensionMusic", 0.25, spatial=False, loop=True)
    music["playWhenShown"] = True
    w.child("Sounds", obj("musicHolder", active=False, comps=[music]))
    # Blood on the pillow end of the player's bed from day 4.
    w.child("House/UpperFloorRooms/PlayerRoom/PlayerBed", _blood_on_bed(w))
    # The blood overlay only the mornings of days 4 and 6 show: hidden until then, and faintly
    # visible when shown (a third of full, round the edges of the smear texture).
    blood = w.find(UI + "/bloodscreen")
    blood["active"] = False
    for c in blood["components"]:
        if c["type"] == "OverlayImage":
            c["color"][3] = 0.17
    day = obj("DayStart", children=[
        obj("tavla", active=False),
        obj("tavelBitPlaces", children=layouts.piece_places()),
        obj("Layouts", children=layouts.layout_groups(VARIANTS)),
    ])
    w.doc["objects"].append(day)


def _blood_on_bed(w):
    """A dark stain lying on the mattress top, centred on it."""
    mattress = w.find("House/UpperFloorRooms/PlayerRoom/PlayerBed/PlayerBedMattress")
    mx, my, mz = mattress["position"]
    sx, sy, sz = mattress["scale"]
    stain = obj("bloodOnBedStain", (mx, my + sy / 2 + 0.01, mz), None, (sx * 0.5, 0.01, sz * 0.35),
                comps=[{"type": "MeshRenderer", "mesh": "box", "color": [0.32, 0.02, 0.02, 1],
                        "texture": "bloodSmear"}])
    return obj("bloodOnBed", active=False, children=[stain])


def wire_day_start(w):
    texts = UI + "/allTexts/"
    fields = {
        "type": "startNewDay", "fadeBlackSpeed": FADE_BLACK_SPEED, "fadeTextSpeed": FADE_TEXT_SPEED,
        "blackScreen": UI + "/blackScreenTexture", "blackScreenTexture": UI + "/blackScreenTexture",
        "bloodscreen": UI + "/bloodscreen",
        "bloodOnBed": "House/UpperFloorRooms/PlayerRoom/PlayerBed/bloodOnBed",
        "allTexts": UI + "/allTexts",
        "animationHolder": "Rigs/playerInBed/playerBedAnim", "playerInBed": "Rigs/playerInBed",
        "Player": PLAYER, "playerCam": CAMERA, "clipPlaneHolder": CAMERA,
        "joystick": UI + "/JoystickParent", "joystickTexture": UI + "/JoystickParent/joystickTexture",
        "joystickRingTexture": UI + "/JoystickParent/joystickRingTexture",
        "crouchButton": CROUCH, "crouchButtonParent": UI + "/CrouchButtonParent",
        "optionButton": UI + "/optionButton",
        "allBedButtons": UI + "/AllBedButtons", "mittPrick": UI + "/mittPrick",
        "Vetla": VETLA, "VetlaEye": NECK + "/VetlaEyes", "VetlaEyeColor": NECK + "/VetlaEyeColor",
        "doorRoom1": "House/Doors/door1Mount/door1", "doorRoom2": "House/Doors/door2Mount/door2",
        "gameController": "Rigs/GameController", "soundHolder": "Sounds/bedTextSound",
        "soundHolder2": "Sounds/BGnoiceHolder/soundHolder2", "musicHolder": "Sounds/musicHolder",
        "kliverUrBedLjud": "Sounds/kliverUrBedLjud",
        "haveToLeaveText": UI + "/HintTexts/haveToLeaveText",
        # The creaking-board sets come with her hearing (wired after this module).
        "KnarrandeGolv": "House/KnarrandeGolv", "KnarrandeGolvExtreme": "House/KnarrandeGolvExtreme",
        "tavla": "DayStart/tavla",
        "playerGetExtraDay": UI + "/MessageTexts/playerGetExtraDay",
        "Teddy": "Teddy", "TeddyPos": "Markers/TeddyPos",
    }
    for d in ("day1", "day2", "day3", "day4", "day5", "day6", "day5LastDay"):
        fields[d] = texts + d + "Text"
        fields[d + "Text"] = texts + d + "Text"
    for i in (1, 2, 3):
        fields["tavelBitPlace%d" % i] = "DayStart/tavelBitPlaces/tavelBitPlace%d" % i
    for v in VARIANTS.values():
        for n in v:
            fields[n] = "DayStart/Layouts/" + n
    w.add("Rigs/GameController", fields)


def wire(w):
    wire_body(w)
    wire_crawl_spaces(w)
    wire_pit(w)
    wire_day_objects(w)
    wire_day_start(w)
