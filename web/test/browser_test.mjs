// The web build in a real browser: headless Chromium (Debian's, software
// WebGL2 through SwiftShader) loads the page, touch events arrive through the
// DevTools protocol, and the game's trace comes back on the console, one JSON
// record a line (docs/trace.md).
//   node web/test/browser_test.mjs [build-web]
// Writes the level's screenshot to <build-web>/browser-level1.png; prints the
// time from navigation to the level's first frame (measured, not asserted).
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { test, after, before } from 'node:test';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const folder = resolve(process.argv[2] || 'build-web');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// The page's CSS size; the reference canvas is 1080 x 1920, so at a device
// pixel ratio of 2 the drawing buffer is exactly the reference resolution.
const W = 540, H = 960, DPR = 2;
// Where the level's controls are, in CSS pixels (the canvas layout of docs/ui.md).
const pauseButton = { x: W - 110 / 2, y: 250 / 2 };  // top-right corner, anchored (-110, -250)
const soundToggle = { x: W / 2, y: H / 2 - 110 / 2 };  // on the centred card, 110 up

let server, browser, profile, page, url;
const records = [];
const consoleLines = [];

before(async () => {
  server = await serve(folder);
  url = `http://127.0.0.1:${server.address().port}/?scene=Level1&seed=7`;
  profile = await mkdtemp(join(tmpdir(), 'roombrawl-chromium-'));
  browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile,
    // Sound keeps the browser's usual rule: it may start only on a gesture.
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
  });
  page = await browser.newPage();
  await page.setViewport({ width: W, height: H, deviceScaleFactor: DPR, hasTouch: true, isMobile: true });
  page.on('console', (m) => {
    const text = m.text();
    consoleLines.push(text);
    if (text.startsWith('{')) records.push(JSON.parse(text));
  });
  page.on('pageerror', (e) => consoleLines.push('page error: ' + e.message));
});

after(async () => {
  await browser?.close();
  server?.close();
  if (profile) await rm(profile, { recursive: true, force: true });
});

const sleep = (ms) => new Promise((ok) => setTimeout(ok, ms));

// Waits (up to a generous limit, the software renderer is slow) for a record.
async function waitFor(what, match, from = 0, limitMs = 30000) {
  for (let waited = 0; waited < limitMs; waited += 50) {
    const i = records.findIndex((r, k) => k >= from && match(r));
    if (i >= 0) return i;
    await sleep(50);
  }
  assert.fail(`no ${what} in the trace after ${limitMs / 1000} s; console:\n${consoleLines.slice(-20).join('\n')}`);
}

async function load() {
  records.length = 0;
  const started = Date.now();
  await page.goto(url);
  await waitFor('scene record', (r) => r.kind === 'scene' && r.name === 'Level1');
  await waitFor('first frame', (r) => r.frame >= 1);
  return Date.now() - started;
}

// Drags a finger up from the lower middle of the screen and holds it.
async function drag() {
  const x = W / 2, y = H * 0.75;
  await page.touchscreen.touchStart(x, y);
  for (let i = 1; i <= 6; ++i) {
    await page.touchscreen.touchMove(x, y - i * 10);
    await sleep(30);
  }
  await sleep(1200);
  await page.touchscreen.touchEnd();
}

// The canvas as drawn (the context keeps its buffer), as colour counts.
function canvasPixels() {
  return page.evaluate(() => {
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
  });
}

test('the page reaches level 1 and draws it at the device pixel ratio', async () => {
  const ms = await load();
  console.log(`# first frame of Level1 ${ms} ms after navigation`);
  await sleep(1500);  // past the fade-in
  await page.screenshot({ path: join(folder, 'browser-level1.png') });
  const px = await canvasPixels();
  assert.equal(px.width, W * DPR);
  assert.equal(px.height, H * DPR);
  assert.ok(px.colours > 40, `a flat picture: ${px.colours} colours`);
  assert.ok(px.playerBlue > 100, `the player's colours are missing: ${px.playerBlue} pixels`);
});

// Emscripten's OpenAL keeps its Web Audio context in the page's AL object.
const audioState = () => page.evaluate(() => AL.currentCtx.audioCtx.state);

test('a touch drag steers the player and starts the sound', async () => {
  assert.equal(await audioState(), 'suspended');
  const from = records.length;
  assert.equal(records.findIndex((r) => r.kind === 'anim' && r.object === 'Player'), -1,
               'the player moved before any touch');
  await drag();
  await waitFor('game start', (r) => r.kind === 'event' && r.name === 'Gamestart', from);
  await waitFor('player running', (r) => r.kind === 'anim' && r.object === 'Player' && r.trigger === 'running', from);
  await waitFor('footstep', (r) => r.kind === 'sound' && r.op === 'footstep', from);
  assert.equal(await audioState(), 'running');
});

test('a tap on the pause button opens the settings panel and stops time', async () => {
  const from = records.length;
  await page.touchscreen.tap(pauseButton.x, pauseButton.y);
  await waitFor('pause', (r) => r.kind === 'timescale' && r.scale === 0, from);
  await sleep(600);  // the panel springs open in real time
  const toggled = records.length;
  await page.touchscreen.tap(soundToggle.x, soundToggle.y);
  await waitFor('sound off', (r) => r.kind === 'prefs' && r.key === 'vol' && r.value === 0, toggled);
  for (let waited = 0; !consoleLines.includes('roombrawl: preferences saved', toggled); waited += 50) {
    assert.ok(waited < 10000, 'the preferences were not written to IndexedDB');
    await sleep(50);
  }
});

test('preferences survive a reload', async () => {
  const saves = consoleLines.filter((l) => l === 'roombrawl: preferences saved').length;
  assert.ok(saves >= 1);
  await load();
  await sleep(500);
  // A fresh profile writes the defaults at the first frame; a stored one is read.
  assert.equal(records.findIndex((r) => r.kind === 'prefs' && r.key === 'vol'), -1,
               'the sound setting was not read back');
  const from = records.length;
  await drag();
  await waitFor('player running', (r) => r.kind === 'anim' && r.object === 'Player' && r.trigger === 'running', from);
  await sleep(500);
  assert.equal(records.findIndex((r, k) => k >= from && r.kind === 'sound'), -1, 'sound plays while muted');
});

test('a hidden page pauses the game and goes on when shown again', async () => {
  const from = consoleLines.length;
  const other = await browser.newPage();
  await other.bringToFront();
  assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
  await sleep(300);
  await page.bringToFront();
  await other.close();
  await sleep(300);
  const said = consoleLines.slice(from).filter((l) => l.startsWith('roombrawl:'));
  assert.deepEqual(said, ['roombrawl: paused (page hidden)', 'roombrawl: resumed']);
});

test('the drawing buffer follows a resize', async () => {
  await page.setViewport({ width: 360, height: 640, deviceScaleFactor: 3, hasTouch: true, isMobile: true });
  await sleep(500);
  const px = await canvasPixels();
  assert.equal(px.width, 360 * 3);
  assert.equal(px.height, 640 * 3);
});

test('on a wide screen the mouse steers in the centred portrait column', async () => {
  await page.setViewport({ width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: false, isMobile: false });
  await load();
  const box = await page.evaluate(() => {
    const r = document.getElementById('canvas').getBoundingClientRect();
    return { left: r.left, width: r.width, height: r.height };
  });
  assert.ok(box.left > 300 && Math.abs(box.width / box.height - 9 / 16) < 0.01, JSON.stringify(box));
  const from = records.length;
  const x = box.left + box.width / 2, y = box.height * 0.75;
  const running = (r) => r.kind === 'anim' && r.object === 'Player' && r.trigger === 'running';
  await page.mouse.move(x, y);
  await page.mouse.down();
  // Held still (moves that go nowhere): the stick stays at rest.
  for (let i = 0; i < 10; ++i) {
    await page.mouse.move(x, y);
    await sleep(50);
  }
  assert.equal(records.findIndex((r, k) => k >= from && running(r)), -1, 'the player ran from a mouse held still');
  for (let i = 1; i <= 6; ++i) {
    await page.mouse.move(x + i * 8, y);
    await sleep(30);
  }
  await sleep(800);
  await page.mouse.up();
  await waitFor('player running', running, from);
});
