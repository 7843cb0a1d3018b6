"""The mechanisms' objects: the cage and its camera, the garage door, the safe, the weapon
cabinet in the secret room, the microwave, the secret door, the screw plates, the sauna's lever,
bar and steam, and the hiding volumes by the beds, coffins, car, wardrobes and a few other
spots. (The crawl-space, hint and creaking-board volumes and the cage's lamp, noise and view
volumes come with the player's and the senses' wiring modules.)
Names, tags, clips and sounds are the ones the behaviours look for; the behaviours come with
the wiring modules.
"""

from shapes import (ATTIC, C, CELLAR, GROUND, UPPER, WALL, animation, group, keys, obj, point,
                    r3, renderer, sound, span, textured, vec)

IRON = [0.14, 0.13, 0.13, 1]
STEEL = [0.26, 0.27, 0.28, 1]
BLUE = [0.1, 0.2, 0.6, 1]
SIGHT_SKIP = 10      # her sight line skips it: bars, glass and volumes
RAY_SKIP = 8         # the player's view, door and trap rays skip it: volumes in front of targets


def box_part(name, pos, size, color, tag=None, active=None, solid=True, comps=(), layer=None,
             rot=None, shader=None, kids=None):
    cs = [renderer("box", color, shader)]
    if solid:
        cs.append({"type": "BoxCollider"})
    cs += list(comps)
    return obj(name, pos, rot, size, tag=tag, layer=layer, active=active, comps=cs, children=kids)


def volume(name, center, size, active=None, comps=(), rot=None):
    """A trigger volume (no picture) on the layer the player's rays skip."""
    return obj(name, center, rot, size, layer=RAY_SKIP, active=active,
               comps=[{"type": "BoxCollider", "isTrigger": True}] + list(comps))


def clip1(name, length, target, prop, pairs):
    return ("%s length %s" % (name, r3(length)),
            "%s %s %s %s" % (name, target, prop, keys(pairs)))


def anim(*clips):
    return animation([c for c, _ in clips], [t for _, t in clips])


def swing_leaf(name, tag, hinge, yaw, w, h, t, color, clips, sounds, leaf_kids=(), rot_axis=1):
    """A leaf hung at `hinge` (its left edge, seen from the front), turned `yaw` degrees; its
    clips turn the leaf object about its own y (or x) axis from closed (0)."""
    comps = [{"type": "BoxCollider", "center": vec([w / 2, h / 2, 0]), "size": vec([w, h, t])},
             anim(*clips)] + [sound(s, 0.9, min_d=2.0, max_d=25.0) for s in sounds]
    leaf = obj(name, (0, 0, 0), tag=tag, comps=comps, children=[
        obj(name + "Panel", (w / 2, h / 2, 0), None, (w, h, t), comps=[renderer("box", color)])]
        + list(leaf_kids))
    return obj(name + "Mount", hinge, (0, yaw, 0), children=[leaf])


def turn(deg):
    return lambda t: [(0, [0, 0, 0]), (t, [0, -deg, 0])]


# ---- the cage in the cellar ---------------------------------------------------------------------

CAGE_X = (-12.5, -6.5)
CAGE_Z = (0.5, 6.5)
CAGE_H = 3.2
DOOR_Z = (2.5, 4.5)


def cage():
    y = CELLAR
    x0, x1 = CAGE_X
    z0, z1 = CAGE_Z
    bar = (0.05, CAGE_H, 0.05)
    bars = []
    n = 0
    for i in range(13):     # west, south and north sides, every 0.5
        z = z0 + i * 0.5
        bars.append(box_part("CageBar%d" % n, (x0, y + CAGE_H / 2, z), bar, C["rust"], solid=False))
        n += 1
    for side_z in (z0, z1):
        for i in range(1, 12):
            x = x0 + i * 0.5
            bars.append(box_part("CageBar%d" % n, (x, y + CAGE_H / 2, side_z), bar, C["rust"],
                                 solid=False))
            n += 1
    for z in (z0 + 0.5, z0 + 1.0, z0 + 1.5, DOOR_Z[1] + 0.5, DOOR_Z[1] + 1.0, DOOR_Z[1] + 1.5):
        bars.append(box_part("CageBar%d" % n, (x1, y + CAGE_H / 2, z), bar, C["rust"], solid=False))
        n += 1
    rails = [span("CageRailW", x0 - 0.04, x0 + 0.04, y + CAGE_H - 0.08, y + CAGE_H, z0, z1,
                  C["rust"], solid=False),
             span("CageRailE", x1 - 0.04, x1 + 0.04, y + CAGE_H - 0.08, y + CAGE_H, z0, z1,
                  C["rust"], solid=False),
             span("CageRailS", x0, x1, y + CAGE_H - 0.08, y + CAGE_H, z0 - 0.04, z0 + 0.04,
                  C["rust"], solid=False),
             span("CageRailN", x0, x1, y + CAGE_H - 0.08, y + CAGE_H, z1 - 0.04, z1 + 0.04,
                  C["rust"], solid=False),
             # The lid of bars over the top: a see-through grid plate.
             obj("CageTop", ((x0 + x1) / 2, y + CAGE_H, (z0 + z1) / 2), None,
                 (x1 - x0, 0.04, z1 - z0), comps=[
                     renderer("box", [0.2, 0.12, 0.08, 0.35], "Legacy Shaders/Transparent/VertexLit")])]

    def wall(name, a, b, c, d):
        return obj(name, ((a + b) / 2, y + CAGE_H / 2, (c + d) / 2), None,
                   (b - a, CAGE_H, d - c), layer=SIGHT_SKIP,
                   comps=[{"type": "BoxCollider", "navStatic": True}])
    # The bars' walls are always solid and cut her mesh; she sees through them (layer 10).
    walls = group("CageWalls", [
        wall("CageWallW", x0 - 0.05, x0 + 0.05, z0, z1),
        wall("CageWallS", x0, x1, z0 - 0.05, z0 + 0.05),
        wall("CageWallN", x0, x1, z1 - 0.05, z1 + 0.05),
        wall("CageWallES", x1 - 0.05, x1 + 0.05, z0, DOOR_Z[0] - 0.08),
        wall("CageWallEN", x1 - 0.05, x1 + 0.05, DOOR_Z[1] + 0.08, z1),
        wall("CageTopCollider", x0, x1, z0, z1) | {"position": vec(((x0 + x1) / 2, y + CAGE_H,
                                                                    (z0 + z1) / 2)),
                                                  "scale": vec((x1 - x0, 0.06, z1 - z0))},
    ])
    # The door's own colliders while it hangs (active), and the bars' block over the doorway
    # that the camera, a fallen door or a day end in the cage switches on.
    hang = group("gallerColliders", [
        obj("gallerColliderPostS", (x1, y + CAGE_H / 2, DOOR_Z[0]), None, (0.2, CAGE_H, 0.2),
            layer=SIGHT_SKIP, comps=[{"type": "BoxCollider"}]),
        obj("gallerColliderPostN", (x1, y + CAGE_H / 2, DOOR_Z[1]), None, (0.2, CAGE_H, 0.2),
            layer=SIGHT_SKIP, comps=[{"type": "BoxCollider"}]),
    ])
    block = obj("galler", (x1, y + CAGE_H / 2, (DOOR_Z[0] + DOOR_Z[1]) / 2), None,
                (0.12, CAGE_H, DOOR_Z[1] - DOOR_Z[0]), layer=SIGHT_SKIP,
                comps=[{"type": "BoxCollider", "enabled": False}])

    # The bolts on the inside of the latch post: knocked out from inside the cage.
    def bolt(i, yy):
        return obj("Sprint%d" % i, (x1 - 0.14, y + yy, DOOR_Z[1] - 0.12), comps=[
            renderer("box", STEEL), {"type": "BoxCollider"},
            {"type": "Rigidbody", "mass": 0.5, "isKinematic": True},
            anim(clip1("sprintAnim", 1.0, ".", "localPosition",
                       [(0, [0, 0, 0]), (0.3, [-0.05, 0, 0]), (1.0, [-0.25, 0, 0.05])])),
        ], scale=(0.14, 0.08, 0.2))

    def sparkle(i, yy):
        return obj("Sparkle%d" % i, (x1 - 0.2, y + yy, DOOR_Z[1] - 0.12), None, (0.12, 0.12, 0.12),
                   active=False, comps=[renderer("sphere", [1.0, 0.85, 0.4, 1], "Unlit/Color"),
                                        {"type": "ParticleEmitter"}])

    bolts = [bolt(1, 1.0), bolt(2, 2.2), sparkle(1, 1.0), sparkle(2, 2.2)]

    # The camera high on the cage room's south wall, looking at the cage.
    cam_pos = (-9.5, y + 3.4, -9.6)
    camera = group("PrisonCamera", [
        box_part("kamera", cam_pos, (0.5, 0.35, 0.6), [0.12, 0.12, 0.13, 1], tag="camera",
                 rot=(25, 0, 0), kids=[
                     obj("kameraLens", (0, 0, 0.55), None, (0.5, 0.5, 0.2),
                         comps=[renderer("cylinder", [0.02, 0.02, 0.03, 1])])]),
        box_part("kameraBroken", (cam_pos[0], cam_pos[1] - 0.1, cam_pos[2]), (0.5, 0.3, 0.6),
                 [0.1, 0.09, 0.09, 1], active=False, solid=False, rot=(40, 15, 20)),
    ])
    volumes = [
        volume("closePrisonDoorSimple", ((x0 + x1) / 2 - 0.5, y + 1.4, (z0 + z1) / 2),
               (x1 - x0 - 1.6, 2.8, z1 - z0 - 0.6)),
    ]
    # The cellar cable (the second door lamp's): on the cellar's south wall by the shelves.
    cable = [box_part("KabelCellar", (-2.0, y + 2.2, -9.8), (0.06, 2.0, 0.06), BLUE,
                      tag="bluekabelcellar"),
             group("avklipptKabelCellar", [
                 box_part("avklipptKabelCellarTop", (-2.0, y + 2.85, -9.8), (0.06, 0.7, 0.06),
                          BLUE, solid=False),
                 box_part("avklipptKabelCellarEnd", (-2.0, y + 1.45, -9.8), (0.06, 0.5, 0.06),
                          BLUE, solid=False)]) | {"active": False}]
    return group("Cage", [group("CageBars", bars + rails), walls, hang, block] + bolts
                 + [camera] + volumes + cable)


# ---- the garage door ----------------------------------------------------------------------------

def garage_door():
    """A panel door in the garage's 6-wide opening that lifts up under the roof; its handle on
    the inside is what the door button uses (and is destroyed then)."""
    y = GROUND
    z = -7.0
    w, h = 6.0, 3.9
    lift = [(0, [0, 0, 0]), (1.5, [0, 2.0, 0.5]), (3.0, [0, 3.95, 0.1])]
    tilt = [(0, [0, 0, 0]), (1.5, [45, 0, 0]), (3.0, [88, 0, 0])]
    holder = obj("garageportAnimHolder", (24.0, y, z), comps=[
        animation(["garageportOpen length 3", "garageportClose length 3"],
                  ["garageportOpen GaragePort localPosition %s" % keys(lift),
                   "garageportOpen GaragePort localEulerAngles %s" % keys(tilt),
                   "garageportClose GaragePort localPosition %s" % keys(
                       [(3.0 - t, p) for t, p in reversed(lift)]),
                   "garageportClose GaragePort localEulerAngles %s" % keys(
                       [(3.0 - t, p) for t, p in reversed(tilt)])]),
        sound("garagePortSound", 1.0, min_d=3.0, max_d=35.0),
    ], children=[
        obj("GaragePort", (0, 0, 0), comps=[
            {"type": "BoxCollider", "center": [0, r3(h / 2), 0], "size": vec([w - 0.04, h, 0.12])}],
            children=[
                obj("GaragePortPanel", (0, h / 2, 0), None, (w - 0.04, h, 0.1),
                    comps=[renderer("box", [0.22, 0.2, 0.16, 1])]),
                box_part("garageport", (1.6, 1.2, 0.2), (0.5, 0.12, 0.14), STEEL, tag="garageport"),
            ]),
    ])
    return holder


# ---- the safe, the secret room and the weapon cabinet ---------------------------------------------

def safe():
    """A small iron safe on the floor of SR3, its door facing the room (north)."""
    y = UPPER
    x, z = 6.0, -9.2
    s = 1.1
    door = swing_leaf("safeDoor", "safedoor", (x - s / 2 + 0.05, y + 0.05, z + s / 2 + 0.04), 0,
                      s - 0.1, s - 0.1, 0.06, [0.18, 0.2, 0.19, 1],
                      [clip1("safeDoorOpen", 1.2, ".", "localEulerAngles", turn(110)(1.2))],
                      ("safeDoorOpen", "safeDoordoorLocked"),
                      [obj("safeDoorDial", (0.5, 0.55, 0.05), (90, 0, 0), (0.2, 0.04, 0.2),
                           comps=[renderer("cylinder", STEEL)])])
    return group("Safe", [
        span("SafeBody", x - s / 2, x + s / 2, y, y + s, z - s / 2, z + s / 2, IRON),
        point("SafeInside", (x, y + 0.35, z + 0.1)),
        door,
    ])


SECRET_X = (4.45, 8.3)
SECRET_Z = (-9.7, -5.5)
SECRET_DOOR_Z = -7.6


def secret_room():
    """A small room dug out under the kitchen, behind a panel in the cellar's east wall: the
    panel swings a crack when its button is pressed, and fully when the player steps up to it.
    Its floor is not part of her mesh: she never goes in. The weapon cabinet stands inside."""
    y = CELLAR
    x0, x1 = SECRET_X
    z0, z1 = SECRET_Z
    top = GROUND - 0.3
    col = C["cellarStone"]
    wall_x = 4.0 + WALL   # the cellar's east wall's centre
    shell = [
        span("SecretRoomFloor", x0 - 0.3, x1, y - 0.3, y, z0, z1, C["cellarFloor"], tag="golv",
             nav=False),
        span("SecretRoomWallE", x1, x1 + WALL, y, top, z0 - WALL, z1 + WALL, col),
        span("SecretRoomWallN", x0, x1, y, top, z1, z1 + WALL, col),
        span("SecretRoomWallS", x0, x1, y, top, z0 - WALL, z0, col),
        point("SecretRoomCentre", ((x0 + x1) / 2, y, (z0 + z1) / 2)),
    ]
    dz = SECRET_DOOR_Z
    w, h = 1.8, 3.2
    # The panel, flush with the wall on the cellar side, hinged at its south edge.
    door = swing_leaf("secretDoor", None, (wall_x - WALL / 2 - 0.03, y + 0.02, dz - w / 2),
                      -90, w, h, 0.12, col,
                      [clip1("SecretDoorOpenLittle", 0.8, ".", "localEulerAngles", turn(-12)(0.8)),
                       clip1("SecretDoorOpen", 1.5, ".", "localEulerAngles",
                             [(0, [0, 12, 0]), (1.5, [0, 95, 0])])], ())
    button = box_part("secretDoorButton", (wall_x - WALL / 2 - 0.05, y + 1.6, dz + 1.6),
                      (0.06, 0.16, 0.16), [0.3, 0.26, 0.2, 1], tag="secretdoorbutton")
    sound_obj = obj("secretDoorSound", (wall_x, y + 1.6, dz), comps=[
        sound("doorljudSecret", 1.0, min_d=2.0, max_d=25.0)])
    trigger = volume("secretDoorTrigger", (wall_x - 1.4, y + 1.4, dz), (1.6, 2.8, 2.4),
                     active=False)
    return group("SecretRoom", shell + [door, button, sound_obj, trigger, weapon_cabinet()])


def weapon_cabinet():
    """A tall locked gun cabinet against the secret room's east wall."""
    y = CELLAR
    x1 = SECRET_X[1]
    z = -7.6
    d, w, h = 0.7, 1.6, 3.0
    door = swing_leaf("vapenskapDoor", "vapenskopdoor", (x1 - d - 0.04, y + 0.05, z + w / 2 - 0.05),
                      90, w - 0.1, h - 0.1, 0.06, [0.2, 0.16, 0.1, 1],
                      [clip1("VapenDoorOpen", 1.2, ".", "localEulerAngles", turn(-100)(1.2))],
                      ("vapenDoorOpen",))
    return group("Vapenskap", [
        span("VapenskapBody", x1 - d, x1, y, y + h, z - w / 2, z + w / 2, [0.16, 0.12, 0.08, 1]),
        point("VapenskapInside", (x1 - d / 2 - 0.4, y + 1.4, z)),
        door,
    ])


# ---- the microwave ------------------------------------------------------------------------------

def microwave():
    """On the kitchen counter: a box with a door hinged at its left; sparks inside when opened."""
    y = GROUND + 1.5
    x, z = 14.3, -9.1
    door = swing_leaf("microDoor", "microdoor", (x - 0.36, y + 0.04, z - 0.45), -90, 0.85, 0.46,
                      0.05, [0.08, 0.08, 0.09, 1],
                      [clip1("MicroDoorOpen", 0.6, ".", "localEulerAngles", turn(95)(0.6))],
                      ("microDoor",))
    return group("Microwave", [
        span("MicrowaveBody", x - 0.34, x + 0.45, y, y + 0.55, z - 0.45, z + 0.45, [0.5, 0.5, 0.48, 1]),
        obj("microSparks", (x - 0.1, y + 0.28, z), None, (0.2, 0.2, 0.2), active=False,
            comps=[renderer("sphere", [0.9, 0.8, 0.5, 1], "Unlit/Color"),
                   {"type": "ParticleEmitter"}]),
        door,
    ])


# ---- the screw plates ---------------------------------------------------------------------------

def _screw(name, tag, clip_name, pos):
    return obj(name, pos, (90, 0, 0), (0.08, 0.03, 0.08), tag=tag, comps=[
        renderer("cylinder", STEEL), {"type": "BoxCollider"},
        anim(clip1(clip_name, 0.8, ".", "localPosition",
                   [(0, [0, 0, 0]), (0.8, [0, 0.12, 0])]))])


def screw_plates():
    """Inside: a plate on the back corridor's south wall, west of the door (a niche behind it). Outside: a plate over the lever of the lever lock, by the front door."""
    y = GROUND
    inside = obj("skruvplatta", (-8.2, y + 1.6, 2.0 + WALL / 2 + 0.04), None, None, comps=[
        {"type": "Rigidbody", "mass": 2.0, "isKinematic": True},
        {"type": "BoxCollider", "size": [0.7, 0.6, 0.04]},
    ], children=[
        obj("skruvplattaPanel", (0, 0, 0), None, (0.7, 0.6, 0.04), comps=[renderer("box", STEEL)]),
        _screw("Screw1", "screw1", "Screw1Open", (-0.28, 0.23, 0.03)),
        _screw("Screw2", "screw2", "Screw2Open", (0.28, -0.23, 0.03)),
    ])
    niche = [span("SkruvNicheBack", -8.5, -7.9, y + 1.35, y + 1.85, 2.0 + WALL / 2,
                  2.0 + WALL / 2 + 0.02, [0.05, 0.04, 0.04, 1], solid=False),
             point("SkruvNichePlace", (-8.2, y + 1.4, 2.0 + WALL / 2 + 0.12))]
    # The lever stands out of the wall at (1.68, 1.5, -10.38): the plate hides it from the yard.
    out = obj("skruvplattaOutside", (1.68, y + 1.5, -10.62), None, None, comps=[
        {"type": "Rigidbody", "mass": 3.0, "isKinematic": True},
        {"type": "BoxCollider", "size": [0.8, 0.9, 0.05]},
    ], children=[
        obj("skruvplattaOutsidePanel", (0, 0, 0), None, (0.8, 0.9, 0.05),
            comps=[renderer("box", STEEL)]),
        obj("skruvplattaOutsideBox", (0, 0, 0.14), None, (0.8, 0.9, 0.24),
            comps=[renderer("box", [0.2, 0.2, 0.21, 1])]),
    ] + [_screw("Screw%d" % (i + 1), "screwout%d" % (i + 1), "ELscrew", (sx, sy, -0.04))
         for i, (sx, sy) in enumerate(((-0.33, 0.38), (0.33, 0.38), (-0.33, -0.38),
                                       (0.33, -0.38)))])
    return group("ScrewPlates", [inside] + niche + [out])


# ---- the sauna ----------------------------------------------------------------------------------

def sauna_parts():
    y = GROUND
    lever = obj("bastuSpakMount", (-9.25, y + 1.7, 8.5), children=[
        box_part("bastuSpak", (0, 0, 0), (0.08, 0.4, 0.08), STEEL, tag="bastuspakOff", comps=[
            anim(clip1("BastuSpakOn", 0.5, ".", "localEulerAngles",
                       [(0, [0, 0, 0]), (0.5, [0, 0, -60])]),
                 clip1("BastuSpakOff", 0.5, ".", "localEulerAngles",
                       [(0, [0, 0, -60]), (0.5, [0, 0, 0])])),
            sound("switchOnOff", 0.9, min_d=1.5, max_d=15.0)])])
    # The bar over the sauna door, on the corridor side: lowered, it holds the door shut.
    bar = obj("bastuBomMount", (-8.7, y + 3.62, 6.0), children=[
        box_part("bastuBom", (0, 0, 0), (0.14, 0.16, 2.6), C["darkWood"], tag="bastubomUppe",
                 rot=(0, 0, 0), comps=[
                     anim(clip1("BastuBomNer", 1.0, ".", "localPosition",
                                [(0, [0, 0, 0]), (1.0, [0, -2.0, 0])]),
                          clip1("BastuBomUpp", 1.0, ".", "localPosition",
                                [(0, [0, -2.0, 0]), (1.0, [0, 0, 0])])),
                     sound("bastuBomNer", 0.9, min_d=1.5, max_d=20.0),
                     # Kinematic: knocked off, it falls.
                     {"type": "Rigidbody", "mass": 6, "isKinematic": True}],
                 kids=[
                     # What the knocker (tagged "bomdestroyer", on the sauna door's corridor
                     # face) must meet: it rides with the bar and lies only on the bar's
                     # corridor side, so the closed door never touches it, the door opening
                     # with the bar down does, and with the bar up over the lintel the
                     # knocker passes under it. (Sizes are in the bar's own scale.)
                     obj("bomDestroyTrigger", (0.7, 0, 0), None, (1.4, 2.5, 1.05), layer=RAY_SKIP,
                         comps=[{"type": "BoxCollider", "isTrigger": True},
                                sound("taBortPlanka", 0.9, min_d=1.5, max_d=20.0)])]),
    ])
    steam = obj("bastuSteamHolder", (-10.0, y + 2.0, 3.0), children=[
        obj("bastuSteam", (0, 0, 0), active=False, comps=[
            {"type": "ParticleEmitter"}, sound("saunaSteam", 0.6, loop=True, min_d=1.5,
                                               max_d=12.0)])])
    return group("SaunaParts", [
        lever, bar, steam,
        volume("BastuTrigger", (-12.0, y + 1.4, 6.0), (5.4, 2.8, 7.2)),
        volume("TriggerBastuOn", (-11.5, y + 1.4, 6.0), (4.0, 2.8, 6.0)),
        volume("TriggerBastuOff", (-7.5, y + 1.4, 6.0), (2.0, 2.8, 3.0)),
        volume("noiceObjectBastu", (-12.0, y + 1.4, 6.0), (5.4, 2.8, 7.2), active=False,
               comps=[sound("PlayerLjud2", 0.9, min_d=2.0, max_d=25.0)]),
    ])


# ---- hiding volumes ------------------------------------------------------------------------------

def hiding_volumes():
    g, u, a = GROUND, UPPER, ATTIC
    return group("HidingVolumes", [
        # Other spots where a crouched player is out of her sight.
        volume("hideTriggerSofaVR", (-9.5, g + 0.9, -7.6), (6.0, 1.8, 1.0)),
        volume("hideTriggerPlayhouse", (-20.0, g + 1.4, 24.0), (4.6, 2.8, 4.6)),
        volume("hideTriggerWoodpile", (24.5, g + 0.9, 16.3), (5.0, 1.8, 1.2)),
        # Next to each hiding bed, coffin and the car: the "Hide" button shows inside.
        volume("bedTrigger1", (-9.0, u + 1.4, -5.2), (4.0, 2.8, 1.6)),
        volume("bedTrigger2", (-9.0, u + 1.4, 5.2), (4.0, 2.8, 1.6)),
        volume("bedTrigger3", (10.0, u + 1.4, -5.2), (4.0, 2.8, 1.6)),
        volume("coffinTrigger1", (-5.6, a + 1.4, 3.8), (1.6, 2.8, 3.6)),
        volume("coffinTrigger2", (5.5, g + 1.4, 25.8), (1.6, 2.8, 3.6)),
        volume("carTrigger", (21.6, g + 1.4, 0.5), (1.6, 2.8, 2.4)),
    ])


def wardrobe_volumes():
    """One hiding volume inside each wardrobe, a child of its `<name>Inside` point."""
    return {n: volume("gardeTrigger", (0, 0, 0), (1.1, 3.4, 2.2))
            for n in ("Garderob1Inside", "Garderob2Inside", "Garderob3Inside")}


def objects():
    return group("Mechanisms", [cage(), garage_door(), safe(), secret_room(), microwave(),
                                screw_plates(), sauna_parts(), hiding_volumes(),
                                hiding_views(), attic_partition(), jump_window(), well_parts(),
                                playhouse_parts(), car_parts(), random_places(), guillotine(),
                                shotgun_table(), alarm_clock(), cradle_parts(),
                                small_set_pieces(), game_over_sets(), rotten_floor()])


# ---- the hiding places' views and lids ----------------------------------------------------------

def _view(holder, cam, pos, rot, cam_rot=(0, 0, 0)):
    """A hidden view holder with its camera: shown while the player hides there."""
    return obj(holder, pos, rot, active=False, children=[
        obj(cam, (0, 0, 0), cam_rot, comps=[
            {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.05, "farClipPlane": 35},
            {"type": "AudioListener"}])])


def _coffin_lid(name, x0, x1, y, z0, z1):
    """A lid hinged along the coffin's west edge; the behaviours turn it about x."""
    return obj(name, (x0, y, (z0 + z1) / 2), children=[
        obj(name + "Board", ((x1 - x0) / 2, 0.05, 0), None, (x1 - x0, 0.1, z1 - z0),
            comps=[renderer("box", C["coffin"]), {"type": "BoxCollider"}])])


def hiding_views():
    u, a, g = UPPER, ATTIC, GROUND
    eye = 0.45
    return group("HidingViews", [
        # Under each bed, lying, looking out into the room past the bed's long side.
        _view("underBed1", "BedCam1", (-9.0, u + eye, -7.6), None, (0, -90, 0)),
        _view("underBed2", "BedCam2", (-9.0, u + eye, 7.6), None, (0, 90, 0)),
        _view("underBed3", "BedCam3", (10.0, u + eye, -7.6), None, (0, 270, 0)),
        # Inside the coffins, looking up at the lid; in the car, from the back seat.
        _view("coffinHead1", "coffinCam1", (-7.3, a + 0.5, 4.8), None, (0, -180, 0)),
        _view("coffinHead2", "coffinCam2", (4.0, g + 0.5, 26.6), None, (0, -180, 0)),
        _view("carHead", "carCam", (24.5, g + 2.1, 1.6), None, (0, 180, 0)),
        _coffin_lid("coffinLock", -8.0, -6.6, a + 1.1, 2.0, 5.6),
        _coffin_lid("coffinLockBY", 3.3, 4.7, g + 1.1, 24.0, 27.6),
    ])


# ---- the hand models ------------------------------------------------------------------------------

HAND = {  # item template -> the hand model's name (under the hand holder)
    "newAvbitare": "avbitare", "newHammare": "hammare", "newvas": "vas", "newvas2": "vas2",
    "newsafeKey": "safeKey", "newexitKey": "exitKey", "newhanglockKey": "hanglockKey",
    "newpadlockCode": "padlockCode", "newweaponKey": "weaponKey", "newscrewdriver": "screwdriver",
    "newplanka": "planka", "newbattery": "battery", "newtb1": "tb1Hand", "newtb2": "tb2Hand",
    "newtb3": "tb3Hand", "newtb4": "tb4Hand", "newplayhouseKey": "playhouseKey", "newmelon": "melon",
    "newkugg1": "kugg1", "newkugg2": "kugg2", "newmessage": "message", "newbrunnsvev": "brunnsvev",
    "newgunDel1": "gunDel1", "newgunDel2": "gunDel2", "newgunDel3": "gunDel3",
    "newcarKey": "carKey",
}


# Where a held item sits in the hand holder: in from its corner, so the drop button (lower
# right) does not cover it; it shows low in the view, right of the middle.
HELD = (-0.3, 0.1, 0)


def hand_models(items, teddy_parts, dart_parts):
    """Every item's look as held, hidden, on the layer the player's rays skip, no colliders.
    items: {template file: (shapes)} from the templates."""
    import copy as _copy

    def model(name, parts, pos=HELD, rot=None, kids=()):
        return obj(name, pos, rot, layer=RAY_SKIP, active=False,
                   children=_copy.deepcopy(parts) + list(kids))
    out = [model(HAND[f], items[f]) for f in HAND]
    # The teddy is big: lower, so its head stays under the centre ring.
    out.append(model("teddy", teddy_parts, (HELD[0] + 0.05, HELD[1] - 0.4, HELD[2] + 0.1)))
    # The crossbow: its unloaded and loaded looks and the dart that sits in it.
    stock = [obj("ArmborstStock", (0, 0, -0.1), None, (0.08, 0.1, 0.8),
                 comps=[renderer("box", C["darkWood"])])]
    bow_open = obj("ArmborstOladdad", (0, 0.02, 0.28), None, (0.8, 0.05, 0.06),
                   comps=[renderer("box", STEEL)])
    bow_drawn = obj("Armborstladdad", (0, 0.02, 0.18), None, (0.7, 0.05, 0.06), active=False,
                    comps=[renderer("box", STEEL)])
    dart = obj("arrowArmborst", (0, 0.07, 0.1), active=False, children=_copy.deepcopy(dart_parts))
    out.append(obj("armborst", HELD, layer=RAY_SKIP, active=False,
                   children=stock + [bow_open, bow_drawn, dart]))
    # The shotgun: its animation holder breaks it open, closes it on a shell and kicks.
    gun = obj("oldShotgunAnim", (0, 0, 0), comps=[animation(
        ["Load length 0.8", "OpenEmpty length 0.5", "Shoot length 0.4"],
        ["Load Barrel localEulerAngles %s" % keys([(0, [25, 0, 0]), (0.5, [25, 0, 0]),
                                                   (0.8, [0, 0, 0])]),
         "OpenEmpty Barrel localEulerAngles %s" % keys([(0, [0, 0, 0]), (0.5, [25, 0, 0])]),
         "Shoot . localEulerAngles %s" % keys([(0, [0, 0, 0]), (0.08, [-14, 0, 0]),
                                                (0.4, [0, 0, 0])])])], children=[
        obj("Stock", (0, 0, -0.35), None, (0.08, 0.14, 0.5), comps=[renderer("box", C["darkWood"])]),
        obj("Barrel", (0, 0.03, 0.05), children=[
            obj("BarrelTube", (0, 0, 0.3), None, (0.07, 0.07, 0.9),
                comps=[renderer("box", [0.15, 0.15, 0.16, 1])]),
            obj("ammo", (0, 0, -0.1), None, (0.05, 0.05, 0.1), active=False,
                comps=[renderer("cylinder", [0.5, 0.1, 0.08, 1])])])])
    out.append(obj("oldShotgun", HELD, layer=RAY_SKIP, active=False, children=[gun]))
    return out


def hand_holder_clips():
    """The arms' recoil on the hand holder (what the shotgun's shot plays)."""
    return animation(["shootGun length 0.4"], ["shootGun . localPosition %s" % keys(
        [(0, [0.55, -0.45, 0.9]), (0.06, [0.55, -0.38, 0.72]), (0.4, [0.55, -0.45, 0.9])])])


# ---- the attic: the partition, its planks, the fan and its cable ----------------------------------

PART_X = -1.5   # the partition across the attic, west of the stairs


def _roof_h(z):
    """Headroom under the roof over the attic floor at z (ridge 6 at z 0, eaves at z 10)."""
    return 6.0 * (1 - abs(z) / 10.0)


def attic_partition():
    """A board wall across the attic at x -1.5: its doorway (z -1..1) is nailed shut by three
    planks, which she knocks loose walking through and the hammer frees; a low opening at
    z -4 is blocked by a spinning fan until its cable is cut (a second way past)."""
    y = ATTIC
    x = PART_X
    t = 0.2
    col = C["atticBoards"]
    kids = []
    # Stepped under the roof: each piece as high as the roof at its outer end.
    spans = [(1.0, 3.0), (3.0, 5.0), (5.0, 8.0), (-3.0, -1.0), (-8.0, -5.0)]
    for i, (z0, z1) in enumerate(spans):
        h = _roof_h(max(abs(z0), abs(z1)))
        kids.append(span("AtticPartition%d" % i, x - t / 2, x + t / 2, y, y + h, z0, z1, col))
    # Around the fan's opening (z -5..-3, 2.0 high).
    kids.append(span("AtticPartitionFanTop", x - t / 2, x + t / 2, y + 2.0, y + _roof_h(5.0),
                     -5.0, -3.0, col))
    kids.append(span("AtticPartitionLintel", x - t / 2, x + t / 2, y + 3.4, y + _roof_h(1.0),
                     -1.0, 1.0, col))
    planks = []
    for i, h in enumerate((0.7, 1.5, 2.3)):
        planks.append(obj("PlankaVind" + ("" if i == 0 else str(i + 1)), (x + 0.2, y + h, 0),
                          None, (0.08, 0.3, 2.6), tag="plankavind", comps=[
                              renderer("box", C["floorWorn"]), {"type": "BoxCollider"},
                              {"type": "Rigidbody", "mass": 3.0, "isKinematic": True}]))
    # The fan in the low opening: its blades spin; its collider blocks the way while it runs.
    # Its own box is for the door ray only (the finger trap); fanCollider is what blocks.
    fan = obj("fan", (x + 0.25, y + 1.0, -4.0), tag="fanhurt", comps=[
        {"type": "BoxCollider", "size": [0.2, 1.8, 1.8], "isTrigger": True, "rayTarget": True},
        animation(["FanSpinn loop whenShown length 0.5"],
                  ["FanSpinn Blades localEulerAngles 0=0,0,0 0.25=180,0,0 0.5=360,0,0"]),
        sound("fanLoop", 0.5, loop=True, min_d=1.5, max_d=12.0)], children=[
        obj("FanHub", (0, 0, 0), (0, 0, 90), (0.3, 0.1, 0.3),
            comps=[renderer("cylinder", STEEL)]),
        obj("Blades", (0.05, 0, 0), children=[
            obj("FanBlade%d" % i, (0, 0, 0), (i * 60, 0, 0), (0.04, 1.7, 0.25),
                comps=[renderer("box", [0.3, 0.3, 0.31, 1])]) for i in range(3)]),
    ])
    fan_block = obj("fanCollider", (x, y + 1.0, -4.0), None, (0.3, 2.0, 2.0),
                    comps=[{"type": "BoxCollider"}])
    cable = [box_part("KabelVind", (x + 0.15, y + 1.6, -2.6), (0.06, 1.8, 0.06), BLUE,
                      tag="bluekabelvind"),
             group("avklipptKabelVind", [
                 box_part("avklipptKabelVindTop", (x + 0.15, y + 2.2, -2.6), (0.06, 0.6, 0.06),
                          BLUE, solid=False),
                 box_part("avklipptKabelVindEnd", (x + 0.15, y + 1.0, -2.6), (0.06, 0.5, 0.06),
                          BLUE, solid=False)]) | {"active": False}]
    return group("AtticPartition", kids + planks + [fan, fan_block] + cable)


# ---- the jump window ------------------------------------------------------------------------------

def jump_window():
    """The kitchen's south window (x 10, sill 1.2): a casement the door button swings open, the
    volumes on both sides, and the two cameras of the jump with their moves."""
    y = GROUND
    wz = -10.0
    sill, top, w = 1.2, 3.2, 2.2
    # The casement hinged at the window's west jamb, opening into the kitchen.
    casement = obj("windowMount", (10.0 - w / 2 + 0.05, y + sill, wz + 0.18), children=[
        obj("window", (0, 0, 0), tag="window", comps=[
            {"type": "BoxCollider", "center": vec([(w - 0.1) / 2, (top - sill) / 2, 0]),
             "size": vec([w - 0.1, top - sill, 0.08])},
            anim(clip1("WindowOpenClose", 2.0, ".", "localEulerAngles",
                       [(0, [0, 0, 0]), (0.5, [0, -100, 0]), (1.6, [0, -100, 0]),
                        (2.0, [0, 0, 0])]))], children=[
            obj("windowFrame", ((w - 0.1) / 2, (top - sill) / 2, 0), None,
                (w - 0.1, top - sill, 0.08), comps=[renderer("box", C["trim"])]),
            obj("windowPane", ((w - 0.1) / 2, (top - sill) / 2, 0.01), None,
                (w - 0.4, top - sill - 0.3, 0.02),
                comps=[renderer("box", C["glass"], "Legacy Shaders/Transparent/VertexLit")])])])
    # The way through while the jump plays: a collider that fills the opening, hidden.
    hole = obj("holeCollider", (10.0, y + (sill + top) / 2, wz), None, (w, top - sill, 0.3),
               active=False, comps=[{"type": "BoxCollider"}])

    def cam(name, clip, length, path):
        return obj(name, path[0][1], None, active=False, comps=[
            {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.05, "farClipPlane": 35},
            {"type": "AudioListener"},
            animation(["%s length %s" % (clip, r3(length))],
                      ["%s . localPosition %s" % (clip, keys([(t, p) for t, p, _ in path])),
                       "%s . localEulerAngles %s" % (clip, keys([(t, r) for t, _, r in path]))])])
    # Out: from standing in the kitchen over the sill, down outside, facing away from the house.
    out = cam("camIndoor", "CamInToOut", 2.1, [
        (0, [10.0, y + 2.17, -8.4], [0, 180, 0]), (0.7, [10.0, y + 2.6, -9.6], [20, 180, 0]),
        (1.4, [10.0, y + 1.6, -11.2], [10, 180, 0]), (2.1, [10.0, y + 2.17, -12.5], [0, 180, 0])])
    inn = cam("camOutdoor", "CamOutToIn", 1.75, [
        (0, [10.0, y + 2.17, -12.5], [0, 0, 0]), (0.6, [10.0, y + 2.6, -10.6], [15, 0, 0]),
        (1.2, [10.0, y + 2.0, -9.2], [5, 0, 0]), (1.75, [10.0, y + 2.17, -8.4], [0, 0, 0])])
    return group("JumpWindow", [
        casement, hole,
        volume("CanJumpOut", (10.0, y + 1.4, -8.8), (2.4, 2.8, 1.6)),
        volume("CanJumpIn", (10.0, y + 1.4, -11.6), (2.4, 2.8, 1.8)),
        obj("PlayerWindowController", children=[out, inn]),
    ])


# ---- the well's crank and rope ----------------------------------------------------------------------

def well_parts():
    """What the winch handle fits: the well collider ("brunn"), the fitted crank (hidden, what
    the crank ray looks for), the drum, the rope with a bucket, the stop at the rope's end."""
    y = GROUND
    x, z = -6.0, 22.0
    return group("BrunnParts", [
        # Where the handle goes: a box over the ring the view ray hits.
        obj("brunnCollider", (x, y + 1.2, z), None, (2.6, 0.6, 2.6), tag="brunn",
            comps=[{"type": "BoxCollider"}]),
        obj("brunnsvevInPlace", (x + 1.25, y + 2.35, z), None, None, tag="brunnsvev",
            active=False, comps=[{"type": "BoxCollider", "center": [0.1, -0.15, 0],
                                  "size": [0.2, 0.5, 0.2]}], children=[
                obj("brunnsvevArm", (0.05, -0.15, 0), None, (0.06, 0.4, 0.06),
                    comps=[renderer("box", STEEL)]),
                obj("brunnsvevGrip", (0.15, -0.35, 0), None, (0.24, 0.06, 0.06),
                    comps=[renderer("box", C["darkWood"])])]),
        obj("winch", (x, y + 2.35, z), (0, 0, 90), (0.3, 2.2, 0.3),
            comps=[renderer("cylinder", C["darkWood"])]),
        # The rope hangs from the drum; it rises along its own -forward (here: up).
        obj("rope", (x, y + 0.3, z), (90, 0, 0), children=[
            obj("ropeLine", (0, 0, -1.0), None, (0.04, 0.04, 2.0), comps=[
                renderer("box", [0.35, 0.3, 0.2, 1])]),
            obj("ropeBucket", (0, 0, 0.2), None, (0.4, 0.4, 0.4), comps=[
                renderer("cylinder", C["rust"]), {"type": "BoxCollider", "isTrigger": True}],
                tag="stoprope"),
            point("ropeBucketInside", (0, 0, 0.1)),
        ]),
        volume("stopRopeTrigger", (x, y + 2.0, z), (0.8, 0.4, 0.8)),
        obj("brunnsLjud", (x, y + 2.3, z), comps=[sound("vevLjud", 0.8, loop=True, min_d=1.5,
                                                         max_d=15.0)]),
    ])


# ---- the playhouse's lock, cogwheels and hatch ------------------------------------------------------

def playhouse_parts():
    y = GROUND
    return group("PlayhouseParts", [
        # The padlock on the door, outside: falls when the playhouse key opens it.
        obj("PlayhousePadlock", (-19.2, y + 1.5, 21.3), None, (0.2, 0.26, 0.08),
            tag="phpadlock", comps=[renderer("box", C["rust"]), {"type": "BoxCollider"},
                                    {"type": "Rigidbody", "mass": 0.5, "isKinematic": True}]),
        # The toy mechanism on the back wall; both wheels in, the hatch in the floor opens.
        box_part("stortkugg", (-20.0, y + 1.4, 26.3), (1.2, 1.0, 0.2), STEEL, tag="stortkugg"),
        obj("kugg1inPlace", (-20.3, y + 1.4, 26.15), (90, 0, 0), (0.4, 0.06, 0.4), active=False,
            comps=[renderer("cylinder", STEEL)]),
        obj("kugg2inPlace", (-19.7, y + 1.5, 26.15), (90, 0, 0), (0.3, 0.06, 0.3), active=False,
            comps=[renderer("cylinder", [0.5, 0.4, 0.18, 1])]),
        obj("playHouseLuckaMount", (-21.0, y + 0.11, 24.0), children=[
            obj("playHouseLucka", (0, 0, 0), comps=[
                {"type": "BoxCollider", "center": [0.6, 0.02, 0], "size": [1.2, 0.04, 1.2]},
                anim(clip1("openToyLock", 1.0, ".", "localEulerAngles",
                           [(0, [0, 0, 0]), (1.0, [0, 0, 100])]))], children=[
                obj("playHouseLuckaBoard", (0.6, 0.02, 0), None, (1.2, 0.04, 1.2),
                    comps=[renderer("box", C["darkWood"])])])]),
        point("playHouseLuckaInside", (-20.4, y + 0.05, 24.0)),
    ])


# ---- the car's loose parts --------------------------------------------------------------------------

def car_parts():
    y = GROUND
    cx = 24.5
    return group("CarParts", [
        # The passenger door hangs loose: a kinematic body the door button lets fall.
        obj("brokenCarDoor", (cx + 1.72, y + 1.25, 0.6), None, (0.08, 1.1, 1.6),
            tag="brokencardoor", comps=[
                renderer("box", C["carBody"]), {"type": "BoxCollider"},
                {"type": "Rigidbody", "mass": 20.0, "isKinematic": True},
                sound("brokenCarDoor", 1.0, min_d=2.0, max_d=25.0)]),
        # The bumper is held by a rusted bolt; the player's body knocks it off.
        obj("carbumberTrigger", (cx, y + 0.7, -4.15), comps=[
            {"type": "BoxCollider", "size": [3.6, 0.4, 0.3]},
            {"type": "Rigidbody", "mass": 8.0, "isKinematic": True}], children=[
            obj("CarBumper", (0, 0, 0), None, (3.6, 0.4, 0.3), comps=[renderer("box", C["metal"])]),
            # In front of it: the player's body walking into the bumper.
            volume("carBumperVolume", (0, 0, -0.5), (3.6, 1.6, 0.8))]),
    ])


# ---- the random places: key, crowbar, can --------------------------------------------------------

def _prop(name, size, color, mass, clip):
    """A loose thing with no item tag (the crowbar, the can): one body, its box, a sound."""
    return obj(name, (0, size[1] / 2, 0), comps=[
        {"type": "Rigidbody", "mass": r3(mass)}, {"type": "BoxCollider", "size": vec(size)},
        sound(clip, 0.9, min_d=1.5, max_d=25.0)], children=[
        obj(name + "Shape", (0, 0, 0), None, size, comps=[renderer("box", color)])])


def random_places():
    """Hidden places, one of each set shown per game by its helper: the front-door key at one of
    three, the crowbar at one of three, the can at one of four. All on fixed furniture or floors,
    none on a restorable (a restored copy would drop what lay on it)."""
    import templates
    g, u, c, a = GROUND, UPPER, CELLAR, ATTIC
    keys_at = [(-3.1, c + 1.4, 8.3), (10.0, a + 1.2, 3.6), (29.4, g + 3.0, 0.5)]
    bars_at = [(-10.0, g, 4.6), (24.5, g + 1.6, 14.8), (-13.4, c + 1.0, -8.4)]
    cans_at = [(13.5, g + 0.1, 25.3), (27.5, g, -3.0), (-8.4, g, 9.3), (1.9, a, -6.0)]
    out = []
    for i, p in enumerate(keys_at):
        out.append(obj("keyPlace%d" % (i + 1), p, active=False,
                       children=[templates.item("newexitKey", (0, 0.03, 0))]))
    for i, p in enumerate(bars_at):
        out.append(obj("kofotPlace%d" % (i + 1), p, (0, 30 * i, 0), active=False, children=[
            _prop("Kofot", (0.08, 0.08, 1.1), [0.35, 0.08, 0.06, 1], 2.0, "fallMetal")]))
    for i, p in enumerate(cans_at):
        out.append(obj("dunkPlace%d" % (i + 1), p, active=False, children=[
            _prop("Dunk", (0.45, 0.6, 0.25), [0.45, 0.1, 0.06, 1], 3.0, "fallMetal")]))
    return group("RandomPlaces", out)


# ---- set pieces: guillotine, shotgun table, alarm clock, cradle, mannequin, tunnel lock ----------

def guillotine():
    """In the attic's west half, behind the planks: a frame with a weighted blade over a block.
    The melon laid on the block (its cut area) is split by the blade when the lever is pulled,
    and the safe key inside it shows."""
    y = ATTIC
    x, z = -9.5, -5.0
    wood = C["darkWood"]
    blade_up, blade_down = 2.35, 0.95
    frame = [span("GiljotinPostW", x - 0.75, x - 0.6, y, y + 2.9, z - 0.1, z + 0.1, wood),
             span("GiljotinPostE", x + 0.6, x + 0.75, y, y + 2.9, z - 0.1, z + 0.1, wood),
             span("GiljotinBeam", x - 0.75, x + 0.75, y + 2.9, y + 3.0, z - 0.1, z + 0.1, wood),
             span("GiljotinBlock", x - 0.6, x + 0.6, y, y + 0.8, z - 0.5, z + 0.5, wood)]
    gil = obj("giljotin", (x, y, z), comps=[
        anim(clip1("giljotinOn", 0.5, "giljotinBlade", "localPosition",
                   [(0, [0, blade_up, 0]), (0.25, [0, blade_down, 0]), (0.5, [0, blade_down, 0])])),
        sound("giljotinLjud", 1.0, min_d=2.0, max_d=30.0)], children=[
        # The blade passes through the trigger under it; its body makes the trigger fire.
        obj("giljotinBlade", (0, blade_up, 0), tag="giljotinklinga", comps=[
            renderer("box", STEEL), {"type": "BoxCollider"},
            {"type": "Rigidbody", "mass": 10.0, "isKinematic": True}], scale=(1.2, 0.3, 0.06)),
        obj("giljotinTrigger", (0, 0.95, 0), None, (1.0, 0.3, 0.8), layer=RAY_SKIP, comps=[
            {"type": "BoxCollider", "isTrigger": True},
            sound("melonCut", 1.0, min_d=2.0, max_d=25.0), sound("placeMelon", 0.9)]),
    ])
    lever = box_part("giljotinSpak", (x + 1.0, y + 1.2, z + 0.3), (0.08, 0.7, 0.08), C["rust"],
                     tag="giljotinspak")
    cut = obj("giljoCutArea", (x, y + 0.85, z), None, (0.8, 0.1, 0.6), tag="giljocutarea",
              comps=[{"type": "BoxCollider"}])
    green = [0.16, 0.3, 0.12, 1]
    melon = obj("melonInPlace", (x, y + 1.0, z), None, (0.45, 0.4, 0.45), active=False,
                comps=[renderer("sphere", green)])
    halves = obj("deladMelon", (x, y + 0.95, z), active=False, children=[
        obj("deladMelonL", (-0.22, 0, 0), (0, 0, 20), (0.22, 0.38, 0.44), comps=[renderer("sphere", green)]),
        obj("deladMelonR", (0.22, 0, 0), (0, 0, -20), (0.22, 0.38, 0.44), comps=[renderer("sphere", green)])])
    import templates
    key = obj("keyShow", (x + 0.1, y + 0.95, z - 0.25), active=False,
              children=[templates.item("newsafeKey", (0, 0.03, 0))])
    return group("Giljotin", frame + [gil, lever, cut, melon, halves, key])


def shotgun_table():
    """A workbench in the garage by the north wall: the three parts of the shotgun laid on it
    make the gun (and a shell) appear."""
    import templates
    y = GROUND
    x0, x1, z0, z1 = 18.6, 21.4, 3.6, 4.8
    top = y + 1.3
    parts_at = [(19.2, -0.2), (20.0, 0.1), (20.8, -0.1)]
    kids = [span("ShotgunTableTop", x0, x1, top - 0.1, top, z0, z1, C["darkWood"]),
            span("ShotgunTableBody", x0 + 0.1, x1 - 0.1, y, top - 0.1, z0 + 0.4, z1, C["darkWood"])]
    shapes = {f: sh for f, _, _, sh, _, _, _ in templates.ITEMS}
    for i, (px, dz) in enumerate(parts_at):
        kids.append(obj("shotgunPart%dTable" % (i + 1), (px, top + 0.05, (z0 + z1) / 2 + dz),
                        (0, 90, 0), active=False,
                        children=[dict(p) for p in shapes["newgunDel%d" % (i + 1)]]))
    kids.append(obj("Shotgun", (20.0, top, (z0 + z1) / 2), (0, 90, 0), active=False,
                    children=[templates.item("newoldShotgun", (0, 0.09, 0))]))
    ammo = obj("moreAmmo", (21.0, top + 0.04, 4.0), None, None, tag="ammo", active=False, comps=[
        {"type": "Rigidbody", "mass": 0.05}, {"type": "BoxCollider", "size": [0.06, 0.06, 0.12]},
        sound("fallKey", 0.9, min_d=1.5, max_d=20.0)], children=[
        obj("moreAmmoShell", (0, 0, 0), (90, 0, 0), (0.05, 0.06, 0.05),
            comps=[renderer("cylinder", [0.5, 0.1, 0.08, 1])]),
        obj("FallTrigger", (0, 0, 0), None, (0.16, 0.16, 0.22), comps=[
            {"type": "BoxCollider", "isTrigger": True}])])
    kids.append(ammo)
    kids.append(volume("DeliverShotgunParts", ((x0 + x1) / 2, y + 1.4, z0 - 0.9), (3.0, 2.8, 1.8),
                       comps=[sound("placeObjectSound", 0.9, min_d=1.5, max_d=20.0)]))
    return group("ShotgunTable", kids)


def alarm_clock():
    """An old alarm clock on the upper hall's chest; walking past it sets it ringing."""
    y = UPPER
    return group("AlarmClock", [
        obj("klockaRinger", (3.2, y + 1.4, -8.6), (0, -90, 0), comps=[
            anim(clip1("Klocka", 3.0, "KlockaBody", "localEulerAngles",
                       [(0, [0, 0, 0]), (0.1, [0, 0, 6]), (0.2, [0, 0, -6]), (0.3, [0, 0, 6]),
                        (0.4, [0, 0, -6]), (2.9, [0, 0, 6]), (3.0, [0, 0, 0])])),
            sound("klockljud", 1.0, min_d=2.0, max_d=35.0)], children=[
            obj("KlockaBody", (0, 0.15, 0), None, (0.26, 0.26, 0.12),
                comps=[renderer("cylinder", [0.5, 0.42, 0.2, 1])])]),
        volume("klockaTrigger", (1.6, y + 1.4, -8.4), (2.6, 2.8, 2.4)),
    ])


def cradle_parts():
    """On the cradle in the player's room: the volume the teddy must fall into, the teddy's
    look once it lies there, and the ghost who comes for it (hidden)."""
    y = UPPER
    ghost = [0.85, 0.88, 0.95, 0.6]
    shader = "Legacy Shaders/Transparent/VertexLit"
    return group("CradleParts", [
        volume("teddyInVagga", (6.0, y + 1.5, 1.7), (1.8, 0.8, 1.2)),
        obj("teddyTexture", (6.0, y + 1.3, 1.7), None, (0.36, 0.3, 0.3), active=False,
            comps=[renderer("sphere", [0.42, 0.3, 0.18, 1], shader)]),
        obj("lumira", (7.6, y, 2.6), (0, -120, 0), active=False, children=[
            obj("lumiraBody", (0, 0.85, 0), None, (0.5, 1.7, 0.35),
                comps=[renderer("cylinder", ghost, shader)]),
            obj("lumiraHead", (0, 1.95, 0), None, (0.3, 0.34, 0.3),
                comps=[renderer("sphere", ghost, shader)])]),
        point("VagganVetlaStartPos", (8.0, y, 3.0)),
    ])


def small_set_pieces():
    y = GROUND
    return group("SmallSetPieces", [
        # In front of the mannequin in the attic: she turns her head as the player passes.
        volume("manikinMoveTrigger", (-9.6, ATTIC + 1.4, 4.5), (1.6, 2.8, 3.0),
               comps=[sound("manakin", 0.9, min_d=2.0, max_d=25.0)]),
        # A bolt on the crawl hole's garage mouth: it slides aside (never in the way).
        obj("moveTunnellock", (18.2, y + 1.0, -5.05), comps=[
            renderer("box", STEEL), {"type": "BoxCollider"},
            anim(clip1("TunnelLock", 0.8, ".", "localPosition",
                       [(0, [18.2, y + 1.0, -5.05]), (0.8, [18.2, y + 1.0, -5.6])])),
            sound("tunnelLock", 0.9, min_d=1.5, max_d=20.0)], scale=(0.16, 0.3, 0.3)),
    ])


# ---- the two game-over sets -------------------------------------------------------------------

def _her_pose(name):
    """A copy of her body for a staged scene (no eye camera, no volumes)."""
    import copy as _copy
    import rigs
    import templates
    body = templates._strip_eyes(_copy.deepcopy(rigs.vetla_body()))
    return obj(name, (0, 0, 0), children=[body])


def game_over_sets():
    """Game over 1 is played in the player's room: she stands over the bed (`vetlaOverPlayer`,
    hidden) and bends down to the view of `cam1`, lying in the bed. Game over 2 is a staged set of
    its own, `endScene2`, far under the plot and hidden: the player's view from under a guillotine
    blade (`cam2`) while she looks and pulls the rope."""
    u = UPPER
    P = "Pose/Hips"
    bend = ["VetlaEnd %s/Spine localEulerAngles %s" % (P, keys(
                [(0, [22, 0, 0]), (1.5, [70, 0, 0]), (3.0, [85, 0, 0])])),
            "VetlaEnd %s/Spine/Neck localEulerAngles %s" % (P, keys(
                [(0, [18, 0, 0]), (1.5, [10, 0, 0]), (3.0, [-10, 0, 0])])),
            "VetlaEnd %s/Spine/ArmR localEulerAngles %s" % (P, keys(
                [(0, [-10, 0, -8]), (3.0, [-80, 0, -10])])),
            "VetlaEnd %s/Spine/ArmL localEulerAngles %s" % (P, keys(
                [(0, [-10, 0, 8]), (3.0, [-80, 0, 10])]))]
    over = obj("vetlaOverPlayer", (9.0, u, 7.0), (0, 90, 0), active=False, children=[
        obj("vetlaOverPlayerAnim", (0, 0, 0), comps=[animation(["VetlaEnd length 3"], bend)],
            children=[_her_pose("Pose")])])
    cam1 = obj("cam1", (10.4, u + 1.6, 7.6), (-35, -90, 0), active=False, comps=[
        {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.05, "farClipPlane": 35},
        {"type": "AudioListener"}])
    end_sound = obj("endSoundHolder", (9.5, u + 1.5, 7.0), active=False, comps=[
        sound("playerEnd", 1.0, spatial=False)])

    # The second set: a plank floor, a dim lamp, a guillotine over the view, her beside it.
    sy = -40.0
    wood = C["darkWood"]
    look = ["VetlaLooking %s/Spine/Neck localEulerAngles %s" % (P, keys(
                [(0, [18, 0, 0]), (0.7, [10, -40, 0]), (1.4, [10, 40, 0]), (2.1, [18, 0, 0])])),
            "VetlaPullGiljotin %s/Spine/ArmR localEulerAngles %s" % (P, keys(
                [(0, [-10, 0, -8]), (0.5, [-150, 0, -10]), (1.2, [-20, 0, -8])])),
            "VetlaPullGiljotin %s/Spine localEulerAngles %s" % (P, keys(
                [(0, [22, 0, 0]), (0.5, [10, 0, 0]), (1.2, [35, 0, 0])]))]
    stage = obj("endScene2", (0, sy, 0), active=False, children=[
        span("endScene2Floor", -4, 4, -0.3, 0, -4, 4, C["atticBoards"], nav=False),
        obj("endScene2Lamp", (0, 3.2, 0), comps=[
            {"type": "Light", "lightType": "point", "color": [1.0, 0.72, 0.42, 1],
             "intensity": 0.9, "range": 9}]),
        span("endScene2PostW", -0.75, -0.6, 0, 2.9, -0.1, 0.1, wood, solid=False),
        span("endScene2PostE", 0.6, 0.75, 0, 2.9, -0.1, 0.1, wood, solid=False),
        obj("giljoAnimHolder", (0, 0, 0), comps=[
            anim(clip1("giljotinOn", 0.5, "endScene2Blade", "localPosition",
                       [(0, [0, 2.35, 0]), (0.25, [0, 0.6, 0]), (0.5, [0, 0.6, 0])]))], children=[
            obj("endScene2Blade", (0, 2.35, 0), None, (1.2, 0.3, 0.06),
                comps=[renderer("box", STEEL)])]),
        obj("vetlaAnimHolder", (1.4, 0, 0.4), (0, -110, 0), comps=[animation(
            ["VetlaLooking length 2.1", "VetlaPullGiljotin length 1.2"], look)],
            children=[_her_pose("Pose")]),
        obj("giljoSoundHolder", (0, 1.5, 0), active=False, comps=[
            sound("giljoSound", 1.0, spatial=False)]),
        obj("cam2", (0, 0.5, -0.2), (-40, 20, 0), comps=[
            {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.05, "farClipPlane": 20},
            {"type": "AudioListener"}]),
    ])
    return group("GameOverSets", [over, cam1, end_sound, stage])


# ---- the rotten floor in VR and its plank -----------------------------------------------------------

ROTTEN = (-13.5, -11.5, -2.0, -0.2)   # x0, x1, z0, z1: a hole in the ground floor's slab


def rotten_floor():
    """Four loose boards over a hole in VR's floor by the bookcase, kinematic until the floor
    breaks under the player, who drops into the cage room below (outside the cage). A plank
    laid across the hole afterwards bridges it: its ghost shows where, its copy lies there."""
    y = GROUND
    x0, x1, z0, z1 = ROTTEN
    w = (x1 - x0) / 4
    bits = [obj("bit%d" % (i + 1), (x0 + w * (i + 0.5), y - 0.15, (z0 + z1) / 2), None,
                (w - 0.02, 0.3, z1 - z0 - 0.02), tag="golv", comps=[
                    textured(renderer("box", C["floorWorn"]), (w, 0.3, z1 - z0)),
                    {"type": "BoxCollider"},
                    {"type": "Rigidbody", "mass": 4.0, "isKinematic": True}])
            for i in range(4)]
    cx, cz = (x0 + x1) / 2, (z0 + z1) / 2
    plank = (0.3, 0.08, z1 - z0 + 1.2)
    return group("RottenFloor", bits + [
        volume("triggerFallFloor", (cx, y + 0.3, cz), (x1 - x0 - 0.2, 0.6, z1 - z0 - 0.2),
               comps=[sound("fallFloor", 1.0, min_d=2.0, max_d=30.0)]),
        # Where the plank can be laid: round the hole, switched on once the floor broke.
        volume("placePlanka", (cx, y + 1.4, cz), (x1 - x0 + 2.0, 2.8, z1 - z0 + 2.0),
               active=False),
        obj("highlightPlanka", (cx, y + 0.04, cz), None, plank, active=False, comps=[
            renderer("box", [0.6, 0.55, 0.4, 0.35], "Legacy Shaders/Transparent/VertexLit")]),
        obj("plankaHole", (cx, y + 0.04, cz), None, plank, tag="golv", active=False, comps=[
            renderer("box", C["atticBoards"]), {"type": "BoxCollider"}]),
        volume("plankaHitSpot", (cx, y + 0.3, cz), (0.5, 0.6, z1 - z0), active=False),
    ])
