"""The puzzles and set pieces: the screw plates, the plank over the hole, the well, the shotgun
table and the picture frame; the workshop's sliding tiles and pressure plates and the cage door;
the guillotine, the alarm clock, the cradle, the car bumper, the sauna beam, the generator and the
scare record. Runs before the items wiring, so the hand's collaborators it declares already
carry their values.
"""

from shapes import obj, renderer

PLAYER = "Rigs/Player"
CAMERA = PLAYER + "/CameraShakeAnim/Main Camera"
HAND = CAMERA + "/HandHolder"
HER = "Rigs/VetlaParent"
GC = "Rigs/GameController"
UI = "Interface"
MECH = "House/Mechanisms"
PLATES = MECH + "/ScrewPlates"
FLOOR = MECH + "/RottenFloor"
WELL = MECH + "/BrunnParts"
TABLE = MECH + "/ShotgunTable"
CRANK_HOLDER = CAMERA + "/brunnsvevsHolder"
SHELL = [0.55, 0.12, 0.08, 1]


def behaviour(w, name, ctype):
    """The behaviour of this type on the object, added when it is not there yet."""
    for c in w.find(name).get("components", []):
        if c["type"] == ctype:
            return c
    return w.add(name, {"type": ctype})


def wire_screw_plates(w):
    behaviour(w, PLATES + "/skruvplatta", "skruvplatta").update(
        {"Screw1": PLATES + "/skruvplatta/Screw1", "Screw2": PLATES + "/skruvplatta/Screw2"})
    out = behaviour(w, PLATES + "/skruvplattaOutside", "skruvplattaOutside")
    for i in range(1, 5):
        out["Screw%d" % i] = PLATES + "/skruvplattaOutside/Screw%d" % i
    # Behind the inside plate, in its niche, lies a shotgun shell: the reward for the screws.
    # It lies flat in the hair between the wall and the plate, so the plate's box hides it from
    # the view ray until the plate has fallen.
    nx, ny, nz = w.find(PLATES + "/SkruvNichePlace")["position"]
    w.child(PLATES, obj("NicheShell", (nx, ny + 0.2, nz - 0.109), None, None, tag="ammo",
                        comps=[{"type": "BoxCollider", "size": [0.14, 0.06, 0.018]}],
                        children=[obj("NicheShellCase", (0, 0, 0), (0, 0, 90), (0.05, 0.12, 0.016),
                                      comps=[renderer("cylinder", SHELL)])]))


def wire_plank_hole(w):
    bits = {"bit%d" % i: FLOOR + "/bit%d" % i for i in range(1, 5)}
    w.add(FLOOR + "/triggerFallFloor", dict({"type": "triggerFallFloor",
                                             "placePlankTrigger": FLOOR + "/placePlanka",
                                             "soundHolder": "SoundHolder"}, **bits))
    w.add(FLOOR + "/placePlanka", {
        "type": "placePlanka", "holdingPlanka": HAND, "highlightPlanka": FLOOR + "/highlightPlanka",
        "PlaceButton": UI + "/placeObjectButton", "text": w.path_of("HintTexts/placePlankaText")})
    w.add(UI + "/placeObjectButton", {"type": "placePlankaHole", "handHolder": HAND})
    w.add(FLOOR + "/plankaHitSpot", {"type": "plankaHitSpot"})


def wire_well(w):
    behaviour(w, CRANK_HOLDER, "playerVevar").update({"brunnsVevButton": UI + "/brunnsVevButton",
                         "doorRay": CRANK_HOLDER + "/vevRay", "rope": WELL + "/rope",
                         "winch": WELL + "/winch", "brunnsLjud": WELL + "/brunnsLjud"})
    w.add(UI + "/brunnsVevButton", {"type": "vevaBrunnsVev", "brunnsVevScriptHolder": CRANK_HOLDER,
                                    "brunnsLjud": WELL + "/brunnsLjud"})
    w.add(WELL + "/brunnsLjud", {"type": "vevarBrunnLjud", "vevLjud": "vevLjud"})
    w.add(WELL + "/stopRopeTrigger", {"type": "stopRopeTrigger", "vevaHolder": CRANK_HOLDER,
                                      "vev": WELL + "/brunnsvevInPlace",
                                      "vevButton": UI + "/brunnsVevButton",
                                      "brunnsLjud": WELL + "/brunnsLjud"})
    # The rope is one kinematic body, so its bucket's stop is seen arriving at the drum.
    w.add(WELL + "/rope", {"type": "Rigidbody", "isKinematic": True, "useGravity": False})
    # What the rope brings up: a shotgun shell in the bucket (the darts and every other item
    # lie in the day's layout, once each).
    w.child(WELL + "/rope/ropeBucketInside", obj(
        "BucketShell", (0, 0, -0.03), (-90, 0, 0), None, tag="ammo",
        comps=[{"type": "BoxCollider", "size": [0.12, 0.06, 0.12]}],
        children=[obj("BucketShellCase", (0, 0, 0), (0, 0, 90), (0.05, 0.12, 0.05),
                      comps=[renderer("cylinder", SHELL)])]))


def wire_shotgun_table(w):
    f = {"type": "DeliverShotgunParts", "Player": HAND,
         "dropObjectButton": UI + "/dropButtonHolder/dropObjectButton",
         "Shotgun": TABLE + "/Shotgun", "moreAmmo": TABLE + "/moreAmmo",
         "placeObjectSound": "placeObjectSound"}
    for i in (1, 2, 3):
        f["shotgunPart%dTable" % i] = TABLE + "/shotgunPart%dTable" % i
        f["shotgunPart%dHand" % i] = HAND + "/gunDel%d" % i
    w.add(TABLE + "/DeliverShotgunParts", f)


def wire_picture_frame(w):
    f = {"type": "tavelbitTrigger", "checkTavelbitar": HAND, "checkTavla": GC,
         "dropObjectButton": UI + "/dropButtonHolder/dropObjectButton",
         "mittenRing": UI + "/mittenRing", "soundHolder": "SoundHolder"}
    for i in (1, 2, 3, 4):
        f["tb%dRam" % i] = "DayStart/tavla/tavlaRam/tb%dRam" % i
        f["tb%dHand" % i] = HAND + "/tb%dHand" % i
    w.add("DayStart/tavla/tavelbitTrigger", f)


WORKSHOP = "House/SetPieces/Verkstad"
TILES = WORKSHOP + "/PlattaPuzzle"
# The tiles' free neighbours at the start (1 2 3 / 4 _ 5 / 7 8 6, the gap in the middle).
TILE_START = {2: "Ner", 4: "V", 5: "H", 8: "Upp"}
# Where each tile lies in the whole picture (1 2 3 / 4 5 6 / 7 8 _), by its local x, z.
TILE_SOLVED = {1: (-0.5, -0.5), 2: (0, -0.5), 3: (0.5, -0.5), 4: (-0.5, 0), 5: (0, 0),
               6: (0.5, 0), 7: (-0.5, 0.5), 8: (0, 0.5)}
PROBES = (("TriggerU", "plattaU"), ("TriggerH", "plattaH"), ("TriggerN", "plattaN"),
          ("TriggerV", "plattaV"))
CAGE = MECH + "/Cage"
PRISON_DOOR = "House/CellarDoors/prisonDoorMount/prisonDoor"


def wire_tiles(w):
    solved = []
    for i in range(1, 9):
        tile = TILES + "/Platta%d" % i
        f = {"type": "plattaflyttas", "Upp": False, "H": False, "Ner": False, "V": False,
             "flyttaPlatta": "flyttaPlatta"}
        if i in TILE_START:
            f[TILE_START[i]] = True
        w.add(tile, f)
        for probe, field in PROBES:
            w.add(tile + "/" + probe, {"type": probe, field: tile})
        y = w.find(tile)["position"][1]
        solved.append([TILE_SOLVED[i][0], y, TILE_SOLVED[i][1]])
    # The whole picture starts the workshop's generator (its clip's first frame calls startGen).
    w.add(TILES + "/movePlatta", {
        "type": "movePlatta", "tiles": [TILES + "/Platta%d" % i for i in range(1, 9)],
        "solvedPositions": solved, "solvedAnimation": WORKSHOP + "/generatorSound",
        "solvedClip": "generatorStarta"})


def wire_pressure_plates(w):
    door = WORKSHOP + "/SlideDoorParts/slideDoor"
    for plate in ("tryckplatta", "tryckplattaInside"):
        # The outer plate carries the inventory pictures (haveObjects) it reports to; the
        # inner one has none, so it reports to the outer one's.
        w.add(WORKSHOP + "/" + plate, {"type": "tryckplatta", "slideDoor": door,
                                       "standOnPlatta": WORKSHOP + "/tryckplatta",
                                       "tryckplattaLjud": "tryckplattaLjud", "soundHolder": door})


def wire_prison_door(w):
    behaviour(w, PRISON_DOOR, "prisonDoorOpenClose").update({
        "doorOpen": "doorOpenPrison", "doorClose": "doorClosePrison",
        "sprint1": CAGE + "/Sprint1", "sprint2": CAGE + "/Sprint2",
        "sparcle1": CAGE + "/Sparkle1", "sparcle2": CAGE + "/Sparkle2",
        # The cage's bars are its walls, solid from the start. (The cage's `galler` is the
        # camera's doorway block: switched on as the door falls it would shut him in for good.)
        "galler": CAGE + "/CageWalls/CageWallES", "gallerColliders": CAGE + "/gallerColliders",
        "doorTrigger": "House/CellarRooms/CellarCage/prisonDoorVolume",
        "camSeeTrigger": "House/CellarRooms/CellarCage/cameraSee",
        "camSound": "House/CellarRooms/CellarCage/Kameralampa", "vetla": HER})
    w.add(PRISON_DOOR + "/prisonDoorTrigger", {"type": "prisonDoorTrigger"})


GILJO = MECH + "/Giljotin"
CRADLE = MECH + "/CradleParts"
RAY_SKIP = 8


def wire_guillotine(w):
    behaviour(w, GILJO + "/giljotin/giljotinTrigger", "giljotinTrigger").update({
        "melon": GILJO + "/melonInPlace", "deladMelon": GILJO + "/deladMelon", "Vetla": HER,
        "spawnObject": "TempNavObjects", "ParentObject": GILJO + "/giljotin",
        "ObjectLjud": "melonCut", "spak": GILJO + "/giljotinSpak", "keyShow": GILJO + "/keyShow"})


def wire_clock(w):
    w.add(MECH + "/AlarmClock/klockaRinger", {"type": "klockaRinger", "klockljud": "klockljud"})
    w.add(MECH + "/AlarmClock/klockaTrigger", {"type": "klockaTrigger", "Vetla": HER,
                                               "spawnObject": "TempNavObjects",
                                               "ljudHolder": MECH + "/AlarmClock/klockaRinger"})


def wire_cradle(w):
    # She is sent back to where each day puts her (the hall), away from the player's room.
    w.add(CRADLE + "/teddyInVagga", {"type": "teddyInVagga", "lumira": CRADLE + "/lumira",
                                     "teddyTexture": CRADLE + "/teddyTexture",
                                     "gameController": GC, "vetla": HER,
                                     "VetlaStartPos": "Markers/VetlaStartPos"})


def wire_small_pieces(w):
    w.add(MECH + "/CarParts/carbumberTrigger", {"type": "carbumberTrigger"})
    w.add(w.path_of("bastuBom/bomDestroyTrigger"), {"type": "bomDestroyTrigger",
                                                    "taBortPlanka": "taBortPlanka", "vetla": HER})
    w.add(WORKSHOP + "/generatorSound", {"type": "generatorSound",
                                         "generatorStart": "generatorStart",
                                         "generatorRun": "generatorRun"})
    record = "House/SetPieces/Grammofon/GrammofonBody/playSkiva"
    w.add(record, {"type": "playSkiva", "scarySound": "scarySound"})
    # The record starts turning the first time the player comes near it in the attic.
    w.child("House/SetPieces/Grammofon", obj(
        "skivaTrigger", (7.4, 8.8 + 1.4, -4.2), None, (3.2, 2.8, 3.0), layer=RAY_SKIP,
        comps=[{"type": "BoxCollider", "isTrigger": True},
               {"type": "playClipTrigger", "target": record, "clip": "skivaSnurrar"}]))
    # Her limp body thrown by the shotgun flies away from the player.
    w.prefab("vetlaForceRagdoll").setdefault("components", []).append({"type": "adForceToBody"})


def wire(w):
    wire_screw_plates(w)
    wire_plank_hole(w)
    wire_well(w)
    wire_shotgun_table(w)
    wire_picture_frame(w)
    wire_tiles(w)
    wire_pressure_plates(w)
    wire_prison_door(w)
    wire_guillotine(w)
    wire_clock(w)
    wire_cradle(w)
    wire_small_pieces(w)
