"""The items of the catalogue, each in its own space as the house places it (tools/house/
templates.py ITEMS): long things lie along z, flat things in the x-z plane, the same size as the
boxes they replace so their colliders still fit. Each part is one colour; an item is a few parts.
Shapes are chosen to read at 2 m in dim light: a hammer's claw, a key's bow and bit, a gear's
teeth, a crank's bend."""

import math

from meshgen import (chain, ellipsoid, join, lathe, rot_x, rot_y, rot_z, rounded_box, shift,
                     sweep, torus)


def _along_z(m):
    """A lathe made round y, laid along z (its +y end toward +z)."""
    return m.moved(rot_x(90))


def _rod(z0, z1, r, x=0.0, y=0.0, nu=10, ends=0.12):
    return sweep([(x, y, z0), (x, y, (z0 + z1) / 2), (x, y, z1)], lambda v: (r, r), nu=nu, nv=6, ends=ends,
                 up=(0, 1, 0))


# ---- tools --------------------------------------------------------------------------------------

def hammer_handle():
    rows = [(-0.25, 0.0), (-0.248, 0.02), (-0.2, 0.026), (-0.05, 0.022), (0.15, 0.018), (0.23, 0.019),
            (0.25, 0.0)]
    return _along_z(lathe(rows, nu=12, squash=(1.0, 0.8)))


def hammer_head():
    """A claw hammer's head across x: a round face on one side, the split claw curling back."""
    body = rounded_box((0.0, 0, 0.25), (0.045, 0.035, 0.035), e=0.4, nu=14, nv=8)
    face = sweep([(0.03, 0, 0.25), (0.07, 0, 0.25), (0.11, 0, 0.25)], lambda v: (0.028 + 0.004 * v, 0.028 + 0.004 * v),
                 nu=14, nv=4, ends=0.1, up=(0, 1, 0))
    claws = []
    for dy in (-0.014, 0.014):
        claws.append(sweep([(-0.03, dy, 0.25), (-0.07, dy, 0.245), (-0.1, dy, 0.23), (-0.12, dy, 0.205)],
                           lambda v: (0.02 - 0.013 * v, 0.012 - 0.006 * v), nu=8, nv=8, ends=0.1, up=(0, 0, 1)))
    return join(body, face, *claws)


def pliers_jaws():
    """The cutting jaws and the rivet: two curved blades meeting at the tip."""
    parts = []
    for side in (-1, 1):
        parts.append(sweep([(side * 0.012, 0, 0.06), (side * 0.03, 0, 0.1), (side * 0.026, 0, 0.16),
                            (side * 0.004, 0, 0.21)],
                           lambda v: (0.018 - 0.01 * v, 0.02 - 0.008 * v), nu=8, nv=10, ends=0.08, up=(0, 1, 0)))
    parts.append(ellipsoid((0, 0, 0.06), (0.03, 0.028, 0.03), nu=12, nv=8))
    return join(*parts)


def pliers_handles():
    """Two long handles in red grips, spreading from the rivet."""
    parts = []
    for side in (-1, 1):
        parts.append(sweep([(side * 0.01, 0, 0.05), (side * 0.03, 0, -0.02), (side * 0.055, 0, -0.12),
                            (side * 0.065, 0, -0.21)],
                           lambda v: (0.014 + 0.004 * v, 0.016 + 0.004 * v), nu=8, nv=12, ends=0.06, up=(0, 1, 0)))
    return join(*parts)


def screwdriver_grip():
    """A fluted grip, fat in the palm."""
    rows = [(-0.16, 0.0), (-0.158, 0.022), (-0.13, 0.03), (-0.06, 0.032), (-0.01, 0.024), (0.0, 0.012),
            (0.002, 0.0)]
    return _along_z(lathe(rows, nu=18, shape=lambda u, v: 1 + 0.09 * math.cos(u * 2 * math.pi * 6)))


def screwdriver_blade():
    shaft = _rod(-0.01, 0.19, 0.007, nu=8, ends=0.02)
    tip = rounded_box((0, 0, 0.2), (0.012, 0.003, 0.018), e=0.3, nu=10, nv=6)
    return join(shaft, tip)


def crank_iron():
    """A well's winch handle: an iron rod bent twice (the square end fits the windlass)."""
    rod = sweep([(0, 0, 0.25), (0, 0, 0.05), (0, 0, -0.18), (0.04, 0, -0.25), (0.14, 0, -0.26),
                 (0.24, 0, -0.25)], lambda v: (0.016, 0.016), nu=8, nv=20, ends=0.03, up=(0, 1, 0))
    socket = rounded_box((0, 0, 0.23), (0.03, 0.03, 0.04), e=0.3, nu=10, nv=6)
    return join(rod, socket)


def crank_grip():
    rows = [(-0.1, 0.0), (-0.098, 0.022), (-0.06, 0.028), (0.06, 0.028), (0.098, 0.022), (0.1, 0.0)]
    return _along_z(lathe(rows, nu=12)).moved(shift(0.24, 0, -0.14))


# ---- keys: each its own shape --------------------------------------------------------------------

def _blade(z0, z1, r):
    return _rod(z0, z1, r, nu=8, ends=0.03)


def key_safe():
    """A long safe key: a round bow with a hole, a barrel shaft, a double stepped bit."""
    bow = torus((0, 0, -0.12), 0.042, 0.014, nu=18, nv=8, axis="y", squash=0.8)
    shaft = _blade(-0.085, 0.16, 0.011)
    bits = [rounded_box((0.03, 0, 0.13), (0.03, 0.006, 0.012), e=0.3, nu=8, nv=6),
            rounded_box((0.022, 0, 0.152), (0.022, 0.006, 0.01), e=0.3, nu=8, nv=6)]
    collar = lathe([(-0.01, 0), (-0.008, 0.018), (0.008, 0.018), (0.01, 0)], nu=12, center=(0, 0, 0)).moved(
        chain(rot_x(90), shift(0, 0, -0.07)))
    return join(bow, shaft, collar, *bits)


def key_house():
    """The front door's key: a big old key with a trefoil bow, a long shaft, a deep bit."""
    lobes = [torus((0.04 * math.sin(a), 0, -0.13 + 0.04 * math.cos(a)), 0.022, 0.008, nu=14, nv=6)
             for a in (math.radians(0), math.radians(120), math.radians(240))]
    shaft = _blade(-0.1, 0.17, 0.012)
    bit = rounded_box((0.03, 0, 0.135), (0.03, 0.007, 0.022), e=0.3, nu=8, nv=6)
    notch = rounded_box((0.058, 0, 0.122), (0.008, 0.008, 0.008), e=0.5, nu=6, nv=4)
    return join(*lobes, shaft, bit, notch)


def key_hanglock():
    """A small flat padlock key: a rectangular head, a short blade with teeth."""
    head = rounded_box((0, 0, -0.1), (0.045, 0.008, 0.04), e=0.25, nu=14, nv=6)
    blade = rounded_box((0, 0, 0.03), (0.014, 0.005, 0.09), e=0.2, nu=10, nv=6)
    teeth = [rounded_box((0.016, 0, 0.0 + 0.025 * k), (0.008, 0.0045, 0.008), e=0.4, nu=6, nv=4) for k in range(4)]
    return join(head, blade, *teeth)


def key_weapon():
    """The gun cabinet's key: a T handle, a square shaft, a square bit."""
    handle = rounded_box((0, 0, -0.13), (0.06, 0.012, 0.014), e=0.35, nu=12, nv=6)
    shaft = rounded_box((0, 0, 0.02), (0.009, 0.009, 0.14), e=0.2, nu=8, nv=6)
    bit = rounded_box((0.018, 0, 0.14), (0.02, 0.007, 0.018), e=0.2, nu=8, nv=6)
    return join(handle, shaft, bit)


def key_playhouse():
    """The playhouse's little key: a heart for a bow."""
    heart = []
    for side in (-1, 1):
        heart.append(ellipsoid((side * 0.022, 0, -0.13), (0.028, 0.009, 0.026), nu=12, nv=8))
    heart.append(ellipsoid((0, 0, -0.1), (0.03, 0.009, 0.03), nu=12, nv=8,
                           disp=lambda d: 1 + 0.4 * max(0.0, d[2]) ** 2))
    shaft = _blade(-0.08, 0.13, 0.009)
    bit = rounded_box((0.018, 0, 0.11), (0.018, 0.006, 0.016), e=0.3, nu=8, nv=6)
    return join(shaft, bit, *heart)


def carkey_head():
    """A car key's black head with its buttons."""
    head = rounded_box((0, 0, -0.1), (0.04, 0.014, 0.065), e=0.45, nu=16, nv=8)
    ring = torus((0, 0, -0.175), 0.02, 0.005, nu=12, nv=6)
    return join(head, ring)


def carkey_blade():
    return rounded_box((0, 0, 0.06), (0.012, 0.004, 0.1), e=0.15, nu=10, nv=6)


# ---- paper --------------------------------------------------------------------------------------

def _sheet(w, d, curl):
    """A thin sheet lying in x-z, its corners curling up a little."""
    def f(q):
        x, y, z = q
        return (x, y + curl * ((x / w) ** 2 + (z / d) ** 2), z)
    return rounded_box((0, 0, 0), (w, 0.004, d), e=0.12, nu=20, nv=6).moved(f)


def note():
    return _sheet(0.1, 0.07, 0.012)


def _ink(rows, w, d, y):
    lines = []
    for k, frac in enumerate(rows):
        z = -d * 0.6 + k * (1.2 * d / max(1, len(rows) - 1))
        lines.append(rounded_box((-w * 0.7 + w * 0.7 * frac, y, z), (w * 0.7 * frac, 0.002, 0.005), e=0.3,
                                 nu=8, nv=4))
    return join(*lines)


def note_ink():
    """Four digits written large on the note, as short thick strokes."""
    strokes = []
    for k in range(4):
        x = -0.06 + k * 0.04
        strokes.append(rounded_box((x, 0.006, 0.0), (0.006, 0.002, 0.03), e=0.3, nu=8, nv=4))
        strokes.append(rounded_box((x + 0.008, 0.006, -0.022 + 0.022 * (k % 2)), (0.012, 0.002, 0.005), e=0.3,
                                   nu=8, nv=4))
    return join(*strokes)


def letter():
    return _sheet(0.15, 0.11, 0.01)


def letter_ink():
    return _ink([0.9, 1.0, 0.8, 0.95, 0.6], 0.15, 0.09, 0.006)


# ---- weapons ------------------------------------------------------------------------------------

def crossbow_stock():
    """The stock along z: a shoulder piece, the tiller with its groove, the trigger below."""
    tiller = rounded_box((0, 0, -0.05), (0.032, 0.04, 0.36), e=0.35, nu=14, nv=8)
    butt = sweep([(0, -0.02, -0.5), (0, -0.05, -0.42), (0, -0.02, -0.3)], lambda v: (0.035, 0.06), nu=12, nv=8,
                 ends=0.15, up=(0, 1, 0))
    trigger = sweep([(0, -0.04, -0.12), (0, -0.09, -0.14), (0, -0.1, -0.11)], lambda v: (0.008, 0.008), nu=6,
                    nv=6, ends=0.1, up=(0, 0, 1))
    stirrup = torus((0, 0.0, 0.36), 0.05, 0.008, nu=14, nv=6, axis="x")
    return join(tiller, butt, trigger, stirrup)


def _bow(draw):
    """The steel bow across x with its string; draw 0 open, 1 cocked (bent, string back)."""
    bend = 0.06 + 0.06 * draw
    pts = [(-0.4, 0.02, 0.28 - bend), (-0.2, 0.02, 0.28 - bend * 0.3), (0, 0.02, 0.28), (0.2, 0.02, 0.28 - bend * 0.3),
           (0.4, 0.02, 0.28 - bend)]
    limbs = sweep(pts, lambda v: (0.012 + 0.01 * math.sin(v * math.pi), 0.02), nu=8, nv=24, ends=0.03,
                  up=(0, 1, 0))
    nock = 0.28 - bend - (0.03 + 0.17 * draw)
    string = [sweep([(-0.395, 0.02, 0.28 - bend), (0, 0.02, nock), (0.395, 0.02, 0.28 - bend)],
                    lambda v: (0.003, 0.003), nu=5, nv=12, ends=0.01, up=(0, 1, 0))]
    return join(limbs, *string)


def crossbow_bow():
    return _bow(0.0)


def crossbow_bow_drawn():
    return _bow(1.0).moved(shift(0, 0, -0.1))


def dart_shaft():
    return _rod(-0.4, 0.4, 0.012, nu=8, ends=0.02)


def dart_tip():
    return _along_z(lathe([(0.39, 0.0), (0.4, 0.016), (0.43, 0.014), (0.47, 0.0)], nu=10))


def dart_fletching():
    vanes = []
    for a in (90, 210, 330):
        vanes.append(rounded_box((0, 0.04, -0.34), (0.002, 0.035, 0.07), e=0.3, nu=8, nv=4).moved(
            chain(shift(0, 0, 0.34), rot_z(a - 90), shift(0, 0, -0.34))))
    return join(*vanes)


def shotgun_stock():
    """Butt, wrist and fore-end in one: the butt's drop and heel, the pistol grip's swell."""
    butt = sweep([(0, -0.06, -0.6), (0, -0.035, -0.45), (0, 0.0, -0.28), (0, 0.02, -0.15), (0, 0.02, -0.1)],
                 lambda v: (0.032 - 0.008 * v, 0.075 - 0.045 * v), nu=12, nv=14, ends=0.05, up=(0, 1, 0))
    return butt


def shotgun_barrel():
    """Two barrels side by side with the rib between, the fore-end under them, in barrel space
    (the break-open hinge at its back)."""
    tubes = [sweep([(dx, 0.0, -0.15), (dx, 0.0, 0.3), (dx, 0.0, 0.75)], lambda v: (0.02, 0.02), nu=10, nv=6, ends=0.01,
                   up=(0, 1, 0)) for dx in (-0.021, 0.021)]
    rib = rounded_box((0, 0.022, 0.3), (0.006, 0.006, 0.45), e=0.3, nu=8, nv=6)
    fore = rounded_box((0, -0.03, 0.05), (0.028, 0.022, 0.16), e=0.4, nu=12, nv=8)
    action = rounded_box((0, -0.005, -0.17), (0.035, 0.04, 0.05), e=0.3, nu=12, nv=8)
    return join(action, rib, fore, *tubes)


def shotgun_action():
    """The loose lock piece: the action block with its trigger guard."""
    block = rounded_box((0, 0, 0), (0.05, 0.04, 0.09), e=0.3, nu=12, nv=8)
    guard = torus((0, -0.05, 0.0), 0.035, 0.006, nu=14, nv=6, axis="x")
    trigger = sweep([(0, -0.03, 0.01), (0, -0.06, 0.0), (0, -0.07, 0.015)], lambda v: (0.006, 0.006), nu=6, nv=6,
                    ends=0.1, up=(0, 0, 1))
    return join(block, guard, trigger)


def shell():
    """A red paper shell with its brass head, along z."""
    return _along_z(lathe([(-0.05, 0.0), (-0.049, 0.028), (-0.02, 0.026), (0.05, 0.025), (0.052, 0.0)], nu=14))


def shell_head():
    return _along_z(lathe([(-0.056, 0.0), (-0.055, 0.03), (-0.03, 0.027), (-0.028, 0.0)], nu=14))


# ---- other pieces --------------------------------------------------------------------------------

def battery_cell():
    """A big dry cell: the can with its bands."""
    return lathe([(-0.12, 0.0), (-0.119, 0.046), (-0.1, 0.05), (0.1, 0.05), (0.118, 0.046), (0.12, 0.0)], nu=18,
                 shape=lambda u, v: 1 + 0.02 * (1 if 0.3 < v < 0.34 or 0.66 < v < 0.7 else 0))


def battery_cap():
    return lathe([(0.115, 0.0), (0.116, 0.04), (0.12, 0.045), (0.13, 0.024), (0.14, 0.02), (0.142, 0.0)], nu=16)


def plank():
    """A rough board with a slight warp, its ends sawn square."""
    board = rounded_box((0, 0, 0), (0.15, 0.03, 1.2), e=0.12, nu=16, nv=6)
    return board.moved(lambda q: (q[0], q[1] + 0.02 * (1 - (q[2] / 1.2) ** 2) - 0.01, q[2]))


def melon():
    """A ribbed melon with a stub of stalk."""
    body = ellipsoid((0, 0.2, 0), (0.225, 0.2, 0.225), nu=32, nv=18,
                     disp=lambda d: 1 + 0.035 * math.cos(math.atan2(d[0], d[2]) * 10) * (1 - abs(d[1])))
    stalk = sweep([(0, 0.39, 0), (0.005, 0.42, 0.0), (0.02, 0.44, 0.005)], lambda v: (0.012, 0.012), nu=6, nv=4,
                  ends=0.2)
    return join(body, stalk)


def _cog(radius, teeth, thick, hub, spokes):
    """A gear in the x-z plane: teeth round the rim, a hub, spokes or a plain disc."""
    def shape(u, v):
        a = u * 2 * math.pi * teeth
        tooth = max(-0.6, min(0.6, math.cos(a) * 1.6))
        return 1 + 0.09 * tooth / 0.6
    rim = lathe([(-thick, 0.0), (-thick, radius * 0.72), (-thick * 0.98, radius), (thick * 0.98, radius),
                 (thick, radius * 0.72), (thick, 0.0)], nu=teeth * 4, nv=5, shape=shape)
    boss = lathe([(-thick * 1.8, 0.0), (-thick * 1.8, hub), (thick * 1.8, hub), (thick * 1.8, 0.0)], nu=16, nv=3)
    parts = [rim, boss]
    for k in range(spokes):
        a = 2 * math.pi * k / spokes
        parts.append(rounded_box((math.sin(a) * radius * 0.45, thick * 0.6, math.cos(a) * radius * 0.45),
                                 (0.012, thick * 0.7, radius * 0.3), e=0.3, nu=8, nv=4).moved(
            chain(shift(-math.sin(a) * radius * 0.45, 0, -math.cos(a) * radius * 0.45), rot_y(math.degrees(a)),
                  shift(math.sin(a) * radius * 0.45, 0, math.cos(a) * radius * 0.45))))
    return join(*parts)


def cog_large():
    return _cog(0.2, 14, 0.03, 0.045, 4)


def cog_small():
    return _cog(0.15, 9, 0.03, 0.05, 0)


def picture_piece():
    """A quarter of a painting: the canvas panel."""
    return rounded_box((0, 0, 0), (0.19, 0.012, 0.14), e=0.1, nu=16, nv=6)


def picture_frame():
    """The gilt frame along the piece's two outer edges, with a moulded edge."""
    a = rounded_box((0.0, 0.008, -0.135), (0.2, 0.02, 0.02), e=0.35, nu=14, nv=6)
    b = rounded_box((-0.185, 0.008, 0.0), (0.02, 0.02, 0.15), e=0.35, nu=14, nv=6)
    return join(a, b)


def vase():
    rows = [(0.0, 0.0), (0.002, 0.09), (0.06, 0.13), (0.2, 0.14), (0.3, 0.09), (0.36, 0.06), (0.4, 0.08),
            (0.402, 0.0)]
    return lathe(rows, nu=20)


def vase_tall():
    rows = [(0.0, 0.0), (0.002, 0.08), (0.1, 0.11), (0.22, 0.12), (0.38, 0.07), (0.48, 0.05), (0.52, 0.07),
            (0.522, 0.0)]
    return lathe(rows, nu=20)


MODELS = {
    "itemHammerHandle": hammer_handle,
    "itemHammerHead": hammer_head,
    "itemPliersJaws": pliers_jaws,
    "itemPliersHandles": pliers_handles,
    "itemScrewdriverGrip": screwdriver_grip,
    "itemScrewdriverBlade": screwdriver_blade,
    "itemCrankIron": crank_iron,
    "itemCrankGrip": crank_grip,
    "itemKeySafe": key_safe,
    "itemKeyHouse": key_house,
    "itemKeyHanglock": key_hanglock,
    "itemKeyWeapon": key_weapon,
    "itemKeyPlayhouse": key_playhouse,
    "itemCarKeyHead": carkey_head,
    "itemCarKeyBlade": carkey_blade,
    "itemNote": note,
    "itemNoteInk": note_ink,
    "itemLetter": letter,
    "itemLetterInk": letter_ink,
    "itemCrossbowStock": crossbow_stock,
    "itemCrossbowBow": crossbow_bow,
    "itemCrossbowBowDrawn": crossbow_bow_drawn,
    "itemDartShaft": dart_shaft,
    "itemDartTip": dart_tip,
    "itemDartFletching": dart_fletching,
    "itemShotgunStock": shotgun_stock,
    "itemShotgunBarrel": shotgun_barrel,
    "itemShotgunAction": shotgun_action,
    "itemShell": shell,
    "itemShellHead": shell_head,
    "itemBatteryCell": battery_cell,
    "itemBatteryCap": battery_cap,
    "itemPlank": plank,
    "itemMelon": melon,
    "itemCogLarge": cog_large,
    "itemCogSmall": cog_small,
    "itemPicturePiece": picture_piece,
    "itemPictureFrame": picture_frame,
    "itemVase": vase,
    "itemVaseTall": vase_tall,
}
