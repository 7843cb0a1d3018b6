"""Bear traps and the weapons.

Adds: `BearTrap` on the trap template (she lays copies after her searches); `seeBearTrap` on the
player's trap ray and `removeBeartrap` on the removal button; the two blood overlays of
`playerInBeartrap` on the game controller.
"""

PLAYER = "Rigs/Player"
CAMERA = PLAYER + "/CameraShakeAnim/Main Camera"
GC = "Rigs/GameController"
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


def wire(w):
    wire_trap_template(w)
    wire_removal(w)
    wire_overlays(w)
