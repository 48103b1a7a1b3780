// The page's offline copy (registered by index.html). Each build is one cache,
// named by its version (web/package.mjs fills it in), holding all of the
// game's files, so a visit is served one build whole: never a page of one
// build with the wasm of another.
//
// Updates: the browser fetches this file afresh on each visit; a new build's
// worker fetches its files, takes over at once and deletes the older caches.
// The page that is open keeps playing what it loaded and offers a reload;
// the next visit starts the new build. A stale game lasts one visit at most.
const VERSION = '@VERSION@';
const CACHE = 'roombrawl-' + VERSION;
const FILES = @FILES@;

self.addEventListener('install', (event) => {
  // 'no-cache': revalidated with the server (cheap when the browser holds
  // the same bytes from the page's own download), never taken stale.
  event.waitUntil(caches.open(CACHE).then((cache) => Promise.all(FILES.map((file) =>
    fetch(new Request(file, { cache: 'no-cache' })).then((response) => {
      if (!response.ok) throw new Error(`${file}: ${response.status}`);
      return cache.put(file, response);
    })))).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((keys) => Promise.all(keys.filter((k) => k.startsWith('roombrawl-') && k !== CACHE).map((k) => caches.delete(k))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  // The page's options are in its address (?scene=...): every address is the one page.
  const key = request.mode === 'navigate' ? new URL('index.html', self.registration.scope).href : request;
  event.respondWith(caches.open(CACHE)
    .then((cache) => cache.match(key, { ignoreSearch: true }))
    .then((hit) => hit || fetch(request)));
});
