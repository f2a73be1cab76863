#!/usr/bin/env python3
"""Draws the level's traps and helpers as SVG, and the animator controllers of the animated ones.

Usage: hazards.py SPRITEDIR [ANIMATORDIR]
  SPRITEDIR gets spikes.svg, spike_ball.svg, saw.svg, block_rest.svg, block_move1.svg, block_move2.svg,
  slow_zone.svg, updraft1.svg .. updraft3.svg; ANIMATORDIR (optional) gets block.json and updraft.json.

64 px per world unit. Traps are steel, iron and red so they read as danger from across the screen;
the block is warm and smiling because the runner is meant to stand on it.
"""
import json, math, os, sys

L = '#3b2a78'
SHADOW = '#120c30'
ST_HI, ST, ST_SH, ST_DK = '#f2f5fb', '#c3cbe0', '#8a93b5', '#5a5f82'      # steel
IR_HI, IR, IR_DK = '#9a95bd', '#6d6890', '#454063'                          # iron
PLATE, PLATE_DK = '#4a4566', '#36324f'
RED, RED_DK, RED_HI = '#e8384f', '#a8203a', '#ff8a8f'
WARN = '#ffc21a'


def f(v):
    return ('%.2f' % v).rstrip('0').rstrip('.')


def svg(w, h, body, stretch=False, defs=''):
    pa = ' preserveAspectRatio="none"' if stretch else ''
    d = '<defs>%s</defs>\n' % defs if defs else ''
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s"%s>\n%s%s</svg>\n'
            % (f(w), f(h), f(w), f(h), pa, d, body))


def pts(p):
    return ' '.join('%s,%s' % (f(x), f(y)) for x, y in p)


def poly(p, fill, stroke=None, sw=4, extra=''):
    st = ' stroke="%s" stroke-width="%s" stroke-linejoin="round"' % (stroke, f(sw)) if stroke else ''
    return '<polygon points="%s" fill="%s"%s%s/>\n' % (pts(p), fill, st, extra)


def clip_rect(p, x0, y0, x1, y1):
    """Cuts a convex polygon to a rectangle, so stripes stay inside a band without a clipPath."""
    def cut(p, inside, cross):
        out = []
        for i in range(len(p)):
            a, b = p[i - 1], p[i]
            if inside(b):
                if not inside(a):
                    out.append(cross(a, b))
                out.append(b)
            elif inside(a):
                out.append(cross(a, b))
        return out
    def at_x(x):
        return lambda a, b: (x, a[1] + (b[1] - a[1]) * (x - a[0]) / (b[0] - a[0]))
    def at_y(y):
        return lambda a, b: (a[0] + (b[0] - a[0]) * (y - a[1]) / (b[1] - a[1]), y)
    p = cut(p, lambda q: q[0] >= x0, at_x(x0))
    p = p and cut(p, lambda q: q[0] <= x1, at_x(x1))
    p = p and cut(p, lambda q: q[1] >= y0, at_y(y0))
    p = p and cut(p, lambda q: q[1] <= y1, at_y(y1))
    return p


def sparkle(cx, cy, r, colour='#ffffff', opacity=1.0):
    k = 0.2
    d = 'M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z' % (
        f(cx), f(cy - r), f(cx + r * k), f(cy - r * k), f(cx + r), f(cy),
        f(cx + r * k), f(cy + r * k), f(cx), f(cy + r), f(cx - r * k), f(cy + r * k), f(cx - r), f(cy),
        f(cx - r * k), f(cy - r * k), f(cx), f(cy - r))
    return '<path d="%s" fill="%s" opacity="%s"/>\n' % (d, colour, f(opacity))


def angry_eyes(cx, cy, gap, r, look=(0, 0), brow=L, pupil='#2b1d14', sw=3):
    """Two eyes with brows slanting down to the middle: the one cue that says 'this one bites'."""
    out = ''
    for s in (-1, 1):
        ex = cx + s * gap / 2
        out += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" stroke="%s" stroke-width="2.2"/>\n' % (
            f(ex), f(cy), f(r), f(r * 1.05), brow)
        px, py = ex + look[0] + s * -0.6, cy + look[1] + r * 0.2
        out += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>\n' % (f(px), f(py), f(r * 0.55), pupil)
        out += '<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>\n' % (f(px - r * 0.22), f(py - r * 0.25), f(r * 0.2))
        # the brow cuts the top of the eye, lower at the inner end
        out += '<path d="M %s %s L %s %s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>\n' % (
            f(ex + s * r * 1.3), f(cy - r * 1.45), f(ex - s * r * 0.9), f(cy - r * 0.5), brow, f(sw))
    return out


# ---------------------------------------------------------------- spikes, 2 x 1
def spikes():
    b = '<ellipse cx="64" cy="61.5" rx="60" ry="2.5" fill="%s" opacity="0.3"/>\n' % SHADOW
    for i in range(4):
        x0, x1, cx = i * 32 + 3, i * 32 + 29, i * 32 + 16
        tip, base = (cx, 6), 50
        b += poly([(x0, base), tip, (x1, base)], ST, L, 4)
        b += poly([(cx, 9.5), (x1 - 2.2, base - 1.5), (cx + 1, base - 1.5)], ST_SH)     # shaded right flank
        b += poly([(cx - 1.2, 12), (x0 + 4.5, base - 3), (x0 + 8.5, base - 3)], ST_HI)  # lit edge
        b += '<circle cx="%s" cy="13" r="1.6" fill="#ffffff" opacity="0.9"/>\n' % f(cx - 1.5)
    # base plate with a warning band
    b += '<rect x="3" y="45" width="122" height="16" rx="5" fill="%s" stroke="%s" stroke-width="4"/>\n' % (PLATE, L)
    y0, y1 = 50.5, 56.5
    b += '<rect x="9" y="%s" width="110" height="%s" fill="%s"/>\n' % (f(y0), f(y1 - y0), WARN)
    for k in range(-1, 20):
        a = 9 + k * 10
        q = clip_rect([(a, y1), (a + 5, y1), (a + 11, y0), (a + 6, y0)], 9, y0, 119, y1)
        if len(q) > 2:
            b += poly(q, PLATE_DK)
    b += '<rect x="7" y="47" width="114" height="2.2" rx="1.1" fill="#ffffff" opacity="0.35"/>\n'
    for x in (6.5, 121.5):
        b += '<circle cx="%s" cy="53.5" r="1.8" fill="%s"/>\n' % (f(x), IR_HI)
    return svg(128, 64, b)


# ---------------------------------------------------------------- spiked ball, 1.25 x 1.25
def spike_ball():
    cx = cy = 40
    defs = ('<radialGradient id="iron" cx="31" cy="30" r="30" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</radialGradient>' % (IR_HI, IR, IR_DK))
    b = ''
    n = 10
    for i in range(n):
        a = math.radians(i * 360.0 / n - 90 + 18)
        ca, sa = math.cos(a), math.sin(a)
        px, py = -sa, ca
        rb, rt, w = 19, 37, 6.5
        base1 = (cx + rb * ca + w * px, cy + rb * sa + w * py)
        base2 = (cx + rb * ca - w * px, cy + rb * sa - w * py)
        tip = (cx + rt * ca, cy + rt * sa)
        b += poly([base1, tip, base2], ST, L, 3.8)
        # the half of each spike turned away from the light is darker
        lit = (ca * -0.7 + sa * -0.7) > 0
        half = [(cx + (rb + 2) * ca, cy + (rb + 2) * sa), (cx + (rt - 3) * ca, cy + (rt - 3) * sa),
                (base2[0] + 1.2 * ca, base2[1] + 1.2 * sa)]
        b += poly(half, ST_HI if lit else ST_SH)
    b += '<circle cx="40" cy="40" r="24" fill="url(#iron)" stroke="%s" stroke-width="4.2"/>\n' % L
    b += '<path d="M 22 50 A 20 20 0 0 0 52 57" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.6"/>\n' % IR_DK
    b += '<ellipse cx="30" cy="27" rx="7.5" ry="4.2" fill="#ffffff" opacity="0.45" transform="rotate(-35 30 27)"/>\n'
    b += angry_eyes(40, 42, 13, 4.6, look=(0, 0.5), brow='#241c48', sw=3.4)
    # gritted teeth
    b += '<path d="M 32.5 52 Q 40 48.5 47.5 52 Q 40 57.5 32.5 52 Z" fill="#ffffff" stroke="#241c48" stroke-width="2.4" stroke-linejoin="round"/>\n'
    b += '<path d="M 37.5 50.5 V 55 M 42.5 50.5 V 55" stroke="#241c48" stroke-width="1.6"/>\n'
    return svg(80, 80, b, defs=defs)


# ---------------------------------------------------------------- saw, 1.5 x 1.5
def saw():
    cx = cy = 48
    n, rr, rt = 14, 36.5, 45
    step = 360.0 / n
    p = []
    for i in range(n):
        a0 = math.radians(i * step)
        a1 = math.radians(i * step + step * 0.72)
        a2 = math.radians(i * step + step * 0.8)
        p += [(cx + rr * math.cos(a0), cy + rr * math.sin(a0)),
              (cx + rt * math.cos(a1), cy + rt * math.sin(a1)),
              (cx + (rt - 3) * math.cos(a2), cy + (rt - 3) * math.sin(a2))]
    defs = ('<radialGradient id="blade" cx="36" cy="34" r="52" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.5" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</radialGradient>' % (ST_HI, ST, ST_SH))
    b = poly(p, 'url(#blade)', L, 4)
    # the cutting edge: a bright bevel just inside the teeth
    b += '<circle cx="48" cy="48" r="34" fill="none" stroke="%s" stroke-width="2.5" opacity="0.7"/>\n' % ST_SH
    b += '<circle cx="48" cy="48" r="30.5" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.6"/>\n'
    # three lightening holes of different sizes and a red stripe make a turn easy to follow
    for ang, r, rad in ((-30, 20, 5.5), (90, 20, 4.2), (210, 19, 3.2)):
        a = math.radians(ang)
        hx, hy = cx + r * math.cos(a), cy + r * math.sin(a)
        b += '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="2.5"/>\n' % (f(hx), f(hy), f(rad), PLATE_DK, L)
    a = math.radians(150)
    sx, sy = cx + 24 * math.cos(a), cy + 24 * math.sin(a)
    ex, ey = cx + 14 * math.cos(a), cy + 14 * math.sin(a)
    b += '<path d="M %s %s L %s %s" stroke="%s" stroke-width="6" stroke-linecap="round"/>\n' % (f(sx), f(sy), f(ex), f(ey), RED_DK)
    b += '<path d="M %s %s L %s %s" stroke="%s" stroke-width="3" stroke-linecap="round"/>\n' % (f(sx), f(sy), f(ex), f(ey), RED)
    # hub
    b += '<circle cx="48" cy="48" r="11" fill="%s" stroke="%s" stroke-width="3.5"/>\n' % (RED, L)
    b += '<circle cx="46" cy="46" r="6" fill="%s" opacity="0.9"/>\n' % RED_HI
    b += '<circle cx="48" cy="48" r="4" fill="%s" stroke="%s" stroke-width="2"/>\n' % (ST_DK, L)
    b += '<path d="M 45.5 48 H 50.5" stroke="%s" stroke-width="1.6" stroke-linecap="round"/>\n' % ST_HI
    b += '<circle cx="53.5" cy="42.5" r="1.8" fill="%s"/>\n' % ST_DK
    b += '<ellipse cx="29" cy="24" rx="9" ry="4.5" fill="#ffffff" opacity="0.45" transform="rotate(-40 29 24)"/>\n'
    return svg(96, 96, b, defs=defs)


# ---------------------------------------------------------------- active block, 2 x 1
BK, BK_SH, BK_TOP, BK_TOP_SH, BK_LINE = '#f7b955', '#dc8f38', '#fff1c9', '#f4d08e', '#7a4a1c'
BK_CHEEK = '#ff7f7f'


def block(state):
    awake = state != 'rest'
    ph = 1 if state == 'move2' else 0
    defs = ('<linearGradient id="bk" x1="0" y1="14" x2="0" y2="62" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            % ('#ffcd6e' if awake else BK, BK_SH))
    b = ''
    if awake:
        defs += ('<radialGradient id="glow" cx="64" cy="36" r="64" gradientUnits="userSpaceOnUse">'
                 '<stop offset="0" stop-color="#fff6b0" stop-opacity="0.75"/>'
                 '<stop offset="1" stop-color="#fff6b0" stop-opacity="0"/></radialGradient>')
    # body; the top band is the walkable face, pale so it reads as a floor
    b += '<rect x="4" y="3" width="120" height="58" rx="11" fill="url(#bk)" stroke="%s" stroke-width="4"/>\n' % BK_LINE
    if awake:
        b += '<rect x="10" y="18" width="108" height="38" rx="10" fill="url(#glow)"/>\n'
    b += ('<path d="M 15 3 H 113 Q 122 3 122 12 V 15 Q 112 20 100 17 Q 86 13 72 17 Q 58 21 44 17 Q 30 13 18 17 '
          'Q 10 19 6 15 V 12 Q 6 3 15 3 Z" fill="%s"/>\n' % BK_TOP)
    b += ('<path d="M 6 15 Q 10 19 18 17 Q 30 13 44 17 Q 58 21 72 17 Q 86 13 100 17 Q 112 20 122 15" fill="none" '
          'stroke="%s" stroke-width="2.5" stroke-linecap="round"/>\n' % BK_TOP_SH)
    b += '<rect x="14" y="6" width="44" height="3.2" rx="1.6" fill="#ffffff" opacity="0.7"/>\n'
    b += '<rect x="4" y="3" width="120" height="58" rx="11" fill="none" stroke="%s" stroke-width="4"/>\n' % BK_LINE
    # a couple of soft stone marks so it is a block and not a cake
    for x, y, rx, ry in ((20, 50, 4.5, 2.6), (108, 47, 3.5, 2.2), (98, 54, 2.4, 1.6)):
        b += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.55"/>\n' % (f(x), f(y), f(rx), f(ry), BK_SH)
    # face
    E = '#4a2a12'
    for ex in (50, 78):
        b += '<ellipse cx="%s" cy="42" rx="6.5" ry="3.8" fill="%s" opacity="0.55"/>\n' % (f(ex + (-8 if ex < 64 else 8)), BK_CHEEK)
        if awake:
            b += '<ellipse cx="%s" cy="33" rx="5" ry="6.5" fill="%s"/>\n' % (f(ex), E)
            b += '<circle cx="%s" cy="30.5" r="2" fill="#ffffff"/>\n' % f(ex - 1.6)
            b += '<circle cx="%s" cy="36" r="0.9" fill="#ffffff"/>\n' % f(ex + 1.8)
        else:
            b += '<path d="M %s 33 Q %s 38 %s 33" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>\n' % (
                f(ex - 5.5), f(ex), f(ex + 5.5), E)
    if awake:
        b += '<path d="M 57 41 Q 64 50 71 41 Z" fill="#c9364a" stroke="%s" stroke-width="2.4" stroke-linejoin="round"/>\n' % E
        b += '<ellipse cx="64" cy="45.3" rx="3" ry="1.6" fill="#ff8a9a"/>\n'
    else:
        b += '<path d="M 60 43 Q 64 45.5 68 43" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>\n' % E
        # a small "z": it is asleep until it moves
        b += ('<path d="M 104 23 H 111 L 104 30 H 111" fill="none" stroke="%s" stroke-width="2.6" stroke-linecap="round" '
              'stroke-linejoin="round" opacity="0.8"/>\n' % BK_LINE)
        b += ('<path d="M 114 15 H 118 L 114 19 H 118" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round" '
              'stroke-linejoin="round" opacity="0.6"/>\n' % BK_LINE)
    if awake:
        # motion lines at the sides and a twinkle, swapping places between the two frames
        for side in (-1, 1):
            x = 64 + side * 50
            for j, (dy, ln) in enumerate(((-7, 7), (3, 9), (13, 6))):
                off = ((j + ph) % 2) * 2.5
                x0 = x + side * off
                b += ('<path d="M %s %s H %s" stroke="#ffffff" stroke-width="3.2" stroke-linecap="round" opacity="0.9"/>\n'
                      % (f(x0), f(36 + dy), f(x0 + side * ln)))
        sp = ((30, 28, 5), (98, 36, 3.5)) if ph == 0 else ((96, 27, 5), (32, 38, 3.5))
        for x, y, r in sp:
            b += sparkle(x, y, r, '#ffffff', 0.95)
    return svg(128, 64, b, defs=defs)


# ---------------------------------------------------------------- slowing goo, 3 x 1, stretched
GOO_HI, GOO, GOO_DK, GOO_LINE, GOO_MIST = '#e3c6ff', '#b57bff', '#7a3fd0', '#4b1f8f', '#c792ff'


def slow_zone():
    defs = ('<linearGradient id="goo" x1="0" y1="40" x2="0" y2="64" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient>'
            '<linearGradient id="mist" x1="0" y1="0" x2="0" y2="46" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="%s" stop-opacity="0"/><stop offset="1" stop-color="%s" stop-opacity="0.4"/>'
            '</linearGradient>'
            '<linearGradient id="wisp" x1="0" y1="2" x2="0" y2="44" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="%s" stop-opacity="0"/><stop offset="1" stop-color="%s" stop-opacity="0.65"/>'
            '</linearGradient>' % (GOO, GOO_DK, GOO_MIST, GOO_MIST, GOO_HI, GOO_MIST))
    b = '<rect x="0" y="0" width="192" height="50" fill="url(#mist)"/>\n'
    # sticky wisps rising out of the pool, so the whole height of the zone reads
    for x, sway, w in ((20, 6, 7), (58, -7, 9), (96, 6, 6), (136, -6, 9), (172, 5, 7)):
        d = ('M %s 46 C %s 34 %s 22 %s 4 C %s 20 %s 34 %s 46 Z' % (
            f(x - w), f(x - w + sway), f(x - sway), f(x + sway * 0.5),
            f(x + w * 0.4 - sway), f(x + w + sway), f(x + w)))
        b += '<path d="%s" fill="url(#wisp)"/>\n' % d
    # the pool: a lumpy surface at about two thirds of the height
    surf = [(0, 46), (14, 41), (30, 44), (48, 39.5), (66, 43), (84, 40), (102, 44), (122, 39), (140, 43),
            (158, 40), (176, 44), (192, 41)]
    d = 'M 0 64 L 0 %s' % f(surf[0][1])
    for (x0, y0), (x1, y1) in zip(surf, surf[1:]):
        d += ' Q %s %s %s %s' % (f(x0 + (x1 - x0) * 0.5), f(min(y0, y1) - 3), f(x1), f(y1))
    top = d[len('M 0 64 L '):]
    b += '<path d="%s L 192 64 Z" fill="url(#goo)"/>\n' % d
    b += '<path d="M %s" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" transform="translate(0 3.5)" opacity="0.8"/>\n' % (top, GOO_HI)
    b += '<path d="M %s" fill="none" stroke="%s" stroke-width="3.5" stroke-linejoin="round" stroke-linecap="round"/>\n' % (top, GOO_LINE)
    # drips and blobs in the body
    for x, y, rx, ry in ((34, 56, 9, 3), (92, 58, 12, 3.2), (150, 55, 8, 2.6)):
        b += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.6"/>\n' % (f(x), f(y), f(rx), f(ry), GOO_DK)
    # half-sunk bubbles on the surface and loose ones above it
    for x, y, r in ((40, 41, 5), (112, 40, 6.5), (170, 42, 4)):
        b += '<path d="M %s %s A %s %s 0 0 1 %s %s Z" fill="%s" stroke="%s" stroke-width="2.8" stroke-linejoin="round"/>\n' % (
            f(x - r), f(y + 1), f(r), f(r), f(x + r), f(y + 1), GOO, GOO_LINE)
        b += '<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.8"/>\n' % (f(x - r * 0.35), f(y - r * 0.35), f(r * 0.28))
    for x, y, r in ((28, 30, 3.6), (70, 24, 2.6), (84, 33, 4.2), (126, 27, 3), (160, 31, 3.8), (182, 19, 2.4), (52, 14, 2.2)):
        b += '<circle cx="%s" cy="%s" r="%s" fill="%s" fill-opacity="0.55" stroke="%s" stroke-width="2"/>\n' % (
            f(x), f(y), f(r), GOO_HI, GOO_LINE)
        b += '<circle cx="%s" cy="%s" r="%s" fill="#ffffff" opacity="0.9"/>\n' % (f(x - r * 0.35), f(y - r * 0.35), f(r * 0.3))
    return svg(192, 64, b, stretch=True, defs=defs)


# ---------------------------------------------------------------- updraft, 1.5 x 4, stretched, 3 frames
WIND, WIND_HI, WIND_LINE = '#e4f7ff', '#ffffff', '#2f7fc4'


def fade(y):
    """Streaks fade in above the base and out at the top, so the loop has no seam."""
    return max(0.0, min(1.0, (236 - y) / 40.0, (y - 6) / 40.0))


def updraft(k):
    cx = 48
    half = lambda y: 17 + 29 * (1 - y / 256.0) ** 0.8      # funnel: narrow base, wide top
    defs = ('<linearGradient id="col" x1="0" y1="0" x2="0" y2="256" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="%s" stop-opacity="0.12"/><stop offset="0.5" stop-color="%s" stop-opacity="0.38"/>'
            '<stop offset="1" stop-color="%s" stop-opacity="0.6"/></linearGradient>' % (WIND, WIND, WIND))
    ys = list(range(0, 257, 8))
    ph = k * 2 * math.pi / 3
    left = [(cx - half(y) + 2.5 * math.sin(y / 22.0 + ph), y) for y in ys]
    right = [(cx + half(y) + 2.5 * math.sin(y / 22.0 + ph + 1.5), y) for y in reversed(ys)]
    b = '<path d="M %s Z" fill="url(#col)"/>\n' % ' L '.join('%s %s' % (f(x), f(y)) for x, y in left + right)
    for edge in (left, right):
        b += '<path d="M %s" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round" opacity="0.45"/>\n' % (
            ' L '.join('%s %s' % (f(x), f(y)) for x, y in edge), WIND_HI)
    # swirl rings: a faint back arc, a bright front arc whose bright part turns with the frames
    P = 48
    for j in range(-1, 7):
        y = 236 - (j * P + k * P / 3.0)
        if y < -10 or y > 246:
            continue
        a = fade(y)
        if a <= 0:
            continue
        rx, ry = half(y) * 0.92, 6 + 4 * (1 - y / 256.0)
        back = 'M %s %s A %s %s 0 0 1 %s %s' % (f(cx - rx), f(y), f(rx), f(ry), f(cx + rx), f(y))
        b += '<path d="%s" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round" opacity="%s"/>\n' % (
            back, WIND_HI, f(0.35 * a))
        t0 = math.pi * 0.05 + ph * 0.25
        pts_ = [(cx + rx * math.cos(math.pi - t), y + ry * math.sin(math.pi - t))
                for t in [t0 + i * 0.12 for i in range(int(2.5 / 0.12))] if t < math.pi]
        d = 'M ' + ' L '.join('%s %s' % (f(x), f(yy)) for x, yy in pts_)
        b += '<path d="%s" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round" opacity="%s"/>\n' % (
            d, WIND_HI, f(0.85 * a))
    # wavy streaks climbing the column
    for col, (dx, y0, ln) in enumerate(((-27, 0, 34), (25, 40, 30), (-19, 62, 24), (18, 14, 22))):
        P2 = 96
        for j in range(-1, 4):
            yb = 240 - (j * P2 + y0 + k * P2 / 3.0)
            yt = yb - ln
            if yb < 0 or yt > 240:
                continue
            a = fade((yb + yt) / 2)
            if a <= 0:
                continue
            s = half(yb) / 40.0
            x = cx + dx * s
            d = 'M %s %s Q %s %s %s %s' % (f(x), f(yb), f(x + 5), f((yb + yt) / 2), f(x), f(yt))
            b += '<path d="%s" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round" opacity="%s"/>\n' % (
                d, WIND_HI, f(0.8 * a))
    # upward chevrons in the middle
    P3 = 72
    for j in range(-1, 5):
        y = 214 - (j * P3 + k * P3 / 3.0)
        a = fade(y)
        if a <= 0.02:
            continue
        w = 11
        d = 'M %s %s L %s %s L %s %s' % (f(cx - w), f(y + 8), f(cx), f(y - 3), f(cx + w), f(y + 8))
        b += '<path d="%s" fill="none" stroke="%s" stroke-width="8" stroke-linecap="round" stroke-linejoin="round" opacity="%s"/>\n' % (
            d, WIND_LINE, f(0.55 * a))
        b += '<path d="%s" fill="none" stroke="%s" stroke-width="4.5" stroke-linecap="round" stroke-linejoin="round" opacity="%s"/>\n' % (
            d, WIND_HI, f(a))
    # the little whirl at the foot
    b += '<ellipse cx="48" cy="250" rx="24" ry="4.5" fill="%s" opacity="0.25"/>\n' % SHADOW
    for i, (y, rx, ry) in enumerate(((248, 22, 5), (241, 18, 4.2), (235, 14, 3.5))):
        t0 = ph + i * 1.3
        pp = [(cx + rx * math.cos(t0 + t * 0.15), y + ry * math.sin(t0 + t * 0.15)) for t in range(30)]
        d = 'M ' + ' L '.join('%s %s' % (f(x), f(yy)) for x, yy in pp)
        b += '<path d="%s" fill="none" stroke="%s" stroke-width="6" stroke-linecap="round" stroke-linejoin="round" opacity="0.45"/>\n' % (
            d, WIND_LINE)
        b += '<path d="%s" fill="none" stroke="%s" stroke-width="3.2" stroke-linecap="round" stroke-linejoin="round" opacity="0.95"/>\n' % (
            d, WIND_HI)
    for i, (x, y, r) in enumerate(((22, 248, 3), (74, 246, 2.6), (30, 238, 2))):
        xx = x + (k * 3 if i % 2 == 0 else -k * 3)
        b += '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.9"/>\n' % (f(xx), f(y - k * 2), f(r), WIND_HI)
    return svg(96, 256, b, stretch=True, defs=defs)


# ---------------------------------------------------------------- controllers
def controllers():
    s = 'sprites/hazards/'
    eq = lambda n, v: {'param': n, 'equals': v}
    blk = {
        'parameters': [dict(name='isActive', type='bool', default=False)],
        'states': [dict(name='Rest', frames=[s + 'block_rest.svg'], fps=4, loop=True),
                   dict(name='Move', frames=[s + 'block_move1.svg', s + 'block_move2.svg'], fps=4, loop=True)],
        'transitions': [{'from': 'Rest', 'to': 'Move', 'conditions': [eq('isActive', True)]},
                        {'from': 'Move', 'to': 'Rest', 'conditions': [eq('isActive', False)]}],
        'defaultState': 'Rest',
    }
    upd = {
        'parameters': [],
        'states': [dict(name='Blow', frames=[s + 'updraft%d.svg' % i for i in (1, 2, 3)], fps=8, loop=True)],
        'transitions': [],
        'defaultState': 'Blow',
    }
    return {'block.json': blk, 'updraft.json': upd}


def write_controller(path, c):
    lines = ['{']
    for key in ('parameters', 'states', 'transitions'):
        if c[key]:
            items = ',\n'.join('    ' + json.dumps(x) for x in c[key])
            lines.append('  "%s": [\n%s\n  ],' % (key, items))
        else:
            lines.append('  "%s": [],' % key)
    lines.append('  "defaultState": "%s"' % c['defaultState'])
    lines.append('}')
    with open(path, 'w') as fh:
        fh.write('\n'.join(lines) + '\n')


def main(out, anim=None):
    os.makedirs(out, exist_ok=True)
    pieces = {'spikes.svg': spikes(), 'spike_ball.svg': spike_ball(), 'saw.svg': saw(),
              'block_rest.svg': block('rest'), 'block_move1.svg': block('move1'), 'block_move2.svg': block('move2'),
              'slow_zone.svg': slow_zone()}
    for k in range(3):
        pieces['updraft%d.svg' % (k + 1)] = updraft(k)
    for name, text in pieces.items():
        with open(os.path.join(out, name), 'w') as fh:
            fh.write(text)
    if anim:
        os.makedirs(anim, exist_ok=True)
        for name, c in controllers().items():
            write_controller(os.path.join(anim, name), c)


if __name__ == '__main__':
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None)
