#!/usr/bin/env python3
"""Draws the desert canyon's four background layers and its world map picture as SVG.

Usage: canyon.py CONTENTDIR   (writes sprites/backgrounds/canyon/bg1_sky.svg ... bg4_scrub.svg and
                               sprites/menus/world1_canyon.svg)

The layers have the meadow's sizes (24 units wide at 40 px a unit: 960 px) and tile with themselves:
every ridge line is a sum of whole sine waves over the width, and every shape that crosses an edge is
drawn again one width over. Far layers lean to the sky's warm haze, near ones are redder and darker.
"""
import math, os, sys

if len(sys.argv) != 2:
    sys.exit('usage: canyon.py CONTENTDIR')
ROOT = sys.argv[1]
W = 960
L = '#3b2a78'


def f(v):
    return ('%.1f' % v).rstrip('0').rstrip('.')


def write(rel, w, h, body, defs=''):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w') as out:
        out.write('<?xml version="1.0" encoding="UTF-8"?>\n')
        out.write('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n' % (w, h, w, h))
        if defs:
            out.write('<defs>%s</defs>\n' % defs)
        out.write(body)
        out.write('</svg>\n')


def grad(gid, stops):
    return ('<linearGradient id="%s" x1="0%%" y1="0%%" x2="0%%" y2="100%%">' % gid +
            ''.join('<stop offset="%s" stop-color="%s"/>' % (f(o), c) for o, c in stops) + '</linearGradient>')


def wrapped(x, half, draw):
    """draw(x) at x, and again one width over where the shape crosses an edge."""
    out = draw(x)
    if x - half < 0:
        out += draw(x + W)
    if x + half > W:
        out += draw(x - W)
    return out


def ridge(base, waves, step=8):
    """A periodic ridge line: points from x = -40 to W + 40."""
    pts = []
    for x in range(-40, W + 41, step):
        y = base + sum(a * math.sin(2 * math.pi * (k * x / W + ph)) for k, a, ph in waves)
        pts.append((x, y))
    return pts


def mesa_line(base, mesas, step=4):
    """A skyline of flat-topped mesas: each (centre, half top width, height, flank) lifts the line."""
    pts = []
    for x in range(-40, W + 41, step):
        y = base
        for cx, hw, hgt, flank in mesas:
            for off in (-W, 0, W):
                d = abs(x - (cx + off))
                if d <= hw:
                    lift = hgt
                elif d <= hw + flank:
                    t = (d - hw) / flank
                    lift = hgt * (1 - t) ** 1.6
                else:
                    continue
                y = min(y, base - lift)
        pts.append((x, y))
    return pts


def poly(pts, bottom, fill, extra=''):
    d = 'M %s %s ' % (f(pts[0][0]), f(bottom))
    d += ' '.join('L %s %s' % (f(x), f(y)) for x, y in pts)
    d += ' L %s %s Z' % (f(pts[-1][0]), f(bottom))
    return '<path d="%s" fill="%s"%s/>\n' % (d, fill, extra)


def line(pts, stroke, width, extra=''):
    d = 'M ' + ' L '.join('%s %s' % (f(x), f(y)) for x, y in pts)
    return '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linejoin="round"%s/>\n' % (d, stroke, f(width), extra)


# ---- bg1: the sky, 24 x 26 units. The view shows about y 320 to 720 of it, so the warm horizon
# glow sits there; the sun hangs low and large, a few long flat clouds drift in the heat.
defs = grad('sky', [(0, '#3a98dc'), (0.3, '#57b1ea'), (0.45, '#9dd3ee'), (0.56, '#ffe6b8'),
                    (0.68, '#ffcf8f'), (1, '#ffb874')])
defs += ('<radialGradient id="glow" cx="700" cy="430" r="190" gradientUnits="userSpaceOnUse">'
         '<stop offset="0" stop-color="#fff6d8" stop-opacity="0.9"/><stop offset="1" stop-color="#fff6d8" stop-opacity="0"/>'
         '</radialGradient>')
b = '<rect x="0" y="0" width="960" height="1040" fill="url(#sky)"/>\n'
b += '<rect x="0" y="240" width="960" height="400" fill="url(#glow)"/>\n'
b += '<circle cx="700" cy="430" r="58" fill="#fff3c4" stroke="#ffd88a" stroke-width="6"/>\n'
b += '<ellipse cx="684" cy="414" rx="24" ry="13" fill="#ffffff" fill-opacity="0.55"/>\n'


def cloud(cx, cy, w):
    def draw(x):
        s = '<path d="M %s %s q %s -22 %s -8 q %s -22 %s -2 q %s -10 %s 10 Z" fill="#fff4e2" fill-opacity="0.85"/>\n' % (
            f(x - w / 2), f(cy), f(w * 0.18), f(w * 0.34), f(w * 0.2), f(w * 0.38), f(w * 0.16), f(w * 0.28))
        s += '<rect x="%s" y="%s" width="%s" height="7" rx="3.5" fill="#ffd9b0" fill-opacity="0.8"/>\n' % (
            f(x - w / 2 + 6), f(cy - 1), f(w - 12))
        return s
    return wrapped(cx, w / 2, draw)


for cx, cy, w in ((120, 352, 190), (420, 300, 130), (610, 372, 150), (880, 330, 170)):
    b += cloud(cx, cy, w)
# soaring birds far off, tiny dark ticks
for x, y in ((260, 390), (282, 380), (520, 340)):
    b += '<path d="M %s %s q 6 -6 12 0 q 6 -6 12 0" fill="none" stroke="#8a5a6a" stroke-width="2.5" stroke-linecap="round"/>\n' % (f(x), f(y))
write('sprites/backgrounds/canyon/bg1_sky.svg', 960, 1040, b, defs)

# ---- bg2: far mesas, 24 x 17 units; hazy peach and lilac, flat tops catching the light.
defs = grad('haze', [(0, '#f0c2a6'), (0.35, '#e5ad98'), (1, '#d89a8e')])
far_mesas = [(90, 70, 120, 40), (330, 40, 95, 26), (470, 110, 135, 50), (760, 55, 110, 34), (900, 20, 80, 18)]
back = mesa_line(175, [(200, 60, 70, 60), (620, 90, 60, 70), (860, 40, 48, 40)])
b = poly(back, 700, '#f4d0b4')
b += line(back, '#e9b89c', 3)
front = mesa_line(205, far_mesas)
b += poly(front, 700, 'url(#haze)')
# sunlit top edges and two faint strata across each mesa
b += line(front, '#f8dcc4', 5)
for k, dy in enumerate((26, 58)):
    strata = [(x, y + dy) for x, y in front if y + dy < 205 + dy * 0.2]
    run = []
    for x, y in front:
        if y < 205 - dy - 6:
            run.append((x, y + dy))
        elif run:
            b += line(run, '#d3958a', 3, ' opacity="0.7"')
            run = []
    if run:
        b += line(run, '#d3958a', 3, ' opacity="0.7"')
write('sprites/backgrounds/canyon/bg2_far_mesas.svg', 960, 680, b, defs)

# ---- bg3: near rocks, 24 x 15 units; red sandstone buttes and hoodoos with banded strata and a
# darker shade on their right flanks (light from the top left).
defs = grad('rock', [(0, '#e8865a'), (0.3, '#d56f45'), (1, '#b4553a')])
b = ''
base = ridge(190, [(1, 10, 0.1), (3, 6, 0.4), (5, 3, 0.7)])
b += poly(base, 620, '#c9694a')
b += line(base, '#8e3f34', 4)
ROCK_LINE = '#7a3030'


def butte(cx, top, hw, height, lean=0):
    """A butte: a flat cap over a flank that widens downwards, strata bands and a shaded right side."""
    def draw(x):
        t, bw = top, hw + height * 0.18
        d = 'M %s %s L %s %s Q %s %s %s %s L %s %s Q %s %s %s %s L %s %s Z' % (
            f(x - bw), f(t + height), f(x - hw + lean), f(t + 10), f(x - hw + lean), f(t), f(x - hw + lean + 12), f(t),
            f(x + hw + lean - 12), f(t), f(x + hw + lean), f(t), f(x + hw + lean), f(t + 10), f(x + bw), f(t + height))
        s = '<path d="%s" fill="url(#rock)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>\n' % (d, ROCK_LINE)
        # shade on the right flank
        s += '<path d="M %s %s L %s %s L %s %s L %s %s Z" fill="#9c4634" opacity="0.55"/>\n' % (
            f(x + hw * 0.35 + lean), f(t + 6), f(x + hw + lean - 2), f(t + 6), f(x + bw - 3), f(t + height - 2), f(x + bw * 0.4), f(t + height - 2))
        # lit cap
        s += '<rect x="%s" y="%s" width="%s" height="7" rx="3" fill="#f7a877"/>\n' % (f(x - hw + lean + 4), f(t + 3), f(hw * 2 - 8))
        for k in range(1, 4):
            yy = t + height * k / 4.2
            span = hw + (bw - hw) * (yy - t) / height - 6
            s += '<path d="M %s %s q %s 5 %s 0" fill="none" stroke="#a84c38" stroke-width="3" opacity="0.8"/>\n' % (
                f(x - span + lean * (1 - k / 4)), f(yy), f(span), f(span * 2))
        return s
    return wrapped(cx, hw + height * 0.2 + abs(lean), draw)


def hoodoo(cx, top, height):
    """A thin spire with a cap stone."""
    def draw(x):
        s = '<path d="M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" fill="#d56f45" stroke="%s" stroke-width="4" stroke-linejoin="round"/>\n' % (
            f(x - 22), f(top + height), f(x - 6), f(top + height * 0.5), f(x - 12), f(top + 14),
            f(x), f(top + 8), f(x + 12), f(top + 14), f(x + 8), f(top + height * 0.5), f(x + 22), f(top + height), ROCK_LINE)
        s += '<ellipse cx="%s" cy="%s" rx="22" ry="11" fill="#e8865a" stroke="%s" stroke-width="4"/>\n' % (f(x), f(top + 6), ROCK_LINE)
        s += '<ellipse cx="%s" cy="%s" rx="9" ry="4" fill="#ffffff" opacity="0.35"/>\n' % (f(x - 7), f(top + 2))
        return s
    return wrapped(cx, 26, draw)


for cx, top, hw, hgt, lean in ((150, 70, 70, 140, 0), (560, 46, 95, 160, 6), (860, 96, 55, 110, -4)):
    b += butte(cx, top, hw, hgt, lean)
for cx, top, hgt in ((330, 100, 100), (380, 128, 70), (710, 118, 86)):
    b += hoodoo(cx, top, hgt)
# a dusty floor over the buttes' feet, the same ridge as before so the seam keeps matching
b += poly([(x, y + 20) for x, y in base], 620, '#c9694a')
b += line([(x, y + 20) for x, y in base], '#8e3f34', 4)
for x, y in base[::9]:
    b += '<ellipse cx="%s" cy="%s" rx="10" ry="4" fill="#b35a40"/>\n' % (f(x + 20), f(y + 48))
write('sprites/backgrounds/canyon/bg3_near_rocks.svg', 960, 600, b, defs)

# ---- bg4: the foreground, 24 x 15 units; saguaros, round prickly pears, dry scrub and boulders on
# a warm dune, drawn with the world outline like the meadow's bushes.
defs = grad('dune', [(0, '#f2b866'), (0.15, '#e8a457'), (0.45, '#c97f42'), (1, '#9e5a32')])
CAC, CAC_DK, CAC_LT, CAC_LINE = '#5cae5a', '#3f8a47', '#8ad07a', '#1f4f2c'
b = ''


def saguaro(cx, ground, height, arms):
    def draw(x):
        s = ''
        top = ground - height
        for side, at, up in arms:  # side -1 left / 1 right, arm start below the top, arm rise
            ax = x + side * 26
            ay = top + at
            s += '<path d="M %s %s H %s Q %s %s %s %s V %s" fill="none" stroke="%s" stroke-width="24" stroke-linecap="round" stroke-linejoin="round"/>\n' % (
                f(x), f(ay + 14), f(ax - side * 6), f(ax + side * 4), f(ay + 14), f(ax + side * 4), f(ay), f(ay - up), CAC_LINE)
            s += '<path d="M %s %s H %s Q %s %s %s %s V %s" fill="none" stroke="%s" stroke-width="16" stroke-linecap="round" stroke-linejoin="round"/>\n' % (
                f(x), f(ay + 14), f(ax - side * 6), f(ax + side * 4), f(ay + 14), f(ax + side * 4), f(ay), f(ay - up), CAC)
        s += '<rect x="%s" y="%s" width="36" height="%s" rx="18" fill="%s" stroke="%s" stroke-width="4"/>\n' % (
            f(x - 18), f(top), f(height + 10), CAC, CAC_LINE)
        s += '<rect x="%s" y="%s" width="10" height="%s" rx="5" fill="%s"/>\n' % (f(x + 4), f(top + 10), f(height - 12), CAC_DK)
        s += '<rect x="%s" y="%s" width="7" height="%s" rx="3.5" fill="%s" opacity="0.9"/>\n' % (f(x - 11), f(top + 8), f(height * 0.6), CAC_LT)
        for k in range(4):
            yy = top + 18 + k * (height - 30) / 3
            s += '<path d="M %s %s l -6 -2 M %s %s l 6 -2" stroke="#fff2c8" stroke-width="2" stroke-linecap="round"/>\n' % (
                f(x - 18), f(yy), f(x + 18), f(yy + 8))
        # a pink flower on the crown
        s += '<circle cx="%s" cy="%s" r="6" fill="#ff7aa8" stroke="%s" stroke-width="2.5"/>\n' % (f(x + 4), f(top + 2), L)
        return s
    return wrapped(cx, 60, draw)


def pear(cx, ground, r):
    def draw(x):
        s = ''
        for dx, dy, rr in ((-r * 0.8, -r * 0.7, r * 0.75), (r * 0.75, -r * 0.8, r * 0.7), (0, -r * 1.3, r * 0.85)):
            s += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="4"/>\n' % (
                f(x + dx), f(ground + dy), f(rr * 0.8), f(rr), CAC, CAC_LINE)
            s += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.9"/>\n' % (
                f(x + dx - rr * 0.25), f(ground + dy - rr * 0.35), f(rr * 0.25), f(rr * 0.35), CAC_LT)
            s += '<circle cx="%s" cy="%s" r="2" fill="#fff2c8"/>\n' % (f(x + dx + rr * 0.2), f(ground + dy + rr * 0.2))
        s += '<ellipse cx="%s" cy="%s" rx="7" ry="6" fill="#ff5a7a" stroke="%s" stroke-width="2.5"/>\n' % (f(x), f(ground - r * 2.1), L)
        return s
    return wrapped(cx, r * 1.8, draw)


def scrub(cx, ground):
    def draw(x):
        s = ''
        for a in (-50, -25, 0, 25, 50):
            r = math.radians(a - 90)
            s += '<path d="M %s %s q %s %s %s %s" fill="none" stroke="#9a6a3a" stroke-width="4" stroke-linecap="round"/>\n' % (
                f(x), f(ground), f(math.cos(r) * 10), f(math.sin(r) * 18), f(math.cos(r) * 26), f(math.sin(r) * 30))
            s += '<circle cx="%s" cy="%s" r="5" fill="#c8b25a"/>\n' % (f(x + math.cos(r) * 26), f(ground + math.sin(r) * 30))
        return s
    return wrapped(cx, 32, draw)


def boulder(cx, ground, r):
    def draw(x):
        s = '<path d="M %s %s Q %s %s %s %s Q %s %s %s %s Z" fill="#c8663f" stroke="%s" stroke-width="4" stroke-linejoin="round"/>\n' % (
            f(x - r * 1.4), f(ground + 4), f(x - r * 1.3), f(ground - r * 1.2), f(x), f(ground - r * 1.1),
            f(x + r * 1.5), f(ground - r), f(x + r * 1.4), f(ground + 4), L)
        s += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.35"/>\n' % (
            f(x - r * 0.5), f(ground - r * 0.75), f(r * 0.45), f(r * 0.18))
        return s
    return wrapped(cx, r * 1.5, draw)


dune = ridge(250, [(1, 14, 0.3), (2, 8, 0.65), (4, 4, 0.1)])
def dune_y(x):
    x %= W
    return 250 + sum(a * math.sin(2 * math.pi * (k * x / W + ph)) for k, a, ph in ((1, 14, 0.3), (2, 8, 0.65), (4, 4, 0.1)))


for cx, h, arms in ((110, 170, ((-1, 60, 40), (1, 86, 30))), (520, 140, ((1, 44, 44),)), (820, 190, ((-1, 70, 50), (1, 50, 36)))):
    b += saguaro(cx, dune_y(cx) + 6, h, arms)
for cx in (300, 680):
    b += pear(cx, dune_y(cx) + 8, 26)
for cx in (220, 420, 610, 930):
    b += scrub(cx, dune_y(cx) + 6)
for cx, r in ((370, 22), (740, 16)):
    b += boulder(cx, dune_y(cx) + 8, r)
b += poly(dune, 620, 'url(#dune)')
b += line(dune, '#8a4a2a', 4)
b += line([(x, y + 10) for x, y in dune], '#ffd79a', 4, ' opacity="0.7"')
for x, y in dune[3::12]:
    b += '<path d="M %s %s q 14 -5 28 0" fill="none" stroke="#b86e3a" stroke-width="3" stroke-linecap="round"/>\n' % (f(x), f(y + 40))
write('sprites/backgrounds/canyon/bg4_scrub.svg', 960, 600, b, defs)

# ---- the world map picture, 640 x 360, drawn like the meadow's: a road into a canyon between
# red buttes, under a low sun, with a saguaro in front.
defs = grad('msky', [(0, '#5ab4ee'), (0.55, '#ffe2b0'), (1, '#ffc47e')])
defs += grad('mfloor', [(0, '#f2bf62'), (1, '#d9843f')])
defs += grad('mrock', [(0, '#e8865a'), (1, '#b4553a')])
b = '<rect width="640" height="360" fill="url(#msky)"/>\n'
b += '<circle cx="470" cy="120" r="62" fill="#fff3c4" fill-opacity="0.6"/>\n'
b += '<circle cx="470" cy="120" r="44" fill="#ffd84a" stroke="#e89a1a" stroke-width="4"/>\n'
b += '<ellipse cx="456" cy="104" rx="17" ry="9" fill="#ffffff" fill-opacity="0.5"/>\n'
b += '<path d="M0 200 L40 200 L52 150 L150 150 L166 200 L330 200 L340 176 L400 176 L410 200 L640 200 V360 H0 Z" fill="#e9b49c" stroke="#d3958a" stroke-width="3"/>\n'
b += '<g stroke="%s" stroke-width="4" stroke-linejoin="round">\n' % ROCK_LINE
b += '  <path d="M-10 360 L-10 92 Q-10 80 4 80 L120 80 Q134 80 134 92 L150 250 L190 360 Z" fill="url(#mrock)"/>\n'
b += '  <path d="M650 360 L650 70 Q650 58 636 58 L530 58 Q516 58 516 70 L500 240 L450 360 Z" fill="url(#mrock)"/>\n'
b += '</g>\n'
b += '<rect x="0" y="84" width="128" height="8" rx="4" fill="#f7a877"/>\n<rect x="522" y="62" width="122" height="8" rx="4" fill="#f7a877"/>\n'
for y in (130, 180, 230):
    b += '<path d="M%d %d q 60 6 %d 0" fill="none" stroke="#a84c38" stroke-width="3"/>\n' % (4, y, 120 + (y - 130) // 4)
    b += '<path d="M%d %d q 60 6 %d 0" fill="none" stroke="#a84c38" stroke-width="3"/>\n' % (516 - (y - 130) // 8, y - 10, 124 + (y - 130) // 8)
b += '<path d="M104 360 Q230 250 300 214 Q330 202 360 214 Q430 250 560 360 Z" fill="url(#mfloor)" stroke="#c9843f" stroke-width="4"/>\n'
b += '<path d="M270 360 C290 300 316 250 330 216 C336 250 350 300 380 360 Z" fill="#fff0c8" stroke="#e2b26a" stroke-width="3"/>\n'
b += '<g stroke="%s" stroke-width="4" stroke-linejoin="round" stroke-linecap="round">\n' % CAC_LINE
b += '  <path d="M180 330 H196 Q206 330 206 318 V290" fill="none" stroke-width="18"/>\n'
b += '  <path d="M180 330 H196 Q206 330 206 318 V290" fill="none" stroke="%s" stroke-width="10"/>\n' % CAC
b += '  <path d="M160 312 H146 Q136 312 136 300 V282" fill="none" stroke-width="18"/>\n'
b += '  <path d="M160 312 H146 Q136 312 136 300 V282" fill="none" stroke="%s" stroke-width="10"/>\n' % CAC
b += '  <rect x="156" y="250" width="28" height="120" rx="14" fill="%s"/>\n' % CAC
b += '</g>\n'
b += '<rect x="163" y="262" width="6" height="70" rx="3" fill="%s"/>\n' % CAC_LT
b += '<circle cx="172" cy="252" r="7" fill="#ff7aa8" stroke="%s" stroke-width="2.5"/>\n' % L
b += '<g stroke="%s" stroke-width="4" stroke-linejoin="round">\n' % L
b += '  <path d="M470 352 Q468 322 500 320 Q530 318 534 352 Z" fill="#c8663f"/>\n'
b += '  <ellipse cx="430" cy="300" rx="18" ry="22" fill="%s"/>\n' % CAC
b += '  <ellipse cx="452" cy="318" rx="15" ry="18" fill="%s"/>\n' % CAC
b += '</g>\n'
b += '<ellipse cx="490" cy="330" rx="10" ry="4" fill="#ffffff" fill-opacity="0.35"/>\n'
b += '<circle cx="430" cy="276" r="6" fill="#ff5a7a" stroke="%s" stroke-width="2.5"/>\n' % L
for x, y in ((300, 300), (340, 330), (250, 340)):
    b += '<circle cx="%d" cy="%d" r="10" fill="#ffd43b" stroke="#e09a00" stroke-width="3"/>\n' % (x, y)
write('sprites/menus/world1_canyon.svg', 640, 360, b, defs)
