"""The figures as the house builds them, for the contact sheets: (name, builder, width). The
maniac and the floating head stand here as tools/house/wire_maniac.py hangs them (the maniac's
arms from his shoulders, so a clip can swing them)."""

import rigs
import templates


def _r(mesh, color, shader=None):
    c = {"type": "MeshRenderer", "mesh": mesh, "color": color}
    if shader:
        c["shader"] = shader
    return c


def _vetla():
    return {"name": "Vetla", "children": [rigs.vetla_body()]}


def _ghost():
    return {"name": "Lumira", "components": [
        _r("lumiraWhole", [0.85, 0.88, 0.95, 0.6], "Legacy Shaders/Transparent/VertexLit")]}


def _maniac():
    overalls, skin = [0.2, 0.22, 0.18, 1], [0.55, 0.45, 0.4, 1]
    return {"name": "Maniac", "children": [
        {"name": "maniacBody", "components": [_r("maniacBody", overalls)]},
        {"name": "monsterHeadAnim", "components": [_r("maniacHead", skin)]},
        {"name": "ArmL", "position": [-0.5, 2.65, 0], "rotation": [0, 0, -6],
         "components": [_r("maniacArmShort", overalls)]},
        {"name": "monsterHand", "position": [0.5, 2.65, 0], "rotation": [0, 0, 6],
         "components": [_r("maniacArmLong", skin)]}]}


def _head():
    return {"name": "MomHead", "children": [{"name": "movHead", "position": [0, 2.2, 0], "children": [
        {"name": "Face", "components": [_r("momHead", [0.62, 0.55, 0.5, 1])]},
        {"name": "Hair", "components": [_r("momHair", [0.1, 0.08, 0.07, 1])]}]}]}


def _manikin():
    cloth, wood = [0.5, 0.46, 0.4, 1], [0.2, 0.13, 0.08, 1]
    return {"name": "Manikin", "children": [
        {"name": "Stand", "components": [_r("manikinStand", wood)]},
        {"name": "Torso", "components": [_r("manikinTorso", cloth)]},
        {"name": "Head", "components": [_r("manikinHead", cloth)]}]}


def _teddy():
    kids = [k for k in templates.teddy()["children"] if k["name"] != "FallTrigger"]
    return {"name": "Teddy", "scale": [2, 2, 2], "children": kids}


FIGURES = [
    ("Vetla", _vetla, 2.2),
    ("Lumira", _ghost, 1.3),
    ("Maniac", _maniac, 2.0),
    ("MomHead", _head, 1.3),
    ("Manikin", _manikin, 1.4),
    ("Teddy", _teddy, 1.3),
]
