"""Bear traps and the weapons.

Adds: `BearTrap` on the trap template (she lays copies after her searches); `seeBearTrap` on the
player's trap ray and `removeBeartrap` on the removal button; the two blood overlays of
`playerInBeartrap` on the game controller; `shootGun` and `ShootArrow` on the weapons' aiming
rays (shown by the hand only while a loaded weapon is held) with their fire buttons;
`arrowHit` on the flying dart and `arrowFalls` on the dart to pick up.
"""

PLAYER = "Rigs/Player"
CAMERA = PLAYER + "/CameraShakeAnim/Main Camera"
HAND = CAMERA + "/HandHolder"
HER = "Rigs/VetlaParent"
GC = "Rigs/GameController"
BANK = "SoundHolder"
# How far a dart sinks into her when it strikes.
DART_DEPTH = 0.25
UI = "Interface"
MARKER = "TempNavObjects"


def component(o, ctype):
    for c in o.get("components", []):
        if c["type"] == ctype:
            return c
    return None


def wire_trap_template(w):
    trap = w.prefab("bearTrap")
    # The scene objects it needs are looked up by name (a template cannot name them).
    trap.setdefault("components", []).append({
        "type": "BearTrap", "spawnObject": MARKER, "ObjectLjud": "bearTrap",
        "BeartrapOnFloor": "BeartrapOnFloor"})


def wire_removal(w):
    ray = CAMERA + "/seeBearTrapRay"
    button = UI + "/trapButton/trapButtonGUI"
    bar = UI + "/trapBar/removeBar"
    w.add(ray, {
        "type": "seeBearTrap", "button": button, "removeBar": bar, "SeeRay": ray,
        "player": PLAYER, "joystick": UI + "/JoystickParent",
        # The crouch button's group: the trap hid the group, so freeing him shows it again.
        "crawlButton": UI + "/CrouchButtonParent", "allBedButtons": UI + "/AllBedButtons",
        "removeBeartrapSound": "removeBeartrapSound"})
    w.add(button, {"type": "removeBeartrap", "removeBar": bar, "rayHolder": ray})


def wire_overlays(w):
    gc = w.find(GC)
    c = component(gc, "playerInBeartrap")
    if c is None:
        c = w.add(GC, {"type": "playerInBeartrap"})
    c.update({
        "bloodScreen": UI + "/bloodScreenTexture", "bloodScreenTexture": UI + "/bloodScreenTexture",
        "bloodScreenHit": UI + "/bloodScreenHitTexture",
        "bloodScreenHitTexture": UI + "/bloodScreenHitTexture"})


def child_named(o, name):
    for k in o.get("children", []):
        if k["name"] == name:
            return k
    raise SystemExit("wiring: no child %r under %r" % (name, o["name"]))


def wire_weapons(w):
    gun_ray = CAMERA + "/shootRay"
    w.add(gun_ray, {
        "type": "shootGun", "SeeRay1": gun_ray, "Vetla": HER, "playerShootAnim": HAND,
        "shootButton": UI + "/shootButtonHolder/shootButton", "power": 500,
        "ammoCheckHolder": HAND, "shotgunAnim": HAND + "/oldShotgun/oldShotgunAnim",
        "soundHolder": BANK, "vetlaHearSound": "vetlaHearSound", "noiceDP": gun_ray + "/noiceDP"})
    w.add(UI + "/shootButtonHolder/shootButton", {"type": "shootGunButton", "shootHolder": gun_ray})
    bow_ray = CAMERA + "/shootArrowRay"
    w.add(bow_ray, {
        "type": "ShootArrow", "SeeRay": bow_ray, "arrow": "arrow", "bulletSpawn": bow_ray + "/bulletSpawn",
        "shootButton": UI + "/shootButtonHolder/arrowButton", "arrowCheckHolder": HAND,
        "laddad": HAND + "/armborst/Armborstladdad", "Oladdad": HAND + "/armborst/ArmborstOladdad",
        "Arrow": HAND + "/armborst/arrowArmborst", "soundHolder": BANK})
    w.add(UI + "/shootButtonHolder/arrowButton", {"type": "shootArrowButton", "shootHolder": bow_ray})


def wire_darts(w):
    w.prefab("arrow").setdefault("components", []).append(
        {"type": "arrowHit", "depth": DART_DEPTH, "arrow": "newArrow"})
    dart = w.prefab("newArrow")
    child_named(dart, "FallTrigger").setdefault("components", []).append(
        {"type": "arrowFalls", "spawnObject": MARKER, "ParentObject": ".", "ObjectLjud": "arrowFalls"})


def wire(w):
    wire_trap_template(w)
    wire_removal(w)
    wire_overlays(w)
    wire_weapons(w)
    wire_darts(w)
