"""Meshes from parametric surfaces: lathes, sweeps along curves, ellipsoids with dents and bumps,
rounded boxes. Every surface is a grid over (u, v) in [0, 1]; smooth normals are the area-weighted
face normals summed over every vertex at the same place (so seams and poles are smooth), and each
closed surface is turned outward by its signed volume. Standard library only; the output is the
same on every run and machine (rounded when written).

Coordinates are the rig's own: y up, z forward (the way she faces), one unit is about 0.6 m.
"""

import math


class Mesh:
    def __init__(self):
        self.p = []    # positions
        self.uv = []
        self.t = []    # triangles (index triples)
        self.n = None  # normals, made by finish()

    def add(self, other):
        base = len(self.p)
        self.p += other.p
        self.uv += other.uv
        self.t += [(a + base, b + base, c + base) for a, b, c in other.t]
        if other.n is None:
            finish(other)
        self.n = (self.n or []) + other.n
        return self

    def moved(self, fn):
        """A copy with every position passed through fn (rigid moves keep normals sound)."""
        m = Mesh()
        m.p = [fn(q) for q in self.p]
        m.uv = list(self.uv)
        m.t = list(self.t)
        return finish(m)


def _sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def _cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def _dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def _norm(a):
    d = math.sqrt(_dot(a, a))
    return (a[0] / d, a[1] / d, a[2] / d) if d > 1e-12 else (0.0, 1.0, 0.0)


def surface(f, nu, nv, closed=True):
    """f(u, v) -> point, u round (0..1, wrapping when closed), v along (0..1)."""
    m = Mesh()
    for j in range(nv + 1):
        v = j / nv
        for i in range(nu + 1):
            u = i / nu
            m.p.append(f(u % 1.0 if closed else u, v))
            m.uv.append((u, v))
    w = nu + 1
    for j in range(nv):
        for i in range(nu):
            a, b, c, d = j * w + i, j * w + i + 1, (j + 1) * w + i + 1, (j + 1) * w + i
            m.t.append((a, b, c))
            m.t.append((a, c, d))
    return finish(_outward(_drop_degenerate(m)))


def _drop_degenerate(m):
    keep = []
    for a, b, c in m.t:
        pa, pb, pc = m.p[a], m.p[b], m.p[c]
        if _dot(_cross(_sub(pb, pa), _sub(pc, pa)), _cross(_sub(pb, pa), _sub(pc, pa))) > 1e-16:
            keep.append((a, b, c))
    m.t = keep
    return m


def _outward(m):
    vol = 0.0
    for a, b, c in m.t:
        vol += _dot(m.p[a], _cross(m.p[b], m.p[c]))
    if vol < 0:
        m.t = [(a, c, b) for a, b, c in m.t]
    return m


def finish(m):
    """Smooth normals, welded by position."""
    acc = {}
    key = [(round(q[0], 5), round(q[1], 5), round(q[2], 5)) for q in m.p]
    for a, b, c in m.t:
        fn = _cross(_sub(m.p[b], m.p[a]), _sub(m.p[c], m.p[a]))
        for k in (key[a], key[b], key[c]):
            s = acc.get(k, (0.0, 0.0, 0.0))
            acc[k] = (s[0] + fn[0], s[1] + fn[1], s[2] + fn[2])
    m.n = [_norm(acc.get(k, (0.0, 1.0, 0.0))) for k in key]
    return m


# ---- curves -------------------------------------------------------------------------------------

def lerp(a, b, t):
    return a + (b - a) * t


def curve(points, t):
    """Catmull-Rom through the points (tuples of any length), t in 0..1 over the whole run."""
    n = len(points) - 1
    if n == 0:
        return points[0]
    x = min(max(t, 0.0), 1.0) * n
    i = min(int(x), n - 1)
    s = x - i
    p0 = points[max(i - 1, 0)]
    p1, p2 = points[i], points[i + 1]
    p3 = points[min(i + 2, n)]
    out = []
    for k in range(len(p1)):
        a, b, c, d = p0[k], p1[k], p2[k], p3[k]
        out.append(0.5 * (2 * b + (c - a) * s + (2 * a - 5 * b + 4 * c - d) * s * s
                          + (3 * b - a - 3 * c + d) * s * s * s))
    return tuple(out)


def profile(points, t):
    """Piecewise linear through (t, value...) rows."""
    if t <= points[0][0]:
        return points[0][1:]
    for a, b in zip(points, points[1:]):
        if t <= b[0]:
            s = (t - a[0]) / (b[0] - a[0]) if b[0] > a[0] else 0
            return tuple(lerp(x, y, s) for x, y in zip(a[1:], b[1:]))
    return points[-1][1:]


def smooth_profile(points, t):
    """Like profile, eased at each row so the radius changes smoothly."""
    if t <= points[0][0]:
        return points[0][1:]
    for a, b in zip(points, points[1:]):
        if t <= b[0]:
            s = (t - a[0]) / (b[0] - a[0]) if b[0] > a[0] else 0
            s = s * s * (3 - 2 * s)
            return tuple(lerp(x, y, s) for x, y in zip(a[1:], b[1:]))
    return points[-1][1:]


# ---- shapes -------------------------------------------------------------------------------------

def _cap(v, ends):
    """Radius factor that closes a tube: a round end over the first and last `ends` of v."""
    if ends <= 0:
        return 1.0
    if v < ends:
        x = 1 - v / ends
        return math.sqrt(max(0.0, 1 - x * x))
    if v > 1 - ends:
        x = (v - (1 - ends)) / ends
        return math.sqrt(max(0.0, 1 - x * x))
    return 1.0


def sweep(path, radii, nu=12, nv=16, ends=0.08, shape=None, up=(0, 0, 1)):
    """A tube along a Catmull-Rom path; radii(v) -> (across, deep) half widths of an ellipse;
    shape(u, v) -> a factor on the radius at that angle (bumps, flat sides). The ellipse's
    'deep' axis stays as near `up` as the path allows. Ends close with round caps."""
    # Frames along the path by parallel transport, started from `up`.
    steps = nv * 4
    cs = [curve(path, k / steps) for k in range(steps + 1)]
    frames = []
    d0 = _norm(_sub(cs[1], cs[0]))
    b = _norm(_sub(up, tuple(x * _dot(up, d0) for x in d0)))
    if abs(_dot(up, d0)) > 0.99:
        b = _norm(_cross(d0, (1, 0, 0)))
    for k in range(steps + 1):
        d = _norm(_sub(cs[min(k + 1, steps)], cs[max(k - 1, 0)]))
        b = _norm(_sub(b, tuple(x * _dot(b, d) for x in d)))
        frames.append((d, b, _cross(b, d)))

    def f(u, v):
        k = min(int(round(v * steps)), steps)
        c = curve(path, v)
        d, bz, bx = frames[k]
        rx, rz = radii(v)
        cap = _cap(v, ends)
        a = u * 2 * math.pi
        s = shape(u, v) if shape else 1.0
        x, z = math.cos(a) * rx * cap * s, math.sin(a) * rz * cap * s
        return (c[0] + bx[0] * x + bz[0] * z, c[1] + bx[1] * x + bz[1] * z, c[2] + bx[2] * x + bz[2] * z)
    return surface(f, nu, nv)


def lathe(rows, nu=16, nv=None, center=(0, 0, 0), squash=(1, 1), shape=None):
    """Round the y axis: rows of (y, radius), eased between rows; squash scales x and z.
    The first and last rows should have radius 0 to close it."""
    nv = nv or (len(rows) - 1) * 3

    def f(u, v):
        y0, y1 = rows[0][0], rows[-1][0]
        # v runs along the profile's rows evenly, whatever their heights
        t = v * (len(rows) - 1)
        i = min(int(t), len(rows) - 2)
        s = t - i
        y = lerp(rows[i][0], rows[i + 1][0], s)
        e = s * s * (3 - 2 * s)
        r = lerp(rows[i][1], rows[i + 1][1], e)
        a = u * 2 * math.pi
        k = shape(u, (y - y0) / (y1 - y0) if y1 != y0 else 0) if shape else 1.0
        return (center[0] + math.sin(a) * r * squash[0] * k, center[1] + y,
                center[2] + math.cos(a) * r * squash[1] * k)
    return surface(f, nu, nv)


def ellipsoid(center, radii, nu=16, nv=12, disp=None):
    """disp(direction) -> a radius factor, for dents and bumps."""
    def f(u, v):
        th = v * math.pi
        ph = u * 2 * math.pi
        d = (math.sin(th) * math.sin(ph), -math.cos(th), math.sin(th) * math.cos(ph))
        k = disp(d) if disp else 1.0
        return (center[0] + d[0] * radii[0] * k, center[1] + d[1] * radii[1] * k,
                center[2] + d[2] * radii[2] * k)
    return surface(f, nu, nv)


def _spow(x, e):
    return math.copysign(abs(x) ** e, x)


def rounded_box(center, half, e=0.25, nu=16, nv=10):
    """A superellipsoid: e near 0 is a box, 1 an ellipsoid; the edges stay round."""
    def f(u, v):
        th = (v - 0.5) * math.pi
        ph = u * 2 * math.pi
        ct, st = math.cos(th), math.sin(th)
        return (center[0] + half[0] * _spow(ct, e) * _spow(math.sin(ph), e),
                center[1] + half[1] * _spow(st, e),
                center[2] + half[2] * _spow(ct, e) * _spow(math.cos(ph), e))
    return surface(f, nu, nv)


def torus(center, major, minor, nu=20, nv=8, axis="y", squash=1.0):
    """A ring about the axis (key bows, cog rims, the trigger guard)."""
    def f(u, v):
        a, b = u * 2 * math.pi, v * 2 * math.pi
        r = major + minor * math.cos(b)
        p = (r * math.cos(a), minor * math.sin(b) * squash, r * math.sin(a))
        if axis == "z":
            p = (p[0], p[2], p[1])
        elif axis == "x":
            p = (p[1], p[0], p[2])
        return (center[0] + p[0], center[1] + p[1], center[2] + p[2])
    m = Mesh()
    for j in range(nv + 1):
        for i in range(nu + 1):
            m.p.append(f(i / nu, j / nv))
            m.uv.append((i / nu, j / nv))
    w = nu + 1
    for j in range(nv):
        for i in range(nu):
            a, b, c, d = j * w + i, j * w + i + 1, (j + 1) * w + i + 1, (j + 1) * w + i
            m.t += [(a, b, c), (a, c, d)]
    # Orient by one face against the way out of the tube there.
    a, b, c = m.t[0]
    fn = _cross(_sub(m.p[b], m.p[a]), _sub(m.p[c], m.p[a]))
    out = _sub(m.p[a], _tube_centre(center, major, 0.0, axis))
    if _dot(fn, out) < 0:
        m.t = [(x, z, y) for x, y, z in m.t]
    return finish(m)


def _tube_centre(center, major, a, axis):
    p = (major * math.cos(a), 0.0, major * math.sin(a))
    if axis == "z":
        p = (p[0], p[2], p[1])
    elif axis == "x":
        p = (p[1], p[0], p[2])
    return (center[0] + p[0], center[1] + p[1], center[2] + p[2])


def join(*meshes):
    m = Mesh()
    for x in meshes:
        m.add(x)
    return m


# ---- moves --------------------------------------------------------------------------------------

def rot_x(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return lambda q: (q[0], q[1] * c - q[2] * s, q[1] * s + q[2] * c)


def rot_y(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return lambda q: (q[0] * c + q[2] * s, q[1], -q[0] * s + q[2] * c)


def rot_z(deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return lambda q: (q[0] * c - q[1] * s, q[0] * s + q[1] * c, q[2])


def shift(dx, dy, dz):
    return lambda q: (q[0] + dx, q[1] + dy, q[2] + dz)


def chain(*fns):
    def f(q):
        for fn in fns:
            q = fn(q)
        return q
    return f


# ---- the file -----------------------------------------------------------------------------------

def _num(x, places):
    s = ("%." + str(places) + "f") % x
    if "." in s:
        s = s.rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def encode(m):
    """The text mesh format the renderer reads (docs/models.md)."""
    if m.n is None:
        finish(m)
    lines = ["vmesh 1 %d %d" % (len(m.p), len(m.t))]
    for q, n, uv in zip(m.p, m.n, m.uv):
        lines.append("v %s %s %s %s %s %s %s %s" % (
            _num(q[0], 3), _num(q[1], 3), _num(q[2], 3), _num(n[0], 2), _num(n[1], 2), _num(n[2], 2),
            _num(uv[0], 3), _num(uv[1], 3)))
    for a, b, c in m.t:
        lines.append("f %d %d %d" % (a, b, c))
    return "\n".join(lines) + "\n"
