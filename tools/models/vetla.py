"""Her: a tall, hunched old woman in a long dark dress and a shawl, thin arms with long fingers,
grey hair in a bun, a pale gaunt face with deep eye sockets. Each mesh is made in the space of
the rig transform it hangs from (tools/house/rigs.py: Hips, LegL/LegR, Spine, ArmL/ArmR, Neck),
so the clips that move those transforms move her."""

import math

from meshgen import (Mesh, chain, ellipsoid, join, lathe, rot_x, rounded_box, shift,
                     smooth_profile, surface, sweep)


def mirrored(m):
    """The right side from the left: x mirrored, windings turned so faces stay outward."""
    out = Mesh()
    out.p = [(-q[0], q[1], q[2]) for q in m.p]
    out.uv = list(m.uv)
    out.t = [(a, c, b) for a, b, c in m.t]
    out.n = [(-n[0], n[1], n[2]) for n in m.n]
    return out


def _bump(x, at, width):
    return math.exp(-((x - at) / width) ** 2)


# ---- the dress ----------------------------------------------------------------------------------

def skirt():
    """In hips space: from the waist (y 0.14) to the hem just over the floor (y -1.3), wider
    behind than before, in heavy folds that deepen toward the hem."""
    rows = [(0.16, 0.0), (0.15, 0.2), (0.05, 0.3), (-0.15, 0.35), (-0.5, 0.37), (-0.9, 0.42),
            (-1.22, 0.47), (-1.28, 0.46), (-1.3, 0.0)]

    def folds(u, v):
        a = u * 2 * math.pi
        depth = 0.06 * min(1.0, v * 1.6)
        back = 1.0 + 0.03 * max(0.0, -math.cos(a))   # fuller behind, where she stoops
        return back * (1 + depth * math.sin(a * 9 + 0.7) * (0.6 + 0.4 * math.sin(a * 4)))
    # Rows from top to bottom: lathe's v runs the rows in order.
    return lathe(list(reversed(rows)), nu=28, nv=16, squash=(1.0, 0.86), shape=folds)


def _torso_radius(y):
    # (y, across, deep): waist, ribs, chest, shoulders, the neck's base
    return smooth_profile([(0.0, 0.25, 0.18), (0.35, 0.27, 0.19), (0.65, 0.29, 0.2), (0.84, 0.3, 0.2),
                           (0.95, 0.22, 0.17), (1.02, 0.12, 0.1), (1.06, 0.07, 0.07)], y)


def _torso_point(a, y, grow):
    rx, rz = _torso_radius(y)
    back = max(0.0, -math.cos(a))
    # The hump: the upper back bulges out behind, highest just under the shoulders.
    hump = 1 + 0.55 * back ** 1.5 * _bump(y, 0.78, 0.2)
    # Shoulders sloping forward and down, the chest sunken.
    front = max(0.0, math.cos(a))
    sunk = 1 - 0.12 * front ** 2 * _bump(y, 0.62, 0.15)
    x = math.sin(a) * rx * grow
    z = math.cos(a) * rz * grow * hump * sunk - 0.03 * _bump(y, 0.9, 0.1)
    yy = y - 0.06 * abs(math.sin(a)) ** 4 * _bump(y, 0.95, 0.06)   # shoulders drop
    return (x, yy, z)


def torso():
    """In spine space: waist at 0, shoulders at 0.95, the neck's base at 1.06."""
    def f(u, v):
        y = -0.04 + v * 1.1
        a = u * 2 * math.pi
        close = math.sqrt(max(0.0, 1 - ((v - 0.5) / 0.5) ** 16))
        x, yy, z = _torso_point(a, min(max(y, 0.0), 1.06), close)
        return (x, yy, z)
    return surface(f, 24, 20)


def shawl():
    """A wool shawl over the shoulders and hump, its point hanging down the back, its edges
    tucked under (into the body) so the part is closed."""
    def lower(a):
        back = max(0.0, -math.cos(a))
        return 0.62 - 0.36 * back ** 3    # front edge at the chest, the point low on the back

    def f(u, v):
        a = u * 2 * math.pi
        y0, y1 = lower(a), 1.04
        y = y0 + (y1 - y0) * v
        # out from the body by a wool's thickness, tucked in at the lower edge
        grow = 1.08 + 0.04 * math.sin(a * 7) * (1 - v)
        tuck = 1 - 0.12 * _bump(v, 0.0, 0.06)
        x, yy, z = _torso_point(a, y, grow * tuck)
        return (x, yy + 0.015, z)
    return surface(f, 24, 10)


# ---- arms and hands -----------------------------------------------------------------------------

ARM = [(0.06, 0.0, 0), (0.0, -0.1, 0), (0, -0.4, -0.02), (0, -0.62, 0.06), (0, -0.84, 0.14)]


def sleeve_l():
    """In ArmL space: shoulder to wrist, thin, the elbow bent a little forward; the cuff
    flares at the wrist."""
    def radii(v):
        r = smooth_profile([(0, 0.078), (0.3, 0.07), (0.55, 0.062), (0.9, 0.06), (1.0, 0.068)], v)[0]
        return (r, r * 0.95)
    return sweep(ARM, radii, nu=10, nv=12, ends=0.06)


def hand_l():
    """Bony hand with long fingers hanging from the wrist, slightly curled; the palm faces the
    body (+x for the left hand)."""
    wrist = ARM[-1]
    parts = [sweep([(wrist[0], wrist[1] + 0.06, wrist[2] - 0.01), (wrist[0], wrist[1] - 0.02, wrist[2] + 0.01)],
                   lambda v: (0.04, 0.036), nu=8, nv=4, ends=0.2)]
    palm = ellipsoid((wrist[0] + 0.005, wrist[1] - 0.075, wrist[2] + 0.03), (0.022, 0.07, 0.05), nu=10, nv=6)
    parts.append(palm)
    base_y = wrist[1] - 0.13
    for k, (dz, length, spread) in enumerate([(-0.04, 0.17, -6), (-0.013, 0.2, -2), (0.013, 0.21, 2),
                                              (0.038, 0.18, 7)]):
        z0 = wrist[2] + 0.03 + dz
        sp = math.radians(spread)
        # three knuckles, curling toward the palm (+x)
        pts = [(wrist[0] + 0.004, base_y + 0.02, z0)]
        ang = 0.0
        p = pts[0]
        for seg, bend in ((0.42, 12), (0.32, 22), (0.26, 26)):
            ang += math.radians(bend)
            L = length * seg
            p = (p[0] + math.sin(ang) * L, p[1] - math.cos(ang) * L, p[2] + math.sin(sp) * L)
            pts.append(p)

        def radii(v):
            r = 0.013 - 0.005 * v
            knuckle = 1 + 0.18 * (_bump(v, 0.42, 0.06) + _bump(v, 0.74, 0.06))
            return (r * knuckle, r * knuckle * 0.9)
        parts.append(sweep(pts, radii, nu=5, nv=7, ends=0.1, up=(1, 0, 0)))
    # the thumb, from the palm's side toward the front
    tp = [(wrist[0] + 0.018, wrist[1] - 0.05, wrist[2] + 0.065), (wrist[0] + 0.04, wrist[1] - 0.1, wrist[2] + 0.09),
          (wrist[0] + 0.055, wrist[1] - 0.15, wrist[2] + 0.095)]
    parts.append(sweep(tp, lambda v: (0.015 - 0.004 * v, 0.014 - 0.004 * v), nu=6, nv=6, ends=0.12,
                       up=(1, 0, 0)))
    return join(*parts)


# ---- the head -----------------------------------------------------------------------------------

HEAD_C = (0.0, 0.24, 0.05)
# The neck leans 40 degrees forward with her stoop; the head is cocked back on it.
TILT = chain(shift(0, -0.08, 0), rot_x(-32), shift(0, 0.08, 0))
HEAD_R = (0.128, 0.18, 0.155)
EYE_DIRS = [(-0.36, 0.16, 0.92), (0.36, 0.16, 0.92)]


def _unit(v):
    d = math.sqrt(sum(x * x for x in v))
    return tuple(x / d for x in v)


def _near(d, target, width):
    t = _unit(target)
    c = sum(a * b for a, b in zip(d, t))
    return math.exp(-((1 - c) / width) ** 2) if c > 0 else 0.0


def _face(d):
    k = 1.0
    for e in EYE_DIRS:
        k -= 0.24 * _near(d, e, 0.025)                       # deep sockets
        k += 0.05 * _near(d, (e[0] * 0.9, 0.42, 0.9), 0.03)  # the brow over them
        k -= 0.08 * _near(d, (e[0] * 1.6, -0.3, 0.75), 0.05)  # hollow cheeks
        k += 0.04 * _near(d, (e[0] * 1.7, 0.0, 0.7), 0.02)    # cheekbones
    k += 0.03 * _near(d, (0, -0.72, 0.7), 0.02)             # a pointed chin
    if d[1] < -0.2:                                          # narrow jaw
        k *= 1 - 0.3 * abs(d[0]) * min(1.0, (-d[1] - 0.2) * 2)
    if d[1] > 0.1:                                           # a wider brow and crown
        k *= 1 + 0.06 * abs(d[0]) * min(1.0, (d[1] - 0.1) * 3)
    k -= 0.05 * _near(d, (0, -0.4, 1), 0.01)                 # the thin mouth
    return k


def head():
    """In neck space: the skull and face over a thin neck."""
    skull = ellipsoid(HEAD_C, HEAD_R, nu=30, nv=22, disp=_face)
    neck = sweep([(0, -0.06, -0.04), (0, 0.04, -0.02), (0, 0.12, -0.01)], lambda v: (0.055, 0.05),
                 nu=12, nv=6, ends=0.15)
    # A long, hooked nose from between the eyes down to a drooping tip.
    top = HEAD_C[2] + HEAD_R[2] * 0.93
    nose = sweep([(0, HEAD_C[1] + 0.04, top - 0.03), (0, HEAD_C[1] + 0.0, top + 0.015),
                  (0, HEAD_C[1] - 0.035, top + 0.03), (0, HEAD_C[1] - 0.055, top + 0.012)],
                 lambda v: (0.017 + 0.012 * v, 0.02 + 0.012 * math.sin(v * math.pi)), nu=10, nv=8,
                 ends=0.2, up=(0, 0, 1))
    return join(join(skull, nose).moved(TILT), neck)


def _on_face(direction, inset):
    d = _unit(direction)
    k = _face(d)
    return tuple(HEAD_C[i] + d[i] * (HEAD_R[i] * k - inset) for i in range(3)), d


def eyes():
    """Both eyes in one part, so one colour shows in both sockets: small, deep in the dark."""
    out = []
    for e in EYE_DIRS:
        c, d = _on_face(e, 0.001)
        out.append(ellipsoid(c, (0.011, 0.01, 0.01), nu=10, nv=8))
    return join(*out).moved(TILT)


def shadows():
    """The dark of the deep sockets round the eyes, the thin mouth and the nostrils."""
    out = []
    for e in EYE_DIRS:
        # darkest under the brow, fading out toward the cheek
        c, d = _on_face((e[0], e[1] + 0.03, e[2]), 0.007)
        out.append(ellipsoid(c, (0.03, 0.022, 0.012), nu=12, nv=8,
                             disp=lambda q: 1 - 0.25 * max(0.0, -q[1])))
        c, d = _on_face((e[0] * 0.25, -0.13, 0.96), 0.0)
    c, d = _on_face((0, -0.42, 0.9), 0.004)
    out.append(ellipsoid(c, (0.04, 0.006, 0.012), nu=12, nv=6,
                         disp=lambda q: 1 - 0.3 * q[1] * abs(q[0])))   # the corners turned down
    return join(*out).moved(TILT)


def hair():
    """Grey hair drawn back from the face into a bun; where there is no hair the surface sinks
    under the skin, so the part stays one closed shell."""
    def cover(d):
        face = _near(d, (0, -0.1, 1), 0.55)
        bare = min(1.0, face * 1.6 + max(0.0, -d[1] - 0.05) * 2.5 * max(0.0, d[2] + 0.2))
        k = 1.07 - 0.16 * bare
        k += 0.015 * math.sin(math.atan2(d[0], -d[2]) * 26) * (1 - bare)   # combed strands
        return k
    cap = ellipsoid((HEAD_C[0], HEAD_C[1] + 0.01, HEAD_C[2] - 0.01), HEAD_R, nu=24, nv=16, disp=cover)
    bun = ellipsoid((0, HEAD_C[1] + 0.16, HEAD_C[2] - 0.17), (0.075, 0.07, 0.065), nu=14, nv=10,
                    disp=lambda d: 1 + 0.06 * math.sin(math.atan2(d[0], d[1]) * 5 + d[2] * 4))
    return join(cap, bun).moved(TILT)


# ---- legs ---------------------------------------------------------------------------------------

def leg():
    """In leg space: a thin shin in a dark stocking, hip to ankle."""
    return lathe([(-1.18, 0.0), (-1.16, 0.045), (-1.0, 0.05), (-0.6, 0.065), (-0.3, 0.08), (-0.05, 0.09),
                  (0.0, 0.0)], nu=10, nv=14)


def shoe():
    return rounded_box((0, -1.2, 0.07), (0.065, 0.045, 0.15), e=0.35, nu=14, nv=8)


MODELS = {
    "vetlaSkirt": skirt,
    "vetlaTorso": torso,
    "vetlaShawl": shawl,
    "vetlaSleeveL": sleeve_l,
    "vetlaSleeveR": lambda: mirrored(sleeve_l()),
    "vetlaHandL": hand_l,
    "vetlaHandR": lambda: mirrored(hand_l()),
    "vetlaHead": head,
    "vetlaHair": hair,
    "vetlaEyes": eyes,
    "vetlaShadows": shadows,
    "vetlaLeg": leg,
    "vetlaShoe": shoe,
}
