#!/usr/bin/python3
"""Writes every sprite of the game as SVG: OUTDIR/NAME_FRAME.svg for each sprite and frame of the
manifest, plus icon.svg (the home-screen icon) when asked.

usage: sprites.py MANIFEST OUTDIR [ICON.svg]

Geometry (size, frames) comes from the manifest, so a drawing can never drift from what the game
positions. Output is deterministic: the same inputs give the same bytes.
"""
import json
import logging
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from svg import *  # noqa: E402,F401,F403

logging.disable(logging.WARNING)  # fontTools complains about the fonts' old timestamps
LATO_BLACK = "/usr/share/fonts/truetype/lato/Lato-Black.ttf"
L = Lettering(LATO_BLACK)

# ---------------------------------------------------------------- common pieces


def chunky(D, x, y, w, h, r, face, lip, pressed, depth=5, edge=INK, sw=2, shine=True):
    """A chunky game button: a darker lip below the face; pressed, the face sinks onto the lip.
    Returns (svg, face_top) so that icons can follow the face."""
    dy = depth - 1 if pressed else 0
    out = [rect(x, y + dy, w, h - dy, lip, rx=r, stroke=edge, sw=sw)]
    fh = h - depth
    g = D.lin([(0, face[0]), (1, face[1])]) if isinstance(face, tuple) else face
    out.append(rect(x, y + dy, w, fh, g, rx=r, stroke=edge, sw=sw))
    if shine and fh > 12:
        out.append(rect(x + min(r, w / 4) * 0.7, y + dy + 2.5, w - 2 * min(r, w / 4) * 0.7, fh * 0.34,
                        WHITE, rx=min(r, fh * 0.17), op=0.28))
    return "".join(out), y + dy


def round_button(D, cx, cy, r, face, lip, pressed=False, depth=4):
    dy = depth - 1 if pressed else 0
    out = [circle(cx, cy + depth / 2, r - depth / 2, lip, INK, 2) if not pressed else "",
           circle(cx, cy - depth / 2 + dy + (0 if not pressed else 0), r - depth / 2,
                  D.lin([(0, face[0]), (1, face[1])]), INK, 2),
           ellipse(cx, cy - depth / 2 + dy - r * 0.42, r * 0.55, r * 0.22, WHITE, op=0.3)]
    return "".join(out), cy - depth / 2 + dy


def play_tri(cx, cy, s, fill=WHITE, edge=INK):
    p = [(cx - s * 0.42, cy - s * 0.55), (cx + s * 0.58, cy), (cx - s * 0.42, cy + s * 0.55)]
    return poly(p, edge, edge, 5) + poly(p, fill, fill, 2)


def check_mark(cx, cy, s, fill=WHITE, edge=INK, w=None):
    w = w or s * 0.32
    p = [(cx - s * 0.5, cy), (cx - s * 0.15, cy + s * 0.35), (cx + s * 0.5, cy - s * 0.38)]
    return line(p, edge, w + 4) + line(p, fill, w)


def label(text, size, cx, cy, fill=WHITE, edge=INK, width=4, track=0, shadow=None):
    return outlined(L.centred(text, size, cx, cy, track), fill, edge, width, shadow)


def sparkle(cx, cy, r, fill=WHITE, op=None):
    return poly(star_pts(cx, cy, r, r * 0.28, 4, -90), fill, op=op)


# ---------------------------------------------------------------- keyboard


def key(w, h, face, lip, pressed, extra=""):
    D = Defs()
    body, top = chunky(D, 1, 1, w - 2, h - 2, 7, face, lip, pressed, depth=5)
    return D.svg(w, h, [body, extra(top) if extra else ""])


def s_key(f, w, h):
    face = (CREAM_D, "#cdb98f") if f else (WHITE, CREAM)
    return key(w, h, face, "#a88f62" if f else CREAM_D, f)


def s_keydel(f, w, h):
    face = ("#f4b39a", "#e9967a") if f else ("#ffe1d2", "#ffc9b0")
    return key(w, h, face, "#b8664a" if f else "#e9967a", f)


def s_keyspasi(f, w, h):
    face = (CREAM_D, "#cdb98f") if f else (WHITE, CREAM)

    def glyph(top):
        cy = top + 24
        return line([(w / 2 - 22, cy - 6), (w / 2 - 22, cy), (w / 2 + 22, cy), (w / 2 + 22, cy - 6)], GREY_D, 3)
    return key(w, h, face, "#a88f62" if f else CREAM_D, f, glyph)


def s_keyhapus(f, w, h):
    face = ("#8fd9cf", "#6cc4b8") if f else ("#d4f6f1", "#a8e8df")

    def glyph(top):
        cx, cy = w / 2, top + 18.5
        tag = [(cx - 20, cy), (cx - 10, cy - 10), (cx + 18, cy - 10), (cx + 18, cy + 10), (cx - 10, cy + 10)]
        return (poly(tag, CORAL, INK, 2) +
                line([(cx - 3, cy - 5), (cx + 8, cy + 5)], WHITE, 3.5) +
                line([(cx + 8, cy - 5), (cx - 3, cy + 5)], WHITE, 3.5))
    return key(w, h, face, "#3d9c90" if f else "#6cc4b8", f, glyph)


def s_empty(f, w, h):
    return Defs().svg(w, h, [])


# ---------------------------------------------------------------- board


def s_cek(f, w, h):
    D = Defs()
    body, top = chunky(D, 1, 1, w - 2, h - 2, 13, (GREEN, GREEN_D) if f == 0 else (GREEN_D, "#177a2e"),
                       "#136326", f == 1, depth=4)
    return D.svg(w, h, [body, check_mark(w / 2, top + 13.5, 20)])


def s_cek2(f, w, h):
    D = Defs()
    out = []
    if f == 2:
        out.append(rect(0, 0, w, h, YELLOW, rx=16, op=0.45))
        body, top = chunky(D, 2.5, 2.5, w - 5, h - 5, 12, ("#fff27a", YELLOW), ORANGE_D, False, depth=4)
        out += [body, play_tri(w / 2, top + 12, 15, WHITE), sparkle(12, 8, 4), sparkle(53, 22, 3.5)]
    else:
        body, top = chunky(D, 1, 1, w - 2, h - 2, 13, (ORANGE, ORANGE_D) if f == 0 else (ORANGE_D, "#b85a00"),
                           "#8a4200", f == 1, depth=4)
        out += [body, check_mark(w / 2, top + 13.5, 20)]
    return D.svg(w, h, out)


def s_jawaban(f, w, h):
    D = Defs()
    out = [rect(1, 3, w - 2, h - 4, PURPLE_D, rx=10),
           rect(1, 1, w - 2, h - 4, D.lin([(0, "#62d0f0"), (1, "#35acd8")]), rx=10, stroke=YELLOW, sw=2),
           rect(30, 4, w - 38, 10, WHITE, rx=5, op=0.3),
           circle(13, h / 2 - 1, 11.5, PURPLE, YELLOW, 2.5)]
    return D.svg(w, h, out)


def s_false(f, w, h):
    c = w / 2
    a, b = (c - 42, c - 42), (c + 42, c + 42)
    d1 = f"M{n(a[0])} {n(a[1])}L{n(b[0])} {n(b[1])}M{n(c + 42)} {n(c - 42)}L{n(c - 42)} {n(c + 42)}"
    return Defs().svg(w, h, [path(d1, stroke=INK, sw=38), path(d1, stroke=WHITE, sw=31),
                             path(d1, stroke=RED, sw=22), group(path(d1, stroke="#ff8a95", sw=6), -2, -3, op=0.7)])


def burst(cx, cy, rx, ry, k, inner, rot=-90):
    out = []
    for i in range(2 * k):
        a = math.radians(rot + i * 180 / k)
        r = 1 if i % 2 == 0 else inner
        out.append((cx + rx * r * math.cos(a), cy + ry * r * math.sin(a)))
    return out


def s_true(f, w, h):
    D = Defs()
    out = [poly(burst(w / 2, h / 2, w / 2 - 3, h / 2 - 3, 16, 0.8), YELLOW, INK, 3),
           poly(burst(w / 2, h / 2, w / 2 - 22, h / 2 - 18, 16, 0.86), ORANGE),
           ellipse(w / 2, h / 2 + 4, 84, 34, D.lin([(0, GREEN), (1, GREEN_D)]), INK, 3),
           label("BENAR!", 38, w / 2 + 4, h / 2 + 5, WHITE, INK, 6, 1),
           circle(w / 2, 22, 17, GREEN, INK, 3), check_mark(w / 2, 23, 18),
           sparkle(30, 40, 7), sparkle(212, 112, 8), sparkle(206, 34, 5)]
    return D.svg(w, h, out)


def s_6a(f, w, h):
    D = Defs()
    c = w / 2
    if f == 0:
        body, cy = round_button(D, c, c, c - 1, ("#fff27a", YELLOW), YELLOW_D)
        bulb = (circle(c, cy - 4, 11, WHITE, INK, 2.5) +
                rect(c - 6, cy + 5, 12, 9, GREY, rx=2, stroke=INK, sw=2) +
                line([(c - 6, cy + 9.5), (c + 6, cy + 9.5)], INK, 1.5) +
                path(f"M{n(c - 4)} {n(cy - 4)}Q{n(c)} {n(cy + 2)} {n(c + 4)} {n(cy - 4)}", stroke=ORANGE, sw=2) +
                ellipse(c - 4, cy - 8, 3, 4, YELLOW, op=0.8))
        rays = "".join(line([(c + 14 * math.cos(math.radians(a)), cy - 4 + 14 * math.sin(math.radians(a))),
                             (c + 18 * math.cos(math.radians(a)), cy - 4 + 18 * math.sin(math.radians(a)))], INK, 2.5)
                       for a in (-150, -115, -65, -30))
        return D.svg(w, h, [body, rays, bulb])
    body, cy = round_button(D, c, c, c - 1, ("#ff8a8e", CORAL), CORAL_D)
    pole = line([(c - 10, cy - 14), (c - 10, cy + 15)], INK, 4) + line([(c - 10, cy - 14), (c - 10, cy + 15)], CREAM, 2)
    flag = path(f"M{n(c - 9)} {n(cy - 13)}C{n(c - 2)} {n(cy - 17)} {n(c + 4)} {n(cy - 9)} {n(c + 13)} {n(cy - 12)}"
                f"V{n(cy + 2)}C{n(c + 4)} {n(cy + 5)} {n(c - 2)} {n(cy - 3)} {n(c - 9)} {n(cy + 1)}Z", WHITE, INK, 2.5)
    return D.svg(w, h, [body, flag, pole])


def s_ook(f, w, h):
    D = Defs()
    body, top = chunky(D, 1, 1, w - 2, h - 2, 20, (GREEN, GREEN_D), "#136326", False, depth=6)
    return D.svg(w, h, [body, circle(34, top + 24, 15, WHITE, INK, 2.5), play_tri(36, top + 24, 16, GREEN, GREEN_D),
                        label("MULAI", 28, 110, top + 24, WHITE, INK, 5, 1)])


def trophy(cx, cy, s):
    cup = (f"M{n(cx - 11 * s)} {n(cy - 14 * s)}H{n(cx + 11 * s)}V{n(cy - 6 * s)}"
           f"C{n(cx + 11 * s)} {n(cy + 4 * s)} {n(cx + 5 * s)} {n(cy + 7 * s)} {n(cx)} {n(cy + 7 * s)}"
           f"C{n(cx - 5 * s)} {n(cy + 7 * s)} {n(cx - 11 * s)} {n(cy + 4 * s)} {n(cx - 11 * s)} {n(cy - 6 * s)}Z")
    handles = (f"M{n(cx - 10 * s)} {n(cy - 10 * s)}C{n(cx - 19 * s)} {n(cy - 11 * s)} {n(cx - 18 * s)} {n(cy + 1 * s)} {n(cx - 8 * s)} {n(cy + 1 * s)}"
               f"M{n(cx + 10 * s)} {n(cy - 10 * s)}C{n(cx + 19 * s)} {n(cy - 11 * s)} {n(cx + 18 * s)} {n(cy + 1 * s)} {n(cx + 8 * s)} {n(cy + 1 * s)}")
    return (path(handles, stroke=INK, sw=6 * s) + path(handles, stroke=YELLOW, sw=3 * s) +
            rect(cx - 3 * s, cy + 6 * s, 6 * s, 6 * s, YELLOW_D, stroke=INK, sw=2) +
            rect(cx - 9 * s, cy + 11 * s, 18 * s, 5 * s, ORANGE_D, rx=1.5, stroke=INK, sw=2) +
            path(cup, YELLOW, INK, 2.5) + poly(star_pts(cx, cy - 5 * s, 5 * s, 2.2 * s, 5), WHITE))


def s_yes(f, w, h):
    D = Defs()
    out = [poly(burst(40, h / 2, 38, 36, 12, 0.78), YELLOW, INK, 2.5),
           rect(50, 16, w - 52, h - 32, D.lin([(0, GREEN), (1, GREEN_D)]), rx=12, stroke=INK, sw=2.5),
           circle(40, h / 2, 26, PURPLE, INK, 2.5), trophy(40, h / 2 + 1, 1.1),
           label("LULUS!", 19, 106, h / 2, WHITE, INK, 4, 0.5)]
    return D.svg(w, h, out)


def s_tdk(f, w, h):
    D = Defs()
    c, cy = 40, h / 2
    arc = f"M{n(c + 12)} {n(cy - 9)}A15 15 0 1 0 {n(c + 14)} {n(cy + 6)}"
    head = [(c + 7, cy - 15), (c + 17, cy - 2), (c + 19, cy - 15)]
    out = [rect(50, 16, w - 52, h - 32, D.lin([(0, ORANGE), (1, ORANGE_D)]), rx=12, stroke=INK, sw=2.5),
           circle(c, cy, 30, CORAL, INK, 2.5), circle(c, cy, 24, WHITE, op=0.2),
           path(arc, stroke=INK, sw=9), poly(head, INK, INK, 5), path(arc, stroke=WHITE, sw=5), poly(head, WHITE, WHITE, 1.5),
           label("ULANG", 19, 106, cy, WHITE, INK, 4, 0.5)]
    return D.svg(w, h, out)


# ---------------------------------------------------------------- host figure


MOUTH = [0, .6, 1, .5, 0, .4, .9, .3, 0, 0, .5, 1, .6, .2, .7, .3, 0, .5, .8, .3]


def s_org1(f, w, h):
    """The quiz host: frame 16 is the neutral pose every animation starts from, frame 9 the idle
    pose; the 20 frames loop smoothly (all motion is periodic over 20 frames)."""
    D = Defs()
    ph = 2 * math.pi * (f - 16) / 20
    bob = 1.2 * math.sin(2 * ph)
    out = []
    cx = 28
    hy = 22 + bob          # head centre
    by = 44 + bob          # shoulders
    skin, skin_d = "#f6c08f", "#d9955e"
    # legs and shoes
    out.append(rect(19, 86, 8, 14, "#2e2352", stroke=INK, sw=1.5) + rect(29, 86, 8, 14, "#2e2352", stroke=INK, sw=1.5))
    out.append(ellipse(22, 100.5, 6, 3, INK) + ellipse(34, 100.5, 6, 3, INK))
    # body: jacket with lapels, shirt and bow tie
    jacket = (f"M{n(cx - 13)} {n(by)}Q{n(cx)} {n(by - 4)} {n(cx + 13)} {n(by)}L{n(cx + 15)} {n(88)}"
              f"Q{n(cx)} {n(91)} {n(cx - 15)} {n(88)}Z")
    out.append(path(jacket, D.lin([(0, PURPLE_L), (1, PURPLE)]), INK, 2))
    out.append(poly([(cx - 6, by - 1), (cx + 6, by - 1), (cx, by + 20)], WHITE, INK, 1.5))
    out.append(poly([(cx - 6, by - 1), (cx - 1, by + 16), (cx - 9, by + 6)], YELLOW, INK, 1.2))
    out.append(poly([(cx + 6, by - 1), (cx + 1, by + 16), (cx + 9, by + 6)], YELLOW, INK, 1.2))
    out.append(poly([(cx - 7, by - 1), (cx, by + 2), (cx - 7, by + 5)], RED, INK, 1.2) +
               poly([(cx + 7, by - 1), (cx, by + 2), (cx + 7, by + 5)], RED, INK, 1.2) + circle(cx, by + 2, 1.8, RED, INK, 1))
    out.append(circle(cx, by + 24, 1.4, YELLOW) + circle(cx, by + 31, 1.4, YELLOW))
    # gesturing arm (screen left): swings between low and raised, open hand
    sx, sy = cx - 12, by + 3
    a1 = math.radians(122 + 22 * math.sin(ph))           # upper arm angle from +x axis (down-left)
    ex, ey = max(sx + 14 * math.cos(a1), 5), sy + 14 * math.sin(a1)
    a2 = a1 + math.radians(-62 - 48 * math.sin(ph + 0.6))  # forearm swings up to an open palm
    hx, hy2 = max(ex + 13 * math.cos(a2), 5), ey + 13 * math.sin(a2)
    arm = [(sx, sy), (ex, ey), (hx, hy2)]
    out.append(line(arm, INK, 8.5) + line(arm, PURPLE_L, 5.5))
    out.append(circle(hx, hy2, 4.2, skin, INK, 1.5))
    # microphone arm (screen right): hand just below the chin, in front of the face
    mx, my = cx + 10 + 1.2 * math.sin(ph + 1), hy + 19 + 1.5 * math.cos(ph)
    marm = [(cx + 12, by + 3), (cx + 18, by + 16), (mx + 1, my + 5)]
    mic = (line(marm, INK, 8.5) + line(marm, PURPLE_L, 5.5) +
           line([(mx + 1, my + 6), (mx - 3, my - 4)], INK, 4.5) + line([(mx + 1, my + 6), (mx - 3, my - 4)], GREY_D, 2.5) +
           circle(mx - 3.5, my - 5.5, 3.6, "#555068", INK, 1.5) + circle(mx - 4.5, my - 6.5, 1, WHITE, op=0.6) +
           circle(mx + 1, my + 5, 4, skin, INK, 1.5))
    # head
    out.append(ellipse(cx - 14, hy + 2, 3, 4, skin, INK, 1.5) + ellipse(cx + 14, hy + 2, 3, 4, skin, INK, 1.5))
    out.append(circle(cx, hy, 14.5, skin, INK, 2))
    hair = (f"M{n(cx - 14.5)} {n(hy + 1)}C{n(cx - 17)} {n(hy - 16)} {n(cx + 10)} {n(hy - 21)} {n(cx + 15)} {n(hy - 4)}"
            f"C{n(cx + 10)} {n(hy - 10)} {n(cx + 2)} {n(hy - 8)} {n(cx - 2)} {n(hy - 11)}"
            f"C{n(cx - 6)} {n(hy - 7)} {n(cx - 11)} {n(hy - 7)} {n(cx - 14.5)} {n(hy + 1)}Z")
    out.append(path(hair, "#3b2314", INK, 1.5))
    blink = f == 3
    for ex_ in (cx - 5.5, cx + 5.5):
        if blink:
            out.append(line([(ex_ - 2.5, hy + 1), (ex_ + 2.5, hy + 1)], INK, 1.8))
        else:
            out.append(ellipse(ex_, hy + 0.5, 2.2, 2.8, INK) + circle(ex_ + 0.7, hy - 0.5, 0.8, WHITE))
    brow = 1.2 * MOUTH[f]
    out.append(line([(cx - 8, hy - 5 - brow), (cx - 3.5, hy - 6 - brow)], INK, 1.6) +
               line([(cx + 3.5, hy - 6 - brow), (cx + 8, hy - 5 - brow)], INK, 1.6))
    out.append(ellipse(cx - 9, hy + 5, 2.5, 1.5, CORAL, op=0.45) + ellipse(cx + 9, hy + 5, 2.5, 1.5, CORAL, op=0.45))
    m = MOUTH[f]
    if m == 0:
        out.append(path(f"M{n(cx - 5)} {n(hy + 6)}Q{n(cx)} {n(hy + 10.5)} {n(cx + 5)} {n(hy + 6)}", stroke=INK, sw=1.8))
    else:
        oh = 2 + 5 * m
        out.append(path(f"M{n(cx - 5)} {n(hy + 6)}Q{n(cx)} {n(hy + 6 + oh * 1.6)} {n(cx + 5)} {n(hy + 6)}Z",
                        "#8a1c2b", INK, 1.5))
        out.append(ellipse(cx, hy + 6 + oh * 0.62, 2.4, 0.9 + oh * 0.15, CORAL))
    out.append(mic)
    return D.svg(w, h, out)


# ---------------------------------------------------------------- title and menu buttons


def s_rumpoka(f, w, h):
    D = Defs()
    out = []
    # speech bubble behind the word
    bub = rrect_d(6, 14, w - 12, 104, 40) + f"M70 116L56 146L104 116Z"
    out.append(group(path(bub, PURPLE_D), 0, 5))
    out.append(path(rrect_d(6, 14, w - 12, 104, 40), D.lin([(0, VIOLET), (1, PURPLE)]), INK, 3))
    out.append(poly([(70, 116), (56, 146), (104, 116)], PURPLE, INK, 3))
    out.append(rect(70, 111, 31, 7, PURPLE))  # hides the seam between bubble and tail
    out.append(rect(30, 20, w - 60, 24, WHITE, rx=12, op=0.16))
    word = L.centred("Tanyora", 66, w / 2, 64, 1)
    out.append(group(path(word, PURPLE_D, PURPLE_D, 10), 0, 6))
    out.append(path(word, INK, INK, 10))
    out.append(path(word, D.lin([(0, "#fff27a"), (0.55, YELLOW), (1, ORANGE)])))
    out.append(poly(star_pts(262, 24, 13, 5.5, 5), YELLOW, INK, 2.5) + sparkle(34, 30, 7) + sparkle(270, 102, 5))
    # tagline ribbon
    rib = [(60, 136), (240, 136), (250, 150), (240, 164), (60, 164), (50, 150)]
    out.append(poly([(50, 140), (30, 140), (40, 152), (30, 164), (60, 164)], ORANGE_D, INK, 2) +
               poly([(250, 140), (270, 140), (260, 152), (270, 164), (240, 164)], ORANGE_D, INK, 2))
    out.append(poly(rib, ORANGE, INK, 2.5))
    out.append(path(L.centred("KUIS SURVEI SERU", 15, w / 2, 150, 1.5), WHITE))
    return D.svg(w, h, out)


def pill_button(D, w, h, f, face, lip, r=None, depth=6):
    return chunky(D, 1, 1, w - 2, h - 2, r if r is not None else (h - 2 - depth) / 2, face, lip, f == 1, depth=depth)


def s_play(f, w, h):
    D = Defs()
    body, top = pill_button(D, w, h, f, ("#6fe07f", GREEN), GREEN_D, depth=7)
    ch = (h - 2 - 7) / 2 + top
    return D.svg(w, h, [body, circle(36, ch, 19, WHITE, INK, 2.5), play_tri(38, ch, 20, ORANGE, INK),
                        label("MAIN", 32, 108, ch, WHITE, INK, 5, 1)])


def s_m1(f, w, h):
    D = Defs()
    body, top = pill_button(D, w, h, f, (ORANGE, ORANGE_D), "#a34f00")
    ch = (h - 2 - 6) / 2 + top
    return D.svg(w, h, [body, circle(24, ch, 13, WHITE, INK, 2), play_tri(25.5, ch, 13, ORANGE, INK),
                        label("MAIN", 22, 76, ch, WHITE, INK, 4, 1)])


def s_mplay(f, w, h):
    # The game writes "Play" to the right of centre, so the icon sits at the left end.
    D = Defs()
    body, top = pill_button(D, w, h, f, (VIOLET, PURPLE_L), PURPLE_D)
    ch = (h - 2 - 6) / 2 + top
    return D.svg(w, h, [body, circle(24, ch, 13, YELLOW, INK, 2), play_tri(25.5, ch, 13, WHITE, INK)])


def s_share(f, w, h):
    D = Defs()
    c = w / 2
    body, cy = round_button(D, c, c, c - 1, ("#5ee0d2", TEAL), TEAL_D)
    a, b, d = (c - 9, cy), (c + 8, cy - 9), (c + 8, cy + 9)
    links = line([b, a, d], INK, 5.5) + line([b, a, d], WHITE, 2.5)
    dots = "".join(circle(x, y, 5.5, WHITE, INK, 2) for x, y in (a, b, d))
    return D.svg(w, h, [body, links, dots])


def s_tru(f, w, h):
    D = Defs()
    c = w / 2
    body, cy = round_button(D, c, c, c - 1, ("#fff27a", YELLOW), YELLOW_D)
    return D.svg(w, h, [body, poly(star_pts(c, cy + 1, 17, 7.5, 5), WHITE, INK, 2.5),
                        poly(star_pts(c, cy + 1, 9, 4, 5), ORANGE)])


def heart_d(cx, cy, s):
    return (f"M{n(cx)} {n(cy + 10 * s)}C{n(cx - 14 * s)} {n(cy + 1 * s)} {n(cx - 13 * s)} {n(cy - 10 * s)} {n(cx - 6 * s)} {n(cy - 10 * s)}"
            f"C{n(cx - 2 * s)} {n(cy - 10 * s)} {n(cx)} {n(cy - 7 * s)} {n(cx)} {n(cy - 5 * s)}"
            f"C{n(cx)} {n(cy - 7 * s)} {n(cx + 2 * s)} {n(cy - 10 * s)} {n(cx + 6 * s)} {n(cy - 10 * s)}"
            f"C{n(cx + 13 * s)} {n(cy - 10 * s)} {n(cx + 14 * s)} {n(cy + 1 * s)} {n(cx)} {n(cy + 10 * s)}Z")


def s_fa(f, w, h):
    D = Defs()
    c = w / 2
    body, cy = round_button(D, c, c, c - 1, ("#ff8a8e", CORAL), CORAL_D)
    return D.svg(w, h, [body, path(heart_d(c, cy + 1, 1.35), WHITE, INK, 2.5),
                        ellipse(c - 6, cy - 4, 3, 2, CORAL, op=0.5)])


# ---------------------------------------------------------------- level map

GROUP_COLOURS = [
    (GREEN, GREEN_D), (TEAL, TEAL_D), (SKY, SKY_D), (VIOLET, PURPLE_L), (CORAL, CORAL_D), (ORANGE, ORANGE_D),
    ("#ff6fb5", "#c93c85"), ("#a4d03c", "#6f9a16"), (YELLOW, YELLOW_D),
]


def s_lv(f, w, h):
    D = Defs()
    g = f + 1
    face, lip = GROUP_COLOURS[f % 9]
    body, top = chunky(D, 1, 1, w - 2, h - 2, 22, (face, lip), INK, False, depth=7)
    ch = (h - 9) / 2 + top
    done = g == 18
    out = [body, label("LANJUT", 30, 82, ch, WHITE, INK, 5, 1),
           circle(176, ch, 28, WHITE, INK, 3), circle(176, ch, 22, face, op=0.35)]
    out.append(outlined(L.centred(str(g), 34, 176, ch, 0), PURPLE, WHITE, 0.1))
    if done:
        out.append(poly(star_pts(202, 12, 10, 4.5, 5), YELLOW, INK, 2))
    return D.svg(w, h, out)


def padlock(cx, cy):
    shackle = f"M{n(cx - 11)} {n(cy - 2)}V{n(cy - 10)}A11 11 0 0 1 {n(cx + 11)} {n(cy - 10)}V{n(cy - 2)}"
    return (path(shackle, stroke=INK, sw=9) + path(shackle, stroke=GREY, sw=5) +
            rect(cx - 17, cy - 4, 34, 27, YELLOW, rx=5, stroke=INK, sw=2.5) +
            circle(cx, cy + 6, 4, INK) + rect(cx - 1.8, cy + 7, 3.6, 8, INK, rx=1.5))


def ic_food(cx, cy):
    # bowl of rice with chopsticks
    bowl = f"M{n(cx - 22)} {n(cy)}H{n(cx + 22)}C{n(cx + 20)} {n(cy + 17)} {n(cx - 20)} {n(cy + 17)} {n(cx - 22)} {n(cy)}Z"
    return (line([(cx + 4, cy - 22), (cx + 22, cy - 4)], INK, 5) + line([(cx + 4, cy - 22), (cx + 22, cy - 4)], "#c98b4a", 3) +
            ellipse(cx, cy - 1, 20, 10, WHITE, INK, 2) + circle(cx - 6, cy - 6, 4, WHITE) + circle(cx + 4, cy - 8, 4, WHITE) +
            path(bowl, CORAL, INK, 2.5) + path(f"M{n(cx - 12)} {n(cy + 7)}H{n(cx + 12)}", stroke=WHITE, sw=2, op=0.6))


def ic_school(cx, cy):
    # open book and a pencil
    lp = f"M{n(cx)} {n(cy - 10)}C{n(cx - 8)} {n(cy - 16)} {n(cx - 18)} {n(cy - 15)} {n(cx - 23)} {n(cy - 12)}V{n(cy + 14)}C{n(cx - 16)} {n(cy + 11)} {n(cx - 7)} {n(cy + 11)} {n(cx)} {n(cy + 16)}Z"
    rp = f"M{n(cx)} {n(cy - 10)}C{n(cx + 8)} {n(cy - 16)} {n(cx + 18)} {n(cy - 15)} {n(cx + 23)} {n(cy - 12)}V{n(cy + 14)}C{n(cx + 16)} {n(cy + 11)} {n(cx + 7)} {n(cy + 11)} {n(cx)} {n(cy + 16)}Z"
    lines = "".join(line([(cx - 18, cy - 7 + 6 * i), (cx - 5, cy - 5 + 6 * i)], GREY_D, 1.5) +
                    line([(cx + 5, cy - 5 + 6 * i), (cx + 18, cy - 7 + 6 * i)], GREY_D, 1.5) for i in range(3))
    return path(lp, WHITE, INK, 2.5) + path(rp, CREAM, INK, 2.5) + lines


def ic_market(cx, cy):
    # stall with a striped awning
    out = rect(cx - 20, cy - 4, 40, 24, CREAM, stroke=INK, sw=2.5) + rect(cx - 7, cy + 5, 14, 15, ORANGE_D, stroke=INK, sw=2)
    aw = ""
    for i in range(5):
        x = cx - 24 + i * 9.6
        aw += path(f"M{n(x)} {n(cy - 16)}H{n(x + 9.6)}V{n(cy - 4)}A4.8 4.8 0 0 1 {n(x)} {n(cy - 4)}Z",
                   RED if i % 2 == 0 else WHITE, INK, 2)
    return out + aw + rect(cx - 24, cy - 22, 48, 7, ORANGE, rx=2, stroke=INK, sw=2)


def ic_transport(cx, cy):
    # little city bus
    return (rect(cx - 24, cy - 16, 48, 28, YELLOW, rx=7, stroke=INK, sw=2.5) +
            "".join(rect(cx - 19 + i * 13, cy - 11, 10, 10, SKY, rx=2, stroke=INK, sw=1.5) for i in range(3)) +
            rect(cx - 24, cy + 3, 48, 4, ORANGE) +
            circle(cx - 13, cy + 13, 6, INK) + circle(cx - 13, cy + 13, 2.5, GREY) +
            circle(cx + 13, cy + 13, 6, INK) + circle(cx + 13, cy + 13, 2.5, GREY))


def ic_family(cx, cy):
    # a home with a heart in the window
    return (poly([(cx - 25, cy - 2), (cx, cy - 23), (cx + 25, cy - 2)], RED, INK, 2.5) +
            rect(cx - 18, cy - 3, 36, 24, CREAM, stroke=INK, sw=2.5) +
            path(heart_d(cx, cy + 8, 0.75), CORAL, INK, 1.5))


def ic_sport(cx, cy):
    # football
    pent = star_pts(cx, cy, 7, 7, 5)[::2]
    seams = "".join(line([(cx + 7 * math.cos(math.radians(-90 + 72 * i)), cy + 7 * math.sin(math.radians(-90 + 72 * i))),
                          (cx + 18 * math.cos(math.radians(-90 + 72 * i)), cy + 18 * math.sin(math.radians(-90 + 72 * i)))],
                         INK, 2) for i in range(5))
    return circle(cx, cy, 21, WHITE, INK, 2.5) + seams + poly(pent, INK)


def ic_phone(cx, cy):
    return (rect(cx - 14, cy - 23, 28, 46, INK, rx=6) + rect(cx - 11, cy - 17, 22, 32, SKY) +
            path(rrect_d(cx - 8, cy - 13, 14, 9, 3), WHITE) + poly([(cx - 5, cy - 4.5), (cx - 7, cy), (cx - 1, cy - 4.5)], WHITE) +
            path(rrect_d(cx - 5, cy + 1, 13, 8, 3), YELLOW) + circle(cx, cy + 19, 2, GREY))


def ic_weather(cx, cy):
    rays = "".join(line([(cx + 6 + 14 * math.cos(math.radians(a)), cy - 7 + 14 * math.sin(math.radians(a))),
                         (cx + 6 + 19 * math.cos(math.radians(a)), cy - 7 + 19 * math.sin(math.radians(a)))], ORANGE_D, 3)
                    for a in range(-180, 60, 40))
    cloud = (f"M{n(cx - 20)} {n(cy + 16)}A8 8 0 0 1 {n(cx - 18)} {n(cy + 1)}A11 11 0 0 1 {n(cx + 2)} {n(cy - 2)}"
             f"A9 9 0 0 1 {n(cx + 16)} {n(cy + 4)}A6 6 0 0 1 {n(cx + 16)} {n(cy + 16)}Z")
    return rays + circle(cx + 6, cy - 7, 11, YELLOW, INK, 2.5) + path(cloud, WHITE, INK, 2.5)


def ic_holiday(cx, cy):
    # beach umbrella over sand
    canopy = f"M{n(cx - 24)} {n(cy - 2)}A24 20 0 0 1 {n(cx + 24)} {n(cy - 2)}Z"
    return (path(f"M{n(cx - 26)} {n(cy + 22)}Q{n(cx)} {n(cy + 8)} {n(cx + 26)} {n(cy + 22)}Z", "#ffe08a", INK, 2) +
            line([(cx, cy - 4), (cx + 4, cy + 18)], INK, 4) +
            path(canopy, CORAL, INK, 2.5) +
            path(f"M{n(cx - 8)} {n(cy - 2)}Q{n(cx - 8)} {n(cy - 16)} {n(cx)} {n(cy - 22)}Q{n(cx + 8)} {n(cy - 16)} {n(cx + 8)} {n(cy - 2)}Z",
                 WHITE, INK, 1.5))


GROUP_ICONS = [ic_food, ic_school, ic_market, ic_transport, ic_family, ic_sport, ic_phone, ic_weather, ic_holiday]


def s_lev(f, w, h):
    D = Defs()
    if f == 0:
        body, top = chunky(D, 1, 1, w - 2, h - 2, 18, ("#9a90b0", "#6e6688"), "#4a4260", False, depth=6)
        return D.svg(w, h, [body, padlock(w / 2, top + 40)])
    face, lip = GROUP_COLOURS[f - 1]
    body, top = chunky(D, 1, 1, w - 2, h - 2, 18, (face, lip), INK, False, depth=6)
    return D.svg(w, h, [body, circle(w / 2, top + 38, 32, WHITE, op=0.3), GROUP_ICONS[f - 1](w / 2, top + 40)])


def s_nekk(f, w, h):
    D = Defs()
    body, top = pill_button(D, w, h, 0, (GREEN, GREEN_D), "#136326")
    ch = (h - 8) / 2 + top
    return D.svg(w, h, [body, circle(26, ch, 15, WHITE, INK, 2), play_tri(27.5, ch, 15, GREEN, INK),
                        label("MAIN", 24, 92, ch, WHITE, INK, 4, 1)])


def s_object63(f, w, h):
    # back to the level map: a folded map with a pin
    D = Defs()
    c = w / 2
    body, cy = round_button(D, c, c, c - 1, ("#7fd8f5", SKY), SKY_D)
    m = [(c - 15, cy - 10), (c - 5, cy - 14), (c + 5, cy - 10), (c + 15, cy - 14), (c + 15, cy + 10), (c + 5, cy + 14),
         (c - 5, cy + 10), (c - 15, cy + 14)]
    return D.svg(w, h, [body, poly(m, CREAM, INK, 2), line([(c - 5, cy - 14), (c - 5, cy + 10)], INK, 1.5),
                        line([(c + 5, cy - 10), (c + 5, cy + 14)], INK, 1.5),
                        path(f"M{n(c + 1)} {n(cy + 8)}C{n(c - 9)} {n(cy - 2)} {n(c - 6)} {n(cy - 14)} {n(c + 1)} {n(cy - 14)}"
                             f"C{n(c + 8)} {n(cy - 14)} {n(c + 11)} {n(cy - 2)} {n(c + 1)} {n(cy + 8)}Z", RED, INK, 2),
                        circle(c + 1, cy - 7, 2.6, WHITE)])


def s_next2(f, w, h):
    D = Defs()
    body, top = pill_button(D, w, h, 0, ("#5ee0d2", TEAL), TEAL_D)
    ch = (h - 8) / 2 + top
    chev = [(140, ch - 9), (149, ch), (140, ch + 9)]
    return D.svg(w, h, [body, label("LANJUT", 24, 72, ch, WHITE, INK, 4, 1),
                        line(chev, INK, 8), line(chev, WHITE, 4.5),
                        line([(x + 9, y) for x, y in chev], INK, 8), line([(x + 9, y) for x, y in chev], WHITE, 4.5)])


def s_titTTS(f, w, h):
    D = Defs()
    out = [rect(4, 8, w - 8, h - 10, PURPLE_D, rx=24),
           rect(4, 3, w - 8, h - 10, D.lin([(0, PURPLE_L), (1, PURPLE)]), rx=24, stroke=YELLOW, sw=4),
           rect(12, 11, w - 24, h - 26, "none", rx=18, stroke=WHITE, sw=1.5, op=0.25)]
    for x, y, r in ((22, 22, 5), (w - 22, 22, 5), (22, h - 28, 5), (w - 22, h - 28, 5)):
        out.append(sparkle(x, y, r, YELLOW))
    return D.svg(w, h, out)


def rays_d(cx, cy, k, r, rot, spread):
    """k thin wedges from the centre, as one path."""
    d = ""
    for i in range(k):
        a = math.radians(rot + i * 360 / k)
        b = math.radians(rot + i * 360 / k + spread)
        d += f"M{n(cx)} {n(cy)}L{n(cx + r * math.cos(a))} {n(cy + r * math.sin(a))}L{n(cx + r * math.cos(b))} {n(cy + r * math.sin(b))}Z"
    return d


# ---------------------------------------------------------------- decorations


def cloud_d(cx, cy, s):
    return (f"M{n(cx - 26 * s)} {n(cy + 10 * s)}A10 10 0 0 1 {n(cx - 22 * s)} {n(cy - 6 * s)}"
            f"A14 14 0 0 1 {n(cx + 2 * s)} {n(cy - 12 * s)}A12 12 0 0 1 {n(cx + 22 * s)} {n(cy - 2 * s)}"
            f"A8 8 0 0 1 {n(cx + 24 * s)} {n(cy + 10 * s)}Z")


def s_map1(f, w, h):
    return Defs().svg(w, h, [group(path(cloud_d(30, 32, 1.05), PURPLE_D), 0, 3, op=0.35),
                             path(cloud_d(30, 32, 1.05), WHITE, INK, 2, op=0.92)])


def s_map2(f, w, h):
    return Defs().svg(w, h, [poly(star_pts(22, 23, 19, 8.5, 5), YELLOW, INK, 2.5),
                             poly(star_pts(20, 21, 8, 3.5, 5), WHITE, op=0.55)])


def s_map3(f, w, h):
    b = rrect_d(3, 3, 46, 38, 14) + "M14 40L10 50L26 40Z"
    return Defs().svg(w, h, [path(b, TEAL, INK, 2.5), rect(14, 38, 12, 4, TEAL),
                             outlined(L.centred("?", 30, 26, 22), WHITE, INK, 3)])


def band_clouds(w, h, seed, fill, op):
    """Soft cloud band; the band's edge height is the same at x=0 and x=w so copies join."""
    out = [rect(0, 0, w, 30, fill, op=op)]
    x = 40 + seed * 50
    i = 0
    while x < w - 40:
        s = 0.9 + 0.5 * ((i * 7 + seed * 3) % 5) / 4
        y = 30 + 10 * ((i * 3 + seed) % 3)
        out.append(path(cloud_d(x, y, s * 1.3), fill, op=op))
        x += 90 + 25 * ((i + seed) % 3)
        i += 1
    return out


def s_mp1(f, w, h):
    return Defs().svg(w, h, band_clouds(w, h, 0, WHITE, 0.22))


def s_mp2(f, w, h):
    return Defs().svg(w, h, band_clouds(w, h, 1, WHITE, 0.22))


def s_saw(f, w, h):
    # bunting: three swags of 300 px, so copies join end to end
    cols = [YELLOW, CORAL, TEAL, WHITE, ORANGE, SKY]
    out = []
    k = 0
    for s in range(3):
        x0 = s * 300
        out.append(path(f"M{x0} 6Q{x0 + 150} 46 {x0 + 300} 6", stroke=INK, sw=2.5))
        for i in range(1, 10):
            t = i / 10
            x = x0 + 300 * t
            y = (1 - t) ** 2 * 6 + 2 * (1 - t) * t * 46 + t * t * 6
            out.append(poly([(x - 11, y), (x + 11, y), (x, y + 26)], cols[k % 6], INK, 2))
            k += 1
    return Defs().svg(w, h, out)


def s_rong(f, w, h):
    """Pulsing emblem: rays turn one ray step over the 20 frames, so the loop has no seam."""
    D = Defs()
    c = w / 2
    rot = -90 + (360 / 24) * f / 20
    rays = [path(rays_d(c, c, 12, 47, rot, 12), YELLOW, op=0.55)]
    glow = 0.5 + 0.5 * math.cos(2 * math.pi * f / 20)
    return D.svg(w, h, rays + [circle(c, c, 32, ORANGE, INK, 3), circle(c, c, 26, YELLOW, op=0.6 + 0.4 * glow),
                               outlined(L.centred("?", 44, c, c), WHITE, INK, 5)])


# ---------------------------------------------------------------- backgrounds


def confetti(out, box, count, seed, skip=None):
    """count pieces scattered over box; those whose middle falls in skip are left out."""
    x0, y0, x1, y1 = box
    cols = [YELLOW, CORAL, TEAL, WHITE, ORANGE, SKY]
    v = seed
    for i in range(count):
        v = (v * 1103515245 + 12345) % 2147483648
        x = x0 + (v >> 8) % (x1 - x0)
        v = (v * 1103515245 + 12345) % 2147483648
        y = y0 + (v >> 8) % (y1 - y0)
        if skip and skip[0] <= x <= skip[2] and skip[1] <= y <= skip[3]:
            continue
        c = cols[i % 6]
        if i % 3 == 0:
            out.append(circle(x, y, 2.5, c, op=0.5))
        elif i % 3 == 1:
            out.append(sparkle(x, y, 4, c, op=0.5))
        else:
            out.append(rect(x, y, 6, 3, c, op=0.5))


def rays_bg(out, cx, cy, k, r, colour, op):
    out.append(path(rays_d(cx, cy, k, r, 0, 180 / k), colour, op=op))


# The backgrounds reach past the 360 x 640 of the game (the manifest's "bleed": how far past the
# left, top, right and bottom): the web page shows them on out to the edges of a taller or wider
# screen, so each goes on there as its own art does, with nothing laid along the game's edges. The
# file's view stays the game's 360 x 640; what lies beyond is drawn only where a front end asks.


def scene(bleed):
    left, top, right, bottom = bleed or (0, 0, 0, 0)
    return (-left, -top, 360 + right, 640 + bottom)


def more_confetti(out, box, seed):
    """The confetti of the reach beyond the game, a little sparser than within it."""
    x0, y0, x1, y1 = box
    area = (x1 - x0) * (y1 - y0) - 360 * 640
    confetti(out, box, int(area / 20000), seed, skip=(-4, -4, 364, 644))


def wave_d(points, controls):
    """Path data (no M) through points[0] .. points[-1], one quadratic piece per control."""
    d = f"{n(points[0][0])} {n(points[0][1])}"
    for (cx, cy), (x, y) in zip(controls, points[1:]):
        d += f"Q{n(cx)} {n(cy)} {n(x)} {n(y)}"
    return d


def wave(inner, c1, x0, x1, step, lo, hi):
    """A smooth wave through the inner points (the first piece's control c1, each further control the
    one before mirrored through the point between them), carried on the same way left to x0 and
    right to x1, one point every step pixels, with its controls swinging between heights lo and hi.
    Returns the points and the controls, left to right."""
    pts = list(inner)
    ctl = [c1]
    for p in pts[1:-1]:
        ctl.append((2 * p[0] - ctl[-1][0], 2 * p[1] - ctl[-1][1]))
    # Rightwards: the next control mirrors the last; the next point lies halfway from it to a swing.
    while pts[-1][0] < x1:
        c = (2 * pts[-1][0] - ctl[-1][0], 2 * pts[-1][1] - ctl[-1][1])
        swing = lo if c[1] > (lo + hi) / 2 else hi
        ctl.append(c)
        pts.append((pts[-1][0] + step, (c[1] + swing) / 2))
    # Leftwards: the control before the first point mirrors the first control.
    while pts[0][0] > x0:
        c = (2 * pts[0][0] - ctl[0][0], 2 * pts[0][1] - ctl[0][1])
        swing = lo if c[1] > (lo + hi) / 2 else hi
        ctl.insert(0, c)
        pts.insert(0, (pts[0][0] - step, (c[1] + swing) / 2))
    return pts, ctl


def s_bgplay(f, w, h, bleed=None):
    x0, y0, x1, y1 = scene(bleed)
    D = Defs()
    out = [rect(x0, y0, x1 - x0, y1 - y0, D.lin_y([(0, PURPLE_L), (320, PURPLE), (640, PURPLE_D)]))]
    rays_bg(out, 180, 200, 16, 1800, WHITE, 0.04)
    # top strip: clock (left) and progress label (right) are drawn in black here. Its wavy lower
    # edge runs on to both sides; above, it reaches the top of the screen, with a sunburst of
    # lighter rays (stopped short of the edge) so that a tall screen's long strip is no flat block.
    pts, ctl = wave([(0, 48), (180, 44), (360, 40)], (90, 38), x0, x1, 180, 36, 52)
    edge = wave_d(pts, ctl)
    strip = D.lin_y([(y0, "#fffbd0"), (0, "#fff27a"), (48, YELLOW)])
    out.append(path(f"M{edge}V{n(y0)}H{n(pts[0][0])}Z", strip))
    out.append(strip_rays(180, 200, 30, 34, y0))
    out.append(path("M" + edge, stroke=INK, sw=2))
    out.append(rect(290, 24, 60, 26, WHITE, rx=13, stroke=INK, sw=2, op=0.85))
    # board behind the four rows, with marquee lights; its top stays below the question's two lines
    out.append(rect(10, 116, 340, 180, PURPLE_D, rx=22))
    out.append(rect(10, 112, 340, 182, D.lin([(0, "#25004f"), (1, "#35006b")]), rx=22, stroke=YELLOW, sw=4))
    for i in range(17):
        x = 26 + i * 19.25
        out.append(circle(x, 294, 3, WHITE if i % 2 == 0 else ORANGE))
    # answer field
    out.append(rect(20, 316, 320, 36, INK, rx=14))
    out.append(rect(20, 313, 320, 36, WHITE, rx=14, stroke=INK, sw=2.5))
    out.append(rect(28, 317, 304, 6, CREAM, rx=3))
    # keyboard panel
    out.append(rect(4, 356, 352, 210, D.lin([(0, "#230047"), (1, "#17002f")]), rx=18, stroke=PURPLE_L, sw=2))
    out.append(rect(14, 360, 332, 3, WHITE, rx=1.5, op=0.12))
    return D.svg(w, h, out)


def strip_rays(cx, cy, k, bottom, top):
    """Rays from (cx, cy) upward, each cut off at the height bottom and running up to top."""
    d = ""
    for i in range(k):
        # Wedges over the upper half turn, every other step of the fan.
        a = math.radians(180 + (i + 0.25) * 180 / k)
        b = math.radians(180 + (i + 0.75) * 180 / k)
        if math.sin(a) > -0.05 or math.sin(b) > -0.05:
            continue
        pts = []
        for ang, y in ((a, bottom), (b, bottom), (b, top), (a, top)):
            t = (y - cy) / math.sin(ang)
            pts.append((cx + t * math.cos(ang), y))
        d += "M" + "L".join(f"{n(x)} {n(y)}" for x, y in pts) + "Z"
    return path(d, WHITE, op=0.3)


def s_bgtitle(f, w, h, bleed=None):
    x0, y0, x1, y1 = scene(bleed)
    D = Defs()
    out = [rect(x0, y0, x1 - x0, y1 - y0, D.lin_y([(y0, "#6fd0f2"), (0, "#3fb7e8"), (288, VIOLET), (640, PURPLE)]))]
    rays_bg(out, 180, 230, 20, 2000, WHITE, 0.08)
    out.append(circle(180, 230, 150, D.rad([(0, WHITE, 0.35), (1, WHITE, 0)])))
    confetti(out, (10, 40, 350, 580), 36, 7)
    more_confetti(out, (x0, y0, x1, 500), 17)
    back, bc = wave([(0, 500), (180, 490), (360, 480)], (90, 460), x0, x1, 180, 460, 520)
    front, fc = wave([(0, 530), (200, 530), (360, 520)], (100, 500), x0, x1, 180, 500, 560)
    out.append(path(f"M{wave_d(back, bc)}V{n(y1)}H{n(back[0][0])}Z", TEAL_D) +
               path(f"M{wave_d(front, fc)}V{n(y1)}H{n(front[0][0])}Z", TEAL))
    return D.svg(w, h, out)


def s_bgmap(f, w, h, bleed=None):
    x0, y0, x1, y1 = scene(bleed)
    D = Defs()
    out = [rect(x0, y0, x1 - x0, y1 - y0, D.lin_y([(0, "#6ad8f7"), (384, "#7bd67b"), (640, "#3ea65a")]))]
    for cx, cy, s in [(60, -90, 1.3), (250, -150, 1.1), (120, -260, 1.5), (300, -340, 1.2), (40, -430, 1.1),
                      (220, -520, 1.4), (-200, -90, 1.2), (-420, -300, 1.5), (520, -180, 1.3), (760, -420, 1.2)]:
        out.append(path(cloud_d(cx, cy, s * 1.3), WHITE, op=0.3))
    # winding road through the groups, on up past the top and down past the bottom
    road = ("M40 " + n(y1) + "L40 640C40 560 320 560 320 480S40 400 40 320 320 240 320 160 120 60 180 0"
            "S320 -60 320 -160 40 -240 40 -320 320 -400 320 -480 40 -560 40 -640 320 -720 320 -800")
    out.append(path(road, stroke="#2d7a3f", sw=46) + path(road, stroke="#f3e1b0", sw=36) +
               path(road, stroke=WHITE, sw=3, op=0.8, rnd=False).replace("/>", ' stroke-dasharray="10 12"/>'))
    # The drifting cloud band lies over the top 30 pixels of the game: beside the game the sky wears
    # the same haze and clouds, and above it the haze thins out, so that the band runs on past the
    # game's edges.
    out.append(path(f"M{n(x0)} 0H0V30H{n(x0)}ZM360 0H{n(x1)}V30H360Z", WHITE, op=0.22))
    out.append(rect(x0, -48, x1 - x0, 48, D.lin_y([(-48, WHITE, 0), (0, WHITE, 0.22)])))
    for cx, cy, s in [(-60, 40, 1.2), (-230, 28, 1.5), (-420, 44, 1.1), (-600, 34, 1.4),
                      (420, 38, 1.3), (600, 30, 1.1), (790, 44, 1.5), (960, 34, 1.2)]:
        out.append(path(cloud_d(cx, cy, s * 1.3), WHITE, op=0.22))
    confetti(out, (10, 20, 350, 580), 20, 3)
    more_confetti(out, (x0, y0, x1, y1), 5)
    return D.svg(w, h, out)


def s_bgmsg(f, w, h, bleed=None):
    x0, y0, x1, y1 = scene(bleed)
    D = Defs()
    out = [rect(x0, y0, x1 - x0, y1 - y0, D.lin_y([(y0, "#3fd6c6"), (0, TEAL), (352, "#1a8fb0"), (640, PURPLE)]))]
    rays_bg(out, 180, 300, 18, 2000, WHITE, 0.07)
    confetti(out, (10, 20, 350, 580), 40, 11)
    more_confetti(out, (x0, y0, x1, y1), 13)
    return D.svg(w, h, out)


def s_bgpesan(f, w, h, bleed=None):
    """The message screen: the menu's backdrop plus the face of the Continue button, whose label the
    game draws at the screen's centre."""
    svg = s_bgmsg(f, w, h, bleed)
    pill = (rect(92, 299, 176, 50, INK, rx=25) + rect(92, 294, 176, 50, YELLOW, rx=25, stroke=INK, sw=3)
            + rect(108, 298, 144, 10, WHITE, rx=5, op=0.45))
    return svg.replace("</svg>", pill + "</svg>")


# ---------------------------------------------------------------- icon


def icon_svg():
    """Home-screen icon, 512 x 512; everything that matters lies inside the maskable safe circle
    (radius 40 % of the size around the centre)."""
    D = Defs()
    s = 512
    out = [rect(0, 0, s, s, D.lin([(0, VIOLET), (1, PURPLE)]))]
    rays_bg(out, 256, 256, 16, 380, WHITE, 0.09)
    bub = rrect_d(106, 124, 300, 230, 80)
    out.append(group(path(bub, PURPLE_D), 0, 10))
    out.append(poly([(180, 340), (160, 410), (250, 340)], PURPLE_D))
    out.append(path(bub, D.lin([(0, "#fff27a"), (1, ORANGE)]), INK, 8))
    out.append(poly([(180, 346), (164, 398), (240, 346)], ORANGE, INK, 8))
    out.append(rect(176, 334, 70, 14, ORANGE))
    q = L.centred("T?", 200, 256, 240, 4)
    out.append(group(path(q, PURPLE_D, PURPLE_D, 14), 0, 8) + path(q, INK, INK, 14) + path(q, WHITE))
    return D.svg(s, s, out)


DRAW = {
    "sKey": s_key, "sKeyDel": s_keydel, "sKeySpasi": s_keyspasi, "sKeyHapus": s_keyhapus, "sPoint": s_empty,
    "scek": s_cek, "scek2": s_cek2, "sjawaban": s_jawaban, "sorg1": s_org1, "sFalse": s_false, "sTrue": s_true,
    "s6a": s_6a, "sook": s_ook, "syes": s_yes, "stdk": s_tdk, "sbgPlay": s_bgplay, "srumpoka": s_rumpoka,
    "splay": s_play, "sm1": s_m1, "sMPlay": s_mplay, "sshare": s_share, "stru": s_tru, "sfa": s_fa,
    "sbgTitle": s_bgtitle, "slv": s_lv, "slev": s_lev, "snekk": s_nekk, "sobject63": s_object63, "sNext2": s_next2,
    "sbgMap": s_bgmap, "stitTTS": s_titTTS, "sNX": s_empty, "sbgMsg": s_bgmsg, "sbgPesan": s_bgpesan, "smap1": s_map1, "smap2": s_map2,
    "smap3": s_map3, "smp1": s_mp1, "smp2": s_mp2, "ssaw": s_saw, "srong": s_rong,
}


def main():
    if len(sys.argv) not in (3, 4):
        sys.exit("usage: sprites.py MANIFEST OUTDIR [ICON.svg]")
    with open(sys.argv[1], encoding="utf-8") as fh:
        sprites = json.load(fh)["sprites"]
    out = sys.argv[2]
    os.makedirs(out, exist_ok=True)
    missing = sorted(set(sprites) - set(DRAW))
    if missing:
        sys.exit("sprites.py: no drawing for " + ", ".join(missing))
    for name, sp in sprites.items():
        extra = {"bleed": sp["bleed"]} if "bleed" in sp else {}
        for fr in range(sp["frames"]):
            with open(os.path.join(out, f"{name}_{fr}.svg"), "w", encoding="utf-8", newline="\n") as fh:
                fh.write(DRAW[name](fr, sp["width"], sp["height"], **extra))
    if len(sys.argv) == 4:
        with open(sys.argv[3], "w", encoding="utf-8", newline="\n") as fh:
            fh.write(icon_svg())


if __name__ == "__main__":
    main()
