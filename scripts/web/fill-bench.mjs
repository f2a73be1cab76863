// What headless Chromium's WebGL can fill on this machine, apart from the
// game: a canvas at the given size drawing N screen-sized textured quads a
// frame, blended or not, paced by the page's frame callback.
//   node scripts/web/fill-bench.mjs [--size WxH] [--quads 1,2,4,8] [--seconds S]
// Prints frames per second and milliseconds a frame for each count, so a
// game frame's cost in screens of fill can be set against it.
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { Browser, processCpu } from '../../tests/web/chromium.mjs';

const args = process.argv.slice(2);
const option = (name, fallback) => (args.includes(name) ? args[args.indexOf(name) + 1] : fallback);
const [width, height] = option('--size', '1280x720').split('x').map(Number);
const counts = option('--quads', '0,1,2,4,8').split(',').map(Number);
const seconds = Number(option('--seconds', '3'));
if (!width || !height || counts.some((n) => !(n >= 0)) || !(seconds > 0)) {
  console.error('usage: node scripts/web/fill-bench.mjs [--size WxH] [--quads 1,2,4,8] [--seconds S]');
  process.exit(2);
}

// Runs in the page: resolves with the frame rate of `quads` quads a frame.
function measure(quads, blend, ms) {
  const canvas = document.querySelector('canvas') || document.body.appendChild(document.createElement('canvas'));
  canvas.style.cssText = 'position:fixed;left:0;top:0;width:100vw;height:100vh';
  canvas.width = innerWidth * devicePixelRatio;
  canvas.height = innerHeight * devicePixelRatio;
  const gl = canvas.getContext('webgl', { alpha: false, antialias: false });
  const shader = (type, text) => {
    const s = gl.createShader(type);
    gl.shaderSource(s, text);
    gl.compileShader(s);
    return s;
  };
  const program = gl.createProgram();
  gl.attachShader(program, shader(gl.VERTEX_SHADER,
    'attribute vec2 p; varying vec2 uv; void main() { uv = p * 0.5 + 0.5; gl_Position = vec4(p, 0.0, 1.0); }'));
  gl.attachShader(program, shader(gl.FRAGMENT_SHADER,
    'precision mediump float; varying vec2 uv; uniform sampler2D t; void main() { gl_FragColor = texture2D(t, uv); }'));
  gl.linkProgram(program);
  gl.useProgram(program);
  gl.bindBuffer(gl.ARRAY_BUFFER, gl.createBuffer());
  gl.bufferData(gl.ARRAY_BUFFER, new Float32Array([-1, -1, 1, -1, -1, 1, 1, 1]), gl.STATIC_DRAW);
  gl.enableVertexAttribArray(0);
  gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 0, 0);
  // A texture of the canvas's size, copied 1:1 as the game copies its rasters.
  const [tw, th] = [canvas.width, canvas.height];
  const pixels = new Uint8Array(tw * th * 4);
  for (let i = 0; i < pixels.length; i++) pixels[i] = (i * 37) & 255;
  gl.bindTexture(gl.TEXTURE_2D, gl.createTexture());
  gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, tw, th, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
  gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
  if (blend) {
    gl.enable(gl.BLEND);
    gl.blendFunc(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA);
  } else {
    gl.disable(gl.BLEND);
  }
  gl.viewport(0, 0, canvas.width, canvas.height);
  return new Promise((resolve) => {
    // Counted after half a second: the first frames include the set-up.
    let frames = 0;
    let first = 0;
    let start = 0;
    const frame = (now) => {
      gl.clear(gl.COLOR_BUFFER_BIT);
      for (let i = 0; i < quads; i++) gl.drawArrays(gl.TRIANGLE_STRIP, 0, 4);
      if (!first) first = now;
      else if (!start && now - first >= 500) start = now;
      else if (start) frames++;
      if (!start || now - start < ms) requestAnimationFrame(frame);
      else resolve(frames / ((now - start) / 1000));
    };
    requestAnimationFrame(frame);
  });
}

const profile = mkdtempSync(join(tmpdir(), 'vestro-web-fill-'));
const browser = await Browser.launch(profile);
try {
  const page = await browser.page();
  await page.open('about:blank', { width, height, scale: 1 });
  await page.waitFor("document.readyState === 'complete'", 10000);
  console.log(`WebGL fill in headless Chromium at ${width}x${height}: screen-sized textured quads a frame`);
  for (const blend of [false, true])
    for (const n of counts) {
      const cpu0 = processCpu(browser).gpu ?? 0;
      const t0 = Date.now();
      const fps = await page.eval(`(${measure.toString()})(${n}, ${blend}, ${seconds * 1000})`);
      // Over the whole measure, its half-second lead-in included.
      const gpuMs = ((processCpu(browser).gpu ?? 0) - cpu0) * 1000 / (fps * (Date.now() - t0) / 1000);
      console.log(`  ${String(n).padStart(3)} quads, ${blend ? 'blended' : 'opaque '}: ${fps.toFixed(1).padStart(5)} fps  ` +
                  `(${(1000 / fps).toFixed(1)} ms a frame; GPU process CPU ${gpuMs.toFixed(1)} ms a frame)`);
    }
} finally {
  await browser.kill();
  rmSync(profile, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });
}
