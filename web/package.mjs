// Makes the page's files from a built game (web/web.cmake runs it after each
// link):
//   node web/package.mjs <web source folder> <build folder>
// - icon-192.png and icon-512.png, drawn here (the manifest's icons);
// - index.html, sw.js and manifest.webmanifest from web/, with the build's
//   version (a digest of everything served) and its files' sizes, as read
//   and as sent, for the loader's progress bar;
// - next to every file a browser fetches, its brotli (.br) and gzip (.gz)
//   forms, for a server to send as they are (web/test/serve.mjs does; so do
//   nginx's gzip_static and brotli_static, or a CDN's precompressed files).
import { createHash } from 'node:crypto';
import { readFileSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { brotliCompressSync, constants, deflateSync, gzipSync } from 'node:zlib';

const [source, out] = process.argv.slice(2);
if (!source || !out) {
  console.error('usage: node web/package.mjs <web source folder> <build folder>');
  process.exit(2);
}

// ---- icons: a blue brawler and a red one, a hit between them ------------
const crcTable = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});
function crc32(bytes) {
  let c = 0xffffffff;
  for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}
function png(size, rgba) {
  const chunk = (type, data) => {
    const head = Buffer.alloc(8);
    head.writeUInt32BE(data.length, 0);
    head.write(type, 4, 'latin1');
    const crc = Buffer.alloc(4);
    crc.writeUInt32BE(crc32(Buffer.concat([head.subarray(4), data])), 0);
    return Buffer.concat([head, data, crc]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);  // 8 bits, RGBA
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; ++y) rows.set(rgba.subarray(y * size * 4, (y + 1) * size * 4), y * (size * 4 + 1) + 1);
  return Buffer.concat([Buffer.from([137, 80, 78, 71, 13, 10, 26, 10]), chunk('IHDR', header),
                        chunk('IDAT', deflateSync(rows, { level: 9 })), chunk('IEND', Buffer.alloc(0))]);
}
// The picture as a colour at (x, y) in 0..1; the important part stays in the
// middle 60 %, so a round or squircle mask (a "maskable" icon) cuts nothing.
function colourAt(x, y) {
  const mix = (a, b, t) => a.map((v, i) => v + (b[i] - v) * t);
  const d = Math.hypot(x - 0.5, y - 0.5);
  let c = mix([52, 64, 92], [18, 22, 32], Math.min(1, d / 0.7));  // the room, lit in the middle
  // floor boards
  if (Math.abs(((y * 9) % 1) - 0.5) > 0.47) c = mix(c, [0, 0, 0], 0.25);
  const disc = (cx, cy, r) => Math.hypot(x - cx, y - cy) <= r;
  // the red one, and its shadow
  if (disc(0.665, 0.395, 0.125)) c = mix(c, [0, 0, 0], 0.35);
  if (disc(0.65, 0.38, 0.12)) c = disc(0.62, 0.35, 0.045) ? [245, 130, 118] : [214, 64, 52];
  // the blue one (the player), and its shadow
  if (disc(0.435, 0.585, 0.165)) c = mix(c, [0, 0, 0], 0.35);
  if (disc(0.42, 0.57, 0.16)) c = disc(0.38, 0.53, 0.06) ? [130, 176, 255] : [52, 112, 232];
  // the hit: a white star
  const a = Math.atan2(y - 0.46, x - 0.55), r = Math.hypot(x - 0.55, y - 0.46);
  if (r < 0.035 + 0.04 * Math.max(0, Math.cos(a * 4)) ** 6) c = [255, 246, 214];
  return c;
}
function icon(size) {
  const rgba = Buffer.alloc(size * size * 4);
  const n = 4;  // 4 x 4 samples a pixel
  for (let py = 0; py < size; ++py) {
    for (let px = 0; px < size; ++px) {
      const sum = [0, 0, 0];
      for (let sy = 0; sy < n; ++sy) {
        for (let sx = 0; sx < n; ++sx) {
          const c = colourAt((px + (sx + 0.5) / n) / size, (py + (sy + 0.5) / n) / size);
          for (let k = 0; k < 3; ++k) sum[k] += c[k];
        }
      }
      const at = (py * size + px) * 4;
      for (let k = 0; k < 3; ++k) rgba[at + k] = Math.round(sum[k] / (n * n));
      rgba[at + 3] = 255;
    }
  }
  return png(size, rgba);
}
for (const size of [192, 512]) writeFileSync(join(out, `icon-${size}.png`), icon(size));

// ---- precompressed forms ---------------------------------------------------
function compress(name) {
  const bytes = readFileSync(join(out, name));
  const br = brotliCompressSync(bytes, {
    params: { [constants.BROTLI_PARAM_QUALITY]: 11, [constants.BROTLI_PARAM_SIZE_HINT]: bytes.length,
              [constants.BROTLI_PARAM_LGWIN]: 24 },
  });
  const gz = gzipSync(bytes, { level: 9 });
  writeFileSync(join(out, name + '.br'), br);
  writeFileSync(join(out, name + '.gz'), gz);
  return { size: bytes.length, wire: Math.min(br.length, gz.length) };
}

const game = ['roombrawl.js', 'roombrawl.wasm', 'roombrawl.data'];
const loaded = game.map((url) => ({ url, ...compress(url) }));

const templates = ['index.html', 'sw.js', 'manifest.webmanifest'].map((n) => readFileSync(join(source, n), 'utf8'));
const digest = createHash('sha256');
for (const name of [...game, 'icon-192.png', 'icon-512.png']) digest.update(readFileSync(join(out, name)));
for (const t of templates) digest.update(t);
const version = digest.digest('hex').slice(0, 16);

const cached = ['index.html', ...game, 'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];
const fill = (text, files) => text.replaceAll('@VERSION@', version).replace('@FILES@', JSON.stringify(files));
writeFileSync(join(out, 'index.html'), fill(templates[0], loaded));
writeFileSync(join(out, 'sw.js'), fill(templates[1], cached));
writeFileSync(join(out, 'manifest.webmanifest'), templates[2]);
for (const name of ['index.html', 'sw.js', 'manifest.webmanifest']) compress(name);
console.log(`web page ${version}: ` + loaded.map((f) => `${f.url} ${f.size} (${f.wire} sent)`).join(', '));
