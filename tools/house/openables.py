"""Doors, drawers, cupboards, lids: every openable of the house, with its tag, clips, collider,
obstacle, trigger and sounds. Their behaviours come later and only play the clips named here.

Each openable hangs from a mount (`<name>Mount`) that places it; the openable itself sits at
the mount's origin, so every door of a kind carries the same clip text: a hinge turn (or a
slide) from the closed pose (0, 0, 0). The collider that the door ray hits is on the named,
tagged object itself.
"""

import math

from shapes import (C, DOOR_H, animation, group, keys, obj, r3, renderer, sound, span, vec,
                    yaw_of)

# What each family needs, as the day reset and the door button expect it:
# clips (open, close, locked), clip time, rattle time, start tag, sounds, cut-out, trigger.
KINDS = {
    "inner": dict(clips=("InnerdoorOpen", "InnerdoorClose", "InnerdoorLocked"), t=1.0, rattle=1.0,
                  tag="innerdoorClosed",
                  sounds=("doorOpen", "doorClose", "doorLockedLjud", "doorUnLockedLjud"),
                  obstacle=True, trigger=True, angle=90),
    "small": dict(clips=("SmallDoorOpen", "SmallDoorClose"), t=1.0, tag="smalldoorClosed",
                  sounds=("doorOpenSmall", "doorCloseSmall"), obstacle=True, trigger=True,
                  angle=90),
    "garde": dict(clips=("Garde1Open", "Garde1Close"), t=0.5, tag="garde1Closed",
                  sounds=("doorLjudGarde", "doorLjud2Garde"), obstacle=True, angle=100),
    "loda1": dict(clips=("Loda1Open", "Loda1Close"), t=0.5, tag="loda1Closed",
                  sounds=("LodaUt", "LodaIn"), slide=True),
    "loda2": dict(clips=("Loda2Open", "Loda2Close"), t=0.5, tag="loda2Closed",
                  sounds=("LodaUt", "LodaIn"), slide=True),
    "kyl": dict(clips=("KylOpen", "KylClose"), t=0.5, tag="kylClosed", sounds=("doorLjudKyl",),
                obstacle=True, angle=100),
    "kitchen1": dict(clips=("KitchenDoor1Open", "KitchenDoor1Close"), t=0.5,
                     tag="kitchenDoor1Closed", sounds=("doorLjudKitchen",), obstacle=True,
                     angle=100),
    "kitchen2": dict(clips=("KitchenDoor2Open", "KitchenDoor2Close"), t=0.5,
                     tag="kitchenDoor2Closed", sounds=("doorLjudKitchen",), angle=100),
    "vitrinVRL": dict(clips=("VitrindoorVRLOpen", "VitrindoorVRLClose"), t=1.0,
                      tag="vitrindoorVRLclosed", sounds=("doorLjudVitrin",), obstacle=True,
                      angle=100),
    "vitrinVRR": dict(clips=("VitrindoorVRROpen", "VitrindoorVRRClose"), t=1.0,
                      tag="vitrindoorVRRclosed", sounds=("doorLjudVitrin",), obstacle=True,
                      angle=100),
    "vitrinHallL": dict(clips=("VitrindoorHallLOpen", "VitrindoorHallLClose"), t=1.0,
                        tag="vitrindoorLclosed", sounds=("doorLjudVitrin",), obstacle=True,
                        angle=100),
    "vitrinHallR": dict(clips=("VitrindoorHallOpen", "VitrindoorHallClose"), t=1.0,
                        tag="vitrindoorRclosed", sounds=("doorLjudVitrin",), obstacle=True,
                        angle=100),
    # The back door's own clips are never played by its behaviour; its automatic close plays
    # the inner door's close, so that clip is here too.
    "back": dict(clips=("BackDoorOpen", "BackDoorClose", "BackDoorLocked", "InnerdoorClose"),
                 t=1.0, rattle=1.3, tag="innerdoorLocked",
                 sounds=("doorOpen", "doorClose", "doorLockedLjud", "doorUnLockedLjud"),
                 obstacle=True, trigger=True, angle=90),
    "attic": dict(clips=("InnerdoorOpen", "InnerdoorClose", "InnerdoorLocked"), t=1.0, rattle=1.3,
                  tag="innerdoorLocked",
                  sounds=("doorOpen", "doorClose", "doorLockedLjud", "doorUnLockedLjud"),
                  obstacle=True, trigger=True, angle=90),
    "sauna": dict(clips=("InnerdoorOpen", "InnerdoorClose", "InnerdoorLocked"), t=1.0, rattle=1.0,
                  tag="innerdoorClosed",
                  sounds=("doorOpen", "doorClose", "doorLockedLjud", "doorUnLockedLjud"),
                  obstacle="bastuDoorCarv", trigger=True, angle=90),
    # Until its padlock is off the playhouse door carries no door tag, so no button offers it.
    "playhouse": dict(clips=("InnerdoorOpen", "InnerdoorClose", "InnerdoorLocked"), t=1.0,
                      rattle=1.0, tag=None,
                      sounds=("doorOpen", "doorClose", "doorLockedLjud", "doorUnLockedLjud"),
                      obstacle=True, trigger=True, angle=90),
    # The cage door starts open; it is tagged only once it is locked.
    "prison": dict(clips=("prisondoorOpen", "prisondoorClose", "prisondoorLocked"), t=1.0,
                   rattle=1.0, tag=None,
                   sounds=("doorOpenPrison", "doorClosePrison", "doorLockedLjudCage"),
                   trigger=True, angle=100, starts_open=True),
}


def _rattle(axis, t, amp=2.5):
    """A locked door tried: a few small jerks about the hinge, back to closed."""
    steps = []
    n = int(round(t / 0.1))
    for i in range(n + 1):
        a = 0 if i in (0, n) else (amp if i % 2 else -amp * 0.4)
        steps.append((t * i / n, [a * axis[0], a * axis[1], a * axis[2]]))
    return steps


def _clips(kind, spin=None, slide=None):
    """Clip, track lines for a hinge turn (spin: Euler angles when open) or a slide."""
    k = KINDS[kind]
    names = k["clips"]
    t = k["t"]
    clips, tracks = [], []
    if slide is not None:
        closed, opened = [0, 0, 0], list(slide)
        prop = "localPosition"
    else:
        closed, opened = [0, 0, 0], list(spin)
        prop = "localEulerAngles"
    for n in names:
        if n.endswith("Locked"):
            ax = [0, 1, 0] if spin[1] else [1, 0, 0]
            sign = 1 if (spin[0] + spin[1]) > 0 else -1
            rt = k["rattle"]
            clips.append("%s length %s" % (n, r3(rt)))
            tracks.append("%s . %s %s" % (n, prop, keys(_rattle([sign * a for a in ax], rt))))
            continue
        clips.append("%s length %s" % (n, r3(t)))
        if "Open" in n:
            ks = [(0, closed), (t, opened)]
        else:
            ks = [(0, opened), (t, closed)]
        tracks.append("%s . %s %s" % (n, prop, keys(ks)))
    return clips, tracks


def _sounds(kind):
    return [sound(s, 0.9, min_d=2.0, max_d=25.0) for s in KINDS[kind]["sounds"]]


def hinged(name, kind, hinge, along, opens_to, w, h, t, color, glass=False, knob=True,
           extra=()):
    """A door leaf on a vertical hinge.

    hinge: the hinge's foot (world); along: the x-z direction from the hinge to the free edge
    when closed; opens_to: the x-z side the free edge swings to. The leaf is w wide, h high and
    t thick; its collider, obstacle and trigger are boxes of the leaf in the door's own space.
    """
    k = KINDS[kind]
    yaw = yaw_of(along)
    d = (yaw_of(opens_to) - yaw + 180) % 360 - 180     # +-90: which way the free edge goes
    turn = math.copysign(k.get("angle", 90), d)
    spin = [0, turn, 0]
    clips, tracks = _clips(kind, spin=spin)
    centre = [w / 2, h / 2, 0]
    comps = [{"type": "BoxCollider", "center": vec(centre), "size": vec([w, h, t])},
             animation(clips, tracks)]
    comps += _sounds(kind)
    kids = []
    if k.get("obstacle"):
        ob = {"type": "NavMeshObstacle", "center": vec(centre), "size": vec([w, h, t]),
              "carving": False}
        if isinstance(k["obstacle"], str):
            kids.append(obj(k["obstacle"], (0, 0, 0), comps=[ob]))
        else:
            comps.append(ob)
    leaf = renderer("box", C["glass"] if glass else color,
                    "Legacy Shaders/Transparent/VertexLit" if glass else None)
    kids.insert(0, obj(name + "Leaf", centre, None, (w, h, t), comps=[leaf]))
    if glass:
        kids.append(obj(name + "Stile", (w - 0.04, h / 2, 0), None, (0.08, h, t + 0.02),
                        comps=[renderer("box", C["darkWood"])]))
    if knob:
        kids.append(obj(name + "Handle", (w - min(0.18, w * 0.2), min(h / 2, 1.5), 0), None,
                        (0.08, 0.08, t + 0.16), comps=[renderer("box", C["metal"])]))
    if k.get("trigger"):
        kids.append(obj(name + "Trigger", (0, 0, 0), comps=[{
            "type": "BoxCollider", "center": vec(centre), "size": vec([w, h, t + 0.5]),
            "isTrigger": True}]))
    kids += list(extra)
    door = obj(name, (0, 0, 0), spin if k.get("starts_open") else None, tag=k["tag"],
               comps=comps, children=kids)
    return obj(name + "Mount", hinge, (0, yaw, 0), children=[door])


def lid(name, kind_clips, tag, sounds_, hinge, length, width, t, color, open_deg, t_open=1.0):
    """A lid on a hinge along x (bonnet, boot lid, glove box). length > 0 runs toward +z from the
    hinge, < 0 toward -z; open_deg turns it about x (positive lifts a lid that runs toward -z)."""
    clips, tracks = [], []
    for n in kind_clips:
        clips.append("%s length %s" % (n, r3(t_open)))
        if "Open" in n:
            ks = [(0, [0, 0, 0]), (t_open, [open_deg, 0, 0])]
        else:
            ks = [(0, [open_deg, 0, 0]), (t_open, [0, 0, 0])]
        tracks.append("%s . localEulerAngles %s" % (n, keys(ks)))
    centre = [0, 0, length / 2]
    size = [width, t, abs(length)]
    comps = [{"type": "BoxCollider", "center": vec(centre), "size": vec(size)},
             animation(clips, tracks)]
    comps += [sound(s, 0.9, min_d=2.0, max_d=25.0) for s in sounds_]
    kids = [obj(name + "Panel", centre, None, size, comps=[renderer("box", color)])]
    return obj(name + "Mount", hinge, children=[obj(name, (0, 0, 0), tag=tag, comps=comps,
                                                    children=kids)])


def flap(name, clip, tag, sound_, hinge, along, w, h, t, color, open_deg, t_open=0.5):
    """A small flap hinged along its bottom edge (the glove box): opens by tipping outward."""
    clips = ["%s length %s" % (clip, r3(t_open))]
    tracks = ["%s . localEulerAngles %s" % (clip, keys([(0, [0, 0, 0]), (t_open, [open_deg, 0, 0])]))]
    centre = [0, h / 2, 0]
    comps = [{"type": "BoxCollider", "center": vec(centre), "size": vec([w, h, t])},
             animation(clips, tracks), sound(sound_, 0.9, min_d=1.5, max_d=15.0)]
    kids = [obj(name + "Panel", centre, None, (w, h, t), comps=[renderer("box", color)])]
    yaw = yaw_of(along)
    return obj(name + "Mount", hinge, (0, yaw, 0),
               children=[obj(name, (0, 0, 0), tag=tag, comps=comps, children=kids)])


def drawer(name, kind, front, facing, w, h, depth, body="Loda", color=C["darkWood"]):
    """A drawer whose front's centre is at `front` and which pulls out toward `facing` (x-z).

    The drawer's own space: x across the front, y up, +z into the furniture. Its front panel is
    the collider the door ray meets (with the tag); the body the items lie in is the child
    `body` ("Loda", or "ByroLoda" in a dresser), with a floor and a back that hold them."""
    yaw = math.degrees(math.atan2(-facing[0], -facing[1]))
    pull = depth * 0.75
    clips, tracks = _clips(kind, slide=[0, 0, -pull])
    comps = [{"type": "BoxCollider", "center": [0, 0, r3(0.02)], "size": vec([w, h, 0.04])},
             animation(clips, tracks)]
    comps += [sound(s, 0.9, min_d=1.5, max_d=20.0) for s in KINDS[kind]["sounds"]]
    inner = w - 0.12
    kids = [
        obj(name + "Front", (0, 0, 0.02), None, (w, h, 0.04), comps=[renderer("box", color)]),
        obj(name + "Knob", (0, 0, -0.04), None, (0.12, 0.06, 0.06),
            comps=[renderer("box", C["metal"])]),
        obj(body, (0, -h / 2 + 0.04, depth / 2), None, (inner, 0.03, depth - 0.06),
            comps=[renderer("box", C["floorWorn"]), {"type": "BoxCollider"}]),
        obj(name + "Back", (0, -0.04, depth - 0.03), None, (inner, h - 0.12, 0.03),
            comps=[renderer("box", color), {"type": "BoxCollider"}]),
        obj(name + "SideL", (-inner / 2, -0.04, depth / 2), None, (0.03, h - 0.12, depth - 0.06),
            comps=[renderer("box", color)]),
        obj(name + "SideR", (inner / 2, -0.04, depth / 2), None, (0.03, h - 0.12, depth - 0.06),
            comps=[renderer("box", color)]),
    ]
    return obj(name + "Mount", front, (0, yaw, 0),
               children=[obj(name, (0, 0, 0), tag=KINDS[kind]["tag"], comps=comps,
                             children=kids)])


# ---- where each one hangs -----------------------------------------------------------------------

LEAF_T = 0.12
INNER_W, INNER_H = 1.94, DOOR_H - 0.04


def wall_door(name, kind, wall_axis, at, centre, y, opens_to, hinge_end=-1, w_open=2.0,
              h=INNER_H, wall_t=0.3, color=C["darkWood"]):
    """A door in a doorway of a wall along z (wall_axis "z": at = x) or along x (at = z).
    The leaf is flush with the wall face on the side it opens to; hinge_end picks the jamb
    (-1: the low end of the opening along the wall)."""
    w = w_open - 0.06
    off = wall_t / 2 - LEAF_T / 2
    if wall_axis == "z":
        hx = at + opens_to[0] * off
        hz = centre + hinge_end * (w_open / 2 - 0.03)
        along = (0, -hinge_end)
        hinge = (hx, y + 0.02, hz)
    else:
        hz = at + opens_to[1] * off
        hx = centre + hinge_end * (w_open / 2 - 0.03)
        along = (-hinge_end, 0)
        hinge = (hx, y + 0.02, hz)
    return hinged(name, kind, hinge, along, opens_to, w, h, LEAF_T, color)


def house_doors(UPPER, GROUND):
    """The inner and small doors in the house's doorways, and the back door."""
    u, g = UPPER, GROUND
    W, E, N, S = (-1, 0), (1, 0), (0, 1), (0, -1)
    return group("Doors", [
        # Bedroom doors upstairs (door1 and door2 are the two the day start locks).
        wall_door("door1", "inner", "z", -4.0, -6.0, u, W, -1),      # SR1
        wall_door("door2", "inner", "z", -4.0, 8.4, u, W, 1),        # SR2
        wall_door("door3", "inner", "z", 4.0, -6.0, u, E, -1),       # SR3
        wall_door("door4", "inner", "z", 4.0, 8.4, u, E, 1),         # the player's room
        # Small doors downstairs.
        wall_door("door5", "small", "z", 4.0, 8.4, g, E, 1),         # hall | RumBV
        wall_door("door6", "small", "x", 1.0, 12.0, g, N, 1),        # kitchen | RumBV
        wall_door("door10", "small", "x", 2.0, -6.5, g, N, -1),      # VR | back corridor
        # The sauna door opens outward into the back corridor.
        wall_door("bastuDoor", "sauna", "z", -9.0, 6.0, g, E, -1, color=C["saunaWood"]),
        # The back door, in the north wall, opens into the back corridor.
        wall_door("BackDoor", "back", "x", 10.0, -6.5, g, S, -1),
        # The attic door at the foot of the attic stairs opens into the upper hall.
        wall_door("AtticDoor", "attic", "x", 6.9, 2.8, u, N, -1),  # generate.ATTIC_DOOR_*
    ])


def cellar_doors(CELLAR):
    """The cellar door (open against the wall; game over hides it) and the cage door."""
    y = CELLAR
    # The cellar door stands open into the cellar at the cage room's north doorway; nothing
    # plays it, game over hides it.
    cellar_door = obj("cellarDoorMount", (-4.0 + 0.09, y + 0.02, 5.03), (0, yaw_of((0, 1)), 0),
                      children=[obj("cellarDoor", (0, 0, 0), (0, 90, 0), comps=[
                          {"type": "BoxCollider", "center": vec([0.97, INNER_H / 2, 0]),
                           "size": vec([1.94, INNER_H, LEAF_T])}], children=[
                          obj("cellarDoorLeaf", (0.97, INNER_H / 2, 0), None,
                              (1.94, INNER_H, LEAF_T), comps=[renderer("box", C["darkWood"])])])])
    # The cage door on the cage's east side (the cage stands on CageSpot, 6 x 6), starting open.
    cx, cz = -6.5, 3.5
    posts = [obj("PrisonDoorPost%s" % s, (cx, y + 1.6, cz + sgn * 1.0), None, (0.16, 3.2, 0.16),
                 comps=[renderer("box", C["rust"]), {"type": "BoxCollider"}])
             for s, sgn in (("S", -1), ("N", 1))]
    bars = [obj("prisonDoorBar%d" % i, (0.18 + i * 0.3, 1.5, 0), None, (0.05, 2.9, 0.05),
                comps=[renderer("box", C["rust"])]) for i in range(6)]
    bars.append(obj("prisonDoorRailTop", (0.92, 2.9, 0), None, (1.84, 0.08, 0.06),
                    comps=[renderer("box", C["rust"])]))
    bars.append(obj("prisonDoorRailLow", (0.92, 0.15, 0), None, (1.84, 0.08, 0.06),
                    comps=[renderer("box", C["rust"])]))
    door = hinged("prisonDoor", "prison", (cx, y + 0.05, cz - 0.92), (0, 1), (1, 0), 1.84, 3.0,
                  0.08, C["rust"], knob=False, extra=bars)
    # The bars carry the look; the leaf itself is see-through.
    door["children"][0]["children"][0]["components"][0] = renderer(
        "box", [0.1, 0.1, 0.1, 0.15], "Legacy Shaders/Transparent/VertexLit")
    return group("CellarDoors", [cellar_door, door] + posts)


# ---- furniture that opens -----------------------------------------------------------------------

def _span(name, x0, x1, y0, y1, z0, z1, color, solid=True):
    return span(name, x0, x1, y0, y1, z0, z1, color, solid=solid)


def desk_with_drawers(name, x0, x1, y, h, z0, z1, drawers, kind, body="Loda", depth=0.5,
                      facing=(0, -1), lower=None):
    """A desk, nightstand, dresser or chest whose drawers pull out of its front.

    The carcass is solid behind the drawers (and below them when `lower` gives the drawer
    region's bottom), so a closed drawer sits in its own slot. drawers: (name, centre along the
    front, centre height over y, width, height)."""
    col = C["darkWood"]
    top = 0.1
    kids = [_span(name + "Top", x0, x1, y + h - top, y + h, z0, z1, col)]
    fx, fz = facing
    if fz != 0:
        front = z0 if fz < 0 else z1
        back0, back1 = (z0 + depth + 0.02, z1) if fz < 0 else (z0, z1 - depth - 0.02)
        kids.append(_span(name + "Back", x0, x1, y, y + h - top, back0, back1, col))
        if lower is not None:
            f0, f1 = (z0, back0) if fz < 0 else (back1, z1)
            kids.append(_span(name + "Base", x0, x1, y, y + lower, f0, f1, col))
        for dn, c, cy, w, dh in drawers:
            kids.append(drawer(dn, kind, (c, y + cy, front), facing, w, dh, depth, body))
    else:
        front = x0 if fx < 0 else x1
        back0, back1 = (x0 + depth + 0.02, x1) if fx < 0 else (x0, x1 - depth - 0.02)
        kids.append(_span(name + "Back", back0, back1, y, y + h - top, z0, z1, col))
        if lower is not None:
            f0, f1 = (x0, back0) if fx < 0 else (back1, x1)
            kids.append(_span(name + "Base", f0, f1, y, y + lower, z0, z1, col))
        for dn, c, cy, w, dh in drawers:
            kids.append(drawer(dn, kind, (front, y + cy, c), facing, w, dh, depth, body))
    return group(name, kids)


def wardrobe(name, door, x0, x1, y, h, z0, z1, facing, hinge_end):
    """A wardrobe a player can stand in: back, sides, roof and floor round a hollow, and one
    door across its front (facing +x or -x; hinge_end -1 hinges it at the low-z side)."""
    col = C["darkWood"]
    p = 0.1
    fx = facing[0]
    back = (x0, x0 + p) if fx > 0 else (x1 - p, x1)
    kids = [
        _span(name + "Back", back[0], back[1], y, y + h, z0, z1, col),
        _span(name + "SideS", x0, x1, y, y + h, z0, z0 + p, col),
        _span(name + "SideN", x0, x1, y, y + h, z1 - p, z1, col),
        _span(name + "Roof", x0, x1, y + h - p, y + h, z0, z1, col),
    ]
    floor = _span(name + "Floor", x0, x1, y, y + 0.1, z0, z1, col)
    floor["tag"] = "golv"
    kids.append(floor)
    front = x1 if fx > 0 else x0
    w_open = (z1 - z0) - 2 * p
    hz = (z0 + p + 0.01) if hinge_end < 0 else (z1 - p - 0.01)
    along = (0, 1) if hinge_end < 0 else (0, -1)
    kids.append(hinged(door, "garde", (front + fx * 0.04, y + 0.12, hz), along, facing,
                       w_open - 0.02, h - 0.24, 0.08, C["darkWood"]))
    kids.append(obj(name + "Inside", ((x0 + x1) / 2, y + h / 2, (z0 + z1) / 2)))
    return group(name, kids)


def glass_cabinet(name, x0, x1, y, h, z0, z1, doors):
    """A glass cabinet against a west wall, opening east: a solid back half and two glass doors.
    doors: (left name, kind), (right name, kind) as seen from the room."""
    kids = [_span(name + "Body", x0, x1 - 0.06, y, y + h, z0, z1, C["darkWood"])]
    w = (z1 - z0) / 2 - 0.02
    (ln, lk), (rn, rk) = doors
    fx = x1 - 0.03
    # Facing west, the viewer's left is the low-z side.
    kids.append(hinged(ln, lk, (fx, y + 0.1, z0 + 0.01), (0, 1), (1, 0), w, h - 0.2, 0.05,
                       C["darkWood"], glass=True, knob=False))
    kids.append(hinged(rn, rk, (fx, y + 0.1, z1 - 0.01), (0, -1), (1, 0), w, h - 0.2, 0.05,
                       C["darkWood"], glass=True, knob=False))
    return group(name, kids)
