"""Wiring of the content's own loose ends: the picture frame inside the day start's `tavla`,
the sauna door's knocker, the sliding door's behaviour, the player's out-of-bounds reset, the
legacy move pad and the shotgun's noise template. Runs after the other wiring modules, so the
objects they make (the day start's `tavla`) are there.
"""

from shapes import UPPER, obj, renderer, sound

PLAYER = "Rigs/Player"
RAY_SKIP = 8

# The frame hangs on the upper hall's south wall, west of the chest (and clear of the alarm
# clock's volume), at eye height; the four pieces fill its quarters.
FRAME_AT = (-2.0, UPPER + 2.3, -9.8)
PIECE_COLOURS = ([0.3, 0.22, 0.14, 1], [0.25, 0.2, 0.16, 1], [0.2, 0.22, 0.17, 1],
                 [0.28, 0.18, 0.14, 1])   # as the pieces' items (templates.ITEMS)
FRAME_WOOD = [0.12, 0.08, 0.05, 1]


def wire_picture_frame(w):
    tavla = w.find("DayStart/tavla")
    tavla["position"] = list(FRAME_AT)
    pieces = []
    for i, (dx, dy) in enumerate(((-0.205, 0.155), (0.205, 0.155), (-0.205, -0.155),
                                  (0.205, -0.155))):
        pieces.append(obj("tb%dRam" % (i + 1), (dx, dy, 0.035), None, (0.4, 0.3, 0.01),
                          active=False, comps=[renderer("box", PIECE_COLOURS[i])]))
    frame = obj("tavlaRam", (0, 0, 0), tag="tavelbitar", comps=[
        {"type": "BoxCollider", "size": [1.1, 0.85, 0.06]}], children=[
        obj("tavlaRamBorder", (0, 0, 0), None, (1.1, 0.85, 0.04),
            comps=[renderer("box", FRAME_WOOD)]),
        obj("tavlaRamBack", (0, 0, 0.025), None, (0.84, 0.64, 0.01),
            comps=[renderer("box", [0.42, 0.38, 0.3, 1])]),
    ] + pieces)
    w.child("DayStart/tavla", frame)
    # Standing in front of the frame with a piece in hand lays it in.
    w.child("DayStart/tavla", obj("tavelbitTrigger", (0, 1.4 - FRAME_AT[1] + UPPER, 0.9), None,
                                  (2.2, 2.8, 1.8), layer=RAY_SKIP,
                                  comps=[{"type": "BoxCollider", "isTrigger": True}]))


def wire_sauna_knocker(w):
    """The sauna door's corridor face knocks the lowered bar off as the door swings out. Only
    the leaf's middle height carries it, so with the bar up over the lintel the door passes."""
    w.child("bastuDoorMount/bastuDoor", obj(
        "bastuDoorKnocker", (1.5, 1.6, -0.075), None, (0.7, 1.4, 0.03), tag="bomdestroyer",
        layer=RAY_SKIP, comps=[{"type": "BoxCollider", "isTrigger": True}]))


def wire_sliding_door(w):
    w.add("slideDoor", {"type": "doorSlide"})


def wire_player_reset(w):
    w.add(PLAYER, {"type": "playerResetFloor", "player": PLAYER,
                   "playerResetPos": w.path_of("Markers/playerResetPos")})


def wire_move_pad(w):
    """The legacy move pad the controller can read for its double-tap jump. It exists but stays
    hidden and unwired: with no pad the controller never jumps, which is the game's choice."""
    w.child("Interface/TouchControls", obj("moveTouchPad", active=False,
                                           comps=[{"type": "TouchPad"}]))


def wire_shot_noise(w):
    """The shotgun's noise: the hearing volume fires on the player's body already inside it
    when the copy is made; the copy goes after five seconds."""
    t = w.prefab("vetlaHearSound")
    t.setdefault("components", []).extend([
        {"type": "VetlaHear", "spawnObject": "TempNavObjects"},
        {"type": "destroyTempNav"},
    ])


def wire(w):
    wire_picture_frame(w)
    wire_sauna_knocker(w)
    wire_sliding_door(w)
    wire_player_reset(w)
    wire_move_pad(w)
    wire_shot_noise(w)
