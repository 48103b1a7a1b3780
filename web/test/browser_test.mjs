// The web build in a real browser, as a phone player meets it: headless
// Chromium (Debian's, software WebGL2 through SwiftShader) emulates a 390 x
// 844 phone at a device pixel ratio of 3, touch events arrive through the
// DevTools protocol, sound keeps a phone's rule (it may start only after a
// gesture that activates the page), and the game's trace comes back on the
// console, one JSON record a line (docs/trace.md).
//   node web/test/browser_test.mjs [build-web]
// Every wait is for a state: a trace record, a console line, the game's own
// clock (Module._rb_unscaled_time) or a number of the browser's frames;
// none guesses how fast the machine is. Writes the level's screenshot to
// <build-web>/browser-level1.png; prints the time from navigation to the
// level's first frame (measured, not asserted).
import assert from 'node:assert/strict';
import { cp, mkdtemp, readFile, rm, stat, writeFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { test, after, before } from 'node:test';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const folder = resolve(process.argv[2] || 'build-web');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const W = 390, H = 844, DPR = 3, CAP = 2;  // the phone, and the page's pixel-ratio cap
const phone = { width: W, height: H, deviceScaleFactor: DPR, hasTouch: true, isMobile: true };
const LIMIT = 60000;  // ms: a state that has not come by then will not come

let server, port, browser, profile, page, cdp;
const records = [];
const consoleLines = [];
const responses = [];

function chromiumArgs(extra = []) {
  return [
    ...(process.getuid?.() === 0 ? ['--no-sandbox'] : []),
    '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio',
    // A phone's rule for sound: only after the player has activated the page.
    '--autoplay-policy=document-user-activation-required',
    // The machine has no network: nothing but the test server is asked.
    '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
    '--disable-quic', ...extra,
  ];
}

async function launch(extra) {
  const dir = await mkdtemp(join(tmpdir(), 'roombrawl-chromium-'));
  const b = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: dir, args: chromiumArgs(extra) });
  return { browser: b, dir };
}

before(async () => {
  server = await serve(folder);
  port = server.address().port;
  ({ browser, dir: profile } = await launch());
  page = await browser.newPage();
  await page.setViewport(phone);
  cdp = await page.createCDPSession();
  page.on('console', (m) => {
    const text = m.text();
    consoleLines.push(text);
    if (text.startsWith('{')) records.push(JSON.parse(text));
  });
  page.on('pageerror', (e) => consoleLines.push('page error: ' + e.message));
  page.on('response', (r) => responses.push({ url: r.url(), status: r.status(), headers: r.headers() }));
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) await rm(profile, { recursive: true, force: true });
});

const address = (query) => `http://127.0.0.1:${port}/?${query}`;
const level1 = () => address('scene=Level1&seed=7&render-scale=1');

// Page script through the DevTools protocol without a user gesture
// (puppeteer's own evaluate grants one, which would let the sound start).
async function js(expression) {
  const r = await cdp.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true, userGesture: false });
  if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description ?? r.exceptionDetails.text}`);
  return r.result.value;
}

const pause = (ms) => new Promise((ok) => setTimeout(ok, ms));
async function until(what, check, limitMs = LIMIT) {
  const end = Date.now() + limitMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) {
      // The page's own lines: not the trace, nor the game's log lines it echoes.
      const logged = new Set(records.filter((r) => r.kind === 'log').map((r) => r.text));
      const said = consoleLines.filter((l) => !l.startsWith('{') && !logged.has(l)).slice(-25);
      assert.fail(`${what}: not within ${limitMs / 1000} s; the page said:\n${said.join('\n')}`);
    }
    await pause(20);
  }
}
async function waitFor(what, match, from = 0) {
  const found = await until(`${what} in the trace`, () => {
    const i = records.findIndex((r, k) => k >= from && match(r));
    return i >= 0 ? i + 1 : 0;
  });
  return found - 1;
}
const waitForLine = (line, from = 0) => until(`console line "${line}"`, () => consoleLines.indexOf(line, from) + 1);
const audioState = () => js('AL.currentCtx.audioCtx.state');
const gameTime = () => js('Module._rb_unscaled_time()');
// Waits for the game's own clock to move on by `seconds`.
async function play(seconds) {
  const from = await gameTime();
  await until(`${seconds} s of game time`, async () => (await gameTime()) >= from + seconds);
}
// Waits for `n` of the browser's animation frames.
const frames = (n) => js(`new Promise((ok) => { let k = 0; const f = () => ++k >= ${n} ? ok(true) : requestAnimationFrame(f); requestAnimationFrame(f); })`);
// Waits until the game holds still: its clock the same ten frames apart.
const held = () => until('the game held', async () => {
  const t = await gameTime();
  await frames(10);
  return (await gameTime()) === t;
});
const shown = (id) => js(`!document.getElementById('${id}').hidden`);
const running = (r) => r.kind === 'anim' && r.object === 'Player' && r.trigger === 'running';

async function load(url = level1(), scene = 'Level1') {
  await lift();  // a test that failed may have left its finger down
  records.length = 0;
  const lines = consoleLines.length;
  const started = Date.now();
  await page.goto(url);
  await waitFor('scene record', (r) => r.kind === 'scene' && r.name === scene);
  await waitForLine('roombrawl: first frame', lines);
  return Date.now() - started;
}

// Loads the level and takes the first tap: the card goes, the sound runs.
async function start(url = level1()) {
  await load(url);
  assert.ok(await shown('card'), 'no first-tap card on a touch screen');
  await page.touchscreen.tap(W / 2, H / 2);
  await until('the sound running after the first tap', async () => (await audioState()) === 'running');
  await until('the card gone', async () => !(await shown('card')));
  await js('document.fullscreenElement ? document.exitFullscreen() : null');
}

// A finger down in the lower middle, dragged up and held there.
let fingerIsDown = false;
async function fingerDown(x = W / 2, y = H * 0.75) {
  await page.touchscreen.touchStart(x, y);
  fingerIsDown = true;
  for (let i = 1; i <= 6; ++i) await page.touchscreen.touchMove(x, y - i * 10);
}

async function lift() {
  if (fingerIsDown) await page.touchscreen.touchEnd();
  fingerIsDown = false;
}

// The canvas as drawn (the context keeps its buffer), as colour counts.
function canvasPixels() {
  return js(`(() => {
    const c = document.getElementById('canvas');
    const t = document.createElement('canvas');
    t.width = c.width;
    t.height = c.height;
    const g = t.getContext('2d');
    g.drawImage(c, 0, 0);
    const d = g.getImageData(0, 0, t.width, t.height).data;
    const colours = new Set();
    let playerBlue = 0;
    for (let i = 0; i < d.length; i += 4) {
      const r = d[i], gr = d[i + 1], b = d[i + 2];
      colours.add((r >> 3) << 10 | (gr >> 3) << 5 | (b >> 3));
      // The player's body colour (0.2, 0.45, 0.9) under the level's light.
      if (b > 140 && b > r + 70 && b > gr + 35) ++playerBlue;
    }
    return { width: c.width, height: c.height, colours: colours.size, playerBlue };
  })()`);
}

// Listens to the sound: the largest sample of the output (after the
// limiter) since the last reset, and how many blocks had any sound at all.
async function listen() {
  await js(`(() => {
    const ctx = AL.currentCtx, ac = ctx.audioCtx;
    if (window.rbEar) return;
    const ear = window.rbEar = { peak: 0, loud: 0, node: ac.createScriptProcessor(1024, 2, 2) };
    ear.node.onaudioprocess = (e) => {
      let peak = 0;
      for (let c = 0; c < e.inputBuffer.numberOfChannels; ++c)
        for (const v of e.inputBuffer.getChannelData(c)) peak = Math.max(peak, Math.abs(v));
      ear.peak = Math.max(ear.peak, peak);
      if (peak > 0.01) ++ear.loud;
    };
    (ctx.rbLimiter || ctx.gain).connect(ear.node);
    ear.node.connect(ac.destination);  // silent: its output is left empty
  })()`);
  await js('(rbEar.peak = 0, rbEar.loud = 0)');
}
const heard = () => js('({ peak: rbEar.peak, loud: rbEar.loud })');
// One-shot voices the output holds as playing (OpenAL's sources in Emscripten).
const oneShotsPlaying = () => js('Object.values(AL.currentCtx.sources).filter((s) => s && s.state === 0x1012 && !s.looping).length');

test('the page loads its three files under one progress bar, compressed, and draws Level1 at the capped pixel ratio', async () => {
  // On a line of 4 Mbit/s the files come in pieces however fast the machine
  // is, so the bar has steps to show (from the loopback they may come whole).
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions',
    { offline: false, latency: 20, downloadThroughput: 4e6 / 8, uploadThroughput: 1e6 / 8 });
  let ms;
  try {
    ms = await load();
  } finally {
    await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 0, downloadThroughput: -1, uploadThroughput: -1 });
  }
  console.log(`# first frame of Level1 ${ms} ms after navigation, on a 4 Mbit/s line`);
  const loading = consoleLines.filter((l) => l.startsWith('roombrawl: loading ')).map((l) => parseInt(l.slice(19), 10));
  assert.deepEqual(loading, [...loading].sort((a, b) => a - b), 'the bar went back');
  assert.ok(loading.length >= 5 && loading.at(-1) === 100, `the bar moved in ${loading.length} steps: ${loading}`);
  const sizes = {};
  for (const name of ['roombrawl.js', 'roombrawl.wasm', 'roombrawl.data']) sizes[name] = (await stat(join(folder, name))).size;
  const loaded = consoleLines.find((l) => l.startsWith('roombrawl: loaded '));
  assert.equal(loaded, `roombrawl: loaded ${Object.entries(sizes).map(([n, s]) => `${n} ${s}`).join(', ')}`);
  for (const name of Object.keys(sizes)) {
    const r = responses.find((x) => x.url.endsWith('/' + name));
    assert.ok(['br', 'gzip'].includes(r?.headers['content-encoding']), `${name} sent as ${r?.headers['content-encoding']}`);
  }
  await held();  // behind the first-tap card, past the fade-in
  await page.screenshot({ path: join(folder, 'browser-level1.png') });
  const px = await canvasPixels();
  assert.equal(px.width, W * CAP);
  assert.equal(px.height, H * CAP);
  assert.ok(px.colours > 40, `a flat picture: ${px.colours} colours`);
  assert.ok(px.playerBlue > 100, `the player's colours are missing: ${px.playerBlue} pixels`);
});

test('the first tap starts the sound and asks for fullscreen; the first drag is heard before the finger lifts', async () => {
  assert.ok(await shown('card'), 'no first-tap card on a touch screen');
  assert.equal(await audioState(), 'suspended');
  await held();  // the card holds the game
  const from = records.length;
  await page.touchscreen.tap(W / 2, H / 2);
  await until('the sound running', async () => (await audioState()) === 'running');
  assert.equal(await shown('card'), false);
  if (await js('document.fullscreenEnabled')) {
    await until('fullscreen after the first tap', () => js('document.fullscreenElement !== null'));
    await js('document.exitFullscreen()');
  }
  assert.equal(records.findIndex((r, k) => k >= from && running(r)), -1, 'the tap on the card moved the player');
  await listen();
  await fingerDown();
  await waitFor('game start', (r) => r.kind === 'event' && r.name === 'Gamestart', from);
  await waitFor('player running', running, from);
  await waitFor('footstep', (r) => r.kind === 'sound' && r.op === 'footstep', from);
  await until('sound on the output while the finger is down', async () => (await heard()).loud > 0);
  assert.equal(await audioState(), 'running');
  await lift();
});

test('a one-shot played while the sound is suspended is dropped, so nothing bursts when it runs again', async () => {
  await js('AL.currentCtx.audioCtx.suspend()');
  assert.equal(await audioState(), 'suspended');
  const before = await oneShotsPlaying();
  const from = records.length;
  await fingerDown();
  await until('four footsteps while suspended',
              () => records.filter((r, k) => k >= from && r.kind === 'sound' && r.op === 'footstep').length >= 4);
  assert.ok((await oneShotsPlaying()) <= before, 'one-shots were queued while the sound was suspended');
  await listen();
  await js('AL.currentCtx.audioCtx.resume()');  // the page was activated: allowed
  assert.equal(await audioState(), 'running');
  await play(1.0);
  await lift();
  const { peak, loud } = await heard();
  assert.ok(loud > 0, 'no sound after resuming');
  assert.ok(peak <= 1.0, `the output reached ${peak.toFixed(2)} of full scale`);
});

test('a tap on the pause button opens the settings panel and stops time; its sound toggle is saved', async () => {
  await start();  // a fresh level: the last one may have been won meanwhile
  // Where the level's controls are: docs/ui.md's canvas (1080 x 1920) scales
  // by the mean of width and height in log space, here in CSS pixels.
  const k = Math.sqrt((W * H) / (1080 * 1920));
  const from = records.length;
  await page.touchscreen.tap(W - 110 * k, 250 * k);
  await waitFor('pause', (r) => r.kind === 'timescale' && r.scale === 0, from);
  await play(0.6);  // the panel springs open in real time
  const toggled = records.length;
  const lines = consoleLines.length;
  // The SOUND switch: 220 units above the centre (tools/level_ui.py, switch_row).
  await page.touchscreen.tap(W / 2, H / 2 - 220 * k);
  await waitFor('sound off', (r) => r.kind === 'prefs' && r.key === 'vol' && r.value === 0, toggled);
  await waitForLine('roombrawl: preferences saved', lines);
});

test('preferences survive a reload', async () => {
  await start();
  // A fresh profile writes the defaults at the first frame; a stored one is read.
  assert.equal(records.findIndex((r) => r.kind === 'prefs' && r.key === 'vol'), -1, 'the sound setting was not read back');
  const from = records.length;
  await fingerDown();
  await waitFor('player running', running, from);
  await play(0.5);
  await lift();
  assert.equal(records.findIndex((r, k) => k >= from && r.kind === 'sound'), -1, 'sound plays while muted');
});

test('a hidden page holds the game; shown again, it opens the pause panel', async () => {
  await start();
  const from = records.length, lines = consoleLines.length;
  const other = await browser.newPage();
  await other.bringToFront();
  assert.equal(await js('document.visibilityState'), 'hidden');
  await waitForLine('roombrawl: paused (page hidden)', lines);
  const t = await gameTime();
  await other.evaluate(() => new Promise((ok) => requestAnimationFrame(() => requestAnimationFrame(ok))));
  assert.equal(await gameTime(), t, 'the game ran while hidden');
  await page.bringToFront();
  await other.close();
  await waitForLine('roombrawl: resumed', lines);
  await waitFor('the pause panel', (r) => r.kind === 'timescale' && r.scale === 0, from);
});

test('a phone held sideways shows the turn hint and waits; upright again, the pause panel', async () => {
  await start();
  const from = records.length;
  await page.setViewport({ ...phone, width: H, height: W });
  await until('the turn hint', () => shown('turn'));
  await held();
  await page.setViewport(phone);
  await until('the turn hint gone', async () => !(await shown('turn')));
  await waitFor('the pause panel', (r) => r.kind === 'timescale' && r.scale === 0, from);
});

test('the safe area is kept: the canvas and its HUD stay clear of a notch and a home bar', async () => {
  const top = 47, bottom = 34;
  await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top, bottom, left: 0, right: 0 } });
  try {
    await start();
    const box = await js(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
                                    return { top: r.top, height: r.height, width: r.width }; })()`);
    assert.deepEqual(box, { top, height: H - top - bottom, width: W });
    const px = await canvasPixels();
    assert.equal(px.height, (H - top - bottom) * CAP);
    // The screen's top rows as shown: black over the notch, the game below it.
    const shot = await page.screenshot({ encoding: 'base64', clip: { x: 0, y: 0, width: W, height: top + 40 } });
    const rows = await js(`(async () => {
      const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,${shot}')).blob());
      const c = new OffscreenCanvas(bitmap.width, bitmap.height), g = c.getContext('2d');
      g.drawImage(bitmap, 0, 0);
      const d = g.getImageData(0, 0, c.width, c.height).data, lit = [];
      for (let y = 0; y < c.height; ++y) {
        let n = 0;
        for (let x = 0; x < c.width; ++x) if (d[(y * c.width + x) * 4] + d[(y * c.width + x) * 4 + 1] + d[(y * c.width + x) * 4 + 2] > 30) ++n;
        lit.push(n);
      }
      return { scale: c.height / ${top + 40}, lit };
    })()`);
    const notch = rows.lit.slice(0, Math.floor(top * rows.scale));
    const below = rows.lit.slice(Math.ceil(top * rows.scale));
    assert.ok(notch.every((n) => n === 0), 'something is drawn under the notch');
    assert.ok(below.every((n) => n > W * rows.scale * 0.5), 'the game does not start right below the notch');
  } finally {
    await cdp.send('Emulation.setSafeAreaInsetsOverride', { insets: { top: 0, bottom: 0, left: 0, right: 0 } });
  }
});

test('a lost WebGL context is drawn again when the browser restores it', async () => {
  await start();
  const lines = consoleLines.length;
  await js(`(window.rbLose = document.getElementById('canvas').getContext('webgl2').getExtension('WEBGL_lose_context')).loseContext()`);
  await waitForLine('roombrawl: WebGL context lost', lines);
  await frames(3);
  await js('rbLose.restoreContext()');
  await waitForLine('roombrawl: WebGL context restored, drawing again', lines);
  await frames(5);
  const px = await canvasPixels();
  assert.ok(px.colours > 40, `a flat picture after the restore: ${px.colours} colours`);
  assert.ok(px.playerBlue > 100, `the player is missing after the restore: ${px.playerBlue} pixels`);
});

test('the page can be installed: a manifest with icons and a portrait orientation', async () => {
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = JSON.parse(await readFile(join(folder, 'manifest.webmanifest'), 'utf8'));
  assert.equal(manifest.orientation, 'portrait');
  assert.deepEqual(manifest.icons.map((i) => i.sizes).sort(), ['192x192', '512x512', '512x512']);
});

test('a second visit starts offline, and a new build takes the place of the cached one', async () => {
  await until('the service worker in control', () => js('navigator.serviceWorker.controller !== null'));
  await until('the offline copy complete', () => js(`caches.keys().then((k) => k.length === 1 && k[0].startsWith('roombrawl-'))`));
  server.closeAllConnections();
  await new Promise((ok) => server.close(ok));
  try {
    await load();  // nothing answers on the line: the service worker does
  } finally {
    server = await serve(folder, port);
  }
  // A new build: another version of the page and its worker.
  const newer = await mkdtemp(join(tmpdir(), 'roombrawl-newer-'));
  try {
    await cp(folder, newer, { recursive: true });
    const old = (await readFile(join(folder, 'sw.js'), 'utf8')).match(/const VERSION = '(\w+)'/)[1];
    for (const name of ['sw.js', 'index.html']) {
      const text = await readFile(join(newer, name), 'utf8');
      await writeFile(join(newer, name), text.replaceAll(old, 'newer' + old));
      await rm(join(newer, name + '.br'));
      await rm(join(newer, name + '.gz'));
    }
    server.root = newer;
    const lines = consoleLines.length;
    await load();
    assert.ok(consoleLines.includes(`roombrawl: version ${old}`, lines), 'the first visit after the build was not the cached one');
    await waitForLine('roombrawl: a new version is ready', lines);
    assert.ok(await shown('update'), 'no reload offered');
    const again = consoleLines.length;
    await load();
    assert.ok(consoleLines.includes(`roombrawl: version newer${old}`, again), 'the next visit was not the new build');
    assert.deepEqual(await js('caches.keys()'), [`roombrawl-newer${old}`]);
  } finally {
    server.root = folder;
    await rm(newer, { recursive: true, force: true });
  }
});

test('the drawing buffer follows the pixel ratio up to the cap, the render scale and a resize', async () => {
  const cases = [
    { query: '', dpr: 3, ratio: 2 },
    { query: '&pixel-ratio=3', dpr: 3, ratio: 3 },
    { query: '&render-scale=0.5', dpr: 3, ratio: 1 },
    { query: '', dpr: 1, ratio: 1 },
  ];
  for (const c of cases) {
    await page.setViewport({ ...phone, deviceScaleFactor: c.dpr });
    await load(address('scene=Level1&seed=7' + c.query));
    const px = await canvasPixels();
    assert.deepEqual([px.width, px.height], [W * c.ratio, H * c.ratio], JSON.stringify(c));
  }
  await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  await until('the buffer resized', async () => (await canvasPixels()).width === 360 * CAP);
  assert.equal((await canvasPixels()).height, 640 * CAP);
  await page.setViewport(phone);
});

test('the page takes ?scene, ?seed and ?trace-poses, and says what it refuses', async () => {
  await load(address('scene=Level2&seed=3&trace-poses=10&render-scale=1'), 'Level2');
  await waitFor('a pose record', (r) => r.kind === 'pose' && r.object === 'Player');
  await page.goto(address('scene=Level1&record=run.txt&headless'));
  records.length = 0;  // the last page's are gone with it
  const lines = consoleLines.length;
  await until('the refusal', () => shown('problem'));
  const text = await js(`document.getElementById('problem').textContent`);
  assert.match(text, /\?record: .*\?headless: /);
  assert.equal(await shown('loading'), false);
  await until('the files loaded', () => consoleLines.slice(lines).some((l) => l.startsWith('roombrawl: loaded ')));
  await frames(10);
  assert.equal(records.length, 0, 'the game started anyway');
  await page.goto(address('scene=Nowhere'));
  await until('the unknown scene said', () => shown('problem'));
  assert.match(await js(`document.getElementById('problem').textContent`), /Nowhere/);
});

test('on a tablet, a finger in the black margin beside the portrait column steers', async () => {
  const tablet = { width: 1024, height: 768, deviceScaleFactor: 2, hasTouch: true, isMobile: true };
  await page.setViewport(tablet);
  try {
    await start();
    const box = await js(`(() => { const r = document.getElementById('canvas').getBoundingClientRect(); return { left: r.left, width: r.width }; })()`);
    assert.ok(box.left > 250, JSON.stringify(box));
    const from = records.length;
    await fingerDown(box.left / 2, 600);
    await waitFor('player running', running, from);
    await lift();
  } finally {
    await page.setViewport(phone);
  }
});

test('on a wide screen the mouse steers in the centred portrait column', async () => {
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: false, isMobile: false });
  await load();
  assert.equal(await shown('card'), false, 'a card for a mouse, which can start the sound itself');
  const box = await js(`(() => { const r = document.getElementById('canvas').getBoundingClientRect();
                                  return { left: r.left, width: r.width, height: r.height }; })()`);
  assert.ok(box.left > 300 && Math.abs(box.width / box.height - 9 / 16) < 0.01, JSON.stringify(box));
  const from = records.length;
  const x = box.left + box.width / 2, y = box.height * 0.75;
  await page.mouse.move(x, y);
  await page.mouse.down();
  // Held still (moves that go nowhere): the stick stays at rest.
  for (let i = 0; i < 10; ++i) {
    await page.mouse.move(x, y);
    await frames(1);
  }
  assert.equal(records.findIndex((r, k) => k >= from && running(r)), -1, 'the player ran from a mouse held still');
  for (let i = 1; i <= 6; ++i) await page.mouse.move(x + i * 8, y);
  await waitFor('player running', running, from);
  await page.mouse.up();
});

test('without WebGL 2 the page says so', async () => {
  const other = await launch(['--disable-webgl2']);
  try {
    const p = await other.browser.newPage();
    await p.goto(address('scene=Level1'));
    await p.waitForFunction(() => !document.getElementById('problem').hidden, { timeout: LIMIT });
    const text = await p.evaluate(() => document.getElementById('problem').textContent);
    assert.match(text, /WebGL 2/);
  } finally {
    await other.browser.close();
    await rm(other.dir, { recursive: true, force: true });
  }
});
