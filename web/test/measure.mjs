// Figures for docs/web.md, measured in headless Chromium on an emulated
// phone (390 x 844 CSS pixels): not a test, nothing is asserted.
//   node web/test/measure.mjs [build-web]
//     bytes sent for a first visit (bodies, compressed as served), and the
//     time to the first frame on a line held to 1.6 Mbit/s
//   taskset -c 0,1 node web/test/measure.mjs [build-web] fps
//     frame rates of Level1 at device pixel ratios 1, 2 and 3 (the browser
//     held to the two cores the command runs on)
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import puppeteer from 'puppeteer-core';
import { serve } from './serve.mjs';

const folder = resolve(process.argv[2] || 'build-web');
const mode = process.argv[3] || 'load';
const chromium = process.env.CHROMIUM || '/usr/bin/chromium';
const args = [...(process.getuid?.() === 0 ? ['--no-sandbox'] : []), '--use-angle=swiftshader',
              '--enable-unsafe-swiftshader', '--mute-audio', '--autoplay-policy=document-user-activation-required',
              '--disable-background-networking', '--disable-component-update', '--disable-sync', '--no-first-run',
              '--disable-quic'];
const server = await serve(folder);
const base = `http://127.0.0.1:${server.address().port}/`;

async function session(viewport, body) {
  const dir = await mkdtemp(join(tmpdir(), 'roombrawl-measure-'));
  const browser = await puppeteer.launch({ executablePath: chromium, headless: true, userDataDir: dir, args });
  try {
    const page = await browser.newPage();
    await page.setViewport(viewport);
    const cdp = await page.createCDPSession();
    const lines = [];
    page.on('console', (m) => lines.push({ text: m.text(), at: Date.now() }));
    const js = async (expression) => (await cdp.send('Runtime.evaluate',
      { expression, returnByValue: true, awaitPromise: true, userGesture: false })).result.value;
    const line = async (text, since = 0, limit = 120000) => {
      for (const end = Date.now() + limit; Date.now() < end;) {
        const l = lines.find((x) => x.text === text && x.at >= since);
        if (l) return l.at;
        await new Promise((ok) => setTimeout(ok, 10));
      }
      throw new Error(`no "${text}"`);
    };
    return await body({ page, cdp, js, line });
  } finally {
    await browser.close();
    await rm(dir, { recursive: true, force: true });
  }
}

const phone = (dpr) => ({ width: 390, height: 844, deviceScaleFactor: dpr, hasTouch: true, isMobile: true });
const median = (v) => [...v].sort((a, b) => a - b)[Math.floor(v.length / 2)];

if (mode === 'load') {
  // 1.6 Mbit/s down, 750 kbit/s up, 150 ms round trips.
  const line16 = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 750e3 / 8 };
  const firsts = [], seconds = [];
  let bytes = 0, all = 0;
  for (let run = 0; run < 3; ++run) {
    await session(phone(3), async ({ page, cdp, line, js }) => {
      await cdp.send('Network.enable');
      await cdp.send('Network.emulateNetworkConditions', line16);
      server.bodyBytes = 0;
      const t0 = Date.now();
      await page.goto(base + '?scene=Level1&seed=7');
      firsts.push((await line('roombrawl: first frame', t0)) - t0);
      bytes = server.bodyBytes;
      await line('roombrawl: ready to play offline');
      for (let i = 0; i < 500 && !(await js(`caches.keys().then((k) => k.length === 1)`)); ++i) await new Promise((ok) => setTimeout(ok, 20));
      await new Promise((ok) => setTimeout(ok, 500));
      all = server.bodyBytes;
      const t1 = Date.now();
      await page.goto(base + '?scene=Level1&seed=7');
      seconds.push((await line('roombrawl: first frame', t1)) - t1);
    });
  }
  console.log(`first visit: ${bytes} bytes of bodies until the first frame, ${all} with the offline copy's revalidation`);
  console.log(`first frame at 1.6 Mbit/s: first visit ${firsts.join(', ')} ms (median ${median(firsts)}); ` +
              `second visit (offline copy) ${seconds.join(', ')} ms (median ${median(seconds)})`);
} else {
  for (const [dpr, query] of [[1, '&pixel-ratio=3'], [2, '&pixel-ratio=3'], [3, '&pixel-ratio=3'], [3, '']]) {
    await session(phone(dpr), async ({ page, js, line }) => {
      await page.goto(base + '?scene=Level1&seed=7&render-scale=1' + query);
      await line('roombrawl: first frame');
      await page.touchscreen.tap(195, 422);  // the first-tap card
      const size = await js(`[document.getElementById('canvas').width, document.getElementById('canvas').height]`);
      const aa = await js(`document.getElementById('canvas').getContext('webgl2').getContextAttributes().antialias`);
      await js('new Promise((ok) => setTimeout(ok, 2000))');  // past the first uploads
      const frames = await js(`new Promise((ok) => { let n = 0; const end = performance.now() + 5000;
        const f = (t) => { if (t >= end) ok(n); else { ++n; requestAnimationFrame(f); } }; requestAnimationFrame(f); })`);
      console.log(`device pixel ratio ${dpr}${query ? ' (uncapped)' : ' (capped at 2)'}: buffer ${size.join(' x ')}, ` +
                  `multisampling ${aa ? 'on' : 'off'}: ${(frames / 5).toFixed(1)} fps`);
    });
  }
}
server.close();
