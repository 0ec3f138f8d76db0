'use strict';
// Offline play: the whole site is cached on install; afterwards every request goes to the network
// first (so an update shows at once) and falls back to the cache when offline. Every response gets
// the cross-origin isolation headers the game's threads need, cached ones included.
const CACHE = 'roadmorph-site';
const SITE = ['./', 'index.html', 'index.js', 'index.wasm', 'index.data', 'index.worker.js',
              'manifest.webmanifest', 'icon-192.png', 'icon-512.png'];

function isolated(response) {
  if (!response || response.status === 0 || response.type === 'opaque') return response;
  const headers = new Headers(response.headers);
  headers.set('Cross-Origin-Opener-Policy', 'same-origin');
  headers.set('Cross-Origin-Embedder-Policy', 'require-corp');
  headers.set('Cross-Origin-Resource-Policy', 'same-origin');
  return new Response(response.body, { status: response.status, statusText: response.statusText, headers });
}

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(SITE)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => event.waitUntil(self.clients.claim()));

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    fetch(request)
      .then((response) => {
        if (response.ok) {
          const copy = response.clone();
          caches.open(CACHE).then((cache) => cache.put(request, copy));
        }
        return isolated(response);
      })
      .catch(() => caches.match(request, { ignoreSearch: true }).then((cached) => {
        if (cached) return isolated(cached);
        return new Response('offline', { status: 503, statusText: 'offline' });
      })));
});
