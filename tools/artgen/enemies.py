#!/usr/bin/env python3
"""Draws the enemies' frames as SVG, and their animator controllers.

Usage: enemies.py SPRITEDIR [ANIMATORDIR]
  SPRITEDIR gets <creature>/<frame>.svg for walker (walk1-4, die), bat, wasp, crow and bird (fly1-3, die);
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


def svg(body, defs=''):
    d = '<defs>%s</defs>' % defs if defs else ''
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s\n%s</svg>\n'
            % (W, H, W, H, d, body))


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


# ================================================================ controllers
CREATURES = {
    'walker': (walker, ['walk1', 'walk2', 'walk3', 'walk4', 'die']),
    'bat': (bat, ['fly1', 'fly2', 'fly3', 'die']),
    'wasp': (wasp, ['fly1', 'fly2', 'fly3', 'die']),
    'crow': (crow, ['fly1', 'fly2', 'fly3', 'die']),
    'bird': (bird, ['fly1', 'fly2', 'fly3', 'die']),
}


def controller(name):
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
    if anim:
        os.makedirs(anim, exist_ok=True)
        for name in CREATURES:
            write_controller(os.path.join(anim, name + '.json'), controller(name))


if __name__ == '__main__':
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2] if len(sys.argv) > 2 else None)
