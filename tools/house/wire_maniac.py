"""The second pursuer and the small scares.

- His patrol points "Nav17" .. "Nav19" (he walks all nineteen; she keeps to her sixteen).
- His rig `Rigs/ManiacParent`, **hidden at load**: a tall man of primitives (the model generator
  will give him his look later) with his agent, body volume, eye and door rays, the smashing hand
  and his three sound holders. `GameController` carries `secondPursuer`, which shows him and
  starts his day with hers only while the option "maniacOnOff" is on; with it off nothing of him
  ever starts.
- Each wardrobe's hiding volume also tells him the player climbed in (`maniacLockerTrigger`).
- The bats at the top of the attic stairs (`batsTrigger`, once), hidden again by `destroyBats`;
  5 s after the bats the floating head crosses the attic for a second (`startMomHead`,
  `selfDestructMomFly`).
- The mannequin in the attic turns its head to watch the player (`manikinMove`).
- The ghost girl at the cradle fades in and out whenever her set piece shows her
  (`lumiraAppear`); walking up to her sends her away (`deactivateLumira`).
- Teleport volumes: the backyard sends him to the back corridor (`TeleportMonster`), and the
  sauna is kept free of him (`teleportAwayTrigger`).
"""

from shapes import ATTIC, CELLAR, GROUND, UPPER, animation, keys, obj, point, renderer, sound

MANIAC = "Rigs/ManiacParent"
HER = "Rigs/VetlaParent"
BANK = "SoundHolder"
SIGHT_SKIP = 10
RAY_SKIP = 8

# Points on his patrol that hers lacks: the hall's middle, the upper hall's middle and the
# attic's east half.
NAV_MORE = [(0.0, GROUND, -2.0), (0.0, UPPER, -2.0), (8.0, ATTIC, 0.0)]
START = (0.0, CELLAR, -7.0)   # the cellar, well away from her and from the player's room

OVERALLS = [0.2, 0.22, 0.18, 1]
SKIN = [0.55, 0.45, 0.4, 1]
STEEL = [0.5, 0.5, 0.52, 1]


def part(name, pos, scale, color, mesh="box", rot=None, kids=None):
    return obj(name, pos, rot, scale, comps=[renderer(mesh, color)], children=kids)


def model(name, mesh, color, pos=(0, 0, 0), layer=None, kids=None):
    """A generated part (tools/models/others.py). The body and the head are made in the space of
    his feet, the arms in their shoulder's, so each hangs with the offset that puts it back."""
    return obj(name, pos, layer=layer, comps=[renderer(mesh, color)], children=kids)


# Where each transform stands above his feet in the standing pose (Hips, Spine, Neck): the
# generated body and head are drawn from his feet, so they hang back down by these.
HIPS_Y = 1.5
NECK = (0, 1.3, 0.02)   # from the spine, which stands 0.05 above the hips
FIST = (0.03, -1.84, 0.2)   # in the long arm's shoulder space (tools/models/others.py)


def body():
    """A tall, heavy man (3.3 to the crown) in stained overalls, his bald head sunk between his
    shoulders, his right arm longer than the left and ending in a huge hand. The legs' transforms
    stay for the walk's tracks; the generated body draws the legs with the trunk."""
    neck_y = HIPS_Y + 0.05 + NECK[1]
    return obj("Hips", (0, HIPS_Y, 0), children=[
        obj("LegL", (-0.22, -0.05, 0)),
        obj("LegR", (0.22, -0.05, 0)),
        obj("Spine", (0, 0.05, 0), (8, 0, 0), children=[
            model("maniacBodyModel", "maniacBody", OVERALLS, (0, -HIPS_Y - 0.05, 0)),
            obj("ArmL", (-0.5, 1.1, 0), (-8, 0, 6), children=[
                model("ArmLUpper", "maniacArmShort", OVERALLS)]),
            obj("ArmR", (0.5, 1.1, 0), (-8, 0, -6), children=[
                # The hand that smashes. It has no collider here: his blow is his attack's, and a
                # second moving volume would cost every step for nothing.
                model("monsterHand", "maniacArmLong", SKIN, layer=SIGHT_SKIP, kids=[
                    # The cleaver in his fist, shown while he sees the player; the attack's
                    # swing of this arm brings it down.
                    obj("maniacHandSmash", FIST, active=False, comps=[
                        sound("maniacSmash", 1.0, min_d=2.0, max_d=35.0),
                        {"type": "ManiacArmSmash", "smashSound": "maniacSmash"}], children=[
                        part("handGrip", (0, 0, 0.08), (0.05, 0.05, 0.22), [0.12, 0.08, 0.05, 1],
                             "cylinder", rot=(90, 0, 0)),
                        part("handBlade", (0, -0.1, 0.38), (0.025, 0.26, 0.42), STEEL)])])]),
            obj("Neck", NECK, children=[
                obj("monsterHeadAnim", (0, 0, 0), comps=[animation(
                    ["ManiacHeadAnim loop length 2"],
                    # A slow tilt and twitch of the head, now and then.
                    ["ManiacHeadAnim Head localEulerAngles %s" % keys(
                        [(0, [0, 0, 0]), (0.8, [6, 0, 12]), (1.0, [6, 8, 14]), (1.2, [6, 0, 12]),
                         (2, [0, 0, 0])])])], children=[
                    # Turning about the neck, drawn from his feet.
                    obj("Head", (0, 0, 0), children=[
                        model("maniacHeadModel", "maniacHead", SKIN, (0, -neck_y, -NECK[2]))]),
                    # His eye: sight and the eye ray start here, looking ahead.
                    obj("yellowRay1", (0, 0.32, 0.3)),
                ]),
            ]),
        ]),
    ])


def clips():
    """From his standing pose: a long stride, breathing, the swing of his right arm (the blow
    falls at about 0.6 s) and a stagger back."""
    P = "ManiacBody/Hips"
    t = [0, 0.25, 0.5, 0.75, 1.0]
    sw = 28
    leg_l = [[sw, 0, 0], [0, 0, 0], [-sw, 0, 0], [0, 0, 0], [sw, 0, 0]]
    leg_r = [[-a[0], 0, 0] for a in leg_l]
    arm_l = [[-8 - a[0] * 0.7, 0, 6] for a in leg_l]
    arm_r = [[-8 + a[0] * 0.5, 0, -6] for a in leg_l]
    bob = [[0, 1.5, 0], [0, 1.56, 0], [0, 1.5, 0], [0, 1.56, 0], [0, 1.5, 0]]
    tracks = [
        "Walk %s/LegL localEulerAngles %s" % (P, keys(zip(t, leg_l))),
        "Walk %s/LegR localEulerAngles %s" % (P, keys(zip(t, leg_r))),
        "Walk %s/Spine/ArmL localEulerAngles %s" % (P, keys(zip(t, arm_l))),
        "Walk %s/Spine/ArmR localEulerAngles %s" % (P, keys(zip(t, arm_r))),
        "Walk %s localPosition %s" % (P, keys(zip(t, bob))),
        "idle %s/Spine localEulerAngles %s" % (P, keys([(0, [8, 0, 0]), (1.5, [11, 0, 0]),
                                                       (3, [8, 0, 0])])),
        "attack %s/Spine/ArmR localEulerAngles %s" % (P, keys(
            [(0, [-8, 0, -6]), (0.35, [-175, 0, -20]), (0.6, [-30, 0, -4]), (1.0, [-8, 0, -6])])),
        "attack %s/Spine localEulerAngles %s" % (P, keys(
            [(0, [8, 0, 0]), (0.35, [-4, -12, 0]), (0.6, [28, 10, 0]), (1.0, [8, 0, 0])])),
        "hurt %s/Spine localEulerAngles %s" % (P, keys(
            [(0, [8, 0, 0]), (0.2, [-18, 0, 6]), (0.8, [-10, 0, 3]), (1.5, [8, 0, 0])])),
        "hurt %s localPosition %s" % (P, keys(
            [(0, [0, 1.5, 0]), (0.2, [0, 1.45, -0.25]), (1.5, [0, 1.5, 0])])),
    ]
    return animation(["Walk loop length 1", "idle loop length 3", "attack length 1",
                      "hurt length 1.5"], tracks)


def rig():
    return obj("ManiacParent", START, tag="Maniac", layer=SIGHT_SKIP, active=False, comps=[
        {"type": "NavMeshAgent", "speed": 3.8, "acceleration": 12, "angularSpeed": 300,
         "stoppingDistance": 0, "radius": 0.5, "height": 3.3},
        # His body volume: what the volumes that move him recognise. A small sphere at his
        # middle, clear of the floor and the walls, so it keeps few pairs as he walks.
        {"type": "SphereCollider", "center": [0, 1.65, 0], "radius": 0.45, "isTrigger": True},
        sound("maniacFootstepsWalk", 0.9, loop=True, min_d=2.0, max_d=30.0),
    ], children=[
        obj("animationHolder", (0, 0, 0), comps=[clips()], children=[
            obj("ManiacBody", (0, 0, 0), children=[body()])]),
        # The door ray, at chest height along his way.
        obj("yellowRay2", (0, 1.8, 0.3)),
        obj("maniacBreathHolder", (0, 3.0, 0.2), comps=[
            sound("maniacBreathSlow", 0.8, loop=True, min_d=1.5, max_d=20.0),
            {"type": "maniacBreath", "slowBreath": "maniacBreathSlow",
             "fastBreath": "maniacBreathFast", "hurtBreath": "maniacBreathHurt",
             "freezedBreath": "maniacBreathFreezed"}]),
        obj("maniacScreamHolder", (0, 3.0, 0.2), comps=[
            sound("maniacSeePlayer", 1.0, min_d=3.0, max_d=40.0),
            {"type": "maniacScream", "seePlayerSound": "maniacSeePlayer",
             "swordHitSound": "swordHit", "screamSound": "ManiacScream"}]),
        obj("soundEffects2Holder", (0, 2.0, 0.3), comps=[
            sound("swordSwing", 1.0, min_d=2.0, max_d=25.0),
            {"type": "soundEffects2", "swordSwingSound": "swordSwing",
             "lumiraPainSound": "lumiraPain", "lumiraDieSound": "lumiraDie"}]),
    ])


def volume(name, center, size, comps, active=None, layer=RAY_SKIP):
    return obj(name, center, None, size, layer=layer, active=active,
               comps=[{"type": "BoxCollider", "isTrigger": True}] + comps)


def wire(w):
    for i, p in enumerate(NAV_MORE):
        w.child("NavPoints", point("Nav%d" % (17 + i), p))
    w.child("Markers", point("ManiacStartPos", START))
    w.child("Rigs", rig())
    # The music of his chase, outside his rig so it can fade out after the day has put him
    # away. It leaves the in-game music's fader alone: her chase is what drives that.
    music = sound("chaseMusic", 0.0, spatial=False, loop=True)
    music["volume"] = 0.0
    w.child("Rigs", obj("ManiacHuntMusic", (0, 0, 0), comps=[
        music, {"type": "FadeHuntMusic", "enabled": False, "huntMusic": "chaseMusic"}]))
    him = {"type": "AIfollow", "player": "Rigs/Player",
           "playerEye": "Rigs/Player/CameraShakeAnim/Main Camera/PlayerEye",
           "animationHolder": MANIAC + "/animationHolder",
           "monsterHeadAnim": MANIAC + "/animationHolder/ManiacBody/Hips/Spine/Neck/monsterHeadAnim",
           "yellowRay1": MANIAC + "/animationHolder/ManiacBody/Hips/Spine/Neck/monsterHeadAnim/yellowRay1",
           "yellowRay2": MANIAC + "/yellowRay2",
           "maniacHandSmash": MANIAC + "/animationHolder/ManiacBody/Hips/Spine/ArmR/monsterHand/maniacHandSmash",
           "monsterHand": MANIAC + "/animationHolder/ManiacBody/Hips/Spine/ArmR/monsterHand",
           "breathSoundHolder": MANIAC + "/maniacBreathHolder",
           "screamSoundHolder": MANIAC + "/maniacScreamHolder",
           "huntMusicHolder": "Rigs/ManiacHuntMusic",
           "startPoint": "Markers/ManiacStartPos", "gameController": "GameController",
           "maniacFootstepsWalk": "maniacFootstepsWalk",
           "maniacFootstepsFollow": "maniacFootstepsFollow",
           # This house's doorways are narrow: he smashes a door from arm's length, not from 6.
           "doorRayLenght": 2.5}
    for k in range(1, 20):
        him["nav%d" % k] = "NavPoints/Nav%d" % k
    w.add(MANIAC, him)
    w.add("GameController", {"type": "secondPursuer", "maniac": MANIAC, "vetla": HER})

    # The wardrobes tell him as well as her.
    for i in (1, 2, 3):
        w.add("Garderob%dInside/gardeTrigger" % i, {
            "type": "maniacLockerTrigger", "maniac": MANIAC, "lockerDoor": w.path_of("door%d" % (6 + i))})

    # The bats, once; the floating head 5 s later.
    bats = w.path_of("Bats/BatsCircle/bats")
    bats_group = w.path_of("SetPieces/Bats")
    head = obj("MomHeadScare", (6.0, ATTIC + 2.4, 3.0), active=False,
               comps=[{"type": "startMomHead", "head": bats_group + "/MomHeadScare/momHeadFly"}],
               children=[obj("momHeadFly", (0, 0, 0), active=False, comps=[
                   {"type": "selfDestructMomFly"},
                   animation(["momHeadFly whenShown length 1"],
                             # Across the attic's east half, from the chimney toward the bats.
                             ["momHeadFly . localPosition %s" % keys(
                                 [(0, [0, 0, 0]), (1, [3.5, 0.4, -4.5])])])], children=[
                   # Her generated head and hair, a size larger than life, so a second of it
                   # across the dark attic reads; her face turned west, to the stairs the player
                   # comes up.
                   obj("momHeadParts", (0, 0, 0), (0, -90, 0), (1.4, 1.4, 1.4), children=[
                       model("momHeadFace", "momHead", [0.62, 0.55, 0.5, 1]),
                       model("momHeadHair", "momHair", [0.1, 0.08, 0.07, 1])])])])
    w.child(bats_group, head)
    w.add(w.path_of("batsTriggerHolder/resetFloorTrigger"), {
        "type": "batsTrigger", "NOS": MANIAC, "bats": bats,
        "nextTrigger": bats_group + "/MomHeadScare"})
    w.add(w.path_of("Bats/destroyBats"), {"type": "destroyBats", "bats": bats})
    w.find(bats)["components"].append(sound("batsFly", 0.8, loop=True, min_d=2.0, max_d=25.0))
    w.find(bats)["components"][-1]["playWhenShown"] = True

    # The mannequin watches him go by.
    w.add(w.path_of("manikinMoveTrigger"), {
        "type": "manikinMove", "manikin": w.path_of("ManikinDoll/ManikinDollHead"),
        "soundEffectsHolder": BANK, "damping": 2})

    # The ghost girl at the cradle.
    lumira = w.path_of("CradleParts/lumira")
    # Her model is one part now: the body's material fades the whole of her, the second stays empty.
    w.add(lumira, {"type": "lumiraAppear", "lumiraMat1": lumira + "/lumiraBody"})
    w.child(lumira, volume("deactivateLumiraTrigger", (0, 1.4, 0), (2.4, 2.8, 2.4),
                           [{"type": "deactivateLumira", "lumira": lumira}]))

    # Teleport volumes: the backyard path sends him to the back corridor ahead of the player;
    # the sauna (her trap) is kept free of him.
    w.child("Markers", point("ManiacTeleportBack", (-6.5, GROUND, 4.5)))
    w.child("Markers", point("ManiacOutOfSauna", (-6.5, GROUND, 7.5)))
    w.child("Markers", volume("teleportMonsterBackyard", (-6.5, GROUND + 1.4, 14.0), (4.0, 2.8, 2.0),
                              [{"type": "TeleportMonster", "monster": MANIAC,
                                "teleportPoint": "Markers/ManiacTeleportBack"}]))
    w.child("Markers", volume("teleportAwaySauna", (-12.0, GROUND + 1.4, 6.0), (5.0, 2.8, 7.0),
                              [{"type": "teleportAwayTrigger", "NOS": MANIAC,
                                "teleportPointNOS": "Markers/ManiacOutOfSauna"}]))
