#!/usr/bin/env python3
"""Contact sheets of the models: fixture scenes to render with `vetla --screenshot`.

    python3 tools/models/sheet.py OUTDIR     # writes OUTDIR/sheet_<name>.json for each sheet

tools/models/screenshots.sh renders them (the README has the command). Each sheet is a plain
room: a grey floor, a key light, a fill light, the scene's ambient, one camera; the figures
stand as the house wires them (the same builders), the parts are laid out on a grid, each
scaled to fit its cell and named.
"""

import json
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.append(os.path.join(HERE, "..", "house"))

import generate  # noqa: E402
from meshgen import finish  # noqa: E402
import figures  # noqa: E402


def _obj(name, pos, rot=(0, 0, 0), scale=None, comps=None, children=None):
    o = {"name": name, "position": [round(x, 4) for x in pos]}
    if any(rot):
        o["rotation"] = list(rot)
    if scale is not None:
        o["scale"] = [round(x, 4) for x in scale]
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def _room(cam_pos, cam_rot, fov=40, ambient=0.35):
    return [
        _obj("Settings", (0, 0, 0), comps=[{"type": "RenderSettings", "ambientLight": [ambient] * 3 + [1]}]),
        _obj("Floor", (0, -0.05, 0), scale=(60, 0.1, 60), comps=[
            {"type": "MeshRenderer", "mesh": "box", "color": [0.32, 0.31, 0.3, 1]}]),
        _obj("Back", (0, 5, -6), scale=(60, 10, 0.1), comps=[
            {"type": "MeshRenderer", "mesh": "box", "color": [0.22, 0.22, 0.23, 1]}]),
        _obj("Key", (4, 8, 8), (40, 200, 0), comps=[
            {"type": "Light", "lightType": "directional", "color": [1, 0.95, 0.88, 1], "intensity": 0.9}]),
        _obj("Fill", (-6, 4, 6), comps=[
            {"type": "Light", "lightType": "point", "color": [0.6, 0.7, 0.9, 1], "intensity": 0.8, "range": 30}]),
        _obj("Camera", cam_pos, cam_rot, comps=[
            {"type": "Camera", "fieldOfView": fov, "nearClipPlane": 0.05, "farClipPlane": 80,
             "backgroundColor": [0.1, 0.1, 0.11, 1]}]),
    ]


def _label(text, pos, size=0.12):
    return _obj("Label " + text, pos, (0, 180, 0), comps=[
        {"type": "TextMesh", "text": text, "color": [0.9, 0.9, 0.85, 1], "characterSize": size}])


def figures_sheet():
    """Every figure whole, side by side, facing the camera (and her also from the side)."""
    total = sum(w * (2 if n == "Vetla" else 1) for n, _, w in figures.FIGURES)
    objs = _room((0, 1.6, 2.2 + total * 1.05), (3, 180, 0), fov=38)
    x = total / 2 - 1.2   # the camera looks down -z, so +x is on the left of the picture
    for name, build, width in figures.FIGURES:
        for turn in ((0, 90) if name == "Vetla" else (0,)):
            o = build()
            o["name"] = "%s %d" % (name, turn)
            o["position"] = [x, 0, 0]
            o["rotation"] = [0, turn, 0]
            objs.append(o)
            objs.append(_label(name, (x + 0.5, -0.0 + 3.25 if name == "Vetla" else 2.9, 0.5)))
            x -= width
    return {"name": "ContactFigures", "objects": objs}


def head_sheet():
    """Her head close, from the front and three quarters, in a low light as in the house."""
    objs = _room((0, 2.55, 2.2), (4, 180, 0), fov=30, ambient=0.25)
    for k, turn in enumerate((0, 35)):
        o = figures.FIGURES[0][1]()
        o["name"] = "Vetla %d" % turn
        o["position"] = [0.45 - 0.9 * k, 0, 0]
        o["rotation"] = [0, turn, 0]
        objs.append(o)
    return {"name": "ContactHead", "objects": objs}


def items_sheet():
    """Every item of the catalogue as the house makes it, lying on a floor, seen from a
    standing player's eye about 2 m off (3.3 units), in a dim lamp's light."""
    import templates
    objs = _room((0, 2.35, 3.6), (36, 180, 0), fov=60, ambient=0.2)
    objs = [o for o in objs if o["name"] != "Key"]
    objs.append(_obj("Lamp", (0, 3.5, 1.0), comps=[
        {"type": "Light", "lightType": "point", "color": [1.0, 0.8, 0.55, 1], "intensity": 1.1, "range": 7}]))
    items = [(f, sh) for f, _, _, sh, _, _, _ in templates.ITEMS]
    items.append(("Teddy", templates.teddy()["children"]))
    cols = 8
    for k, (name, shapes) in enumerate(items):
        r, c = divmod(k, cols)
        x = (c - (cols - 1) / 2) * 0.62
        z = -r * 0.7 + 0.6
        kids = [x_ for x_ in shapes if x_["name"] != "FallTrigger"]
        big = name in ("newplanka", "newoldShotgun", "newarmborst", "newArrow", "newgunDel1")
        objs.append(_obj(name, (x, 0.03, z), (0, 90 if big else 30, 0), (0.45, 0.45, 0.45) if big else None,
                         children=json.loads(json.dumps(kids))))
    return {"name": "ContactItems", "objects": objs}


# Her clips at a telling moment (values from tools/house/rigs.py): which transform, where, turned.
POSES = [
    ("Look 1.5 s", {"Spine": (None, (18, -15, 0)), "Neck": (None, (12, -55, 0))}),
    ("lookBed 1.7 s", {"Hips": ((0, 0.95, -0.2), None), "Spine": (None, (80, 0, 0)),
                       "Neck": (None, (-20, 0, 25)), "ArmR": (None, (-60, 0, -20))}),
    ("Hit 0.4 s", {"Spine": (None, (10, 0, 0)), "ArmR": (None, (-170, 0, -15))}),
    ("arrowHit 3 s", {"Hips": ((0, 0.3, -0.3), (0, 0, 85)), "Spine": (None, (30, 0, 0)),
                      "Neck": (None, (30, 0, 10))}),
]


def _posed(body, pose):
    def walk(o):
        if o["name"] in pose:
            pos, rot = pose[o["name"]]
            if pos is not None:
                o["position"] = list(pos)
            if rot is not None:
                o["rotation"] = list(rot)
        for k in o.get("children", []):
            walk(k)
    walk(body)
    return body


def poses_sheet():
    """Her body in the poses her clips reach, seen from three quarters."""
    objs = _room((0, 1.9, 9.5), (4, 180, 0), fov=42)
    for k, (label, pose) in enumerate(POSES):
        x = 3.3 - k * 2.2
        o = _posed(figures.FIGURES[0][1](), pose)
        o["name"] = label
        o["position"] = [x, 0, 0]
        o["rotation"] = [0, 50, 0]
        objs.append(o)
        objs.append(_label(label, (x + 0.6, 3.2, 0.5)))
    return {"name": "ContactPoses", "objects": objs}


def parts_sheet():
    """Every mesh on a grid, scaled to fit a cell, named."""
    names = sorted(generate.models())
    cols = 10
    cell = 1.3
    rows = int(math.ceil(len(names) / cols))
    depth = rows * cell * 1.2
    objs = _room((0, depth * 0.95, depth * 1.05), (45, 180, 0), fov=55, ambient=0.45)
    for k, name in enumerate(names):
        m = finish(generate.models()[name]())
        lo = [min(p[i] for p in m.p) for i in range(3)]
        hi = [max(p[i] for p in m.p) for i in range(3)]
        size = max(hi[i] - lo[i] for i in range(3))
        s = (cell * 0.8) / size
        c = [(lo[i] + hi[i]) / 2 for i in range(3)]
        r, col = divmod(k, cols)
        x = (col - (cols - 1) / 2) * cell
        z = -(r - (rows - 1) / 2) * cell * 1.2
        # turned a little so flat parts show their faces
        objs.append(_obj(name, (x, 0.02, z), (0, 25, 0), children=[
            _obj("mesh", (-c[0] * s, -lo[1] * s, -c[2] * s), scale=(s, s, s), comps=[
                {"type": "MeshRenderer", "mesh": name, "color": [0.85, 0.83, 0.78, 1]}])]))
        objs.append(_label(name, (x + cell * 0.45, 0.02, z + cell * 0.5), 0.1))
        objs[-1]["rotation"] = [45, 180, 0]
    return {"name": "ContactParts", "objects": objs}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "."
    os.makedirs(out, exist_ok=True)
    for name, sheet in (("figures", figures_sheet()), ("head", head_sheet()), ("poses", poses_sheet()),
                        ("items", items_sheet()),
                        ("parts", parts_sheet())):
        with open(os.path.join(out, "sheet_%s.json" % name), "w") as f:
            json.dump(sheet, f, indent=1)
    return 0


if __name__ == "__main__":
    sys.exit(main())
