// The page's service worker: it keeps the game's files, so that the game starts again without
// a network (a reload offline plays) and a repeat visit downloads almost nothing. The files'
// names carry their content's hash: a kept file is never stale. The page itself is asked for
// first and kept as it comes, and the kept copy answers when the network does not.
'use strict';
const kept = [];  // filled in by scripts/web-package.js
const version = '';  // filled in by scripts/web-package.js: changes with the files
const cacheName = 'spindrop-' + version;

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(cacheName).then((cache) => cache.addAll(kept)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith('spindrop-') && n !== cacheName).map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(fetch(request).then((response) => {
      if (response.ok) {
        const copy = response.clone();
        caches.open(cacheName).then((cache) => cache.put('./', copy));
      }
      return response;
    }).catch(() => caches.open(cacheName).then((cache) => cache.match('./')).then((page) => page || Response.error())));
    return;
  }
  event.respondWith(caches.open(cacheName).then((cache) => cache.match(request)).then((hit) => hit || fetch(request)));
});
