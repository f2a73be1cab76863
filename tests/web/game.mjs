// The game in a page, as the browser tests and the bench see it: its state
// (the --json summary), its buttons by name, its saves, and touches.
import { sleep } from './chromium.mjs';

export const Screen = { CharacterChoice: 2, Hud: 3, Pause: 4, WorldMap: 7, MainMenu: 8 };

export class Game {
  constructor(page) {
    this.page = page;
  }

  // Until the first frame is shown; returns the milliseconds since navigation.
  async started(ms = 20000) {
    await this.page.waitFor('window.vestroFirstFrameMs && Module._vestro_state && 1', ms, 'the first frame');
    return this.page.eval('window.vestroFirstFrameMs');
  }

  async state() {
    return JSON.parse(await this.page.eval('UTF8ToString(Module._vestro_state())'));
  }

  async waitForState(test, ms, what) {
    const deadline = Date.now() + ms;
    let s;
    for (;;) {
      s = await this.state();
      if (s && test(s)) return s;
      if (Date.now() > deadline) throw new Error(`timed out after ${ms} ms waiting for ${what}; state: ${JSON.stringify(s)}`);
      await sleep(50);
    }
  }

  async pressable() {
    return JSON.parse(await this.page.eval('UTF8ToString(Module._vestro_pressable())'));
  }

  async locate(name) {
    return JSON.parse(await this.page.eval(`Module.ccall('vestro_locate', 'string', ['string'], [${JSON.stringify(name)}])`));
  }

  // A finger on the named button, once it shows.
  async press(name, ms = 5000) {
    // Where it shows and has come to rest: screens slide in.
    const deadline = Date.now() + ms;
    let at = null;
    for (;;) {
      const now = await this.locate(name);
      if (now && at && Math.abs(now.x - at.x) < 0.5 && Math.abs(now.y - at.y) < 0.5) break;
      if (Date.now() > deadline) throw new Error(`no button '${name}' shows still; pressable: ${(await this.pressable()).join(', ')}`);
      at = now;
      await sleep(100);
    }
    await this.page.tap(at.x, at.y);
  }

  // {open, music, channels}: the audio device, whether music plays, effect channels sounding.
  async sound() {
    return JSON.parse(await this.page.eval('UTF8ToString(Module._vestro_sound())'));
  }

  async pref(key, otherwise = -1) {
    return this.page.eval(`Module.ccall('vestro_pref', 'number', ['string', 'number'], [${JSON.stringify(key)}, ${otherwise}])`);
  }

  async savesIdle(ms = 5000) {
    await this.page.waitFor('Module._vestro_saves_idle() === 1', ms, 'the saves to reach IndexedDB');
  }

  // Main menu -> Play -> the first stage -> the first character -> Play.
  async startRun() {
    await this.waitForState((s) => s.screen === Screen.MainMenu, 5000, 'the main menu');
    await this.press('BtnPlay');
    await this.waitForState((s) => s.screen === Screen.WorldMap, 5000, 'the world map');
    await this.press('StageButton1');
    await this.waitForState((s) => s.screen === Screen.CharacterChoice, 5000, 'the character screen');
    await this.press('Character0');
    await this.press('BtnPlay');
    return this.waitForState((s) => s.screen === Screen.Hud && s.run.playing, 5000, 'a run');
  }
}
