#!/usr/bin/env python3
"""Writes the animator controllers of the runner looks (one per character and look)."""
import json, os, sys

# Every runner shares one set of states and transitions; only the frames differ.
RUNNERS = ('pip', 'nova', 'bolt', 'mags', 'ember', 'toot')

def controller(who, look):
    base = 'sprites/characters/%s/%s/' % (who, look)
    fr = lambda *names: [base + n + '.svg' for n in names]
    states = [
        dict(name='Fall', frames=fr('fall1'), fps=12, loop=True),
        dict(name='Idle', frames=fr('idle1', 'idle1', 'idle1', 'idle2'), fps=4, loop=True),
        dict(name='Run', frames=fr('run1', 'run2', 'run3', 'run4'), fps=12, loop=True),
        dict(name='Jump', frames=fr('jump1', 'jump1', 'jump1', 'jump1'), fps=10, loop=False),
        dict(name='DoubleJump', frames=fr('spin1', 'spin2', 'spin3', 'spin4', 'jump1', 'jump1'), fps=16, loop=False),
        dict(name='Land', frames=fr('land1', 'land1'), fps=12, loop=False),
        dict(name='Slide', frames=fr('slide1'), fps=12, loop=True),
        dict(name='Fly', frames=fr('fly1', 'fly2'), fps=8, loop=True),
        dict(name='Hurt', frames=fr('hurt1', 'hurt2', 'hurt1', 'hurt2'), fps=12, loop=False),
        dict(name='Die', frames=fr('die1', 'die2'), fps=4, loop=False),
    ]
    params = [
        dict(name='speed', type='int', default=0),
        dict(name='isGrounded', type='bool', default=False),
        dict(name='TriggerDB', type='trigger'),
        dict(name='isFinish', type='trigger'),
        dict(name='isSlide', type='bool', default=False),
        dict(name='isFly', type='bool', default=False),
        dict(name='TriggerHurt', type='trigger'),
        dict(name='TriggerDie', type='trigger'),
        dict(name='isDie', type='bool', default=False),
    ]
    T = []
    def t(frm, to, *conds, exit=None):
        d = {'from': frm, 'to': to}
        if conds:
            d['conditions'] = list(conds)
        if exit is not None:
            d['hasExitTime'] = True
            d['exitTime'] = exit
        T.append(d)
    trig = lambda n: {'param': n}
    eq = lambda n, v: {'param': n, 'equals': v}
    grounded, airborne = eq('isGrounded', True), eq('isGrounded', False)
    # Death wins over everything, and a look switched in after death shows it too.
    t('*', 'Die', trig('TriggerDie'))
    t('*', 'Die', eq('isDie', True))
    alive = ['Idle', 'Run', 'Jump', 'Fall', 'DoubleJump', 'Land', 'Slide', 'Fly', 'Hurt']
    for s in alive:
        if s != 'Hurt':
            t(s, 'Hurt', trig('TriggerHurt'))
        if s != 'Fly':
            t(s, 'Fly', eq('isFly', True))
        if s not in ('Slide', 'Fly'):
            t(s, 'Slide', eq('isSlide', True))
    t('Fly', 'Fall', eq('isFly', False))
    t('Slide', 'Run', eq('isSlide', False), grounded)
    t('Slide', 'Fall', eq('isSlide', False), airborne)
    for s in ('Jump', 'Fall', 'DoubleJump'):
        t(s, 'DoubleJump', trig('TriggerDB'))
        t(s, 'Land', trig('isFinish'))
        t(s, 'Run', grounded)
    t('Jump', 'Fall', exit=1.0)
    t('DoubleJump', 'Fall', exit=1.0)
    for s in ('Run', 'Idle'):
        t(s, 'Jump', airborne)
    t('Run', 'Idle', {'param': 'speed', 'less': 1})
    t('Idle', 'Run', {'param': 'speed', 'greater': 0})
    for s in ('Land', 'Hurt'):
        t(s, 'Run', grounded, exit=1.0)
        t(s, 'Fall', airborne, exit=1.0)
    return {'parameters': params, 'defaultState': 'Fall', 'states': states, 'transitions': T}

def main(out):
    os.makedirs(out, exist_ok=True)
    for who in RUNNERS:
        for look in ('normal', 'super'):
            c = controller(who, look)
            lines = ['{']
            for key in ('parameters', 'states', 'transitions'):
                items = ',\n'.join('    ' + json.dumps(x) for x in c[key])
                lines.append('  "%s": [\n%s\n  ],' % (key, items))
            lines.append('  "defaultState": "%s"' % c['defaultState'])
            lines.append('}')
            with open(os.path.join(out, '%s_%s.json' % (who, look)), 'w') as fh:
                fh.write('\n'.join(lines) + '\n')

if __name__ == '__main__':
    main(sys.argv[1])
