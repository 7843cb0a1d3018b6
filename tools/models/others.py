"""The other figures: the ghost girl, the maniac, the floating head, the mannequin and the teddy.
Each is made in the space of the object the house (or the contact sheet) hangs it from."""

import math

from meshgen import chain, ellipsoid, join, lathe, rot_x, rot_z, rounded_box, shift, sweep


def _bump(x, at, width):
    return math.exp(-((x - at) / width) ** 2)


# ---- the ghost girl -----------------------------------------------------------------------------

def _girl_body():
    """A thin girl in a long nightgown to the floor, arms hanging; feet at y 0."""
    gown = lathe([(0.02, 0.0), (0.03, 0.3), (0.3, 0.27), (0.8, 0.22), (1.05, 0.17), (1.25, 0.17),
                  (1.45, 0.18), (1.56, 0.12), (1.62, 0.05), (1.63, 0.0)], nu=22, nv=18, squash=(1.0, 0.7),
                 shape=lambda u, v: 1 + 0.05 * math.sin(u * 2 * math.pi * 7) * max(0.0, 0.5 - v) * 2)
    arms = []
    for side in (-1, 1):
        arms.append(sweep([(side * 0.17, 1.52, 0), (side * 0.2, 1.2, 0.01), (side * 0.2, 0.95, 0.05),
                           (side * 0.19, 0.82, 0.06)], lambda v: (0.04 - 0.012 * v, 0.038 - 0.01 * v),
                          nu=8, nv=12, ends=0.08))
    return join(gown, *arms)


def _girl_head():
    """A small pale face under long hair that falls over her shoulders."""
    head = ellipsoid((0, 1.8, 0.0), (0.1, 0.13, 0.11), nu=20, nv=14,
                     disp=lambda d: 1 - 0.1 * math.exp(-((1 - (0.35 * abs(d[0]) + 0.1 * d[1] + 0.93 * d[2]))
                                                         / 0.03) ** 2))
    neck = sweep([(0, 1.58, 0), (0, 1.66, 0), (0, 1.72, 0)], lambda v: (0.04, 0.04), nu=8, nv=4, ends=0.15)

    def hair_shape(u, v):
        a = u * 2 * math.pi
        front = max(0.0, math.cos(a))
        # the face shows through a parting in front; strands below
        return 1 - 0.55 * front ** 3 * (1 - _bump(v, 1.0, 0.15)) + 0.04 * math.sin(a * 11)
    hair = lathe([(1.25, 0.0), (1.27, 0.12), (1.45, 0.14), (1.7, 0.13), (1.85, 0.125), (1.94, 0.09),
                  (1.96, 0.0)], nu=24, nv=18, center=(0, 0, -0.01), shape=hair_shape)
    return join(head, neck, hair)


def lumira_body():
    return _girl_body()


def lumira_head():
    return _girl_head()


def lumira_whole():
    """Both in one part, for the ending that fades the ghost through one renderer."""
    return join(_girl_body(), _girl_head())


# ---- the maniac ---------------------------------------------------------------------------------

def maniac_body():
    """A tall, heavy man in stained overalls, head sunk between his shoulders; 3.3 tall."""
    torso = lathe([(1.55, 0.0), (1.56, 0.3), (1.8, 0.36), (2.2, 0.4), (2.55, 0.46), (2.75, 0.4), (2.85, 0.2),
                   (2.88, 0.0)], nu=24, nv=21, squash=(1.0, 0.7),
                  shape=lambda u, v: 1 + 0.2 * max(0.0, -math.cos(u * 2 * math.pi)) * _bump(v, 0.8, 0.15))
    legs = []
    for side in (-1, 1):
        legs.append(sweep([(side * 0.18, 1.65, 0), (side * 0.2, 0.9, 0.04), (side * 0.2, 0.12, 0.0)],
                          lambda v: (0.16 - 0.04 * v, 0.15 - 0.03 * v), nu=12, nv=12, ends=0.05))
        legs.append(rounded_box((side * 0.2, 0.07, 0.1), (0.1, 0.07, 0.2), e=0.4, nu=12, nv=6))
    return join(torso, *legs)


def maniac_head():
    """A bald, heavy-browed head pushed forward, a wide jaw."""
    def face(d):
        k = 1.0
        k += 0.08 * math.exp(-((1 - (0.3 * d[1] + 0.95 * d[2])) / 0.03) ** 2)  # the brow
        for side in (-1, 1):
            c = 0.33 * side * d[0] + 0.1 * d[1] + 0.94 * d[2]
            k -= 0.15 * math.exp(-((1 - c) / 0.02) ** 2)
        if d[1] < 0:
            k *= 1 + 0.12 * (-d[1])
        return k
    head = ellipsoid((0, 3.05, 0.18), (0.17, 0.2, 0.19), nu=22, nv=16, disp=face)
    neck = sweep([(0, 2.75, 0.02), (0, 2.88, 0.1), (0, 2.98, 0.15)], lambda v: (0.12, 0.11), nu=12, nv=6, ends=0.1)
    return join(head, neck)


def maniac_arm_short():
    """The left arm, in its shoulder's space, hanging to the thigh."""
    return sweep([(0, 0, 0), (-0.03, -0.5, 0.03), (-0.02, -1.0, 0.1), (0, -1.25, 0.12)],
                 lambda v: (0.1 - 0.03 * v, 0.1 - 0.03 * v), nu=10, nv=14, ends=0.06)


def maniac_arm_long():
    """The long right arm he smashes with, in its shoulder's space: it hangs past his knee and
    ends in a huge hand."""
    arm = sweep([(0, 0, 0), (0.04, -0.6, 0.04), (0.05, -1.2, 0.12), (0.03, -1.7, 0.16)],
                lambda v: (0.11 - 0.03 * v, 0.11 - 0.03 * v), nu=10, nv=18, ends=0.04)
    fist = rounded_box((0.03, -1.82, 0.17), (0.1, 0.13, 0.09), e=0.55, nu=14, nv=8)
    knuckles = [ellipsoid((0.03 + dx, -1.93, 0.22), (0.03, 0.03, 0.03), nu=8, nv=6) for dx in (-0.06, -0.02, 0.02, 0.06)]
    return join(arm, fist, *knuckles)


# ---- the floating head --------------------------------------------------------------------------

def mom_head():
    """A woman's head with no body, the neck torn off short, the mouth open."""
    def face(d):
        k = 1.0
        for side in (-1, 1):
            c = 0.36 * side * d[0] + 0.12 * d[1] + 0.92 * d[2]
            k -= 0.2 * math.exp(-((1 - c) / 0.025) ** 2)
        k -= 0.22 * math.exp(-((1 - (-0.45 * d[1] + 0.89 * d[2])) / 0.012) ** 2)   # the open mouth
        k += 0.12 * math.exp(-((1 - d[2]) / 0.01) ** 2)                            # the nose
        return k
    head = ellipsoid((0, 0, 0), (0.14, 0.18, 0.16), nu=26, nv=18, disp=face)
    stump = lathe([(-0.3, 0.0), (-0.29, 0.05), (-0.18, 0.06), (-0.12, 0.0)], nu=12,
                  shape=lambda u, v: 1 + 0.25 * math.sin(u * 2 * math.pi * 5) * (1 - v))
    return join(head, stump)


def mom_hair():
    """Long hair hanging down from the crown in heavy strands, the face left bare."""
    def shape(u, v):
        a = u * 2 * math.pi
        front = max(0.0, math.cos(a))
        return 1 - 0.5 * front ** 4 * (1 - _bump(v, 1.0, 0.12)) + 0.08 * math.sin(a * 9) * (1 - v)
    return lathe([(-0.55, 0.0), (-0.52, 0.13), (-0.2, 0.17), (0.05, 0.17), (0.15, 0.13), (0.19, 0.0)], nu=26,
                 nv=18, center=(0, 0, -0.01), shape=shape)


# ---- the mannequin ------------------------------------------------------------------------------

def manikin_stand():
    """Three splayed feet and a turned pole."""
    feet = []
    for k in range(3):
        a = k * 2 * math.pi / 3
        feet.append(sweep([(0, 0.12, 0), (math.sin(a) * 0.2, 0.07, math.cos(a) * 0.2),
                           (math.sin(a) * 0.4, 0.02, math.cos(a) * 0.4)], lambda v: (0.03, 0.025), nu=8, nv=8,
                          ends=0.08))
    pole = lathe([(0.0, 0.0), (0.01, 0.06), (0.15, 0.04), (0.2, 0.05), (0.25, 0.03), (1.3, 0.03), (1.34, 0.0)],
                 nu=12)
    return join(pole, *feet)


def manikin_torso():
    """A dressmaker's form: bust, narrow waist, hips, a capped neck; no arms."""
    return lathe([(1.25, 0.0), (1.27, 0.22), (1.45, 0.3), (1.7, 0.22), (1.95, 0.29), (2.1, 0.27), (2.16, 0.12),
                  (2.22, 0.07), (2.26, 0.0)], nu=26, nv=24, squash=(1.0, 0.68),
                 shape=lambda u, v: 1 + 0.1 * max(0.0, math.cos(u * 2 * math.pi)) ** 2 * _bump(v, 0.6, 0.08))


def manikin_head():
    """A smooth egg of a head, a face with no features but a faint nose and brow."""
    return ellipsoid((0, 2.4, 0), (0.13, 0.18, 0.14), nu=20, nv=14,
                     disp=lambda d: 1 + 0.06 * math.exp(-((1 - d[2]) / 0.015) ** 2)
                     - 0.05 * sum(math.exp(-((1 - (0.35 * s * d[0] + 0.15 * d[1] + 0.92 * d[2])) / 0.03) ** 2)
                                  for s in (-1, 1)))


# ---- the teddy ----------------------------------------------------------------------------------

def teddy_body():
    """A worn bear sitting: a round body, stubby arms forward, legs out in front."""
    body = ellipsoid((0, 0.18, 0), (0.16, 0.19, 0.14), nu=18, nv=12)
    limbs = []
    for side in (-1, 1):
        limbs.append(sweep([(side * 0.13, 0.28, 0.0), (side * 0.18, 0.2, 0.06), (side * 0.17, 0.13, 0.1)],
                           lambda v: (0.05, 0.05), nu=10, nv=6, ends=0.25))
        limbs.append(sweep([(side * 0.09, 0.06, 0.04), (side * 0.1, 0.05, 0.14), (side * 0.1, 0.06, 0.2)],
                           lambda v: (0.06, 0.055), nu=10, nv=6, ends=0.25))
    return join(body, *limbs)


def teddy_head():
    head = ellipsoid((0, 0.44, 0.02), (0.12, 0.11, 0.11), nu=18, nv=12)
    muzzle = ellipsoid((0, 0.41, 0.11), (0.055, 0.045, 0.045), nu=12, nv=8)
    ears = [ellipsoid((s * 0.09, 0.53, 0.0), (0.04, 0.04, 0.022), nu=10, nv=8) for s in (-1, 1)]
    return join(head, muzzle, *ears)


def teddy_face():
    """The dark nose and button eyes (one of them hanging by its thread)."""
    nose = ellipsoid((0, 0.425, 0.152), (0.02, 0.014, 0.012), nu=10, nv=6)
    eye_l = ellipsoid((-0.045, 0.47, 0.112), (0.014, 0.014, 0.008), nu=8, nv=6)
    eye_r = ellipsoid((0.05, 0.445, 0.118), (0.014, 0.014, 0.008), nu=8, nv=6)
    return join(nose, eye_l, eye_r)


def teddy_whole():
    """The bear in one part, for the cradle that fades it through one renderer."""
    return join(teddy_body(), teddy_head())


MODELS = {
    "lumiraWhole": lumira_whole,
    "maniacBody": maniac_body,
    "maniacHead": maniac_head,
    "maniacArmShort": maniac_arm_short,
    "maniacArmLong": maniac_arm_long,
    "momHead": mom_head,
    "momHair": mom_hair,
    "manikinStand": manikin_stand,
    "manikinTorso": manikin_torso,
    "manikinHead": manikin_head,
    "teddyFace": teddy_face,
    "teddyWhole": teddy_whole,
}
