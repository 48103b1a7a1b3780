// The shop in a real browser: with diamonds in the stored preferences, a tap
// on the pause button, SHOP and BUY buys the green shirt; after a reload the
// player wears it (the trace's "look" record and the picture's green).
//   node web/test/shop_test.mjs [build-web]
// Writes the reloaded level's screenshot to <build-web>/browser-shop-look.png.
import assert from 'node:assert/strict';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { test, after, before } from 'node:test';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const folder = resolve(process.argv[2] || 'build-web');
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
// CSS pixels of a 540 x 960 page at a device pixel ratio of 2: canvas units / 2
// (the layout of tools/level_ui.py and tools/progress_ui.py).
const W = 540, H = 960, DPR = 2;
const pauseButton = { x: W - 110 / 2, y: 250 / 2 };        // top right, anchored (-110, -250)
const shopButton = { x: (540 - 205) / 2, y: (960 + 625) / 2 };  // under the pause card (tools/progress_ui.py, pause_extras)
// The shop's card sits at the top while the player stands low on the screen,
// as he does when Level1 begins: its middle 430 units down, BUY 260 below that.
const buyButton = { x: W / 2, y: (430 + 260) / 2 };

let server, browser, profile, page, url;
const records = [];
const consoleLines = [];

before(async () => {
  server = await serve(folder);
  url = `http://127.0.0.1:${server.address().port}/?scene=Level1&seed=7`;
  profile = await mkdtemp(join(tmpdir(), 'roombrawl-chromium-'));
  browser = await puppeteer.launch({
    executablePath: chromium, headless: true, userDataDir: profile,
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

async function waitFor(what, match, from = 0, limitMs = 30000) {
  for (let waited = 0; waited < limitMs; waited += 50) {
    const i = records.findIndex((r, k) => k >= from && match(r));
    if (i >= 0) return i;
    await sleep(50);
  }
  assert.fail(`no ${what} in the trace after ${limitMs / 1000} s; console:\n${consoleLines.slice(-20).join('\n')}`);
}

// The page holds the game behind a first-tap card on a touch screen (the tap
// that may start the sound): take it, as a player does.
async function takeTheCard() {
  for (let waited = 0; ; waited += 50) {
    const state = await page.evaluate(() => {
      const c = document.getElementById('card');
      return c && !c.hidden;
    });
    if (state) break;
    assert.ok(waited < 30000, 'no first-tap card on a touch screen');
    await sleep(50);
  }
  await page.touchscreen.tap(W / 2, H / 2);
  for (let waited = 0; ; waited += 50) {
    const gone = await page.evaluate(() => {
      const c = document.getElementById('card');
      return !c || c.hidden;
    });
    if (gone) break;
    assert.ok(waited < 30000, 'the first-tap card stayed');
    await sleep(50);
  }
}

async function load() {
  records.length = 0;
  await page.goto(url);
  await waitFor('scene record', (r) => r.kind === 'scene' && r.name === 'Level1');
  await waitFor('first frame', (r) => r.frame >= 1);
  await takeTheCard();
}

async function saved(from) {
  for (let waited = 0; !consoleLines.includes('roombrawl: preferences saved', from); waited += 50) {
    assert.ok(waited < 10000, 'the preferences were not written to IndexedDB');
    await sleep(50);
  }
}

// Pixels of the player's green shirt and of his usual blue one, below the
// HUD band (whose diamond counter is blue too).
function shirts() {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const t = document.createElement('canvas');
    t.width = c.width;
    t.height = c.height;
    const g = t.getContext('2d');
    g.drawImage(c, 0, 0);
    const d = g.getImageData(0, 0, t.width, t.height).data;
    let green = 0, blue = 0;
    for (let i = 4 * t.width * Math.round(t.height / 6); i < d.length; i += 4) {
      const r = d[i], gr = d[i + 1], b = d[i + 2];
      if (gr > 150 && r < 120 && b < 120) ++green;
      if (b > 140 && b > r + 70 && b > gr + 35) ++blue;
    }
    return { green, blue };
  });
}

test('diamonds in the stored preferences are shown', async () => {
  await load();
  const from = consoleLines.length;
  await page.evaluate(() => {
    FS.writeFile('/prefs/prefs.json', JSON.stringify({ diamond: 500, lvl: 1, vol: 0 }));
    rbSavePreferences();
  });
  await saved(from);
  await load();
  await waitFor('balance', (r) => r.kind === 'text' && r.object === 'UI/IngamePanel/Diamonds' && r.value === '500');
});

test('the pause panel opens the shop and BUY buys the green shirt', async () => {
  await sleep(800);  // past the fade-in
  let from = records.length;
  await page.touchscreen.tap(pauseButton.x, pauseButton.y);
  await waitFor('pause', (r) => r.kind === 'timescale' && r.scale === 0, from);
  await sleep(600);  // the panel springs open in real time
  from = records.length;
  await page.touchscreen.tap(shopButton.x, shopButton.y);
  await waitFor('the shop at the green shirt', (r) => r.kind === 'text' && r.object === 'UI/Shop/Card/Name' &&
                r.value === 'GREEN', from);
  await waitFor('the green shirt tried on', (r) => r.kind === 'look' && r.object === 'Player' &&
                Math.abs(r.body[1] - 0.78) < 1e-3, from);
  await sleep(400);
  from = records.length;
  const saves = consoleLines.length;
  await page.touchscreen.tap(buyButton.x, buyButton.y);
  await waitFor('the purchase', (r) => r.kind === 'prefs' && r.key === 'looks' && r.value === 2, from);
  await waitFor('the balance spent', (r) => r.kind === 'prefs' && r.key === 'diamond' && r.value === 460, from);
  await waitFor('worn', (r) => r.kind === 'prefs' && r.key === 'lookbody' && r.value === 1, from);
  await saved(saves);
});

test('after a reload the player wears the shirt bought', async () => {
  await load();
  const worn = await waitFor('the look worn', (r) => r.kind === 'look' && r.object === 'Player');
  assert.deepEqual(records[worn].body, [0.2, 0.78, 0.3]);
  assert.equal(records[worn].hat, '');
  await sleep(1500);
  await page.screenshot({ path: join(folder, 'browser-shop-look.png') });
  const px = await shirts();
  assert.ok(px.green > 100, `the green shirt is not drawn: ${px.green} pixels`);
  assert.ok(px.blue < 20, `the player is still blue: ${px.blue} pixels`);
});
