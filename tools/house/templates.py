"""Templates (content/prefabs/<file>.json): the things the game makes copies of while it runs.

A copy is named "<root name>(Clone)", so the root names matter: the noise marker is
"TempNavObjects", both limp bodies are "VetlaRagdoll", the teddy is "Teddy" and each restorable
object carries the name of its house object. The file name is what a template field holds.

Every template is built here from the same builders the house uses, so a restorable object in
the house and its template are the same object. Behaviours are attached by the wiring modules
(`w.prefab(file)`), as for the scene.
"""

import copy

import rigs
from shapes import C, animation, keys, obj, r3, renderer, sound, vec

SIGHT_SKIP = rigs.SIGHT_SKIP


def body(mass, kinematic=False, **kw):
    b = {"type": "Rigidbody", "mass": r3(mass)}
    if kinematic:
        b["isKinematic"] = True
    for k, v in kw.items():
        b[k] = v
    return b


def solid(center, size):
    return {"type": "BoxCollider", "center": vec(center), "size": vec(size)}


def fall_volume(name, center, size):
    """The trigger the fall-noise behaviour sits on: the floor entering it is a landing."""
    return obj(name, vec(center), None, vec(size), comps=[{"type": "BoxCollider",
                                                           "isTrigger": True}])


def part(name, pos, scale, color, mesh="box", rot=None, shader=None):
    return obj(name, pos, rot, scale, comps=[renderer(mesh, color, shader)])


# ---- the noise marker ---------------------------------------------------------------------------

def temp_nav_objects():
    """Where she runs to: an empty, tagged so that her new patrol point clears it. No collider,
    so it never gets in a ray's or a body's way."""
    return obj("TempNavObjects", tag="noiseobject")


def vetla_hear_sound():
    """The shotgun's noise: a wide volume made round the player at each shot; the hearing
    behaviour on it fires because the player's body is inside it when it appears."""
    return obj("vetlaHearSound", tag="noiseobject", comps=[
        {"type": "SphereCollider", "radius": 3.0, "isTrigger": True}])


# ---- the bear trap ------------------------------------------------------------------------------

TRAP_METAL = [0.22, 0.2, 0.19, 1]
TRAP_RUST = [0.3, 0.16, 0.09, 1]


def bear_trap():
    """A spring trap: a base plate, two toothed jaws lying open, a trigger over the plate the
    player's feet step into, and a body that falls and lands while the trap is armed."""
    jaw_open, jaw_shut = 80, 0

    def jaw(name, side):
        # Each jaw hinges at the plate's edge along x and stands up to meet the other.
        teeth = [part("%sTooth%d" % (name, i), (-0.36 + 0.18 * i, 0.12, 0), (0.05, 0.1, 0.04),
                      TRAP_METAL) for i in range(5)]
        return obj(name, (0, 0.05, side * 0.04), (side * -jaw_open, 0, 0), children=[
            part(name + "Bar", (0, 0.05, 0), (0.86, 0.1, 0.05), TRAP_RUST)] + teeth)

    def close(name, side):
        return "Beartrap %s localEulerAngles %s" % (name, keys(
            [(0, [side * -jaw_open, 0, 0]), (0.12, [side * -jaw_shut, 0, 0])]))

    return obj("bearTrap", tag="beartrap", comps=[
        body(4.0, angularDrag=2.0),
        solid((0, 0.04, 0), (0.9, 0.08, 0.9)),   # what rays and the shotgun hit
        animation(["Beartrap length 0.12"], [close("JawA", 1), close("JawB", -1)]),
        sound("bearTrap", 1.0, min_d=2.0, max_d=30.0),
        sound("BeartrapOnFloor", 0.8, min_d=1.5, max_d=20.0),
    ], children=[
        part("TrapPlate", (0, 0.04, 0), (0.9, 0.08, 0.9), TRAP_METAL),
        part("TrapPan", (0, 0.09, 0), (0.3, 0.02, 0.3), TRAP_RUST),
        part("TrapChain", (0.6, 0.03, 0), (0.4, 0.04, 0.06), TRAP_METAL),
        jaw("JawA", 1),
        jaw("JawB", -1),
        # Over the plate and a little under it: feet step in, and the floor enters it on landing.
        obj("TrapTrigger", (0, 0.25, 0), None, (1.0, 0.6, 1.0), layer=8, comps=[
            {"type": "BoxCollider", "isTrigger": True, "center": [0, -0.05, 0]}]),
    ])


# ---- her limp body ------------------------------------------------------------------------------

def _strip_eyes(o):
    """The limp body keeps her look but not her working eye (camera, eye point)."""
    o["children"] = [_strip_eyes(k) for k in o.get("children", [])
                     if k["name"] not in ("VetlaEyes", "vetlaEye")]
    if not o["children"]:
        del o["children"]
    return o


def _rename(o, names):
    if o["name"] in names:
        o["name"] = names[o["name"]]
    for k in o.get("children", []):
        _rename(k, names)
    return o


def vetla_ragdoll():
    """Her body as it lies after the fall: the last pose of "arrowHit" (on her side, knees bent),
    one body with a box round it. The parts the fade hides or turns see-through carry the names
    its fields point at: Dress, LegL, LegR (shins), Hair, Eyes, Tand (her teeth), Bat (the
    black hair pin in her bun)."""
    hips = _strip_eyes(copy.deepcopy(rigs.vetla_body()))
    _rename(hips, {"Torso": "Dress", "ShinL": "Leg1", "ShinR": "Leg2", "VetlaEyeColor": "Eyes"})
    hips["position"] = [0, 0.3, -0.3]
    hips["rotation"] = [0, 0, 85]

    def find(o, name):
        if o["name"] == name:
            return o
        for k in o.get("children", []):
            hit = find(k, name)
            if hit:
                return hit
        return None
    spine = find(hips, "Spine")
    spine["rotation"] = [30, 0, 0]
    neck = find(hips, "Neck")
    neck["rotation"] = [30, 0, 10]
    # Her teeth in the open mouth and the pin through her bun, where the head model has them.
    neck["children"].append(part("Tand", (0, 0.25, 0.1), (0.05, 0.012, 0.02), [0.78, 0.74, 0.6, 1]))
    neck["children"].append(part("Bat", (0, 0.33, -0.3), (0.02, 0.02, 0.16), [0.04, 0.03, 0.03, 1],
                                 rot=(-30, 0, 0)))
    return obj("VetlaRagdoll", layer=SIGHT_SKIP, comps=[
        body(55.0, angularDrag=3.0, drag=0.5),
        solid((-0.15, 0.32, -0.3), (2.9, 0.6, 0.8)),
        sound("ragdollFall", 1.0, min_d=2.0, max_d=30.0),
    ], children=[
        obj("VetlaBody", (0, 0.05, 0), children=[hips]),
        # The floor entering this is the body hitting it (the fall sound).
        fall_volume("RagdollFloorTrigger", (-0.15, 0.1, -0.3), (3.0, 0.3, 0.9)),
    ])


# ---- arrows -------------------------------------------------------------------------------------

SHAFT = [0.35, 0.28, 0.18, 1]
FLETCH = [0.55, 0.12, 0.1, 1]


def flying_arrow():
    """A dart in flight: a light body with a thin box along its forward axis."""
    return obj("FlyingArrow", comps=[body(0.08), solid((0, 0, 0), (0.06, 0.06, 0.9))],
               children=dart_parts())


# ---- items --------------------------------------------------------------------------------------

METAL = [0.52, 0.52, 0.54, 1]   # bright enough to catch a lamp on the floor
BRASS = [0.5, 0.4, 0.18, 1]
RED = [0.45, 0.08, 0.06, 1]
PAPER = [0.62, 0.6, 0.52, 1]
GREEN = [0.16, 0.3, 0.12, 1]
WOOD = C["darkWood"]


def mp(name, mesh, color, pos=(0, 0, 0), rot=None):
    """A part of an item's model (content/models, tools/models/items.py), made in the item's
    own space, the same size as the box it replaced."""
    return obj(name, pos, rot, comps=[renderer(mesh, color)])


def _key(mesh, color):
    return [mp("Key", mesh, color)]


STEEL_DARK = [0.15, 0.15, 0.16, 1]
# A worn, pale handle of ash: a dark-stained handle vanishes on the dark floor boards.
ASH = [0.52, 0.4, 0.26, 1]
INK = [0.06, 0.05, 0.06, 1]


def dart_parts():
    return [mp("Shaft", "itemDartShaft", SHAFT), mp("Tip", "itemDartTip", [0.5, 0.5, 0.52, 1]),
            mp("Fletching", "itemDartFletching", FLETCH)]


def picture_piece(color):
    return [mp("Piece", "itemPicturePiece", color), mp("Frame", "itemPictureFrame", BRASS)]


# file (template field value): root name, tag, shapes, collider size, mass, landing sound
ITEMS = [
    ("newAvbitare", "ItemAvbitare", "avbitare", [
        mp("Jaws", "itemPliersJaws", METAL),
        mp("Handles", "itemPliersHandles", RED)], (0.16, 0.06, 0.44), 0.4, "fallMetal"),
    ("newHammare", "ItemHammare", "hammer", [
        mp("Handle", "itemHammerHandle", ASH),
        mp("Head", "itemHammerHead", METAL)], (0.24, 0.08, 0.56), 0.8, "fallMetal"),
    ("newvas", "ItemVas", "vas", [mp("Vase", "itemVase", [0.3, 0.36, 0.42, 1])],
     (0.28, 0.4, 0.28), 0.6, "fallGlass"),
    ("newvas2", "ItemVas2", "vas2", [mp("Vase", "itemVaseTall", [0.42, 0.3, 0.2, 1])],
     (0.24, 0.52, 0.24), 0.6, "fallGlass"),
    ("newsafeKey", "ItemSafeKey", "safekey", _key("itemKeySafe", METAL), (0.14, 0.04, 0.34), 0.1, "fallKey"),
    ("newexitKey", "ItemExitKey", "exitkey", _key("itemKeyHouse", BRASS), (0.14, 0.04, 0.34), 0.1, "fallKey"),
    ("newhanglockKey", "ItemHanglockKey", "hanglockkey", _key("itemKeyHanglock", [0.3, 0.3, 0.32, 1]),
     (0.14, 0.04, 0.34), 0.1, "fallKey"),
    ("newpadlockCode", "ItemPadlockCode", "dpadlockCode", [
        mp("Note", "itemNote", PAPER), mp("Code", "itemNoteInk", INK)], (0.22, 0.03, 0.16), 0.02,
     "fallKartong"),
    ("newarmborst", "ItemArmborst", "armborst", [
        mp("Stock", "itemCrossbowStock", WOOD),
        mp("Bow", "itemCrossbowBow", METAL)], (0.8, 0.12, 0.8), 1.5, "fallWood"),
    ("newArrow", "ItemArrow", "arrow", dart_parts(), (0.08, 0.12, 0.9), 0.08, "arrowFalls"),
    ("newweaponKey", "ItemWeaponKey", "weaponkey", _key("itemKeyWeapon", [0.2, 0.2, 0.22, 1]),
     (0.14, 0.04, 0.34), 0.1, "fallKey"),
    ("newscrewdriver", "ItemScrewdriver", "screwdriver", [
        mp("Grip", "itemScrewdriverGrip", [0.6, 0.45, 0.05, 1]),
        mp("Blade", "itemScrewdriverBlade", METAL)], (0.07, 0.07, 0.4), 0.2, "fallMetal"),
    ("newplanka", "ItemPlanka", "plankawalk", [mp("Board", "itemPlank", C["atticBoards"])],
     (0.3, 0.08, 2.4), 3.0, "fallPlanks"),
    ("newbattery", "ItemBattery", "battery", [
        mp("Cell", "itemBatteryCell", [0.1, 0.1, 0.1, 1]),
        mp("Cap", "itemBatteryCap", BRASS)], (0.1, 0.26, 0.1), 0.1, "fallMetal"),
    ("newtb1", "ItemTb1", "tb1", picture_piece([0.3, 0.22, 0.14, 1]), (0.42, 0.04, 0.32), 0.1, "fallTavla1"),
    ("newtb2", "ItemTb2", "tb2", picture_piece([0.25, 0.2, 0.16, 1]), (0.42, 0.04, 0.32), 0.1, "fallTavla2"),
    ("newtb3", "ItemTb3", "tb3", picture_piece([0.2, 0.22, 0.17, 1]), (0.42, 0.04, 0.32), 0.1, "fallTavla3"),
    ("newtb4", "ItemTb4", "tb4", picture_piece([0.28, 0.18, 0.14, 1]), (0.42, 0.04, 0.32), 0.1, "fallTavla1"),
    ("newplayhouseKey", "ItemPlayhouseKey", "playhousekey", _key("itemKeyPlayhouse", [0.55, 0.2, 0.15, 1]),
     (0.14, 0.04, 0.34), 0.1, "fallKey"),
    ("newmelon", "ItemMelon", "melon", [mp("Melon", "itemMelon", GREEN)], (0.42, 0.4, 0.42), 2.0,
     "fallFloor"),
    ("newkugg1", "ItemKugg1", "kugg1", [mp("Wheel", "itemCogLarge", METAL)], (0.4, 0.08, 0.4), 0.5,
     "fallMetal"),
    ("newkugg2", "ItemKugg2", "kugg2", [mp("Wheel", "itemCogSmall", BRASS)], (0.3, 0.08, 0.3), 0.4,
     "fallMetal"),
    ("newmessage", "ItemMessage", "message", [
        mp("Letter", "itemLetter", PAPER), mp("Writing", "itemLetterInk", INK)], (0.32, 0.03, 0.24), 0.02,
     "fallKartong"),
    ("newbrunnsvev", "ItemBrunnsvev", "brunnsvevpickup", [
        mp("Crank", "itemCrankIron", METAL),
        mp("Grip", "itemCrankGrip", ASH)], (0.3, 0.08, 0.56), 1.0, "fallMetal"),
    ("newoldShotgun", "ItemOldShotgun", "shotgun", [
        mp("Stock", "itemShotgunStock", WOOD),
        mp("Barrel", "itemShotgunBarrel", STEEL_DARK, (0, 0.03, 0.05))], (0.1, 0.16, 1.4), 3.0, "fallMetal"),
    ("newgunDel1", "ItemGunDel1", "shotgunp1", [
        mp("Part", "itemShotgunBarrel", STEEL_DARK, (0, 0, -0.3))], (0.08, 0.08, 0.9), 1.0, "fallMetal"),
    ("newgunDel2", "ItemGunDel2", "shotgunp2", [
        mp("Part", "itemShotgunStock", WOOD, (0, 0, 0.35))], (0.1, 0.16, 0.5), 1.0, "fallWood"),
    ("newgunDel3", "ItemGunDel3", "shotgunp3", [
        mp("Part", "itemShotgunAction", METAL)], (0.16, 0.12, 0.22), 0.6, "fallMetal"),
    ("newcarKey", "ItemCarKey", "carkey", [mp("Head", "itemCarKeyHead", [0.1, 0.1, 0.1, 1]),
                                           mp("Blade", "itemCarKeyBlade", METAL)],
     (0.14, 0.04, 0.34), 0.1, "fallKey"),
]


def item(file, pos=None, rot=None, name=None, active=None):
    """A pickable item: its tag on the root (the view ray reads it), one body, a box round it,
    the landing sound, and the trigger under it that hears the floor."""
    for f, root, tag, shapes, size, mass, clip in ITEMS:
        if f == file:
            break
    else:
        raise SystemExit("templates: no item %r" % file)
    sx, sy, sz = size
    return obj(name or root, pos, rot, tag=tag, active=active, comps=[
        body(mass, angularDrag=0.5),
        solid((0, 0, 0) if sy < 0.2 else (0, sy / 2, 0), size),
        sound(clip, 0.9, min_d=1.5, max_d=25.0),
    ], children=copy.deepcopy(shapes) + [
        fall_volume("FallTrigger", (0, 0 if sy < 0.2 else sy / 2, 0),
                    (sx + 0.1, sy + 0.12, sz + 0.1))])


def teddy(pos=None, active=None):
    """The teddy bear (tag "teddy"): one body, soft and light."""
    fur = [0.42, 0.3, 0.18, 1]
    return obj("Teddy", pos, tag="teddy", active=active, comps=[
        body(0.4, angularDrag=1.0),
        solid((0, 0.28, 0), (0.4, 0.56, 0.32)),
    ], children=[
        mp("TeddyBody", "teddyWhole", fur),
        mp("TeddyNose", "teddyFace", [0.08, 0.06, 0.05, 1]),
        fall_volume("FallTrigger", (0, 0.28, 0), (0.5, 0.66, 0.42)),
    ])


# ---- all of them --------------------------------------------------------------------------------

def all_templates():
    """{file name: root object}, in a fixed order (the restorables are added after wiring)."""
    out = {
        "TempNavObjects": temp_nav_objects(),
        "vetlaHearSound": vetla_hear_sound(),
        "bearTrap": bear_trap(),
        "vetlaRagdoll": vetla_ragdoll(),
        "vetlaForceRagdoll": vetla_ragdoll(),
        "arrow": flying_arrow(),
        "Teddy": teddy(),
    }
    for f, *_ in ITEMS:
        out[f] = item(f)
    return out


def _relative(v, path):
    """A reference inside the object, rewritten from its scene path to the template's own."""
    if isinstance(v, str):
        if v == path:
            return "."
        if v.startswith(path + "/"):
            return v[len(path) + 1:]
        return v
    if isinstance(v, list):
        return [_relative(x, path) for x in v]
    return v


def template_of(o, path):
    """The template of a house object: the same object without its place, references to its
    own parts made relative to its root."""
    t = copy.deepcopy(o)
    for k in ("position", "rotation", "active"):
        t.pop(k, None)

    def walk(x):
        for c in x.get("components", []):
            for k in list(c):
                if k != "type":
                    c[k] = _relative(c[k], path)
        for kid in x.get("children", []):
            walk(kid)
    walk(t)
    return t
