#!/usr/bin/env python3
"""Draws the enemies' frames as SVG, and their animator controllers.

Usage: enemies.py SPRITEDIR [ANIMATORDIR]
  SPRITEDIR gets <creature>/<frame>.svg for walker (walk1-4, die), bat, wasp, crow and bird (fly1-3, die),
  shooter_fly (fly1-3, die), shooter_walk (walk1-4, die), jumper (idle, jump1-2, die), chaser (idle, run1-4, die),
  riser_att (hide, rise, fly1-2, attack, die) and riser_shot (hide, hide_shoot, rise, fly1-2, shoot, die),
  and bullets/shot.svg and bullets/orb.svg (32 x 32, half a unit);
  ANIMATORDIR (optional) gets <creature>.json.

Every frame is 96 x 96, shown 1.5 units square (64 px per unit). Each creature keeps one palette with an
outline in a dark tone of its own colour; angry brows, spikes or fangs on all of them so none can be
mistaken for a pickup. Light comes from the top left, whichever way the creature faces.
"""
import json, math, os, sys

W = H = 96
GROUND = 93
SHADOW = '#120c30'
STAR, STAR_LINE = '#ffe066', '#c48a00'
ST_HI, ST, ST_SH = '#f2f5fb', '#c3cbe0', '#8a93b5'


def f(v):
    return ('%.2f' % v).rstrip('0').rstrip('.')


def P(points):
    return ' '.join('%s,%s' % (f(x), f(y)) for x, y in points)


def path_of(points, close=True):
    d = 'M ' + ' L '.join('%s %s' % (f(x), f(y)) for x, y in points)
    return d + (' Z' if close else '')


def svg(body, defs='', w=W, h=H):
    d = '<defs>%s</defs>' % defs if defs else ''
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s\n%s</svg>\n'
            % (w, h, w, h, d, body))


def star(cx, cy, r, rot=0):
    pts = []
    for i in range(10):
        rr = r if i % 2 == 0 else r * 0.45
        a = math.radians(rot + i * 36 - 90)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return '<polygon points="%s" fill="%s" stroke="%s" stroke-width="1.8" stroke-linejoin="round"/>\n' % (
        P(pts), STAR, STAR_LINE)


def dizzy(stars):
    """The stars that circle a knocked-out head; a faint ring ties them together."""
    out = ''
    if len(stars) > 1:
        (x0, y0, _), (x1, y1, _) = stars[0], stars[-1]
        cx, cy = (x0 + x1) / 2, (y0 + y1) / 2 + 3
        out += '<ellipse cx="%s" cy="%s" rx="%s" ry="5" fill="none" stroke="#ffffff" stroke-width="2" opacity="0.6"/>\n' % (
            f(cx), f(cy), f(abs(x1 - x0) / 2 + 4))
    for i, (x, y, r) in enumerate(stars):
        out += star(x, y, r, rot=i * 17)
    return out


def gloss(cx, cy, rx, ry, rot=-35, op=0.4):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="%s" transform="rotate(%s %s %s)"/>\n' % (
        f(cx), f(cy), f(rx), f(ry), f(op), f(rot), f(cx), f(cy))


def eye(cx, cy, rx, ry, look, line, pupil='#1f1236', sclera='#ffffff', iris=None):
    out = '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="2.4"/>\n' % (
        f(cx), f(cy), f(rx), f(ry), sclera, line)
    px, py = cx + look[0], cy + look[1]
    if iris:
        out += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>\n' % (f(px), f(py), f(min(rx, ry) * 0.72), iris)
    out += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>\n' % (f(px), f(py), f(min(rx, ry) * (0.42 if iris else 0.55)), pupil)
    out += '<circle cx="%s" cy="%s" r="%s" fill="#ffffff"/>\n' % (f(px - rx * 0.3), f(py - ry * 0.32), f(min(rx, ry) * 0.24))
    return out


def brow(x_out, y_out, x_in, y_in, colour, w=4):
    """A brow running from high at the outer end down to the inner one, which is what makes a face cross."""
    return '<path d="M %s %s L %s %s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>\n' % (
        f(x_out), f(y_out), f(x_in), f(y_in), colour, f(w))


def x_eye(cx, cy, r, colour, w=3):
    return '<path d="M %s %s L %s %s M %s %s L %s %s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>\n' % (
        f(cx - r), f(cy - r), f(cx + r), f(cy + r), f(cx + r), f(cy - r), f(cx - r), f(cy + r), colour, f(w))


def spiral_eye(cx, cy, r, colour, w=1.9):
    pts = []
    turns = 1.6
    for i in range(0, 41):
        t = i / 40.0
        a = t * turns * 2 * math.pi
        pts.append((cx + r * t * math.cos(a), cy + r * t * math.sin(a)))
    out = '<circle cx="%s" cy="%s" r="%s" fill="#ffffff" stroke="%s" stroke-width="2.2"/>\n' % (f(cx), f(cy), f(r + 1.5), colour)
    return out + '<path d="%s" fill="none" stroke="%s" stroke-width="%s" stroke-linecap="round"/>\n' % (
        path_of(pts, False), colour, f(w))


def limb(x0, y0, x1, y1, colour, line, w):
    d = 'M %s %s L %s %s' % (f(x0), f(y0), f(x1), f(y1))
    return ('<path d="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>'
            '<path d="%s" stroke="%s" stroke-width="%s" stroke-linecap="round"/>\n' % (d, line, f(w + 4), d, colour, f(w)))


def ellipse_band(rx, ry, a, b, n=10):
    """The part of an ellipse (centred at 0, 0) between x = a and x = b, as a polygon: stripes without a clipPath."""
    a, b = max(a, -rx), min(b, rx)
    top, bot = [], []
    for i in range(n + 1):
        x = a + (b - a) * i / n
        h = ry * math.sqrt(max(0.0, 1 - (x / rx) ** 2))
        top.append((x, -h))
        bot.append((x, h))
    return top + list(reversed(bot))


# ================================================================ walker: spiky-shelled hedgehog beetle, faces left
WK = dict(shell_hi='#b47cf0', shell='#8a4fd6', shell_dk='#5e2ea6', line='#3b2a78', under='#4a2a7a',
          face='#f6b26b', face_dk='#d98a45', snout='#ffd9a8', nose='#2b1836', leg='#5b3594')


def walker(frame):
    C = WK
    L = C['line']
    die = frame == 'die'
    phase = {'walk1': 0, 'walk2': 1, 'walk3': 2, 'walk4': 3}.get(frame, 0)
    ph = phase * math.pi / 2
    bob = 0 if die else -2.0 * abs(math.sin(ph))
    defs = ('<radialGradient id="shell" cx="40" cy="44" r="46" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.5" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</radialGradient>' % (C['shell_hi'], C['shell'], C['shell_dk']))
    b = '<ellipse cx="50" cy="%s" rx="%s" ry="3.5" fill="%s" opacity="0.3"/>\n' % (f(GROUND - 1), '38' if die else '33', SHADOW)
    body = ''
    # legs: pairs (0, 2) and (1, 3) step in turn; forward is to the left
    legs = ''
    for i, hx in enumerate((28, 44, 60, 76)):
        p = ph + (0 if i % 2 == 0 else math.pi)
        swing = -16 * math.cos(p)             # degrees, negative = reaching forward (left)
        lift = max(0.0, math.sin(p)) * 4.5
        if die:
            swing, lift = (-40 if i < 2 else 40), 1.5
        a = math.radians(swing)
        ln = 11 - lift * 0.5
        fx, fy = hx + ln * math.sin(a), 81 + ln * math.cos(a) - lift
        legs += limb(hx, 80, fx, fy, C['leg'], L, 6.5)
        legs += '<ellipse cx="%s" cy="%s" rx="5.5" ry="3.4" fill="%s" stroke="%s" stroke-width="3"/>\n' % (
            f(fx - 1.5), f(fy + 1), C['leg'], L)
    body += legs
    # spikes, behind the shell; the lit half is pale
    cx, cy, rx, ry = 53, 79, 32, 40
    spikes = ''
    for k, deg in enumerate((-166, -140, -114, -90, -66, -42, -20)):
        a0, a1, am = math.radians(deg - 9), math.radians(deg + 9), math.radians(deg)
        p0 = (cx + rx * math.cos(a0), cy + ry * math.sin(a0))
        p1 = (cx + rx * math.cos(a1), cy + ry * math.sin(a1))
        out = 1.33 if not die else 1.22
        tip = (cx + rx * out * math.cos(am), cy + ry * out * math.sin(am))
        spikes += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3.6" stroke-linejoin="round"/>\n' % (
            P([p0, tip, p1]), ST, L)
        mid = ((p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2)
        spikes += '<polygon points="%s" fill="%s"/>\n' % (P([mid, (tip[0] * 0.9 + mid[0] * 0.1, tip[1] * 0.9 + mid[1] * 0.1),
                                                           p1 if deg < -90 else p0]), ST_HI if deg < -60 else ST_SH)
    body += spikes
    # shell: a dome with a dark rim along the underside
    body += ('<path d="M %s 80 A %s %s 0 0 1 %s 80 Q %s 86 %s 80 Z" fill="url(#shell)" stroke="%s" stroke-width="4" '
             'stroke-linejoin="round"/>\n' % (f(cx - rx), f(rx), f(ry), f(cx + rx), f(cx), f(cx - rx), L))
    body += '<path d="M %s 77 Q %s 83 %s 77" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>\n' % (
        f(cx - rx + 4), f(cx), f(cx + rx - 4), C['under'])
    for d in ('M 44 44 Q 52 58 50 76', 'M 64 44 Q 70 58 70 76'):
        body += '<path d="%s" fill="none" stroke="%s" stroke-width="2.6" stroke-linecap="round" opacity="0.7"/>\n' % (
            d, C['shell_dk'])
    body += gloss(40, 52, 9, 5, -40, 0.45)
    # head, in front of the shell, facing left
    body += '<ellipse cx="24" cy="69" rx="16" ry="14" fill="%s" stroke="%s" stroke-width="4"/>\n' % (C['face'], L)
    body += '<ellipse cx="28" cy="77" rx="10" ry="4.5" fill="%s" opacity="0.6"/>\n' % C['face_dk']
    body += '<ellipse cx="10" cy="73" rx="9" ry="6.8" fill="%s" stroke="%s" stroke-width="3.2"/>\n' % (C['snout'], L)
    body += '<ellipse cx="3.8" cy="71" rx="3.4" ry="2.9" fill="%s"/>\n' % C['nose']
    body += '<circle cx="2.8" cy="70" r="1" fill="#ffffff" opacity="0.8"/>\n'
    if die:
        body += x_eye(22, 63, 4.2, C['nose'], 3.2)
        body += '<path d="M 7 79 Q 10 86 14 80" fill="#ff6f8a" stroke="%s" stroke-width="2" stroke-linejoin="round"/>\n' % C['nose']
    else:
        body += eye(22, 63, 6, 7, (-2.2, 0.8), L, C['nose'])
        body += brow(30, 53.5, 16, 57.5, L, 4.2)
        # two fangs under the snout
        for x in (8, 13.5):
            body += '<polygon points="%s" fill="#ffffff" stroke="%s" stroke-width="1.8" stroke-linejoin="round"/>\n' % (
                P([(x - 2.2, 78.5), (x + 2.2, 78.5), (x, 83.5)]), L)
    body += gloss(18, 60, 5, 3, -30, 0.35)
    if die:
        t = 'translate(52 %s) scale(1.04 0.74) translate(-50 -%s)' % (f(GROUND), f(GROUND))
        b += '<g transform="%s">%s</g>\n' % (t, body)
        b += dizzy([(22, 36, 5.5), (44, 30, 6.5), (66, 36, 5.5)])
    else:
        b += '<g transform="translate(0 %s)">%s</g>\n' % (f(bob), body)
    return svg(b, defs)


# ================================================================ bat: faces right, flaps
BT = dict(body_hi='#a07ae6', body='#7a52c7', body_dk='#5a3596', line='#2e1a5c', wing='#5a3596', wing_hi='#7f58c2',
          bone='#9f80e0', ear_in='#ff8fb8', eye='#ffe066', belly='#9d7ae0')


def bat_wing(ax, ay, rot, sy, mirror, C, scale=1.0):
    d = ('M 0 -4 Q 10 -16 20 -15 L 38 -13 Q 30 -4 34 7 Q 26 3 22 12 Q 14 5 8 11 Q 4 6 0 7 Z')
    t = 'translate(%s %s) scale(%s %s) rotate(%s) scale(1 %s)' % (f(ax), f(ay), f(-scale if mirror else scale), f(scale),
                                                                  f(rot), f(sy))
    g = '<path d="%s" fill="%s" stroke="%s" stroke-width="3.6" stroke-linejoin="round"/>' % (d, C['wing'], C['line'])
    g += '<path d="M 3 -3 Q 11 -12 20 -12 L 34 -11 Q 22 -8 6 0 Z" fill="%s"/>' % C['wing_hi']
    g += ('<path d="M 20 -14 L 33 5 M 20 -14 L 21.5 10 M 19 -13 L 8 9" fill="none" stroke="%s" stroke-width="2" '
          'stroke-linecap="round"/>' % C['bone'])
    g += '<circle cx="20" cy="-14.5" r="2.2" fill="%s"/>' % C['bone']
    return '<g transform="%s">%s</g>\n' % (t, g)


def bat(frame):
    C = BT
    L = C['line']
    die = frame == 'die'
    rot, sy, bob = {'fly1': (-38, 1.0, 2), 'fly2': (0, 0.85, 0), 'fly3': (34, 0.8, -3), 'die': (48, 0.7, 0)}[frame]
    defs = ('<radialGradient id="fur" cx="42" cy="40" r="26" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.6" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</radialGradient>' % (C['body_hi'], C['body'], C['body_dk']))
    g = ''
    # far wing (left) is a touch smaller: the bat is turned a little to the right
    g += bat_wing(38, 50, rot, sy, True, C, 0.8)
    g += bat_wing(61, 50, rot, sy, False, C, 0.88)
    # ears
    for (p0, tip, p1) in (((36, 38), (38, 17), (48, 33)), ((54, 33), (64, 16), (65, 39))):
        g += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3.6" stroke-linejoin="round"/>\n' % (
            P([p0, tip, p1]), C['body'], L)
        mx, my = (p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2
        g += '<polygon points="%s" fill="%s"/>\n' % (P([(mx + (p0[0] - mx) * 0.5, my + (p0[1] - my) * 0.5),
                                                     (tip[0] + (mx - tip[0]) * 0.3, tip[1] + (my - tip[1]) * 0.3),
                                                     (mx + (p1[0] - mx) * 0.5, my + (p1[1] - my) * 0.5)]), C['ear_in'])
    # feet
    for x in (45, 55):
        g += '<path d="M %s 64 L %s 70 M %s 70 L %s 72 M %s 70 L %s 72" stroke="%s" stroke-width="3" stroke-linecap="round"/>\n' % (
            f(x), f(x), f(x), f(x - 2.5), f(x), f(x + 2.5), L)
    g += '<ellipse cx="50" cy="50" rx="19" ry="18" fill="url(#fur)" stroke="%s" stroke-width="4"/>\n' % L
    g += '<ellipse cx="54" cy="58" rx="10" ry="7" fill="%s" opacity="0.7"/>\n' % C['belly']
    g += '<path d="M 48 27 Q 50 22 54 25 Q 51 26 50 30" fill="%s" stroke="%s" stroke-width="2.5" stroke-linejoin="round"/>\n' % (
        C['body'], L)
    g += gloss(41, 40, 6, 3.5, -35, 0.45)
    # face, turned right
    if die:
        g += x_eye(49, 46, 4, L, 3.2)
        g += x_eye(62, 46, 4, L, 3.2)
        g += '<path d="M 52 57 Q 56 54 60 57" fill="none" stroke="%s" stroke-width="2.6" stroke-linecap="round"/>\n' % L
        g += '<path d="M 55 56 Q 56 63 59 60 L 58.5 56" fill="#ff6f8a" stroke="%s" stroke-width="1.8" stroke-linejoin="round"/>\n' % L
    else:
        g += eye(49, 46, 5, 5.6, (1.6, 0.6), L, '#1f1236', C['eye'])
        g += eye(62, 46, 5, 5.6, (1.6, 0.6), L, '#1f1236', C['eye'])
        g += brow(43, 38, 53, 42, L, 3.8)
        g += brow(68, 38.5, 58, 42, L, 3.8)
        g += '<path d="M 51 55 Q 56.5 60 62 55" fill="#8f1a3e" stroke="%s" stroke-width="2.4" stroke-linejoin="round"/>\n' % L
        for x in (53.5, 59.5):
            g += '<polygon points="%s" fill="#ffffff" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>\n' % (
                P([(x - 1.8, 55.6), (x + 1.8, 55.6), (x, 60.5)]), L)
    if die:
        b = '<g transform="rotate(18 50 54) translate(0 4)">%s</g>\n' % g
        b += dizzy([(34, 14, 5), (54, 10, 6), (74, 16, 5)])
    else:
        b = '<g transform="translate(0 %s)">%s</g>\n' % (f(bob), g)
    return svg(b, defs)


# ================================================================ wasp: faces left
WS = dict(yellow='#ffc21a', yellow_hi='#ffe066', yellow_dk='#e09a00', stripe='#3b2a78', line='#3b2a78',
          wing='#e4f7ff', sting='#5a5f82', head='#ffb020')


def wasp(frame):
    C = WS
    L = C['line']
    die = frame == 'die'
    wrot, bob = {'fly1': (28, 0), 'fly2': (72, 2), 'fly3': (4, -2), 'die': (120, 0)}[frame]
    defs = ('<linearGradient id="abd" x1="0" y1="-15" x2="0" y2="15" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</linearGradient>' % (C['yellow_hi'], C['yellow'], C['yellow_dk']))
    g = ''
    # far wing
    for (ax, ay, extra, rx, ry, op) in ((47, 40, 22, 6, 15, 0.55), (43, 41, 0, 7.5, 19, 0.75)):
        t = 'translate(%s %s) rotate(%s)' % (f(ax), f(ay), f(wrot + extra))
        g += ('<g transform="%s"><ellipse cx="0" cy="%s" rx="%s" ry="%s" fill="%s" fill-opacity="%s" stroke="%s" '
              'stroke-width="3"/><path d="M 0 -3 L 0 %s" stroke="%s" stroke-width="1.5" opacity="0.5"/>'
              '<ellipse cx="-2" cy="%s" rx="2" ry="%s" fill="#ffffff" opacity="0.8"/></g>\n'
              % (t, f(-ry + 2), f(rx), f(ry), C['wing'], f(op), L, f(-2 * ry + 6), L, f(-ry), f(ry * 0.5)))
    # legs dangling from the thorax
    for i, x in enumerate((36, 42, 48)):
        sw = (-3, 0, 4)[i] if not die else (-10, 0, 10)[i]
        g += limb(x, 56, x + sw, 67, '#3b2a78', L, 1.6)
    # abdomen, stinger at the back
    ab = ''
    ab += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>' % (
        P([(19, -3.5), (33, 1), (19, 4)]), C['sting'], L)
    ab += '<path d="M 21 -2 L 29 0.6" stroke="#ffffff" stroke-width="1.5" stroke-linecap="round" opacity="0.6"/>'
    ab += '<ellipse cx="0" cy="0" rx="22" ry="15" fill="url(#abd)" stroke="%s" stroke-width="4"/>' % L
    for a0, a1 in ((-9, -3), (3, 9), (14, 19)):
        ab += '<polygon points="%s" fill="%s"/>' % (P(ellipse_band(20, 13, a0, a1)), C['stripe'])
    ab += '<ellipse cx="0" cy="0" rx="22" ry="15" fill="none" stroke="%s" stroke-width="4"/>' % L
    ab += '<ellipse cx="-9" cy="-8" rx="6" ry="3" fill="#ffffff" opacity="0.5" transform="rotate(-15 -9 -8)"/>'
    g += '<g transform="translate(64 58) rotate(22)">%s</g>\n' % ab
    # thorax and head
    g += '<ellipse cx="42" cy="50" rx="12" ry="11" fill="%s" stroke="%s" stroke-width="4"/>\n' % (C['yellow'], L)
    g += '<path d="M 36 43 Q 44 40 50 46" fill="none" stroke="%s" stroke-width="4" stroke-linecap="round"/>\n' % C['stripe']
    # antennae sweep forward
    for (x0, y0, cx1, cy1, x1, y1) in ((24, 36, 20, 24, 12, 22), (30, 36, 30, 22, 22, 16)):
        g += '<path d="M %s %s Q %s %s %s %s" fill="none" stroke="%s" stroke-width="2.6" stroke-linecap="round"/>\n' % (
            f(x0), f(y0), f(cx1), f(cy1), f(x1), f(y1), L)
        g += '<circle cx="%s" cy="%s" r="2.6" fill="%s"/>\n' % (f(x1), f(y1), L)
    g += '<circle cx="25" cy="47" r="14" fill="%s" stroke="%s" stroke-width="4"/>\n' % (C['head'], L)
    g += gloss(20, 40, 5, 3, -35, 0.5)
    if die:
        g += x_eye(20, 46, 4, L, 3.2)
        g += '<path d="M 14 56 Q 18 53 22 56" fill="none" stroke="%s" stroke-width="2.4" stroke-linecap="round"/>\n' % L
    else:
        g += eye(20, 46, 5.5, 6.5, (-2, 0.6), L, '#1f1236', '#ffffff', '#e8384f')
        g += brow(28.5, 37.5, 14, 41.5, L, 4)
        # mandibles
        g += '<path d="M 11 55 Q 14 60 18 57 M 16 57 Q 19 62 22 58" fill="none" stroke="%s" stroke-width="2.6" stroke-linecap="round"/>\n' % L
    if die:
        b = '<g transform="rotate(180 48 52) translate(0 -6)">%s</g>\n' % g
        b += dizzy([(28, 14, 5), (48, 9, 6), (68, 14, 5)])
    else:
        b = '<g transform="translate(0 %s)">%s</g>\n' % (f(bob), g)
    return svg(b, defs)


# ================================================================ crow: faces right, flies alongside
CR = dict(body_hi='#6a63a6', body='#45407a', body_dk='#2e2a58', line='#1c1736', beak='#ffb020', beak_dk='#e07b00',
          beak_line='#7a3a00', iris='#e8384f', wing='#3a356c', wing_hi='#5d5790')


def crow_wing(ax, ay, rot, sy, C, fill, scale=1.0):
    d = ('M 0 -2 C -8 -12 -26 -15 -42 -11 L -47 -6 L -37 -4 L -44 1 L -33 2 L -38 7 L -26 6 L -28 10 Q -12 11 0 7 Z')
    t = 'translate(%s %s) rotate(%s) scale(%s %s)' % (f(ax), f(ay), f(rot), f(scale), f(sy * scale))
    g = '<path d="%s" fill="%s" stroke="%s" stroke-width="3.6" stroke-linejoin="round"/>' % (d, fill, C['line'])
    g += '<path d="M -4 -3 C -12 -10 -24 -11 -36 -9" fill="none" stroke="%s" stroke-width="2.4" stroke-linecap="round"/>' % C['wing_hi']
    g += ('<path d="M -22 -2 L -34 -1 M -18 2 L -27 4" fill="none" stroke="%s" stroke-width="1.8" stroke-linecap="round" '
          'opacity="0.8"/>' % C['body_dk'])
    return '<g transform="%s">%s</g>\n' % (t, g)


def crow(frame):
    C = CR
    L = C['line']
    die = frame == 'die'
    rot, sy, bob = {'fly1': (52, 1.0, 2), 'fly2': (8, 0.9, 0), 'fly3': (-34, 0.85, -3), 'die': (70, 0.8, 0)}[frame]
    defs = ('<radialGradient id="crow" cx="38" cy="40" r="40" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.55" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</radialGradient>' % (C['body_hi'], C['body'], C['body_dk']))
    g = ''
    g += crow_wing(50, 46, rot - 8, sy, C, C['body_dk'], 0.85)     # far wing
    # tail fan
    for ang in (-14, 0, 14):
        t = 'rotate(%s 26 56)' % f(ang)
        g += ('<path d="M 28 52 L 6 52 L 2 56 L 6 60 L 28 61 Z" fill="%s" stroke="%s" stroke-width="3.4" '
              'stroke-linejoin="round" transform="%s"/>\n' % (C['wing'], L, t))
    # feet tucked under
    g += '<path d="M 46 68 L 42 74 M 42 74 L 38 75 M 42 74 L 42 78 M 52 69 L 49 75 M 49 75 L 45 76 M 49 75 L 49 79" ' \
         'stroke="%s" stroke-width="2.6" stroke-linecap="round"/>\n' % C['beak_dk']
    g += '<ellipse cx="44" cy="56" rx="23" ry="15" fill="url(#crow)" stroke="%s" stroke-width="4" transform="rotate(-12 44 56)"/>\n' % L
    # head with a ruffled crest
    for (p0, tip, p1) in (((58, 28), (54, 17), (63, 25)), ((63, 26), (63, 13), (69, 25)), ((68, 26), (73, 16), (74, 28))):
        g += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>\n' % (
            P([p0, tip, p1]), C['body'], L)
    g += '<circle cx="66" cy="40" r="15" fill="url(#crow)" stroke="%s" stroke-width="4"/>\n' % L
    # beak, a little open
    g += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>\n' % (
        P([(75, 37.5), (94, 43), (77, 46)]), C['beak'], C['beak_line'])
    g += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>\n' % (
        P([(76, 47), (89, 47.5), (75.5, 52)]), C['beak_dk'], C['beak_line'])
    g += '<path d="M 78 40 L 88 42.5" stroke="#fff2a8" stroke-width="1.8" stroke-linecap="round" opacity="0.9"/>\n'
    g += gloss(58, 32, 5, 3, -35, 0.4)
    if die:
        g += '<ellipse cx="68" cy="38" rx="5.6" ry="6" fill="#ffffff" stroke="%s" stroke-width="2.4"/>\n' % L
        # the whole bird tumbles by 42 degrees; turn the cross back so it stays an X
        g += '<g transform="rotate(-42 68 38)">%s</g>' % x_eye(68, 38, 3, L, 2.8)
    else:
        g += eye(68, 38, 5.6, 6, (1.8, 0.4), L, '#1c1736', '#ffffff', C['iris'])
        g += brow(60, 29.5, 76, 33, L, 4.4)
    g += crow_wing(48, 48, rot, sy, C, C['wing'])      # near wing on top
    g += gloss(36, 48, 7, 3.5, -20, 0.25)
    if die:
        b = '<g transform="rotate(42 48 52) translate(-2 4)">%s</g>\n' % g
        # loose feathers drifting off
        for (x, y, a) in ((8, 24, -30), (62, 86, 20)):
            b += ('<path d="M %s %s q 5 -8 12 -6 q -3 7 -12 6 Z" fill="%s" stroke="%s" stroke-width="2.2" '
                  'stroke-linejoin="round" transform="rotate(%s %s %s)"/>\n' % (f(x), f(y), C['wing'], L, f(a), f(x), f(y)))
        b += dizzy([(30, 12, 5), (50, 8, 6), (70, 12, 5)])
    else:
        b = '<g transform="translate(0 %s)">%s</g>\n' % (f(bob), g)
    return svg(b, defs)


# ================================================================ bird: red, spiky, charges (drawn facing right)
BD = dict(hi='#ff7a7f', body='#ee3b4c', dk='#b81f37', line='#5a1030', spike='#8f1a2e', belly='#ffd7b5',
          beak='#ffc21a', beak_dk='#e09a00', beak_line='#8a4a00')


def bird_wing(ax, ay, rot, sy, C, fill, scale=1.0):
    d = 'M 0 -2 C -6 -10 -18 -11 -24 -4 L -20 -1 L -24 4 L -16 4 L -18 9 Q -7 10 0 6 Z'
    t = 'translate(%s %s) rotate(%s) scale(%s %s)' % (f(ax), f(ay), f(rot), f(scale), f(sy * scale))
    g = '<path d="%s" fill="%s" stroke="%s" stroke-width="3.4" stroke-linejoin="round"/>' % (d, fill, C['line'])
    g += '<path d="M -3 -3 C -8 -8 -15 -8 -20 -4" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round" opacity="0.8"/>' % C['hi']
    return '<g transform="%s">%s</g>\n' % (t, g)


def bird(frame):
    C = BD
    L = C['line']
    die = frame == 'die'
    rot, sy, bob = {'fly1': (50, 1.0, 2), 'fly2': (6, 0.9, 0), 'fly3': (-36, 0.85, -2), 'die': (-50, 0.8, 0)}[frame]
    defs = ('<radialGradient id="red" cx="36" cy="40" r="36" gradientUnits="userSpaceOnUse">'
            '<stop offset="0" stop-color="%s"/><stop offset="0.5" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
            '</radialGradient>' % (C['hi'], C['body'], C['dk']))
    cx, cy, r = 46, 54, 24
    g = ''
    g += bird_wing(50, 50, rot - 10, sy, C, C['dk'], 0.85)
    # tail feathers
    for ang in (-22, 0, 22):
        g += ('<path d="M 26 52 L 8 50 L 4 55 L 8 60 L 26 60 Z" fill="%s" stroke="%s" stroke-width="3.2" '
              'stroke-linejoin="round" transform="rotate(%s 26 56)"/>\n' % (C['dk'], L, f(ang)))
    # spikes all over the back and crown
    for deg, ln in ((-200, 1.38), (-178, 1.42), (-155, 1.45), (-132, 1.5), (-108, 1.55), (-86, 1.6), (-64, 1.45)):
        a0, a1, am = math.radians(deg - 10), math.radians(deg + 10), math.radians(deg)
        p0 = (cx + r * 0.95 * math.cos(a0), cy + r * 0.95 * math.sin(a0))
        p1 = (cx + r * 0.95 * math.cos(a1), cy + r * 0.95 * math.sin(a1))
        tip = (cx + r * ln * math.cos(am), cy + r * ln * math.sin(am))
        g += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3.2" stroke-linejoin="round"/>\n' % (
            P([p0, tip, p1]), C['spike'], L)
        g += '<polygon points="%s" fill="%s" opacity="0.7"/>\n' % (
            P([((p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2), (tip[0] * 0.85 + p0[0] * 0.15, tip[1] * 0.85 + p0[1] * 0.15), p0]), C['dk'])
    g += '<path d="M 52 82 L 50 88 M 50 88 L 46 89 M 50 88 L 51 91 M 58 81 L 57 87 M 57 87 L 53 88 M 57 87 L 58 90" ' \
         'stroke="%s" stroke-width="2.6" stroke-linecap="round"/>\n' % C['beak_dk']
    g += '<circle cx="%s" cy="%s" r="%s" fill="url(#red)" stroke="%s" stroke-width="4"/>\n' % (f(cx), f(cy), f(r), L)
    g += '<ellipse cx="56" cy="64" rx="12" ry="10" fill="%s"/>\n' % C['belly']
    g += gloss(36, 40, 7, 4, -35, 0.45)
    # beak: wide and open, with a row of teeth
    g += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>\n' % (
        P([(64, 49), (88, 54), (66, 58)]), C['beak'], C['beak_line'])
    g += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>\n' % (
        P([(66, 59.5), (82, 60), (65, 65)]), C['beak_dk'], C['beak_line'])
    if not die:
        for x in (69, 73.5, 78):
            g += '<polygon points="%s" fill="#ffffff" stroke="%s" stroke-width="1.2" stroke-linejoin="round"/>\n' % (
                P([(x - 2, 57.2 - (x - 66) * 0.05), (x + 2, 57 - (x - 66) * 0.1), (x, 60)]), C['beak_line'])
    g += '<path d="M 67 52 L 80 54" stroke="#fff2a8" stroke-width="1.8" stroke-linecap="round"/>\n'
    if die:
        g += spiral_eye(53, 45, 4.4, L)
        g += spiral_eye(65, 45, 4.4, L)
    else:
        g += eye(53, 46, 5.5, 6.5, (1.8, 0.8), L, '#2a0a14')
        g += eye(65, 46, 5, 6.2, (1.8, 0.8), L, '#2a0a14')
        # one heavy V of a brow
        g += ('<path d="M 45 36 L 59 42 L 71 37" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" '
              'stroke-linejoin="round"/>\n' % L)
    g += bird_wing(44, 60, rot, sy, C, C['body'])
    if die:
        b = '<g transform="rotate(-28 48 54) translate(-2 4)">%s</g>\n' % g
        b += ('<path d="M 80 20 q 5 -8 12 -6 q -3 7 -12 6 Z" fill="%s" stroke="%s" stroke-width="2.2" stroke-linejoin="round"/>\n'
              % (C['dk'], L))
        b += dizzy([(30, 10, 5), (50, 6, 6), (70, 10, 5)])
    else:
        b = '<g transform="translate(0 %s)">%s</g>\n' % (f(bob), g)
    return svg(b, defs)


# ================================================================ pieces shared by the shooters, jumper, chaser and risers
EARTH, EARTH_RIM, EARTH_DK, EARTH_LT, ROOT = '#c0824a', '#a86a3c', '#98602f', '#dba36c', '#7a4a26'
GRASS, GRASS_SH = '#5cc443', '#3f9e3c'
WORLD_LINE = '#3b2a78'
HOT_CORE, HOT, HOT_RED = '#fff2a8', '#ffb020', '#ff5a2a'
PUFF = '#ffffff'


def shadow(cx, rx):
    return '<ellipse cx="%s" cy="%s" rx="%s" ry="3.5" fill="%s" opacity="0.3"/>\n' % (f(cx), f(GROUND - 1), f(rx), SHADOW)


def lin_grad(gid, stops):
    """A top-to-bottom gradient across the shape's own box, so one id serves every barrel or mound in a frame."""
    s = ''.join('<stop offset="%s" stop-color="%s"/>' % (f(o), c) for o, c in stops)
    return '<linearGradient id="%s" x1="0" y1="0" x2="0" y2="1">%s</linearGradient>' % (gid, s)


def rad_grad(gid, cx, cy, r, stops):
    """A radial gradient in the coordinates of the shape that uses it (nanosvg gets the bounding-box kind wrong)."""
    s = ''.join('<stop offset="%s" stop-color="%s"/>' % (f(o), c) for o, c in stops)
    return '<radialGradient id="%s" cx="%s" cy="%s" r="%s" gradientUnits="userSpaceOnUse">%s</radialGradient>' % (
        gid, f(cx), f(cy), f(r), s)


STEEL_GRAD = lin_grad('steel', [(0, ST_HI), (0.45, ST), (1, ST_SH)])
EARTH_GRAD = lin_grad('earth', [(0, EARTH_LT), (0.35, EARTH), (1, EARTH_RIM)])


def spikes_on(cx, cy, rx, ry, spikes, fill, line, lit, shade, half=9, sw=3.4):
    """Spikes standing out of an ellipse at (angle, reach) pairs; the facet turned to the top left is lit."""
    s = ''
    for deg, out in spikes:
        a0, a1, am = math.radians(deg - half), math.radians(deg + half), math.radians(deg)
        p0 = (cx + rx * math.cos(a0), cy + ry * math.sin(a0))
        p1 = (cx + rx * math.cos(a1), cy + ry * math.sin(a1))
        tip = (cx + rx * out * math.cos(am), cy + ry * out * math.sin(am))
        s += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="%s" stroke-linejoin="round"/>\n' % (
            P([p0, tip, p1]), fill, line, f(sw))
        mid = ((p0[0] + p1[0]) / 2, (p0[1] + p1[1]) / 2)
        near, far = (p0, p1) if p0[0] + p0[1] < p1[0] + p1[1] else (p1, p0)
        facing = math.cos(am) + math.sin(am) < 0.5
        t2 = (tip[0] * 0.88 + mid[0] * 0.12, tip[1] * 0.88 + mid[1] * 0.12)
        s += '<polygon points="%s" fill="%s"/>\n' % (P([mid, t2, near if facing else far]), lit if facing else shade)
    return s


def barrel(x0, y, length, r, line, band=None, flare=1.0):
    """A steel gun barrel pointing right from x0: a ring part way, a thicker muzzle and a hot bore seen a little from the front."""
    x1 = x0 + length
    mr = (r + 2.4) * flare
    out = '<rect x="%s" y="%s" width="%s" height="%s" rx="%s" fill="url(#steel)" stroke="%s" stroke-width="3.2"/>\n' % (
        f(x0), f(y - r), f(length), f(2 * r), f(r * 0.45), line)
    if band:
        bx = x0 + length * 0.42
        out += '<rect x="%s" y="%s" width="5" height="%s" rx="1.5" fill="%s" stroke="%s" stroke-width="2.2"/>\n' % (
            f(bx), f(y - r - 0.8), f(2 * r + 1.6), band, line)
    out += '<path d="M %s %s L %s %s" stroke="#ffffff" stroke-width="2" stroke-linecap="round" opacity="0.85"/>\n' % (
        f(x0 + 3), f(y - r * 0.42), f(x1 - 9), f(y - r * 0.42))
    out += '<rect x="%s" y="%s" width="8" height="%s" rx="2.6" fill="url(#steel)" stroke="%s" stroke-width="3.2"/>\n' % (
        f(x1 - 7), f(y - mr), f(2 * mr), line)
    out += '<path d="M %s %s L %s %s" stroke="#ffffff" stroke-width="1.8" stroke-linecap="round" opacity="0.85"/>\n' % (
        f(x1 - 4.5), f(y - mr + 2.6), f(x1 - 4.5), f(y - mr * 0.2))
    out += '<ellipse cx="%s" cy="%s" rx="2.8" ry="%s" fill="%s" stroke="%s" stroke-width="2.6"/>\n' % (
        f(x1 + 1), f(y), f(mr - 0.6), ST_SH, line)
    out += '<ellipse cx="%s" cy="%s" rx="1.7" ry="%s" fill="#2a0a1c"/>\n' % (f(x1 + 1.3), f(y), f(mr * 0.6))
    out += '<ellipse cx="%s" cy="%s" rx="1" ry="%s" fill="%s"/>\n' % (f(x1 + 1.6), f(y + mr * 0.12), f(mr * 0.32), HOT)
    return out


def flash(cx, cy, r, rot=0):
    """The blast at a muzzle: a hot eight-point star with a pale core."""
    pts = []
    for i in range(16):
        rr = r if i % 2 == 0 else r * 0.5
        a = math.radians(rot + i * 22.5)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return ('<polygon points="%s" fill="%s" stroke="%s" stroke-width="2.2" stroke-linejoin="round"/>\n'
            '<circle cx="%s" cy="%s" r="%s" fill="%s"/>\n' % (P(pts), HOT, HOT_RED, f(cx), f(cy), f(r * 0.4), HOT_CORE))


def puff(cx, cy, r, op=0.85):
    """A small cloud of dust or smoke, three overlapping balls."""
    out = ''
    for dx, dy, k in ((-0.55, 0.2, 0.7), (0.5, 0.25, 0.75), (0, -0.2, 1.0)):
        out += '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="#8a84a3" stroke-width="1.6" opacity="%s"/>\n' % (
            f(cx + dx * r), f(cy + dy * r), f(r * k), PUFF, f(op))
    return out


def mound(cx, top, hw):
    """The heap of dug earth a burrower hides under, sitting on the grass; drawn over the creature's lower part."""
    base = GROUND + 4
    h = base - top
    d = 'M %s %s C %s %s %s %s %s %s C %s %s %s %s %s %s Z' % (
        f(cx - hw), f(base), f(cx - hw * 0.8), f(top + h * 0.2), f(cx - hw * 0.5), f(top), f(cx), f(top),
        f(cx + hw * 0.5), f(top), f(cx + hw * 0.8), f(top + h * 0.2), f(cx + hw), f(base))
    out = '<path d="%s" fill="url(#earth)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>\n' % (d, WORLD_LINE)
    out += '<path d="M %s %s Q %s %s %s %s" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.9"/>\n' % (
        f(cx - hw * 0.62), f(top + h * 0.32), f(cx - hw * 0.4), f(top + 3.2), f(cx - hw * 0.05), f(top + 3), EARTH_LT)
    for (dx, dy, r, c) in ((-0.4, 0.55, 2.6, EARTH_DK), (0.28, 0.45, 2.1, EARTH_DK), (0.05, 0.75, 1.7, EARTH_LT),
                           (0.55, 0.72, 2.4, EARTH_DK), (-0.15, 0.3, 1.5, EARTH_LT)):
        out += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="%s"/>\n' % (f(cx + dx * hw), f(top + dy * h), f(r * 1.3), f(r), c)
    # grass tufts at its foot tie it to the ground
    for x, s in ((cx - hw + 3, -1), (cx + hw - 3, 1)):
        pts = [(x - 5 * s, base - 3), (x - 3 * s, base - 10), (x - 1 * s, base - 5), (x + 1.5 * s, base - 12), (x + 3 * s, base - 4),
               (x + 6 * s, base - 8), (x + 6 * s, base - 3)]
        out += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>\n' % (P(pts), GRASS, GRASS_SH)
    return out


def clods(pieces):
    """Lumps of earth thrown up as a burrower breaks out: (x, y, size, turn)."""
    out = ''
    for x, y, r, a in pieces:
        pts = [(x + r * math.cos(math.radians(a + k * 72)) * (1 if k % 2 else 0.75),
                y + r * math.sin(math.radians(a + k * 72)) * (1 if k % 2 else 0.75)) for k in range(5)]
        out += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>\n' % (
            P(pts), EARTH, ROOT)
        out += '<circle cx="%s" cy="%s" r="%s" fill="%s" opacity="0.9"/>\n' % (f(x - r * 0.25), f(y - r * 0.25), f(r * 0.3), EARTH_LT)
    return out


def speed_lines(x, ys, lengths, op=0.75):
    out = ''
    for y, ln in zip(ys, lengths):
        out += '<path d="M %s %s L %s %s" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="%s"/>\n' % (
            f(x), f(y), f(x + ln), f(y), f(op))
    return out


# ================================================================ shooter_fly: magenta rotor-gnat with a blaster snout, faces right
SF = dict(hi='#ff8cc6', body='#e8409a', dk='#a8216a', line='#560c3a', belly='#ffc2dd', spike='#8a1656',
          blade='#f2f5fb', tip='#ff8cc6', iris='#ffb020', pupil='#2a0a1c')


def rotor(hx, hy, theta, C, broken=False):
    """Two blades turning about a mast, seen a little from above: the tips ride an ellipse, so 60 degrees a frame reads as spin."""
    R, r = 31, 6.5
    out = ''
    if not broken:
        out += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="#ffffff" opacity="0.28" stroke="#ffffff" stroke-width="1.6"/>\n' % (
            f(hx), f(hy), f(R + 2), f(r + 1.5))
    blades = []
    for k in (0, 1):
        a = math.radians(theta + 180 * k)
        blades.append((math.sin(a), (hx + R * math.cos(a), hy + r * math.sin(a))))
    blades.sort()            # the far blade first
    for depth, (tx, ty) in blades:
        if broken and depth > 0:
            tx, ty = hx + (tx - hx) * 0.45, hy + 10
        dx, dy = tx - hx, ty - hy
        ln = math.hypot(dx, dy) or 1
        nx, ny = -dy / ln, dx / ln
        w = 3.4 + 1.2 * abs(dx) / R
        mx, my = hx + dx * 0.6, hy + dy * 0.6
        d = 'M %s %s Q %s %s %s %s Q %s %s %s %s Z' % (
            f(hx + nx * 1.5), f(hy + ny * 1.5), f(mx + nx * w * 1.6), f(my + ny * w * 1.6), f(tx), f(ty),
            f(mx - nx * w * 1.2), f(my - ny * w * 1.2), f(hx - nx * 1.5), f(hy - ny * 1.5))
        out += '<path d="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>\n' % (d, C['blade'], C['line'])
        # a coloured tip band so a turn is visible
        bx, by = hx + dx * 0.8, hy + dy * 0.8
        out += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>\n' % (f(bx), f(by), f(max(1.2, w * 0.75)), C['tip'])
    out += '<circle cx="%s" cy="%s" r="4" fill="%s" stroke="%s" stroke-width="2.8"/>\n' % (f(hx), f(hy), C['dk'], C['line'])
    out += '<circle cx="%s" cy="%s" r="1.3" fill="#ffffff" opacity="0.7"/>\n' % (f(hx - 1.2), f(hy - 1.2))
    return out


def shooter_fly(frame):
    C = SF
    L = C['line']
    die = frame == 'die'
    theta, bob = {'fly1': (0, 1.5), 'fly2': (60, 0), 'fly3': (120, -1.5), 'die': (20, 0)}[frame]
    defs = rad_grad('gnat', 34, 46, 28, [(0, C['hi']), (0.5, C['body']), (1, C['dk'])]) + STEEL_GRAD
    cx, cy, rx, ry = 42, 55, 22, 19
    g = ''
    # mast up to the rotor
    g += limb(cx - 2, cy - ry + 2, cx - 2, 24, C['dk'], L, 3.2)
    g += rotor(cx - 2, 22, theta, C, broken=die)
    # stinger tail, low at the back
    g += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3.2" stroke-linejoin="round"/>\n' % (
        P([(25, 60), (8, 73), (28, 67)]), ST, L)
    g += '<polygon points="%s" fill="%s"/>\n' % (P([(24, 62), (11, 71.5), (26.5, 64.5)]), ST_HI)
    # dangling legs
    for i, x in enumerate((34, 42, 50)):
        sw = (-4, -1, 2)[i] if not die else (-9, 0, 9)[i]
        g += limb(x, 70, x + sw, 80, C['dk'], L, 2.6)
    g += spikes_on(cx, cy, rx, ry, [(-206, 1.34), (-180, 1.42), (-154, 1.42), (-128, 1.34)], C['spike'], L, C['dk'], C['spike'], 10, 3.2)
    g += '<ellipse cx="%s" cy="%s" rx="%s" ry="%s" fill="url(#gnat)" stroke="%s" stroke-width="4"/>\n' % (f(cx), f(cy), f(rx), f(ry), L)
    g += '<ellipse cx="48" cy="64" rx="12" ry="7.5" fill="%s" opacity="0.75"/>\n' % C['belly']
    g += gloss(32, 45, 7, 4, -35, 0.45)
    # blaster snout: a fleshy collar, then the steel
    g += barrel(63, 58, 25, 5.6, L)
    g += '<ellipse cx="61" cy="58" rx="6" ry="8" fill="%s" stroke="%s" stroke-width="3.4"/>\n' % (C['body'], L)
    g += '<path d="M 58 53 Q 61 51 64 53" fill="none" stroke="%s" stroke-width="2" stroke-linecap="round"/>\n' % C['hi']
    if die:
        g += x_eye(45, 45, 3.8, L, 3)
        g += x_eye(56, 45, 3.6, L, 3)
        g += '<path d="M 47 67 Q 51 64 55 67" fill="none" stroke="%s" stroke-width="2.4" stroke-linecap="round"/>\n' % L
    else:
        g += eye(45, 46, 5.2, 6, (1.6, 0.6), L, C['pupil'], '#ffffff', C['iris'])
        g += eye(56, 46, 4.8, 5.8, (1.6, 0.6), L, C['pupil'], '#ffffff', C['iris'])
        g += brow(38.5, 37.5, 49, 41.5, L, 4)
        g += brow(62, 38, 52.5, 41.5, L, 4)
        # fangs under the collar
        g += '<path d="M 46 66 Q 51 69 56 66" fill="none" stroke="%s" stroke-width="2.4" stroke-linecap="round"/>\n' % L
        for x in (48.5, 53.5):
            g += '<polygon points="%s" fill="#ffffff" stroke="%s" stroke-width="1.5" stroke-linejoin="round"/>\n' % (
                P([(x - 1.8, 67), (x + 1.8, 67), (x, 71.5)]), L)
    if die:
        b = '<g transform="rotate(22 48 54) translate(2 4)">%s</g>\n' % g
        b += puff(86, 72, 4.5, 0.8)
        b += dizzy([(30, 12, 5), (50, 8, 6), (70, 12, 5)])
    else:
        b = '<g transform="translate(0 %s)">%s</g>\n' % (f(bob), g)
    return svg(b, defs)


# ================================================================ shooter_walk: armoured gunmetal beetle with a cannon snout, faces right
SW = dict(hi='#aab8ea', shell='#6d7cba', dk='#3e4a86', line='#1c2248', stripe='#e8384f', stripe_dk='#a8203a',
          head_hi='#5a66a2', head='#313a6c', leg='#4a5796', leg_far='#262d5e', iris='#ffe066', pupil='#1c2248')


def beetle_leg(hx, p, far, C, die=False, k=0):
    swing = 9 * math.cos(p)                     # reaching forward is to the right
    lift = max(0.0, math.sin(p)) * 4.5
    if die:
        swing, lift = (-12, 12, -6, 8, 0, 14)[k], 1
    x0, y0 = hx + (5 if far else 0), 78
    kx, ky = x0 + swing * 0.45 - 5, 83 - lift * 0.6
    fx, fy = x0 + swing, 91.5 - lift
    col = C['leg_far'] if far else C['leg']
    d = 'M %s %s L %s %s L %s %s' % (f(x0), f(y0), f(kx), f(ky), f(fx), f(fy))
    out = '<path d="%s" fill="none" stroke="%s" stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>' % (d, C['line'])
    out += '<path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round" stroke-linejoin="round"/>\n' % (d, col)
    # a small hooked claw, pointing the way it walks
    out += '<path d="M %s %s L %s %s" stroke="%s" stroke-width="3" stroke-linecap="round"/>\n' % (
        f(fx), f(fy), f(fx + 4), f(fy + 0.5), C['line'])
    return out


def shooter_walk(frame):
    C = SW
    L = C['line']
    die = frame == 'die'
    phase = {'walk1': 0, 'walk2': 1, 'walk3': 2, 'walk4': 3}.get(frame, 0)
    ph = phase * math.pi / 2
    bob = 0 if die else -1.8 * abs(math.sin(ph))
    defs = (rad_grad('shell', 30, 54, 40, [(0, C['hi']), (0.5, C['shell']), (1, C['dk'])]) + STEEL_GRAD +
            rad_grad('head', 60, 63, 16, [(0, C['head_hi']), (1, C['head'])]))
    b = shadow(52, 40 if die else 37)
    body = ''
    # legs in two tripods: near front and back with the far middle, then the others
    for k, (hx, far) in enumerate(((24, True), (40, True), (56, True), (24, False), (40, False), (56, False))):
        i = k % 3
        p = ph + (0 if (i % 2 == 0) != far else math.pi)
        body += beetle_leg(hx, p, far, C, die, k)
    cx, base, rx, ry = 42, 79, 31, 33
    body += spikes_on(cx, base, rx, ry, [(-130, 1.27), (-106, 1.32), (-82, 1.32), (-58, 1.27)], ST, L, ST_HI, ST_SH, 8, 3.4)
    body += ('<path d="M %s %s A %s %s 0 0 1 %s %s Q %s %s %s %s Z" fill="url(#shell)" stroke="%s" stroke-width="4" '
             'stroke-linejoin="round"/>\n' % (f(cx - rx), f(base), f(rx), f(ry), f(cx + rx), f(base), f(cx), f(base + 6),
                                               f(cx - rx), f(base), L))
    # a red warning stripe over the dome
    arc = 'M %s %s A %s %s 0 0 1 %s %s' % (f(cx - rx * 0.7), f(base - 2), f(rx * 0.7), f(ry * 0.72), f(cx + rx * 0.7), f(base - 2))
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="8.5" stroke-linecap="round"/>\n' % (arc, C['stripe_dk'])
    body += '<path d="%s" fill="none" stroke="%s" stroke-width="5" stroke-linecap="round"/>\n' % (arc, C['stripe'])
    # plated rim with rivets
    body += '<path d="M %s %s Q %s %s %s %s" fill="none" stroke="%s" stroke-width="4.5" stroke-linecap="round"/>\n' % (
        f(cx - rx + 3), f(base - 3), f(cx), f(base + 3), f(cx + rx - 3), f(base - 3), C['dk'])
    for x in (20, 32, 44, 56, 66):
        y = base - 3 + 6 * (1 - ((x - cx) / (rx - 3)) ** 2) * 0.5 - 0.2
        body += '<circle cx="%s" cy="%s" r="1.6" fill="%s"/>\n' % (f(x), f(y), ST_HI)
    body += gloss(28, 57, 8, 4.5, -45, 0.45)
    # antennae tipped with red lamps, and the head in front of them
    hx = 64
    for (x0, y0, qx, qy, x1, y1) in ((hx - 6, 58, hx - 10, 46, hx - 16, 40), (hx + 1, 56, hx + 5, 44, hx + 2, 35)):
        if die:
            x1, y1, qx = x1 - 8, y1 + 6, qx - 6
        body += '<path d="M %s %s Q %s %s %s %s" fill="none" stroke="%s" stroke-width="2.8" stroke-linecap="round"/>\n' % (
            f(x0), f(y0), f(qx), f(qy), f(x1), f(y1), L)
        body += '<circle cx="%s" cy="%s" r="3.2" fill="%s" stroke="%s" stroke-width="2.2"/>\n' % (f(x1), f(y1), C['stripe'], L)
        body += '<circle cx="%s" cy="%s" r="1" fill="#ffffff"/>\n' % (f(x1 - 1), f(y1 - 1))
    body += '<ellipse cx="%s" cy="68" rx="13" ry="12.5" fill="url(#head)" stroke="%s" stroke-width="4"/>\n' % (f(hx), L)
    gun = barrel(hx + 8, 74, 19, 4.8, L)
    body += '<g transform="rotate(22 %s 74)">%s</g>' % (f(hx + 8), gun) if die else gun
    body += '<ellipse cx="%s" cy="74" rx="3.6" ry="6.6" fill="%s" stroke="%s" stroke-width="3"/>\n' % (f(hx + 9), C['head'], L)
    # mandibles under the cannon, the far one darker
    for dx in (-6, 0):
        x = hx + 7 + dx
        body += '<path d="M %s 79 Q %s 80 %s 86 Q %s 84 %s 82.5 Z" fill="%s" stroke="%s" stroke-width="2.4" stroke-linejoin="round"/>\n' % (
            f(x), f(x + 8), f(x + 10), f(x + 6), f(x), ST if dx == 0 else ST_SH, L)
    if die:
        body += x_eye(hx + 2.5, 63, 3.8, '#ffffff', 3)
        body += x_eye(hx - 7, 63, 3.4, '#ffffff', 3)
    else:
        body += eye(hx + 3, 63, 5.4, 6.2, (1.6, 0.6), L, C['pupil'], '#ffffff', C['iris'])
        body += eye(hx - 7, 63, 4.6, 5.6, (1.6, 0.6), L, C['pupil'], '#ffffff', C['iris'])
        body += brow(hx + 10.5, 55, hx - 0.5, 59, L, 4.4)
        body += brow(hx - 13, 55.5, hx - 3.5, 59, L, 4.4)
    body += gloss(hx - 5, 59, 4, 2.4, -30, 0.3)
    if die:
        t = 'translate(50 %s) scale(1.06 0.76) translate(-50 -%s)' % (f(GROUND), f(GROUND))
        b += '<g transform="%s">%s</g>\n' % (t, body)
        b += puff(88, 72, 4, 0.8)
        b += dizzy([(26, 34, 5.5), (48, 28, 6.5), (70, 34, 5.5)])
    else:
        b += '<g transform="translate(0 %s)">%s</g>\n' % (f(bob), body)
    return svg(b, defs)


# ================================================================ jumper: indigo poison frog with gold spots and spikes, faces left
JP = dict(hi='#7a6ee0', body='#4a3fae', dk='#2c237a', line='#1a1450', spot='#ffd43b', spot_line='#c48a00',
          belly='#ffe27a', belly_dk='#f0b43a', iris='#ff6a3a', pupil='#1a1450', mouth='#c81e4a', spike='#ffc21a',
          spike_lit='#fff2a8', spike_sh='#e09a00', toe='#5a4fc0')


def frog_body(C, die=False):
    """The frog's body and face about its own centre, head to the left; the poses turn and stretch this."""
    L = C['line']
    rx, ry = 28, 19
    g = ''
    g += spikes_on(0, 0, rx, ry, [(-64, 1.58), (-42, 1.55), (-20, 1.42), (2, 1.3), (24, 1.2)],
                   C['spike'], L, C['spike_lit'], C['spike_sh'], 11, 3.2)
    # eye bulges sit on the head, behind the body's outline
    for (x, y, r) in ((-19, -15, 8.5), (-5, -18, 9.5)):
        g += '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="4"/>\n' % (f(x), f(y), f(r), C['body'], L)
    g += '<ellipse cx="0" cy="0" rx="%s" ry="%s" fill="url(#frog)" stroke="%s" stroke-width="4"/>\n' % (f(rx), f(ry), L)
    for (x, y, r) in ((-19, -15, 8.5), (-5, -18, 9.5)):
        g += '<circle cx="%s" cy="%s" r="%s" fill="%s"/>\n' % (f(x), f(y), f(r - 2), C['body'])
    g += '<ellipse cx="-8" cy="9" rx="18" ry="8.5" fill="%s"/>\n' % C['belly']
    g += '<path d="M -22 12 Q -8 18 8 12" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round" opacity="0.8"/>\n' % C['belly_dk']
    for (x, y, r) in ((10, -9, 3.6), (20, -1, 2.8), (3, -3, 2.4), (16, -12, 2.2), (24, 7, 2), (-2, -11, 1.8)):
        g += '<circle cx="%s" cy="%s" r="%s" fill="%s" stroke="%s" stroke-width="1.4"/>\n' % (f(x), f(y), f(r), C['spot'], C['spot_line'])
    g += gloss(6, -11, 7, 3.5, -20, 0.4)
    # a wide mouth full of teeth
    g += '<path d="M -28 1 Q -18 9 -4 4" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>\n' % L
    if die:
        g += spiral_eye(-19, -16, 4.4, L)
        g += spiral_eye(-5, -19, 4.8, L)
        g += '<path d="M -20 6 Q -19 14 -14 12 L -13.5 6.5" fill="#ff6f8a" stroke="%s" stroke-width="2" stroke-linejoin="round"/>\n' % L
    else:
        for x in (-23.5, -18, -12.5, -7.5):
            y = 5.2 + (x + 16) * -0.08
            g += '<polygon points="%s" fill="#ffffff" stroke="%s" stroke-width="1.4" stroke-linejoin="round"/>\n' % (
                P([(x - 2, y - 0.8), (x + 2, y - 0.4), (x, y + 3.8)]), L)
        g += eye(-19, -16, 5.2, 5.8, (-1.8, 0.6), L, C['pupil'], '#ffffff', C['iris'])
        g += eye(-5, -19, 5.8, 6.4, (-1.8, 0.6), L, C['pupil'], '#ffffff', C['iris'])
        g += brow(-26.5, -22.5, -15, -19.5, L, 4.2)
        g += brow(2.5, -26, -8, -22.5, L, 4.2)
    g += gloss(-9, -23, 3, 1.8, -30, 0.4)
    return g


def frog_foot(x, y, C, toward=-1, s=1.0):
    """A webbed foot flat on its sole, toes spread the way it faces."""
    L = C['line']
    d = 'M %s %s Q %s %s %s %s L %s %s L %s %s L %s %s L %s %s Q %s %s %s %s Z' % (
        f(x + 5 * s * -toward), f(y), f(x), f(y - 5 * s), f(x + 7 * s * toward), f(y - 3 * s),
        f(x + 13 * s * toward), f(y - 2 * s), f(x + 10 * s * toward), f(y), f(x + 13 * s * toward), f(y + 1.5 * s),
        f(x + 6 * s * toward), f(y + 1.5 * s), f(x), f(y + 2 * s), f(x + 5 * s * -toward), f(y))
    return '<path d="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>\n' % (d, C['toe'], L)


def jumper(frame):
    C = JP
    L = C['line']
    stops = [(0, C['hi']), (0.5, C['body']), (1, C['dk'])]
    defs = rad_grad('frog', -9, -9, 32, stops) + rad_grad('thigh', -4, -4, 16, stops)
    b = ''
    if frame == 'idle':
        # crouched, thighs folded, ready to spring
        b += shadow(50, 38)
        b += frog_foot(80, 91, C, 1, 0.8)                                   # far hind foot peeking behind
        b += '<ellipse cx="72" cy="80" rx="11" ry="8" fill="%s" stroke="%s" stroke-width="3.6"/>\n' % (C['dk'], L)
        b += limb(24, 78, 20, 89, C['dk'], L, 5)                             # far arm
        b += frog_foot(19, 91, C, -1, 0.75)
        b += '<g transform="translate(50 69) rotate(9)">%s</g>\n' % frog_body(C)
        b += '<ellipse cx="0" cy="0" rx="14" ry="10" fill="url(#thigh)" stroke="%s" stroke-width="4" transform="translate(66 80) rotate(-18)"/>\n' % L
        b += gloss(61, 75, 5, 2.5, -25, 0.35)
        b += frog_foot(58, 91, C, -1, 1.0)
        b += limb(36, 80, 32, 89, C['body'], L, 6)                           # near arm
        b += frog_foot(31, 91, C, -1, 0.8)
    elif frame == 'jump1':
        # take-off: stretched tall, legs straight down behind, an arm reaching ahead
        b += shadow(60, 24)
        near_leg = 'M 56 62 L 64 76 L 63 88'
        b += '<path d="M 62 60 L 72 74 L 74 87" fill="none" stroke="%s" stroke-width="11" stroke-linecap="round" stroke-linejoin="round"/>' % L
        b += '<path d="M 62 60 L 72 74 L 74 87" fill="none" stroke="%s" stroke-width="6.5" stroke-linecap="round" stroke-linejoin="round"/>\n' % C['dk']
        b += frog_foot(76, 90, C, 1, 0.9)
        b += '<g transform="translate(44 50) rotate(52) scale(1.12 0.88)">%s</g>\n' % frog_body(C)
        b += ('<path d="%s" fill="none" stroke="%s" stroke-width="13" stroke-linecap="round" stroke-linejoin="round"/>'
              '<path d="%s" fill="none" stroke="%s" stroke-width="8.5" stroke-linecap="round" stroke-linejoin="round"/>\n' % (
                  near_leg, L, near_leg, C['body']))
        b += frog_foot(64, 91, C, 1, 1.0)
        b += limb(31, 57, 19, 52, C['body'], L, 5.5)
        b += '<circle cx="17.5" cy="51.5" r="3.4" fill="%s" stroke="%s" stroke-width="2.6"/>\n' % (C['toe'], L)
    elif frame == 'jump2':
        # tucked in the air: thighs pulled up, feet under the belly
        b += frog_foot(72, 76, C, 1, 0.8)
        b += '<ellipse cx="70" cy="66" rx="10" ry="7.5" fill="%s" stroke="%s" stroke-width="3.6" transform="rotate(-30 70 66)"/>\n' % (C['dk'], L)
        b += '<g transform="translate(48 56) rotate(16)">%s</g>\n' % frog_body(C)
        b += '<ellipse cx="0" cy="0" rx="13" ry="9.5" fill="url(#thigh)" stroke="%s" stroke-width="4" transform="translate(64 68) rotate(-32)"/>\n' % L
        b += gloss(60, 63, 4.5, 2.2, -35, 0.35)
        b += frog_foot(56, 79, C, -1, 0.95)
        b += limb(32, 68, 26, 76, C['body'], L, 5.5)
        b += frog_foot(25, 78, C, -1, 0.7)
    else:
        # knocked flat: squashed, legs splayed out to the sides
        b += shadow(50, 42)
        b += frog_foot(78, 91, C, 1, 0.9)
        b += limb(68, 86, 76, 89, C['dk'], L, 5)
        b += frog_foot(18, 91, C, -1, 0.9)
        b += limb(32, 86, 22, 89, C['dk'], L, 5)
        b += '<g transform="translate(50 %s) scale(1.12 0.72) translate(0 -19)">%s</g>\n' % (f(GROUND - 2), frog_body(C, True))
        b += dizzy([(28, 40, 5.5), (50, 34, 6.5), (72, 40, 5.5)])
    return svg(b, defs)


# ================================================================ chaser: rust-red boar with a horn and tusks, faces left
CH = dict(hi='#d8735f', body='#ac4636', dk='#762a22', line='#3e1210', mane='#3e1616', mane_lit='#7a342c',
          belly='#c9705a', snout='#f4a08e', snout_dk='#d9786a', nostril='#5a1a18', horn='#fff2d0', horn_dk='#dcc08e',
          hoof='#3e1616', ear_in='#f4a08e', iris='#ffe066', pupil='#2a0a08')


def boar_leg(hx, hy, angle, ln, colour, C):
    a = math.radians(angle)
    fx, fy = hx + ln * math.sin(a), hy + ln * math.cos(a)
    out = limb(hx, hy, fx, fy, colour, C['line'], 6.5)
    out += '<ellipse cx="%s" cy="%s" rx="4.4" ry="3.2" fill="%s" stroke="%s" stroke-width="2.4" transform="rotate(%s %s %s)"/>\n' % (
        f(fx), f(fy + 0.5), C['hoof'], C['line'], f(-angle), f(fx), f(fy + 0.5))
    return out


def boar_head(C, die):
    """The head about its own centre: lowered, horn on the snout, tusks up."""
    L = C['line']
    h = ''
    h += '<polygon points="-2,-8 9,-19 7,-3" fill="%s" stroke="%s" stroke-width="3.2" stroke-linejoin="round"/>\n' % (C['dk'], L)
    h += '<polygon points="1,-7 7.5,-14 6,-5" fill="%s"/>\n' % C['ear_in']
    h += '<ellipse cx="0" cy="0" rx="13" ry="12" fill="url(#boarhead)" stroke="%s" stroke-width="4"/>\n' % L
    h += '<path d="M -15 0 Q -19 -9 -22 -20 Q -9 -13 -4 -6 Z" fill="%s" stroke="%s" stroke-width="3.2" stroke-linejoin="round"/>\n' % (
        C['horn'], L)
    h += '<path d="M -9 -5 Q -13 -8 -14.5 -5 M -13 -10 Q -16.5 -12.5 -17.5 -10" fill="none" stroke="%s" stroke-width="1.8" stroke-linecap="round"/>\n' % C['horn_dk']
    h += '<ellipse cx="-11" cy="5" rx="8.5" ry="6.5" fill="%s" stroke="%s" stroke-width="3.6"/>\n' % (C['snout'], L)
    h += '<ellipse cx="-18.5" cy="5" rx="3" ry="5.6" fill="%s" stroke="%s" stroke-width="2.8"/>\n' % (C['snout_dk'], L)
    for dy in (-2, 2):
        h += '<ellipse cx="-18.8" cy="%s" rx="1" ry="1.5" fill="%s"/>\n' % (f(5 + dy), C['nostril'])
    h += '<path d="M -13 11 Q 1 12.5 5 7" fill="none" stroke="%s" stroke-width="2.6" stroke-linecap="round"/>\n' % L
    h += '<path d="M -8 11 Q -15 14.5 -19 6 Q -13 9.5 -8.5 8 Z" fill="%s" stroke="%s" stroke-width="2.4" stroke-linejoin="round"/>\n' % (
        C['horn'], L)
    if die:
        h += x_eye(-2, -3, 3.8, L, 3.2)
        h += '<path d="M -4 11.5 q 1 7 5 5 l 0 -5" fill="#ff6f8a" stroke="%s" stroke-width="2" stroke-linejoin="round"/>\n' % L
    else:
        h += eye(-2, -2.5, 4.4, 5, (-1.6, 0.6), L, C['pupil'], '#ffffff', C['iris'])
        h += brow(6.5, -9.5, -7, -6.5, L, 4.6)
    h += gloss(4, -7, 4, 2.2, -30, 0.35)
    return h


def chaser(frame):
    C = CH
    L = C['line']
    die = frame == 'die'
    # leg swings in degrees (positive = back, to the right): front far, back far, front near, back near; body lift, tilt, head dip
    poses = {'idle': ((4, -6, -14, 6), 0, 2, 8), 'run1': ((-36, 40, -46, 30), 0, 0, 0),
             'run2': ((-4, 18, -14, 6), 2, -3, 3), 'run3': ((28, -22, 18, -34), 4, 1, -2),
             'run4': ((-16, 6, -26, 24), 2, 3, 0), 'die': ((-46, 44, -42, 40), 0, 0, 0)}
    (ff, bf, fn, bn), lift, tilt, dip = poses[frame]
    stops = [(0, C['hi']), (0.5, C['body']), (1, C['dk'])]
    defs = rad_grad('boar', -12, -9, 36, stops) + rad_grad('boarhead', -3, -5, 16, stops)
    bx, by = 56, 62 - lift
    leg = lambda a: 19 * (1 - 0.12 * abs(math.sin(math.radians(a))))      # a swung leg is lifted a little
    g = ''
    g += boar_leg(bx - 8, by + 8, ff, leg(ff), C['dk'], C)
    g += boar_leg(bx + 20, by + 7, bf, leg(bf), C['dk'], C)
    t = '<g transform="translate(%s %s) rotate(%s)">' % (f(bx), f(by), f(tilt))
    body = ''
    body += ('<path d="M 25 -6 q 9 -3 8 -10 q -2 -4 -6 -1" fill="none" stroke="%s" stroke-width="6.5" stroke-linecap="round"/>'
             '<path d="M 25 -6 q 9 -3 8 -10 q -2 -4 -6 -1" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>\n' % (L, C['body']))
    # bristles along the ridge, swept back by the charge
    for (x, y, a, ln) in ((-19, -10, 10, 10), (-13, -15, 18, 12), (-6, -17, 26, 13), (2, -17, 34, 12), (10, -15, 42, 11),
                          (17, -12, 50, 9)):
        r = math.radians(a)
        tip = (x + ln * math.sin(r), y - ln * math.cos(r))
        p0 = (x - 4.5 * math.cos(r), y + 3 - 4.5 * math.sin(r))
        p1 = (x + 4.5 * math.cos(r), y + 3 + 4.5 * math.sin(r))
        body += '<polygon points="%s" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>\n' % (P([p0, tip, p1]), C['mane'], L)
        body += '<polygon points="%s" fill="%s"/>\n' % (P([(x, y + 3), (tip[0] * 0.85 + x * 0.15, tip[1] * 0.85 + y * 0.15), p0]), C['mane_lit'])
    d = 'M -24 4 C -26 -10 -14 -19 -4 -18 C 8 -17 18 -13 25 -6 C 31 0 28 12 20 14 C 8 16 -10 16 -18 13 C -23 11 -24 8 -24 4 Z'
    body += '<path d="%s" fill="url(#boar)" stroke="%s" stroke-width="4" stroke-linejoin="round"/>\n' % (d, L)
    body += '<path d="M -16 11 C -6 14 8 14 18 10" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round" opacity="0.6"/>\n' % C['dk']
    body += '<path d="M 8 -8 Q 14 -2 12 6 M 16 -6 Q 20 0 19 6" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round" opacity="0.55"/>\n' % C['dk']
    body += gloss(-10, -10, 8, 4, -22, 0.4)
    g += t + body + '</g>\n'
    g += boar_leg(bx - 14, by + 9, fn, leg(fn), C['body'], C)
    g += boar_leg(bx + 14, by + 8, bn, leg(bn), C['body'], C)
    g += '<g transform="translate(%s %s) rotate(%s)">%s</g>\n' % (f(bx - 27), f(by + 2 + dip * 0.4), f(-dip + tilt), boar_head(C, die))
    b = shadow(52, 40 if die else 37)
    if frame == 'idle':
        b += puff(8, 78, 3.4, 0.75) + puff(4, 68, 2.4, 0.6)              # snorting
    if frame.startswith('run'):
        k = int(frame[3]) - 1
        b += speed_lines(85, (46 + k, 56 - k, 66 + k), (9, 7, 5), 0.7)
        if k in (0, 3):
            b += puff(82 + 2 * k, 88, 4.2, 0.7)
    if die:
        t = 'translate(49 %s) scale(0.98 0.78) translate(-50 -%s)' % (f(GROUND), f(GROUND))
        b += '<g transform="%s">%s</g>\n' % (t, g)
        b += dizzy([(26, 36, 5.5), (48, 30, 6.5), (70, 36, 5.5)])
    else:
        b += g
    return svg(b, defs)


# ================================================================ riser_att: mauve mole-bat with red spikes and digging claws, faces right
MB = dict(hi='#c4a4ac', body='#8f6b76', dk='#5e424c', line='#2e1a22', belly='#c9aab0', nose='#ff8fb8', nose_dk='#d9608c',
          claw='#fff7e8', spike='#e8384f', spike_lit='#ff8a8f', spike_dk='#a8203a', wing='#8f2038', wing_hi='#b83a52',
          bone='#d9a0b8', iris='#ffe066', pupil='#2e1a22', mouth='#6e1030')


def mole_hand(x, y, rot, C, far=False):
    """A broad digging paw with three long pale claws, pointing along +x before it is turned."""
    L = C['line']
    g = '<ellipse cx="0" cy="0" rx="6.5" ry="5" fill="%s" stroke="%s" stroke-width="3.2"/>' % (C['dk'] if far else C['body'], L)
    for dy in (-3.5, 0, 3.5):
        g += '<path d="M 4 %s Q 10 %s 13 %s Q 9 %s 4 %s Z" fill="%s" stroke="%s" stroke-width="2" stroke-linejoin="round"/>' % (
            f(dy - 1.6), f(dy - 1.4), f(dy + 1.6), f(dy + 1.8), f(dy + 1.6), C['claw'], L)
    return '<g transform="translate(%s %s) rotate(%s)">%s</g>\n' % (f(x), f(y), f(rot), g)


def mole_body(C, wings=None, mouth_open=False, die=False, hands=((16, 14, 30), (-2, 16, 60))):
    """The mole-bat about its own centre, facing right; wings=(angle, squash) or None when folded away underground."""
    L = C['line']
    g = ''
    if wings:
        rot, sy = wings
        g += bat_wing(-6, -4, rot, sy, True, C, 0.82)
        g += bat_wing(8, -4, rot, sy, False, C, 0.9)
    g += mole_hand(hands[1][0], hands[1][1], hands[1][2], C, True)
    g += spikes_on(0, 0, 19, 18, [(-200, 1.42), (-174, 1.52), (-148, 1.58), (-122, 1.58), (-96, 1.5), (-70, 1.36)],
                   C['spike'], L, C['spike_lit'], C['spike_dk'], 10, 3.2)
    # long snout with a pink nose, rooted behind the head so only its length shows
    if mouth_open:
        g += '<path d="M 8 6 L 30 15 Q 23 28 8 17 Z" fill="%s" stroke="%s" stroke-width="3" stroke-linejoin="round"/>\n' % (C['mouth'], L)
        g += '<path d="M 8 -6 Q 25 -7 33 1 Q 22 9 8 6 Z" fill="%s" stroke="%s" stroke-width="3.4" stroke-linejoin="round"/>\n' % (C['body'], L)
        nose = (33, 1)
    else:
        g += '<path d="M 8 -6 Q 26 -5 32 4 Q 24 12 8 11 Z" fill="%s" stroke="%s" stroke-width="3.4" stroke-linejoin="round"/>\n' % (C['body'], L)
        nose = (32, 4)
    g += '<ellipse cx="0" cy="0" rx="19" ry="18" fill="url(#mole)" stroke="%s" stroke-width="4"/>\n' % L
    g += '<ellipse cx="3" cy="9" rx="11" ry="7" fill="%s" opacity="0.75"/>\n' % C['belly']
    g += gloss(-8, -9, 6, 3.4, -35, 0.45)
    if mouth_open:
        for x, y in ((20.5, 11.4), (25, 13)):
            g += '<polygon points="%s" fill="#ffffff" stroke="%s" stroke-width="1.3" stroke-linejoin="round"/>\n' % (
                P([(x - 2, y - 2.2), (x + 2, y - 0.8), (x + 0.4, y + 3)]), L)
        for x, y in ((20.5, 20.5), (25, 19.6)):
            g += '<polygon points="%s" fill="#ffffff" stroke="%s" stroke-width="1.3" stroke-linejoin="round"/>\n' % (
                P([(x - 2, y + 0.6), (x + 2, y - 0.2), (x + 0.2, y - 3.6)]), L)
    else:
        g += '<path d="M 18 9.4 Q 23 9.6 27.5 7.8" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round"/>\n' % L
        if not die:
            for x in (20.5, 25):
                g += '<polygon points="%s" fill="#ffffff" stroke="%s" stroke-width="1.3" stroke-linejoin="round"/>\n' % (
                    P([(x - 1.7, 9.4), (x + 1.7, 9), (x, 13)]), L)
    g += '<circle cx="%s" cy="%s" r="4.2" fill="%s" stroke="%s" stroke-width="2.8"/>\n' % (f(nose[0]), f(nose[1]), C['nose'], L)
    g += '<circle cx="%s" cy="%s" r="1.3" fill="#ffffff" opacity="0.85"/>\n' % (f(nose[0] - 1.3), f(nose[1] - 1.3))
    for dy in (-2, 1.5):
        g += '<path d="M %s %s L %s %s" stroke="%s" stroke-width="1.4" stroke-linecap="round" opacity="0.8"/>\n' % (
            f(nose[0] - 5), f(nose[1] + dy), f(nose[0] + 4), f(nose[1] + dy * 2.5 - 1), L)
    if die:
        g += x_eye(5, -6, 3.4, L, 3)
        g += x_eye(15, -5, 3.2, L, 3)
    else:
        g += eye(5, -6, 4, 4.6, (1.4, 0.5), L, C['pupil'], '#ffffff', C['iris'])
        g += eye(15, -5.5, 3.8, 4.4, (1.4, 0.5), L, C['pupil'], '#ffffff', C['iris'])
        g += brow(-1.5, -12.5, 8, -9.5, L, 4)
        g += brow(21, -12, 12, -9.5, L, 4)
    g += mole_hand(hands[0][0], hands[0][1], hands[0][2], C)
    return g


def riser_att(frame):
    C = MB
    defs = rad_grad('mole', -6, -7, 25, [(0, C['hi']), (0.5, C['body']), (1, C['dk'])]) + EARTH_GRAD
    b = ''
    if frame == 'hide':
        # only the spiky crown, the eyes and a paw over the rim show
        b += '<g transform="translate(44 75.5)">%s</g>\n' % mole_body(C, hands=((16, 14, 30), (-2, 16, 60)))
        b += mound(46, 74, 41)
        b += mole_hand(70, 78, -20, C)
        b += mole_hand(22, 79, -160, C, True)
    elif frame == 'rise':
        b += '<g transform="translate(46 56) rotate(-6)">%s</g>\n' % mole_body(C, (-62, 0.75), hands=((15, -20, -62), (-14, -18, -118)))
        b += mound(46, 80, 42)
        b += clods([(12, 68, 5, 10), (82, 64, 5.5, 40), (20, 46, 4, 70), (76, 40, 4, 20)])
        b += puff(20, 82, 4, 0.7) + puff(74, 82, 4.4, 0.7)
    elif frame in ('fly1', 'fly2'):
        wings, bob = {'fly1': ((-40, 1.0), 1.5), 'fly2': ((30, 0.8), -1.5)}[frame]
        b += '<g transform="translate(44 %s)">%s</g>\n' % (f(50 + bob), mole_body(C, wings))
    elif frame == 'attack':
        # lunging nose first, jaws open, claws thrust ahead
        b += speed_lines(2, (40, 50, 60), (9, 12, 8), 0.7)
        b += '<g transform="translate(46 52) rotate(16)">%s</g>\n' % mole_body(C, (-58, 0.8), True,
                                                                           hands=((4, 21, 35), (-8, 19, 55)))
    else:
        b += '<g transform="rotate(28 48 52) translate(44 54)">%s</g>\n' % mole_body(C, (50, 0.7), die=True,
                                                                                  hands=((12, 16, 80), (-6, 16, 100)))
        b += dizzy([(30, 12, 5), (50, 8, 6), (70, 12, 5)])
    return svg(b, defs)


# ================================================================ riser_shot: red seed-spitting bulb with leaf wings, faces right
PL = dict(hi='#ff8a8f', body='#e8384f', dk='#a8203a', line='#5a0f1e', spot='#ffe3d6', lip='#ffb3a0', lip_dk='#f07a68',
          leaf_hi='#9be46a', leaf='#5cc443', leaf_dk='#2f7f36', leaf_line='#1f4f22', root='#a86a3c', pupil='#2a0a14',
          thorn='#7a1428')


def leaf(x, y, rot, C, sx=1.0, sy=1.0, dark=False):
    """A pointed leaf growing from (x, y) toward +x before it is turned; the bulb flaps a pair of these."""
    L = C['leaf_line']
    d = 'M 0 0 C 8 -11 24 -12 34 -5 C 26 3 12 6 0 0 Z'
    g = '<path d="%s" fill="%s" stroke="%s" stroke-width="3.2" stroke-linejoin="round"/>' % (d, C['leaf_dk'] if dark else C['leaf'], L)
    if not dark:
        g += '<path d="M 4 -3 C 12 -9 22 -9 30 -5 C 22 -6 12 -5 4 -3 Z" fill="%s"/>' % C['leaf_hi']
    g += '<path d="M 2 -0.5 Q 16 -4 31 -5" fill="none" stroke="%s" stroke-width="1.8" stroke-linecap="round" opacity="0.8"/>' % L
    return '<g transform="translate(%s %s) rotate(%s) scale(%s %s)">%s</g>\n' % (f(x), f(y), f(rot), f(sx), f(sy), g)


def bulb_body(C, leaves=None, roots=0.0, mouth='shut', die=False):
    """The bulb about its own centre, mouth tube to the right. leaves=(near angle, far angle) or None; roots = sway."""
    L = C['line']
    g = ''
    if leaves:
        g += leaf(-4, -16, leaves[1], C, 0.9, 0.9, True)
    if roots is not None:
        for k, x in enumerate((-8, 0, 8)):
            sw = roots * (1 + 0.3 * k)
            d = 'M %s 15 Q %s 24 %s 30 Q %s 34 %s 33' % (f(x), f(x + sw * 0.5 - 2), f(x + sw), f(x + sw + 3), f(x + sw + 4))
            g += '<path d="%s" fill="none" stroke="%s" stroke-width="6.4" stroke-linecap="round"/>' % (d, L)
            g += '<path d="%s" fill="none" stroke="%s" stroke-width="3" stroke-linecap="round"/>\n' % (d, C['root'])
    # thorns down the back
    g += spikes_on(0, 0, 20, 19, [(-205, 1.38), (-178, 1.45), (-151, 1.5), (-124, 1.55), (-97, 1.6), (-70, 1.5), (150, 1.3)],
                   C['thorn'], L, C['dk'], C['thorn'], 9, 3)
    # mouth tube, a puckered cannon of a flower
    flare = {'shut': 1.0, 'spit': 1.3, 'die': 0.9}[mouth]
    tube = 'M 12 -6 L 27 %s Q 29 1 27 %s L 12 9 Z' % (f(-5 * flare), f(7 * flare))
    g += '<path d="%s" fill="%s" stroke="%s" stroke-width="3.4" stroke-linejoin="round"/>\n' % (tube, C['dk'], L)
    g += '<path d="M 14 -3 L 25 -3" stroke="%s" stroke-width="2" stroke-linecap="round" opacity="0.8"/>\n' % C['hi']
    g += '<ellipse cx="28" cy="1" rx="%s" ry="%s" fill="%s" stroke="%s" stroke-width="3.2"/>\n' % (
        f(3.6 * flare), f(7.4 * flare), C['lip'], L)
    g += '<ellipse cx="28.8" cy="1" rx="%s" ry="%s" fill="%s"/>\n' % (f(1.8 * flare), f(4.6 * flare), '#2a0a14')
    if mouth == 'spit':
        g += '<ellipse cx="29.4" cy="1.6" rx="1.2" ry="%s" fill="%s"/>\n' % (f(2.6 * flare), HOT)
    g += '<ellipse cx="0" cy="0" rx="20" ry="19" fill="url(#bulb)" stroke="%s" stroke-width="4"/>\n' % L
    # pale veins like a trap's, and two fangs under the tube
    g += ('<path d="M -14 8 Q -6 2 -2 -8 M -6 13 Q 2 8 6 2" fill="none" stroke="%s" stroke-width="2.2" stroke-linecap="round" '
          'opacity="0.7"/>\n' % C['spot'])
    g += '<circle cx="-12" cy="-4" r="2.6" fill="%s" opacity="0.9"/>\n' % C['spot']
    g += gloss(-9, -10, 5.5, 3, -35, 0.45)
    if not die:
        for x in (18, 23):
            g += '<polygon points="%s" fill="#ffffff" stroke="%s" stroke-width="1.4" stroke-linejoin="round"/>\n' % (
                P([(x - 1.8, 8.6), (x + 1.8, 8.4), (x + 0.2, 13)]), L)
    if die:
        g += x_eye(4, -5, 3.6, L, 3)
        g += x_eye(14, -5, 3.4, L, 3)
    else:
        g += eye(4, -4.5, 4.4, 5.4, (1.5, 0.6), L, C['pupil'])
        g += eye(14, -4.5, 4.2, 5.2, (1.5, 0.6), L, C['pupil'])
        g += ('<path d="M -3 -13 L 9 -8.5 L 20 -12" fill="none" stroke="%s" stroke-width="4.4" stroke-linecap="round" '
              'stroke-linejoin="round"/>\n' % L)
    if mouth == 'spit':
        g += '<ellipse cx="9" cy="7.5" rx="4.5" ry="3" fill="%s" opacity="0.6"/>\n' % C['hi']   # cheeks puffed to blow
    if leaves:
        g += leaf(4, -15, leaves[0], C)
    return g


def riser_shot(frame):
    C = PL
    defs = rad_grad('bulb', -6, -7, 26, [(0, C['hi']), (0.5, C['body']), (1, C['dk'])]) + EARTH_GRAD
    b = ''
    if frame == 'hide':
        b += '<g transform="translate(44 77)">%s</g>\n' % bulb_body(C, roots=None)
        b += mound(46, 76, 41)
    elif frame == 'hide_shoot':
        b += '<g transform="translate(44 76) rotate(-6)">%s</g>\n' % bulb_body(C, roots=None, mouth='spit')
        b += mound(46, 79, 41)
        b += flash(77, 72, 6.5, 10)
    elif frame == 'rise':
        b += '<g transform="translate(46 54)">%s</g>\n' % bulb_body(C, (-50, -130), 0)
        b += mound(46, 80, 42)
        b += clods([(12, 68, 5, 10), (82, 66, 5.5, 40), (18, 46, 4, 70), (78, 44, 4, 20)])
        b += puff(20, 82, 4, 0.7) + puff(74, 82, 4.4, 0.7)
    elif frame in ('fly1', 'fly2'):
        (near, far), sway, bob = {'fly1': ((-58, -122), -3, 1.5), 'fly2': ((-6, -174), 3, -1.5)}[frame]
        b += '<g transform="translate(44 %s)">%s</g>\n' % (f(46 + bob), bulb_body(C, (near, far), sway))
    elif frame == 'shoot':
        b += '<g transform="translate(42 46) rotate(-8)">%s</g>\n' % bulb_body(C, (-40, -140), -5, 'spit')
        b += flash(75, 41, 8, 5)
    else:
        b += '<g transform="rotate(24 48 52) translate(44 50)">%s</g>\n' % bulb_body(C, (-150, -200), 4, 'die', True)
        b += dizzy([(30, 12, 5), (50, 8, 6), (70, 12, 5)])
    return svg(b, defs)


# ================================================================ bullets: 32 x 32, half a unit
def bullet_shot():
    """A hot seed flying right, its streak trailing left; round enough to pass for a pellet either way."""
    defs = rad_grad('seed', 18, 13.5, 9.5, [(0, HOT_CORE), (0.35, '#ffd24a'), (0.7, '#ff8a2a'), (1, '#e8401e')])
    b = '<path d="M 19 7 Q 8 10 0.8 16 Q 8 22 19 25 Z" fill="%s" opacity="0.6"/>\n' % HOT
    b += '<path d="M 19 11 Q 10 12.5 3.5 16 Q 10 19.5 19 21 Z" fill="%s" opacity="0.9"/>\n' % HOT_CORE
    b += '<circle cx="20" cy="16" r="10.6" fill="%s" opacity="0.4"/>\n' % HOT
    b += '<circle cx="20" cy="16" r="10.6" fill="none" stroke="#fff6d0" stroke-width="2" opacity="0.9"/>\n'
    b += '<ellipse cx="20" cy="16" rx="7.8" ry="6.9" fill="url(#seed)" stroke="#6e1808" stroke-width="2.1"/>\n'
    b += '<ellipse cx="17.8" cy="13.3" rx="2.9" ry="1.7" fill="#ffffff" opacity="0.85" transform="rotate(-25 17.8 13.3)"/>\n'
    return svg(b, defs, 32, 32)


def bullet_orb():
    """An aimed orb: a violet ball with a pale heart, a dark rim and a light halo."""
    defs = rad_grad('orb', 14, 13.5, 12, [(0, '#fff0ff'), (0.3, '#ff9cf2'), (0.7, '#d63fd8'), (1, '#8a1fb0')])
    b = '<circle cx="16" cy="16" r="14.2" fill="none" stroke="#ffe0ff" stroke-width="2.2" opacity="0.9"/>\n'
    b += '<circle cx="16" cy="16" r="12.6" fill="#d63fd8" opacity="0.35"/>\n'
    b += '<circle cx="16" cy="16" r="10.2" fill="url(#orb)" stroke="#45105a" stroke-width="2.2"/>\n'
    b += '<path d="M 9.5 18 Q 12 23 18 22.5" fill="none" stroke="#ffd6ff" stroke-width="1.8" stroke-linecap="round" opacity="0.8"/>\n'
    b += '<ellipse cx="12.6" cy="11.8" rx="3.4" ry="2.1" fill="#ffffff" opacity="0.85" transform="rotate(-35 12.6 11.8)"/>\n'
    b += '<circle cx="20.5" cy="12" r="1.1" fill="#ffffff" opacity="0.9"/>\n'
    return svg(b, defs, 32, 32)


# ================================================================ controllers
CREATURES = {
    'walker': (walker, ['walk1', 'walk2', 'walk3', 'walk4', 'die']),
    'bat': (bat, ['fly1', 'fly2', 'fly3', 'die']),
    'wasp': (wasp, ['fly1', 'fly2', 'fly3', 'die']),
    'crow': (crow, ['fly1', 'fly2', 'fly3', 'die']),
    'bird': (bird, ['fly1', 'fly2', 'fly3', 'die']),
    'shooter_fly': (shooter_fly, ['fly1', 'fly2', 'fly3', 'die']),
    'shooter_walk': (shooter_walk, ['walk1', 'walk2', 'walk3', 'walk4', 'die']),
    'jumper': (jumper, ['idle', 'jump1', 'jump2', 'die']),
    'chaser': (chaser, ['idle', 'run1', 'run2', 'run3', 'run4', 'die']),
    'riser_att': (riser_att, ['hide', 'rise', 'fly1', 'fly2', 'attack', 'die']),
    'riser_shot': (riser_shot, ['hide', 'hide_shoot', 'rise', 'fly1', 'fly2', 'shoot', 'die']),
}
BULLETS = {'shot': bullet_shot, 'orb': bullet_orb}


def controller(name):
    if name in BEHAVIOURS:
        return behaviour_controller(name)
    base = 'sprites/enemies/%s/' % name
    fr = lambda *n: [base + x + '.svg' for x in n]
    eq = lambda p, v: {'param': p, 'equals': v}
    params = [dict(name='Run', type='bool', default=False), dict(name='Die', type='bool', default=False)]
    die = dict(name='Die', frames=fr('die'), fps=10, loop=False)
    T = [{'from': '*', 'to': 'Die', 'conditions': [eq('Die', True)]}]
    if name in ('walker', 'bird'):
        cycle = fr('walk1', 'walk2', 'walk3', 'walk4') if name == 'walker' else fr('fly1', 'fly2', 'fly3')
        states = [dict(name='Idle', frames=cycle[:1], fps=10, loop=True),
                  dict(name='Run', frames=cycle, fps=10, loop=True), die]
        T += [{'from': 'Idle', 'to': 'Run', 'conditions': [eq('Run', True)]},
              {'from': 'Run', 'to': 'Idle', 'conditions': [eq('Run', False)]}]
        default = 'Idle'
    else:
        states = [dict(name='Fly', frames=fr('fly1', 'fly2', 'fly3'), fps=10, loop=True), die]
        default = 'Fly'
    return {'parameters': params, 'states': states, 'transitions': T, 'defaultState': default}


# The newer enemies: bools the game sets (once, unless it says otherwise) step them from state to state, and
# Die takes any state. Each entry: bools, states as (name, frames, fps, loop), transitions as (from, to, bool, value).
BEHAVIOURS = {
    'shooter_fly': (['Run', 'Die'],
                    [('Idle', ['fly1'], 10, True), ('Run', ['fly1', 'fly2', 'fly3'], 10, True)],
                    [('Idle', 'Run', 'Run', True)], 'Idle'),
    'shooter_walk': (['Run', 'Die'],
                     [('Idle', ['walk1'], 10, True), ('Run', ['walk1', 'walk2', 'walk3', 'walk4'], 10, True)],
                     [('Idle', 'Run', 'Run', True), ('Run', 'Idle', 'Run', False)], 'Idle'),
    # Run is true while it is off the ground; the leap plays once and holds its tuck
    'jumper': (['Run', 'Die'],
               [('Idle', ['idle'], 10, True), ('Jump', ['jump1', 'jump2'], 8, False)],
               [('Idle', 'Jump', 'Run', True), ('Jump', 'Idle', 'Run', False)], 'Idle'),
    'chaser': (['Run', 'Die'],
               [('Idle', ['idle'], 10, True), ('Run', ['run1', 'run2', 'run3', 'run4'], 14, True)],
               [('Idle', 'Run', 'Run', True), ('Run', 'Idle', 'Run', False)], 'Idle'),
    # sinking back plays the rise frame again
    'riser_att': (['JumpUp', 'Fly', 'JumpDown', 'Attack', 'Die'],
                  [('Hide', ['hide'], 10, True), ('Rise', ['rise'], 10, False), ('Fly', ['fly1', 'fly2'], 8, True),
                   ('Attack', ['attack', 'fly1'], 6, True), ('Down', ['rise'], 10, False)],
                  [('Hide', 'Rise', 'JumpUp', True), ('Rise', 'Fly', 'Fly', True), ('Fly', 'Down', 'JumpDown', True),
                   ('Attack', 'Down', 'JumpDown', True), ('Fly', 'Attack', 'Attack', True)], 'Hide'),
    'riser_shot': (['FlyUp', 'Fly', 'JumpDown', 'AttackBullet', 'Die'],
                   [('Hide', ['hide'], 10, True), ('HideShoot', ['hide_shoot', 'hide'], 6, True), ('Rise', ['rise'], 10, False),
                    ('Fly', ['fly1', 'fly2'], 8, True), ('Shoot', ['shoot', 'fly1'], 6, True), ('Down', ['rise'], 10, False)],
                   [('Hide', 'HideShoot', 'AttackBullet', True), ('Hide', 'Rise', 'FlyUp', True),
                    ('HideShoot', 'Rise', 'FlyUp', True), ('Rise', 'Fly', 'Fly', True), ('Fly', 'Down', 'JumpDown', True),
                    ('Shoot', 'Down', 'JumpDown', True), ('Fly', 'Shoot', 'AttackBullet', True)], 'Hide'),
}


def behaviour_controller(name):
    bools, states, moves, default = BEHAVIOURS[name]
    base = 'sprites/enemies/%s/' % name
    params = [dict(name=n, type='bool', default=False) for n in bools]
    states = [dict(name=n, frames=[base + x + '.svg' for x in frames], fps=fps, loop=loop) for n, frames, fps, loop in states]
    states.append(dict(name='Die', frames=[base + 'die.svg'], fps=10, loop=False))
    T = [{'from': '*', 'to': 'Die', 'conditions': [{'param': 'Die', 'equals': True}]}]
    T += [{'from': a, 'to': b, 'conditions': [{'param': p, 'equals': v}]} for a, b, p, v in moves]
    return {'parameters': params, 'states': states, 'transitions': T, 'defaultState': default}


def write_controller(path, c):
    lines = ['{']
    for key in ('parameters', 'states', 'transitions'):
        items = ',\n'.join('    ' + json.dumps(x) for x in c[key])
        lines.append('  "%s": [\n%s\n  ],' % (key, items))
    lines.append('  "defaultState": "%s"' % c['defaultState'])
    lines.append('}')
    with open(path, 'w') as fh:
        fh.write('\n'.join(lines) + '\n')


def main(out, anim=None):
    for name, (draw, frames) in CREATURES.items():
        d = os.path.join(out, name)
        os.makedirs(d, exist_ok=True)
        for fr in frames:
            with open(os.path.join(d, fr + '.svg'), 'w') as fh:
                fh.write(draw(fr))
    d = os.path.join(out, 'bullets')
    os.makedirs(d, exist_ok=True)
    for name, draw in BULLETS.items():
        with open(os.path.join(d, name + '.svg'), 'w') as fh:
            fh.write(draw())
    if anim:
        os.makedirs(anim, exist_ok=True)
        for name in CREATURES:
            write_controller(os.path.join(anim, name + '.json'), controller(name))


if __name__ == '__main__':
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None)
