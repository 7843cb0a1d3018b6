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


def wire(w):
    wire_screw_plates(w)
    wire_plank_hole(w)
    wire_well(w)
    wire_shotgun_table(w)
    wire_picture_frame(w)
