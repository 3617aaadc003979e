"""Small helpers that write lean SVG for the sprite generator.

Everything here stays inside what nanosvg (SDL_image) draws: paths, basic shapes, linear and radial
gradients, transforms, stroke/fill and opacity. No text, filters, masks, clip paths or CSS.
"""
import math

from fontTools.pens.svgPathPen import SVGPathPen
from fontTools.pens.transformPen import TransformPen
from fontTools.ttLib import TTFont

# One palette for the whole game.
INK = "#2a0a4a"        # outlines
PURPLE = "#400080"     # board shadow colour, used by the game for text shadows
PURPLE_D = "#2b0059"
PURPLE_L = "#6a2bc2"
VIOLET = "#8e4fe6"
YELLOW = "#ffd23f"
YELLOW_D = "#e0a800"
ORANGE = "#ff9f1c"
ORANGE_D = "#d9730a"
CORAL = "#ff5a5f"
CORAL_D = "#c9303a"
RED = "#e8283c"
RED_D = "#a3101f"
TEAL = "#17c3b2"
TEAL_D = "#0b8577"
GREEN = "#3ccf5a"
GREEN_D = "#1f9238"
SKY = "#4cc9f0"
SKY_D = "#1b8fc0"
CREAM = "#fff8e7"
CREAM_D = "#e9d8b4"
WHITE = "#ffffff"
GREY = "#b8b0c8"
GREY_D = "#7d7490"


def n(v):
    """A coordinate rounded to one decimal, without a trailing .0 or a negative zero."""
    v = round(float(v), 1)
    if v == 0:
        return "0"
    s = f"{v:.1f}"
    return s[:-2] if s.endswith(".0") else s


def _attrs(fill=None, stroke=None, sw=None, op=None, extra=""):
    a = ""
    if fill is not None:
        a += f' fill="{fill}"'
    if stroke is not None:
        a += f' stroke="{stroke}"'
        if sw is not None:
            a += f' stroke-width="{n(sw)}"'
    if op is not None:
        a += f' opacity="{n(op) if op >= 0.1 else round(op, 2)}"'
    return a + extra


ROUND = ' stroke-linecap="round" stroke-linejoin="round"'


def rect(x, y, w, h, fill="none", rx=0, stroke=None, sw=None, op=None):
    r = f' rx="{n(rx)}"' if rx else ""
    return f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}"{r}{_attrs(fill, stroke, sw, op)}/>'


def circle(cx, cy, r, fill="none", stroke=None, sw=None, op=None):
    return f'<circle cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{_attrs(fill, stroke, sw, op)}/>'


def ellipse(cx, cy, rx, ry, fill="none", stroke=None, sw=None, op=None):
    return f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}"{_attrs(fill, stroke, sw, op)}/>'


def path(d, fill="none", stroke=None, sw=None, op=None, rnd=True):
    return f'<path d="{d}"{_attrs(fill, stroke, sw, op, ROUND if stroke and rnd else "")}/>'


def pts(points):
    return " ".join(f"{n(x)},{n(y)}" for x, y in points)


def poly(points, fill="none", stroke=None, sw=None, op=None):
    return f'<polygon points="{pts(points)}"{_attrs(fill, stroke, sw, op, ROUND if stroke else "")}/>'


def line(points, stroke, sw, op=None):
    return f'<polyline points="{pts(points)}" fill="none"{_attrs(None, stroke, sw, op, ROUND)}/>'


def group(body, tx=0, ty=0, rot=0, cx=0, cy=0, scale=1, op=None):
    t = []
    if tx or ty:
        t.append(f"translate({n(tx)} {n(ty)})")
    if rot:
        t.append(f"rotate({n(rot)} {n(cx)} {n(cy)})")
    if scale != 1:
        t.append(f"scale({round(scale, 3)})")
    tr = f' transform="{" ".join(t)}"' if t else ""
    return f"<g{tr}{_attrs(op=op)}>{''.join(body) if isinstance(body, list) else body}</g>"


def rrect_d(x, y, w, h, r):
    """Rounded rectangle as a path (for shapes that are combined with others)."""
    r = min(r, w / 2, h / 2)
    return (f"M{n(x + r)} {n(y)}H{n(x + w - r)}A{n(r)} {n(r)} 0 0 1 {n(x + w)} {n(y + r)}"
            f"V{n(y + h - r)}A{n(r)} {n(r)} 0 0 1 {n(x + w - r)} {n(y + h)}H{n(x + r)}"
            f"A{n(r)} {n(r)} 0 0 1 {n(x)} {n(y + h - r)}V{n(y + r)}A{n(r)} {n(r)} 0 0 1 {n(x + r)} {n(y)}Z")


def star_pts(cx, cy, ro, ri, k, rot=-90):
    out = []
    for i in range(2 * k):
        a = math.radians(rot + i * 180 / k)
        r = ro if i % 2 == 0 else ri
        out.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return out


class Defs:
    """Gradients of one SVG file; ids are short and unique within the file."""

    def __init__(self):
        self.items = []

    def lin(self, stops, x1=0, y1=0, x2=0, y2=1):
        gid = f"g{len(self.items)}"
        s = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
        self.items.append(f'<linearGradient id="{gid}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}">{s}</linearGradient>')
        return f"url(#{gid})"

    def lin_y(self, stops):
        """A vertical gradient in the drawing's own coordinates: stops are (y, colour) or (y, colour,
        opacity), top first; above the first and below the last the end colours go on."""
        gid = f"g{len(self.items)}"
        y0, y1 = stops[0][0], stops[-1][0]
        s = "".join(f'<stop offset="{round((st[0] - y0) / (y1 - y0), 4)}" stop-color="{st[1]}"'
                    + (f' stop-opacity="{st[2]}"' if len(st) > 2 else "") + "/>" for st in stops)
        self.items.append(f'<linearGradient id="{gid}" gradientUnits="userSpaceOnUse" x1="0" y1="{n(y0)}" '
                          f'x2="0" y2="{n(y1)}">{s}</linearGradient>')
        return f"url(#{gid})"

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5):
        gid = f"g{len(self.items)}"
        s = "".join(f'<stop offset="{o}" stop-color="{c}"'
                    + (f' stop-opacity="{op}"' if op is not None else "") + "/>" for o, c, op in stops)
        self.items.append(f'<radialGradient id="{gid}" cx="{cx}" cy="{cy}" r="{r}">{s}</radialGradient>')
        return f"url(#{gid})"

    def svg(self, w, h, body):
        d = f"<defs>{''.join(self.items)}</defs>" if self.items else ""
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}" viewBox="0 0 {w} {h}">'
                f"{d}{''.join(body)}</svg>\n")


class Lettering:
    """Turns a string into one SVG path of the font's outlines, laid out without kerning."""

    def __init__(self, ttf):
        self.font = TTFont(ttf, lazy=True)
        self.gs = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        self.hmtx = self.font["hmtx"]
        self.upem = self.font["head"].unitsPerEm
        self.cap = self.font["OS/2"].sCapHeight / self.upem

    def width(self, s, size, track=0):
        sc = size / self.upem
        return sum(self.hmtx[self.cmap[ord(c)]][0] * sc + track for c in s) - track

    def d(self, s, size, x, y, anchor="middle", track=0):
        """Path data of s with its baseline at y; anchor says where x is: start, middle or end."""
        sc = size / self.upem
        w = self.width(s, size, track)
        ox = x - {"start": 0, "middle": w / 2, "end": w}[anchor]
        pen = SVGPathPen(self.gs, ntos=n)
        for c in s:
            g = self.cmap[ord(c)]
            self.gs[g].draw(TransformPen(pen, (sc, 0, 0, -sc, ox, y)))
            ox += self.hmtx[g][0] * sc + track
        return pen.getCommands()

    def centred(self, s, size, cx, cy, track=0):
        """Path data of s centred on (cx, cy) by its cap height."""
        return self.d(s, size, cx, cy + self.cap * size / 2, "middle", track)


def outlined(d, fill, edge=INK, width=4, shadow=None, dy=3):
    """A lettering path with a thick edge and an optional drop shadow below it."""
    out = []
    if shadow:
        out.append(group(path(d, shadow, shadow, width), ty=dy))
    out.append(path(d, edge, edge, width))
    out.append(path(d, fill))
    return "".join(out)
