#!/usr/bin/env python3
"""Draws the snowy mountain's four background layers and its world map picture as SVG.

Usage: snow_backgrounds.py BGDIR MENUDIR   (writes BGDIR/sky.svg, far_peaks.svg, near_slopes.svg,
                                           shrubs.svg and MENUDIR/world2_snow.svg)

Each layer is 960 px (24 units) wide and tiles with itself: every ridge is a sum of whole waves
over the width, and shapes near one edge are drawn again past the other. Sizes match the layers'
tiles in scene/camera.json (sky 24 x 26 units, far 24 x 17, near and front 24 x 15).
"""
import math, random, sys

if len(sys.argv) != 3:
    sys.exit('usage: snow_backgrounds.py BGDIR MENUDIR')
BG, MENU = sys.argv[1], sys.argv[2]
W = 960


def f(v): return ('%.1f' % v).rstrip('0').rstrip('.')


def svg(w, h, body, defs=''):
    return ('<?xml version="1.0" encoding="UTF-8"?>\n'
            '<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n'
            '<defs>%s</defs>\n%s</svg>\n' % (w, h, w, h, defs, body))


def vgrad(name, stops):
    return ('<linearGradient id="%s" x1="0%%" y1="0%%" x2="0%%" y2="100%%">%s</linearGradient>'
            % (name, ''.join('<stop offset="%s" stop-color="%s"/>' % (o, c) for o, c in stops)))


def write(path, text):
    with open(path, 'w') as out:
        out.write(text)


def wrapped(x, reach):
    """x and its copies one width away, for shapes within `reach` of an edge."""
    xs = [x]
    if x < reach: xs.append(x + W)
    if x > W - reach: xs.append(x - W)
    return xs


def ridge(base, waves):
    """A periodic ridge line: base plus whole sine waves (cycles per width, amplitude, phase)."""
    return lambda x: base + sum(a * math.sin((k * x / W + ph) * 2 * math.pi) for k, a, ph in waves)


def peaks(base, tops, jag):
    """A periodic range of sharp peaks: each (x, rise, half width) is a tent, copies wrap."""
    def y(x):
        best = 0
        for px, rise, hw in tops:
            for cx in (px - W, px, px + W):
                best = max(best, rise * max(0, 1 - abs(x - cx) / hw) ** 1.15)
        return base - best + jag * math.sin(x / W * 2 * math.pi * 23) + jag * 0.6 * math.sin(x / W * 2 * math.pi * 37 + 1)
    return y


def land(y, bottom, fill, stroke, width):
    pts = ' '.join('L %s %s' % (f(x), f(y(x))) for x in range(-40, W + 41, 4))
    return ('<path d="M -40 %s %s L %s %s Z" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>\n'
            % (f(bottom), pts, f(W + 40), f(bottom), fill, stroke, width))


def caps(y, line, zig, fill, stroke):
    """Snow on every part of ridge y that rises above the snow line (a zigzag edge below it)."""
    out = ''
    def edge(x): return line + zig * (0.5 + 0.5 * math.sin(x / W * 2 * math.pi * 41)) + zig * 0.4 * math.sin(x / W * 2 * math.pi * 13)
    xs = list(range(-40, W + 41, 3))
    run = []
    for x in xs + [None]:
        if x is not None and y(x) < edge(x) - 1:
            run.append(x)
            continue
        if len(run) > 2:
            top = ' L '.join('%s %s' % (f(a), f(y(a))) for a in run)
            low = ' L '.join('%s %s' % (f(a), f(edge(a))) for a in reversed(run))
            out += '<path d="M %s L %s Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>\n' % (top, low, fill, stroke)
        run = []
    return out


def pine(cx, foot, h, dark, mid, snow, line, trunk='#5e4a52'):
    """A pine of three tiers with snow lying on each, its foot at (cx, foot)."""
    s = '<rect x="%s" y="%s" width="%s" height="%s" rx="2" fill="%s" stroke="%s" stroke-width="3"/>\n' % (
        f(cx - h * 0.05), f(foot - h * 0.16), f(h * 0.1), f(h * 0.16), trunk, line)
    for i, (top, bot, half) in enumerate(((0.0, 0.42, 0.22), (0.22, 0.66, 0.3), (0.42, 0.88, 0.38))):
        yt, yb = foot - h + top * h, foot - h + bot * h
        hw = half * h
        s += '<path d="M %s %s L %s %s Q %s %s %s %s Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>\n' % (
            f(cx), f(yt), f(cx + hw), f(yb), f(cx), f(yb + h * 0.05), f(cx - hw), f(yb), mid if i == 1 else dark, line)
        # snow along the tier's upper edges, a scalloped rim
        sy = yt + (yb - yt) * 0.45
        sx = hw * 0.45
        s += '<path d="M %s %s L %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" fill="%s"/>\n' % (
            f(cx), f(yt + 1), f(cx + sx), f(sy), f(cx + sx * 0.5), f(sy + 5), f(cx), f(sy), f(cx - sx * 0.5), f(sy + 5),
            f(cx - sx), f(sy), f(cx - sx), f(sy), f(cx), f(yt + 1), snow)
    return s


def sky():
    rnd = random.Random(7)
    d = vgrad('sky', (('0', '#4a9ee0'), ('0.3', '#68b4ea'), ('0.52', '#9dd2f4'), ('0.66', '#c6e7fa'), ('1', '#eef9ff')))
    b = '<rect x="0" y="0" width="%d" height="1040" fill="url(#sky)"/>\n' % W
    # a pale winter sun, low and soft
    b += '<circle cx="700" cy="470" r="70" fill="#ffffff" fill-opacity="0.25"/>\n'
    b += '<circle cx="700" cy="470" r="46" fill="#fff8dc" stroke="#f2e3a6" stroke-width="4"/>\n'
    b += '<ellipse cx="686" cy="454" rx="16" ry="9" fill="#ffffff" fill-opacity="0.55"/>\n'
    for cx, cy, sc in ((150, 300, 1.0), (470, 210, 0.75), (860, 340, 0.9)):
        puffs = ((-60, 20, 30), (-25, -4, 42), (20, 6, 36), (58, 22, 26), (0, 26, 32))
        for x0 in wrapped(cx, 110):
            for dx, dy, r in puffs:
                b += '<circle cx="%s" cy="%s" r="%s" fill="#dcecfa" stroke="#dcecfa" stroke-width="6"/>' % (f(x0 + dx * sc), f(cy + dy * sc + 8), f(r * sc))
            for dx, dy, r in puffs:
                b += '<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>' % (f(x0 + dx * sc), f(cy + dy * sc), f(r * sc))
            b += '\n'
    # drifting snowflakes, sparse and faint so they never read as coins
    for _ in range(70):
        x, y, r = rnd.uniform(0, W), rnd.uniform(40, 1000), rnd.choice((2, 2.5, 3, 4))
        for x0 in wrapped(x, 6):
            b += '<circle cx="%s" cy="%s" r="%s" fill="#ffffff" fill-opacity="0.7"/>' % (f(x0), f(y), f(r))
    b += '\n'
    write(BG + '/sky.svg', svg(W, 1040, b, d))


def far_peaks():
    d = vgrad('haze', (('0', '#b3c9ea'), ('0.4', '#a6bde3'), ('1', '#96afda')))
    d += vgrad('haze2', (('0', '#cddcf2'), ('1', '#bccfed')))
    back = peaks(190, ((80, 120, 170), (330, 150, 200), (590, 110, 160), (800, 140, 190)), 3)
    front = peaks(260, ((190, 150, 190), (460, 190, 210), (720, 130, 170), (920, 100, 150)), 4)
    b = land(back, 700, 'url(#haze2)', '#b2c6e6', 4)
    b += caps(back, 120, 22, '#f2f7ff', '#d6e3f5')
    b += land(front, 700, 'url(#haze)', '#8fa7d3', 4)
    b += caps(front, 150, 26, '#f7fbff', '#c9d8f0')
    # faint shaded flanks on the right of the front peaks (light from the top left)
    for px, rise, hw in ((190, 150, 190), (460, 190, 210), (720, 130, 170)):
        top = 260 - rise
        b += '<path d="M %s %s L %s %s L %s %s Z" fill="#8aa2cf" fill-opacity="0.45"/>\n' % (
            f(px), f(top + 4), f(px + hw * 0.55), f(top + rise * 0.62), f(px + hw * 0.2), f(top + rise * 0.7))
    write(BG + '/far_peaks.svg', svg(W, 680, b, d))


def near_slopes():
    d = vgrad('slope', (('0', '#f4f9ff'), ('0.25', '#dfeafa'), ('0.55', '#b3c8e8'), ('1', '#8ea6d2')))
    d += vgrad('slope2', (('0', '#dbe8f8'), ('1', '#bcd0ec')))
    back = ridge(140, ((1, 22, 0.1), (2, 14, 0.6), (3, 8, 0.3)))
    front = ridge(205, ((1, 18, 0.55), (2, 16, 0.2), (4, 7, 0.8)))
    b = land(back, 620, 'url(#slope2)', '#a6bde0', 4)
    for x in (40, 130, 175, 300, 520, 600, 640, 780, 880):
        for x0 in wrapped(x, 40):
            b += pine(x0, back(x0) + 14, 78, '#3d7f86', '#4d939a', '#f4f9ff', '#2f5f78')
    b += land(front, 620, 'url(#slope)', '#9fb8dc', 4)
    for x, h in ((70, 120), (100, 92), (250, 110), (410, 132), (445, 96), (690, 118), (735, 90), (905, 104)):
        for x0 in wrapped(x, 60):
            b += pine(x0, front(x0) + 16, h, '#2f6f78', '#3f878e', '#ffffff', '#26506a')
    # a few soft shadows in the snow
    for x in (180, 560, 840):
        for x0 in wrapped(x, 80):
            b += '<ellipse cx="%s" cy="%s" rx="70" ry="9" fill="#b7cbea" fill-opacity="0.6"/>\n' % (f(x0), f(front(x0) + 40))
    write(BG + '/near_slopes.svg', svg(W, 600, b, d))


def shrubs():
    d = vgrad('drift', (('0', '#ffffff'), ('0.04', '#dfeafa'), ('0.12', '#a9bfe3'), ('0.3', '#7d96c8'), ('1', '#52699c')))
    top = ridge(238, ((2, 10, 0.15), (3, 7, 0.7), (5, 4, 0.4)))
    b = ''
    # snowy shrubs behind the drift's rim: dark blue-green domes with snow on top
    for x, r in ((60, 34), (205, 28), (330, 40), (470, 30), (610, 36), (745, 26), (880, 38)):
        for x0 in wrapped(x, 90):
            y0 = top(x0) + 6
            for dx, dy, rr in ((-r * 0.9, 6, r * 0.7), (r * 0.9, 8, r * 0.65), (0, -4, r)):
                b += '<circle cx="%s" cy="%s" r="%s" fill="#2b6472" stroke="#1f4b5c" stroke-width="5"/>' % (f(x0 + dx), f(y0 + dy), f(rr))
            for dx, dy, rr in ((-r * 0.9, 6, r * 0.7), (r * 0.9, 8, r * 0.65), (0, -4, r)):
                b += '<circle cx="%s" cy="%s" r="%s" fill="#3a7d88"/>' % (f(x0 + dx), f(y0 + dy), f(rr * 0.86))
            b += '<path d="M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z" fill="#ffffff" stroke="#c4d6ee" stroke-width="3"/>' % (
                f(x0 - r * 1.2), f(y0 - r * 0.1), f(x0 - r * 0.6), f(y0 - r * 1.25), f(x0), f(y0 - r * 1.05),
                f(x0 + r * 0.6), f(y0 - r * 1.2), f(x0 + r * 1.25), f(y0 - r * 0.05), f(x0), f(y0 - r * 0.35), f(x0 - r * 1.2), f(y0 - r * 0.1))
            b += '\n'
    b += land(top, 620, 'url(#drift)', '#8fa9d2', 5)
    # glints and blue hollows on the drift
    rnd = random.Random(3)
    for _ in range(26):
        x, dy = rnd.uniform(0, W), rnd.uniform(24, 150)
        for x0 in wrapped(x, 12):
            y0 = top(x0) + dy
            if dy < 70:
                b += '<path d="M %s %s l 2 -6 l 2 6 l 6 2 l -6 2 l -2 6 l -2 -6 l -6 -2 Z" fill="#ffffff"/>' % (f(x0 - 2), f(y0 - 2))
            else:
                b += '<ellipse cx="%s" cy="%s" rx="%s" ry="5" fill="#9fb9df" fill-opacity="0.5"/>' % (f(x0), f(y0), f(rnd.uniform(18, 40)))
    b += '\n'
    write(BG + '/shrubs.svg', svg(W, 600, b, d))


def world_picture():
    d = ('<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#5aa8e6"/>'
         '<stop offset="1" stop-color="#dff2ff"/></linearGradient>'
         '<linearGradient id="snow" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#ffffff"/>'
         '<stop offset="1" stop-color="#c9dcf2"/></linearGradient>'
         '<linearGradient id="rock" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="#9fb2d6"/>'
         '<stop offset="1" stop-color="#7d8fb8"/></linearGradient>')
    L = '#3b2a78'
    b = '<rect width="640" height="360" fill="url(#sky)"/>\n'
    b += '<circle cx="120" cy="78" r="50" fill="#ffffff" fill-opacity="0.35"/>\n'
    b += '<circle cx="120" cy="78" r="34" fill="#fff8dc" stroke="#e9d48a" stroke-width="4"/>\n'
    b += '<ellipse cx="110" cy="66" rx="13" ry="7" fill="#ffffff" fill-opacity="0.6"/>\n'
    # the big peak and its neighbours, outlined like the meadow's picture
    b += '<path d="M -10 250 L 120 150 L 190 196 L 330 52 L 460 190 L 520 150 L 650 240 V 360 H -10 Z" fill="url(#rock)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>\n' % L
    b += '<path d="M 330 52 L 378 101 L 360 96 L 346 112 L 330 98 L 312 116 L 298 100 L 284 99 Z" fill="#ffffff" stroke="%s" stroke-width="3" stroke-linejoin="round"/>\n' % L
    b += '<path d="M 120 150 L 150 173 L 136 170 L 124 182 L 110 170 L 96 169 Z" fill="#ffffff" stroke="%s" stroke-width="3" stroke-linejoin="round"/>\n' % L
    b += '<path d="M 520 150 L 552 172 L 538 170 L 526 180 L 512 168 L 496 167 Z" fill="#ffffff" stroke="%s" stroke-width="3" stroke-linejoin="round"/>\n' % L
    b += '<path d="M 330 56 L 378 104 L 420 160 L 372 150 Z" fill="#6f80a8" fill-opacity="0.45"/>\n'
    # snowfield and a path of flags up the slope
    b += '<path d="M -10 262 C 120 226 240 236 330 256 C 430 276 540 232 650 246 V 360 H -10 Z" fill="url(#snow)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>\n' % L
    b += '<path d="M 40 300 C 140 284 240 300 330 282 C 400 268 470 266 560 258" fill="none" stroke="#a9c6e6" stroke-width="10" stroke-linecap="round" stroke-dasharray="2 22"/>\n'
    for x, foot, h in ((60, 288, 86), (100, 300, 64), (520, 276, 90), (566, 290, 66), (600, 270, 54)):
        b += pine(x, foot, h, '#2f6f78', '#3f878e', '#ffffff', L, '#6b4a3a')
    # an icy slide glinting across the field
    b += '<path d="M 232 268 L 322 292 L 318 305 L 228 281 Z" fill="#8fdcff" stroke="%s" stroke-width="4" stroke-linejoin="round"/>\n' % L
    b += '<path d="M 244 274 L 308 291" stroke="#ffffff" stroke-width="4" stroke-linecap="round"/>\n'
    rnd = random.Random(11)
    for _ in range(28):
        b += '<circle cx="%s" cy="%s" r="%s" fill="#ffffff" fill-opacity="0.85"/>' % (
            f(rnd.uniform(10, 630)), f(rnd.uniform(10, 240)), f(rnd.choice((2, 2.5, 3.5))))
    b += '\n'
    write(MENU + '/world2_snow.svg', svg(640, 360, b, d).replace('<?xml version="1.0" encoding="UTF-8"?>\n', ''))


sky()
far_peaks()
near_slopes()
shrubs()
world_picture()
