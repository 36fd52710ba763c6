// The service worker: every file of the site in one cache per build, so the second visit starts offline.
// A new build's worker fills its own cache whole while the old one still serves; it takes over only when
// no page of the old build is open, and then drops the old cache: a page never mixes old and new files.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = 'bracken-marches-' + VERSION;

// Each file is asked for with the build in its query, so no cache on the way (the browser's, a CDN's)
// can hand an older copy to a newer build; the query is ignored when the page's requests are matched.
self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((f) => new Request(f + '?build=' + VERSION, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys().then((names) => Promise.all(
    names.filter((n) => n.startsWith('bracken-marches-') && n !== CACHE).map((n) => caches.delete(n)))));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
    return;
  }
  event.respondWith(caches.open(CACHE).then(async (cache) => {
    const url = new URL(request.url);
    const key = request.mode === 'navigate' || url.pathname.endsWith('/') ? new URL('index.html', self.location) : url;
    const hit = await cache.match(key, { ignoreSearch: true });
    return hit || fetch(request);
  }));
});
