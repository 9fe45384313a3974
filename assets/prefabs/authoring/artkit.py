"""Small toolkit for authoring the course art as scene/prefab JSON (docs/scene-format.md).

Everything is a vector shape on a SpriteRenderer: silhouettes are polygons,
struts and wires are lines, glows are stacks of transparent circles. The
helpers here build the JSON objects; course_art.py decides what goes where.
Every random choice comes from a seeded generator, so running the scripts
twice writes the same files.
"""

import json
import math
import re


# ---- colours -------------------------------------------------------------

def rgb(hexstr):
    h = hexstr.lstrip("#")
    return tuple(int(h[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


def mix(a, b, t):
    """Linear blend of two '#rrggbb' colours."""
    ca, cb = rgb(a), rgb(b)
    return "#" + "".join("%02x" % round(255 * (x + (y - x) * t)) for x, y in zip(ca, cb))


def rgba(hexstr, alpha=1.0):
    """'#rrggbb' plus an opacity as '#rrggbbaa'."""
    base = hexstr.lstrip("#")[:6]
    return "#%s%02x" % (base, round(255 * max(0.0, min(1.0, alpha))))


# ---- numbers and points --------------------------------------------------

def r3(v):
    return round(float(v), 3) + 0.0


def pts(points):
    return [[r3(x), r3(y)] for x, y in points]


def rect_points(x0, y0, x1, y1):
    return [(x0, y0), (x1, y0), (x1, y1), (x0, y1)]


def circle_points(cx, cy, r, n=16, a0=0.0, a1=2 * math.pi, ry=None):
    ry = r if ry is None else ry
    return [(cx + r * math.cos(a0 + (a1 - a0) * i / n), cy + ry * math.sin(a0 + (a1 - a0) * i / n))
            for i in range(n + 1)]


def transform_points(points, dx=0.0, dy=0.0, deg=0.0, sx=1.0, sy=1.0, pivot=(0.0, 0.0)):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    out = []
    for x, y in points:
        x, y = (x - pivot[0]) * sx, (y - pivot[1]) * sy
        out.append((pivot[0] + c * x - s * y + dx, pivot[1] + s * x + c * y + dy))
    return out


def simplify(points, tol=1e-3):
    """Drops points that lie on the line through their neighbours."""
    out = [points[0]]
    for i in range(1, len(points) - 1):
        ax, ay = out[-1]
        bx, by = points[i]
        cx, cy = points[i + 1]
        cross = (bx - ax) * (cy - ay) - (by - ay) * (cx - ax)
        span = math.hypot(cx - ax, cy - ay)
        if span > 0 and abs(cross) / span < tol:
            continue
        out.append(points[i])
    out.append(points[-1])
    return out


def _segments_cross(p1, p2, p3, p4):
    def orient(a, b, c):
        return (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0])
    d1, d2 = orient(p3, p4, p1), orient(p3, p4, p2)
    d3, d4 = orient(p1, p2, p3), orient(p1, p2, p4)
    return (d1 > 0) != (d2 > 0) and (d3 > 0) != (d4 > 0) and d1 * d2 < 0 and d3 * d4 < 0


def is_simple(points):
    """True when the closed polygon does not cross itself (the triangulator needs that)."""
    n = len(points)
    for i in range(n):
        a, b = points[i], points[(i + 1) % n]
        for j in range(i + 2, n):
            if i == 0 and j == n - 1:
                continue
            c, d = points[j], points[(j + 1) % n]
            if _segments_cross(a, b, c, d):
                return False
    return True


def catenary(a, b, sag, n=16):
    """A hanging wire from a to b sagging `sag` units at its middle."""
    out = []
    for i in range(n + 1):
        t = i / n
        out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t - sag * 4 * t * (1 - t)))
    return out


def smooth_profile(controls, step=0.25):
    """A smooth height line through (x, y) control points (Catmull-Rom), sampled every `step`."""
    out = []
    for i in range(len(controls) - 1):
        p0 = controls[max(i - 1, 0)]
        p1, p2 = controls[i], controls[i + 1]
        p3 = controls[min(i + 2, len(controls) - 1)]
        n = max(1, int(math.ceil((p2[0] - p1[0]) / step)))
        for k in range(n):
            t = k / n
            t2, t3 = t * t, t * t * t
            x = p1[0] + (p2[0] - p1[0]) * t
            y = 0.5 * ((2 * p1[1]) + (-p0[1] + p2[1]) * t + (2 * p0[1] - 5 * p1[1] + 4 * p2[1] - p3[1]) * t2 +
                       (-p0[1] + 3 * p1[1] - 3 * p2[1] + p3[1]) * t3)
            out.append((x, y))
    out.append(controls[-1])
    return out


# ---- JSON objects --------------------------------------------------------

def shape_polygon(points, color, color2=None, gradient=None):
    s = {"kind": "Polygon", "points": pts(points), "color": color}
    if gradient:
        s["gradient"] = gradient
        s["color2"] = color2
    return s


def shape_circle(radius, color, segments=None):
    s = {"kind": "Circle", "radius": r3(radius), "color": color}
    if segments:
        s["segments"] = segments
    return s


def shape_line(points, width, color, closed=False):
    s = {"kind": "Line", "points": pts(points), "width": r3(width), "color": color}
    if closed:
        s["closed"] = True
    return s


def shape_rounded(size, radius, color):
    return {"kind": "RoundedRect", "size": [r3(size[0]), r3(size[1])], "radius": r3(radius), "color": color}


def sprite(shape, order):
    return {"type": "SpriteRenderer", "shape": shape, "sortingOrder": order}


def obj(name, position=None, components=None, children=None, tag=None, rotation=None, scale=None):
    o = {"name": name}
    if tag:
        o["tag"] = tag
    if position is not None:
        o["position"] = [r3(v) for v in position]
    if rotation:
        o["rotation"] = r3(rotation)
    if scale is not None:
        o["scale"] = scale
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def shape_obj(name, shape, order, position=None, rotation=None):
    return obj(name, position=position, components=[sprite(shape, order)], rotation=rotation)


def instance(prefab, position, name=None, id_=None, overrides=None, scale=None, rotation=None):
    o = {"prefab": prefab}
    if id_:
        o["id"] = id_
    if name:
        o["name"] = name
    o["position"] = [r3(v) for v in position]
    if rotation:
        o["rotation"] = r3(rotation)
    if scale is not None:
        o["scale"] = scale
    if overrides:
        o["overrides"] = overrides
    return o


class Silhouettes:
    """Collects the pieces of one picture (a layer, a prop): filled polygons
    with an optional rim copy, lines and extras, in authoring order."""

    def __init__(self, fill, order, rim=None, rim_offset=(0.0, 0.0)):
        self.fill = fill
        self.order = order
        self.rim = rim
        self.rim_offset = rim_offset
        self.rims = []
        self.fills = []
        self.extras = []

    def polygon(self, name, points, color=None, rim=True):
        if not is_simple(points):
            raise ValueError("polygon %s crosses itself" % name)
        color = color or self.fill
        if rim and self.rim:
            moved = transform_points(points, self.rim_offset[0], self.rim_offset[1])
            self.rims.append(shape_obj(name + "Rim", shape_polygon(moved, self.rim), self.order - 1))
        self.fills.append(shape_obj(name, shape_polygon(points, color), self.order))

    def line(self, name, points, width, color=None, rim=False, closed=False):
        color = color or self.fill
        if rim and self.rim:
            moved = transform_points(points, self.rim_offset[0], self.rim_offset[1])
            self.rims.append(shape_obj(name + "Rim", shape_line(moved, width, self.rim, closed), self.order - 1))
        self.fills.append(shape_obj(name, shape_line(points, width, color, closed), self.order))

    def circle(self, name, center, radius, color=None, rim=True, segments=None):
        color = color or self.fill
        if rim and self.rim:
            c = (center[0] + self.rim_offset[0], center[1] + self.rim_offset[1])
            self.rims.append(shape_obj(name + "Rim", shape_circle(radius, self.rim, segments), self.order - 1, c))
        self.fills.append(shape_obj(name, shape_circle(radius, color, segments), self.order, center))

    def extra(self, o):
        self.extras.append(o)

    def children(self):
        # Rims first: with a lower sorting order they end up under every fill
        # anyway, the file just reads in drawing order.
        return self.rims + self.fills + self.extras


# ---- silhouettes ---------------------------------------------------------

class Skyline:
    """The upper envelope of many building tops: one polygon from x0 to x1,
    closed far below the horizon, so a whole row of buildings is one shape."""

    def __init__(self, x0, x1, base=-20.0):
        self.x0, self.x1, self.base = x0, x1, base
        self.tops = []  # (x0, x1, [(x, y), ...]) piecewise-linear roofs

    def add(self, top):
        top = sorted(top)
        self.tops.append((top[0][0], top[-1][0], top))

    def height(self, x):
        best = None
        for a, b, top in self.tops:
            if x < a or x > b:
                continue
            for (xa, ya), (xb, yb) in zip(top, top[1:]):
                if xa <= x <= xb:
                    y = ya if xb == xa else ya + (yb - ya) * (x - xa) / (xb - xa)
                    best = y if best is None else max(best, y)
        return best

    def outline(self, step=0.1, floor=-0.5):
        xs = set()
        x = self.x0
        while x < self.x1:
            xs.add(round(x, 4))
            x += step
        eps = 0.004
        for a, b, top in self.tops:
            for px, _ in top:
                for v in (px - eps, px, px + eps):
                    if self.x0 <= v <= self.x1:
                        xs.add(round(v, 4))
        xs.add(self.x1)
        line = []
        for x in sorted(xs):
            h = self.height(x)
            line.append((x, floor if h is None else max(h, floor)))
        line = simplify(line)
        return [(self.x1, self.base), (self.x0, self.base)] + line


def building_top(rng, x0, w, h, style):
    """Roof line of one building: flat, stepped, broken (burnt-out floors
    fallen in), sheared (a slanted collapse) or spire."""
    x1 = x0 + w
    if style == "flat":
        return [(x0, h), (x1, h)]
    if style == "stepped":
        k = rng.uniform(0.3, 0.7)
        h2 = h * rng.uniform(0.75, 0.9)
        return [(x0, h), (x0 + w * k, h), (x0 + w * k + 0.001, h2), (x1, h2)]
    if style == "broken":
        n = rng.randint(4, 7)
        out = [(x0, h * rng.uniform(0.85, 1.0))]
        for i in range(1, n):
            x = x0 + w * i / n + rng.uniform(-0.2, 0.2) * w / n
            out.append((x, h * rng.uniform(0.55, 1.0)))
        out.append((x1, h * rng.uniform(0.6, 1.0)))
        return out
    if style == "sheared":
        low = h * rng.uniform(0.45, 0.7)
        left = rng.random() < 0.5
        out = [(x0, h if left else low)]
        for i in range(1, 4):
            t = i / 4
            y = (h + (low - h) * t) if left else (low + (h - low) * t)
            out.append((x0 + w * t, y + rng.uniform(-0.15, 0.15) * h * 0.2))
        out.append((x1, low if left else h))
        return out
    if style == "spire":
        mid = x0 + w * 0.5
        return [(x0, h * 0.8), (mid - w * 0.15, h * 0.85), (mid, h * 1.18), (mid + w * 0.15, h * 0.85), (x1, h * 0.8)]
    raise ValueError(style)


def tree_outline(rng, height, trunk_width, depth=5, spread=28.0, lean=0.0, flare=0.95):
    """A bare, burnt tree as one polygon: walks up the left side of every
    branch and down its right side, visiting the children in between. Each
    child stands on a piece of its parent's top edge, so siblings never
    overlap at their roots; a tree whose twigs still cross is drawn again."""

    def branch(bl, br, angle, length, level):
        a = math.radians(angle)
        dx, dy = math.cos(a), math.sin(a)
        nx, ny = -dy, dx
        mx, my = (bl[0] + br[0]) / 2, (bl[1] + br[1]) / 2
        width = math.hypot(br[0] - bl[0], br[1] - bl[1])
        tx, ty = mx + dx * length, my + dy * length
        if level == 0 or width < 0.014:
            return [bl, (tx, ty), br]
        top_w = width * flare
        tl = (tx + nx * top_w / 2, ty + ny * top_w / 2)
        tr = (tx - nx * top_w / 2, ty - ny * top_w / 2)
        kids = rng.choice([2, 2, 3]) if level > 1 else 2
        fan = [spread * (1.0 - 2.0 * k / (kids - 1)) for k in range(kids)]
        angles = [angle + f + rng.uniform(-0.35, 0.35) * spread for f in fan]
        out = [bl]
        gap = 0.05
        for k, ca in enumerate(angles):
            t0 = (k + gap) / kids
            t1 = (k + 1 - gap) / kids
            cbl = (tl[0] + (tr[0] - tl[0]) * t0, tl[1] + (tr[1] - tl[1]) * t0)
            cbr = (tl[0] + (tr[0] - tl[0]) * t1, tl[1] + (tr[1] - tl[1]) * t1)
            out += branch(cbl, cbr, ca, length * rng.uniform(0.6, 0.8), level - 1)
        out.append(br)
        return out

    trunk_len = height * 0.36
    for _ in range(200):
        points = branch((-trunk_width / 2, 0.0), (trunk_width / 2, 0.0), 90.0 + lean, trunk_len, depth)
        # Spread the root a little so the tree stands on the ground.
        points = [(-trunk_width * 0.9, -0.3)] + points + [(trunk_width * 0.9, -0.3)]
        points = simplify(points, 1e-4)
        if is_simple(points):
            return points
    raise ValueError("no simple tree outline")


def zigzag(a, b, c, d, n):
    """Lattice bracing between rail a-b and rail c-d (points interpolate along both)."""
    out = []
    for i in range(n + 1):
        t = i / n
        p = (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t) if i % 2 == 0 else \
            (c[0] + (d[0] - c[0]) * t, c[1] + (d[1] - c[1]) * t)
        out.append(p)
    return out


def write_json(path, doc):
    """Writes JSON with number pairs and point lists kept on one line (readable diffs)."""
    text = json.dumps(doc, indent=1)
    numbers = re.compile(r"\[\s*(-?[0-9.eE+-]+(?:,\s*-?[0-9.eE+-]+)*)\s*\]")
    text = numbers.sub(lambda m: "[" + ", ".join(v.strip() for v in m.group(1).split(",")) + "]", text)
    point_lists = re.compile(r"\[\s*((?:\[[^\[\]]*\],?\s*)+)\]")
    text = point_lists.sub(lambda m: "[" + ", ".join(re.findall(r"\[[^\[\]]*\]", m.group(1))) + "]", text)
    with open(path, "w") as f:
        f.write(text + "\n")
