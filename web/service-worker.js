'use strict';
// The installed site starts from its cache, with no network at all. Each build fills a cache of
// its own, named by the build's content hash, completely before it is used (its last entry says
// so); an update found in the background is used from the next start of the page on, served by
// whichever worker is running then. web/stamp_site.js fills in the build's hash and its files.
const BUILD = 'ROADMORPH_BUILD';
const FILES = ROADMORPH_FILES;  // the URLs of the site's files
const CACHE = 'roadmorph-' + BUILD;
const HASHED = /\.[0-9a-f]{10}\.[a-z]+$/;  // names that change with their content
const COMPLETE = 'roadmorph-complete';  // the last entry of a filled cache: when it was filled

// A response as the cache keeps it, with its true length: the body is already decoded, so the
// transfer's encoding and compressed length no longer apply.
async function stored(response) {
  const body = await response.blob();
  const headers = new Headers(response.headers);
  headers.delete('Content-Encoding');
  headers.set('Content-Length', String(body.size));
  return new Response(body, { status: response.status, statusText: response.statusText, headers });
}

// Each file once: a hashed one an older build already holds is taken from there, and one the
// page has just downloaded comes from the browser's HTTP cache (its name changes with its
// content, so it is kept there for good); the others are checked with the server.
async function fill(cache) {
  await Promise.all(FILES.map(async (url) => {
    const kept = HASHED.test(url) && await caches.match(url);
    if (kept) {
      await cache.put(url, kept);
      return;
    }
    const response = await fetch(url, { cache: HASHED.test(url) ? 'default' : 'no-cache' });
    if (!response.ok) throw new Error(`${url}: HTTP ${response.status}`);
    await cache.put(url, await stored(response));
  }));
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    try {
      const cache = await caches.open(CACHE);
      await fill(cache);
      await cache.put(COMPLETE, new Response(String(Date.now())));
    } catch (e) {
      await caches.delete(CACHE);  // never half a build
      throw e;
    }
    // The first install serves the page that asked for it at once.
    if (!self.registration.active) await self.skipWaiting();
  })());
});

// The cache of the newest complete build.
async function newestCache() {
  let newest = null, filledAt = -1;
  for (const name of await caches.keys()) {
    if (!name.startsWith('roadmorph-')) continue;
    const cache = await caches.open(name);
    const mark = await cache.match(COMPLETE);
    const at = mark ? Number(await mark.text()) : -1;
    if (at > filledAt) [newest, filledAt] = [cache, at];
  }
  return newest || caches.open(CACHE);
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('roadmorph-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

// The page itself (any query) is the newest build's index.html; files come from its cache, else
// from any (a page that started before an update finished keeps its own build's files).
self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  const isPage = request.mode === 'navigate' && (url.pathname === scope.pathname || url.pathname === scope.pathname + 'index.html');
  event.respondWith((async () => {
    const key = isPage ? './' : request;
    const hit = await (await newestCache()).match(key, { ignoreSearch: true }) ||
                await caches.match(key, { ignoreSearch: true });
    return hit || fetch(request);
  })());
});
