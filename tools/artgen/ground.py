#!/usr/bin/env python3
"""Draws the meadow's ground pieces as SVG, so the tiling edges of every piece match.

Usage: ground.py OUTDIR [PALETTE]   (writes ground.svg, ground_fill.svg, ground_end.svg, ground_side.svg,
                                     ground_bottom.svg, ground_bottom_end.svg, slide.svg, slide_end.svg)

PALETTE names a world's colours in PALETTES below (default: meadow). A new world adds its own
entry; the shapes stay shared, so every world's pieces tile and join the same way.

All pieces are 64 px per world unit. Where pieces meet they share numbers: the earth side's
outline runs at x = 6 (of a 32 px cap), the grass lip hangs from y = 24, the underside from
y = 18. TiledLevel lays them out (see docs/art.md, "Ground").
"""
import math, sys
PALETTES = {
    # top band (highlight, body, shade), earth (body, dark, light, rim, stratum, roots); optional:
    # 'details' of the top band ('blades' of grass or wind 'ripples' of sand) and the slide's
    # colours (gradient top, middle, bottom, deep line); both default to the meadow's.
    'meadow': {'top': ('#9be46a', '#5cc443', '#3f9e3c'),
               'earth': ('#c0824a', '#98602f', '#dba36c', '#a86a3c', '#bb7e47', '#7a4a26')},
    'canyon': {'top': ('#ffe3a0', '#f2bf62', '#d6943f'),
               'earth': ('#d9733f', '#a94a28', '#f29a5e', '#b95a31', '#c9643a', '#7e3a1e'),
               'details': 'ripples',
               'slide': ('#fff1cc', '#f7c97a', '#dc8f45', '#a85f26')},
    # a snow cap with glints instead of grass blades, over grey-blue rock; icicles under ledges
    'snow': {'top': ('#ffffff', '#e6f3ff', '#a9c6e6'),
             'earth': ('#8496b8', '#64739a', '#a9b8d6', '#6f80a6', '#7a8cb0', '#c9ecff'),
             'details': 'glints'},
}
if len(sys.argv) not in (2, 3) or (len(sys.argv) == 3 and sys.argv[2] not in PALETTES):
    sys.exit('usage: ground.py OUTDIR [%s]' % '|'.join(PALETTES))
OUT = sys.argv[1]
PAL = PALETTES[sys.argv[2] if len(sys.argv) == 3 else 'meadow']
L = '#3b2a78'
GR_HI, GR, GR_SH = PAL['top']
EA, EA_DK, EA_LT, EA_RIM, EA_STRATUM, EA_ROOT = PAL['earth']
DETAILS = PAL.get('details', 'blades')
ICE_TOP, ICE_MID, ICE_LOW, ICE_LINE = PAL.get('slide', ('#d8f6ff', '#8fdcff', '#4fa8e6', '#2f7fc4'))
def f(v): return ('%.2f' % v).rstrip('0').rstrip('.')
def svg(w, h, body, stretch=True):
    pa = ' preserveAspectRatio="none"' if stretch else ''
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%s" height="%s" viewBox="0 0 %s %s"%s>\n%s</svg>\n'
            % (f(w), f(h), f(w), f(h), pa, body))
def write(name, text):
    open(OUT + '/' + name, 'w').write(text)

def lip(x0, x1, base, drop, n):
    """Scallops hanging from y=base between x0 and x1, as path segments (from x0 to x1)."""
    d = ''
    step = (x1 - x0) / n
    for i in range(n):
        a = x0 + i * step
        d += ' Q %s %s %s %s' % (f(a + step / 2), f(base + drop), f(a + step), f(base))
    return d

GH = 38.4   # grass band, 0.6 units
# ---- grass top, 2 units wide
b = ''
b += '<path d="M 0 0 H 128 V 24%s Z" fill="%s"/>\n' % (lip(128, 0, 24, 12, 4), GR)  # body (lip drawn right to left)
b += '<path d="M 0 0 H 128 V 10 Q 96 14 64 10 Q 32 6 0 10 Z" fill="%s"/>\n' % GR_HI
b += '<path d="M 0 21%s" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.55"/>\n' % (lip(0, 128, 20, 9, 4), GR_SH)
b += '<path d="M 0 24%s" fill="none" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>\n' % (lip(0, 128, 24, 12, 4), L)
for x, y in ((14, 17), (78, 16)):
    if DETAILS == 'blades':
        b += '<path d="M %s %s q 1 -6 -2 -9 M %s %s q 1 -7 4 -10 M %s %s q 2 -4 6 -6" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round"/>\n' % (f(x), f(y), f(x + 4), f(y), f(x + 8), f(y), GR_SH)
    elif DETAILS == 'glints':  # a few sparkles on the snow instead of blades
        b += '<path d="M %s %s l 1.2 -3.2 l 1.2 3.2 l 3.2 1.2 l -3.2 1.2 l -1.2 3.2 l -1.2 -3.2 l -3.2 -1.2 Z" fill="#ffffff"/>\n' % (f(x + 2), f(y - 6))
        b += '<circle cx="%s" cy="%s" r="1.6" fill="%s"/>\n' % (f(x + 14), f(y - 2), GR_SH)
        b += '<circle cx="%s" cy="%s" r="1.2" fill="%s"/>\n' % (f(x + 30), f(y - 5), GR_SH)
if DETAILS == 'ripples':
    # wind ripples and a few grains: low, so the band still reads as a flat floor
    for x, y, w in ((8, 16, 26), (60, 14, 22), (96, 17, 24)):
        b += '<path d="M %s %s q %s -4 %s 0" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round"/>\n' % (f(x), f(y), f(w / 2), f(w), GR_SH)
    for cx, cy in ((44, 13), (88, 12), (120, 14)):
        b += '<circle cx="%s" cy="%s" r="1.6" fill="%s"/>\n' % (f(cx), f(cy), GR_SH)
b += '<rect x="0" y="4.5" width="128" height="3" fill="#ffffff" opacity="0.35"/>\n'
b += '<rect x="0" y="0" width="128" height="3.5" fill="%s"/>\n' % L
write('ground.svg', svg(128, GH, b))

# ---- earth, 2 x 2 units, tiles both ways: scattered pebbles kept off the edges, low contrast so the
# repeat does not show as a grid
b = '<rect x="0" y="0" width="128" height="128" fill="%s"/>\n' % EA
# a soft darker stratum that wraps left to right
def wave(y0, amp, ph):
    return [(x, y0 + amp * math.sin((x / 128 + ph) * 2 * math.pi)) for x in range(0, 129, 8)]
ring = wave(70, 5, 0.2) + list(reversed(wave(92, 4, 0.7)))
b += '<path d="M %s Z" fill="%s"/>\n' % (' L '.join('%s %s' % (f(x), f(y)) for x, y in ring), EA_STRATUM)
for cx, cy, rx, ry, c in ((22, 26, 7, 5, EA_DK), (86, 18, 5, 4, EA_LT), (58, 52, 9, 6, EA_DK), (106, 64, 6, 4.5, EA_DK),
                          (30, 104, 5, 3.5, EA_LT), (80, 108, 7, 5, EA_DK), (114, 116, 4, 3, EA_LT), (12, 62, 3.5, 2.5, EA_LT),
                          (46, 12, 3, 2.2, EA_DK), (94, 40, 3, 2.2, EA_LT), (52, 120, 3, 2.2, EA_LT)):
    b += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>\n' % (f(cx), f(cy), f(rx), f(ry), c)
    if c == EA_DK:
        b += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" opacity="0.6"/>\n' % (
            f(cx - rx * 0.3), f(cy - ry * 0.35), f(rx * 0.4), f(ry * 0.3), EA_LT)
write('ground_fill.svg', svg(128, 128, b))

# ---- left side of the earth, 0.5 x 2 units, tiles downwards
def side_x(y): return 6 + 1.6 * math.sin(y / 128 * 2 * math.pi * 2)
pts = ' '.join('L %s %s' % (f(side_x(y)), f(y)) for y in range(0, 129, 8))
# The earth fades out towards the inside, over the half where the fill is drawn underneath, so the
# fill's strata do not stop at a hard line.
b = ('<defs><linearGradient id="fade" x1="0" y1="0" x2="32" y2="0" gradientUnits="userSpaceOnUse">'
     '<stop offset="0.55" stop-color="%s" stop-opacity="1"/><stop offset="0.85" stop-color="%s" stop-opacity="0"/>'
     '</linearGradient></defs>\n' % (EA, EA))
b += '<path d="M 32 0 %s L 32 128 Z" fill="url(#fade)"/>\n' % pts
rim = ' '.join('L %s %s' % (f(side_x(y) + 8), f(y)) for y in range(128, -1, -8))
b += '<path d="M %s 0 %s %s Z" fill="%s"/>\n' % (f(side_x(0)), pts, rim, EA_RIM)
for cy, c in ((30, EA_DK), (84, EA_LT), (110, EA_DK)):
    b += '<ellipse cx="17" cy="%s" rx="3.5" ry="2.6" fill="%s"/>\n' % (f(cy), c)
b += '<path d="M %s" fill="none" stroke="%s" stroke-width="3.5"/>\n' % (
    ' '.join('%s %s' % (f(side_x(y)), f(y)) for y in range(0, 129, 8)), L)
write('ground_side.svg', svg(32, 128, b))

# ---- grass end (left), 0.5 x 0.6 units
b = ''
b += '<path d="M 32 0 H 16 Q 6 0 6 11 V 31 Q 6 37 11.5 36 Q 17 35 19 29 Q 25 35 32 24 Z" fill="%s"/>\n' % GR
b += '<path d="M 32 0 H 16 Q 6.5 0 6.2 10 Q 18 8 32 10 Z" fill="%s"/>\n' % GR_HI
b += '<path d="M 16 4.5 H 32 V 7.5 H 14 Z" fill="#ffffff" opacity="0.35"/>\n'
b += '<path d="M 32 1.75 H 16 Q 6 1.75 6 13 V 31 Q 6 37 11.5 36 Q 17 35 19 29 Q 25 35 32 24" fill="none" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>\n' % L
write('ground_end.svg', svg(32, GH, b))

BH = 28.8
# ---- underside, 2 x 0.45 units
def under(x0, x1, base, drop, n):
    return lip(x0, x1, base, drop, n)
b = '<path d="M 0 0 H 128 V 18%s Z" fill="%s"/>\n' % (under(128, 0, 18, 7, 4), EA)
b += '<path d="M 0 10 Q 64 14 128 10 V 18%s Z" fill="%s"/>\n' % (under(128, 0, 18, 7, 4), EA_RIM)
for x in (40, 104):
    if DETAILS == 'glints':  # icicles hang where the meadow's roots do
        b += '<path d="M %s 21 L %s 28 L %s 21 Z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>\n' % (
            f(x - 3), f(x), f(x + 3), EA_ROOT, L)
    else:
        b += '<path d="M %s 22 q 2 4 -1 6" fill="none" stroke="%s" stroke-width="2.5" stroke-linecap="round"/>\n' % (f(x), EA_ROOT)
b += '<path d="M 0 18%s" fill="none" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>\n' % (under(0, 128, 18, 7, 4), L)
write('ground_bottom.svg', svg(128, BH, b))

# ---- underside corner (left), 0.5 x 0.45 units: the side at x = 6 turns into the underside
b = '<path d="M 6 0 V 8 Q 6 22 20 22 Q 26 24 32 18 V 0 Z" fill="%s"/>\n' % EA
b += '<path d="M 6 0 V 8 Q 6 22 20 22 Q 26 24 32 18 V 10 Q 20 12 14 0 Z" fill="%s"/>\n' % EA_RIM
b += '<path d="M 6 0 V 8 Q 6 22 20 22 Q 26 24 32 18" fill="none" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>\n' % L
write('ground_bottom_end.svg', svg(32, BH, b))

SH = 51.2
# ---- ice slide, 2 x 0.8 units
b = '<defs><linearGradient id="ice" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/><stop offset="0.45" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>\n' % (ICE_TOP, ICE_MID, ICE_LOW)
b += '<rect x="0" y="0" width="128" height="%s" fill="url(#ice)"/>\n' % f(SH - 3)
for x in (10, 74):
    b += '<path d="M %s %s L %s 8 H %s L %s %s Z" fill="#ffffff" opacity="0.35"/>\n' % (f(x), f(SH - 6), f(x + 22), f(x + 34), f(x + 12), f(SH - 6))
    b += '<path d="M %s %s L %s 8 H %s L %s %s Z" fill="#ffffff" opacity="0.35"/>\n' % (f(x + 20), f(SH - 6), f(x + 42), f(x + 47), f(x + 25), f(SH - 6))
b += '<rect x="0" y="3" width="128" height="5" fill="#ffffff" opacity="0.8"/>\n'
for cx, cy in ((50, 30), (112, 22), (30, 38)):
    b += '<circle cx="%s" cy="%s" r="2.2" fill="#ffffff" opacity="0.7"/>\n' % (f(cx), f(cy))
b += '<rect x="0" y="%s" width="128" height="3" fill="%s" opacity="0.6"/>\n' % (f(SH - 7), ICE_LINE)
b += '<rect x="0" y="0" width="128" height="3.5" fill="%s"/>\n' % L
b += '<rect x="0" y="%s" width="128" height="3.5" fill="%s"/>\n' % (f(SH - 3.5), L)
write('slide.svg', svg(128, SH, b))

# ---- ice end (left), 0.5 x 0.8 units
b = '<defs><linearGradient id="ice" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="%s"/><stop offset="0.45" stop-color="%s"/><stop offset="1" stop-color="%s"/></linearGradient></defs>\n' % (ICE_TOP, ICE_MID, ICE_LOW)
b += '<path d="M 32 1.75 H 16 Q 3.5 1.75 3.5 14 V %s Q 3.5 %s 16 %s H 32 Z" fill="url(#ice)"/>\n' % (f(SH - 14), f(SH - 1.75), f(SH - 1.75))
b += '<path d="M 32 3 H 16 Q 6 3 5.5 8 H 32 Z" fill="#ffffff" opacity="0.8"/>\n'
b += '<path d="M 10 %s Q 8 24 14 12" fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.6"/>\n' % f(SH - 14)
b += '<path d="M 32 %s H 16 Q 8 %s 6 %s" fill="none" stroke="%s" stroke-width="3" opacity="0.6"/>\n' % (f(SH - 5.5), f(SH - 5.5), f(SH - 12), ICE_LINE)
b += '<path d="M 32 1.75 H 16 Q 3.5 1.75 3.5 14 V %s Q 3.5 %s 16 %s H 32" fill="none" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>\n' % (f(SH - 14), f(SH - 1.75), f(SH - 1.75), L)
write('slide_end.svg', svg(32, SH, b))
