#!/usr/bin/env python3
"""Writes the menu and ending scenes, content/scenes/Menu.json and content/scenes/EndScene.json.

This file is the truth; its output is committed. Run it after any change:
    python3 tools/menu/generate.py              # writes both scenes
    python3 tools/menu/generate.py --check      # exit 1 if a committed scene differs
    python3 tools/menu/generate.py --show NAME --out FILE
                                                # the menu with screen NAME opened (for pictures)
Standard library only; the output is the same byte for byte on every run.

Screen things are laid out in screen fractions (0..1 from the bottom left), made for a landscape
phone (16:9 to 21:9) and still readable in a 4:3 desktop window. See docs/menus.md.
"""

import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import wire_menus  # noqa: E402  the behaviours, attached after the layout
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "common"))
import help_pages  # noqa: E402  the pages per control, shared with the house

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))
SCENES = os.path.join(ROOT, "content", "scenes")
SOUNDS = os.path.join(ROOT, "content", "sounds")


def r4(v):
    """Short, stable numbers for the file (no -0, no float noise)."""
    x = round(float(v), 4)
    if x == 0:
        return 0
    if x == int(x):
        return int(x)
    return x


def vec(v):
    return [r4(x) for x in v]


# ---- generic objects (local coordinates) ------------------------------------------------------

def obj(name, pos=None, rot=None, scale=None, tag=None, active=None, comps=None, children=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos is not None and any(pos):
        o["position"] = vec(pos)
    if rot is not None and any(rot):
        o["rotation"] = vec(rot)
    if scale is not None:
        o["scale"] = vec(scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(kind, color, shader=None, texture=None, tiles=None):
    c = {"type": "MeshRenderer", "mesh": kind, "color": vec(color)}
    if texture:
        c["texture"] = texture
        c["textureScale"] = vec(tiles)
    if shader:
        c["shader"] = shader
    return c


def tiling(size, tile):
    """Repeats of a pattern over a box's broad face: the thin side is dropped; a wall keeps its
    width and height, a floor its width and depth."""
    sx, sy, sz = size
    if sy <= min(sx, sz):
        return [sx / tile, sz / tile]
    return [(sx if sz <= sx else sz) / tile, sy / tile]


def box(name, pos, size, color, rot=None, kind="box", shader=None, active=None, children=None, tex=None):
    """`tex` = (texture name, the size one repeat of it covers)."""
    texture, tiles = (tex[0], tiling(size, tex[1])) if tex else (None, None)
    return obj(name, pos, rot, size, active=active, comps=[mesh(kind, color, shader, texture, tiles)],
               children=children)


def light(kind, color, intensity, rng, angle=None):
    c = {"type": "Light", "lightType": kind, "color": vec(color), "intensity": r4(intensity), "range": r4(rng)}
    if angle is not None:
        c["spotAngle"] = r4(angle)
    return c


def camera(fov, background, depth=0, far=60):
    return {"type": "Camera", "fieldOfView": fov, "nearClipPlane": 0.1, "farClipPlane": far,
            "depth": depth, "backgroundColor": vec(background)}


def source(clip, volume, loop=False, when_shown=False, spatial=False, min_d=None, max_d=None):
    if not os.path.exists(os.path.join(SOUNDS, clip + ".sfx")):
        raise SystemExit("no sound recipe content/sounds/%s.sfx" % clip)
    c = {"type": "AudioSource", "clip": clip, "volume": r4(volume), "loop": loop,
         "playWhenShown": when_shown, "spatial": spatial}
    if min_d is not None:
        c["minDistance"] = r4(min_d)
    if max_d is not None:
        c["maxDistance"] = r4(max_d)
    return c


def fog_settings(color, start, end, ambient):
    return {"type": "RenderSettings", "fog": True, "fogColor": vec(color), "fogStartDistance": r4(start),
            "fogEndDistance": r4(end), "ambientLight": vec(ambient)}


# ---- screen things (world screen fractions, turned into local values when written) ------------

class Ui:
    """A screen object placed in world screen fractions. Overlays take their place from the
    transform (x, y centre; scale = size; z = draw order), so children are written relative to
    their parent; labels and interface images carry their own centre and are unaffected."""

    def __init__(self, name, x=None, y=None, z=None, w=None, h=None, active=None, tag=None):
        self.name, self.x, self.y, self.z, self.w, self.h = name, x, y, z, w, h
        self.active, self.tag = active, tag
        self.comps, self.children = [], []

    def add(self, *kids):
        self.children.extend(kids)
        return self

    def overlay(self, color, texture="", back_key=False, enabled=True):
        """`color` is as shown on screen; overlays store half of it (0.5 is full)."""
        c = {"type": "OverlayImage", "color": vec([v * 0.5 for v in color])}
        if texture:
            c["texture"] = texture
        if back_key:
            c["backKey"] = True
        if not enabled:
            c["enabled"] = False
        self.comps.append(c)
        return self

    def label(self, text, x, y, size, color, align="center", order=10):
        c = {"type": "TextLabel", "text": text, "center": vec([x, y]), "fontSize": r4(size),
             "color": vec(color), "order": order}
        if align != "center":
            c["alignment"] = align
        self.comps.append(c)
        return self

    def comp(self, c):
        self.comps.append(c)
        return self

    def emit(self, parent=(0.0, 0.0, 0.0, 1.0, 1.0)):
        px, py, pz, pw, ph = parent
        x = px if self.x is None else self.x
        y = py if self.y is None else self.y
        z = pz if self.z is None else self.z
        w = pw if self.w is None else self.w
        h = ph if self.h is None else self.h
        local = [(x - px) / pw, (y - py) / ph, z - pz]
        scale = None if (self.w is None and self.h is None) else [w / pw, h / ph, 1]
        kids = [k.emit((x, y, z, w, h)) for k in self.children]
        return obj(self.name, local, None, scale, tag=self.tag, active=self.active, comps=self.comps,
                   children=kids)


def group(name, active=None, x=None, y=None, z=None):
    return Ui(name, x, y, z, active=active)


def rect(name, x, y, w, h, z, color, texture="", active=None):
    return Ui(name, x, y, z, w, h, active=active).overlay(color, texture)


# ---- palette -----------------------------------------------------------------------------------

BONE = [0.86, 0.81, 0.70, 1]        # captions
BONE_DIM = [0.62, 0.58, 0.50, 1]    # body text
GREY = [0.45, 0.44, 0.42, 1]        # greyed-out option text
BLOOD = [0.62, 0.06, 0.04, 1]
PLATE = [0.13, 0.05, 0.04, 0.86]    # button plate
PLATE_PLAY = [0.30, 0.04, 0.03, 0.92]
EDGE = [0.55, 0.08, 0.05, 1]        # the red strip on a button's left edge
PANEL = [0.05, 0.04, 0.04, 0.93]
PANEL_EDGE = [0.36, 0.07, 0.05, 1]
IRON = [0.26, 0.19, 0.14, 1]
STEEL = [0.58, 0.55, 0.50, 1]
RUST = [0.38, 0.16, 0.08, 1]

CAPTION = 0.046      # caption height of a main button, as a fraction of the screen height
BODY = 0.031         # body text
SMALL = 0.027

# The main buttons. The release buttons rest at local x -0.28 (pressed -0.25) with these local
# heights and z 2 under a parent at x 0.5, so the behaviours that move them keep this layout.
BUTTON_W, BUTTON_H = 0.24, 0.088
REST_X, PRESSED_X = -0.28, -0.25
MENU_Y = 0.51          # world height of the "Menu" group
PLAY_Y, OPTIONS_Y, QUIT_Y, MORE_GAMES_Y = 0.15, -0.04, 0.0, -0.17
COLUMN_X = 0.5 + REST_X   # 0.22
ROW = 0.107            # spacing of the column: Play, Options, Help, More games, Quit

# The look-sensitivity slider is drawn by its behaviour at a fixed place: x 0.69 W/2, y H/2 from
# the top, 0.6073 W/2 wide, 0.1024 H/2 high. In fractions from the bottom left:
SLIDER = (0.345, 1 - 0.5 - 0.0512, 0.3037, 0.0512)   # x, y, w, h

# Where the advertising SDK draws its banner: a standard 320 x 50 banner at the top centre
# (a 640 x 360 landscape phone in density-independent pixels). Nothing to tap goes there.
BANNER = (0.5, 0.93, 0.5, 0.14)


def button(name, x, y, text, w=BUTTON_W, h=BUTTON_H, z=2, size=CAPTION, plate=PLATE, back_key=False,
           active=None, order=10):
    """A tap target: an overlay plate with a red left edge and its caption."""
    b = Ui(name, x, y, z, w, h, active=active).overlay(plate, back_key=back_key)
    b.label(text, x, y, size, BONE, order=order)
    b.add(rect(name + "Edge", x - w / 2 + 0.004, y, 0.006, h, z + 0.01, EDGE))
    return b


def panel(name, x, y, w, h, z, title, title_y=None, active=False):
    """A screen: a dark plate framed in dark red with its title."""
    p = Ui(name, active=active)
    p.add(rect(name + "Frame", x, y, w + 0.008, h + 0.014, z - 0.02, PANEL_EDGE))
    p.add(rect(name + "Panel", x, y, w, h, z - 0.01, PANEL))
    if title:
        ty = title_y if title_y is not None else y + h / 2 - 0.065
        p.add(Ui(name + "Title").label(title, x, ty, 0.058, BLOOD, order=20))
    return p


# ---- the menu ----------------------------------------------------------------------------------

def menu_room():
    """A dim bedroom seen from the bed's foot: her shape in the doorway, the title on the wall."""
    # Patterns from content/textures, tinted: the colours multiply the pattern.
    wall = [0.85, 0.78, 0.72, 1]
    wall2 = [0.62, 0.58, 0.52, 1]
    floor = [0.8, 0.72, 0.62, 1]
    wood = [0.9, 0.85, 0.8, 1]
    paper, paper2 = ("wallpaperStained", 1.5), ("wallpaperOld", 1.5)
    boards, dark_wood = ("woodFloor", 1), ("woodDark", 1)
    room = []
    room.append(box("Floor", [0, -0.05, 3], [12, 0.1, 14], floor, tex=boards))
    room.append(box("Ceiling", [0, 3.45, 3], [12, 0.1, 14], [0.16, 0.14, 0.12, 1]))
    # Back wall with a doorway at x 3.6..4.8 (2.3 high) into a corridor.
    room.append(box("BackWallLeft", [-1.2, 1.7, 8.1], [9.6, 3.4, 0.2], wall, tex=paper))
    room.append(box("BackWallRight", [5.4, 1.7, 8.1], [1.2, 3.4, 0.2], wall, tex=paper))
    room.append(box("BackWallOverDoor", [4.2, 2.85, 8.1], [1.2, 1.1, 0.2], wall, tex=paper))
    room.append(box("DoorFrameLeft", [3.55, 1.15, 8.0], [0.1, 2.3, 0.25], wood, tex=dark_wood))
    room.append(box("DoorFrameRight", [4.85, 1.15, 8.0], [0.1, 2.3, 0.25], wood, tex=dark_wood))
    room.append(box("DoorFrameTop", [4.2, 2.33, 8.0], [1.4, 0.1, 0.25], wood, tex=dark_wood))
    # The door stands open against the corridor wall.
    room.append(box("Door", [4.86, 1.12, 8.76], [0.06, 2.22, 1.1], [0.8, 0.7, 0.62, 1], rot=[0, -4, 0],
                     tex=dark_wood))
    room.append(box("CorridorFloor", [4.2, -0.05, 10], [1.4, 0.1, 4], floor, tex=boards))
    room.append(box("CorridorLeft", [3.45, 1.7, 10], [0.1, 3.4, 4], wall2, tex=paper2))
    room.append(box("CorridorRight", [4.95, 1.7, 10], [0.1, 3.4, 4], wall2, tex=paper2))
    room.append(box("CorridorEnd", [4.2, 1.7, 12], [1.6, 3.4, 0.1], wall2, tex=paper2))
    room.append(box("WallLeft", [-6, 1.7, 3], [0.2, 3.4, 14], wall2, tex=paper))
    room.append(box("WallRight", [6, 1.7, 3], [0.2, 3.4, 14], wall2, tex=paper))
    room.append(box("Skirting", [-1.2, 0.08, 7.98], [9.6, 0.16, 0.04], wood, tex=dark_wood))
    # Faded pictures and the bed's foot in front of the camera.
    room.append(box("PictureFrame", [-3.2, 1.9, 7.98], [0.9, 1.1, 0.05], wood, tex=dark_wood))
    room.append(box("Picture", [-3.2, 1.9, 7.95], [0.7, 0.9, 0.02], [0.16, 0.15, 0.13, 1]))
    room.append(box("BedFoot", [-0.6, 0.45, 1.2], [3.2, 0.9, 0.12], wood, tex=dark_wood))
    room.append(box("BedPostLeft", [-2.2, 0.6, 1.2], [0.14, 1.2, 0.14], wood, tex=dark_wood))
    room.append(box("BedPostRight", [1.0, 0.6, 1.2], [0.14, 1.2, 0.14], wood, tex=dark_wood))
    room.append(box("Blanket", [-0.6, 0.62, 0.4], [3.0, 0.3, 1.5], [0.75, 0.45, 0.42, 1], tex=("fabricBed", 1)))
    room.append(box("Rug", [1.6, 0.005, 5.2], [2.6, 0.01, 1.7], [0.7, 0.66, 0.62, 1], tex=("ragRug", 2.6)))
    room[-1]["components"][0]["textureScale"] = [1, 1]  # the rug pattern is the whole rug
    # A chair by the wall and a small table with a dead candle.
    room.append(box("ChairSeat", [-3.6, 0.55, 6.2], [0.8, 0.1, 0.8], wood, tex=dark_wood))
    room.append(box("ChairBack", [-3.6, 1.15, 6.58], [0.8, 1.1, 0.08], wood, tex=dark_wood))
    for i, (dx, dz) in enumerate([(-0.35, -0.35), (0.35, -0.35), (-0.35, 0.35), (0.35, 0.35)]):
        room.append(box("ChairLeg%d" % (i + 1), [-3.6 + dx, 0.27, 6.2 + dz], [0.07, 0.55, 0.07], wood,
                        tex=dark_wood))
    room.append(box("SideTable", [5.2, 0.45, 4.4], [0.8, 0.9, 0.7], wood, tex=dark_wood))
    room.append(box("Candle", [5.1, 1.05, 4.4], [0.08, 0.3, 0.08], [0.75, 0.72, 0.62, 1], kind="cylinder"))
    # Her shape in the doorway: long dark dress, stooped, grey hair, backlit from the corridor.
    dress = [0.07, 0.06, 0.06, 1]
    her = obj("DoorwayFigure", [4.15, 0, 8.45], [0, 180, 0], children=[
        box("Dress", [0, 0.85, 0], [0.62, 1.7, 0.45], dress, kind="cylinder"),
        box("Shoulders", [0, 1.72, 0.08], [0.62, 0.32, 0.42], dress, rot=[18, 0, 0], kind="sphere"),
        box("Head", [0, 2.0, 0.2], [0.3, 0.34, 0.3], [0.30, 0.27, 0.24, 1], kind="sphere"),
        box("Hair", [0, 2.06, 0.15], [0.36, 0.36, 0.34], [0.42, 0.41, 0.40, 1], kind="sphere"),
        box("ArmLeft", [-0.34, 1.2, 0.12], [0.12, 0.9, 0.12], dress, rot=[8, 0, 6]),
        box("ArmRight", [0.34, 1.2, 0.12], [0.12, 0.9, 0.12], dress, rot=[8, 0, -6]),
    ])
    room.append(her)
    # The name of the game, painted on the wallpaper above the bed.
    room.append(obj("WallTitle", [1.1, 2.45, 7.96], comps=[
        {"type": "TextMesh", "text": "VETLA", "color": [0.68, 0.04, 0.03, 1], "characterSize": 0.95}]))
    room.append(obj("WallWords", [1.1, 1.75, 7.96], comps=[
        {"type": "TextMesh", "text": "she is still awake", "color": [0.42, 0.05, 0.03, 1],
         "characterSize": 0.22}]))
    lights = [
        # A bare bulb that flickers now and then (a looping clip on its intensity).
        obj("CeilingBulb", [1.2, 3.0, 4.6], comps=[
            light("point", [1.0, 0.70, 0.42, 1], 0.9, 6.5),
            {"type": "Animation", "clips": ["Flicker loop whenShown length 5"],
             "tracks": ["Flicker . Light.intensity 0=0.9 1.7=0.9 1.75=0.25 1.8=0.85 1.9=0.3 2.0=0.9 "
                        "3.9=0.85 3.95=0.5 4.0=0.9 5=0.9"]}]),
        # Cold moonlight through a window the camera cannot see.
        obj("MoonLight", [-5.5, 3.0, 1.5], [35, 60, 0], comps=[
            light("spot", [0.42, 0.50, 0.72, 1], 0.8, 14, 70)]),
        # A weak red glow in the corridor behind her: she stands as a shape against it.
        obj("CorridorGlow", [4.2, 1.6, 11.4], comps=[light("point", [0.85, 0.25, 0.12, 1], 2.6, 4.0)]),
        # Just enough cold light on her face and hair to make out who stands there.
        obj("DoorwayChill", [3.8, 2.3, 7.3], comps=[light("point", [0.55, 0.6, 0.7, 1], 0.5, 2.2)]),
        obj("CandleGlow", [5.1, 1.3, 4.3], comps=[light("point", [1.0, 0.62, 0.3, 1], 0.35, 2.4)]),
    ]
    return obj("MenuRoom", children=room + lights)


def main_buttons():
    """allButtons holds every main control; "Menu" (also MenuButtons/menuButtons) the column."""
    menu_wy = MENU_Y
    column = Ui("Menu", 0.5, menu_wy, 0)
    play = button("playButton", COLUMN_X, menu_wy + PLAY_Y, "PLAY", plate=PLATE_PLAY, size=0.056)
    # The short highlight the play button shows as its fade-in ends.
    play.add(rect("buttonEffect", COLUMN_X, menu_wy + PLAY_Y, BUTTON_W, BUTTON_H, 2.2,
                  [0.95, 0.85, 0.75, 0.35], active=False))
    options_group_y = menu_wy + PLAY_Y - ROW - OPTIONS_Y     # Options one row below Play
    options = Ui("optionMenu", 0.5, options_group_y, 0).add(
        button("optionButton", COLUMN_X, options_group_y + OPTIONS_Y, "OPTIONS"))
    help_y = menu_wy + PLAY_Y - 2 * ROW
    more_y = menu_wy + MORE_GAMES_Y
    quit_group_y = more_y - ROW - QUIT_Y
    column.add(
        play,
        options,
        # Help and Quit start hidden: the play button's fade-in shows them (with More games).
        button("helpButton", COLUMN_X, help_y, "HOW TO PLAY", active=False),
        button("moreGamesButton", COLUMN_X, more_y, "MORE GAMES", active=False),
        Ui("quitButtonHolder", 0.5, quit_group_y, 0).add(
            button("quitButton", COLUMN_X, quit_group_y + QUIT_Y, "QUIT", back_key=True, active=False)),
        button("moreInfoButton", COLUMN_X, quit_group_y - 0.115, "More info", w=0.15, h=0.06, size=0.032),
    )
    return Ui("allButtons").add(column)


def bear_trap():
    """The decorative trap, drawn from iron bars: open until tapped, then snapped shut."""
    cx, cy = 0.84, 0.13
    tap = Ui("beartrapMenu", cx, cy - 0.005, 1.0, 0.24, 0.2).overlay([0, 0, 0, 0.75], "particle")
    opened = Ui("beartrapOpen")
    # Seen from above, open jaws lie flat as a ring of iron with the teeth pointing in and the
    # pan in the middle; on a 16:9 screen a height of 0.05 is as long as a width of 0.028.
    ry, rx = 0.072, 0.072 * 9 / 16
    half_w = rx  # shut, the jaws stand up across the ring's width
    for i in range(32):
        a = 2 * math.pi * i / 32
        opened.add(rect("ring%d" % (i + 1), cx + rx * math.cos(a), cy + ry * math.sin(a), 0.012, 0.021, 1.2, IRON))
    for i in range(16):
        a = 2 * math.pi * (i + 0.5) / 16
        if abs(math.cos(a)) > 0.96:
            continue  # the hinges
        opened.add(rect("tooth%d" % (i + 1), cx + 0.8 * rx * math.cos(a), cy + 0.78 * ry * math.sin(a), 0.0055,
                        0.014, 1.21, STEEL))
    for side, sx in (("Left", -1), ("Right", 1)):
        opened.add(rect("hinge" + side, cx + sx * rx, cy, 0.01, 0.032, 1.22, [0.18, 0.13, 0.1, 1]))
        opened.add(rect("spring" + side, cx + sx * (rx + 0.042), cy, 0.07, 0.014, 1.2, RUST))
        opened.add(rect("springEye" + side, cx + sx * (rx + 0.079), cy, 0.012, 0.03, 1.21, IRON))
    opened.add(rect("pan", cx, cy, 0.026, 0.044, 1.2, [0.34, 0.28, 0.22, 1]))
    opened.add(rect("panTrigger", cx, cy, 0.007, 0.012, 1.21, STEEL))
    for i in range(3):
        opened.add(rect("chain%d" % (i + 1), cx - rx - 0.092 - 0.016 * i, cy - 0.012 - 0.014 * i, 0.012,
                        0.008, 1.19, [0.24, 0.22, 0.2, 1]))
    closed = Ui("beartrapClose", active=False)
    closed.add(rect("jawsShut", cx, cy, 2 * half_w, 0.026, 1.2, IRON))
    for i in range(9):
        tx = cx - half_w + 0.005 + i * (2 * half_w - 0.01) / 8
        up = i % 2 == 0
        closed.add(rect("shutTooth%d" % (i + 1), tx, cy + (0.019 if up else -0.019), 0.0055, 0.02, 1.21,
                        STEEL if i % 5 else [0.45, 0.05, 0.04, 1]))
    for side, sx in (("Left", -1), ("Right", 1)):
        closed.add(rect("shutHinge" + side, cx + sx * half_w, cy, 0.01, 0.06, 1.2, IRON))
        closed.add(rect("shutSpring" + side, cx + sx * (half_w + 0.042), cy, 0.07, 0.014, 1.2, RUST))
        closed.add(rect("shutSpringEye" + side, cx + sx * (half_w + 0.079), cy, 0.012, 0.03, 1.21, IRON))
    for i in range(3):
        closed.add(rect("shutChain%d" % (i + 1), cx - half_w - 0.092 - 0.016 * i, cy - 0.012 - 0.014 * i, 0.012,
                        0.008, 1.19, [0.24, 0.22, 0.2, 1]))
    return tap.add(opened, closed)


def background():
    """Darkens the left of the picture so the button column reads against the room."""
    bg = Ui("background")
    for i, (x0, x1, a) in enumerate([(0, 0.37, 0.62), (0.37, 0.42, 0.42), (0.42, 0.47, 0.22)]):
        bg.add(rect("shade%d" % (i + 1), (x0 + x1) / 2, 0.5, x1 - x0, 1, 0.5, [0, 0, 0, a]))
    bg.add(rect("vignette", 0.5, 0.5, 1, 1, 0.4, [1, 1, 1, 1], "vignette"))
    bg.add(rect("shadeTop", 0.5, 0.97, 1, 0.06, 0.5, [0, 0, 0, 0.5]))
    bg.add(rect("shadeBottom", 0.5, 0.03, 1, 0.06, 0.5, [0, 0, 0, 0.5]))
    return bg


def toggle(name, y, text, on, check_names=None, note=None, h=0.056, x0=0.31, x1=0.69):
    """An option row: the row plate is the tap target; the small square (its `OnOffButton`)
    shows "white" (filled red) when on and "black" when off. Where the difficulty can grey the
    option out, the square's frame is two check-mark objects: normal and greyed."""
    row = Ui(name, (x0 + x1) / 2, y, 6, x1 - x0, h).overlay([0.10, 0.05, 0.04, 0.7])
    row.label(text, x0 + 0.02, y, 0.036, BONE, align="left", order=30)
    bx = x1 - 0.045
    fh, ih = (0.052, 0.04) if h >= 0.056 else (h - 0.006, h - 0.014)  # the square fits its row
    if check_names:
        normal, greyed = check_names
        row.add(rect(normal, bx, y, 0.04, fh, 6.05, BONE))
        g = rect(greyed, bx, y, 0.04, fh, 6.05, [0.35, 0.34, 0.33, 1], active=False)
        if note:
            g.label(note, 0.5, 0.422, 0.024, GREY, order=30)
        row.add(g)
    else:
        row.add(rect(name + "Frame", bx, y, 0.04, fh, 6.05, BONE))
    # Each square starts as its setting's default (music on, fog and the extra locks off).
    row.add(rect(name + "Image", bx, y, 0.03, ih, 6.1, [0.70, 0.06, 0.04, 1], texture="white" if on else "black"))
    return row


def options_menu():
    x, y, w, h = 0.5, 0.5, 0.44, 0.7
    p = panel("OptionsMenu", x, y, w, h, 5.8, "OPTIONS", title_y=0.805)
    p.add(
        toggle("musicOnOffButton", 0.755, "Music", True, h=0.044),
        toggle("fogOnOffButton", 0.707, "Fog", False, ("originalBock", "grayedBock"),
               "Extreme: the fog is always on and every lock is fitted.", h=0.044),
        toggle("twoLocksOnOffButton", 0.659, "Two extra locks on the door", False,
               ("originalTwoLocksBock", "grayedtwoExtraLocks"), h=0.044),
        # A harder night: the maniac walks the house too (off by default).
        toggle("maniacOnOffButton", 0.611, "Second pursuer", False, h=0.044),
        # The game's own two options, side by side: both off until switched.
        toggle("invertLookOnOffButton", 0.563, "Invert look", False, h=0.044, x0=0.31, x1=0.495),
        toggle("captionsOnOffButton", 0.563, "Captions", False, h=0.044, x0=0.505, x1=0.69),
    )
    sx, sy, sw, sh = SLIDER
    slider = Ui("sensitivitySlider")
    # A groove where the slider's behaviour draws its track, so the place reads before it runs.
    slider.add(rect("sliderGroove", sx + sw / 2, sy + sh / 2, sw + 0.01, sh + 0.012, 6, [0.09, 0.06, 0.05, 1]))
    slider.label("Look sensitivity", x, sy + sh + 0.02, 0.034, BONE, order=30)
    slider.label("slow", sx - 0.012, sy + sh / 2, SMALL, BONE_DIM, align="right", order=30)
    slider.label("fast", sx + sw + 0.012, sy + sh / 2, SMALL, BONE_DIM, align="left", order=30)
    # The slider's track and thumb looks (its `style` and `style1`).
    slider.add(Ui("sliderTrackStyle").comp({"type": "GUIStyle", "texture": "white",
                                               "color": [0.30, 0.25, 0.21, 1]}))
    slider.add(Ui("sliderThumbStyle").comp({"type": "GUIStyle", "texture": "white",
                                               "color": [0.70, 0.08, 0.05, 1]}))
    p.add(slider)
    p.add(
        button("privacyOptionButton", x, 0.37, "Privacy and adverts", w=0.3, h=0.07, z=6, size=0.034,
               order=30),
        button("quitAppButton", x - 0.1, 0.245, "Quit game", w=0.17, h=0.075, z=6, size=0.036, order=30),
        button("closeOptionsButton", x + 0.1, 0.245, "Close", w=0.17, h=0.075, z=6, size=0.036,
               back_key=True, order=30),
    )
    return p


# Lines stay within 27 characters so two pages fit side by side in a 4:3 window too.
HELP_CONTROLS = "\n".join([
    "CONTROLS",
    "",
    "Move: stick, bottom left.",
    "Look: drag on the right.",
    "Crouch: the crouch button.",
    "  Crouched you are quiet",
    "  and fit in low holes.",
    "Hand: pick up, or use what",
    "  you hold on a lock.",
    "Door: open, close, pull.",
    "Hide: near a bed, coffin",
    "  or the car, tap hide.",
    "Pause: the options button.",
    "Keys: WASD to move, mouse",
    "  to look, Esc to go back.",
])

HELP_SURVIVAL = "\n".join([
    "STAYING ALIVE",
    "",
    "You wake up locked in",
    "her house. You have five",
    "days to get out through",
    "the front door.",
    "",
    "Each lock on that door",
    "needs its own key, tool",
    "or trick. Search rooms,",
    "cellar, yard and garage.",
    "",
    "She hears what falls and",
    "what creaks. If she sees",
    "you, run and hide. If she",
    "catches you, you wake up",
    "in bed and lose the day.",
])
HELP_TEXT = 0.028


def help_menu():
    # Right of the button column: More games and Options stay shown beside it.
    x, y, w, h = 0.675, 0.47, 0.58, 0.74
    p = panel("HelpMenu", x, y, w, h, 5.8, "HOW TO PLAY")
    top = y + h / 2 - 0.12
    lines_c = HELP_CONTROLS.count("\n") + 1
    lines_s = HELP_SURVIVAL.count("\n") + 1
    left_x = x - w / 2 + 0.025
    right_x = x + 0.01
    p.add(Ui("helpPageControls").label(HELP_CONTROLS, left_x, top - lines_c * HELP_TEXT / 2, HELP_TEXT, BONE_DIM,
                                         align="left", order=30))
    p.add(Ui("helpPageSurvival").label(HELP_SURVIVAL, right_x, top - lines_s * HELP_TEXT / 2, HELP_TEXT,
                                         BONE_DIM,
                                         align="left", order=30))
    p.add(rect("helpPageDivider", x, top - 0.29, 0.002, 0.58, 5.85, PANEL_EDGE))
    p.add(button("helpBackButton", x - w / 2 + 0.09, y - h / 2 + 0.05, "\u2190 Back", w=0.14, h=0.065, z=6,
                 size=0.034, back_key=True, order=30))
    p.add(button("helpCloseButton", x + w / 2 - 0.035, y + h / 2 - 0.045, "\u00d7", w=0.05, h=0.07, z=6,
                 size=0.05, order=30))
    p.add(button("controlsHelpButton", x + w / 2 - 0.11, y - h / 2 + 0.05, "Each control", w=0.18, h=0.065, z=6,
                 size=0.032, order=30))
    return p


def control_pages():
    """One page a control, where the help screen was (right of the button column, whose captions
    would draw over a plate): × closes it back to the help screen."""
    x, y, w, h = 0.675, 0.47, 0.58, 0.56
    p = panel("ControlHelp", x, y, w, h, 7.8, "")
    p.add(Ui("controlHelpTitle").label("", x, y + h / 2 - 0.08, 0.06, BLOOD, order=40))
    p.add(Ui("controlHelpText").label("", x, y + 0.02, 0.036, BONE, order=40))
    p.add(Ui("controlHelpCounter").label("", x, y - h / 2 + 0.06, 0.03, BONE_DIM, order=40))
    p.add(button("controlHelpPrevious", x - w / 2 + 0.1, y - h / 2 + 0.06, "\u2190 Previous", w=0.16, h=0.07,
                 z=8, size=0.032, order=40))
    p.add(button("controlHelpNext", x + w / 2 - 0.1, y - h / 2 + 0.06, "Next \u2192", w=0.16, h=0.07, z=8,
                 size=0.032, order=40))
    p.add(button("controlHelpClose", x + w / 2 - 0.035, y + h / 2 - 0.045, "\u00d7", w=0.05, h=0.07, z=8,
                 size=0.05, back_key=True, order=40))
    return p


DIFFICULTY = [  # drop-down order: entry 0 Extreme, 1 Hard, 2 Normal, 3 Easy
    ("Extreme", "diffExtremeText",
     "Always foggy. Three extra locks, new creaking boards\nand no painting. She runs fastest."),
    ("Hard", "diffHardText",
     "She sees further and runs faster. Two extra locks,\nno painting and no sixth day."),
    ("Normal", "diffNormalText",
     "One extra lock on the door. Finish the painting\nto earn a sixth day."),
    ("Easy", "diffEasyText",
     "She is slower and no boards creak. Finish the\npainting to earn a sixth day."),
]
DEFAULT_ENTRY = 2   # Normal: what an unset difficulty selects


def difficulty_menu():
    x, y, w, h = 0.5, 0.47, 0.52, 0.58
    p = panel("difficultyMenu", x, y, w, h, 5.8, "CHOOSE DIFFICULTY")
    p.add(Ui("dropDownOptions").comp({
        "type": "Dropdown", "options": [d[0] for d in DIFFICULTY], "value": DEFAULT_ENTRY,
        "center": [x, 0.6], "size": [0.3, 0.07], "color": [0.16, 0.05, 0.04, 0.96],
        "textColor": vec(BONE), "order": 60, "onValueChanged": "diffOptions"}))
    for i, (_, name, text) in enumerate(DIFFICULTY):
        p.add(Ui(name, active=(i == DEFAULT_ENTRY)).label(text, x, 0.43, 0.032, BONE_DIM, order=30))
    p.add(button("backButton", x - 0.12, 0.225, "\u2190 Back", w=0.18, h=0.08, z=6, size=0.04,
                 back_key=True, order=30))
    p.add(button("continueButton", x + 0.12, 0.225, "Continue", w=0.18, h=0.08, z=6, size=0.04,
                 plate=PLATE_PLAY, order=30))
    # The second continue path (loading screen only) is kept, hidden, for the behaviour that has it.
    p.add(button("continueButton2", x + 0.12, 0.225, "Continue", w=0.18, h=0.08, z=6, size=0.04,
                 plate=PLATE_PLAY, active=False, order=30))
    return p


CONSENT = "\n".join([
    "Adverts pay for this game. Our advertising partner",
    "can use your device's advertising identifier to",
    "choose and count the adverts you see.",
    "",
    "Do you agree? You can change your answer at any",
    "time under Options, Privacy and adverts.",
])


def consent_dialog():
    x, y, w, h = 0.5, 0.47, 0.6, 0.6
    p = panel("GDPRmenu", x, y, w, h, 7.8, "YOUR PRIVACY")
    p.add(Ui("GDPRText").label(CONSENT, x, 0.49, BODY, BONE_DIM, order=40))
    p.add(button("GDPRRejectButton", x - 0.12, 0.255, "Reject", w=0.18, h=0.08, z=8, size=0.04, order=40))
    p.add(button("GDPRAcceptButton", x + 0.12, 0.255, "Accept", w=0.18, h=0.08, z=8, size=0.04,
                 plate=PLATE_PLAY, order=40))
    return p


def loading_screen():
    # Interface images draw above every overlay and label of lower order, so this covers all.
    ls = Ui("LoadingScreen", active=False)
    ls.comp({"type": "UIImage", "texture": "white", "color": [0.01, 0.01, 0.01, 1], "center": [0.5, 0.5],
             "size": [1, 1], "order": 500})
    ls.label("Loading\u2026", 0.5, 0.52, 0.07, BLOOD, order=501)
    ls.label("Tip: crouch and walk slowly. She listens.", 0.5, 0.38, BODY, BONE_DIM, order=501)
    return ls


def menu_scene():
    objects = [
        obj("Main Camera", [0, 1.7, 1.9], [3, 0, 0], tag="MainCamera",
            comps=[camera(60, [0.01, 0.008, 0.008, 1], far=40), {"type": "AudioListener"}]),
        obj("MenuAtmosphere", comps=[fog_settings([0.012, 0.009, 0.009, 1], 3, 17, [0.07, 0.06, 0.06, 1])]),
        menu_room(),
        # Sounds. The music and the screen ambience are started by their behaviours (the music
        # only when the player has not switched it off); the draught plays as the scene opens.
        obj("MenuMusic", comps=[source("menuMusic", 0.55, loop=True),
                                {"type": "stopMusik", "musicOnOff": True}]),
        obj("ScreenSound", comps=[source("screenSound", 0.35, loop=True),
                                  {"type": "PlayMusic", "screenSound": "screenSound"}]),
        obj("ljudHolder", [0, 1.7, 1.9], comps=[source("knappLjud", 1.0),
                                                {"type": "soundEffectsMenu", "knappLjud": "knappLjud"}]),
        obj("CorridorDraught", [4.2, 1.5, 11], comps=[
            source("houseDrone", 0.4, loop=True, when_shown=True, spatial=True, min_d=2, max_d=14)]),
        # Holder of the behaviours with nothing to draw (start-up, consent, advert resets).
        obj("MenuLogic"),
    ]
    screens = [
        # Screens over the main buttons come first: the back key taps the first shown overlay
        # that takes it, so a screen's own back button wins over the main Quit.
        control_pages(),
        consent_dialog(),
        options_menu(),
        help_menu(),
        difficulty_menu(),
        loading_screen(),
        rect("Optionbackground", 0.5, 0.5, 1, 1, 9, [0.02, 0.015, 0.015, 1], active=False),
        background(),
        bear_trap(),
        main_buttons(),
        Ui("BannerPlace", BANNER[0], BANNER[1], 0, BANNER[2], BANNER[3]).overlay([0, 0, 0, 0], enabled=False),
    ]
    return wire_menus.wire({"name": "Menu", "objects": objects + [s.emit() for s in screens]})


MENU_SCREENS = ["GDPRmenu", "OptionsMenu", "HelpMenu", "difficultyMenu", "LoadingScreen"]


def with_screen(doc, name):
    """The menu as it looks with one screen opened, for pictures (the behaviours do this in play)."""
    hide = {
        "OptionsMenu": ["Menu"],
        "HelpMenu": ["playButton", "quitButton", "helpButton"],
        "difficultyMenu": ["Menu"],
        "GDPRmenu": ["Menu"],
        "LoadingScreen": [],
        "main": [],
    }
    if name not in hide:
        raise SystemExit("--show expects one of: " + ", ".join(sorted(hide)))
    show = {name, "helpButton", "moreGamesButton", "quitButton"}

    def walk(o):
        # The start-up would put the column back (and open the dialog on a first start); these
        # pictures show one screen as its button leaves it.
        if o["name"] == "MenuLogic":
            o["components"] = [c for c in o.get("components", []) if c["type"] != "StartTheApp"]
        if o["name"] in show:
            o.pop("active", None)
        if o["name"] in hide[name]:
            o["active"] = False
        for c in o.get("children", []):
            walk(c)

    for o in doc["objects"]:
        walk(o)
    return doc


# ---- the ending ----------------------------------------------------------------------------------

def old_woman(name, pos, yaw, anim_name=None, anim=None, idle_name=None, idle=None, extra=None):
    """Her body as the house builds it (tools/house/rigs.py, the models of tools/models), without
    her working eye; eyes grey."""
    sys.path.append(os.path.join(ROOT, "tools", "house"))
    import copy
    import rigs

    def strip(o):
        o = copy.deepcopy(o)
        o["children"] = [strip(k) for k in o.get("children", []) if k["name"] not in ("VetlaEyes", "vetlaEye")]
        if not o["children"]:
            del o["children"]
        return o
    # The ending's set was built round a figure of 2.2: her model, 2.8 tall, is scaled to it.
    body = obj(name + "Model", [0, 0, 0], None, [0.78, 0.78, 0.78], children=[strip(rigs.vetla_body())])
    upper_obj = obj(idle_name or (name + "Upper"), comps=[idle] if idle else None, children=[body])
    inner = obj(anim_name or (name + "Body"), comps=anim, children=[upper_obj])
    return obj(name, pos, [0, yaw, 0], children=[inner] + (extra or []))


def end_house():
    """The front of the house at night, seen from the road: porch, door, a lit window, pines."""
    red = [0.9, 0.85, 0.82, 1]      # the Falu red is in the pattern
    trim = [0.8, 0.78, 0.74, 1]
    white, planks = ("paintedWhite", 1), ("woodDark", 1)
    parts = [
        box("Ground", [0, -0.05, 10], [80, 0.1, 80], [0.6, 0.65, 0.6, 1], tex=("grass", 3)),
        box("Path", [0, 0.0, 4], [2.2, 0.02, 14], [0.55, 0.52, 0.5, 1], tex=("gravel", 2)),
        box("FrontWall", [0, 3.2, 12], [16, 6.4, 0.3], red, tex=("faluRed", 2)),
        box("Gable", [0, 7.1, 12], [11.3, 1.6, 0.3], red, tex=("faluRed", 2)),
        box("Roof", [0, 7.4, 13], [17, 0.3, 3.5], [0.7, 0.6, 0.6, 1], rot=[-25, 0, 0], tex=("roofTiles", 2)),
        box("DoorFrame", [0, 1.45, 11.82], [1.7, 2.9, 0.08], trim, tex=white),
        box("DoorOpening", [0, 1.4, 11.8], [1.3, 2.8, 0.06], [0.02, 0.015, 0.015, 1]),
        box("FrontDoor", [-0.95, 1.4, 11.3], [0.08, 2.8, 1.2], [0.8, 0.75, 0.7, 1], rot=[0, 30, 0], tex=planks),
        box("Porch", [0, 0.3, 10.8], [4.0, 0.6, 2.4], [0.85, 0.8, 0.75, 1], tex=planks),
        box("Step", [0, 0.15, 9.3], [2.4, 0.3, 0.7], [0.85, 0.8, 0.75, 1], tex=planks),
        box("PorchPostLeft", [-1.8, 1.9, 9.8], [0.14, 2.6, 0.14], trim, tex=white),
        box("PorchPostRight", [1.8, 1.9, 9.8], [0.14, 2.6, 0.14], trim, tex=white),
        box("PorchRoof", [0, 3.25, 10.8], [4.4, 0.15, 2.6], [0.12, 0.10, 0.09, 1]),
        box("WindowLit", [-4.5, 4.4, 11.82], [1.2, 1.4, 0.05], [0.55, 0.38, 0.16, 1]),
        box("WindowDark", [4.5, 4.4, 11.82], [1.2, 1.4, 0.05], [0.03, 0.03, 0.04, 1]),
        box("WindowDownLeft", [-4.5, 1.6, 11.82], [1.2, 1.4, 0.05], [0.03, 0.03, 0.04, 1]),
        box("WindowDownRight", [4.5, 1.6, 11.82], [1.2, 1.4, 0.05], [0.03, 0.03, 0.04, 1]),
    ]
    pines = [(-10, 6), (-12.5, 14), (-9, 19), (10.5, 7), (13, 15), (8.5, 20), (-16, 4), (16, 3)]
    for i, (x, z) in enumerate(pines):
        parts.append(box("PineTrunk%d" % (i + 1), [x, 1.5, z], [0.4, 3, 0.4], [0.10, 0.07, 0.05, 1],
                         kind="cylinder"))
        for k, (yy, s) in enumerate([(2.8, 2.6), (4.4, 2.0), (5.8, 1.3)]):
            parts.append(box("Pine%dLayer%d" % (i + 1, k + 1), [x, yy, z], [s, 1.6, s], [0.04, 0.07, 0.05, 1],
                             kind="sphere"))
    lights = [
        obj("Moon", [0, 30, -20], [40, 20, 0], comps=[light("directional", [0.38, 0.44, 0.62, 1], 0.55, 100)]),
        obj("WindowLight", [-4.5, 4.4, 11.2], comps=[light("point", [1.0, 0.62, 0.30, 1], 0.9, 4)]),
        obj("DoorwayLight", [0, 2.2, 12.6], comps=[light("point", [0.9, 0.3, 0.16, 1], 1.2, 4.5)]),
        obj("PorchLamp", [0, 2.9, 10.0], comps=[light("point", [1.0, 0.72, 0.45, 1], 0.8, 6)]),
    ]
    return obj("EndHouse", children=parts + lights)


def end_scene():
    move = {"type": "Animation",
            "clips": ["VetlaMoveCamera length 6"],
            # She comes out of the doorway and down the steps toward the road.
            "tracks": ["VetlaMoveCamera . localPosition 0=0,0,0 1.5=0,0,0.6 3=0,0,1.6 4.5=0,-0.3,2.5 "
                       "6=0,-0.6,3.2"],
            # The end music starts as she sets off (its behaviour sits on this object).
            "events": ["VetlaMoveCamera 0.5 play"]}
    idle = {"type": "Animation",
            "clips": ["idle loop length 3"],
            "tracks": ["idle . localEulerAngles 0=0,0,0 1.5=4,0,1.5 3=0,0,0"]}
    vetla1 = old_woman("vetla1", [0, 0.6, 11.6], 180, "vetla1Anim",
                       [move, source("endMusic", 0.6, loop=True), {"type": "playEndMusic"}], "vetlaAnim",
                       idle)
    # The teddy ending: she stands on the step with the ghost of the girl beside her.
    ghost = obj("lumiraTexture", [0.9, 0, 0.1], [0, -15, 0], [0.78, 0.78, 0.78], comps=[
        {"type": "MeshRenderer", "mesh": "lumiraWhole", "color": [0.70, 0.82, 0.92, 0.65],
         "shader": "Legacy Shaders/Transparent/VertexLit"}])
    ghost_light = obj("lumiraGlow", [0.9, 1.2, -0.4], comps=[light("point", [0.55, 0.7, 0.9, 1], 0.9, 3)])
    vetla2 = old_woman("vetla2", [-0.4, 0.3, 9.3], 170, extra=[ghost, ghost_light])
    vetla2["active"] = False
    fog = [0.05, 0.06, 0.08, 1]
    objects = [
        obj("EndSceneController", comps=[{
            "type": "startEndScene", "fadeBlackSpeed": 0.5, "blackScreen": "blackScreen",
            "vetla1": "vetla1", "vetla1Anim": "vetla1/vetla1Anim", "vetla2": "vetla2",
            "cam1": "cam1", "cam2": "cam2", "vetlaAnim": "vetla1/vetla1Anim/vetlaAnim",
            "soundEffects": "soundEffects", "lumiraTexture": "vetla2/lumiraTexture", "fadeSpeed": 1.0}]),
        obj("EndAtmosphere", comps=[fog_settings(fog, 4, 45, [0.08, 0.09, 0.11, 1])]),
        # Plain ending: from the road, the door she stands in.
        obj("cam1", [0, 1.7, -1.5], [4, 0, 0], tag="MainCamera",
            comps=[camera(55, fog, far=80), {"type": "AudioListener"}]),
        # Teddy ending: closer, on her and the ghost at the step.
        obj("cam2", [0.8, 1.6, 4.2], [6, -8, 0], tag="MainCamera", active=False,
            comps=[camera(50, fog, depth=1, far=80), {"type": "AudioListener"}]),
        end_house(),
        vetla1,
        vetla2,
        obj("NightSounds", comps=[source("nightLoop", 0.35, loop=True, when_shown=True)]),
        # Shown by the plain ending to start its sound.
        obj("soundEffects", active=False, comps=[source("endSound", 1.0, when_shown=True)]),
    ]
    screen = Ui("blackScreen", 0.5, 0.5, 10, 1, 1).overlay([0, 0, 0, 1])
    return {"name": "EndScene", "objects": objects + [screen.emit()]}


def ending_variant(doc, which):
    """The ending as its sequence shows it, for pictures: one pose and camera, no black screen."""
    shown = {"plain": ("vetla1", "cam1"), "teddy": ("vetla2", "cam2")}[which]
    for o in doc["objects"]:
        if o["name"] in ("vetla1", "cam1", "vetla2", "cam2"):
            o["active"] = o["name"] in shown
        if o["name"] == "blackScreen":
            o["active"] = False
    return doc


# ---- output --------------------------------------------------------------------------------------

HEADERS = {
    "Menu": "// Generated by tools/menu/generate.py: edit that file, then run it. The main menu (build\n"
            "// index 0): every screen and control, with the behaviours of tools/menu/wire_menus.py.\n",
    "EndScene": "// Generated by tools/menu/generate.py: edit that file, then run it. The escape ending:\n"
                "// two poses of her, two cameras, the ghost, fog and sound.\n",
}


def render_object(o, indent):
    """One object a line, its children below it, indented, so the file reads as a tree."""
    head = {k: v for k, v in o.items() if k != "children"}
    text = json.dumps(head, ensure_ascii=False, separators=(", ", ": "))
    if "children" not in o:
        return indent + text
    kids = ",\n".join(render_object(c, indent + "  ") for c in o["children"])
    return indent + text[:-1] + ', "children": [\n' + kids + "\n" + indent + "]}"


def render(doc):
    body = ",\n".join(render_object(o, "    ") for o in doc["objects"])
    return (HEADERS[doc["name"]] + "{\n" + '  "name": %s,\n' % json.dumps(doc["name"]) + '  "objects": [\n' +
            body + "\n  ]\n}\n")


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="exit 1 if a committed scene differs")
    ap.add_argument("--show", help="with --out: the menu with this screen open (main, OptionsMenu, "
                                   "HelpMenu, difficultyMenu, GDPRmenu, LoadingScreen)")
    ap.add_argument("--end", choices=["plain", "teddy"],
                    help="with --out: the ending with that pose and camera, the black screen cleared")
    ap.add_argument("--out", help="where to write the --show or --end variant")
    args = ap.parse_args()
    if args.show:
        if not args.out:
            ap.error("--show needs --out")
        with open(args.out, "w", encoding="utf-8", newline="\n") as f:
            f.write(render(with_screen(menu_scene(), args.show)))
        return 0
    if args.end:
        if not args.out:
            ap.error("--end needs --out")
        with open(args.out, "w", encoding="utf-8", newline="\n") as f:
            f.write(render(ending_variant(end_scene(), args.end)))
        return 0
    stale = []
    for doc in (menu_scene(), end_scene()):
        path = os.path.join(SCENES, doc["name"] + ".json")
        text = render(doc)
        if args.check:
            try:
                with open(path, encoding="utf-8") as f:
                    if f.read() != text:
                        stale.append(path)
            except OSError:
                stale.append(path)
            continue
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
    if stale:
        for p in stale:
            print("%s is out of date: run tools/menu/generate.py" % os.path.relpath(p, ROOT), file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
