"""The 26 objects the day reset puts back, each under its exact name, and their home points.

Each is one physics body with a box collider and a trigger just round it (`FallTrigger`) for the
fall-noise behaviour: the floor entering that trigger is a landing. Objects that stand on the
floor have the trigger only round their upper part, so they do not "land" where they stand; they
land when they topple over. Pictures and the coat hanger hang on kinematic bodies: they fall
only when something lets them go. The template of each (templates.py) is the same object
without its place; the home point `<field>Pos` of the reset has the object's place and turn.
"""

from shapes import ATTIC, C, CELLAR, GROUND, UPPER, WALL, obj, r3, renderer, sound, vec

# name, home-point field, room (for the docs)
ORDER = [
    ("LitetBordVR", "bordVRPos", "VR"), ("LampaVR", "lampaVRPos", "VR"),
    ("TavlaVR", "TavlaVRPos", "VR"), ("RumBVTavla", "TavlaRumBVPos", "RumBV"),
    ("RumBVLampa", "LampaRumBVPos", "RumBV"), ("LjusstakeHall", "LjusstakeHallPos", "Hall"),
    ("LjusstakeHall2", "LjusstakeHallPos2", "Hall"),
    ("LjusstakeCellar", "LjusstakeCellarPos", "Cellar"),
    ("LitenTavla1", "LitenTavla1Pos", "Hall"), ("LitenTavla2", "LitenTavla2Pos", "UpperHall"),
    ("LitenTavla3", "LitenTavla3Pos", "UpperHall"), ("TavlaSR1", "TavlaSR1Pos", "SR1"),
    ("ChairSR1", "ChairSR1Pos", "SR1"), ("Galge", "GalgePos", "BackCorridor"),
    ("LampaSR2", "LampaSR2Pos", "SR2"), ("LitetBordSR3", "LitetBordSR3Pos", "SR3"),
    ("TavlaSR3", "TavlaSR3Pos", "SR3"), ("TavlaKitchen", "TavlaKitchenPos", "Kitchen"),
    ("Tallrik1", "Tallrik1Pos", "Kitchen"), ("Tallrik2", "Tallrik2Pos", "Kitchen"),
    ("Tallrik3", "Tallrik3Pos", "Kitchen"), ("GallerDoor", "GallerDoorPos", "Cellar"),
    ("WoodenBox", "WoodenBoxPos", "Attic"), ("Pedistal", "PedistalPos", "Hall"),
    ("ManikinDoll", "ManikinPos", "Attic"), ("MetalCanOuthouse", "BurkOHPos", "Outhouse"),
]

SHADE = C["lampShade"]
BRASS = [0.45, 0.36, 0.16, 1]
CANDLE = [0.75, 0.72, 0.6, 1]
PLATE = [0.66, 0.64, 0.58, 1]


def _p(name, pos, scale, color, mesh="box", shader=None):
    return obj(name, pos, None, scale, comps=[renderer(mesh, color, shader)])


def _thing(name, pos, rot, mass, size, parts, clip, on_floor, kinematic=False, lift=0.0):
    """One restorable: the object's origin is at its base (or a picture's centre)."""
    sx, sy, sz = size
    b = {"type": "Rigidbody", "mass": r3(mass)}
    if kinematic:
        b["isKinematic"] = True
    cy = sy / 2 + lift
    if on_floor:
        # Round the upper part only: lying on its side, that part touches the floor.
        ty0, ty1 = sy * 0.35, sy + 0.08
    else:
        ty0, ty1 = lift - 0.04, sy + lift + 0.06
    trig = obj("FallTrigger", (0, r3((ty0 + ty1) / 2), 0), None,
               (sx + 0.14, ty1 - ty0, sz + 0.14),
               comps=[{"type": "BoxCollider", "isTrigger": True}])
    return obj(name, pos, rot, comps=[
        b, {"type": "BoxCollider", "center": vec((0, cy, 0)), "size": vec(size)},
        sound(clip, 0.9, min_d=2.0, max_d=28.0),
    ], children=parts + [trig])


def small_table(name, pos, w=1.0, d=1.0, h=1.1, rot=None):
    top = _p(name + "Top", (0, h - 0.05, 0), (w, 0.1, d), C["darkWood"])
    legs = [_p("%sLeg%d" % (name, i), (dx * (w / 2 - 0.08), (h - 0.1) / 2, dz * (d / 2 - 0.08)),
               (0.08, h - 0.1, 0.08), C["darkWood"])
            for i, (dx, dz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]
    return _thing(name, pos, rot, 8.0, (w, h, d), [top] + legs, "fallWood", True)


def table_lamp(name, pos, h=0.9):
    parts = [_p(name + "Foot", (0, 0.04, 0), (0.3, 0.08, 0.3), BRASS, "cylinder"),
             _p(name + "Stem", (0, h * 0.4, 0), (0.05, h * 0.7, 0.05), BRASS, "cylinder"),
             _p(name + "Shade", (0, h - 0.15, 0), (0.45, 0.3, 0.45), SHADE, "cylinder",
                "Unlit/Color")]
    return _thing(name, pos, None, 1.5, (0.45, h, 0.45), parts, "fallGlass", False)


def floor_lamp(name, pos, h=2.5):
    parts = [_p(name + "Foot", (0, 0.05, 0), (0.5, 0.1, 0.5), BRASS, "cylinder"),
             _p(name + "Stem", (0, h * 0.45, 0), (0.06, h * 0.85, 0.06), BRASS, "cylinder"),
             _p(name + "Shade", (0, h - 0.2, 0), (0.6, 0.4, 0.6), SHADE, "cylinder", "Unlit/Color")]
    return _thing(name, pos, None, 4.0, (0.6, h, 0.6), parts, "fallMetal", True)


def candlestick(name, pos):
    parts = [_p(name + "Foot", (0, 0.03, 0), (0.18, 0.06, 0.18), BRASS, "cylinder"),
             _p(name + "Stem", (0, 0.22, 0), (0.05, 0.34, 0.05), BRASS, "cylinder"),
             _p(name + "Candle", (0, 0.48, 0), (0.05, 0.18, 0.05), CANDLE, "cylinder")]
    return _thing(name, pos, None, 0.6, (0.18, 0.57, 0.18), parts, "fallMetal", False)


def picture(name, wall_axis, at, along, y, w, h, color, facing, clip="fallTavla1"):
    """A framed picture on a kinematic body, hung flat on a wall; its origin is its centre.
    facing is +1 or -1 along the wall's normal (x for a wall along z, z for one along x)."""
    d = 0.08
    off = at + facing * (WALL / 2 + d / 2 + 0.01)
    if wall_axis == "x":        # a wall along x: the picture's normal is z
        pos, rot = (along, y, off), (0, 0 if facing > 0 else 180, 0)
    else:                       # a wall along z: the picture's normal is x
        pos, rot = (off, y, along), (0, 90 if facing > 0 else -90, 0)
    parts = [_p(name + "Frame", (0, 0, 0), (w, h, d), C["darkWood"]),
             _p(name + "Canvas", (0, 0, 0.02), (w - 0.24, h - 0.24, d), color)]
    o = _thing(name, pos, rot, 2.0, (w, h, d), parts, clip, False, kinematic=True, lift=-h / 2)
    return o


def chair(name, pos, rot=None):
    seat, back = 1.0, 2.0
    parts = [_p(name + "Seat", (0, seat - 0.05, 0), (0.9, 0.1, 0.9), C["darkWood"]),
             _p(name + "Back", (0, (seat + back) / 2, -0.4), (0.9, back - seat, 0.08), C["darkWood"])]
    parts += [_p("%sLeg%d" % (name, i), (dx * 0.38, (seat - 0.1) / 2, dz * 0.38),
                 (0.07, seat - 0.1, 0.07), C["darkWood"])
              for i, (dx, dz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))]
    return _thing(name, pos, rot, 5.0, (0.9, back, 0.9), parts, "fallWood", True)


def hanger(name, pos, rot=None):
    parts = [_p(name + "Bar", (0, 0.0, 0), (0.9, 0.05, 0.05), C["darkWood"]),
             _p(name + "Hook", (0, 0.14, 0), (0.04, 0.22, 0.04), [0.3, 0.3, 0.3, 1]),
             _p(name + "Coat", (0, -0.75, 0.02), (0.85, 1.45, 0.3), [0.16, 0.15, 0.17, 1])]
    return _thing(name, pos, rot, 1.2, (0.9, 1.75, 0.3), parts, "fallWood", False,
                  kinematic=True, lift=-1.5)


def plate(name, pos):
    parts = [_p(name + "Disc", (0, 0.03, 0), (0.5, 0.05, 0.5), PLATE, "cylinder")]
    return _thing(name, pos, None, 0.4, (0.48, 0.06, 0.48), parts, "fallPlate", False)


def grille_door(name, pos, rot=None):
    """An old iron grille door, leaning on its foot against the wall."""
    w, h = 1.4, 2.4
    iron = [0.12, 0.12, 0.13, 1]
    parts = [_p(name + "Foot", (0, 0.04, 0), (w, 0.08, 0.45), iron),
             _p(name + "FrameTop", (0, h - 0.04, 0), (w, 0.08, 0.08), iron)]
    parts += [_p("%sBar%d" % (name, i), (-w / 2 + 0.05 + i * (w - 0.1) / 6, h / 2, 0),
                 (0.05, h, 0.05), iron) for i in range(7)]
    return _thing(name, pos, rot, 30.0, (w, h, 0.45), parts, "fallMetal", True)


def box_crate(name, pos, s=1.1):
    parts = [_p(name + "Crate", (0, s / 2, 0), (s, s, s), C["atticBoards"])]
    return _thing(name, pos, None, 10.0, (s, s, s), parts, "fallWood", True)


def pedestal(name, pos):
    parts = [_p(name + "Column", (0, 0.75, 0), (0.5, 1.4, 0.5), C["trim"]),
             _p(name + "Top", (0, 1.45, 0), (0.7, 0.1, 0.7), C["trim"]),
             _p(name + "Base", (0, 0.05, 0), (0.7, 0.1, 0.7), C["trim"])]
    return _thing(name, pos, None, 12.0, (0.7, 1.5, 0.7), parts, "fallWood", True)


def manikin(name, pos, rot=None):
    """A tailor's dummy on a three-legged stand: a torso with no head, a pale face of cloth."""
    cloth = [0.5, 0.46, 0.4, 1]
    # Models of tools/models/others.py, made in the dummy's own space.
    parts = [obj(name + "Stand", (0, 0, 0), comps=[renderer("manikinStand", C["darkWood"])]),
             obj(name + "Torso", (0, 0, 0), comps=[renderer("manikinTorso", cloth)]),
             obj(name + "Head", (0, 0, 0), comps=[renderer("manikinHead", cloth)])]
    return _thing(name, pos, rot, 6.0, (0.8, 2.6, 0.8), parts, "fallWood", True)


def can(name, pos):
    parts = [_p(name + "Tin", (0, 0.25, 0), (0.36, 0.5, 0.36), [0.32, 0.3, 0.28, 1], "cylinder")]
    return _thing(name, pos, None, 0.8, (0.36, 0.5, 0.36), parts, "fallMetal", False)


def house_objects():
    """The 26 in the house, in the reset's order."""
    g, u, c, a = GROUND, UPPER, CELLAR, ATTIC
    built = {
        "LitetBordVR": small_table("LitetBordVR", (-13.0, g, -5.0)),
        "LampaVR": table_lamp("LampaVR", (-13.0, g + 1.1, -5.0)),
        "TavlaVR": picture("TavlaVR", "x", 2.0, -11.5, g + 2.4, 2.2, 1.6, [0.18, 0.2, 0.14, 1], -1),
        "RumBVTavla": picture("RumBVTavla", "x", 1.0, 8.0, g + 2.5, 1.8, 1.3, [0.2, 0.16, 0.12, 1],
                              1, "fallTavla2"),
        "RumBVLampa": floor_lamp("RumBVLampa", (14.3, g, 2.3)),
        "LjusstakeHall": candlestick("LjusstakeHall", (3.2, g + 0.9, -8.9)),
        "LjusstakeHall2": candlestick("LjusstakeHall2", (3.2, g + 0.9, -8.0)),
        "LjusstakeCellar": candlestick("LjusstakeCellar", (3.0, c + 1.6, -8.8)),
        "LitenTavla1": picture("LitenTavla1", "z", 4.0, -8.5, g + 2.6, 0.9, 0.7,
                               [0.22, 0.18, 0.2, 1], -1, "fallTavla3"),
        "LitenTavla2": picture("LitenTavla2", "z", -4.0, -2.5, u + 2.4, 0.8, 1.0,
                               [0.16, 0.2, 0.18, 1], 1, "fallTavla2"),
        "LitenTavla3": picture("LitenTavla3", "z", 4.0, -2.5, u + 2.4, 0.9, 0.7,
                               [0.24, 0.16, 0.14, 1], -1, "fallTavla3"),
        "TavlaSR1": picture("TavlaSR1", "z", -15.0, -6.5, u + 2.6, 1.4, 1.8, [0.2, 0.15, 0.16, 1],
                            1),
        "ChairSR1": chair("ChairSR1", (-5.5, u, -1.5), (0, 200, 0)),
        "Galge": hanger("Galge", (-5.15, g + 2.9, 3.5), (0, 90, 0)),
        "LampaSR2": table_lamp("LampaSR2", (-5.1, u + 1.6, 0.9), 0.8),
        "LitetBordSR3": small_table("LitetBordSR3", (6.5, u, -2.0), 1.6, 1.2, 1.1),
        "TavlaSR3": picture("TavlaSR3", "x", 0.0, 9.5, u + 2.6, 1.8, 1.3, [0.14, 0.16, 0.2, 1], -1,
                            "fallTavla2"),
        "TavlaKitchen": picture("TavlaKitchen", "z", 4.0, -3.5, g + 2.6, 1.2, 0.9,
                                [0.26, 0.22, 0.12, 1], 1, "fallTavla1"),
        "Tallrik1": plate("Tallrik1", (8.2, g + 1.3, -4.5)),
        "Tallrik2": plate("Tallrik2", (9.8, g + 1.3, -4.5)),
        "Tallrik3": plate("Tallrik3", (9.0, g + 1.3, -3.4)),
        "GallerDoor": grille_door("GallerDoor", (-3.5, c, 1.5), (0, 90, 0)),
        "WoodenBox": box_crate("WoodenBox", (6.0, a, -4.0)),
        "Pedistal": pedestal("Pedistal", (0.0, g, 9.3)),
        "ManikinDoll": manikin("ManikinDoll", (-11.0, a, 4.5), (0, 130, 0)),
        "MetalCanOuthouse": can("MetalCanOuthouse", (15.3, g + 1.0, 27.0)),
    }
    return [built[n] for n, _, _ in ORDER]


def home_points(objs):
    """The reset's home places: the object's place and turn, one empty each."""
    by = {o["name"]: o for o in objs}
    out = []
    for n, field, _ in ORDER:
        o = by[n]
        out.append(obj(field, o["position"], o.get("rotation")))
    return out
