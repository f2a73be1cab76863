// Headless Chromium driven over its debugging pipe (fd 3 in, fd 4 out, one
// JSON message per NUL-terminated chunk): enough of the DevTools protocol for
// the browser tests and the bench, with no package to install.
import { spawn } from 'node:child_process';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { inflateSync } from 'node:zlib';

export function chromiumPath() {
  for (const p of ['/usr/bin/chromium', '/usr/bin/chromium-browser']) if (existsSync(p)) return p;
  throw new Error('no Chromium found (apt-get install chromium)');
}

export class Browser {
  // profile: the user-data folder (a browser session's saves live there).
  static async launch(profile) {
    const args = [
      '--headless=new', '--remote-debugging-pipe', `--user-data-dir=${profile}`,
      '--no-first-run', '--no-default-browser-check', '--disable-extensions',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
      '--mute-audio', '--use-angle=swiftshader', '--enable-unsafe-swiftshader',
      'about:blank',
    ];
    if (process.getuid && process.getuid() === 0) args.unshift('--no-sandbox');
    // A process group of its own, so that a kill reaches its helper processes too.
    const proc = spawn(chromiumPath(), args, { stdio: ['ignore', 'ignore', 'pipe', 'pipe', 'pipe'], detached: true });
    const b = new Browser(proc);
    await b.ready();
    return b;
  }

  constructor(proc) {
    this.proc = proc;
    this.nextId = 1;
    this.pending = new Map();
    this.listeners = [];
    this.stderr = '';
    this.exited = new Promise((resolve) => proc.on('exit', resolve));
    proc.stderr.on('data', (d) => { this.stderr = (this.stderr + d).slice(-4000); });
    let buffer = Buffer.alloc(0);
    proc.stdio[4].on('data', (chunk) => {
      buffer = Buffer.concat([buffer, chunk]);
      let end;
      while ((end = buffer.indexOf(0)) >= 0) {
        const message = JSON.parse(buffer.subarray(0, end).toString('utf8'));
        buffer = buffer.subarray(end + 1);
        this.dispatch(message);
      }
    });
  }

  dispatch(m) {
    if (m.id !== undefined) {
      const p = this.pending.get(m.id);
      if (!p) return;
      this.pending.delete(m.id);
      if (m.error) p.reject(new Error(`${p.method}: ${m.error.message}`));
      else p.resolve(m.result);
      return;
    }
    for (const l of this.listeners) l(m);
  }

  send(method, params = {}, sessionId) {
    const id = this.nextId++;
    const message = { id, method, params };
    if (sessionId) message.sessionId = sessionId;
    return new Promise((resolve, reject) => {
      this.pending.set(id, { resolve, reject, method });
      this.proc.stdio[3].write(JSON.stringify(message) + '\0');
    });
  }

  async ready() {
    const deadline = Date.now() + 20000;
    for (;;) {
      try {
        await withTimeout(this.send('Browser.getVersion'), 2000);
        return;
      } catch (e) {
        if (Date.now() > deadline) throw new Error(`Chromium did not start: ${e.message}\n${this.stderr}`);
      }
    }
  }

  // The first page target, attached with a session of its own.
  async page() {
    const { targetInfos } = await this.send('Target.getTargets');
    const target = targetInfos.find((t) => t.type === 'page');
    const { sessionId } = await this.send('Target.attachToTarget', { targetId: target.targetId, flatten: true });
    return new Page(this, sessionId, target.targetId);
  }

  // A new page target (a second tab), attached.
  async newPage(url = 'about:blank') {
    const { targetId } = await this.send('Target.createTarget', { url });
    const { sessionId } = await this.send('Target.attachToTarget', { targetId, flatten: true });
    return new Page(this, sessionId, targetId);
  }

  // An orderly quit, as a player closing the browser.
  async close() {
    try {
      await withTimeout(this.send('Browser.close'), 5000);
    } catch {
      await this.kill();
    }
    await withTimeout(this.exited, 10000).catch(() => this.kill());
  }

  // A browser killed outright: nothing gets the chance to finish writing.
  async kill() {
    try {
      process.kill(-this.proc.pid, 'SIGKILL');
    } catch {
      // already gone
    }
    await this.exited;
    await sleep(200);  // the helpers' exits
  }
}

export class Page {
  constructor(browser, sessionId, targetId) {
    this.browser = browser;
    this.sessionId = sessionId;
    this.targetId = targetId;
    this.problems = [];  // console errors, exceptions, failed loads
    this.warnings = [];  // the browser's own and the page's
    browser.listeners.push((m) => {
      if (m.sessionId !== sessionId) return;
      if (m.method === 'Runtime.consoleAPICalled' && m.params.type === 'warning')
        this.warnings.push(`console.warn: ${m.params.args.map(argText).join(' ')}`);
      else if (m.method === 'Log.entryAdded' && m.params.entry.level === 'warning')
        this.warnings.push(`log (${m.params.entry.source}): ${m.params.entry.text}`);
      if (m.method === 'Runtime.consoleAPICalled' && (m.params.type === 'error' || m.params.type === 'assert'))
        this.problems.push(`console.${m.params.type}: ${m.params.args.map(argText).join(' ')}`);
      else if (m.method === 'Runtime.exceptionThrown')
        this.problems.push(`exception: ${m.params.exceptionDetails.exception?.description ?? m.params.exceptionDetails.text}`);
      else if (m.method === 'Log.entryAdded' && m.params.entry.level === 'error')
        this.problems.push(`log: ${m.params.entry.text} ${m.params.entry.url ?? ''}`.trim());
    });
  }

  send(method, params) { return this.browser.send(method, params, this.sessionId); }

  async open(url, { width, height, scale = 1 }) {
    await this.send('Page.enable');
    await this.send('Runtime.enable');
    await this.send('Log.enable');
    await this.setViewport({ width, height, scale });
    await this.send('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });
    await this.navigate(url);
  }

  // A phone's screen of width x height CSS pixels, held the way its sides say.
  async setViewport({ width, height, scale = 1 }) {
    const screenOrientation = width >= height ? { type: 'landscapePrimary', angle: 90 } : { type: 'portraitPrimary', angle: 0 };
    await this.send('Emulation.setDeviceMetricsOverride', { width, height, deviceScaleFactor: scale, mobile: true, screenOrientation });
  }

  async navigate(url) {
    await this.send('Page.navigate', { url });
  }

  // Returns once the new document is there (the old one may linger a moment).
  async reload() {
    await this.eval('window.beforeReload = true');
    await this.send('Page.reload', { ignoreCache: false });
    await this.waitFor("!window.beforeReload && document.readyState !== 'loading'", 20000, 'the reloaded page');
  }

  // The value of a JavaScript expression in the page (awaited if a promise).
  async eval(expression) {
    const r = await this.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
    return r.result.value;
  }

  // Polls `expression` until it is truthy; returns its value, or throws after `ms`.
  async waitFor(expression, ms, what) {
    const deadline = Date.now() + ms;
    for (;;) {
      let v;
      try {
        v = await this.eval(expression);
      } catch {
        v = undefined;  // the page may be between documents
      }
      if (v) return v;
      if (Date.now() > deadline) throw new Error(`timed out after ${ms} ms waiting for ${what ?? expression}`);
      await sleep(50);
    }
  }

  async tap(x, y, holdMs = 60) {
    await this.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x, y, id: 1 }] });
    await sleep(holdMs);
    await this.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  }

  async screenshot() {
    const { data } = await this.send('Page.captureScreenshot', { format: 'png' });
    return decodePng(Buffer.from(data, 'base64'));
  }
}

function argText(a) {
  return a.value !== undefined ? String(a.value) : a.description ?? a.type;
}

// CPU seconds so far of the browser's GPU and renderer processes (Linux).
export function processCpu(browser) {
  const out = {};
  const tick = 100;  // USER_HZ
  for (const pid of readdirSync('/proc').filter((d) => /^\d+$/.test(d))) {
    try {
      const stat = readFileSync(`/proc/${pid}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (Number(f[2]) !== browser.proc.pid) continue;  // its process group
      const type = /--type=([a-z-]+)/.exec(readFileSync(`/proc/${pid}/cmdline`, 'utf8').replace(/\0/g, ' '));
      const kind = type ? type[1].replace('-process', '') : 'browser';
      out[kind] = (out[kind] || 0) + (Number(f[11]) + Number(f[12])) / tick;
    } catch {
      // gone meanwhile
    }
  }
  return out;
}

export function sleep(ms) {
  return new Promise((r) => setTimeout(r, ms));
}

export function withTimeout(promise, ms) {
  return Promise.race([promise, new Promise((_, reject) => setTimeout(() => reject(new Error('timeout')), ms))]);
}

// An 8-bit, non-interlaced RGB or RGBA PNG (what Chromium's screenshots are)
// as {width, height, rgba}.
export function decodePng(buf) {
  let pos = 8;
  let width = 0, height = 0, colorType = 0;
  const idat = [];
  while (pos < buf.length) {
    const len = buf.readUInt32BE(pos);
    const type = buf.toString('latin1', pos + 4, pos + 8);
    const body = buf.subarray(pos + 8, pos + 8 + len);
    if (type === 'IHDR') {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error('PNG: only 8-bit non-interlaced images are read');
      colorType = body[9];
    } else if (type === 'IDAT') idat.push(body);
    pos += 12 + len;
  }
  const channels = colorType === 6 ? 4 : colorType === 2 ? 3 : 0;
  if (!channels) throw new Error(`PNG: colour type ${colorType} is not read`);
  const raw = inflateSync(Buffer.concat(idat));
  const stride = width * channels;
  const out = Buffer.alloc(width * height * 4);
  let prev = Buffer.alloc(stride);
  for (let y = 0; y < height; y++) {
    const filter = raw[y * (stride + 1)];
    const line = Buffer.from(raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1)));
    for (let i = 0; i < stride; i++) {
      const a = i >= channels ? line[i - channels] : 0;
      const b = prev[i];
      const c = i >= channels ? prev[i - channels] : 0;
      let v = line[i];
      if (filter === 1) v += a;
      else if (filter === 2) v += b;
      else if (filter === 3) v += (a + b) >> 1;
      else if (filter === 4) {
        const p = a + b - c;
        const pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
        v += pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
      }
      line[i] = v & 255;
    }
    for (let x = 0; x < width; x++) {
      for (let k = 0; k < 3; k++) out[(y * width + x) * 4 + k] = line[x * channels + k];
      out[(y * width + x) * 4 + 3] = channels === 4 ? line[x * channels + 3] : 255;
    }
    prev = line;
  }
  return { width, height, rgba: out };
}
