"""Her senses in the house: the eye on her head camera, close sight, her voice and footsteps,
the creaking boards (normal and Extreme sets), the cellar cell's camera, lamp and door volume,
and the attic crossing that knocks the planks loose.

The house had no hearing volumes, no camera lamp or view volumes and no attic crossing, so this
module makes them; the camera itself is the house's `kamera`. Every reference points at an
object that exists, so the scene loads without warnings.
"""

from shapes import C, obj, renderer, sound

CELLAR, GROUND, UPPER, ATTIC = -4.4, 0.0, 4.4, 8.8
HER = "Rigs/VetlaParent"

# Creaking boards: (name suffix, floor point). The Extreme set repeats the normal boards and
# adds more where the player has to pass: the stairs' ends and the cellar's middle.
BOARDS = [
    ((-1.5, UPPER, -4.0), "PlayerLjud1"),   # upper hall, by the bedrooms
    ((-1.5, GROUND, 2.0), "PlayerLjud2"),   # ground hall, north of the rug
    ((0.0, GROUND, -7.5), "PlayerLjud3"),   # ground hall, by the front door
    ((0.0, CELLAR, -2.0), "PlayerLjud1"),   # the cellar, on the way to the cell
]
EXTRA_BOARDS = [
    ((-1.5, UPPER, 5.0), "PlayerLjud2"),    # upper hall, north end
    ((0.5, GROUND, 8.0), "PlayerLjud3"),    # ground hall, by the back corridor
    ((-2.0, CELLAR, 4.0), "PlayerLjud2"),   # the cellar, in front of the cage room
]

# The cell: CageSpot (-9.5, -4.4, 3.5), 6 x 6, its door on the east side at x = -6.5.
CELL = (-9.5, CELLAR, 3.5)


def board(w, name, at, clip):
    x, y, z = at
    return obj(name, (x, y + 0.6, z), comps=[
        {"type": "BoxCollider", "size": [1.6, 1.2, 1.6], "isTrigger": True},
        sound(clip, 0.9, min_d=2.0, max_d=25.0),
        {"type": "VetlaHear", "Vetla": HER, "spawnObject": "TempNavObjects", "PlayerLjud": clip},
    ], children=[
        # A worn board a shade darker than the floor, so a careful player can learn the spots.
        obj(name + "Plank", (0, -0.59, 0), None, (1.4, 0.01, 0.5),
            comps=[renderer("box", C["floorWorn"])]),
    ])


def wire_eye(w):
    eyes = w.path_of("VetlaEyes")
    # Her spine and neck lean her head 40 degrees down; the eye camera looks level again.
    w.find("VetlaEyes")["rotation"] = [-40, 0, 0]
    crouch = w.path_of("PlayerHukarSigButton")
    w.add("VetlaEyes", {"type": "EnemyEye", "myTransform": eyes, "target": w.path_of("PlayerEye"),
                        "vetla": HER, "playerCrouch": crouch})
    w.add(HER + "/vetlaSeePlayerTrigger", {"type": "vetlaSeePlayerTrigger", "vetla": HER})


def wire_sounds(w):
    w.add(HER + "/vetlaSounds", {"type": "VetlaSounds",
                                 "Glaugh": ["Glaugh1", "Glaugh2", "Glaugh3"], "skratt": "skratt"})
    w.add(HER + "/animationHolder", {
        "type": "VetlaFootstep",
        "footstepVetla": ["footstepVetla%d" % i for i in range(1, 5)],
        "footstepGrusVetla": ["footstepGrusVetla%d" % i for i in range(1, 5)]})


def wire_boards(w):
    normal = obj("KnarrandeGolv", children=[
        board(w, "KnarrandeGolv%d" % (i + 1), at, clip) for i, (at, clip) in enumerate(BOARDS)])
    extreme = obj("KnarrandeGolvExtreme", active=False, children=[
        board(w, "KnarrandeGolvExtreme%d" % (i + 1), at, clip)
        for i, (at, clip) in enumerate(BOARDS + EXTRA_BOARDS)])
    w.child("House", normal)
    w.child("House", extreme)


def wire_cell(w):
    cx, y, cz = CELL
    cage = "House/CellarRooms/CellarCage"
    # The cage room's camera `kamera` (the hammer's target) is the one camera: her senses add
    # only its lamp, beside it, and the volumes of what it sees.
    kx, ky, kz = w.find("PrisonCamera/kamera")["position"]
    lamp_at = (kx + 0.2, ky + 0.3, kz + 0.1)
    lamp = obj("Kameralampa", lamp_at, None, (0.12, 0.12, 0.12), comps=[
        renderer("sphere", [1, 1, 1, 1]),
        sound("pipljud", 0.7, min_d=1.5, max_d=20.0),
        {"type": "camLampBlink", "red": "faluRed", "grey": "concrete", "pipljud": "pipljud"}])
    # Noise makers inside the cell: shown one by one, each calls her to the caged player.
    noises = obj("noiceObjects", children=[
        obj("noiceObject%d" % i, (cx, y + 1.5, cz), active=False, comps=[
            {"type": "BoxCollider", "size": [5.6, 3.0, 5.6], "isTrigger": True},
            sound("PlayerLjud%d" % (1 + (i - 1) % 3), 1.0, min_d=3.0, max_d=40.0),
            {"type": "VetlaHear", "Vetla": HER, "spawnObject": "TempNavObjects",
             "PlayerLjud": "PlayerLjud%d" % (1 + (i - 1) % 3)}])
        for i in range(1, 5)])
    # Just outside the cell door: shown once the player is locked in, where she comes to gloat
    # and where he passes when he gets out.
    door_volume = obj("prisonDoorVolume", (cx + 3.7, y + 1.4, cz), active=False, comps=[
        {"type": "BoxCollider", "size": [1.4, 2.8, 2.4], "isTrigger": True},
        {"type": "vetlaClosePrisondoor", "prisonDoor": w.path_of("prisonDoor"), "vetla": HER,
         "vetlaEyes": w.path_of("VetlaEyes"), "noiceObjects": cage + "/noiceObjects",
         "camSound": cage + "/Kameralampa"}])
    # The camera sees the back of the cell, away from the door.
    see = obj("cameraSee", (cx - 0.5, y + 1.4, cz), comps=[
        {"type": "BoxCollider", "size": [4.5, 2.8, 5.0], "isTrigger": True},
        {"type": "cameraSeeTrigger",
         "noiceObject1": cage + "/noiceObjects/noiceObject1",
         "noiceObject2": cage + "/noiceObjects/noiceObject2",
         "noiceObject3": cage + "/noiceObjects/noiceObject3",
         "noiceObject4": cage + "/noiceObjects/noiceObject4",
         "Vetla": HER, "player": "Rigs/Player", "doorTrigger": cage + "/prisonDoorVolume",
         "cameraAlarm": cage + "/Kameralampa", "prisonDoor": w.path_of("prisonDoor")}])
    bars = {}
    for field, name in (("galler", "galler"), ("gallerColliders", "gallerColliders")):
        hits = [p for p, _ in w.all() if p.endswith("/Cage/" + name)]
        if hits:
            bars[field] = hits[0]
    see["components"][1].update(bars)
    for o in [lamp, noises, door_volume, see]:
        w.child(cage, o)


def wire_attic(w):
    # Her way from the attic stairs to the attic's middle crosses here.
    w.child("House/Attic", obj("stopVetla", (-1.5, ATTIC + 1.4, 0.0), comps=[
        {"type": "BoxCollider", "size": [1.0, 2.8, 8.0], "isTrigger": True},
        sound("taBortPlanka", 0.9, min_d=2.0, max_d=25.0),
        {"type": "stopVetla", "taBortPlanka": "taBortPlanka"}]))


def wire_debug_view(w):
    # Draws nothing unless the debug view is switched on (F3 in the window).
    w.doc["objects"].append(obj("VetlaDebugView", comps=[
        {"type": "VetlaDebugView", "vetla": HER, "vetlaEye": w.path_of("VetlaEyes")}]))


def wire(w):
    wire_eye(w)
    wire_sounds(w)
    wire_boards(w)
    wire_cell(w)
    wire_attic(w)
    wire_debug_view(w)
