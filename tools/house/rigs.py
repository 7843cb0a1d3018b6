"""The player's rig, her rig and the game controller: names, nesting, cameras, capsule, agent,
ray origins, her body from primitives and its keyframed poses. Behaviours come later.

Layers: her body, hit and sight volumes and the player's capsule are on layer 10, which her
sight line skips, so the first thing it meets on the player is the eye object "PlayerEye"
(layer 0). The player's own rays start inside their capsule and eye, which rays never hit.
"""

from shapes import C, animation, keys, obj, r3, renderer, sound

SIGHT_SKIP = 10        # her sight line skips this layer
STAND_H = 2.76         # the player's capsule, standing
HEAD_Y = 0.786         # "CameraShakeAnim" over the capsule's centre, standing

SKIN = [0.7, 0.66, 0.6, 1]          # pale, greyish
DRESS = [0.14, 0.12, 0.12, 1]
SHAWL = [0.2, 0.17, 0.15, 1]
STOCKING = [0.06, 0.05, 0.05, 1]
SHOE = [0.04, 0.03, 0.03, 1]
HAIR = [0.62, 0.62, 0.6, 1]
EYE_GREY = [0.588, 0.588, 0.588, 1]


def ray(name, pos=(0, 0, 0), rot=None, active=None):
    """An empty whose position and forward are where a behaviour casts its ray from."""
    return obj(name, pos, rot, active=active)


def camera_clips():
    """The view's own moves: three head-bob loops (a footfall event at each low point), the
    flinch and the collapse. All start and end at the rest pose (0, 0, 0)."""
    def bob(name, length, dip, sway, roll, limp=1.0):
        t = length
        pos = [(0, [0, 0, 0]), (t * 0.25, [sway, -dip, 0]), (t * 0.5, [0, 0, 0]),
               (t * 0.75, [-sway, -dip * limp, 0]), (t, [0, 0, 0])]
        rot = [(0, [0, 0, 0]), (t * 0.25, [0, 0, roll]), (t * 0.5, [0, 0, 0]),
               (t * 0.75, [0, 0, -roll * limp]), (t, [0, 0, 0])]
        return (["%s . localPosition %s" % (name, keys(pos)),
                 "%s . localEulerAngles %s" % (name, keys(rot))],
                ["%s %s step" % (name, r3(t * 0.25)), "%s %s step" % (name, r3(t * 0.75))])
    tracks, events = [], []
    for args in (("HeadBobAnimation", 1.0, 0.07, 0.03, 0.6),          # an ordinary walk
                 ("HeadBobAnimation2", 1.1, 0.1, 0.05, 1.5),          # day 2: tired, swaying
                 ("HeadBobAnimation3", 1.2, 0.09, 0.04, 1.0, 1.8)):   # day 3: a limp
        tr, ev = bob(*args)
        tracks += tr
        events += ev
    # A finger caught in the fan: a jerk back and aside.
    tracks.append("playerHurt . localEulerAngles %s" % keys(
        [(0, [0, 0, 0]), (0.1, [-8, 4, 6]), (0.6, [0, 0, 0])]))
    # Caught or fallen: the view drops to the floor and rolls onto its side.
    floor = -(HEAD_Y + STAND_H / 2) + 0.25
    tracks.append("PlayerDie . localPosition %s" % keys(
        [(0, [0, 0, 0]), (0.4, [0, -0.5, 0.05]), (1.2, [0.1, floor, 0.15]), (2, [0.1, floor, 0.15])]))
    tracks.append("PlayerDie . localEulerAngles %s" % keys(
        [(0, [0, 0, 0]), (0.4, [10, 0, 15]), (1.2, [-10, 0, 80]), (2, [-10, 0, 80])]))
    return animation(["HeadBobAnimation loop length 1", "HeadBobAnimation2 loop length 1.1",
                      "HeadBobAnimation3 loop length 1.2", "playerHurt length 0.6",
                      "PlayerDie length 2"], tracks, events)


def player(spawn, bed):
    """The player root (hidden until the day opening shows it) and the bed view (shown)."""
    sx, sy, sz = spawn
    head = obj("CameraShakeAnim", (0, HEAD_Y, 0), children=[
        obj("Main Camera", (0, 0, 0), tag="MainCamera", comps=[
            {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.05, "farClipPlane": 35},
            {"type": "AudioListener"},
            # The footsteps' source: indoor steps first; the others come with their behaviour.
            sound("footstepConcrete1", 0.6, spatial=False),
            camera_clips(),
        ], children=[
            obj("HandHolder", (0.55, -0.45, 0.9), comps=[sound("plockaUppObject", 0.8,
                                                               spatial=False)], children=[
                ray("SeeRay", (-0.55, 0.45, -0.9)),              # back at the eye: the view ray
                obj("dropPoint", (-0.55, -0.4, 0.6)),
                obj("dropPointPlanka", (-0.55, -0.4, 1.4)),
            ]),
            ray("doorRay"),
            ray("shootRay", active=False),
            ray("shootArrowRay", active=False),
            ray("seeBearTrapRay"),
            obj("brunnsvevsHolder", (0, 0, 0), children=[ray("vevRay")]),
            # Her sight line ends here: a small sphere round the eye that rays can hit.
            obj("PlayerEye", (0, 0, 0), None, (0.3, 0.3, 0.3), comps=[
                {"type": "SphereCollider", "radius": 0.5, "isTrigger": True, "rayTarget": True}]),
        ]),
    ])
    root = obj("Player", (sx, sy + STAND_H / 2, sz), (0, 180, 0), tag="Player", layer=SIGHT_SKIP,
               active=False, comps=[{
                   "type": "CharacterController", "height": STAND_H, "radius": 0.5,
                   # Thresholds and sills up to 0.4; the flights are 30 degree ramps.
                   "stepOffset": 0.4, "slopeLimit": 45, "skinWidth": 0.04}],
               children=[
                   ray("checkGround", (0, -STAND_H / 2 + 0.05, 0), (90, 0, 0)),
                   head,
                   obj("FallsoundHolder", (0, 0, 0), comps=[sound("fallWindSound", 0.8,
                                                                  spatial=False)]),
               ])
    bx, by, bz = bed
    lying = [0, 0.2, 0]
    # The bed view: lying on the pillow looking at the ceiling, sitting up, then standing.
    def getting_up(name, length, tilt):
        # Ends where the day puts the player: the eye over PlayerStartPos, facing the room.
        t1, t2 = length * 0.55, length
        stand = [bz - sz, sy + STAND_H / 2 + HEAD_Y - by, sx - bx]
        return ["%s playerInBedCam localPosition %s" % (name, keys(
                    [(0, lying), (t1, [0.5, 0.45, -0.3]), (t2, stand)])),
                "%s playerInBedCam localEulerAngles %s" % (name, keys(
                    [(0, [-80, 0, tilt]), (t1, [15, 60, tilt * 0.5]), (t2, [0, 90, 0])]))]
    bed_view = obj("playerInBed", (bx, by, bz), (0, 90, 0), children=[
        obj("playerBedAnim", (0, 0, 0), comps=[animation(
            ["PlayerInBed length 6", "PlayerInBed2 length 7", "PlayerInBed3 length 8"],
            getting_up("PlayerInBed", 6, 0) + getting_up("PlayerInBed2", 7, 8)
            + getting_up("PlayerInBed3", 8, -12))], children=[
            obj("playerInBedCam", lying, (-80, 0, 0), comps=[
                {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.05, "farClipPlane": 35},
                {"type": "AudioListener"}]),
        ]),
    ])
    return [root, bed_view]


# ---- her --------------------------------------------------------------------------------------

def part(name, pos, scale, color, mesh="box", rot=None, kids=None):
    return obj(name, pos, rot, scale, comps=[renderer(mesh, color)], children=kids)


def model(name, mesh, color, kids=None):
    """A part of her model (content/models, made by tools/models/vetla.py in the space of the
    transform it hangs from), so it moves with the clips that move that transform."""
    return obj(name, (0, 0, 0), comps=[renderer(mesh, color)], children=kids)


def vetla_body():
    """A tall, hunched old woman: long dark dress, a shawl over the hump of her back, thin arms
    with long fingers, grey hair in a bun, a pale gaunt face. The body is 2.9 tall standing
    straight; the stoop brings her crown to about 2.7. The transforms the clips move are the
    empties (Hips, LegL, LegR, Spine, ArmL, ArmR, Neck); the meshes hang from them."""
    hips = obj("Hips", (0, 1.35, 0), children=[
        model("Skirt", "vetlaSkirt", DRESS),
        obj("LegL", (-0.17, -0.1, 0), children=[
            model("ShinL", "vetlaLeg", STOCKING), model("FootL", "vetlaShoe", SHOE)]),
        obj("LegR", (0.17, -0.1, 0), children=[
            model("ShinR", "vetlaLeg", STOCKING), model("FootR", "vetlaShoe", SHOE)]),
        # The spine leans her forward; shoulders, arms and head hang from it.
        obj("Spine", (0, 0.05, 0), (22, 0, 0), children=[
            model("Torso", "vetlaTorso", DRESS),
            model("Shawl", "vetlaShawl", SHAWL),
            obj("ArmL", (-0.31, 0.88, 0), (-10, 0, 8), children=[
                model("ArmLUpper", "vetlaSleeveL", DRESS), model("HandL", "vetlaHandL", SKIN)]),
            obj("ArmR", (0.31, 0.88, 0), (-10, 0, -8), children=[
                model("ArmRUpper", "vetlaSleeveR", DRESS), model("HandR", "vetlaHandR", SKIN)]),
            # The neck juts forward with the stoop; the head is cocked back on it (in the mesh),
            # so her face looks ahead.
            obj("Neck", (0, 1.05, 0.02), (18, 0, 0), children=[
                model("Head", "vetlaHead", SKIN),
                model("Hair", "vetlaHair", HAIR),
                # Both eyes are one renderer so one colour change turns them red.
                model("Hollows", "vetlaShadows", [0.05, 0.035, 0.035, 1]),
                model("VetlaEyeColor", "vetlaEyes", EYE_GREY),
                obj("VetlaEyes", (0, 0.24, 0.24), comps=[
                    # Her view cone as a camera; it is for looking through, never drawn.
                    {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.1,
                     "farClipPlane": 28, "depth": -1, "enabled": False}]),
                obj("vetlaEye", (0, 0.24, 0.2)),
            ]),
        ]),
    ])
    return hips


def _walk_tracks():
    # One cycle, 1 s at speed 1: legs swing, arms counter, the body bobs twice.
    sw, t = 22, [0, 0.25, 0.5, 0.75, 1.0]
    legL = [[sw, 0, 0], [0, 0, 0], [-sw, 0, 0], [0, 0, 0], [sw, 0, 0]]
    legR = [[-a[0], 0, 0] for a in legL]
    armL = [[-10 - a[0] * 0.6, 0, 8] for a in legL]
    armR = [[-10 + a[0] * 0.6, 0, -8] for a in legL]
    bob = [[0, 1.35, 0], [0, 1.4, 0], [0, 1.35, 0], [0, 1.4, 0], [0, 1.35, 0]]
    # Her weight: at each footfall the stooped back sags further and rolls over the foot that
    # takes it, the head bobbing against it.
    spine = [[25, 0, 3], [21, 0, 0], [25, 0, -3], [21, 0, 0], [25, 0, 3]]
    neck = [[15, 0, -2], [18, 0, 0], [15, 0, 2], [18, 0, 0], [15, 0, -2]]
    P = "VetlaBody/Hips"
    return [
        "Walk %s/Spine localEulerAngles %s" % (P, keys(zip(t, spine))),
        "Walk %s/Spine/Neck localEulerAngles %s" % (P, keys(zip(t, neck))),
        "Walk %s/LegL localEulerAngles %s" % (P, keys(zip(t, legL))),
        "Walk %s/LegR localEulerAngles %s" % (P, keys(zip(t, legR))),
        "Walk %s/Spine/ArmL localEulerAngles %s" % (P, keys(zip(t, armL))),
        "Walk %s/Spine/ArmR localEulerAngles %s" % (P, keys(zip(t, armR))),
        "Walk %s localPosition %s" % (P, keys(zip(t, bob))),
    ]


def _poses():
    """Every clip starts from her standing pose (hips at 1.35, spine 22 and neck 18 degrees
    forward, arms a little out), so a clip played after another does not jump."""
    P = "VetlaBody/Hips"
    tracks = []

    def clip(name, moves):
        """moves: {target property: [(time, value), ...]} on top of the standing pose."""
        for tp, ks in moves.items():
            tracks.append("%s %s %s" % (name, tp, keys(ks)))

    neck = "%s/Spine/Neck localEulerAngles" % P
    spine = "%s/Spine localEulerAngles" % P
    hips_p = "%s localPosition" % P
    hips_r = "%s localEulerAngles" % P
    arm_r = "%s/Spine/ArmR localEulerAngles" % P
    arm_l = "%s/Spine/ArmL localEulerAngles" % P
    clip("idle", {spine: [(0, [22, 0, 0]), (1.5, [24, 0, 0]), (3, [22, 0, 0])],
                  neck: [(0, [18, 0, 0]), (1.5, [16, 0, 0]), (3, [18, 0, 0])]})
    clip("Look", {neck: [(0, [18, 0, 0]), (1.5, [12, -55, 0]), (3.5, [12, -55, 0]),
                         (5, [12, 55, 0]), (7, [12, 55, 0]), (8, [18, 0, 0])],
                  spine: [(0, [22, 0, 0]), (1.5, [18, -15, 0]), (5, [18, 15, 0]), (8, [22, 0, 0])]})
    # Bending down to peer under a bed: knees give, back folds, head turns sideways.
    clip("lookBed", {hips_p: [(0, [0, 1.35, 0]), (0.8, [0, 0.95, -0.2]), (1.7, [0, 0.95, -0.2])],
                     spine: [(0, [22, 0, 0]), (0.8, [80, 0, 0]), (1.7, [80, 0, 0])],
                     neck: [(0, [18, 0, 0]), (0.8, [-20, 0, 25]), (1.7, [-20, 0, 25])],
                     arm_r: [(0, [-10, 0, -8]), (0.8, [-60, 0, -20]), (1.7, [-60, 0, -20])]})
    # Hit by a dart: she staggers, sinks to her knees and tips over onto her side.
    clip("arrowHit", {hips_p: [(0, [0, 1.35, 0]), (0.6, [0, 1.3, -0.15]), (1.6, [0, 0.75, -0.2]),
                               (2.4, [0, 0.4, -0.3]), (3.0, [0, 0.3, -0.3])],
                      hips_r: [(0, [0, 0, 0]), (1.6, [0, 0, 0]), (2.4, [0, 0, 60]), (3.0, [0, 0, 85])],
                      spine: [(0, [22, 0, 0]), (0.6, [-10, 0, 0]), (1.6, [40, 0, 0]), (3.0, [30, 0, 0])],
                      neck: [(0, [18, 0, 0]), (0.6, [-25, 0, 0]), (3.0, [30, 0, 10])]})
    # The strike: the right arm rises behind her head and comes down hard at 0.6 s.
    clip("Hit", {arm_r: [(0, [-10, 0, -8]), (0.4, [-170, 0, -15]), (0.6, [-40, 0, -5]),
                         (1.2, [-10, 0, -8])],
                 spine: [(0, [22, 0, 0]), (0.4, [10, 0, 0]), (0.6, [35, 0, 0]), (1.2, [22, 0, 0])],
                 arm_l: [(0, [-10, 0, 8]), (0.6, [-30, 0, 15]), (1.2, [-10, 0, 8])]})
    return tracks


def vetla(start):
    """Her root: agent, body trigger; under it her animated body, eyes, rays and sound holders."""
    hit = {"type": "BoxCollider", "isTrigger": True, "rayTarget": True}
    kinematic = {"type": "Rigidbody", "isKinematic": True, "useGravity": False}
    # What darts and shot hit: head and body, each a kinematic body so the shotgun counts it.
    hit_volumes = [
        obj("VetlaHitBody", (0, 1.2, 0.05), None, (0.8, 1.9, 0.7), tag="vetla", layer=SIGHT_SKIP,
            comps=[hit, kinematic]),
        obj("VetlaHitHead", (0, 2.45, 0.35), None, (0.45, 0.5, 0.45), tag="vetla",
            layer=SIGHT_SKIP, comps=[hit, kinematic]),
    ]
    body_anim = obj("animationHolder", (0, 0, 0), comps=[
        animation(["Walk loop length 1", "idle loop length 3", "Look length 8",
                   "lookBed length 1.7", "arrowHit length 3", "Hit length 1.2"],
                  _walk_tracks() + _poses(),
                  # Her footfalls: the heel of each foot at the bottom of the bob.
                  ["Walk 0 step", "Walk 0.5 step"]),
        sound("footstepVetla1", 0.9, min_d=2.0, max_d=30.0),
    ], children=[
        # Her hit volumes go with her visible body: knocked out (the body hidden) nothing of her
        # stands in the way of a look or a shot.
        obj("VetlaBody", (0, 0, 0), children=[vetla_body(), obj("bearTrapSP", (0, 0.1, 1.0))]
            + hit_volumes),
    ])
    root = obj("VetlaParent", start, tag="vetla", layer=SIGHT_SKIP, comps=[
        {"type": "NavMeshAgent", "speed": 1.2, "acceleration": 8, "angularSpeed": 240,
         "stoppingDistance": 0, "radius": 0.5, "height": 2.8},
        # Her body volume: the player inside it is near her.
        {"type": "CapsuleCollider", "center": [0, 1.4, 0], "radius": 0.7, "height": 2.8,
         "isTrigger": True},
    ], children=[
        body_anim,
        # Close sight: the player in front of her within arm's reach is seen whatever the light.
        obj("vetlaSeePlayerTrigger", (0, 1.4, 1.6), None, (2.0, 2.8, 2.4), layer=SIGHT_SKIP,
            comps=[{"type": "BoxCollider", "isTrigger": True}]),
        ray("doorRay", (0, 1.6, 0.3)),
        ray("checkGround", (0, 0.3, 0), (90, 0, 0)),
        obj("vetlaSounds", (0, 2.3, 0.2), comps=[sound("Glaugh1", 0.9, min_d=2.0, max_d=30.0),
                                                 sound("skratt", 1.0, min_d=2.0, max_d=35.0)]),
    ])
    return root


def game_controller():
    return obj("GameController", (0, 0, 0))
