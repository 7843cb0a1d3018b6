"""Shared measures, colours and object builders of the house generator.

Every module of tools/house builds its objects with these, so numbers are rounded and keys
ordered the same way everywhere (the output is byte for byte stable).
"""

import math
import os

# ---- measures ---------------------------------------------------------------------------------

CELLAR, GROUND, UPPER, ATTIC = -4.4, 0.0, 4.4, 8.8
SLAB = 0.3           # floor slab thickness; a room's ceiling is the next slab's underside
WALL = 0.3           # wall thickness
DOOR_W, DOOR_H = 2.0, 3.4   # her agent is 0.5 in radius and 2.8 tall; the player 2.76
CRAWL_W, CRAWL_H = 1.6, 2.0  # crouched capsule 1.8 fits, standing 2.76 does not
HOUSE_X = (-15.0, 15.0)
HOUSE_Z = (-10.0, 10.0)
RIDGE = 6.0          # roof ridge height over the attic floor; ridge runs east-west at z = 0

# Stairs: a ramp of 4.4 over 7.6 (30 degrees) under stepped boards. All three flights sit in the
# hall's side strips, x in [-4, -1.6] (up) and [1.6, 4] (down to the cellar, up to the attic).
STAIR_Z = (-1.0, 6.6)
STAIR_W_X = (-4.0, -1.6)
STAIR_E_X = (1.6, 4.0)

# ---- colours (dark old house) -------------------------------------------------------------------

C = {
    "floorWood": [0.24, 0.16, 0.10, 1],
    "floorWorn": [0.20, 0.14, 0.09, 1],
    "wallpaper": [0.34, 0.31, 0.24, 1],
    "wallpaperRose": [0.36, 0.27, 0.25, 1],
    "wallpaperGreen": [0.25, 0.30, 0.24, 1],
    "plaster": [0.38, 0.36, 0.32, 1],
    "ceiling": [0.30, 0.28, 0.24, 1],
    "cellarStone": [0.22, 0.22, 0.21, 1],
    "cellarFloor": [0.17, 0.17, 0.16, 1],
    "saunaWood": [0.42, 0.28, 0.15, 1],
    "tile": [0.30, 0.32, 0.31, 1],
    "exterior": [0.33, 0.10, 0.08, 1],    # old red paint, faded
    "trim": [0.55, 0.52, 0.46, 1],
    "roof": [0.13, 0.12, 0.12, 1],
    "atticBoards": [0.27, 0.20, 0.13, 1],
    "stair": [0.28, 0.18, 0.11, 1],
    "rail": [0.20, 0.13, 0.08, 1],
    "gravel": [0.30, 0.29, 0.27, 1],
    "grass": [0.10, 0.14, 0.09, 1],
    "concrete": [0.26, 0.26, 0.25, 1],
    "fence": [0.18, 0.15, 0.12, 1],
    "stone": [0.33, 0.33, 0.32, 1],
    "darkWood": [0.16, 0.10, 0.07, 1],
    "bedding": [0.48, 0.45, 0.40, 1],
    "blanket": [0.30, 0.12, 0.11, 1],
    "coffin": [0.12, 0.08, 0.06, 1],
    "metal": [0.30, 0.31, 0.33, 1],
    "rust": [0.32, 0.18, 0.10, 1],
    "carBody": [0.20, 0.24, 0.22, 1],
    "glass": [0.03, 0.04, 0.06, 0.7],
    "tyre": [0.06, 0.06, 0.06, 1],
    "bark": [0.12, 0.09, 0.07, 1],
    "pine": [0.05, 0.09, 0.06, 1],
    "lampShade": [0.62, 0.45, 0.25, 1],
    "reset": [0.03, 0.03, 0.04, 1],
}
# Surfaces drawn with a code-made pattern (content/textures/<name>.tex): colour key -> pattern,
# units one repeat covers, and the pattern's mean colour (measured from the built PNGs). The
# box's colour becomes the tint that brings the pattern's mean back to the plain colour, so a
# textured room is as dark as it was with flat colours.
TEXTURED = {
    "floorWood": ("woodFloor", 3.0, (0.225, 0.147, 0.083)),
    "floorWorn": ("woodFloor", 3.0, (0.225, 0.147, 0.083)),
    "atticBoards": ("woodFloor", 3.0, (0.225, 0.147, 0.083)),
    "stair": ("woodFloor", 2.4, (0.225, 0.147, 0.083)),
    "wallpaper": ("wallpaperOld", 2.5, (0.312, 0.296, 0.184)),
    "wallpaperGreen": ("wallpaperOld", 2.5, (0.312, 0.296, 0.184)),
    "wallpaperRose": ("wallpaperStained", 2.5, (0.251, 0.134, 0.099)),
    "plaster": ("plaster", 4.0, (0.449, 0.428, 0.373)),
    "ceiling": ("plaster", 4.0, (0.449, 0.428, 0.373)),
    "cellarStone": ("stone", 3.0, (0.259, 0.253, 0.225)),
    "cellarFloor": ("concrete", 4.0, (0.249, 0.252, 0.237)),
    "concrete": ("concrete", 4.0, (0.249, 0.252, 0.237)),
    "stone": ("stone", 2.0, (0.259, 0.253, 0.225)),
    "saunaWood": ("woodPanel", 2.0, (0.329, 0.228, 0.131)),
    "exterior": ("faluRed", 3.0, (0.27, 0.091, 0.063)),
    "roof": ("roofTiles", 3.0, (0.186, 0.095, 0.057)),
    "gravel": ("gravel", 4.0, (0.22, 0.204, 0.176)),
    "grass": ("grass", 6.0, (0.087, 0.15, 0.046)),
    "darkWood": ("woodDark", 2.0, (0.181, 0.11, 0.055)),
    "fence": ("woodDark", 2.0, (0.181, 0.11, 0.055)),
    "rust": ("metalRust", 2.0, (0.245, 0.2, 0.173)),
    "metal": ("metalRust", 2.0, (0.245, 0.2, 0.173)),
}
_BY_COLOUR = {tuple(C[k]): k for k in TEXTURED}

LAMP = [1.0, 0.72, 0.42, 1]
MOON = [0.45, 0.52, 0.70, 1]


def r3(v):
    """Rounds for the file: short, stable numbers (no -0)."""
    x = round(float(v), 4)
    if x == 0:
        return 0
    if x == int(x):
        return int(x)
    return x


def vec(v):
    return [r3(x) for x in v]


# ---- objects ------------------------------------------------------------------------------------

def obj(name, pos=None, rot=None, scale=None, tag=None, layer=None, active=None, comps=None,
        children=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if layer is not None:
        o["layer"] = layer
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = vec(pos)
    if rot is not None and any(rot):
        o["rotation"] = vec(rot)
    if scale is not None:
        o["scale"] = vec(scale)
    if comps:
        o["components"] = comps
    if children is not None:
        o["children"] = children
    return o


def renderer(mesh, color, shader=None):
    c = {"type": "MeshRenderer", "mesh": mesh, "color": vec(color)}
    if shader:
        c["shader"] = shader
    return c


def textured(comp, size):
    """Gives a box renderer of a textured colour its pattern, repeated by the box's two largest
    sides, and the tint that keeps its mean colour."""
    key = _BY_COLOUR.get(tuple(comp["color"]))
    if not key or "shader" in comp:
        return comp
    tex, unit, mean = TEXTURED[key]
    base = C[key]
    comp["color"] = vec([min(1.5, base[i] / mean[i]) for i in range(3)] + [base[3]])
    comp["texture"] = tex
    a, b = sorted((abs(v) for v in size), reverse=True)[:2]
    comp["textureScale"] = vec([max(1, round(a / unit)), max(1, round(b / unit))])
    return comp


def box(name, center, size, color, tag=None, solid=True, nav=True, rot=None):
    """A box shape; solid ones collide and (unless nav is off) shape the walkable mesh."""
    comps = [textured(renderer("box", color), size)]
    if solid:
        col = {"type": "BoxCollider"}
        if nav:
            col["navStatic"] = True
        comps.append(col)
    return obj(name, center, rot, size, tag=tag, comps=comps)


def span(name, x0, x1, y0, y1, z0, z1, color, **kw):
    """A box from its corners."""
    return box(name, ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2),
               (x1 - x0, y1 - y0, z1 - z0), color, **kw)


def cylinder(name, center, diameter, height, color, solid=True, nav=True):
    comps = [renderer("cylinder", color)]
    if solid:
        # The collider primitive is radius 0.5, height 2: half the render cylinder's height scale.
        col = {"type": "MeshCollider", "primitive": "cylinder"}
        if nav:
            col["navStatic"] = True
        comps.append(col)
        return obj(name, center, None, (diameter, height, diameter), comps=[comps[0]], children=[
            obj(name + "Collider", (0, 0, 0), None, (1, 0.5, 1), comps=[comps[1]])])
    return obj(name, center, None, (diameter, height, diameter), comps=comps)


def point(name, pos, rot=None):
    """An empty marker: a place other parts look up by name."""
    return obj(name, pos, rot)


def lamp(name, pos, intensity=1.1, rng=11.0, shade=True):
    """A dim warm bulb: a point light with a small glowing shade."""
    comps = [{"type": "Light", "lightType": "point", "color": LAMP, "intensity": intensity,
              "range": rng}]
    kids = []
    if shade:
        kids.append(obj(name + "Shade", (0, 0.25, 0), None, (0.5, 0.35, 0.5),
                        comps=[renderer("sphere", C["lampShade"], "Unlit/Color")]))
    return obj(name, pos, comps=comps, children=kids)


def group(name, children, pos=None):
    return obj(name, pos, children=children)


# ---- components the openables and rigs share ----------------------------------------------------

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SOUNDS = os.path.join(ROOT, "content", "sounds")


def sound(clip, volume=1.0, spatial=True, loop=False, min_d=1.5, max_d=30.0):
    """An audio source for one clip; the generator stops if the clip has no recipe."""
    if not os.path.isfile(os.path.join(SOUNDS, clip + ".sfx")):
        raise SystemExit("tools/house: no sound recipe content/sounds/%s.sfx" % clip)
    c = {"type": "AudioSource", "clip": clip}
    if volume != 1.0:
        c["volume"] = r3(volume)
    if loop:
        c["loop"] = True
    c["spatial"] = spatial
    if spatial:
        c["minDistance"] = r3(min_d)
        c["maxDistance"] = r3(max_d)
    return c


def keys(pairs):
    """Keyframes as the clip text wants them: time=v1,v2,..."""
    return " ".join("%s=%s" % (r3(t), ",".join(str(r3(x)) for x in v)) for t, v in pairs)


def animation(clips, tracks, events=()):
    c = {"type": "Animation", "clips": list(clips), "tracks": list(tracks)}
    if events:
        c["events"] = list(events)
    return c


def yaw_of(d):
    """The yaw (degrees) that turns local +x onto the x-z direction d."""
    return math.degrees(math.atan2(-d[1], d[0]))
