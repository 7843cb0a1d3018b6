"""The smaller set pieces: the workshop north of the garage (its sliding door, the two pressure
plates that hold it open, the sliding-tile puzzle and the generator), the old gramophone with
the scare record and the bats in the attic, and the lawn behind the house.

Objects only, with the names, tags, clips and sounds their behaviours look for; the behaviours
that exist are attached by tools/house/wire_content.py.
"""

from shapes import (ATTIC, C, GROUND, STAIR_E_X, animation, group, keys, lamp, obj, point, r3,
                    renderer, sound, span, vec)

RAY_SKIP = 8   # the player's view, door and trap rays skip it: volumes in front of targets
IRON = [0.14, 0.13, 0.13, 1]
BAT = [0.05, 0.04, 0.05, 1]


def volume(name, center, size, active=None, comps=(), layer=RAY_SKIP):
    return obj(name, center, None, size, layer=layer, active=active,
               comps=[{"type": "BoxCollider", "isTrigger": True}] + list(comps))


def clip(name, length, target, prop, pairs, flags=""):
    head = "%s %slength %s" % (name, flags + " " if flags else "", r3(length))
    return head, "%s %s %s %s" % (name, target, prop, keys(pairs))


# ---- the workshop --------------------------------------------------------------------------------

# The sliding door's behaviour drives its world x between these two (it sets the open end when
# it is made), so the workshop's doorway sits where the closed panel covers it and the open
# panel clears it: the panel (2.2 wide) covers x 19.5..21.7 closed and 15.21..17.41 open, just
# clear of the house's east wall (15.15) and the garage's west wall (17.85).
SLIDE_SHUT_X, SLIDE_OPEN_X = 20.60735, 16.31
SLIDE_W = 2.2
SHOP_X = (18.0, 24.0)
SHOP_Z = (8.0, 12.0)
SHOP_H = 3.4
DOORWAY = (19.6, 21.6)   # x; 2.0 wide, 3.0 high
DOORWAY_H = 3.0


def workshop():
    y = GROUND
    x0, x1 = SHOP_X
    z0, z1 = SHOP_Z
    t = 0.2
    wall = C["fence"]
    a, b = DOORWAY
    kids = [
        span("VerkstadFloor", x0, x1, y, y + 0.1, z0, z1, C["floorWorn"], tag="golv"),
        span("VerkstadWallSW", x0 - t / 2, a, y, y + SHOP_H, z0 - t / 2, z0 + t / 2, wall),
        span("VerkstadWallSE", b, x1 + t / 2, y, y + SHOP_H, z0 - t / 2, z0 + t / 2, wall),
        span("VerkstadLintel", a, b, y + DOORWAY_H, y + SHOP_H, z0 - t / 2, z0 + t / 2, wall),
        span("VerkstadWallN", x0 - t / 2, x1 + t / 2, y, y + SHOP_H, z1 - t / 2, z1 + t / 2, wall),
        span("VerkstadWallW", x0 - t / 2, x0 + t / 2, y, y + SHOP_H, z0, z1, wall),
        span("VerkstadWallE", x1 - t / 2, x1 + t / 2, y, y + SHOP_H, z0, z1, wall),
        span("VerkstadRoof", x0 - 0.4, x1 + 0.4, y + SHOP_H, y + SHOP_H + 0.25, z0 - 0.4, z1 + 0.4,
             C["roof"]),
        # The workbench along the north wall: the tile puzzle lies on it.
        span("VerkstadBench", 19.0, 23.0, y, y + 1.0, 10.2, 11.9, C["darkWood"]),
        lamp("LampVerkstad", (21.0, y + SHOP_H - 0.6, 10.0), 0.6, 7.0),
        point("VerkstadCentre", (21.0, y, 10.0)),
        # She cannot open the sliding door, so her mesh stops at the doorway.
        obj("VerkstadDoorwayCut", ((a + b) / 2, y + 1.5, z0), comps=[
            {"type": "NavMeshObstacle", "size": vec((b - a + 0.6, 3.0, 1.2)), "carving": True}]),
        slide_door(y, z0 - t / 2 - 0.1),
        # One plate outside and one inside, each beside the doorway: stand on it, the door
        # slides open; step off and it closes in about a second, so it is a dash through.
        plate("tryckplatta", (22.9, y, 6.9)),
        plate("tryckplattaInside", (22.9, y + 0.1, 9.1)),
        tile_puzzle((21.0, y + 1.0, 11.05)),
        generator((18.9, y + 0.1, 9.0)),
    ]
    return group("Verkstad", kids)


def slide_door(y, z):
    """The panel the pressure plates slide aside, on the outside of the doorway; a rail over
    it. Its hum loops while it moves."""
    h = DOORWAY_H + 0.1
    hum = sound("doorSlide", 0.8, loop=True, min_d=2.0, max_d=20.0)
    door = obj("slideDoor", (SLIDE_SHUT_X, y + h / 2, z), None, None, comps=[
        {"type": "BoxCollider", "size": vec((SLIDE_W, h, 0.12))}, hum], children=[
        obj("slideDoorPanel", (0, 0, 0), None, (SLIDE_W, h, 0.12),
            comps=[renderer("box", IRON)])])
    rail = span("slideDoorRail", SLIDE_OPEN_X - SLIDE_W / 2 - 0.1, SLIDE_SHUT_X + SLIDE_W / 2 + 0.1,
                y + h, y + h + 0.12, z - 0.08, z + 0.08, IRON, solid=False)
    return group("SlideDoorParts", [door, rail])


def plate(name, at):
    """A pressure plate: the trigger volume over a low iron slab, and its click."""
    x, y, z = at
    return obj(name, (x, y + 0.4, z), None, None, layer=RAY_SKIP, comps=[
        {"type": "BoxCollider", "size": [1.2, 0.7, 1.2], "isTrigger": True},
        sound("tryckplattaLjud", 0.9, min_d=1.5, max_d=20.0)], children=[
        obj(name + "Plate", (0, -0.37, 0), None, (1.1, 0.06, 1.1),
            comps=[renderer("box", C["metal"])])])


# ---- the sliding tiles ---------------------------------------------------------------------------

CELL = 0.5          # the tiles' move is half a unit, so the cells are 0.5 apart
TILE = 0.46
# The probes: one in each neighbouring cell, in the order of the tile's flags.
PROBES = (("TriggerU", (0, 0, -CELL)), ("TriggerH", (-CELL, 0, 0)),
          ("TriggerN", (0, 0, CELL)), ("TriggerV", (CELL, 0, 0)))
# Start layout, from the frame's north-west cell (local -x, -z), row by row: tile numbers,
# 0 the gap. Reached from the solved order by moving the gap, so it can be solved.
START = ((1, 2, 3),
         (4, 0, 5),
         (7, 8, 6))
# Solved, the tiles make a picture: the old house's dark gable against a pale sky.
PICTURE = {1: [0.62, 0.6, 0.52, 1], 2: [0.3, 0.1, 0.08, 1], 3: [0.62, 0.6, 0.52, 1],
           4: [0.33, 0.1, 0.08, 1], 5: [0.33, 0.1, 0.08, 1], 6: [0.36, 0.12, 0.09, 1],
           7: [0.1, 0.14, 0.09, 1], 8: [0.08, 0.05, 0.04, 1]}


def free_sides(row, col):
    """The start flags of the tile at (row, col): which neighbouring cell is the gap."""
    gap = next((r, c) for r in range(3) for c in range(3) if START[r][c] == 0)
    return {"Upp": (row - 1, col) == gap, "H": (row, col - 1) == gap,
            "Ner": (row + 1, col) == gap, "V": (row, col + 1) == gap}


def tile_puzzle(at):
    """Eight tiles in a 3 x 3 frame lying on the bench; the tiles move in the frame's x-z
    plane (Upp is -z, H is -x, Ner is +z, V is +x). Each tile carries its box (what the
    camera's ray hits), its slide sound and its four probes."""
    tiles = []
    for r in range(3):
        for c in range(3):
            n = START[r][c]
            if not n:
                continue
            probes = [obj(p, off, None, None, layer=RAY_SKIP, comps=[
                {"type": "BoxCollider", "size": [0.24, 0.02, 0.24], "isTrigger": True}])
                for p, off in PROBES]
            tiles.append(obj("Platta%d" % n, ((c - 1) * CELL, 0.03, (r - 1) * CELL), tag="platta",
                             comps=[{"type": "Rigidbody", "mass": 0.5, "isKinematic": True},
                                    {"type": "BoxCollider", "size": [TILE, 0.04, TILE]},
                                    sound("flyttaPlatta", 0.9, min_d=1.5, max_d=15.0)],
                             children=[obj("PlattaFace", (0, 0, 0), None, (TILE, 0.04, TILE),
                                           comps=[renderer("box", PICTURE[n])])] + probes))
    side = 3 * CELL + 0.1
    rim = [span("PlattaRim%s" % s, a, b, 0, 0.06, c, d, C["darkWood"], solid=False)
           for s, (a, b, c, d) in (("N", (-side / 2, side / 2, side / 2 - 0.05, side / 2)),
                                    ("S", (-side / 2, side / 2, -side / 2, -side / 2 + 0.05)),
                                    ("W", (-side / 2, -side / 2 + 0.05, -side / 2, side / 2)),
                                    ("E", (side / 2 - 0.05, side / 2, -side / 2, side / 2)))]
    base = obj("PlattaBase", (0, 0.005, 0), None, (side, 0.01, side),
               comps=[renderer("box", IRON)])
    # The one tap reader of the puzzle (its behaviour casts the ray from the main camera).
    reader = obj("movePlatta", (0, 0, 0))
    return obj("PlattaPuzzle", at, children=[base] + rim + tiles + [reader])


# ---- the generator -------------------------------------------------------------------------------

def generator(at):
    """A small petrol generator in the workshop's south-west corner. Its start clip shakes it
    and calls startGen at its first frame; the running loop is the source's clip."""
    shake = [(0, [0, 0, 0])] + [(0.1 * i, [0.02 * (-1) ** i, 0.01 * (i % 2), 0])
                                for i in range(1, 20)] + [(2.0, [0, 0, 0])]
    name, track = clip("generatorStarta", 2.0, "GeneratorBody", "localPosition", shake)
    return obj("generatorSound", at, comps=[
        sound("generatorRun", 0.8, loop=True, min_d=2.0, max_d=25.0),
        sound("generatorStart", 0.9, min_d=2.0, max_d=25.0),
        animation([name], [track], ["generatorStarta 0 startGen"])], children=[
        obj("GeneratorBody", (0, 0, 0), children=[
            span("GeneratorFrame", -0.45, 0.45, 0, 0.8, -0.35, 0.35, [0.45, 0.12, 0.08, 1]),
            span("GeneratorTank", -0.35, 0.35, 0.8, 1.0, -0.25, 0.25, [0.5, 0.14, 0.09, 1],
                 solid=False),
        ])])


# ---- the attic: the gramophone and the bats -------------------------------------------------------

def gramophone():
    """On a low cabinet in the attic's east half. The record's clip turns the disc and plays
    the scare sound from its event at 0.2 s."""
    y = ATTIC
    x, z = 9.0, -5.5
    spin = [(0, [0, 0, 0]), (2.0, [0, -360, 0]), (4.0, [0, -720, 0])]
    name, track = clip("skivaSnurrar", 4.0, ".", "localEulerAngles", spin)
    record = obj("playSkiva", (0, 0.92, 0), comps=[
        sound("scarySound", 1.0, min_d=2.0, max_d=25.0),
        animation([name], [track], ["skivaSnurrar 0.2 SkivLjud"])], children=[
        obj("SkivaDisc", (0, 0, 0), None, (0.5, 0.01, 0.5),
            comps=[renderer("cylinder", [0.03, 0.03, 0.03, 1])]),
        obj("SkivaLabel", (0.08, 0.012, 0), None, (0.08, 0.004, 0.05),
            comps=[renderer("box", [0.5, 0.1, 0.08, 1])])])
    return group("Grammofon", [
        obj("GrammofonBody", (x, y, z), children=[
            span("GrammofonCabinet", -0.4, 0.4, 0, 0.9, -0.4, 0.4, C["darkWood"]),
            obj("GrammofonHorn", (-0.25, 1.3, -0.25), (30, 45, 0), (0.35, 0.6, 0.35),
                comps=[renderer("cylinder", [0.4, 0.3, 0.12, 1])]),
            record])])


def bats():
    """At the top of the attic stairs: the first time the player comes up, the bats under the
    ridge are shown (their clip flaps and circles while shown). The volume's holder is removed
    with it, so it happens once."""
    y = ATTIC
    sx = (STAIR_E_X[0] + STAIR_E_X[1]) / 2
    flock = []
    for i, (dx, dy, dz) in enumerate(((0, 0, 0), (0.7, -0.3, 0.4), (-0.5, 0.2, 0.6),
                                      (0.3, 0.4, -0.5))):
        flock.append(obj("Bat%d" % (i + 1), (dx, dy, dz), children=[
            obj("Bat%dBody" % (i + 1), (0, 0, 0), None, (0.1, 0.08, 0.16),
                comps=[renderer("sphere", BAT)]),
            obj("Bat%dWingL" % (i + 1), (-0.14, 0, 0), None, (0.22, 0.01, 0.12),
                comps=[renderer("box", BAT)]),
            obj("Bat%dWingR" % (i + 1), (0.14, 0, 0), None, (0.22, 0.01, 0.12),
                comps=[renderer("box", BAT)])]))
    tracks = []
    for i in range(4):
        n = "Bat%d" % (i + 1)
        # Each wing beats four times a cycle, the two sides mirrored.
        for side, sgn in (("WingL", 1), ("WingR", -1)):
            pairs = []
            for k in range(4):
                t0 = 0.3 * k
                pairs += [(t0, [0, 0, 0]), (t0 + 0.075, [0, 0, 40 * sgn]), (t0 + 0.15, [0, 0, 0]),
                          (t0 + 0.225, [0, 0, -40 * sgn])]
            pairs.append((1.2, [0, 0, 0]))
            tracks.append("batsFly %s/%s%s localEulerAngles %s" % (n, n, side, keys(pairs)))
    # The flock circles once a cycle under the ridge.
    ring = [(0, [1.5, 0, 0]), (0.3, [0, 0, 1.5]), (0.6, [-1.5, 0, 0]), (0.9, [0, 0, -1.5]),
            (1.2, [1.5, 0, 0])]
    tracks.append("batsFly . localPosition %s" % keys(ring))
    flying = obj("bats", (0, 0, 0), active=False,
                 comps=[animation(["batsFly loop whenShown length 1.2"], tracks)],
                 children=flock)
    return group("Bats", [
        obj("BatsCircle", (7.0, y + 2.6, -1.0), children=[flying]),
        obj("batsTriggerHolder", (0, 0, 0), children=[
            volume("resetFloorTrigger", (sx, y + 1.4, -2.4), (2.4, 2.8, 1.4))]),
        # Hides the bats again two seconds after they are shown.
        obj("destroyBats", (0, 0, 0)),
    ])


# ---- the lawn ------------------------------------------------------------------------------------

def lawn():
    """Grass behind the house, where the crickets are, a little over the gravel. Tagged
    "Terrain": a box that lands on it thuds (the floor probes take neither "golv" nor "grus"
    from it, so the footsteps keep the last kind)."""
    return span("Terrain", 0.0, 11.0, GROUND, GROUND + 0.04, 16.0, 31.0, C["grass"], tag="Terrain")


def objects():
    return group("SetPieces", [workshop(), gramophone(), bats(), lawn()])
