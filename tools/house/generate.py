#!/usr/bin/env python3
"""Writes the house scene, content/scenes/Scene.json, from the plan below.

This file is the truth; its output is committed. Run it after any change:
    python3 tools/house/generate.py            # writes the scene
    python3 tools/house/generate.py --check    # exit 1 if the committed scene differs
    python3 tools/house/generate.py --camera x,y,z,pitch,yaw --out FILE
                                               # the scene plus a look-around camera
Standard library only; the output is the same byte for byte on every run.

Axes: x east, y up, z north. One unit: the standing player is 2.76 tall.
Levels (floor tops): cellar -4.4, ground 0, upper 4.4, attic 8.8. Slabs are 0.3 thick, so rooms
are 4.1 high. See docs/content.md for the plan drawn out.
"""

import argparse
import json
import math
import os
import sys

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
OUT = os.path.join(ROOT, "content", "scenes", "Scene.json")
PREFABS = os.path.join(ROOT, "content", "prefabs")

from shapes import *  # noqa: F401,F403  measures, colours, obj, span, ...
from shapes import C, LAMP, MOON
from openables import (cellar_doors, desk_with_drawers, flap, glass_cabinet, hinged,
                       house_doors, lid, wall_door, wardrobe)
import rigs
import ambience
import controls
import frontdoor
import wiring
import mechanisms
import restorables
import setpieces
import templates

ATTIC_DOOR_Z, ATTIC_DOOR_X = 6.9, 2.8   # the attic door, at the foot of the attic stairs

# ---- walls and slabs ----------------------------------------------------------------------------

def wall_x(name, z, x0, x1, y0, y1, color, openings=(), t=WALL, solid=True):
    """A wall along x at z, from x0 to x1, with openings (centre x, width, bottom, top)."""
    return _wall(name, "x", z, x0, x1, y0, y1, color, openings, t, solid)


def wall_z(name, x, z0, z1, y0, y1, color, openings=(), t=WALL, solid=True):
    """A wall along z at x, from z0 to z1, with openings (centre z, width, bottom, top)."""
    return _wall(name, "z", x, z0, z1, y0, y1, color, openings, t, solid)


def _wall(name, axis, at, a0, a1, y0, y1, color, openings, t, solid=True):
    pieces = []
    ops = sorted(openings)

    def piece(n, b0, b1, c0, c1, col=color, th=t, hard=solid):
        if b1 - b0 < 1e-3 or c1 - c0 < 1e-3:
            return
        if axis == "x":
            pieces.append(span(n, b0, b1, c0, c1, at - th / 2, at + th / 2, col, solid=hard))
        else:
            pieces.append(span(n, at - th / 2, at + th / 2, c0, c1, b0, b1, col, solid=hard))

    cur = a0
    for i, (c, w, bottom, top) in enumerate(ops):
        o0, o1 = c - w / 2, c + w / 2
        piece("%sSeg%d" % (name, i), cur, o0, y0, y1)
        piece("%sSill%d" % (name, i), o0, o1, y0, y0 + bottom)
        piece("%sLintel%d" % (name, i), o0, o1, y0 + top, y1)
        if solid:
            # Painted frames, proud of the wall on both sides and never inside the opening.
            tf, f = t + 0.08, 0.14
            piece("%sFrameL%d" % (name, i), o0 - f, o0, y0 + bottom, y0 + top + f, C["trim"], tf,
                  False)
            piece("%sFrameR%d" % (name, i), o1, o1 + f, y0 + bottom, y0 + top + f, C["trim"], tf,
                  False)
            piece("%sFrameTop%d" % (name, i), o0, o1, y0 + top, y0 + top + f, C["trim"], tf, False)
            if bottom > 0:
                piece("%sFrameSill%d" % (name, i), o0, o1, y0 + bottom - f, y0 + bottom, C["trim"],
                      tf, False)
        cur = o1
    piece("%sSeg%d" % (name, len(ops)), cur, a1, y0, y1)
    return group(name, pieces)


def rect_minus(rect, holes):
    """Splits an x-z rectangle into pieces that leave the holes out."""
    pieces = [rect]
    for hx0, hx1, hz0, hz1 in holes:
        out = []
        for x0, x1, z0, z1 in pieces:
            if hx1 <= x0 or hx0 >= x1 or hz1 <= z0 or hz0 >= z1:
                out.append((x0, x1, z0, z1))
                continue
            cx0, cx1, cz0, cz1 = max(x0, hx0), min(x1, hx1), max(z0, hz0), min(z1, hz1)
            if z0 < cz0:
                out.append((x0, x1, z0, cz0))
            if cz1 < z1:
                out.append((x0, x1, cz1, z1))
            if x0 < cx0:
                out.append((x0, cx0, cz0, cz1))
            if cx1 < x1:
                out.append((cx1, x1, cz0, cz1))
        pieces = out
    return pieces


def by_rooms(pieces, rooms):
    """Cuts each x-z piece along the rooms' outlines: one piece per room it crosses, plus what
    lies in no room. A slab piece then lies in one room, so it takes that room's lamps only."""
    out = []
    for x0, x1, z0, z1 in pieces:
        for rx0, rx1, rz0, rz1 in rooms:
            a, b, c, d = max(x0, rx0), min(x1, rx1), max(z0, rz0), min(z1, rz1)
            if a < b and c < d:
                out.append((a, b, c, d))
        out += rect_minus((x0, x1, z0, z1), rooms)
    return out


def slab(name, rect, top, color, holes=(), tag="golv", thick=SLAB, ceiling=None, rooms=(),
         rooms_below=()):
    """A floor slab with its top at `top`; its underside is the ceiling of the room below. The
    floor is cut by the rooms above it, the ceiling skin by the rooms below it."""
    kids = []
    pieces = rect_minus(rect, holes)
    for x0, x1, z0, z1 in by_rooms(pieces, rooms):
        # Every indoor floor piece is "Golv": her ground ray leaves stair mode on any of them.
        kids.append(span("Golv", x0, x1, top - thick, top, z0, z1, color, tag=tag))
    if ceiling:
        # A thin skin under the slab so the ceiling reads lighter than the floor above.
        for i, (x0, x1, z0, z1) in enumerate(by_rooms(pieces, rooms_below)):
            kids.append(span("%sCeiling%d" % (name, i), x0, x1, top - thick - 0.02, top - thick,
                             z0, z1, ceiling, solid=False))
    return group(name, kids)


# ---- furniture ----------------------------------------------------------------------------------

def bed(name, x, y, z, along_x=False, color=C["blanket"]):
    """A bed on four legs with a gap under it (0.9 high) that hides a body lying flat."""
    w, l, gap = 2.4, 4.0, 0.9
    sx, sz = (l, w) if along_x else (w, l)
    kids = []
    for i, (dx, dz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        kids.append(span("%sLeg%d" % (name, i), x + dx * sx / 2 - (0.2 if dx > 0 else 0),
                         x + dx * sx / 2 + (0.2 if dx < 0 else 0), y, y + gap,
                         z + dz * sz / 2 - (0.2 if dz > 0 else 0),
                         z + dz * sz / 2 + (0.2 if dz < 0 else 0), C["darkWood"]))
    kids.append(span(name + "Frame", x - sx / 2, x + sx / 2, y + gap, y + gap + 0.3,
                     z - sz / 2, z + sz / 2, C["darkWood"]))
    kids.append(span(name + "Mattress", x - sx / 2 + 0.1, x + sx / 2 - 0.1, y + gap + 0.3,
                     y + gap + 0.6, z - sz / 2 + 0.1, z + sz / 2 - 0.1, color))
    # The headboard at the low-z (or low-x) end.
    if along_x:
        kids.append(span(name + "Headboard", x - sx / 2, x - sx / 2 + 0.2, y, y + 2.2,
                         z - sz / 2, z + sz / 2, C["darkWood"]))
    else:
        kids.append(span(name + "Headboard", x - sx / 2, x + sx / 2, y, y + 2.2,
                         z - sz / 2, z - sz / 2 + 0.2, C["darkWood"]))
    return group(name, kids)


def table(name, x, y, z, sx, sz, h=1.3, color=C["darkWood"]):
    kids = [span(name + "Top", x - sx / 2, x + sx / 2, y + h - 0.12, y + h, z - sz / 2, z + sz / 2,
                 color)]
    for i, (dx, dz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1))):
        cx, cz = x + dx * (sx / 2 - 0.15), z + dz * (sz / 2 - 0.15)
        kids.append(span("%sLeg%d" % (name, i), cx - 0.08, cx + 0.08, y, y + h - 0.12,
                         cz - 0.08, cz + 0.08, color))
    return group(name, kids)


def cabinet(name, x0, x1, y, h, z0, z1, color=C["darkWood"]):
    """A tall piece against a wall (wardrobe, dresser, glass cabinet): blocks sight, hides a body."""
    return span(name, x0, x1, y, y + h, z0, z1, color)


def painting(name, wall_axis, at, along, y, w, h, color, facing):
    """A dark framed picture hung flat on a wall (facing +1 or -1 along the wall's normal)."""
    d = 0.06
    off = at + facing * (WALL / 2 + d / 2)
    if wall_axis == "x":
        frame = box(name, (along, y, off), (w, h, d), C["darkWood"], solid=False)
        canvas = box(name + "Canvas", (along, y, off + facing * 0.01), (w - 0.25, h - 0.25, d),
                     color, solid=False)
    else:
        frame = box(name, (off, y, along), (d, h, w), C["darkWood"], solid=False)
        canvas = box(name + "Canvas", (off + facing * 0.01, y, along), (d, h - 0.25, w - 0.25),
                     color, solid=False)
    return group(name + "Hung", [frame, canvas])


def stairs(name, x0, x1, z_low, z_high, y_low, y_high, collider_name):
    """A flight rising from z_low to z_high: a ramp collider under stepped boards."""
    run = z_high - z_low
    rise = y_high - y_low
    rot = (0, 180, 0) if run < 0 else (0, 0, 0)
    cx, cz = (x0 + x1) / 2, (z_low + z_high) / 2
    # The ramp's top surface lies exactly on the step noses, so feet and agents glide over it.
    ramp = obj(collider_name, (cx, y_low + rise / 2, cz), rot, (x1 - x0, rise, abs(run)),
               comps=[{"type": "MeshCollider", "primitive": "ramp", "navStatic": True}])
    steps = []
    n = 16
    for i in range(n):
        a = z_low + run * i / n
        b = z_low + run * (i + 1) / n
        top = y_low + rise * (i + 1) / n
        steps.append(span("%sStep%d" % (name, i), x0, x1, y_low, top, min(a, b), max(a, b),
                          C["stair"], solid=False))
    return group(name, [ramp] + steps)


def rail(name, x0, x1, z0, z1, y, h=1.2):
    """A banister at an open floor edge: holds the player back, and her mesh ends there."""
    return span(name, x0, x1, y, y + h, z0, z1, C["rail"])


# ---- the house ----------------------------------------------------------------------------------

def exterior_walls():
    x0, x1 = HOUSE_X
    z0, z1 = HOUSE_Z
    kids = []
    levels = [
        ("Cellar", CELLAR, GROUND - SLAB, C["cellarStone"]),
        ("Ground", GROUND, UPPER - SLAB, C["wallpaper"]),
        ("Upper", UPPER, ATTIC - SLAB, C["wallpaperRose"]),
    ]
    for lname, y0, y1, col in levels:
        south, north, west, east = [], [], [], []
        if lname == "Ground":
            south = [(0.0, DOOR_W, 0, DOOR_H),          # the front door
                     (10.0, 2.2, 1.2, 3.2)]             # the kitchen window the player jumps through
            north = [(-6.5, DOOR_W, 0, DOOR_H),         # the back door
                     (10.0, 1.6, 1.4, 3.0)]             # RumBV window (small, fixed)
            east = [(-4.0, CRAWL_W, 0, CRAWL_H)]        # the crawl hole into the garage
            west = [(-4.0, 1.6, 1.4, 3.0)]              # VR window
        if lname == "Upper":
            south = [(-9.5, 1.6, 1.4, 3.0), (9.5, 1.6, 1.4, 3.0)]
            north = [(-9.5, 1.6, 1.4, 3.0), (9.5, 1.6, 1.4, 3.0)]
        if lname == "Cellar":
            x1c = 4.0 + WALL / 2  # the cellar lies under the west half only
            kids.append(wall_x("CellarWallS", z0, x0, x1c, y0, y1, col))
            kids.append(wall_x("CellarWallN", z1, x0, x1c, y0, y1, col))
            kids.append(wall_z("CellarWallW", x0, z0, z1, y0, y1, col))
            # The secret room's doorway (mechanisms.py) in the east wall.
            kids.append(wall_z("CellarWallE", 4.0 + WALL, z0, z1, y0, y1, col,
                               [(mechanisms.SECRET_DOOR_Z, 1.9, 0, 3.3)]))
            continue
        kids.append(wall_x(lname + "WallS", z0, x0 - WALL / 2, x1 + WALL / 2, y0, y1, col, south))
        kids.append(wall_x(lname + "WallN", z1, x0 - WALL / 2, x1 + WALL / 2, y0, y1, col, north))
        kids.append(wall_z(lname + "WallW", x0, z0, z1, y0, y1, col, west))
        kids.append(wall_z(lname + "WallE", x1, z0, z1, y0, y1, col, east))
        for side, at, ops in (("S", z0, south), ("N", z1, north), ("W", x0, west), ("E", x1, east)):
            for i, (c, w, b, tp) in enumerate(ops):
                if b == 0 or (lname == "Ground" and side == "S" and c == 10.0):
                    continue  # doorways, the crawl hole and the jump window have no pane
                if side in "SN":
                    g = span("%sGlass%s%d" % (lname, side, i), c - w / 2, c + w / 2, y0 + b,
                             y0 + tp, at - 0.03, at + 0.03, C["glass"], solid=False)
                else:
                    g = span("%sGlass%s%d" % (lname, side, i), at - 0.03, at + 0.03, y0 + b,
                             y0 + tp, c - w / 2, c + w / 2, C["glass"], solid=False)
                g["components"][0]["shader"] = "Legacy Shaders/Transparent/VertexLit"
                kids.append(g)
        # Old red paint outside: a skin just beyond each wall, running over the slab edges too.
        ys0, ys1 = y0 - SLAB, y1 + (SLAB if lname == "Upper" else 0)
        sk, o = 0.04, WALL / 2 + 0.02
        paint = C["exterior"]
        kids.append(wall_x(lname + "PaintS", z0 - o, x0 - o, x1 + o, ys0, ys1, paint,
                           [(c, w, b + SLAB, tp + SLAB) for c, w, b, tp in south], sk, False))
        kids.append(wall_x(lname + "PaintN", z1 + o, x0 - o, x1 + o, ys0, ys1, paint,
                           [(c, w, b + SLAB, tp + SLAB) for c, w, b, tp in north], sk, False))
        kids.append(wall_z(lname + "PaintW", x0 - o, z0 - o, z1 + o, ys0, ys1, paint,
                           [(c, w, b + SLAB, tp + SLAB) for c, w, b, tp in west], sk, False))
        kids.append(wall_z(lname + "PaintE", x1 + o, z0 - o, z1 + o, ys0, ys1, paint,
                           [(c, w, b + SLAB, tp + SLAB) for c, w, b, tp in east], sk, False))
    return group("OuterWalls", kids)


# The rooms' outlines on each level (x0, x1, z0, z1, between the walls' middles): the slabs are
# cut along them. The attic is cut at its board partition (x -1.5).
ROOMS = {
    "cellar": [(-15.0, -4.0, -10.0, 10.0), (-4.0, 4.3, -10.0, 10.0)],
    "ground": [(-15.0, -4.0, -10.0, 2.0), (-15.0, -9.0, 2.0, 10.0), (-9.0, -4.0, 2.0, 10.0),
               (-4.0, 4.0, -10.0, 10.0), (4.0, 15.0, -10.0, 1.0), (4.0, 15.0, 1.0, 10.0)],
    "upper": [(-15.0, -4.0, -10.0, 0.0), (-15.0, -4.0, 0.0, 10.0), (-4.0, 4.0, -10.0, 10.0),
              (4.0, 15.0, -10.0, 0.0), (4.0, 15.0, 0.0, 10.0)],
    "attic": [(-15.0, -1.5, -10.0, 10.0), (-1.5, 15.0, -10.0, 10.0)],
}


def floors():
    house = (HOUSE_X[0], HOUSE_X[1], HOUSE_Z[0], HOUSE_Z[1])
    cellar_rect = (HOUSE_X[0], 4.0 + WALL, HOUSE_Z[0], HOUSE_Z[1])
    west_hole = (STAIR_W_X[0], STAIR_W_X[1], STAIR_Z[0], STAIR_Z[1])
    east_hole = (STAIR_E_X[0], STAIR_E_X[1], STAIR_Z[0], STAIR_Z[1])
    kids = [
        slab("CellarFloor", cellar_rect, CELLAR, C["cellarFloor"], rooms=ROOMS["cellar"]),
        slab("GroundFloor", house, GROUND, C["floorWood"], holes=[east_hole, mechanisms.ROTTEN],
             ceiling=C["plaster"], rooms=ROOMS["ground"], rooms_below=ROOMS["cellar"]),
        slab("UpperFloor", house, UPPER, C["floorWood"], holes=[west_hole], ceiling=C["ceiling"],
             rooms=ROOMS["upper"], rooms_below=ROOMS["ground"]),
        slab("AtticFloor", house, ATTIC, C["atticBoards"], holes=[east_hole], ceiling=C["ceiling"],
             rooms=ROOMS["attic"], rooms_below=ROOMS["upper"]),
    ]
    return group("Floors", kids)


def stairways():
    return group("Stairs", [
        # Ground to upper floor, west side of the hall, rising north.
        stairs("MainStairs", STAIR_W_X[0], STAIR_W_X[1], STAIR_Z[0], STAIR_Z[1], GROUND, UPPER,
               "StairColliderC"),
        # Cellar to ground floor, east side of the hall, rising north (enter from the north end).
        stairs("CellarStairs", STAIR_E_X[0], STAIR_E_X[1], STAIR_Z[0], STAIR_Z[1], CELLAR, GROUND,
               "StairColliderC"),
        # Upper floor to the attic, east side, rising south (enter from the north end).
        stairs("AtticStairs", STAIR_E_X[0], STAIR_E_X[1], STAIR_Z[1], STAIR_Z[0], UPPER, ATTIC,
               "StairColliderC"),
        # Banisters round the open stair wells.
        rail("UpperRailW", STAIR_W_X[1], STAIR_W_X[1] + 0.15, STAIR_Z[0], STAIR_Z[1], UPPER),
        rail("UpperRailS", STAIR_W_X[0], STAIR_W_X[1] + 0.15, STAIR_Z[0] - 0.15, STAIR_Z[0], UPPER),
        rail("AtticRailW", STAIR_E_X[0] - 0.15, STAIR_E_X[0], STAIR_Z[0], STAIR_Z[1], ATTIC),
        rail("AtticRailE", STAIR_E_X[1], STAIR_E_X[1] + 0.15, STAIR_Z[0], STAIR_Z[1], ATTIC),
        rail("AtticRailN", STAIR_E_X[0] - 0.15, STAIR_E_X[1] + 0.15, STAIR_Z[1], STAIR_Z[1] + 0.15,
             ATTIC),
    ])


def door(c, w=DOOR_W, h=DOOR_H):
    return (c, w, 0, h)


def ground_floor():
    y0, y1 = GROUND, UPPER - SLAB
    walls = group("GroundWalls", [
        # Hall's west wall: archway to VR, door to the back corridor at the north end.
        wall_z("WallHallVR", -4.0, HOUSE_Z[0], 2.0, y0, y1, C["wallpaper"], [door(-6.0, 2.6)]),
        wall_z("WallHallBack", -4.0, 2.0, HOUSE_Z[1], y0, y1, C["wallpaper"], [door(8.4)]),
        # Hall's east wall: doors to the kitchen and RumBV.
        wall_z("WallHallKitchen", 4.0, HOUSE_Z[0], 1.0, y0, y1, C["wallpaper"], [door(-6.0)]),
        wall_z("WallHallRumBV", 4.0, 1.0, HOUSE_Z[1], y0, y1, C["wallpaper"], [door(8.4)]),
        # The cellar stair well, closed on its hall side.
        wall_z("WallCellarWell", STAIR_E_X[0], STAIR_Z[0], STAIR_Z[1], y0, y1, C["plaster"]),
        wall_x("WallCellarWellS", STAIR_Z[0], STAIR_E_X[0], STAIR_E_X[1], y0, y1, C["plaster"]),
        # VR | back corridor and sauna.
        wall_x("WallVRBack", 2.0, HOUSE_X[0], -4.0, y0, y1, C["wallpaper"], [door(-6.5)]),
        wall_z("WallSauna", -9.0, 2.0, HOUSE_Z[1], y0, y1, C["saunaWood"], [door(6.0)]),
        # Kitchen | RumBV.
        wall_x("WallKitchenRumBV", 1.0, 4.0, HOUSE_X[1], y0, y1, C["wallpaperGreen"], [door(12.0)]),
    ])
    y = GROUND
    rooms = [
        group("VR", [
            point("VRCentre", (-9.5, y, -4.0)),
            glass_cabinet("VitrinskapVR", -14.8, -13.9, y, 3.2, -9.0, -6.4,
                          (("vitrinDoor1", "vitrinVRL"), ("vitrinDoor2", "vitrinVRR"))),
            span("SofaVR", -12.5, -6.5, y, y + 1.1, -9.8, -8.2, C["rust"]),
            span("SofaVRBack", -12.5, -6.5, y + 1.1, y + 2.0, -9.8, -9.3, C["rust"]),
            table("SoffbordVR", -9.5, y, -5.5, 3.0, 1.6, 0.8),
            cabinet("BokhyllaVR", -14.8, -14.0, y, 3.6, -2.5, 1.6),          # bookcase
            span("KakelugnVR", -6.2, -4.4, y, y + 3.9, 0.0, 1.8, C["tile"]),  # tiled stove
            lamp("LampVR", (-9.5, UPPER - SLAB - 0.9, -4.0)),
        ]),
        group("Hall", [
            point("HallCentre", (0.0, y, -5.0)),
            glass_cabinet("VitrinskapHall", -3.8, -3.0, y, 3.2, -9.6, -7.6,
                          (("vitrinDoor3", "vitrinHallL"), ("vitrinDoor4", "vitrinHallR"))),
            span("HallBench", 2.6, 3.8, y, y + 0.9, -9.6, -7.4, C["darkWood"]),
            span("HallRug", -1.2, 1.2, y, y + 0.02, -9.0, -2.0, C["blanket"], solid=False),
            lamp("LampHall", (0.0, UPPER - SLAB - 0.9, -6.0), 0.8),
            painting("PaintingHall", "z", 4.0, -2.5, 2.4, 1.6, 2.0, [0.24, 0.17, 0.12, 1], -1),
            lamp("LampHallNorth", (0.0, UPPER - SLAB - 0.9, 8.2), 0.6),
        ]),
        group("Kitchen", [
            point("KitchenCentre", (9.5, y, -4.5)),
            kitchen_counter(y),
            kitchen_cupboards(y),
            fridge(y),
            span("Spis", 4.3, 5.7, y, y + 1.5, -2.0, -0.4, C["metal"]),          # iron stove
            table("KitchenTable", 9.0, y, -4.0, 3.2, 2.2),
            lamp("LampKitchen", (9.0, UPPER - SLAB - 0.9, -4.0)),
        ]),
        group("RumBV", [
            point("RumBVCentre", (9.5, y, 5.5)),
            cabinet("RumBVWardrobe", 14.0, 14.8, y, 3.6, 4.0, 7.0),
            desk_with_drawers("RumBVDesk", 5.0, 8.0, y, 1.3, 9.0, 9.8,
                              [("loda1", 5.75, 1.02, 1.3, 0.28), ("loda2", 7.25, 1.02, 1.3, 0.28)],
                              "loda1"),
            # Clear of the kitchen door's swing (x 11..13 at the south wall).
            span("RumBVArmchair", 5.0, 6.6, y, y + 1.0, 4.0, 5.6, C["rust"]),
            lamp("LampRumBV", (9.5, UPPER - SLAB - 0.9, 5.5), 0.7),
        ]),
        group("BackCorridor", [
            point("BackCorridorCentre", (-6.5, y, 6.0)),
            span("CoatRack", -5.0, -4.4, y, y + 3.0, 3.0, 4.0, C["darkWood"]),
            lamp("LampBackCorridor", (-6.5, UPPER - SLAB - 0.9, 6.0), 0.5),
        ]),
        group("Sauna", [
            point("SaunaCentre", (-12.0, y, 6.0)),
            span("SaunaBenchLow", -14.8, -12.4, y, y + 0.9, 2.4, 9.8, C["saunaWood"]),
            span("SaunaBenchHigh", -14.8, -13.6, y + 0.9, y + 1.8, 2.4, 9.8, C["saunaWood"]),
            span("SaunaStove", -10.6, -9.4, y, y + 1.4, 2.4, 3.6, C["metal"]),
            span("SaunaStoveStones", -10.5, -9.5, y + 1.4, y + 1.7, 2.5, 3.5, C["stone"], solid=False),
            lamp("LampSauna", (-12.0, 2.6, 9.4), 0.5, 7.0),
            # Wood lining over the plain walls round the sauna (the shared wall is wood already).
            span("SaunaLiningW", -14.85, -14.82, y, UPPER - SLAB, 2.15, 9.85, C["saunaWood"],
                 solid=False),
            span("SaunaLiningN", -14.85, -9.15, y, UPPER - SLAB, 9.82, 9.85, C["saunaWood"],
                 solid=False),
            span("SaunaLiningS", -14.85, -9.15, y, UPPER - SLAB, 2.15, 2.18, C["saunaWood"],
                 solid=False),
        ]),
    ]
    return group("GroundFloorRooms", [walls] + rooms)


def kitchen_counter(y):
    """The counter along the east wall: two cupboard doors to the south, three drawers north."""
    x0, x1 = 13.6, 14.8
    return group("KitchenCounter", [
        span("KitchenCounterTop", x0, x1, y + 1.38, y + 1.5, -9.8, -7.7, C["plaster"]),
        span("KitchenCounterBody", x0 + 0.1, x1, y, y + 1.38, -9.8, -7.7, C["plaster"]),
        hinged("kitchenDoor5", "kitchen2", (x0 + 0.06, y + 0.08, -9.78), (0, 1), (-1, 0), 1.0, 1.22,
               0.06, C["darkWood"]),
        hinged("kitchenDoor6", "kitchen2", (x0 + 0.06, y + 0.08, -7.72), (0, -1), (-1, 0), 1.0,
               1.22, 0.06, C["darkWood"]),
        desk_with_drawers("KitchenDrawers", x0, x1, y, 1.5, -7.7, -5.6,
                          [("loda6", -6.65, 1.16, 1.9, 0.4), ("loda7", -6.65, 0.74, 1.9, 0.4),
                           ("loda8", -6.65, 0.32, 1.9, 0.4)], "loda2", depth=0.55,
                          facing=(-1, 0)),
    ])


def kitchen_cupboards(y):
    """Four wall cupboards over the counter, doors hinged in pairs at their outer edges."""
    x0, x1 = 14.0, 14.8
    kids = [span("KitchenUpperCupboards", x0 + 0.06, x1, y + 2.4, y + 3.6, -9.8, -5.0, C["darkWood"],
                 nav=False)]
    for i in range(4):
        z0 = -9.8 + 1.2 * i
        low = i % 2 == 0
        hz = z0 + 0.02 if low else z0 + 1.18
        kids.append(hinged("kitchenDoor%d" % (i + 1), "kitchen1", (x0 + 0.03, y + 2.42, hz),
                           (0, 1) if low else (0, -1), (-1, 0), 1.16, 1.16, 0.05, C["trim"]))
    return group("KitchenCupboards", kids)


def fridge(y):
    x0, x1, z0, z1 = 13.4, 14.8, -1.0, 0.6
    return group("Kylskap", [
        span("KylskapBody", x0 + 0.08, x1, y, y + 3.4, z0, z1, C["trim"]),
        hinged("kylDoor", "kyl", (x0 + 0.04, y + 0.05, z1 - 0.03), (0, -1), (-1, 0), 1.54, 3.3, 0.08,
               C["trim"]),
    ])


def upper_floor():
    y0, y1 = UPPER, ATTIC - SLAB
    walls = group("UpperWalls", [
        wall_z("WallHallSR1", -4.0, HOUSE_Z[0], 0.0, y0, y1, C["wallpaperRose"], [door(-6.0)]),
        wall_z("WallHallSR2", -4.0, 0.0, HOUSE_Z[1], y0, y1, C["wallpaperRose"], [door(8.4)]),
        wall_z("WallHallSR3", 4.0, HOUSE_Z[0], 0.0, y0, y1, C["wallpaper"], [door(-6.0)]),
        wall_z("WallHallPlayerRoom", 4.0, 0.0, HOUSE_Z[1], y0, y1, C["wallpaper"], [door(8.4)]),
        # SR1 | SR2, with the ventilation duct's mouth low in the wall.
        wall_x("WallSR1SR2", 0.0, HOUSE_X[0], -4.0, y0, y1, C["wallpaperRose"],
               [(-12.0, CRAWL_W, 0, CRAWL_H)]),
        wall_x("WallSR3PlayerRoom", 0.0, 4.0, HOUSE_X[1], y0, y1, C["wallpaperGreen"]),
        # The attic stairs are closed in: a wall on their hall side and the attic door at their
        # foot, so she and the player reach the attic only through that door.
        wall_z("WallAtticStairW", STAIR_E_X[0] - WALL / 2, STAIR_Z[0], ATTIC_DOOR_Z + WALL / 2,
               y0, y1, C["wallpaper"]),
        wall_x("WallAtticStairN", ATTIC_DOOR_Z, STAIR_E_X[0] - WALL, STAIR_E_X[1], y0, y1,
               C["wallpaper"], [door(ATTIC_DOOR_X)]),
    ])
    y = UPPER
    # The duct: a low boxed tube through the SR1 | SR2 wall, 2 units high inside.
    duct_x0, duct_x1 = -12.0 - CRAWL_W / 2, -12.0 + CRAWL_W / 2
    duct = group("VentilationDuct", [
        span("DuctSideW", duct_x0 - WALL, duct_x0, y, y + CRAWL_H, -3.0, 3.0, C["metal"]),
        span("DuctSideE", duct_x1, duct_x1 + WALL, y, y + CRAWL_H, -3.0, 3.0, C["metal"]),
        span("DuctTop", duct_x0 - WALL, duct_x1 + WALL, y + CRAWL_H, y + CRAWL_H + 0.2, -3.0, 3.0,
             C["metal"]),
        point("DuctEntranceSR1", (-12.0, y, -3.8)),
        point("DuctEntranceSR2", (-12.0, y, 3.8)),
    ])
    rooms = [
        group("UpperHall", [
            point("UpperHallCentre", (0.0, y, -5.0)),
            desk_with_drawers("UpperHallChest", 2.6, 3.8, y, 1.4, -9.6, -7.6,
                              [("loda9", -9.1, 1.06, 0.9, 0.34), ("loda10", -8.1, 1.06, 0.9, 0.34)],
                              "loda2", depth=0.6, facing=(-1, 0), lower=0.87),
            lamp("LampUpperHall", (0.0, ATTIC - SLAB - 0.9, -6.0), 0.6),
            lamp("LampUpperLanding", (0.0, ATTIC - SLAB - 0.9, 8.2), 0.5),
        ]),
        group("SR1", [
            point("SR1Centre", (-9.5, y, -5.0)),
            bed("Bed1", -9.0, y, -7.6, along_x=True),
            wardrobe("Garderob1", "door7", -14.85, -13.35, y, 3.8, -9.6, -7.0, (1, 0), -1),
            lamp("LampSR1", (-9.5, ATTIC - SLAB - 0.9, -5.0), 0.6),
        ]),
        group("SR2", [
            point("SR2Centre", (-9.5, y, 5.0)),
            bed("Bed2", -9.0, y, 7.6, along_x=True),
            wardrobe("Garderob2", "door8", -14.85, -13.35, y, 3.8, 7.0, 9.6, (1, 0), 1),
            desk_with_drawers("SR2Dresser", -7.0, -4.6, y, 1.6, 0.4, 1.4,
                              [("loda3", -5.8, 1.24, 2.2, 0.4), ("loda4", -5.8, 0.8, 2.2, 0.4),
                               ("loda5", -5.8, 0.36, 2.2, 0.4)], "loda2", body="ByroLoda",
                              depth=0.6, facing=(0, 1), lower=0.14),
            lamp("LampSR2", (-9.5, ATTIC - SLAB - 0.9, 5.0), 0.6),
        ]),
        group("SR3", [
            point("SR3Centre", (9.5, y, -5.0)),
            bed("Bed3", 10.0, y, -7.6, along_x=True),
            wardrobe("Garderob3", "door9", 13.35, 14.85, y, 3.8, -3.0, -0.4, (-1, 0), 1),
            lamp("LampSR3", (9.5, ATTIC - SLAB - 0.9, -5.0), 0.6),
        ]),
        group("PlayerRoom", [
            point("PlayerRoomCentre", (9.5, y, 5.0)),
            bed("PlayerBed", 11.5, y, 7.6, along_x=True, color=C["bedding"]),
            desk_with_drawers("PlayerRoomNightstand", 8.6, 9.6, y, 1.0, 9.0, 9.8,
                              [("loda11", 9.1, 0.74, 0.88, 0.28)], "loda1", lower=0.58),
            span("Vagga", 5.0, 7.0, y, y + 1.2, 1.0, 2.4, C["darkWood"]),   # the cradle
            lamp("LampPlayerRoom", (9.0, y + 1.4, 9.4), 0.5, 7.0),
        ]),
    ]
    return group("UpperFloorRooms", [walls, duct] + rooms)


def attic():
    y = ATTIC
    x0, x1 = HOUSE_X
    z0, z1 = HOUSE_Z
    half = (z1 - z0) / 2
    ang = math.degrees(math.atan2(RIDGE, half))
    slope_len = math.hypot(RIDGE, half) + 0.8
    kids = [point("AtticCentre", (-6.0, y, 0.0))]
    # Roof: two slabs meeting at the ridge, overhanging the walls a little.
    for side, sign in (("S", -1), ("N", 1)):
        kids.append(box("Roof" + side, (0, y + RIDGE / 2 + 0.15, sign * half / 2),
                        (x1 - x0 + 1.6, 0.3, slope_len), C["roof"],
                        rot=(sign * ang, 0, 0)))
    # Gable ends: two ramps each, back to back, closing the attic triangle.
    for end, gx in (("W", x0), ("E", x1)):
        for side, zc, ry in (("S", -half / 2, 0), ("N", half / 2, 180)):
            kids.append(obj("Gable%s%s" % (end, side), (gx, y + RIDGE / 2, zc), (0, ry, 0),
                            (WALL, RIDGE, half),
                            comps=[renderer("ramp", C["exterior"]),
                                   {"type": "MeshCollider", "primitive": "ramp",
                                    "navStatic": True}]))
    # Knee walls keep feet out of the low eaves where nobody can stand.
    kids.append(span("KneeWallS", x0, x1, y, y + 1.2, -8.2, -8.0, C["atticBoards"]))
    kids.append(span("KneeWallN", x0, x1, y, y + 1.2, 8.0, 8.2, C["atticBoards"]))
    kids.append(span("AtticChimney", -1.0, 1.0, y, y + RIDGE + 1.5, -1.0 - 6.0, 1.0 - 6.0,
                     C["stone"]))
    kids.append(span("AtticCrates", -13.5, -11.0, y, y + 1.6, -3.0, -0.6, C["darkWood"]))
    kids.append(span("AtticTrunk", 9.0, 11.0, y, y + 1.2, 3.0, 4.2, C["rust"]))
    kids.append(span("HouseCoffin", -8.0, -6.6, y, y + 1.1, 2.0, 5.6, C["coffin"]))
    kids.append(lamp("LampAttic", (-6.0, y + 4.0, 0.0), 0.9, 12.0))
    kids.append(lamp("LampAtticEast", (8.0, y + 4.0, 0.0), 0.6, 10.0))
    return group("Attic", kids)


def cellar():
    y0, y1 = CELLAR, GROUND - SLAB
    y = CELLAR
    walls = group("CellarWalls", [
        wall_z("WallCellarCage", -4.0, HOUSE_Z[0], HOUSE_Z[1], y0, y1, C["cellarStone"],
               [door(-4.0, 2.4), door(6.0)]),
    ])
    return group("CellarRooms", [
        walls,
        group("Cellar", [
            point("CellarCentre", (0.0, y, -5.0)),
            span("CellarShelves", -3.6, -2.8, y, y + 3.2, -9.6, -6.0, C["darkWood"]),
            span("CellarBarrels", 2.2, 3.8, y, y + 1.6, -9.6, -8.0, C["rust"]),
            desk_with_drawers("CellarWorkbench", -3.6, -2.6, y, 1.4, 7.0, 9.6,
                              [("loda12", 8.3, 1.12, 1.0, 0.3)], "loda1", facing=(1, 0),
                              lower=0.95),
            lamp("LampCellar", (0.0, y1 - 0.7, -5.0), 0.5, 8.0),
        ]),
        group("CellarCage", [
            point("CageSpot", (-9.5, y, 3.5)),          # the cage stands here (6 x 6)
            span("CellarCoal", -14.8, -12.0, y, y + 1.0, -9.8, -7.0, C["cellarFloor"]),
            lamp("LampCellarCage", (-9.5, y1 - 0.7, -3.0), 0.4, 8.0),
        ]),
    ])


def garage():
    gx0, gx1, gz0, gz1 = 18.0, 30.0, -7.0, 5.0
    y = GROUND
    top = 4.6
    kids = [
        span("GarageFloor", gx0, gx1, y - SLAB, y, gz0, gz1, C["concrete"], tag="golv"),
        wall_x("GarageWallS", gz0, gx0 - WALL / 2, gx1 + WALL / 2, y, top, C["darkWood"],
               [(24.0, 6.0, 0, 3.9)]),              # the garage door opening
        wall_x("GarageWallN", gz1, gx0 - WALL / 2, gx1 + WALL / 2, y, top, C["darkWood"]),
        wall_z("GarageWallW", gx0, gz0, gz1, y, top, C["darkWood"], [(-4.0, CRAWL_W, 0, CRAWL_H)]),
        wall_z("GarageWallE", gx1, gz0, gz1, y, top, C["darkWood"]),
        span("GarageRoof", gx0 - 0.5, gx1 + 0.5, top, top + 0.3, gz0 - 0.5, gz1 + 0.5, C["roof"]),
        span("GarageShelf", 29.0, 29.8, y, y + 3.0, -2.0, 3.0, C["darkWood"]),
        lamp("LampGarage", (24.0, top - 0.6, -1.0), 0.7, 11.0),
        point("GarageCentre", (21.0, y, 2.5)),
    ]
    # The car: box shapes, nose to the door. Its hiding and lids come with their behaviours.
    cx, cz = 24.5, 0.0
    car = group("Car", [
        span("CarBody", cx - 1.7, cx + 1.7, y + 0.6, y + 1.7, cz - 4.0, cz + 4.0, C["carBody"]),
        span("CarCabin", cx - 1.5, cx + 1.5, y + 1.7, y + 2.8, cz - 1.2, cz + 2.2, C["carBody"]),
        obj("CarWindscreen", (cx, y + 2.25, cz - 1.25), None, (2.8, 0.9, 0.1),
            comps=[renderer("box", C["glass"], "Legacy Shaders/Transparent/VertexLit")]),
        # Bonnet and boot lid on hinges at the cabin, the glove box low under the windscreen.
        lid("Motorhuv", ("motorhuvOpen", "motorhuvClose"), "motorhuvClosed",
            ("doorOpenMotorhuv", "doorCloseMotorhuv"), (cx, y + 1.75, cz - 1.2), -2.8, 3.3, 0.1,
            C["carBody"], 55),
        lid("Baklucka", ("bakluckaOpen", "bakluckaClose"), "bakluckaLocked",
            ("doorOpenBaklucka", "doorCloseBaklucka", "bakluckaLocked"), (cx, y + 1.75, cz + 2.2),
            1.8, 3.3, 0.1, C["carBody"], -70),
        flap("Handskfack", "handskfackOpen", "handskfack", "secretDoorButton",
             (cx + 0.8, y + 1.86, cz - 1.32), (1, 0), 0.8, 0.3, 0.05, C["darkWood"], -80),
    ] + [cylinder("CarWheel%d" % i, (cx + dx * 1.7, y + 0.55, cz + dz * 2.6), 1.1, 0.5,
                  C["tyre"], solid=False)
         for i, (dx, dz) in enumerate(((-1, -1), (1, -1), (-1, 1), (1, 1)))])
    # The crawl hole: a low tunnel from the kitchen (x = 15) to the garage (x = 18).
    tz = -4.0
    crawl = group("CrawlHole", [
        span("CrawlHoleFloor", HOUSE_X[1], gx0, y - SLAB, y, tz - 1.2, tz + 1.2, C["floorWorn"],
             tag="golv"),
        span("CrawlHoleSideS", HOUSE_X[1], gx0, y, y + CRAWL_H + 0.4, tz - CRAWL_W / 2 - WALL,
             tz - CRAWL_W / 2, C["exterior"]),
        span("CrawlHoleSideN", HOUSE_X[1], gx0, y, y + CRAWL_H + 0.4, tz + CRAWL_W / 2,
             tz + CRAWL_W / 2 + WALL, C["exterior"]),
        span("CrawlHoleTop", HOUSE_X[1], gx0, y + CRAWL_H, y + CRAWL_H + 0.4,
             tz - CRAWL_W / 2 - WALL, tz + CRAWL_W / 2 + WALL, C["exterior"]),
        point("CrawlHoleKitchenEnd", (HOUSE_X[1] - 1.2, y, tz)),
        point("CrawlHoleGarageEnd", (gx0 + 1.2, y, tz)),
    ])
    return group("Garage", kids + [car, crawl])


YARD = (-34.0, 42.0, -24.0, 36.0)  # the fenced plot


def yard():
    y = GROUND
    x0, x1, z0, z1 = YARD
    holes = [(HOUSE_X[0] - WALL / 2, HOUSE_X[1] + WALL / 2, HOUSE_Z[0] - WALL / 2,
              HOUSE_Z[1] + WALL / 2),
             (18.0, 30.0, -7.0, 5.0),                      # garage floor
             (HOUSE_X[1] + WALL / 2, 18.0, -5.2, -2.8)]     # crawl-hole floor
    gravel = []
    for i, (a, b, c, d) in enumerate(rect_minus((x0, x1, z0, z1), holes)):
        gravel.append(span("Grus%d" % i, a, b, y - SLAB, y, c, d, C["gravel"], tag="grus"))
    fence = []
    fh = 3.0
    fence.append(span("FenceS", x0 - 0.2, x1 + 0.2, y, y + fh, z0 - 0.2, z0, C["fence"]))
    fence.append(span("FenceN", x0 - 0.2, x1 + 0.2, y, y + fh, z1, z1 + 0.2, C["fence"]))
    fence.append(span("FenceW", x0 - 0.2, x0, y, y + fh, z0, z1, C["fence"]))
    fence.append(span("FenceE", x1, x1 + 0.2, y, y + fh, z0, z1, C["fence"]))

    well = group("Brunn", [
        cylinder("BrunnRing", (-6.0, y + 0.7, 22.0), 2.6, 1.4, C["stone"]),
        span("BrunnPostW", -7.3, -7.1, y, y + 3.2, 21.9, 22.1, C["darkWood"], nav=False),
        span("BrunnPostE", -4.9, -4.7, y, y + 3.2, 21.9, 22.1, C["darkWood"], nav=False),
        span("BrunnRoof", -7.6, -4.4, y + 3.2, y + 3.4, 20.8, 23.2, C["roof"], solid=False),
        ambience.well_water(y),
    ])

    def shed(name, cx, cz, w, d, h, col, door_side_z):
        """A small hut with a doorway in its south (or north) wall."""
        hx0, hx1, hz0, hz1 = cx - w / 2, cx + w / 2, cz - d / 2, cz + d / 2
        south = [(cx, 1.8, 0, 3.3)] if door_side_z < 0 else []
        north = [(cx, 1.8, 0, 3.3)] if door_side_z > 0 else []
        return group(name, [
            span(name + "Floor", hx0, hx1, y, y + 0.1, hz0, hz1, C["floorWorn"], tag="golv"),
            wall_x(name + "WallS", hz0, hx0 - 0.15, hx1 + 0.15, y, y + h, col, south, t=0.2),
            wall_x(name + "WallN", hz1, hx0 - 0.15, hx1 + 0.15, y, y + h, col, north, t=0.2),
            wall_z(name + "WallW", hx0, hz0, hz1, y, y + h, col, t=0.2),
            wall_z(name + "WallE", hx1, hz0, hz1, y, y + h, col, t=0.2),
            span(name + "Roof", hx0 - 0.4, hx1 + 0.4, y + h, y + h + 0.25, hz0 - 0.4, hz1 + 0.4,
                 C["roof"]),
        ])

    backyard = group("Backyard", [
        well,
        point("BrunnFront", (-6.0, y, 19.6)),
        shed("Outhouse", 14.0, 26.0, 3.4, 3.4, 3.8, C["fence"], -1),
        span("MetalCanOuthouseShelf", 15.0, 15.6, y, y + 1.0, 26.6, 27.4, C["darkWood"]),
        shed("Playhouse", -20.0, 24.0, 5.0, 5.0, 3.8, C["exterior"], -1),
        wall_door("playhouseDoor", "playhouse", "x", 21.5, -20.0, y, (0, -1), -1, w_open=1.8,
                  h=3.26, wall_t=0.2),
        span("BackyardCoffin", 3.3, 4.7, y, y + 1.1, 24.0, 27.6, C["coffin"]),
        span("WoodPile", 22.0, 27.0, y, y + 1.6, 14.0, 15.6, C["darkWood"]),
        point("BackyardCentre", (0.0, y, 17.0)),
        point("PlayhouseCentre", (-20.0, y, 24.0)),
        point("OuthouseCentre", (14.0, y, 26.0)),
        lamp("BackDoorLamp", (-6.5, 3.8, 10.6), 0.5, 7.0),
    ])
    front = group("FrontYard", [
        lamp("FrontDoorLamp", (0.0, 3.9, -10.6), 0.45, 7.0),
        span("FrontSteps", -1.8, 1.8, y, y + 0.05, -12.0, -10.2, C["stone"], solid=False),
        point("FrontYardCentre", (0.0, y, -17.0)),
    ])
    trees = []
    spots = [(-40, -10), (-41, 12), (-38, 30), (-22, 42), (2, 43), (24, 42), (47, 30), (48, 6),
             (46, -14), (30, -30), (6, -31), (-18, -30), (-8, 30), (32, 26), (-28, 4)]
    for i, (tx, tz) in enumerate(spots):
        inside = x0 < tx < x1 and z0 < tz < z1
        trees.append(group("Tree%d" % i, [
            cylinder("Tree%dTrunk" % i, (tx, y + 2.0, tz), 0.8, 4.0, C["bark"], nav=inside),
            obj("Tree%dCrown" % i, (tx, y + 7.0, tz), None, (4.0, 7.0, 4.0),
                comps=[renderer("sphere", C["pine"])]),
        ]))
    return group("Yard", [group("Gravel", gravel), group("Fence", fence), backyard, front,
                          group("Trees", trees)])


def reset_floor():
    """Everything off the plot: a ring beyond the fence and a catch floor under it all."""
    x0, x1, z0, z1 = YARD
    m = 60.0
    ring = rect_minus((x0 - m, x1 + m, z0 - m, z1 + m), [(x0 - 0.2, x1 + 0.2, z0 - 0.2, z1 + 0.2)])
    kids = [span("ResetFloor%d" % i, a, b, GROUND - 0.3, GROUND, c, d, C["grass"],
                 tag="resetfloor", nav=False) for i, (a, b, c, d) in enumerate(ring)]
    kids.append(span("ResetFloorBelow", x0 - m, x1 + m, CELLAR - 8.0, CELLAR - 7.0, z0 - m, z1 + m,
                     C["reset"], tag="resetfloor", nav=False))
    return group("OutOfBounds", kids)


def lighting():
    return group("Lighting", [
        obj("Atmosphere", comps=[{
            "type": "RenderSettings",
            "fog": False,                     # the day start switches it from the options
            "fogColor": [0.02, 0.02, 0.03, 1],
            "fogStartDistance": 2,
            "fogEndDistance": 18,             # the view's far clip drops to 18 with fog on
            "ambientLight": [0.09, 0.085, 0.09, 1],
        }]),
        obj("Moonlight", (0, 40, 0), (50, -30, 0), comps=[{
            "type": "Light", "lightType": "directional", "color": MOON, "intensity": 0.18}]),
    ])


def navigation():
    return obj("NavMeshSettings", comps=[{
        "type": "NavMeshSettings",
        "agentRadius": 0.5,     # her body
        "agentHeight": 2.8,     # stooped, she still stands a little over the player
        "agentMaxClimb": 0.45,  # thresholds and sills of doorways; never a table
        "agentMaxSlope": 40,    # the flights rise at 30 degrees
        "cellSize": 0.25,
        "cellHeight": 0.1,
        "tileSize": 48,
        "useCache": True,
    }])


# ---- points other parts look up -----------------------------------------------------------------

def patrol_points():
    g, u, c, a = GROUND, UPPER, CELLAR, ATTIC
    spots = [
        (-9.5, g, -4.0),    # Nav1  VR
        (0.0, g, -7.0),     # Nav2  hall by the front door
        (9.0, g, -6.5),     # Nav3  kitchen
        (9.5, g, 6.0),      # Nav4  RumBV
        (-6.5, g, 6.0),     # Nav5  back corridor
        (-11.0, g, 6.0),    # Nav6  sauna
        (0.0, u, -6.0),     # Nav7  upper hall
        (-9.5, u, -3.5),    # Nav8  SR1
        (-9.5, u, 3.5),     # Nav9  SR2
        (9.5, u, -3.5),     # Nav10 SR3
        (8.0, u, 4.0),      # Nav11 player's room
        (0.0, c, -5.0),     # Nav12 cellar
        (-9.5, c, -4.0),    # Nav13 cage room
        (-6.0, a, 0.0),     # Nav14 attic
        (0.0, g, 18.0),     # Nav15 backyard
        (21.0, g, 2.5),     # Nav16 garage
    ]
    return group("NavPoints", [point("Nav%d" % (i + 1), p) for i, p in enumerate(spots)])


PLAYER_START = (8.0, UPPER + 0.1, 7.0)     # beside the player's bed
PLAYER_BED_HEAD = (10.1, UPPER + 1.6, 7.6)  # the pillow end of the player's bed
VETLA_START = (0.0, GROUND, -3.0)


def body_at(x, floor, z):
    """Where the player's body goes when the game puts it on a floor: the capsule's centre, half
    a standing capsule (and a hair) over the floor, so it settles onto that floor instead of
    starting inside it and dropping through to the one below."""
    return (x, r3(floor + 0.1 + rigs.STAND_H / 2), z)


def markers():
    g, u, a = GROUND, UPPER, ATTIC
    return group("Markers", [
        point("PlayerSpawn", (8.0, u + 0.1, 7.0), (0, 180, 0)),
        point("PlayerStartPos", body_at(8.0, u, 7.0), (0, 180, 0)),    # beside the player's bed
        point("VetlaStartPos", (0.0, g, -3.0)),                          # the day end puts her here
        point("VetlaStartPos1", (0.0, CELLAR, -6.0)),
        point("VetlaStartPos2", (-4.0, a, 0.0)),
        point("VetlaStartPos3", (9.0, g, -7.5)),
        point("VetlaStartPos4", (-2.0, g, 20.0)),
        point("VetlaEndPos", (9.0, u, 7.0), (0, 90, 0)),                 # over the player's bed
        point("TeddyPos", (-6.0, u + 1.61, 0.9)),                        # on the SR2 dresser
        point("ObjectResetPoint", (0.0, g + 1.0, -4.0)),                 # hall, where lost things land
        point("playerResetPos", (-6.5, g + 0.1, 13.0), (0, 180, 0)),     # outside the back door
        point("PlayerOutPos", (10.0, g + 0.1, -12.5), (0, -180, 0)),     # under the kitchen window
        point("PlayerInPos", (10.0, g + 0.1, -8.4), (0, 0, 0)),
        # Where she pulls him out to: standing beside the place, between it and her, clear of
        # its box (a body put inside the box would be pushed out at its far side).
        point("PlayerCoffinPos", body_at(-5.95, a, 3.8), (0, 0, 0)),    # beside the house coffin
        point("PlayerCoffinBYPos", body_at(5.25, g, 25.8)),             # beside the backyard coffin
        point("PlayerCarPos", body_at(22.25, g, 0.5)),                  # at the driver's door
        point("bedtargetTemp1", (-9.0, u, -5.0)),                        # where she stands to look
        point("bedtargetTemp2", (-9.0, u, 5.0)),                         # under each hiding bed
        point("bedtargetTemp3", (10.0, u, -5.0)),
        point("coffintargetTemp4", (-5.5, a, 3.8)),
        point("coffintargetTempBY", (6.0, g, 25.8)),
        point("cartargetTemp", (21.6, g, 0.5)),
        group("HomePoints", restorables.home_points(RESTORABLES)),
    ])


# ---- the scene ----------------------------------------------------------------------------------

RESTORABLES = restorables.house_objects()


def scene():
    """The scene and its templates: {"name", "objects", "prefabs": {file: root}}."""
    house = group("House", [
        floors(),
        exterior_walls(),
        stairways(),
        cellar(),
        ground_floor(),
        upper_floor(),
        attic(),
        house_doors(UPPER, GROUND),
        cellar_doors(CELLAR),
        frontdoor.front_door(GROUND),
        frontdoor.code_and_battery_places(GROUND, UPPER, CELLAR, ATTIC),
        group("Restorables", RESTORABLES),
        # The teddy at home (the day start puts a dropped one back here from its template).
        templates.teddy((-6.0, UPPER + 1.61, 0.9)),
        mechanisms.objects(),
        setpieces.objects(),
    ])
    doc = {
        "name": "Scene",
        "objects": [
            lighting(),
            navigation(),
            house,
            garage(),
            yard(),
            reset_floor(),
            patrol_points(),
            markers(),
            group("Rigs", rigs.player(PLAYER_START, PLAYER_BED_HEAD)
                  + [rigs.vetla(VETLA_START), rigs.game_controller()]),
            ambience.bank(),
            ambience.sounds(),
            controls.interface(),
        ],
        "prefabs": templates.all_templates(),
    }
    places = wiring.Wiring(doc)
    for holder, vol in mechanisms.wardrobe_volumes().items():
        places.child(holder, vol)
    # The hand models, the arms' recoil and the weapons' spawn points on the player's rig.
    items = {f: shapes for f, _, _, shapes, _, _, _ in templates.ITEMS}
    teddy_parts = [k for k in templates.teddy()["children"] if k["name"] != "FallTrigger"]
    for m in mechanisms.hand_models(items, teddy_parts, templates.dart_parts()):
        places.child("HandHolder", m)
    places.add("HandHolder", mechanisms.hand_holder_clips())
    places.child("shootRay", obj("noiceDP", (0, 0, 0.6)))
    places.child("shootArrowRay", obj("bulletSpawn", (0.3, -0.2, 0.8)))
    doc = wiring.wire_all(doc)
    # The restorables' templates are copies of the wired house objects, so what the wiring gave
    # the house object (its fall-noise behaviour) comes back with every restored copy.
    w = wiring.Wiring(doc)
    for o in RESTORABLES:
        doc["prefabs"][o["name"]] = templates.template_of(o, w.path_of(o["name"]))
    return doc


# ---- writing ------------------------------------------------------------------------------------

def dump(o, indent=0):
    """One object per line; groups open their children below. Keys keep their written order."""
    pad = "  " * indent
    if isinstance(o, dict) and "children" in o and o["children"]:
        head = {k: v for k, v in o.items() if k != "children"}
        text = json.dumps(head, separators=(", ", ": "))[:-1]
        lines = [pad + text + ', "children": [']
        kids = o["children"]
        for i, k in enumerate(kids):
            lines.append(dump(k, indent + 1) + ("," if i + 1 < len(kids) else ""))
        lines.append(pad + "]}")
        return "\n".join(lines)
    return pad + json.dumps(o, separators=(", ", ": "))


def render(doc):
    out = ["// Written by tools/house/generate.py; edit that, then run it. Do not edit by hand.",
           "{", '  "name": "Scene",', '  "objects": [']
    objs = doc["objects"]
    for i, o in enumerate(objs):
        out.append(dump(o, 2) + ("," if i + 1 < len(objs) else ""))
    out += ["  ]", "}", ""]
    return "\n".join(out)


def render_prefab(name, root):
    return "\n".join(["// Written by tools/house/generate.py; edit that, then run it. Do not edit by hand.",
                      dump(root, 0), ""])


def prefab_texts(doc):
    """{path: text} for every template file."""
    return {os.path.join(PREFABS, n + ".json"): render_prefab(n, o)
            for n, o in doc["prefabs"].items()}


def stale_prefabs(texts):
    """Template files in the folder that the generator no longer writes."""
    if not os.path.isdir(PREFABS):
        return []
    return sorted(os.path.join(PREFABS, f) for f in os.listdir(PREFABS)
                  if f.endswith(".json") and os.path.join(PREFABS, f) not in texts)


def with_camera(doc, camera):
    x, y, z, pitch, yaw = [float(v) for v in camera.split(",")]
    doc["objects"].append(obj("LookCamera", (x, y, z), (pitch, yaw, 0), tag="MainCamera",
                              comps=[{"type": "Camera", "fieldOfView": 60, "farClipPlane": 120}]))
    return doc


def solid_boxes(o, out):
    """Every unrotated solid box of the tree, as (name, x0, x1, y0, y1, z0, z1)."""
    comps = o.get("components", [])
    if (any(c["type"] == "BoxCollider" for c in comps) and "rotation" not in o
            and "scale" in o):
        (x, y, z), (sx, sy, sz) = o["position"], o["scale"]
        out.append((o["name"], x - sx / 2, x + sx / 2, y - sy / 2, y + sy / 2, z - sz / 2,
                    z + sz / 2))
    for k in o.get("children", []):
        solid_boxes(k, out)


def find_points(o, out):
    if "position" in o and not o.get("components") and not o.get("children"):
        out[o["name"]] = o["position"]
    for k in o.get("children", []):
        find_points(k, out)


def plan(doc, level, x0, x1, z0, z1, cx=2, cz=1, labels=()):
    """A text picture of one level seen from above, north up: walls and furniture cut at
    knee to head height, stairs as slashes, labels at their points (name@x,z)."""
    boxes = []
    for o in doc["objects"]:
        solid_boxes(o, boxes)
    w, h = int((x1 - x0) * cx), int((z1 - z0) * cz)
    grid = [[" "] * w for _ in range(h)]
    band0, band1 = level + 1.0, level + 2.4
    cut = [b for b in boxes if b[4] > band0 and b[3] < band1]
    for r in range(h):
        ztop, zbot = z1 - r / cz, z1 - (r + 1) / cz
        zc = (ztop + zbot) / 2
        for c in range(w):
            xl, xr = x0 + c / cx, x0 + (c + 1) / cx
            xc = (xl + xr) / 2
            for sx0, sx1, sz0, sz1 in ((STAIR_W_X[0], STAIR_W_X[1], STAIR_Z[0], STAIR_Z[1]),
                                       (STAIR_E_X[0], STAIR_E_X[1], STAIR_Z[0], STAIR_Z[1])):
                if sx0 <= xc <= sx1 and sz0 <= zc <= sz1:
                    grid[r][c] = "/"
            for _, bx0, bx1, by0, by1, bz0, bz1 in cut:
                # Thin walls are drawn wherever they cross a cell; furniture only at its centre.
                thin = min(bx1 - bx0, bz1 - bz0) <= 0.45
                if thin and bx0 < xr and bx1 > xl and bz0 < ztop and bz1 > zbot:
                    grid[r][c] = "#"
                elif not thin and bx0 <= xc <= bx1 and bz0 <= zc <= bz1 and grid[r][c] != "#":
                    grid[r][c] = "="
    for text, (lx, lz) in labels:
        r = int((z1 - lz) * cz)
        c = int((lx - x0) * cx) - len(text) // 2
        if 0 <= r < h:
            for i, ch in enumerate(text):
                if 0 <= c + i < w:
                    grid[r][c + i] = ch
    ruler = "".join("|" if (x0 + i / cx) % 5 == 0 else " " for i in range(w))
    out = ["x: %g .. %g (one character = %g units), z: %g (top) .. %g (one line = %g)"
           % (x0, x1, 1 / cx, z1, z0, 1 / cz), ruler]
    out += ["".join(row).rstrip() for row in grid]
    out.append(ruler)
    return "\n".join(out)


PLANS = [
    ("Cellar, floor at y = -4.4", CELLAR, [
        ("CELLAR", (0, -5)), ("CAGE ROOM", (-9.5, -2)), ("(cage)", (-9.5, 3.5)),
        ("up", (2.8, 5.5))]),
    ("Ground floor, floor at y = 0", GROUND, [
        ("VR", (-9.5, -3)), ("HALL", (0, -4)), ("KITCHEN", (9.5, -3)), ("RumBV", (9.5, 5.5)),
        ("SAUNA", (-12, 5)), ("BACK", (-6.5, 5)), ("up", (-2.8, 3)), ("down", (2.8, 3)),
        ("front door", (0, -10.6)), ("back door", (-6.5, 10.6)), ("window", (10, -10.6)),
        ("crawl hole", (16.5, -1.8)), ("GARAGE", (24, 3.6)), ("car", (24.5, 0))]),
    ("Upper floor, floor at y = 4.4", UPPER, [
        ("SR1", (-9.5, -3)), ("SR2", (-9.5, 3)), ("SR3", (9.5, -3)), ("PLAYER'S ROOM", (9.5, 3)),
        ("HALL", (0, -5)), ("up", (2.8, 3)), ("well", (-2.8, 3)), ("duct", (-12, -1.6)),
        ("bed1", (-9, -7.6)),
        ("bed2", (-9, 7.6)), ("bed3", (10, -7.6)), ("player's bed", (11.5, 7.6))]),
    ("Attic, floor at y = 8.8", ATTIC, [
        ("ATTIC", (-6, -3)), ("coffin", (-7.3, 6.4)), ("down", (2.8, 3))]),
]


def plans_text(doc):
    parts = []
    for title, level, labels in PLANS:
        parts.append(title)
        parts.append(plan(doc, level, -16, 31, -11, 11, 2, 1, labels))
        parts.append("")
    pts = {}
    for o in doc["objects"]:
        find_points(o, pts)
    yard_labels = [("HOUSE", (0, 0)), ("GARAGE", (24, -1)), ("well", (-6, 22)),
                   ("outhouse", (14, 26)), ("playhouse", (-20, 24)), ("coffin", (4, 28.6)),
                   ("woodpile", (24.5, 17)), ("workshop", (21, 12.6)), ("lawn", (5.5, 19))]
    parts.append("The plot, ground level (fence all round; beyond it the reset floor)")
    parts.append(plan(doc, GROUND, YARD[0] - 1, YARD[1] + 1, YARD[2] - 1, YARD[3] + 1, 1, 0.5,
                      yard_labels))
    return "\n".join(parts) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="exit 1 if the committed scene differs")
    ap.add_argument("--out", default=OUT, help="where to write (default: the committed scene)")
    ap.add_argument("--camera", help="x,y,z,pitch,yaw: add a look-around camera (for screenshots)")
    ap.add_argument("--plan", action="store_true", help="print the floor plans as text")
    ap.add_argument("--ui-preview", action="store_true",
                    help="show every control and one text of each kind, black screen off")
    args = ap.parse_args()
    doc = scene()
    if args.plan:
        sys.stdout.write(plans_text(doc))
        return 0
    if args.camera:
        doc = with_camera(doc, args.camera)
    for o in doc["objects"]:
        if o["name"] == controls.ROOT and args.camera:
            controls.lift_black(o)   # a look-around picture is taken to see the place
        if o["name"] == controls.ROOT and args.ui_preview:
            controls.preview(o)
    text = render(doc)
    prefabs = prefab_texts(doc)
    if args.check:
        wrong = []
        for path, want in [(OUT, text)] + sorted(prefabs.items()):
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != want:
                        wrong.append(path)
            except OSError:
                wrong.append(path)
        wrong += stale_prefabs(prefabs)
        for path in wrong:
            print("%s is out of date: run tools/house/generate.py" % os.path.relpath(path, ROOT),
                  file=sys.stderr)
        return 1 if wrong else 0
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    if args.out == OUT:
        # The templates go with the committed scene only (a look-around copy needs none).
        os.makedirs(PREFABS, exist_ok=True)
        for path in stale_prefabs(prefabs):
            os.remove(path)
        for path, t in prefabs.items():
            with open(path, "w", encoding="utf-8", newline="\n") as f:
                f.write(t)
    return 0


if __name__ == "__main__":
    sys.exit(main())
