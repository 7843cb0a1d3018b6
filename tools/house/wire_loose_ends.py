"""Small pieces of wiring that belong to no one subsystem's module: the player's push on loose
bodies and the fall sound of her limp bodies."""

PLAYER = "Rigs/Player"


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
