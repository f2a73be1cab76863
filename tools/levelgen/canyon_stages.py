#!/usr/bin/env python3
"""Lays out the desert canyon's stages (world 1) as Tiled maps, stretch by stretch.

Usage: canyon_stages.py CONTENTDIR [STAGE...]   (writes levels/w1sN.json; all eight without STAGE)

Each stage is a list of stretches run left to right: flat runs, pits, steps, traps and enemies, each
with the coins that show its line (rows on the ground, arcs that trace the jump over a pit or a trap).
The maps are ordinary Tiled maps (32 px tiles, one tile a unit, ground tops at y 12 as in the meadow)
and open in the editor; re-run this after changing a stage here rather than editing both.
"""
import json, math, os, sys

TOP = 12.0        # the usual ground top
H = 26            # map height in tiles (units)
PPU = 32
RUN = 6.0         # the runner's pace, units a second
V0, G = 11.0, 9.81 * 3   # Pip's take-off speed and gravity


class Stage:
    default_scale = 1.0
    def __init__(self, name, rewards, three_stars=0.9):
        # three stars take more than this share of the coins (the meadow's 90 %; a little less where
        # enemies walk over the coin rows and the line that clears them leaves a few behind)
        self.name, self.rewards, self.three_stars = name, rewards, three_stars
        self.objs = []
        self.x = 0.0
        self.top = TOP
        self.ground_start = 0.0
        self.checkpoints = 0
        self.scale = Stage.default_scale  # stretches every flat run, to bring a stage to its length
        self.run_total = 0.0

    # ---- raw objects (world units: x right, y up from the map's bottom)
    def _add(self, kind, x, y, props=(), w=0.0, h=0.0, name=''):
        self.objs.append((kind, x, y, w, h, list(props), name))

    def rect(self, kind, x0, x1, top, bottom=0.0, name=''):
        self._add(kind, x0, top, w=x1 - x0, h=top - bottom, name=name)

    def point(self, template, x, y, props=(), name=''):
        self._add(template, x, y, props, name=name or template.split('/')[-1][:-5])

    def zone(self, template, x0, y0, w, h, props=()):
        self._add(template, x0, y0 + h, props, w=w, h=h, name=template.split('/')[-1][:-5])

    # ---- ground: the current run is closed when a pit or a step starts
    def close(self):
        if self.x > self.ground_start + 1e-6:
            self.rect('Ground', self.ground_start, self.x, self.top)
        self.ground_start = self.x

    def coin(self, x, y):
        self.point('templates/level/coin.json', x, y)

    def coins_row(self, x0, x1, y=None, step=1.5):
        y = self.top + 0.7 if y is None else y
        n = max(1, int((x1 - x0) / step + 1e-6) + 1)
        for i in range(n):
            self.coin(x0 + i * step, y)

    def coins_arc(self, x_take, n=5, span=4.5, lift=0.6, air=False, top=None):
        """Coins along the jump taken at x_take (the runner's centre), or the air jump at its top."""
        base = (self.top if top is None else top) + lift
        for i in range(n):
            t = (i + 1) / (n + 1) * (span / RUN)
            if air:
                # second jump at the top of the first: the runner rises again from 2 units up
                t1 = V0 / G
                y = base + V0 * min(t, t1) - G / 2 * min(t, t1) ** 2
                if t > t1:
                    tt = t - t1
                    y += V0 * tt - G / 2 * tt * tt
            else:
                y = base + V0 * t - G / 2 * t * t
            if y < base - 0.05:
                continue  # past the landing: the jump is over
            self.coin(x_take + RUN * t, y)

    # ---- stretches
    def run(self, n, coins=True, gap=2.0, most=3):
        """Flat ground n long (times the stage's scale); a short row of coins in its middle."""
        self.run_total += n
        n *= self.scale
        if coins and n >= 5:
            k = min(most, int((n - 3) / gap) + 1)
            x0 = self.x + (n - (k - 1) * gap) / 2
            self.coins_row(x0, x0 + (k - 1) * gap, step=gap)
        self.x += n

    def pit(self, w, coins=4, air=False, land_top=None):
        """A pit w wide; the arc shows the jump taken a unit before the edge."""
        self.close()
        if coins:
            self.coins_arc(self.x - 1.0, n=coins, span=w + 2.5 if not air else w + 3.5, air=air)
        self.x += w
        if land_top is not None:
            self.top = land_top
        self.ground_start = self.x

    def block_pit(self):
        """A pit too wide for one jump (7 units) with a block in its middle to land on and jump on from."""
        self.close()
        self.block(self.x + 3.5, self.top - 0.2)
        self.coins_arc(self.x - 1, n=3, span=4.5)
        self.coins_arc(self.x + 3.5, n=3, span=4.5, top=self.top - 0.2)
        self.x += 7
        self.ground_start = self.x

    def updraft_pit(self):
        """An updraft before a pit too long for the air jump (8 units), a high arch of coins over it."""
        self.updraft(at=1.0)
        self.x += 3.5
        self.close()
        for i in range(5):
            self.coin(self.x + 1 + i * 1.6, self.top + 4.0 - abs(i - 2) * 0.5)
        self.x += 8.0
        self.ground_start = self.x

    def step(self, dh):
        """The ground steps up (a jump) or down by dh."""
        self.close()
        self.top += dh

    def spikes(self, count=1, coins=True, before=1.2):
        """count spike plates side by side on the ground just ahead, coins over them."""
        x0 = self.x + before
        for i in range(count):
            self.point('templates/hazards/spikes.json', x0 + 1 + 2 * i, self.top)
        if coins:
            self.coins_arc(x0 - 1.6, n=2 + count, span=2 * count + 3.0)
        self.x = x0 + 2 * count + 1.2

    def saw(self, height=0.75, coins=True, spin=None):
        props = [('TrapCore.rotateSpeed', 'float', spin)] if spin else []
        self.point('templates/hazards/saw.json', self.x + 2.0, self.top + height, props)
        if coins:
            self.coins_arc(self.x - 0.5, n=3, span=4.8)
        self.x += 4.0

    def ball(self, mid=2.4, speed=None, coins=True, at=2.0):
        props = [('TrapCore.MoveSpeed', 'float', speed)] if speed else []
        self.point('templates/hazards/spike_ball.json', self.x + at, self.top + mid, props)
        if coins:
            self.coin(self.x + at - 1.5, self.top + 0.7)
            self.coin(self.x + at + 1.5, self.top + 0.7)
        self.x += at + 2.5

    def block(self, x, top, bob=None):
        """A resting block whose top is at top (it is 1 unit tall, 2 wide); once landed on it bobs
        bob units up and down (the template's 1.5 by default)."""
        props = [('TrapCore.MoveHeight', 'float', bob)] if bob else []
        self.point('templates/hazards/block.json', x, top - 0.5, props)

    def ground_block(self, x):
        """A block hovering just over the ground, a step to hop onto: its bob stops at the ground."""
        self.block(x, self.top + 1.4, bob=0.6)

    def updraft(self, at=1.0, height=4.0, power=None):
        props = [('WhirlWind.power', 'float', power)] if power else []
        self.zone('templates/hazards/updraft.json', self.x + at, self.top, 1.5, height, props)

    def enemy(self, kind, dx, dy=0.42, props=()):
        self.point('templates/enemies/%s.json' % kind, self.x + dx, self.top + dy, props)

    def walker(self, dx, speed=1.2):
        self.enemy('walker', dx, 0.42, [('EnemyWalk.walkSpeed', 'float', speed)])

    def shooter(self, dx, speed=None, delay=None):
        props = []
        if speed:
            props.append(('EnemyWalkToPlayer.walkToPlayerSpeed', 'float', speed))
        if delay:
            props.append(('EnemyWalkToPlayer.timeShotDelay', 'float', delay))
        self.enemy('shooter_walk', dx, 0.42, props)

    def jumper(self, dx):
        self.enemy('jumper', dx, 0.42)

    def bat(self, dx, dy=1.4, dist=None, speed=None):
        props = []
        if dist:
            props.append(('EnemyFlyLeftRight.distanceLeftRight', 'float', dist))
        if speed:
            props.append(('EnemyFlyLeftRight.flyLeftRightSpeed', 'float', speed))
        self.enemy('bat', dx, dy, props)

    def bird(self, dx, dy=0.8, speed=1.2):
        self.enemy('bird', dx, dy, [('EnemyFlyToPlayer.flySpeed', 'float', speed)])

    def checkpoint(self, dx=1.0):
        n = self.checkpoints
        self.point('templates/level/checkpoint.json', self.x + dx, self.top,
                   [('PointStartNext.numberPoint', 'int', n)], name='checkpoint %d' % n)
        self.point('templates/level/respawn.json', self.x + dx + 0.5, self.top + 0.8,
                   [('PointStartNext.numberPoint', 'int', n + 1)], name='respawn %d' % (n + 1))
        self.checkpoints += 1

    def pickup(self, kind, dx, dy=0.8):
        self.point('templates/pickups/%s.json' % kind, self.x + dx, self.top + dy)

    def skill_field(self, pits=4):
        """A skill item, then a stretch with nothing that hurts: pits with straight coin rows across
        them at the runner's height. A glide at level 1 lasts about 50 units and keeps the runner
        at the height it had, so it sails over the pits and takes the rows; a runner without it
        jumps the pits as usual."""
        self.pickup('skill_item', 2)
        self.x += 5
        for i in range(pits):
            self.x += 5
            self.close()
            x0 = self.x - 1.5
            self.x += 3.0
            self.coins_row(x0, self.x + 1.5, y=self.top + 0.7, step=1.5)
            self.ground_start = self.x
        self.x += 18

    def platform(self, x0, x1, top, thick=1.0):
        self.rect('Ground', x0, x1, top, top - thick)

    # ---- the map
    def start(self):
        self.point('templates/level/start.json', 2.0, TOP + 0.8)
        self.point('templates/level/respawn.json', 2.0, TOP + 0.8, [('PointStartNext.numberPoint', 'int', 0)],
                   name='respawn 0')

    def goal(self, run_after=14):
        self.point('templates/level/goal.json', self.x + 4, self.top)
        self.x += run_after
        self.close()

    def coins(self):
        return sum(1 for o in self.objs if o[0] == 'templates/level/coin.json')

    def save(self, path):
        coins = self.coins()
        s2 = math.ceil(0.5 * coins) - 1
        s3 = math.ceil(self.three_stars * coins) - 1
        r1, r2, r3 = self.rewards
        props = [('pixelsPerUnit', 'float', PPU)]
        for k, (lo, hi, rw) in enumerate(((0, s2, r1), (s2, s3, r2), (s3, coins, r3)), 1):
            props += [('limitStar%d.minStar' % k, 'int', lo), ('limitStar%d.maxStar' % k, 'int', hi),
                      ('limitStar%d.reward' % k, 'int', rw)]
        width = int(math.ceil(self.x + 8))
        self.zone('templates/level/fallzone.json', -6, 6.5, width + 12, 1.5)
        layers = {'Ground': [], 'Items': [], 'Zones': []}
        oid = 1
        for kind, x, y, w, h, pr, name in self.objs:
            o = {'id': oid, 'name': name, 'rotation': 0, 'type': kind, 'visible': True,
                 'x': round(x * PPU, 2), 'y': round((H - y) * PPU, 2), 'width': round(w * PPU, 2), 'height': round(h * PPU, 2)}
            if kind == 'Ground':
                layer = 'Ground'
            elif w > 0 and 'fallzone' in kind:
                layer = 'Zones'
            else:
                layer = 'Items'
            if w == 0 and h == 0:
                o['point'] = True
            if pr:
                o['properties'] = [{'name': n, 'type': t, 'value': v} for n, t, v in pr]
            layers[layer].append(o)
            oid += 1
        m = {'compressionlevel': -1, 'height': H, 'infinite': False, 'nextlayerid': 4, 'nextobjectid': oid,
             'orientation': 'orthogonal',
             'properties': [{'name': n, 'type': t, 'value': v} for n, t, v in props],
             'renderorder': 'right-down', 'tiledversion': '1.8.2', 'tileheight': 32, 'tilesets': [], 'tilewidth': 32,
             'type': 'map', 'version': '1.8', 'width': width,
             'layers': [{'draworder': 'topdown', 'id': i + 1, 'name': n, 'objects': layers[n], 'opacity': 1,
                         'type': 'objectgroup', 'visible': True, 'x': 0, 'y': 0}
                        for i, n in enumerate(('Ground', 'Items', 'Zones'))]}
        with open(path, 'w') as out:
            json.dump(m, out, indent=1)
            out.write('\n')
        return coins, self.x / RUN


STAGES = {}
TARGET = {0: 62, 1: 64, 2: 66, 3: 68, 4: 68, 5: 70, 6: 72, 7: 76}   # seconds at the runner's pace


def stage(n):
    def reg(fn):
        STAGES[n] = fn
        return fn
    return reg


from canyon_layouts import register  # noqa: E402  (the stages themselves)
register(Stage, stage)

if __name__ == '__main__':
    if len(sys.argv) < 2:
        sys.exit('usage: canyon_stages.py CONTENTDIR [STAGE...]')
    wanted = [int(a) for a in sys.argv[2:]] or sorted(STAGES)
    for n in wanted:
        # measure once, then stretch the flat runs so that the stage lasts about TARGET seconds
        first = STAGES[n]()
        fixed = first.x - first.run_total
        scale = max(1.0, (TARGET[n] * RUN - fixed) / first.run_total)
        Stage.default_scale = scale
        st = STAGES[n]()
        Stage.default_scale = 1.0
        coins, secs = st.save(os.path.join(sys.argv[1], 'levels', 'w1s%d.json' % n))
        print('w1s%d: %d coins, %.0f units, about %.0f s' % (n, coins, st.x, secs))
