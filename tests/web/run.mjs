// The browser tests: the page served from the build's page folder, driven in
// headless Chromium with touches. Each check prints PASS or FAIL with why;
// the exit code is 1 when any failed.
//   node tests/web/run.mjs PAGE_FOLDER
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Browser, sleep } from './chromium.mjs';
import { Game, Screen } from './game.mjs';
import { startServer } from '../../scripts/web/serve.mjs';

const folder = process.argv[2];
if (!folder) {
  console.error('usage: node tests/web/run.mjs PAGE_FOLDER');
  process.exit(2);
}

const results = [];
async function check(name, body) {
  try {
    await body();
    results.push({ name, ok: true });
    console.log(`PASS ${name}`);
    return true;
  } catch (e) {
    results.push({ name, ok: false });
    console.log(`FAIL ${name}\n     ${e.message.split('\n').join('\n     ')}`);
    return false;
  }
}
function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// Mean colour of a rectangle of a screenshot, in screenshot pixels.
function meanColour(shot, x0, y0, w, h) {
  let r = 0, g = 0, b = 0, n = 0;
  for (let y = Math.max(0, Math.floor(y0)); y < Math.min(shot.height, y0 + h); y++)
    for (let x = Math.max(0, Math.floor(x0)); x < Math.min(shot.width, x0 + w); x++) {
      const i = (y * shot.width + x) * 4;
      r += shot.rgba[i]; g += shot.rgba[i + 1]; b += shot.rgba[i + 2]; n++;
    }
  return { r: r / n, g: g / n, b: b / n };
}
function colourText(c) {
  return `rgb(${Math.round(c.r)}, ${Math.round(c.g)}, ${Math.round(c.b)})`;
}

const { server, url } = await startServer(folder, 0);
const profiles = [];
function newProfile() {
  const p = mkdtempSync(join(tmpdir(), 'vestro-web-test-'));
  profiles.push(p);
  return p;
}
const pages = [];  // every page, for the console check
let browser;

async function openGame(profile, viewport) {
  browser = await Browser.launch(profile);
  const page = await browser.page();
  pages.push(page);
  await page.open(url, viewport);
  return { page, game: new Game(page) };
}

try {
  // Menus and a run at a desktop window's size, a landscape phone's screen in
  // CSS pixels, and a phone at its device pixel ratio.
  for (const viewport of [
    { width: 1280, height: 720, scale: 1 },
    { width: 2400, height: 1080, scale: 1 },
    { width: 800, height: 360, scale: 3 },
  ]) {
    const size = `${viewport.width}x${viewport.height}@${viewport.scale}`;
    const { page, game } = await openGame(newProfile(), viewport);
    const started = await check(`${size}: the page starts, titled Vestro, and the loading bar gives way to the game`, async () => {
      await game.started();
      expect((await page.eval('document.title')) === 'Vestro', `the title is '${await page.eval('document.title')}'`);
      expect(await page.eval("document.getElementById('loading').classList.contains('hidden')"), 'the loading cover still shows');
      const canvas = await page.eval('[Module.canvas.width, Module.canvas.height]');
      const want = [Math.round(viewport.width * viewport.scale), Math.round(viewport.height * viewport.scale)];
      expect(canvas[0] === want[0] && canvas[1] === want[1], `the canvas is ${canvas.join('x')} pixels, not ${want.join('x')}`);
    });
    if (!started) {
      await browser.kill();
      continue;
    }
    await check(`${size}: no sound is opened before the first touch`, async () => {
      const context = await page.eval('!!(Module.SDL2 && Module.SDL2.audioContext)');
      expect(!context, 'an audio context was made before any gesture');
      const sound = await game.sound();
      expect(!sound.open, `the audio device is open: ${JSON.stringify(sound)}`);
    });
    await check(`${size}: the main menu draws over the whole screen`, async () => {
      await game.waitForState((s) => s.screen === Screen.MainMenu, 5000, 'the main menu');
      await sleep(800);  // the menu's entrance tweens settle
      const shot = await page.screenshot();
      const s = viewport.scale;
      expect(shot.width === viewport.width * s && shot.height === viewport.height * s, `the screenshot is ${shot.width}x${shot.height}`);
      const colours = new Set();
      let cover = 0;
      for (let i = 0; i < shot.rgba.length; i += 4 * 97) {
        colours.add((shot.rgba[i] << 16) | (shot.rgba[i + 1] << 8) | shot.rgba[i + 2]);
        if (shot.rgba[i] === 0x10 && shot.rgba[i + 1] === 0x18 && shot.rgba[i + 2] === 0x20) cover++;
      }
      expect(colours.size >= 64, `only ${colours.size} colours: the menu is not drawn`);
      expect(cover < 0.01 * (shot.rgba.length / (4 * 97)), "the page's background shows: the canvas does not fill the screen");
      const sky = meanColour(shot, 0, 0, shot.width * 0.08, shot.height * 0.08);
      expect(sky.b > 180 && sky.b > sky.r + 20, `the sky at the top left is ${colourText(sky)}, not light blue`);
      const ground = meanColour(shot, 0, shot.height * 0.97, shot.width, shot.height * 0.03);
      expect(ground.g > ground.r + 30 && ground.g > ground.b + 30, `the bottom edge is ${colourText(ground)}, not the green hills`);
      const play = await game.locate('BtnPlay');
      expect(play, 'no Play button');
      const button = meanColour(shot, play.x * s - 6 * s, play.y * s + 30 * s, 12 * s, 6 * s);
      expect(button.g > button.r + 40 && button.g > button.b + 40, `the Play button is ${colourText(button)}, not green`);
    });
    await check(`${size}: touches on Play, a stage, a character and Play start a run`, async () => {
      const s = await game.startRun();
      expect(s.run.world === 0 && s.run.stage === 0 && s.run.character === 0, `the run is ${JSON.stringify(s.run)}`);
    });
    await check(`${size}: a tap jumps`, async () => {
      // Landed first: two samples at the same height.
      let s = await game.waitForState((x) => x.run.position && x.run.playTime > 0.8, 5000, 'the runner');
      let y0 = s.run.position.y;
      for (let i = 0; i < 40; i++) {
        await sleep(50);
        s = await game.state();
        if (Math.abs(s.run.position.y - y0) < 1e-3) break;
        y0 = s.run.position.y;
      }
      await page.tap(viewport.width / 2, viewport.height * 0.6);
      let top = y0;
      for (let i = 0; i < 12; i++) {
        await sleep(50);
        top = Math.max(top, (await game.state()).run.position.y);
      }
      expect(top > y0 + 0.5, `the runner rose ${(top - y0).toFixed(2)} m after the tap`);
    });
    await check(`${size}: the sound runs after the first touch, with the run's music`, async () => {
      const state = await page.eval("Module.SDL2 && Module.SDL2.audioContext ? Module.SDL2.audioContext.state : 'none'");
      expect(state === 'running', `the audio context is ${state}`);
      const t0 = await page.eval('Module.SDL2.audioContext.currentTime');
      await sleep(300);
      const t1 = await page.eval('Module.SDL2.audioContext.currentTime');
      expect(t1 > t0, `the audio clock stands at ${t0}`);
      const sound = await game.sound();
      expect(sound.open && sound.music, `the mixer: ${JSON.stringify(sound)}`);
    });
    if (viewport.scale > 1) {
      await check(`${size}: turning the phone upright pauses the run, which stays paused when turned back`, async () => {
        const cover = "!document.getElementById('turn').classList.contains('hidden')";
        const running = await game.state();
        expect(running.screen === Screen.Hud && running.run.playing, `no run plays: ${JSON.stringify(running)}`);
        await page.setViewport({ width: viewport.height, height: viewport.width, scale: viewport.scale });
        await page.waitFor(cover, 3000, 'the cover asking to turn the phone');
        const paused = await game.waitForState((x) => x.screen === Screen.Pause, 3000, 'the pause screen');
        await page.setViewport(viewport);
        await page.waitFor(`!(${cover})`, 3000, 'the cover to go');
        await sleep(400);
        const after = await game.state();
        expect(after.screen === Screen.Pause, `the screen is ${after.screen} after turning back, not the pause screen`);
        expect(Math.abs(after.gameTime - paused.gameTime) < 1e-6, `game time ran on: ${paused.gameTime} -> ${after.gameTime}`);
        await game.press('BtnResume');
        await game.waitForState((x) => x.screen === Screen.Hud && x.gameTime > after.gameTime + 0.2, 5000, 'the run to go on');
      });
    }
    await browser.kill();
  }

  // Saves: a coin from a run, through a hidden page, a reload and a browser
  // killed and started again on the same profile.
  const profile = newProfile();
  let { page, game } = await openGame(profile, { width: 1280, height: 720, scale: 1 });
  let saved = -1;
  const ran = await check('a run starts for the save checks', async () => {
    await game.started();
    await game.startRun();
  });
  if (ran) {
    await check('hiding the page pauses the run', async () => {
      const before = await game.pref('Coin', 0);
      // Tap now and then to clear the first gaps until a coin is taken.
      await game.waitForState((s) => s.run.coins > 0 || s.run.died, 12000, 'a coin');
      for (let i = 0; i < 24 && (await game.state()).run.coins === 0; i++) {
        await page.tap(640, 430);
        await sleep(500);
      }
      const running = await game.state();
      expect(running.run.coins > 0, `no coin was taken: ${JSON.stringify(running.run)}`);
      expect((await game.pref('Coin', 0)) > before, 'the coin did not reach the balance');
      const other = await browser.newPage();
      expect((await page.eval('document.visibilityState')) === 'hidden', 'the page did not become hidden');
      await sleep(300);
      await browser.send('Target.activateTarget', { targetId: page.targetId });
      await browser.send('Target.closeTarget', { targetId: other.targetId });
      await page.waitFor("document.visibilityState === 'visible'", 5000, 'the page to show again');
      const paused = await game.state();
      expect(paused.screen === Screen.Pause, `the screen is ${paused.screen}, not the pause screen`);
      await sleep(400);
      const later = await game.state();
      expect(Math.abs(later.gameTime - paused.gameTime) < 1e-6, `game time ran on: ${paused.gameTime} -> ${later.gameTime}`);
      await game.savesIdle();
      saved = await game.pref('Coin', 0);
    });
    await check('the coin is in the save after a reload', async () => {
      expect(saved > 0, 'nothing was saved to look for');
      await page.reload();
      await game.started();
      const now = await game.pref('Coin', 0);
      expect(now === saved, `the balance is ${now} after the reload, ${saved} before`);
    });
    await check('the coin is in the save in a new browser session after the browser was killed', async () => {
      expect(saved > 0, 'nothing was saved to look for');
      await browser.kill();
      ({ page, game } = await openGame(profile, { width: 1280, height: 720, scale: 1 }));
      await game.started();
      const now = await game.pref('Coin', 0);
      expect(now === saved, `the balance is ${now} in the new session, ${saved} before`);
    });
  }
  await browser.kill();
  await check('no console errors, exceptions or failed loads', async () => {
    const problems = pages.flatMap((p) => p.problems);
    expect(problems.length === 0, problems.join('\n'));
  });
  await check('no warning that sound was started before a gesture', async () => {
    const early = pages.flatMap((p) => p.warnings).filter((w) => /AudioContext was not allowed to start/i.test(w));
    expect(early.length === 0, early.join('\n'));
  });
} finally {
  if (browser) await browser.kill().catch(() => {});
  server.close();
  for (const p of profiles) rmSync(p, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
}

const failed = results.filter((r) => !r.ok).length;
// The plain closing line a CI log reader counts tests by.
console.log(`browser: ${results.length - failed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
