"""How a game ends, and what the house puts back: the game-over sequences (`playerDead`), the house
reset (`furnitureControlls`), her return after a knock-out (`vetlaRestart` on the game controller,
`RagdollFade` on both limp bodies), the timed texts and the random places of the crowbar and can.

Designer's values chosen here:
- the game-over's black screen starts at the day opening's rate (0.5) until the sequences set
  their own;
- the blood over the game-over pictures is a third of full (overlay alpha 0.17);
- the game-over text is hidden at load and fully coloured, so showing it shows it;
- a limp body lies 20 s before it fades (15 s on Extreme, as the code says) and fades for 3 s;
- the second view of the first game over, `gameOverCam2`, stands in the bedroom's south-east
  corner and looks at the bed, where she bends over him; she stands at the bed's south side.
"""

from shapes import UPPER, obj

GC = "Rigs/GameController"
HER = "Rigs/VetlaParent"
BODY = HER + "/animationHolder/VetlaBody"
PLAYER = "Rigs/Player"
UI = "Interface"

BLACK_SPEED = 0.5
BLOOD_END_ALPHA = 0.17
RAGDOLL_LIES = 20.0
RAGDOLL_FADES = 3.0

# The house reset's rows: (name in the house, template field, home field), in the reset's order.
RESTORABLES = [
    ("LitetBordVR", "bordVR", "bordVRPos"), ("LampaVR", "lampaVR", "lampaVRPos"),
    ("TavlaVR", "TavlaVR", "TavlaVRPos"), ("RumBVTavla", "TavlaRumBV", "TavlaRumBVPos"),
    ("RumBVLampa", "LampaRumBV", "LampaRumBVPos"),
    ("LjusstakeHall", "LjusstakeHall", "LjusstakeHallPos"),
    ("LjusstakeHall2", "LjusstakeHall2", "LjusstakeHallPos2"),
    ("LjusstakeCellar", "LjusstakeCellar", "LjusstakeCellarPos"),
    ("LitenTavla1", "LitenTavla1", "LitenTavla1Pos"), ("LitenTavla2", "LitenTavla2", "LitenTavla2Pos"),
    ("LitenTavla3", "LitenTavla3", "LitenTavla3Pos"), ("TavlaSR1", "TavlaSR1", "TavlaSR1Pos"),
    ("ChairSR1", "ChairSR1", "ChairSR1Pos"), ("Galge", "Galge", "GalgePos"),
    ("LampaSR2", "LampaSR2", "LampaSR2Pos"), ("LitetBordSR3", "LitetBordSR3", "LitetBordSR3Pos"),
    ("TavlaSR3", "TavlaSR3", "TavlaSR3Pos"), ("TavlaKitchen", "TavlaKitchen", "TavlaKitchenPos"),
    ("Tallrik1", "Tallrik1", "Tallrik1Pos"), ("Tallrik2", "Tallrik2", "Tallrik2Pos"),
    ("Tallrik3", "Tallrik3", "Tallrik3Pos"), ("GallerDoor", "GallerDoor", "GallerDoorPos"),
    ("WoodenBox", "WoodenBox", "WoodenBoxPos"), ("Pedistal", "Pedistal", "PedistalPos"),
    ("ManikinDoll", "Manikin", "ManikinPos"), ("MetalCanOuthouse", "BurkOH", "BurkOHPos"),
]

# The five-second messages (she is out cold, one text per level; an extra lock; an extra day).
MESSAGES = ["vetlaGoneText1", "vetlaGoneText2", "vetlaGoneText3", "vetlaGoneText4",
            "playerGetExtraDay", "ExtraLockOnDoorText"]


def behaviour(w, name, ctype):
    """The behaviour of this type on the object, added when nobody has put it there yet."""
    for c in w.find(name).get("components", []):
        if c["type"] == ctype:
            return c
    return w.add(name, {"type": ctype})


def component_of(o, ctype):
    for c in o.get("components", []):
        if c["type"] == ctype:
            return c
    raise SystemExit("wire_ends: no %s on %r" % (ctype, o["name"]))


def path_in(root, name, prefix=""):
    """The path of a named part inside a template, from its root."""
    for k in root.get("children", []):
        p = prefix + k["name"]
        if k["name"] == name:
            return p
        hit = path_in(k, name, p + "/")
        if hit:
            return hit
    return None


def wire_game_over(w):
    sets = w.path_of("GameOverSets")
    # She stands at the bed's side, not behind its headboard, and the view from the bed lies on
    # the pillow (it was inside the mattress), looking up at her.
    for name in ("Markers/VetlaEndPos", "GameOverSets/vetlaOverPlayer"):
        w.find(name)["position"] = [10.8, UPPER, 5.9]
        w.find(name)["rotation"] = [0, 0, 0]
    w.find("GameOverSets/cam1")["position"] = [10.3, UPPER + 2.1, 7.6]
    w.find("GameOverSets/cam1")["rotation"] = [-35, 165, 0]
    # The second view of the first game over: from the room's corner onto the bed and her.
    w.child(sets, obj("gameOverCam2", (13.5, UPPER + 2.8, 2.5), (16, -36, 0), active=False, comps=[
        {"type": "Camera", "fieldOfView": 60, "nearClipPlane": 0.05, "farClipPlane": 35},
        {"type": "AudioListener"}]))
    # She bends down when shown (the sequence sets the clip's speed).
    anim = component_of(w.find("vetlaOverPlayerAnim"), "Animation")
    anim["clips"] = [c + " whenShown" if c.startswith("VetlaEnd") and "whenShown" not in c else c
                     for c in anim["clips"]]
    blood = component_of(w.find(UI + "/bloodscreenEnd"), "OverlayImage")
    blood["color"][3] = BLOOD_END_ALPHA
    w.find(UI + "/bloodscreenEnd")["active"] = False
    text = w.find(UI + "/gameOverText")
    text["active"] = False
    component_of(text, "TextLabel")["color"][3] = 1
    # The guillotine's view: lying on the block a step back from the blade, so the blade and her
    # at the rope are both in the picture, under a brighter lamp.
    w.find("endScene2/cam2")["position"] = [0.0, 0.45, -1.3]
    component_of(w.find("endScene2/endScene2Lamp"), "Light")["intensity"] = 1.8
    # The blade's sound starts when the sequence shows its holder.
    component_of(w.find("endScene2/giljoSoundHolder"), "AudioSource")["playWhenShown"] = True
    w.add(w.path_of("endSoundHolder"), {"type": "endSound", "playerEnd": "playerEnd"})
    w.add(GC, {
        "type": "playerDead", "blackScreen": UI + "/blackScreenTexture",
        "blackScreenTexture": UI + "/blackScreenTexture", "fadeBlackSpeed": BLACK_SPEED,
        "cam1": w.path_of("GameOverSets/cam1"), "cam2": sets + "/gameOverCam2",
        "endScene2": w.path_of("endScene2"), "player": PLAYER, "vetla": HER,
        "vetlaOverPlayer": w.path_of("vetlaOverPlayer"),
        "vetlaOverPlayerAnim": w.path_of("vetlaOverPlayerAnim"),
        "VetlaEndPos": "Markers/VetlaEndPos", "cellarDoor": w.path_of("cellarDoor"),
        "gameController": GC, "bloodscreenEnd": UI + "/bloodscreenEnd",
        "gameOverText": UI + "/gameOverText", "gameOverTexture": UI + "/gameOverText",
        "soundHolder": w.path_of("endSoundHolder"), "musicHolder": "Sounds/musicHolder",
        "BGnoiceHolder": "Sounds/BGnoiceHolder", "playerInBed": "Rigs/playerInBed",
        "giljoAnimHolder": w.path_of("endScene2/giljoAnimHolder"),
        "giljoSoundHolder": w.path_of("endScene2/giljoSoundHolder"),
        "vetlaAnimHolder": w.path_of("endScene2/vetlaAnimHolder"),
    })


def wire_reset(w):
    reset = behaviour(w, GC, "furnitureControlls")
    for name, templ, home in RESTORABLES:
        reset[templ] = name
        reset[home] = "Markers/HomePoints/" + home


def wire_return(w):
    restart = behaviour(w, GC, "vetlaRestart")
    restart.update({"Vetla": HER, "VetlaBody": BODY})
    for i in (1, 2, 3, 4):
        restart["VetlaStartPos%d" % i] = "Markers/VetlaStartPos%d" % i
    for file in ("vetlaRagdoll", "vetlaForceRagdoll"):
        t = w.prefab(file)
        fade = {"type": "RagdollFade", "fadeStartTime": RAGDOLL_LIES, "timerCount": RAGDOLL_FADES,
                "rend": path_in(t, "Dress"), "ragdollTexture": path_in(t, "Dress")}
        for field, part in (("leg1Texture", "Leg1"), ("leg2Texture", "Leg2"), ("Hair", "Hair"),
                            ("Eyes", "Eyes"), ("Tand", "Tand"), ("Bat", "Bat")):
            p = path_in(t, part)
            if not p:
                raise SystemExit("wire_ends: no %r in the template %r" % (part, file))
            fade[field] = p
        t.setdefault("components", []).append(fade)


def wire_texts(w):
    for name in MESSAGES:
        path = UI + "/MessageTexts/" + name
        behaviour(w, path, "VetlaGoneText")["text"] = path
        # Its behaviour sits on the text's own object, which must stay shown for it to run:
        # the label is what is switched on and off.
        o = w.find(path)
        o["active"] = True
        component_of(o, "TextLabel")["enabled"] = False
    # The day-2 hint hides itself again.
    behaviour(w, UI + "/HintTexts/haveToLeaveText", "TextInactive2")


def wire_places(w):
    places = "House/Mechanisms/RandomPlaces/"
    kofot = {"type": "RandomKofotPlace"}
    for i in (1, 2, 3):
        kofot["kofotPlace%d" % i] = w.path_of(places + "kofotPlace%d" % i)
    dunk = {"type": "RandomDunkPlace"}
    for i in (1, 2, 3, 4):
        dunk["dunkPlace%d" % i] = w.path_of(places + "dunkPlace%d" % i)
    w.add(GC, kofot)
    w.add(GC, dunk)
    trig = w.path_of("batsTriggerHolder/resetFloorTrigger")
    w.add(trig, {"type": "resetFloorTrigger", "bats": w.path_of("BatsCircle/bats"),
                 "triggerHolder": w.path_of("batsTriggerHolder")})


def wire(w):
    wire_game_over(w)
    wire_reset(w)
    wire_return(w)
    wire_texts(w)
    wire_places(w)
