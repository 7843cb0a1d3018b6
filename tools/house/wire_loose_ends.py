"""Small pieces of wiring that belong to no one subsystem's module: the player's push on loose
bodies, the fall sound of her limp bodies and of a spent dart, the crouch button hidden in the
attic's low fan opening, and the well pit's area sound."""

from shapes import obj

PLAYER = "Rigs/Player"
CROUCH = "Interface/CrouchButtonParent/PlayerHukarSigButton"


def volume(name, x0, x1, y0, y1, z0, z1, comps, active=None):
    return obj(name, ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2), None,
               (x1 - x0, y1 - y0, z1 - z0), active=active,
               comps=[{"type": "BoxCollider", "isTrigger": True}] + comps)


def child_named(o, name):
    for k in o.get("children", []):
        if k["name"] == name:
            return k
    raise SystemExit("wiring: no child %r under %r" % (name, o["name"]))


def wire(w):
    # Walking into a vase or a chair shoves it along the walk (how a vase comes off a shelf).
    w.add(PLAYER, {"type": "pushRigidbody", "pushPower": 2})
    # Both limp bodies thud each time they meet the floor; the volume under the body hears it.
    for file in ("vetlaRagdoll", "vetlaForceRagdoll"):
        trig = child_named(w.prefab(file), "RagdollFloorTrigger")
        trig.setdefault("components", []).append({"type": "ragdollFallSound", "ObjectLjud": "ragdollFall"})
    # A spent dart clatters on the floor; it calls nobody (only the shots do).
    dart = w.prefab("arrow")
    dart.setdefault("children", []).append(obj("FloorTrigger", (0, 0, 0), None, (0.12, 0.12, 0.95), comps=[
        {"type": "BoxCollider", "isTrigger": True},
        {"type": "onlySound", "ObjectLjud": "arrowFalls"}]))
    # The attic's fan opening is 2.0 high: crouched under it, standing up is no choice to offer.
    w.doc["objects"].append(volume("FanOpeningVolume", -1.9, -1.1, 8.8, 10.6, -5.0, -3.0, [
        {"type": "hideCrouchButton", "crouchButton": CROUCH}]))
    # Falling down the old well: past its mouth the yard's wind gives way to the drone and the
    # bottom's landing sound is readied (hidden until then, so nothing else sets it off).
    land = w.find("OldWell/landVolume")
    land["active"] = False
    fall = w.find("OldWell/fallStartVolume")
    x, y, z = fall["position"]
    sx, _, sz = fall["scale"]
    w.child("OldWell", volume("wellSoundVolume", x - sx / 2, x + sx / 2, -3.6, -2.2, z - sz / 2, z + sz / 2, [
        {"type": "fadeBGsoundsBR", "Sound1": "Sounds/Sound3", "Sound2": "Sounds/Sound1",
         "landSoundTrigger": w.path_of("OldWell/landVolume")}]))
