// Caches the whole app at install so that the next visit plays offline. The cache is named after a
// hash of its files (written in at build time), so a new build installs beside the old one and
// removes it once it takes over.
const VERSION = "@VERSION@";
const FILES = "@FILES@";
const CACHE = "tanyora-" + VERSION;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((c) => c.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches.keys()
      .then((keys) => Promise.all(keys.filter((k) => k.startsWith("tanyora-") && k !== CACHE).map((k) => caches.delete(k))))
      .then(() => self.clients.claim()));
});

self.addEventListener("fetch", (event) => {
  const req = event.request;
  if (req.method !== "GET" || new URL(req.url).origin !== self.location.origin) return;
  // The page itself is always the cached shell, whatever query it was opened with.
  const key = req.mode === "navigate" ? "./" : req;
  event.respondWith(
    caches.open(CACHE).then((c) => c.match(key, {ignoreSearch: req.mode === "navigate"}))
      .then((hit) => hit || fetch(req)));
});
