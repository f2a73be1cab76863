// The browser build's figures against their targets:
//   node scripts/web/bench.mjs PAGE_FOLDER [--size WxH] [--loads N] [--profile]
// sizes of the data file and the gzipped wasm; the first frame of the main
// menu after navigation from localhost (median of N fresh loads); frames per
// second in a run, in headless Chromium. --profile adds where a run's frame
// goes on the page's side: the frame callback's time (the game's wasm and
// its WebGL calls) and the WebGL calls a frame, counted in a second run.
import { mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gzipSync } from 'node:zlib';
import { Browser, processCpu, sleep } from '../../tests/web/chromium.mjs';
import { Game } from '../../tests/web/game.mjs';
import { startServer } from './serve.mjs';

const args = process.argv.slice(2);
const folder = args[0];
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const [width, height] = option('--size', '1280x720').split('x').map(Number);
const loads = Number(option('--loads', '5'));
const profiling = args.includes('--profile');
if (!folder || !width || !height || !(loads > 0)) {
  console.error('usage: node scripts/web/bench.mjs PAGE_FOLDER [--size WxH] [--loads N]');
  process.exit(2);
}

const MB = 1000 * 1000;
const rows = [];
function row(what, value, unit, target, ok) {
  rows.push({ what, value: `${value} ${unit}`, target, ok });
}

const data = statSync(join(folder, 'index.data')).size;
row('data file', (data / MB).toFixed(2), 'MB', '<= 4 MB', data <= 4 * MB);
const wasm = readFileSync(join(folder, 'index.wasm'));
const wasmGz = gzipSync(wasm, { level: 9 }).length;
row('wasm, gzipped', (wasmGz / MB).toFixed(2), `MB (${(wasm.length / MB).toFixed(2)} MB raw)`, '<= 2 MB', wasmGz <= 2 * MB);

const { server, url } = await startServer(folder, 0);
const viewport = { width, height, scale: 1 };
try {
  const firsts = [];
  const phases = [];
  for (let i = 0; i < loads; i++) {
    const profile = mkdtempSync(join(tmpdir(), 'vestro-web-bench-'));
    const browser = await Browser.launch(profile);
    const page = await browser.page();
    await page.open('about:blank', viewport);
    await page.navigate(url);
    firsts.push(await new Game(page).started());
    phases.push(await page.eval(`(${startPhases.toString()})()`));
    await browser.kill();
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  }
  firsts.sort((a, b) => a - b);
  const median = firsts[Math.floor(firsts.length / 2)];
  row(`first frame after navigation (median of ${loads})`, Math.round(median), `ms (${firsts.map(Math.round).join(', ')})`,
      '<= 1500 ms', median <= 1500);
  for (const name of Object.keys(phases[0])) {
    const at = phases.map((p) => p[name]).sort((a, b) => a - b);
    row(`  ${name}`, Math.round(at[Math.floor(at.length / 2)]), 'ms after navigation (median)', 'information', true);
  }

  const fps = await inRun(false, async (game) => {
    const a = await game.state();
    const t0 = Date.now();
    await sleep(5000);
    const b = await game.state();
    return (b.frames - a.frames) / ((Date.now() - t0) / 1000);
  });
  row(`frames per second in a run (${width}x${height})`, fps.toFixed(1), 'fps', '>= 58 fps (60)', fps >= 58);
  if (profiling) {
    const frame = await inRun(false, (game) => sampled(game));
    row('frame callback, median (game wasm + WebGL calls)', frame.medianMs.toFixed(2), `ms (p90 ${frame.p90Ms.toFixed(2)} ms)`, 'information', true);
    for (const [kind, ms] of Object.entries(frame.cpuMsPerFrame))
      row(`CPU time a frame, Chromium's ${kind} process`, ms.toFixed(1), 'ms (all its threads)', 'information', true);
    const gl = await inRun(true, (game) => sampled(game));
    const top = Object.entries(gl.calls).sort((x, y) => y[1] - x[1]).slice(0, 8);
    row('WebGL calls a frame', Math.round(gl.totalCalls), `(${top.map(([n, c]) => `${n} ${c.toFixed(0)}`).join(', ')})`, 'information', true);
  }
} finally {
  server.close();
}

// Runs in the page: when each phase of start-up ended, in ms after navigation
// (the downloads' last bytes, the game's marks, the first frame).
function startPhases() {
  const out = {};
  const ends = {};
  for (const r of performance.getEntriesByType('resource')) {
    const m = /index\.(js|wasm|data)$/.exec(r.name);
    if (m) ends[m[1]] = r.responseEnd;
  }
  out['page parsed'] = performance.getEntriesByType('navigation')[0].domInteractive;
  out['index.js downloaded'] = ends.js;
  out['index.wasm downloaded'] = ends.wasm;
  out['index.data downloaded'] = ends.data;
  for (const m of performance.getEntriesByType('mark')) if (m.name.startsWith('vestro-')) out[m.name.slice(7)] = m.startTime;
  out['first frame'] = window.vestroFirstFrameMs;
  return out;
}

// A fresh browser in a run of the first stage; `body(game)` measures it.
async function inRun(countGl, body) {
  const profile = mkdtempSync(join(tmpdir(), 'vestro-web-bench-'));
  const browser = await Browser.launch(profile);
  try {
    const page = await browser.page();
    if (profiling) await page.send('Page.addScriptToEvaluateOnNewDocument', { source: `(${frameProbe.toString()})(${countGl})` });
    await page.open(url, viewport);
    const game = new Game(page);
    game.browser = browser;
    await game.started();
    await game.startRun();
    await sleep(1000);
    return await body(game);
  } finally {
    await browser.kill();
    rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
  }
}

// Runs in the page before its scripts: times every frame callback and, when
// asked, counts the WebGL calls made while sampling.
function frameProbe(countGl) {
  const probe = (window.vestroProbe = { on: false, frameMs: [], calls: {} });
  const raf = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (cb) => raf((t) => {
    const start = performance.now();
    cb(t);
    if (probe.on) probe.frameMs.push(performance.now() - start);
  });
  if (!countGl) return;
  const proto = WebGLRenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(proto)) {
    const d = Object.getOwnPropertyDescriptor(proto, name);
    if (typeof d.value !== 'function') continue;
    const f = d.value;
    proto[name] = function (...a) {
      if (probe.on) probe.calls[name] = (probe.calls[name] || 0) + 1;
      return f.apply(this, a);
    };
  }
}

async function sampled(game) {
  const page = game.page;
  const cpu0 = processCpu(game.browser);
  const frames0 = (await game.state()).frames;
  await page.eval('vestroProbe.on = true');
  await sleep(4000);
  const p = await page.eval('vestroProbe.on = false, vestroProbe');
  const cpu1 = processCpu(game.browser);
  const frameCount = Math.max(1, (await game.state()).frames - frames0);
  const cpuMsPerFrame = {};
  for (const kind of ['gpu', 'renderer']) if (kind in cpu1) cpuMsPerFrame[kind] = ((cpu1[kind] - (cpu0[kind] || 0)) * 1000) / frameCount;
  const ms = p.frameMs.slice().sort((x, y) => x - y);
  const frames = Math.max(1, ms.length);
  const calls = Object.fromEntries(Object.entries(p.calls).map(([n, c]) => [n, c / frames]));
  return {
    medianMs: ms[Math.floor(ms.length / 2)] ?? 0,
    p90Ms: ms[Math.floor(ms.length * 0.9)] ?? 0,
    calls,
    totalCalls: Object.values(calls).reduce((x, y) => x + y, 0),
    cpuMsPerFrame,
  };
}

const w = Math.max(...rows.map((r) => r.what.length));
for (const r of rows) console.log(`${r.ok ? 'ok  ' : 'MISS'} ${r.what.padEnd(w)}  ${r.value}  (target ${r.target})`);
