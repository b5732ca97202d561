// Serves the whole site from its cache once it has been opened, so that the calculator
// works offline. The build puts the version and a digest of the site's files into the
// cache's name, so a new build replaces the cache as a whole, and writes their list.
const CACHE = "talvoran-@TALVORAN_VERSION@-@TALVORAN_SITE_DIGEST@";
const FILES = [@TALVORAN_SITE_FILES@];

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Past the browser's HTTP cache, so that a new build never caches an old file.
    await cache.addAll(FILES.map((file) => new Request(file, { cache: "reload" })));
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys()) {
      if (name.startsWith("talvoran-") && name !== CACHE) await caches.delete(name);
    }
    await self.clients.claim();
  })());
});

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const cached = request.mode === "navigate"
      ? await cache.match("index.html")
      : await cache.match(request, { ignoreSearch: true });
    return cached ?? fetch(request);
  })());
});
