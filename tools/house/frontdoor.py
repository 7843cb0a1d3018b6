"""The front door and its lock assemblies, and the places of the code notes and batteries.

Everything the lock behaviours will look up is here by name and tag, with a collider where a
ray must hit it and a body where the code drops it; the behaviours themselves come later. The
locks sit on the door's hall side, where the player works on them; the door faces south.
"""

from shapes import C, animation, group, keys, obj, r3, renderer, sound, vec

DOOR_X, WALL_Z = 0.0, -10.0
INSIDE = WALL_Z + 0.15          # the hall face of the south wall
RED = [0.75, 0.04, 0.03, 1]     # the door lamps turn green (0, 1, 0) as cables are cut
BLUE = [0.08, 0.16, 0.62, 1]
PAPER = [0.78, 0.74, 0.62, 1]
BATTERY = [0.55, 0.45, 0.10, 1]


def part(name, pos, size, color, tag=None, active=None, body=None, collider=True, comps=(),
         children=None, rot=None):
    """A box piece; body "kinematic" or "free" adds a Rigidbody."""
    cs = [renderer("box", color)]
    if collider:
        cs.append({"type": "BoxCollider"})
    if body:
        cs.append({"type": "Rigidbody", "isKinematic": body == "kinematic", "mass": 1})
    cs += list(comps)
    return obj(name, pos, rot, size, tag=tag, active=active, comps=cs, children=children)


def clip(name, length, prop, pairs):
    return "%s length %s" % (name, r3(length)), "%s . %s %s" % (name, prop, keys(pairs))


def anim(*clips):
    return animation([c for c, _ in clips], [t for _, t in clips])


def front_door(y):
    z = INSIDE
    door_w, door_h = 1.94, 3.36
    # The door itself: swings out into the yard when the escape opens it.
    open_clip = clip("ExitDoorOpen", 2.0, "localEulerAngles", [(0, [0, 0, 0]), (2.0, [0, 100, 0])])
    leaf = obj("ExitDoor", (0, 0, 0), tag="exitdoor", comps=[
        {"type": "BoxCollider", "center": vec([door_w / 2, door_h / 2, 0]),
         "size": vec([door_w, door_h, 0.12])},
        anim(open_clip),
        sound("doorLocked", 0.9, min_d=2.0, max_d=25.0),
    ], children=[
        obj("ExitDoorLeaf", (door_w / 2, door_h / 2, 0), None, (door_w, door_h, 0.12),
            comps=[renderer("box", C["darkWood"])]),
        obj("ExitDoorHandle", (door_w - 0.2, 1.5, 0), None, (0.08, 0.08, 0.3),
            comps=[renderer("box", C["metal"])]),
    ])
    mount = obj("ExitDoorMount", (DOOR_X - 0.97, y + 0.02, WALL_Z), children=[leaf])

    lamps = [obj(n, (DOOR_X + dx, y + 3.75, z + 0.06), None, (0.22, 0.22, 0.12),
                 comps=[renderer("box", RED, "Unlit/Color")]) for n, dx in
             (("LampaDoor1", -0.45), ("LampaDoor2", 0.45))]

    # The house cable: from lamp 1 along the wall over the door, then down beside it at chest
    # height, where the pliers reach it. Its cut model shows once it is cut.
    cable = part("Kabel", (DOOR_X - 1.55, y + 2.6, z + 0.05), (0.06, 2.3, 0.06), BLUE,
                 tag="bluekabel")
    cut = group("avklipptKabel", [
        part("avklipptKabelTop", (DOOR_X - 1.55, y + 3.25, z + 0.05), (0.06, 1.0, 0.06), BLUE,
             collider=False),
        part("avklipptKabelEnd", (DOOR_X - 1.55, y + 1.75, z + 0.05), (0.06, 0.6, 0.06), BLUE,
             collider=False),
    ])
    cut["active"] = False
    cut = {k: cut[k] for k in ("name", "active", "children")}
    feed = part("KabelFeed", (DOOR_X - 0.8, y + 3.75, z + 0.05), (1.5, 0.06, 0.06), BLUE,
                collider=False)

    # One plank across the door (two blows free it): kinematic on a hinge at its west end, so
    # the first blow lets it swing down about the nail.
    plank = part("Planka", (DOOR_X, y + 2.1, z + 0.12), (2.8, 0.32, 0.1), C["floorWorn"],
                 tag="planka", body="kinematic", comps=[{
                     "type": "HingeJoint", "anchor": [-0.46, 0, 0], "axis": [0, 0, 1]}])
    # The bar in its brackets, and the padlock hanging from it.
    bar = part("Bom", (DOOR_X, y + 1.25, z + 0.14), (2.9, 0.18, 0.14), C["darkWood"],
               body="kinematic")
    brackets = [part("BomBracket%d" % i, (DOOR_X + dx, y + 1.25, z + 0.1), (0.12, 0.3, 0.2),
                     C["metal"], collider=False) for i, dx in enumerate((-1.25, 1.25))]
    hanglock = part("HangLock", (DOOR_X + 0.3, y + 1.0, z + 0.22), (0.22, 0.28, 0.08),
                    C["rust"], tag="hanglock", body="kinematic")

    # The code padlock, fitted on the easy rule's extra day: its hasp opens with the code.
    extra = obj("extraLock", (DOOR_X + 0.7, y + 1.7, z + 0.12), active=False, children=[
        part("DPadlock", (0, -0.2, 0.06), (0.2, 0.24, 0.08), C["metal"], tag="dpadlock",
             body="kinematic"),
        obj("DdoorLock", (0, 0, 0), None, (0.1, 0.22, 0.06), comps=[
            renderer("box", C["metal"]),
            anim(clip("DlockAnim", 1.0, "localEulerAngles", [(0, [0, 0, 0]), (1.0, [0, 0, 80])]))]),
    ])
    # The battery lock: a box with a lid for the battery and a lever that works once it is in.
    hard = obj("extraLockHard", (DOOR_X + 0.62, y + 2.6, z + 0.12), active=False, children=[
        part("batteryHolder", (0, 0, 0.05), (0.34, 0.42, 0.14), C["metal"], tag="batteryholder",
             comps=[anim(clip("BatteryLockOpen", 1.0, "localEulerAngles",
                              [(0, [0, 0, 0]), (1.0, [-70, 0, 0])]))]),
        obj("batterySpak", (0.26, 0, 0.08), None, (0.05, 0.3, 0.05), comps=[
            renderer("box", C["rust"]),
            anim(clip("BattSpakOK", 1.0, "localEulerAngles", [(0, [0, 0, 0]), (1.0, [0, 0, -60])]),
                 clip("BattSpakNotOK", 1.0, "localEulerAngles",
                      [(0, [0, 0, 0]), (0.5, [0, 0, -30]), (1.0, [0, 0, 0])]))]),
        part("batteryOnPlace", (0, 0, 0.13), (0.1, 0.24, 0.1), BATTERY, active=False,
             collider=False),
    ])
    # The lever lock: a motor bolt on the door that no tool opens; its lever is outside by the
    # door (the screwed plate over it comes with the screw plates).
    extreme = obj("extraLockExtreme", (DOOR_X - 0.62, y + 1.7, z + 0.12), active=False, children=[
        part("lockMotor", (0, 0, 0.06), (0.36, 0.3, 0.16), C["metal"], tag="lockmotor"),
        part("extremeLockOn", (0, 0.2, 0.12), (0.08, 0.08, 0.04), [0.8, 0.1, 0.05, 1],
             collider=False),
        part("extremeLockOff", (0, 0.2, 0.12), (0.08, 0.08, 0.04), [0.1, 0.8, 0.1, 1],
             active=False, collider=False),
        obj("ExtremeLockSpakMount", (2.3, -0.2, -0.6), children=[
            part("ExtremeLockSpak", (0, 0, -0.05), (0.08, 0.45, 0.08), C["rust"], tag="spak",
                 comps=[anim(clip("Spak", 1.0, "localEulerAngles",
                                  [(0, [0, 0, 0]), (1.0, [-60, 0, 0])])),
                        sound("drarIspak", 0.9, min_d=1.5, max_d=15.0)])]),
    ])
    return group("FrontDoor", [mount] + lamps + [feed, cable, cut, plank, bar] + brackets
                 + [hanglock, extra, hard, extreme])


# Where a code note or a battery may lie, one of each per game, spread over the house so no
# layout puts both in one room. All hidden; the day start shows the chosen pair.
NOTE_PLACES = (
    ("VR", (-8.5, "g", -5.0)), ("Kitchen", (8.0, "g", -6.0)), ("SR2", (-8.5, "u", 4.0)),
    ("Cellar", (-0.5, "c", -4.0)), ("Attic", (-5.0, "a", -1.0)))
BATTERY_PLACES = (
    ("RumBV", (9.0, "g", 5.5)), ("SR1", (-8.5, "u", -3.0)), ("SR3", (9.0, "u", -3.0)),
    ("BackCorridor", (-6.0, "g", 5.0)), ("CellarCage", (-9.0, "c", -3.0)))


def code_and_battery_places(g, u, c, a):
    lv = {"g": g, "u": u, "c": c, "a": a}
    kids = []
    for i, (_, (x, l, z)) in enumerate(NOTE_PLACES):
        kids.append(part("padlockCodePL%d" % (i + 1), (x, lv[l] + 0.03, z), (0.3, 0.02, 0.22),
                         PAPER, tag="dpadlockCode", active=False, body="free"))
    for i, (_, (x, l, z)) in enumerate(BATTERY_PLACES):
        kids.append(part("battery%d" % (i + 1), (x, lv[l] + 0.13, z), (0.12, 0.26, 0.12),
                         BATTERY, tag="battery", active=False, body="free"))
    return group("CodeAndBatteryPlaces", kids)
