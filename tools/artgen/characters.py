#!/usr/bin/env python3
"""Draws the runner characters' frames as SVG: one parametric figure, many poses.

Usage: characters.py OUTDIR   (writes OUTDIR/<character>/<look>/<frame>.svg)
"""
import math, os, sys

W = H = 128
CX, CY = 66, 70          # body centre in the picture; feet rest near y = 123

def f(v):
    return ('%.2f' % v).rstrip('0').rstrip('.')

# ---------------------------------------------------------------- palettes
PALETTES = {
  ('pip', 'normal'): dict(species='fox', fur='#ff8a3d', line='#7a3210', belly='#fff1dc', limb='#e8692a',
                          inner='#ffcfae', tip='#fff8ee', acc='#2ec4b6', accLine='#11706a', eye='#2b1d14',
                          cheek='#ff6f7d', nose='#3d2216', aura=None),
  ('pip', 'super'):  dict(species='fox', fur='#ffd23f', line='#8f5a00', belly='#fffbe6', limb='#f5b01e',
                          inner='#fff0a8', tip='#ffffff', acc='#ff4d6d', accLine='#9e1235', eye='#2b1d14',
                          cheek='#ff7a59', nose='#5a3300', aura=('#fff3a0', '#ffb703')),
  ('nova', 'normal'): dict(species='bunny', fur='#7ec8ff', line='#1d4b88', belly='#f4fbff', limb='#5aa6ea',
                           inner='#ffb3d1', tip='#ffffff', acc='#ffd43b', accLine='#a87400', eye='#17243a',
                           cheek='#ff8fb8', nose='#ff6fa3', aura=None),
  ('nova', 'super'):  dict(species='bunny', fur='#c792ff', line='#53239a', belly='#fcf6ff', limb='#a86cf0',
                           inner='#ffd6ec', tip='#ffffff', acc='#fff27a', accLine='#b08800', eye='#1f1236',
                           cheek='#ff8fd0', nose='#ff5fae', aura=('#ffd6fa', '#b36bff')),
}

# ---------------------------------------------------------------- poses
# legs: (angle, length) back and front, degrees from straight down, + = forward
# arms: angles from straight down, + = forward; lean: degrees clockwise
def pose(**kw):
    p = dict(bob=0, lean=6, sx=1.0, sy=1.0, legs=((-8, 20), (8, 20)), arms=(20, -20), eyes='open',
             mouth='smile', ears=0, tail=0, flap=0, spin=0, fx=None, roll=0)
    p.update(kw)
    return p

POSES = {
  'idle1': pose(lean=0, legs=((-6, 20), (6, 20)), arms=(12, -12), tail=-4),
  'idle2': pose(lean=0, legs=((-6, 20), (6, 20)), arms=(12, -12), tail=4, eyes='happy'),
  'run1': pose(legs=((-38, 20), (36, 20)), arms=(45, -40), tail=8, ears=-4, flap=0),
  'run2': pose(bob=-3, legs=((-12, 17), (14, 13)), arms=(15, -15), tail=0, ears=0, flap=1),
  'run3': pose(legs=((36, 20), (-38, 20)), arms=(-40, 45), tail=-8, ears=4, flap=2),
  'run4': pose(bob=-3, legs=((14, 13), (-12, 17)), arms=(-15, 15), tail=0, ears=0, flap=3),
  'jump1': pose(bob=-6, lean=-4, sx=0.95, sy=1.06, legs=((-25, 14), (55, 13)), arms=(62, -145), eyes='wide',
                mouth='open', tail=22, ears=-8, flap=1),
  'fall1': pose(bob=-2, lean=2, legs=((-12, 20), (16, 20)), arms=(84, -125), eyes='wide', mouth='o',
                tail=-18, ears=10, flap=2),
  'spin1': pose(bob=-4, lean=0, sx=0.88, sy=0.88, legs=((40, 11), (70, 11)), arms=(70, 40), eyes='happy', mouth='open',
                spin=0, fx='swoosh', tail=20),
  'spin2': pose(bob=-4, lean=0, sx=0.88, sy=0.88, legs=((40, 11), (70, 11)), arms=(70, 40), eyes='happy', mouth='open',
                spin=90, fx='swoosh', tail=20),
  'spin3': pose(bob=-4, lean=0, sx=0.88, sy=0.88, legs=((40, 11), (70, 11)), arms=(70, 40), eyes='happy', mouth='open',
                spin=180, fx='swoosh', tail=20),
  'spin4': pose(bob=-4, lean=0, sx=0.88, sy=0.88, legs=((40, 11), (70, 11)), arms=(70, 40), eyes='happy', mouth='open',
                spin=270, fx='swoosh', tail=20),
  'slide1': pose(bob=7, lean=-22, legs=((72, 17), (80, 18)), arms=(-70, -55), eyes='happy', mouth='open',
                 tail=-10, ears=-12, fx='dust', flap=1),
  'fly1': pose(bob=-2, lean=22, legs=((-70, 17), (-52, 17)), arms=(75, -115), eyes='open', mouth='open',
               tail=30, ears=-16, fx='speed', flap=0),
  'fly2': pose(bob=-5, lean=22, legs=((-62, 17), (-44, 17)), arms=(55, -85), eyes='open', mouth='open',
               tail=24, ears=-12, fx='speed', flap=2),
  'hurt1': pose(bob=2, lean=-12, sx=1.08, sy=0.9, legs=((-20, 18), (24, 18)), arms=(92, -150), eyes='squint',
                mouth='grit', tail=-20, ears=12, fx='stars'),
  'hurt2': pose(bob=0, lean=-8, sx=1.02, sy=0.96, legs=((-16, 19), (20, 19)), arms=(78, -135), eyes='squint',
                mouth='grit', tail=-14, ears=8, fx='stars2'),
  'land1': pose(bob=5, lean=0, sx=1.1, sy=0.86, legs=((-30, 16), (30, 16)), arms=(60, -60), eyes='happy',
                mouth='smile'),
  'die1': pose(bob=0, lean=-25, legs=((-30, 19), (40, 19)), arms=(75, -140), eyes='x', mouth='o', tail=-20,
               ears=14, fx='stars'),
  'die2': pose(bob=21, lean=-90, roll=0, legs=((-60, 19), (-20, 19)), arms=(60, -150), eyes='x', mouth='o',
               tail=-30, ears=18, fx='spiral'),
}

# ---------------------------------------------------------------- drawing
def limb(x, y, ang, length, colour, line, width=8):
    a = math.radians(ang)
    ex, ey = x + length * math.sin(a), y + length * math.cos(a)
    d = 'M %s %s L %s %s' % (f(x), f(y), f(ex), f(ey))
    s = ('<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
         '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
         % (d, line, f(width + 5), d, colour, f(width)))
    return s, ex, ey

def leg(x, y, ang, length, P):
    s, ex, ey = limb(x, y, ang, length, P['limb'], P['line'], 9)
    foot = ('<ellipse cx="%s" cy="%s" rx="8" ry="5" transform="rotate(%s %s %s)" fill="%s" stroke="%s" '
            'stroke-width="3.5"/>' % (f(ex + 3), f(ey + 1), f(-ang * 0.3), f(ex + 3), f(ey + 1), P['limb'], P['line']))
    return s + foot

def arm(x, y, ang, P):
    # Long enough for the paw to clear the body's outline: an arm that ends
    # inside the body reads as a lump on the belly.
    s, ex, ey = limb(x, y, ang, 15, P['limb'], P['line'], 7.5)
    paw = '<circle cx="%s" cy="%s" r="4.6" fill="%s" stroke="%s" stroke-width="3"/>' % (f(ex), f(ey), P['limb'], P['line'])
    return s + paw

def star(cx, cy, r, colour, line=None, rot=0, points=5):
    pts = []
    for i in range(points * 2):
        rr = r if i % 2 == 0 else r * 0.45
        a = math.radians(rot + i * 180.0 / points - 90)
        pts.append('%s,%s' % (f(cx + rr * math.cos(a)), f(cy + rr * math.sin(a))))
    st = ' stroke="%s" stroke-width="2" stroke-linejoin="round"' % line if line else ''
    return '<polygon points="%s" fill="%s"%s/>' % (' '.join(pts), colour, st)

def sparkle(cx, cy, r, colour, opacity=1.0):
    d = 'M %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Q %s %s %s %s Z' % (
        f(cx), f(cy - r), f(cx + r * 0.18), f(cy - r * 0.18), f(cx + r), f(cy),
        f(cx + r * 0.18), f(cy + r * 0.18), f(cx), f(cy + r), f(cx - r * 0.18), f(cy + r * 0.18), f(cx - r), f(cy),
        f(cx - r * 0.18), f(cy - r * 0.18), f(cx), f(cy - r))
    return '<path d="%s" fill="%s" opacity="%s"/>' % (d, colour, f(opacity))

def ears(P, swing):
    L, F, I = P['line'], P['fur'], P['inner']
    if P['species'] == 'fox':
        out = ''
        for (bx1, by1, bx2, by2, tx, ty, s) in ((-24, -18, -6, -28, -22, -52, -1), (2, -30, 22, -22, 16, -54, 1)):
            rot = 'rotate(%s %s %s)' % (f(swing * s * 0.6), f((bx1 + bx2) / 2), f((by1 + by2) / 2))
            out += ('<g transform="%s"><polygon points="%s,%s %s,%s %s,%s" fill="%s" stroke="%s" stroke-width="4" '
                    'stroke-linejoin="round"/>' % (rot, f(bx1), f(by1), f(tx), f(ty), f(bx2), f(by2), F, L))
            ix, iy = (bx1 + bx2) / 2, (by1 + by2) / 2
            out += ('<polygon points="%s,%s %s,%s %s,%s" fill="%s"/></g>' % (
                f(ix + (bx1 - ix) * 0.55), f(iy + (by1 - iy) * 0.55 - 2), f(tx + (ix - tx) * 0.25), f(ty + (iy - ty) * 0.25),
                f(ix + (bx2 - ix) * 0.55), f(iy + (by2 - iy) * 0.55 - 2), I))
        return out
    out = ''
    for (cx, cy, base, s) in ((-10, -41, -16, -1), (8, -43, 8, 1)):
        rot = 'rotate(%s %s %s)' % (f(base + swing * 1.5), f(cx), f(cy + 18))
        out += ('<g transform="%s"><ellipse cx="%s" cy="%s" rx="8" ry="19" fill="%s" stroke="%s" stroke-width="4"/>'
                '<ellipse cx="%s" cy="%s" rx="3.6" ry="12.5" fill="%s"/></g>' % (rot, f(cx), f(cy), F, L, f(cx), f(cy + 1), I))
    return out

def tail(P, ang):
    L = P['line']
    if P['species'] == 'fox':
        return ('<g transform="translate(-22 20) rotate(%s)">'
                '<path d="M 2 -4 C -12 -14 -32 -13 -40 -2 C -32 5 -13 10 2 6 Z" fill="%s" stroke="%s" stroke-width="4" '
                'stroke-linejoin="round"/>'
                '<path d="M -30 -8 C -35 -7 -39 -4.5 -40 -2 C -37.5 1 -34 3.5 -29 4.5 C -32 0 -32 -4.5 -30 -8 Z" fill="%s"/>'
                '</g>' % (f(-25 + ang), P['fur'], L, P['tip']))
    return ('<g transform="translate(-27 14) rotate(%s)"><circle cx="-2" cy="0" r="8.5" fill="%s" stroke="%s" '
            'stroke-width="3.5"/></g>' % (f(ang * 0.3), P['tip'], L))

def eyes(P, kind):
    L, E = P['line'], P['eye']
    out = ''
    for (cx, cy) in ((4, -7), (19, -8)):
        if kind in ('open', 'wide'):
            ry = 9.5 if kind == 'wide' else 8.5
            out += '<ellipse cx="%s" cy="%s" rx="6.8" ry="%s" fill="#ffffff" stroke="%s" stroke-width="2.5"/>' % (
                f(cx), f(cy), f(ry), L)
            pr = 3.4 if kind == 'wide' else 4.0
            out += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>' % (f(cx + 2), f(cy + 0.8), f(pr), f(pr * 1.3), E)
            out += '<circle cx="%s" cy="%s" r="1.9" fill="#ffffff"/>' % (f(cx + 0.6), f(cy - 2.2))
            if P['aura']:
                out += '<circle cx="%s" cy="%s" r="1" fill="#ffffff"/>' % (f(cx + 3.4), f(cy + 3))
        elif kind == 'happy':
            out += '<path d="M %s %s Q %s %s %s %s" fill="none" stroke="%s" stroke-width="3.2" stroke-linecap="round"/>' % (
                f(cx - 5), f(cy + 2), f(cx), f(cy - 6), f(cx + 5), f(cy + 2), E)
        elif kind == 'squint':
            s = 1 if cx < 10 else -1
            out += ('<path d="M %s %s L %s %s L %s %s" fill="none" stroke="%s" stroke-width="3.2" stroke-linecap="round" '
                    'stroke-linejoin="round"/>' % (f(cx - 4 * s), f(cy - 5), f(cx + 4 * s), f(cy), f(cx - 4 * s), f(cy + 5), E))
        elif kind == 'x':
            out += ('<path d="M %s %s L %s %s M %s %s L %s %s" stroke="%s" stroke-width="3.2" stroke-linecap="round"/>'
                    % (f(cx - 4), f(cy - 4), f(cx + 4), f(cy + 4), f(cx + 4), f(cy - 4), f(cx - 4), f(cy + 4), E))
    return out

def face(P, pz):
    L = P['line']
    out = ''
    if P['species'] == 'fox':
        out += '<ellipse cx="22" cy="7" rx="12" ry="8.5" fill="%s" stroke="%s" stroke-width="3"/>' % (P['belly'], L)
        out += '<ellipse cx="32" cy="4" rx="3.6" ry="2.9" fill="%s"/>' % P['nose']
        mx, my = 24, 11
    else:
        out += '<path d="M 21 0 L 27 0 L 24 4 Z" fill="%s" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>' % (
            P['nose'], L)
        mx, my = 24, 7
    out += '<ellipse cx="-6" cy="6" rx="5.5" ry="3.4" fill="%s" opacity="0.6"/>' % P['cheek']
    if P['species'] == 'bunny':
        out += '<ellipse cx="22" cy="11" rx="3.5" ry="2.4" fill="%s" opacity="0.6"/>' % P['cheek']
    out += eyes(P, pz['eyes'])
    m = pz['mouth']
    E = P['eye']
    if m == 'smile':
        out += '<path d="M %s %s Q %s %s %s %s" fill="none" stroke="%s" stroke-width="2.6" stroke-linecap="round"/>' % (
            f(mx - 6), f(my), f(mx - 1), f(my + 5), f(mx + 4), f(my), E)
    elif m == 'open':
        out += ('<path d="M %s %s Q %s %s %s %s Z" fill="#b3263a" stroke="%s" stroke-width="2.2" stroke-linejoin="round"/>'
                % (f(mx - 6), f(my - 1), f(mx - 1), f(my + 9), f(mx + 4), f(my - 1), E))
    elif m == 'o':
        out += '<ellipse cx="%s" cy="%s" rx="3" ry="3.8" fill="#b3263a" stroke="%s" stroke-width="2"/>' % (
            f(mx - 1), f(my + 2), E)
    elif m == 'grit':
        out += ('<path d="M %s %s Q %s %s %s %s Q %s %s %s %s" fill="none" stroke="%s" stroke-width="2.6" '
                'stroke-linecap="round"/>' % (f(mx - 7), f(my + 2), f(mx - 4), f(my - 1), f(mx - 1), f(my + 2),
                                              f(mx + 2), f(my + 5), f(mx + 5), f(my + 2), E))
    return out

def accessory_back(P, pz):
    if P['species'] != 'fox':
        return ''
    ph = pz['flap']
    w = [0, 4, 0, -4][ph % 4]
    if P['aura']:  # super look: a flowing cape
        return ('<path d="M -16 6 C -34 %s -46 %s -50 %s C -42 %s -30 %s -10 24 Z" fill="%s" stroke="%s" stroke-width="4" '
                'stroke-linejoin="round"/>' % (f(4 + w), f(12 - w), f(22 + w), f(31 - w), f(33 + w), P['acc'], P['accLine']))
    return ('<path d="M -22 10 C -30 %s -36 %s -42 %s L -39 %s C -34 %s -28 %s -20 18 Z" fill="%s" stroke="%s" '
            'stroke-width="3.5" stroke-linejoin="round"/>' % (f(6 + w), f(9 - w), f(6 + w), f(15 + w), f(18 - w),
                                                              f(19 + w), P['acc'], P['accLine']))

def accessory_front(P, pz):
    if P['species'] == 'fox':
        return ('<path d="M -27 9 Q 0 22 28 7 L 27 16 Q 0 31 -25 18 Z" fill="%s" stroke="%s" stroke-width="3.5" '
                'stroke-linejoin="round"/>' % (P['acc'], P['accLine']))
    return star(-1, 19, 7.5, P['acc'], P['accLine'], rot=8)

def effects_back(P, pz, frame_no):
    out = ''
    if P['aura']:
        out += ('<defs><radialGradient id="aura" cx="64" cy="70" r="60" gradientUnits="userSpaceOnUse">'
                '<stop offset="0" stop-color="%s" stop-opacity="0.9"/><stop offset="0.55" stop-color="%s" '
                'stop-opacity="0.45"/><stop offset="1" stop-color="%s" stop-opacity="0"/></radialGradient></defs>'
                '<circle cx="64" cy="70" r="60" fill="url(#aura)"/>' % (P['aura'][0], P['aura'][1], P['aura'][1]))
    fx = pz['fx']
    if fx == 'swoosh':
        out += ('<path d="M 24 92 A 44 44 0 0 1 64 26" fill="none" stroke="#ffffff" stroke-width="6" stroke-linecap="round" '
                'opacity="0.7"/><path d="M 104 48 A 44 44 0 0 1 64 114" fill="none" stroke="#ffffff" stroke-width="6" '
                'stroke-linecap="round" opacity="0.7"/>')
    elif fx == 'speed':
        for i, (y, l) in enumerate(((50, 22), (70, 30), (90, 20))):
            x0 = 8 + (frame_no % 2) * 4 + i * 2
            out += '<path d="M %s %s L %s %s" stroke="#ffffff" stroke-width="5" stroke-linecap="round" opacity="0.75"/>' % (
                f(x0), f(y), f(x0 + l), f(y))
    elif fx == 'dust':
        for (x, y, r) in ((14, 116, 7), (24, 110, 9), (8, 106, 5)):
            out += '<circle cx="%s" cy="%s" r="%s" fill="#ffffff" stroke="#d9d2c5" stroke-width="2" opacity="0.9"/>' % (
                f(x), f(y), f(r))
    return out

def effects_front(P, pz, frame_no):
    out = ''
    fx = pz['fx']
    if fx in ('stars', 'stars2'):
        rot = 0 if fx == 'stars' else 36
        for (x, y) in ((40, 22), (64, 12), (90, 22)):
            out += star(x + (4 if fx == 'stars2' else 0), y, 6, '#ffe066', '#c48a00', rot)
    elif fx == 'spiral':
        out += ('<path d="M 92 40 m -8 0 a 8 8 0 1 1 8 8 a 5 5 0 1 1 -5 -5" fill="none" stroke="#ffe066" '
                'stroke-width="3.5" stroke-linecap="round"/>')
        out += star(104, 30, 5, '#ffe066', '#c48a00', 15)
    if P['aura']:
        spots = ((20, 30, 6), (108, 38, 5), (100, 104, 7), (26, 96, 4))
        for i, (x, y, r) in enumerate(spots):
            grow = 1.0 + 0.35 * math.sin((frame_no + i) * 1.7)
            out += sparkle(x, y, r * grow, '#ffffff', 0.95)
    return out

def figure(P, pz, frame_no):
    L = P['line']
    body = []
    body.append(ears(P, pz['ears']))
    body.append(tail(P, pz['tail']))
    body.append(accessory_back(P, pz))
    (ba, bl), (fa, fl) = pz['legs']
    body.append(leg(-9, 23, ba, bl, P))
    body.append(arm(-19, 8, pz['arms'][1], P))
    body.append('<ellipse cx="0" cy="0" rx="30" ry="31" fill="%s" stroke="%s" stroke-width="4.5"/>' % (P['fur'], L))
    body.append('<ellipse cx="8" cy="14" rx="17" ry="14" fill="%s"/>' % P['belly'])
    body.append('<ellipse cx="-10" cy="-16" rx="9" ry="5" fill="#ffffff" opacity="0.35" transform="rotate(-30 -10 -16)"/>')
    body.append(accessory_front(P, pz))
    body.append(face(P, pz))
    body.append(leg(9, 23, fa, fl, P))
    body.append(arm(19, 13, pz['arms'][0], P))
    inner = ''.join(body)
    t = 'translate(%s %s) rotate(%s) scale(%s %s)' % (f(CX), f(CY + pz['bob']), f(pz['lean'] + pz['spin']),
                                                      f(pz['sx']), f(pz['sy']))
    return '<g transform="%s">%s</g>' % (t, inner)

def svg(P, pz, frame_no):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s%s%s</svg>\n'
            % (W, H, W, H, effects_back(P, pz, frame_no), figure(P, pz, frame_no), effects_front(P, pz, frame_no)))

def main(out):
    for (who, look), P in PALETTES.items():
        d = os.path.join(out, who, look)
        os.makedirs(d, exist_ok=True)
        for i, (name, pz) in enumerate(POSES.items()):
            with open(os.path.join(d, name + '.svg'), 'w') as fh:
                fh.write(svg(P, pz, i))

if __name__ == '__main__':
    main(sys.argv[1])
