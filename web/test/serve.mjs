// A static server for the web build, on localhost only, as a real host would
// serve it: each file's precompressed form (.br, else .gz, made by
// web/package.mjs) when the browser accepts it, with its Content-Encoding;
// an ETag, so a browser revalidates what it holds instead of downloading it
// again. Used by the browser tests and by `scripts/web.sh --serve`.
//   node web/test/serve.mjs [folder] [port]
import { createServer } from 'node:http';
import { readFile, stat } from 'node:fs/promises';
import { extname, join, normalize, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.mjs': 'text/javascript',
  '.wasm': 'application/wasm', '.data': 'application/octet-stream', '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// What the browser accepts, best first: [suffix, Content-Encoding].
function encodings(header = '') {
  const accepted = header.split(',').map((e) => e.trim().split(';')[0]);
  return [['.br', 'br'], ['.gz', 'gzip']].filter(([, name]) => accepted.includes(name));
}

// `root` may be changed later (server.root = ...): the update test serves a newer build.
export function serve(folder, port = 0) {
  const server = createServer(async (req, res) => {
    const path = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
    const file = normalize(join(server.root, path.endsWith('/') ? path + 'index.html' : path));
    if (!file.startsWith(server.root)) { res.writeHead(403).end(); return; }
    server.requests.push({ path, encoding: req.headers['accept-encoding'] || '' });
    for (const [suffix, encoding] of [...encodings(req.headers['accept-encoding']), ['', null]]) {
      try {
        const info = await stat(file + suffix);
        const tag = `"${info.size.toString(36)}-${Math.floor(info.mtimeMs).toString(36)}${suffix}"`;
        const headers = { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                          'Cache-Control': 'no-cache', 'ETag': tag, 'Vary': 'Accept-Encoding' };
        if (encoding) headers['Content-Encoding'] = encoding;
        if (req.headers['if-none-match'] === tag) { res.writeHead(304, headers).end(); return; }
        const body = await readFile(file + suffix);
        res.writeHead(200, { ...headers, 'Content-Length': body.length });
        res.end(req.method === 'HEAD' ? undefined : body);
        if (req.method !== 'HEAD') server.bodyBytes += body.length;
        return;
      } catch {
        // try the next form
      }
    }
    res.writeHead(404).end('not found');
  });
  server.root = resolve(folder);
  server.requests = [];
  server.bodyBytes = 0;  // bytes of the bodies sent, as on the wire
  return new Promise((ok) => server.listen(port, '127.0.0.1', () => ok(server)));
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const server = await serve(process.argv[2] || 'build-web', Number(process.argv[3] || 8080));
  console.log(`serving ${process.argv[2] || 'build-web'} on http://127.0.0.1:${server.address().port}/`);
}
