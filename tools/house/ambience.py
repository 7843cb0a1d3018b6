"""Sound wiring of the house: the effects bank, the area loops and their border volumes, the
night loop, crickets, the forest and the well's water.

Loops are 2D sources that play from load; their fades are the behaviours' job. The area loops
(`backgroundSound`) never go above 0.1. Border volumes come in pairs, one on each side of a
border, so whichever way the player walks through, the side they end on wins.
"""

from shapes import C, CELLAR, GROUND, STAIR_E_X, STAIR_Z, group, obj, r3, renderer, sound, vec

BANK = "SoundHolder"
# The bank's clip fields; each recipe has the field's name.
BANK_CLIPS = ("PCaught", "exitDoorOpen", "playerHit", "hukaSig", "stand", "bedNer", "bedUpp",
              "manakin", "crossbowShoot", "crossbowLoad", "inCoffin", "OutCoffin", "landSound",
              "landBRSound", "fallFloor", "placeTavelbit", "gunShot", "inCar", "outCar",
              "shotgunLoad", "shotgunEmpty", "pickUpLoaded")

# Area loops: (object, recipe, volume at load). The player wakes in the house, so only the house
# loop plays at load; the day start fades soundHolder2 (the room tone, under BGnoiceHolder) up
# from 0.
CELLAR_LOOP, HOUSE_LOOP, OUTSIDE_LOOP = "Sounds/Sound1", "Sounds/Sound2", "Sounds/Sound3"
LOOPS = (
    ("Sound1", "cellarDrone", 0.0),     # the cellar
    ("Sound2", "houseDrone", 0.1),      # the house: the day end fades this one up
    ("Sound3", "windLoop", 0.0),        # outside: the yard and the garage
)
NIGHT = "Sounds/NightSound"


def loop_source(clip, volume, spatial=False, max_d=30.0):
    c = sound(clip, 1.0, spatial=spatial, loop=True, min_d=3.0, max_d=max_d)
    c["volume"] = r3(volume)   # written even at 1 or 0, so the start level is plain in the file
    c["playWhenShown"] = True
    return c


def bank():
    comp = {"type": "soundEffects"}
    for f in BANK_CLIPS:
        sound(f)  # stops the generator when a recipe is missing
        comp[f] = f
    # At the house's middle, one floor up: the bank's one-shots are 3D at this point, and from
    # here they reach every room at a level that still tells near from far.
    return obj(BANK, (0, 2.2, 0), comps=[comp])


def volume(name, centre, size, comps):
    return obj(name, centre, comps=[{"type": "BoxCollider", "size": vec(size), "isTrigger": True}]
               + comps)


def border(name, centre, size, down, up, night=None):
    comps = [{"type": "fadeBGsounds", "Sound1": down, "Sound2": up}]
    if night == "high":
        comps.append({"type": "TriggerNightSoundHigh", "nightSoundHolder": NIGHT})
    elif night == "low":
        comps.append({"type": "TriggerNightSoundLow", "nightSoundHolder": NIGHT})
    return volume(name, centre, size, comps)


def borders():
    g, c = GROUND, CELLAR
    sx = (STAIR_E_X[0] + STAIR_E_X[1]) / 2
    h = 3.0
    out = []
    # Front door (south wall, x 0) and back door (north wall, x -6.5): 1.2 deep on each side.
    for door, x, zwall, s in (("Front", 0.0, -10.0, -1), ("Back", -6.5, 10.0, 1)):
        out.append(border("FadeToOutside%s" % door, (x, g + h / 2, zwall + s * 1.0),
                          (2.4, h, 1.2), HOUSE_LOOP, OUTSIDE_LOOP, "high"))
        out.append(border("FadeToHouse%s" % door, (x, g + h / 2, zwall - s * 1.0),
                          (2.4, h, 1.2), OUTSIDE_LOOP, HOUSE_LOOP, "low"))
    # The crawl hole (kitchen east wall, z -4) into the garage, which counts as outside.
    out.append(border("FadeToOutsideCrawl", (17.6, g + 1.0, -4.0), (0.8, 2.0, 1.6), HOUSE_LOOP,
                      OUTSIDE_LOOP, "high"))
    out.append(border("FadeToHouseCrawl", (15.4, g + 1.0, -4.0), (0.8, 2.0, 1.6), OUTSIDE_LOOP,
                      HOUSE_LOOP, "low"))
    # The cellar stairs: at the foot (the cellar side) and past the top, in the hall.
    out.append(border("FadeToCellar", (sx, c + h / 2, STAIR_Z[0] - 1.0), (2.4, h, 1.2),
                      HOUSE_LOOP, CELLAR_LOOP))
    out.append(border("FadeToHouseCellar", (sx, g + h / 2, STAIR_Z[1] + 1.2), (2.4, h, 1.2),
                      CELLAR_LOOP, HOUSE_LOOP))
    return group("SoundBorders", out)


def sounds():
    kids = [obj(n, (0, 0, 0), comps=[loop_source(clip, v), {"type": "backgroundSound",
                                                              "knappLjud": "knappLjud"}])
            for n, clip, v in LOOPS]
    # The night: rises from 0 to 0.4 as the game starts, then 0.15 indoors and 0.4 outside.
    kids.append(obj("NightSound", (0, 0, 0), comps=[loop_source("nightSounds", 0.0),
                                                    {"type": "FadeNightSound",
                                                     "nightSound": "nightSounds"}]))
    # Crickets in the backyard grass: heard from the yard, faint through the north wall.
    kids.append(obj("Crickets", (2.0, GROUND + 0.3, 24.0),
                    comps=[loop_source("cricketsLoop", 0.0, spatial=True, max_d=28.0),
                           {"type": "fadecrickers"}]))
    # The forest beyond the north fence: shown for 30 s each time the player reaches the edge.
    kids.append(obj("ForestSound", (4.0, GROUND + 2.0, 38.0), active=False,
                    comps=[loop_source("forestLoop", 0.1, spatial=True, max_d=40.0)]))
    kids.append(volume("ForestSoundTrigger", (4.0, GROUND + 1.5, 33.5), (70.0, 3.0, 3.0),
                       [{"type": "triggerForestSound", "soundHolder": "Sounds/ForestSound"}]))
    # The teddy music: silent until her fader (set while the teddy is carried) raises it.
    teddy = loop_source("chaseMusic", 0.0)
    teddy["playWhenShown"] = False
    kids.append(obj("teddyMusicHolder", (0, 0, 0), comps=[teddy, {"type": "fadeUpDownTeddyMusic"}]))
    # The house's room tone under everything: its fader is soundHolder2, which the day start
    # raises and the day end lowers; the second game over hides the holder and so silences it.
    tone = obj("soundHolder2", (0, 0, 0), comps=[loop_source("BGnoice", 0.0),
                                                 {"type": "backgroundSound", "knappLjud": "knappLjud"}])
    kids.append(obj("BGnoiceHolder", (0, 0, 0), children=[tone]))
    kids.append(borders())
    return group("Sounds", kids)


def well_water(y):
    """The water down in the well ring, lapping; WaterMovement shifts its texture."""
    return obj("BrunnWater", (-6.0, y + 1.41, 22.0), None, (2.2, 1, 2.2), comps=[
        renderer("plane", [0.04, 0.07, 0.08, 1]),
        {"type": "WaterMovement", "waterSurface": "Yard/Backyard/Brunn/BrunnWater"},
        loop_source("waterLoop", 0.1, spatial=True, max_d=8.0),
    ])
