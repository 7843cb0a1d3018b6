"""Her decision cycle in the house: `EnemyAIVetla` on her rig with its references and values,
and the sauna's volumes.

She starts switched off; the day opening switches her on. References the house does not hold
yet (the beds' sound holders, the teddy music) are left empty and wired once an object of that
name exists: her code skips a step whose object is missing.
"""

HER = "Rigs/VetlaParent"
BODY = HER + "/animationHolder/VetlaBody"
NECK = BODY + "/Hips/Spine/Neck"

# Her turning rate when she turns by rule (radians per second), her reach on a floor, and the
# agent's feel: quick to get going so a chase starts at once, turning fast enough to take the
# house's doorways at her Extreme speed.
TURN_RATE = 3.0
REACH = 4.0
ACCELERATION = 12.0
ANGULAR_SPEED = 300.0
STOPPING = 0.5
# Chase values for a difficulty outside the four (the Normal ones).
CHASE_SPEED, CHASE_ANIM = 4.3, 2.0
# Where her ground ray starts, over her feet. On the stairs her agent stands up to 0.45 below
# the ramp (the walkable mesh is one plane per flight); a ray begun inside the ramp meets its
# underside or the floor beneath, and her reach drops to the floor's before the top. Nothing
# solid stands within her agent's height (2) over the mesh, so a metre up is clear of both.
GROUND_RAY_Y = 1.0


def has_path(w, name):
    return any(p == name or p.endswith("/" + name) for p, _ in w.all())


def wire_her(w):
    w.find(HER + "/checkGround")["position"] = [0, GROUND_RAY_Y, 0]
    agent = w.component(HER, "NavMeshAgent")
    agent.update({"acceleration": ACCELERATION, "angularSpeed": ANGULAR_SPEED, "stoppingDistance": STOPPING})

    refs = {
        "vetlaEye": NECK + "/vetlaEye",
        "animationHolder": HER + "/animationHolder",
        "doorRay": HER + "/doorRay",
        "checkGround": HER + "/checkGround",
        "vetlaSounds": HER + "/vetlaSounds",
        "vetlaEyeColor": NECK + "/VetlaEyeColor",
        "vetlaDisaper": BODY,
        "bearTrapSP": BODY + "/bearTrapSP",
        "player": "Rigs/Player",
        "Player": "Rigs/Player",
        "playerPos": w.path_of("Main Camera"),
        "gameController": "Rigs/GameController",
        "playerSounds": "SoundHolder",
        "allBedButtons": "Interface/AllBedButtons",
        "optionButton": "Interface/optionButton",
        "playerHukaKnapp": w.path_of("PlayerHukarSigButton"),
        "playerHukaKnappParent": "Interface/CrouchButtonParent",
        "bastuDoor": w.path_of("bastuDoor"),
        "bastuDoorCarv": w.path_of("bastuDoorCarv"),
    }
    for k in range(1, 17):
        refs["nav%d" % k] = "NavPoints/Nav%d" % k
    for k in range(1, 5):
        refs["vetlaGoneText%d" % k] = "Interface/MessageTexts/vetlaGoneText%d" % k
    # Places that may come with the hiding places; wired once they exist.
    optional = {
        "bedtargetTemp1": "bedtargetTemp1", "bedtargetTemp2": "bedtargetTemp2",
        "bedtargetTemp3": "bedtargetTemp3", "coffintargetTemp4": "coffintargetTemp4",
        "coffintargetTempBY": "coffintargetTempBY", "cartargetTemp": "cartargetTemp",
        "PlayerCoffinPos": "PlayerCoffinPos", "PlayerCoffinBYPos": "PlayerCoffinBYPos",
        "PlayerCarPos": "PlayerCarPos",
        "bedCam1": "BedCam1", "bedCam2": "BedCam2", "bedCam3": "BedCam3",
        "soundHolder1": "soundHolderBed1", "soundHolder2": "soundHolderBed2",
        "soundHolder3": "soundHolderBed3",
        "coffinHead1": "coffinHead1", "coffinHead2": "coffinHead2", "carHead": "carHead",
        "coffinLock": "coffinLock", "coffinLockBY": "coffinLockBY",
        "teddyMusicHolder": "teddyMusicHolder",
    }
    for field, name in optional.items():
        if has_path(w, name):
            refs[field] = w.path_of(name)

    values = {
        "type": "EnemyAIVetla",
        "enabled": False,
        "speed": TURN_RATE,
        "attackDistance": REACH,
        "vetlasVarSpeed": CHASE_SPEED,
        "vetlasAnimSpeed": CHASE_ANIM,
        # The hit form: she pulls him out of a coffin or the car and strikes, the "Hit" clip's
        # arm coming down with the 0.6-s sound.
        "playerCaughtLastTime": True,
        "bearTrap": "bearTrap",
        "vetlaRagdoll": "vetlaRagdoll",
        "vetlaForceRagdoll": "vetlaForceRagdoll",
    }
    values.update(refs)
    w.add(HER, values)


def wire_sauna(w):
    w.add("BastuTrigger", {"type": "BastuTrigger", "vetla": HER})
    steam = w.path_of("bastuSteam")
    w.add("TriggerBastuOn", {"type": "TriggerBastuOn", "bastuSteam": steam})
    w.add("TriggerBastuOff", {"type": "TriggerBastuOff", "bastuSteam": steam})


def wire(w):
    wire_her(w)
    wire_sauna(w)
