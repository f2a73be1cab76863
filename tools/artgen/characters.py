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
FROG_EYES = ((2, -25), (19, -23.5))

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
  # Bolt: a frog on spring boots, its eyes up in bumps on its head. Boots in the complementary red so the skill reads first.
  ('bolt', 'normal'): dict(species='frog', eyesAt=FROG_EYES, fur='#52d273', line='#145c33', belly='#f4fbc2', limb='#36b35c',
                           inner='#ff9aa8', tip='#2f9e55', acc='#ff5a3c', accLine='#8f1f12', eye='#12301c',
                           cheek='#ff9cc0', nose='#145c33', spring='#dfe5f2', springLine='#4c5375', aura=None),
  ('bolt', 'super'):  dict(species='frog', eyesAt=FROG_EYES, fur='#b4f03a', line='#3e6a00', belly='#fbffd6', limb='#8fd21f',
                           inner='#ffb0bd', tip='#7cc313', acc='#ff3f8e', accLine='#8a0f47', eye='#1c2a06',
                           cheek='#ff9a7a', nose='#3e6a00', spring='#fff6c4', springLine='#a87400',
                           aura=('#f4ffb0', '#6fe32a')),
  # Mags: a raccoon with a horseshoe magnet on a cord.
  ('mags', 'normal'): dict(species='raccoon', fur='#a7b0cc', line='#2e3250', belly='#f3f4fa', limb='#6d7495',
                           inner='#5a6082', tip='#4a5070', acc='#e8384f', accLine='#7d1426', eye='#181a2c',
                           cheek='#ff8fa3', nose='#23263d', mask='#464c6c', steel='#eef1f8', aura=None),
  ('mags', 'super'):  dict(species='raccoon', fur='#d6ddf3', line='#3b3f78', belly='#ffffff', limb='#9aa2cc',
                           inner='#7a80b8', tip='#5a5f9c', acc='#ff2e4f', accLine='#8a0a24', eye='#1a1838',
                           cheek='#ff8fb0', nose='#2a2a52', mask='#565c96', steel='#ffffff',
                           aura=('#ffe3e8', '#ff7a95')),
  # Ember: a little dragon with a flame-tipped tail and a flame mark on its flank.
  ('ember', 'normal'): dict(species='dragon', fur='#f2453f', line='#6e1020', belly='#ffd47a', limb='#d22d36',
                            inner='#ff9a4d', tip='#ffb020', acc='#ffc21a', accLine='#a33a00', eye='#2a0e12',
                            cheek='#ffa3a3', nose='#6e1020', horn='#fff1c9', flame='#ffe066', aura=None),
  ('ember', 'super'):  dict(species='dragon', fur='#ffa833', line='#8a3000', belly='#fff3c4', limb='#f0861e',
                            inner='#ff5a3c', tip='#ff5a2a', acc='#ff5a2a', accLine='#8a3000', eye='#2a1200',
                            cheek='#ff7a6a', nose='#8a3000', horn='#fffbe6', flame='#fff6b0',
                            aura=('#fff4b0', '#ff8a1f')),
  # Toot: a goat kid with curled horns and a brass horn on a strap.
  ('toot', 'normal'): dict(species='goat', fur='#f3e4c6', line='#6b4326', belly='#ffffff', limb='#dcc39a',
                           inner='#ffb8b8', tip='#c9a37a', acc='#ffc94a', accLine='#8a5a00', accDeep='#c98a1a', eye='#2a1c12',
                           cheek='#ff9aa0', nose='#e07a86', horn='#c9976a', hornLine='#5c3a1e', hoof='#7a5238',
                           strap='#b2562e', aura=None),
  ('toot', 'super'):  dict(species='goat', fur='#ffd6ea', line='#7a2f5c', belly='#fffafd', limb='#f5b3d3',
                           inner='#ffffff', tip='#ff9ccb', acc='#ffe066', accLine='#a87400', accDeep='#e0a000', eye='#2a1024',
                           cheek='#ff7fae', nose='#e0528a', horn='#ffd43b', hornLine='#8f5a00', hoof='#8a3f6a',
                           strap='#c2357a', aura=('#fff0f8', '#ff7ac0')),
}

NEW_SPECIES = ('frog', 'raccoon', 'dragon', 'goat')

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
    sp = P['species']
    if sp == 'frog':
        # The boot stands on a spring, so the leg stops short of where the foot would be.
        a = math.radians(ang)
        s, _, _ = limb(x, y, ang, length - 11, P['limb'], P['line'], 9)
        return s + boot(x + length * math.sin(a), y + length * math.cos(a), ang, P)
    if sp == 'goat':
        a = math.radians(ang)
        s, _, _ = limb(x, y, ang, length - 2, P['limb'], P['line'], 8.5)
        return s + hoof(x + length * math.sin(a), y + length * math.cos(a), ang, P)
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

def ears(P, swing, pz=None):
    if P['species'] in NEW_SPECIES:
        return new_ears(P, pz)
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

def tail(P, ang, frame_no=0):
    if P['species'] in NEW_SPECIES:
        return new_tail(P, ang, frame_no)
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
    for (cx, cy) in P.get('eyesAt', ((4, -7), (19, -8))):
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
    if P['species'] in NEW_SPECIES:
        return new_face(P, pz)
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
    if P['species'] in NEW_SPECIES:
        return new_accessory_front(P, pz)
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

# ---------------------------------------------------------------- the newer species
def pts(points):
    return ' '.join('%s,%s' % (f(x), f(y)) for (x, y) in points)

def tube(c, r, t0=0.0, t1=1.0, n=14):
    """Outline of a tapering band along the curve c(t), r(t) either side of it, from t0 to t1."""
    left, right = [], []
    for i in range(n + 1):
        t = t0 + (t1 - t0) * i / n
        x, y = c(t)
        (xa, ya), (xb, yb) = c(max(0.0, t - 1e-3)), c(min(1.0, t + 1e-3))
        l = math.hypot(xb - xa, yb - ya) or 1.0
        nx, ny = -(yb - ya) / l, (xb - xa) / l
        left.append((x + nx * r(t), y + ny * r(t)))
        right.append((x - nx * r(t), y - ny * r(t)))
    return left + right[::-1]

def curl(cx, cy, r0, r1, w0, w1, a0, turn, n=28):
    """A horn curling in from angle a0 (degrees, screen) through `turn` degrees, radius r0 -> r1, width w0 -> w1."""
    outer, inner, mid = [], [], []
    for i in range(n + 1):
        t = i / n
        a = math.radians(a0 + turn * t)
        r, w = r0 + (r1 - r0) * t, w0 + (w1 - w0) * t
        ca, sa = math.cos(a), math.sin(a)
        outer.append((cx + (r + w / 2) * ca, cy + (r + w / 2) * sa))
        inner.append((cx + (r - w / 2) * ca, cy + (r - w / 2) * sa))
        mid.append((cx + r * ca, cy + r * sa, ca, sa, w))
    return outer + inner[::-1], mid

def flame(x, y, h, outer, core, line, lean=0, flick=0):
    """A flame standing on (x, y), h tall, leaning back by `lean` degrees."""
    w = h * 0.42
    d = ('M 0 0 C %s %s %s %s %s %s C %s %s %s %s %s %s C %s %s %s %s 0 0 Z' % (
        f(-w), f(-h * 0.1), f(-w * 0.9), f(-h * 0.55), f(-w * 0.2 + flick), f(-h),
        f(-w * 0.05), f(-h * 0.7), f(w * 0.5), f(-h * 0.75), f(w * 0.55), f(-h * 0.5),
        f(w * 1.05), f(-h * 0.3), f(w * 0.8), f(-h * 0.05)))
    hc = h * 0.55
    wc = w * 0.5
    dc = ('M 0 %s C %s %s %s %s %s %s C %s %s %s %s 0 %s Z' % (
        f(-h * 0.06), f(-wc), f(-h * 0.12), f(-wc * 0.8), f(-hc * 0.7), f(flick * 0.5), f(-hc),
        f(wc * 1.1), f(-hc * 0.6), f(wc), f(-h * 0.12), f(-h * 0.06)))
    return ('<g transform="translate(%s %s) rotate(%s)"><path d="%s" fill="%s" stroke="%s" stroke-width="3" '
            'stroke-linejoin="round"/><path d="%s" fill="%s"/></g>' % (f(x), f(y), f(-lean), d, outer, line, dc, core))

def eye_domes(P):
    # The frog's eyes sit in bumps on top of the head; the body's outline cuts across their foot.
    return ''.join('<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="4.5"/>' % (
        f(x), f(y), f(r), P['fur'], P['line']) for (x, y, r) in ((1, -25, 12), (19, -23.5, 11)))

def wings(P, pz):
    L = P['line']
    beat = [0, -14, 0, 12][pz['flap'] % 4] + pz['ears'] * 0.6
    out = '<g transform="rotate(%s -14 -8)">' % f(beat)
    out += ('<path d="M -10 -2 C -14 -20 -30 -34 -46 -36 C -42 -30 -44 -26 -48 -22 C -42 -20 -41 -16 -44 -11 '
            'C -37 -10 -35 -6 -36 -1 C -28 -3 -20 -1 -14 6 Z" fill="%s" stroke="%s" stroke-width="4" '
            'stroke-linejoin="round"/>' % (P['limb'], L))
    out += ('<path d="M -16 -4 C -22 -18 -32 -27 -42 -31 C -39 -27 -40 -24 -43 -21 C -38 -19 -37 -15 -39 -11 '
            'C -33 -10 -31 -7 -32 -3 C -26 -4 -21 -3 -16 2 Z" fill="%s"/>' % P['inner'])
    out += ('<path d="M -12 -3 C -18 -20 -30 -32 -46 -36" fill="none" stroke="%s" stroke-width="2.5" '
            'stroke-linecap="round"/></g>' % L)
    return out

def back_spikes(P):
    out = ''
    for deg in (188, 206, 224):
        a = math.radians(deg)
        x, y = 28.5 * math.cos(a), 29.5 * math.sin(a)
        nx, ny = math.cos(a) / 30, math.sin(a) / 31
        l = math.hypot(nx, ny)
        nx, ny = nx / l, ny / l
        tx, ty = -ny, nx
        pts_ = ((x + tx * 5.5, y + ty * 5.5), (x + nx * 11 - tx * 1.5, y + ny * 11 - ty * 1.5), (x - tx * 5.5, y - ty * 5.5))
        out += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>' % (
            pts(pts_), P['belly'], P['line'])
    return out

def dragon_horns(P, swing):
    out = ''
    for (bx, by, s) in ((-7, -27, 0.9), (10, -29, 1.0)):
        out += ('<g transform="translate(%s %s) rotate(%s) scale(%s)"><path d="M -5 3 C -5 -6 -8 -13 -14 -17 '
                'C -5 -16 3 -10 5 1 Z" fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>'
                '<path d="M -9 -12 C -6 -11 -3 -9 -1 -6" fill="none" stroke="%s" stroke-width="1.8" '
                'stroke-linecap="round" opacity="0.5"/></g>'
                % (f(bx), f(by), f(swing * 0.4), f(s), P['horn'], P['line'], P['line']))
    return out

def goat_horn(P, cx, cy, scale, far=False):
    poly_, mid = curl(0, 0, 12.5, 3.2, 9.5, 4, -52, -330)
    out = '<g transform="translate(%s %s) scale(%s)">' % (f(cx), f(cy), f(scale))
    out += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/>' % (
        pts(poly_), P['limb'] if far else P['horn'], P['hornLine'])
    if not far:
        # Ridges across the horn, the classic ram's rings.
        for (x, y, ca, sa, w) in mid[3:-4:3]:
            out += '<path d="M %s %s L %s %s" stroke="%s" stroke-width="1.8" stroke-linecap="round" opacity="0.55"/>' % (
                f(x - ca * w * 0.38), f(y - sa * w * 0.38), f(x + ca * w * 0.38), f(y + sa * w * 0.38), P['hornLine'])
    return out + '</g>'

def goat_ear(P, swing, far=False):
    return ('<g transform="rotate(%s -20 -14)"><path d="M -16 -18 C -26 -22 -38 -18 -43 -10 C -36 -6 -26 -6 -16 -9 Z" '
            'fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/><path d="M -19 -15.5 C -26 -17 -33 -15 '
            '-38 -11 C -32 -9 -26 -9 -19 -11 Z" fill="%s"/></g>' % (f(12 + swing * 1.2), P['limb'] if far else P['fur'],
                                                             P['line'], P['inner']))

def raccoon_ears(P, swing):
    out = ''
    for (cx, cy, base, s) in ((-15, -24, -30, -1), (8, -28, 14, 1)):
        rot = 'rotate(%s %s %s)' % (f(base + swing * s * 0.6), f(cx), f(cy + 8))
        out += ('<g transform="%s"><path d="M %s %s Q %s %s %s %s Q %s %s %s %s Z" fill="%s" stroke="%s" '
                'stroke-width="4" stroke-linejoin="round"/><path d="M %s %s Q %s %s %s %s Q %s %s %s %s Z" fill="%s"/></g>'
                % (rot, f(cx - 11), f(cy + 6), f(cx - 11), f(cy - 13), f(cx), f(cy - 13), f(cx + 11), f(cy - 13), f(cx + 11),
                   f(cy + 6), P['fur'], P['line'], f(cx - 6), f(cy + 5), f(cx - 6), f(cy - 7), f(cx), f(cy - 7),
                   f(cx + 6), f(cy - 7), f(cx + 6), f(cy + 5), P['inner']))
    return out

def new_ears(P, pz):
    sp = P['species']
    if sp == 'frog':
        return eye_domes(P)
    if sp == 'raccoon':
        return raccoon_ears(P, pz['ears'])
    if sp == 'dragon':
        return wings(P, pz) + back_spikes(P) + dragon_horns(P, pz['ears'])
    # goat: the far ear and far horn peek out behind the head
    return ('<g transform="translate(4 -7) rotate(-14 -20 -14)">%s</g>' % goat_ear(P, pz['ears'], far=True)
            + goat_horn(P, 4, -26, 0.62, far=True))

def new_tail(P, ang, frame_no):
    sp, L = P['species'], P['line']
    if sp == 'frog':
        return ''
    if sp == 'raccoon':
        c = lambda t: (2 - 44 * t, -2 - 10 * t * t + 4 * t)
        r = lambda t: 10.5 * math.sin(math.pi * (0.16 + 0.84 * t)) ** 0.55 + 0.01
        out = '<g transform="translate(-22 18) rotate(%s)">' % f(-22 + ang)
        out += '<polygon points="%s" fill="%s"/>' % (pts(tube(c, r, 0, 1, 30)), P['fur'])
        for (t0, t1) in ((0.3, 0.44), (0.58, 0.72), (0.86, 1.0)):
            out += '<polygon points="%s" fill="%s"/>' % (pts(tube(c, r, t0, t1, 8)), P['tip'])
        out += '<polygon points="%s" fill="none" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (
            pts(tube(c, r, 0, 1, 30)), L)
        return out + '</g>'
    if sp == 'dragon':
        c = lambda t: (2 - 28 * t, 2 - 4 * t - 17 * t ** 2.5)
        r = lambda t: 6.5 * (1 - t) + 2.2 * t
        flick = [0, 2, -1, 1][frame_no % 4]
        out = '<g transform="translate(-22 18) rotate(%s)">' % f(-6 + ang * 0.8)
        out += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="4" stroke-linejoin="round"/>' % (
            pts(tube(c, r, 0, 1, 20)), P['fur'], L)
        tx, ty = c(1)
        out += flame(tx, ty + 3, 18, P['tip'], P['flame'], P['accLine'], lean=30, flick=flick)
        return out + '</g>'
    # goat: a short tuft flicked up
    return ('<g transform="translate(-27 4) rotate(%s)"><path d="M 2 -2 C -4 -10 -12 -13 -16 -12 C -13 -6 -7 1 2 4 Z" '
            'fill="%s" stroke="%s" stroke-width="3.5" stroke-linejoin="round"/></g>' % (f(ang * 0.5), P['tip'], L))

def markings(P):
    sp = P.get('species')
    if sp == 'frog':
        return ''.join('<circle cx="%s" cy="%s" r="%s" fill="%s"/>' % (f(x), f(y), f(r), P['tip'])
                       for (x, y, r) in ((-20, -6, 4.2), (-13, -19, 3), (-24, 7, 2.8), (-8, -4, 2.2)))
    if sp == 'dragon':
        return ''.join('<path d="M %s %s Q %s %s %s %s" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round" '
                       'opacity="0.55"/>' % (f(x0), f(y), f(8), f(y + 4), f(x1), f(y - 1), P['accLine'])
                       for (x0, x1, y) in ((-2, 20, 9), (-6, 22, 16), (-3, 19, 22)))
    if sp == 'goat':
        return ('<path d="M -29 -6 C -22 -12 -12 -8 -12 2 C -12 12 -20 18 -28 12 C -30.5 6 -30.5 0 -29 -6 Z" '
                'fill="%s" opacity="0.8"/>' % P['tip'])
    return ''

def magnet(P, x, y, rot=0):
    """A horseshoe magnet hanging from its bend at (x, y), tips down."""
    L, A, S = P['accLine'], P['acc'], P['steel']
    out = '<g transform="translate(%s %s) rotate(%s)">' % (f(x), f(y + 8), f(rot))
    out += '<circle cx="0" cy="-8.6" r="2.2" fill="none" stroke="%s" stroke-width="1.8"/>' % L
    out += ('<path d="M -7.5 9 L -7.5 0 A 7.5 7.5 0 0 1 7.5 0 L 7.5 9 L 2.6 9 L 2.6 0 A 2.6 2.6 0 0 0 -2.6 0 L -2.6 9 Z" '
            'fill="%s" stroke="%s" stroke-width="2.6" stroke-linejoin="round"/>' % (A, L))
    for sx in (-1, 1):
        out += ('<path d="M %s 4.8 L %s 4.8 L %s 9 L %s 9 Z" fill="%s" stroke="%s" stroke-width="2.2" '
                'stroke-linejoin="round"/>' % (f(7.5 * sx), f(2.6 * sx), f(2.6 * sx), f(7.5 * sx), S, L))
    out += ('<path d="M -5.2 1.5 L -5.2 0 A 5.2 5.2 0 0 1 -2.5 -4.5" fill="none" stroke="#ffffff" stroke-width="1.6" '
            'stroke-linecap="round" opacity="0.6"/>')
    return out + '</g>'

# The bugle's tube: mouthpiece, the dip under the belly, the bell (in the body's frame).
HORN_CURVE = ((-23, 9), (-12, 31), (0, 12))

def brass_horn(P):
    """A little bugle on a shoulder strap, its bell facing forward."""
    L, A = P['accLine'], P['acc']
    out = ('<path d="M -29 -8 Q -19 4 -13 20" fill="none" stroke="%s" stroke-width="6.5" stroke-linecap="round"/>'
           '<path d="M -29 -8 Q -19 4 -13 20" fill="none" stroke="%s" stroke-width="3.5" stroke-linecap="round"/>'
           % (P['line'], P['strap']))
    # mouthpiece at the back, the tube dipping under the belly and widening to the bell
    (x0, y0), (x1, y1), (x2, y2) = HORN_CURVE
    c = lambda t: ((1 - t) ** 2 * x0 + 2 * t * (1 - t) * x1 + t * t * x2, (1 - t) ** 2 * y0 + 2 * t * (1 - t) * y1 + t * t * y2)
    r = lambda t: 2 + 1.5 * t + 4.5 * t ** 4
    out += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="2.8" stroke-linejoin="round"/>' % (
        pts(tube(c, r, 0, 1, 18)), A, L)
    a = math.degrees(math.atan2(y2 - y1, x2 - x1))
    out += ('<ellipse cx="%s" cy="%s" rx="2.8" ry="8" transform="rotate(%s %s %s)" fill="%s" stroke="%s" '
            'stroke-width="2.6"/>' % (f(x2), f(y2), f(a), f(x2), f(y2), A, L))
    out += ('<ellipse cx="%s" cy="%s" rx="1.5" ry="5.2" transform="rotate(%s %s %s)" fill="%s"/>'
            % (f(x2 + 0.6), f(y2 - 0.3), f(a), f(x2 + 0.6), f(y2 - 0.3), P['accDeep']))
    out += ('<rect x="%s" y="%s" width="5" height="5" rx="1.4" transform="rotate(-30 %s %s)" fill="%s" stroke="%s" '
            'stroke-width="2"/>' % (f(x0 - 4), f(y0 - 2.5), f(x0), f(y0), A, L))
    out += ('<path d="M %s %s Q %s %s %s %s" fill="none" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round" '
            'opacity="0.7"/>' % (f(x0 + 4), f(y0 + 5), f(x1 + 1), f(y1 - 5), f(x2 - 5), f(y2 - 2)))
    return out

def new_accessory_front(P, pz):
    sp = P['species']
    if sp == 'raccoon':
        return ('<path d="M -17 4 Q -5 14 10 7" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round"/>'
                % P['line']) + magnet(P, -5, 10.5, rot=4 - pz['lean'] * 0.3)
    if sp == 'dragon':
        return flame(-15, 22, 17, P['acc'], '#ffffff' if not P['aura'] else P['tip'], P['accLine'], lean=0) + (
            star(-3, 21.5, 3.2, '#ffffff') if P['aura'] else '')
    if sp == 'goat':
        return brass_horn(P)
    return ''

def new_face(P, pz):
    sp, L, E = P['species'], P['line'], P['eye']
    out = ''
    if sp == 'frog':
        out += '<ellipse cx="-3" cy="-5" rx="5.5" ry="3.4" fill="%s" opacity="0.8"/>' % P['cheek']
        out += ''.join('<ellipse cx="%s" cy="%s" rx="1.5" ry="1.1" fill="%s"/>' % (f(x), f(y), P['nose'])
                       for (x, y) in ((22.5, -9), (27, -8)))
    elif sp == 'raccoon':
        out += ('<path d="M -11 -6 C -10 -17 2 -19 11.5 -13.5 C 18 -18.5 27.5 -17 28 -9 C 28.5 -1 22 3 17 1.5 '
                'C 14.5 0.5 13 -1 11.5 -1 C 10 -1 8 1 3.5 2 C -4 3 -11.5 1 -11 -6 Z" fill="%s"/>' % P['mask'])
        out += '<ellipse cx="21" cy="8" rx="10.5" ry="7.5" fill="%s" stroke="%s" stroke-width="3"/>' % (P['belly'], L)
        out += '<ellipse cx="29.5" cy="5.5" rx="3.6" ry="2.9" fill="%s"/>' % P['nose']
        out += '<ellipse cx="-3" cy="4" rx="5" ry="3" fill="%s" opacity="0.6"/>' % P['cheek']
    elif sp == 'dragon':
        out += '<ellipse cx="22" cy="7" rx="11.5" ry="8.5" fill="%s" stroke="%s" stroke-width="3"/>' % (P['belly'], L)
        out += ''.join('<ellipse cx="%s" cy="%s" rx="1.6" ry="1.2" fill="%s"/>' % (f(x), f(y), P['nose'])
                       for (x, y) in ((26.5, 2.5), (31, 3)))
        out += '<ellipse cx="-6" cy="6" rx="5.5" ry="3.4" fill="%s" opacity="0.6"/>' % P['cheek']
    else:
        out += '<ellipse cx="22" cy="7" rx="11" ry="8" fill="%s" stroke="%s" stroke-width="3"/>' % (P['belly'], L)
        out += '<path d="M 27.5 1.5 Q 31.5 1 31.5 3.5 Q 31 6 28.5 6 Q 26.5 4 27.5 1.5 Z" fill="%s"/>' % P['nose']
        out += '<ellipse cx="-7" cy="2.5" rx="5" ry="3.2" fill="%s" opacity="0.6"/>' % P['cheek']
    out += eyes(P, pz['eyes'])
    m = pz['mouth']
    if sp == 'frog':
        # A frog's grin runs right across the face.
        if m == 'smile':
            out += '<path d="M 3 0 Q 16 12 29 -1" fill="none" stroke="%s" stroke-width="2.8" stroke-linecap="round"/>' % E
        elif m == 'open':
            out += ('<path d="M 4 -1 Q 17 3 29 -2 Q 22 17 4 -1 Z" fill="#b3263a" stroke="%s" stroke-width="2.4" '
                    'stroke-linejoin="round"/><path d="M 10 3.5 Q 16 10 21 5.5 Q 16 4 10 3.5 Z" fill="%s"/>' % (E, P['inner']))
        elif m == 'o':
            out += '<ellipse cx="18" cy="4" rx="4" ry="4.6" fill="#b3263a" stroke="%s" stroke-width="2.2"/>' % E
        elif m == 'grit':
            out += ('<path d="M 5 3 Q 9 -1 13 3 Q 17 7 21 3 Q 25 -1 29 2" fill="none" stroke="%s" stroke-width="2.8" '
                    'stroke-linecap="round"/>' % E)
        return out
    mx, my = (23, 12) if sp == 'raccoon' else (24, 11)
    out += mouth(m, mx, my, E)
    if sp == 'goat':
        out += ('<path d="M 24 13.5 C 25 18 27 22 30 25 C 31 21 32 17 31 12.5 Z" fill="%s" stroke="%s" stroke-width="2.8" '
                'stroke-linejoin="round"/>' % (P['belly'], L))
    return out

def mouth(m, mx, my, E):
    if m == 'smile':
        return '<path d="M %s %s Q %s %s %s %s" fill="none" stroke="%s" stroke-width="2.6" stroke-linecap="round"/>' % (
            f(mx - 6), f(my), f(mx - 1), f(my + 5), f(mx + 4), f(my), E)
    if m == 'open':
        return ('<path d="M %s %s Q %s %s %s %s Z" fill="#b3263a" stroke="%s" stroke-width="2.2" stroke-linejoin="round"/>'
                % (f(mx - 6), f(my - 1), f(mx - 1), f(my + 9), f(mx + 4), f(my - 1), E))
    if m == 'o':
        return '<ellipse cx="%s" cy="%s" rx="3" ry="3.8" fill="#b3263a" stroke="%s" stroke-width="2"/>' % (
            f(mx - 1), f(my + 2), E)
    if m == 'grit':
        return ('<path d="M %s %s Q %s %s %s %s Q %s %s %s %s" fill="none" stroke="%s" stroke-width="2.6" '
                'stroke-linecap="round"/>' % (f(mx - 7), f(my + 2), f(mx - 4), f(my - 1), f(mx - 1), f(my + 2),
                                              f(mx + 2), f(my + 5), f(mx + 5), f(my + 2), E))
    return ''

def overlay(P, pz):
    """Parts in front of the face: the goat's near ear and curled horn."""
    if P.get('species') != 'goat':
        return ''
    return goat_ear(P, pz['ears']) + goat_horn(P, -11, -23, 1.0)

def boot(ex, ey, ang, P):
    # A spring between sole and boot; the sole sits where a plain foot's underside would, so colliders still fit.
    L = P['accLine']
    out = '<g transform="translate(%s %s) rotate(%s)">' % (f(ex + 3), f(ey - 0.5), f(-ang * 0.3))
    out += '<rect x="-8.5" y="1.5" width="17" height="5" rx="2.5" fill="%s" stroke="%s" stroke-width="3"/>' % (P['acc'], L)
    coil = 'M -4 2 L 4 0 L -4 -2 L 4 -4 L -4 -6'
    out += '<path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>' % (
        coil, P['springLine'])
    out += '<path d="%s" fill="none" stroke="%s" stroke-width="2.4" stroke-linecap="round" stroke-linejoin="round"/>' % (
        coil, P['spring'])
    out += ('<path d="M -7 -6.5 L -7 -14 Q -7 -17 -4 -17 L 1 -17 Q 3 -17 3 -14 L 3 -11 Q 10 -11 10 -7.5 Q 10 -5.5 8 -5.5 '
            'L -6 -5.5 Q -7 -5.5 -7 -6.5 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (P['acc'], L))
    out += '<path d="M -6.5 -13 L 2.5 -13" stroke="#ffffff" stroke-width="2.2" stroke-linecap="round"/>'
    out += '<path d="M 4 -8.5 L 7.5 -8.5" stroke="#ffffff" stroke-width="1.6" stroke-linecap="round" opacity="0.7"/>'
    return out + '</g>'

def hoof(ex, ey, ang, P):
    # Centred so its underside lands where a paw's would.
    return ('<g transform="translate(%s %s) rotate(%s)"><path d="M -6 -4 Q 0 -6 6 -4 L 7 4 Q 0 6 -7 4 Z" fill="%s" '
            'stroke="%s" stroke-width="3.5" stroke-linejoin="round"/><path d="M 1 -4 L 1.5 4.5" stroke="%s" '
            'stroke-width="1.8"/></g>' % (f(ex + 1), f(ey + 1.5), f(-ang * 0.3), P['hoof'], P['line'], P['line']))

def figure(P, pz, frame_no):
    L = P['line']
    body = []
    body.append(ears(P, pz['ears'], pz))
    body.append(tail(P, pz['tail'], frame_no))
    body.append(accessory_back(P, pz))
    (ba, bl), (fa, fl) = pz['legs']
    body.append(leg(-9, 23, ba, bl, P))
    body.append(arm(-19, 8, pz['arms'][1], P))
    body.append('<ellipse cx="0" cy="0" rx="30" ry="31" fill="%s" stroke="%s" stroke-width="4.5"/>' % (P['fur'], L))
    body.append('<ellipse cx="8" cy="14" rx="17" ry="14" fill="%s"/>' % P['belly'])
    body.append(markings(P))
    body.append('<ellipse cx="-10" cy="-16" rx="9" ry="5" fill="#ffffff" opacity="0.35" transform="rotate(-30 -10 -16)"/>')
    body.append(accessory_front(P, pz))
    body.append(face(P, pz))
    body.append(overlay(P, pz))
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
