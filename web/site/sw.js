// Serves the site from its cache once it has been opened, so that the calculator works
// offline, and serves each open page the files of the build it started with, so that
// a page never runs modules of two builds. The build writes its version and a digest
// of its files into the cache's name, and its manifest: each file's SHA-256.
const BUILD = "talvoran-@TALVORAN_VERSION@-@TALVORAN_SITE_DIGEST@";
const FILES = {@TALVORAN_SITE_MANIFEST@};

// Which build each open page started with, by the page's client id: kept in a cache of
// its own, because the browser stops and restarts the worker whenever it likes.
const PAGES = "talvoran-stranky";
const pages = new Map();
const pageKey = (id) => new URL(`talvoran-stranka/${encodeURIComponent(id)}`, self.registration.scope).href;

const hex = (buffer) => [...new Uint8Array(buffer)]
  .map((byte) => byte.toString(16).padStart(2, "0")).join("");

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    // Every file past the browser's HTTP cache, and checked against the manifest before
    // any is kept: a deploy still being copied installs nothing, and the next check
    // installs the build once it is whole.
    const files = await Promise.all(Object.entries(FILES).map(async ([file, digest]) => {
      const response = await fetch(new Request(file, { cache: "reload" }));
      const body = await response.clone().arrayBuffer();
      if (!response.ok || hex(await crypto.subtle.digest("SHA-256", body)) !== digest) {
        throw new Error(`Talvoran: ${file} on the server is not that of build ${BUILD}`);
      }
      return [file, response];
    }));
    const cache = await caches.open(BUILD);
    await Promise.all(files.map(([file, response]) => cache.put(file, response)));
  })());
});

// A new build waits until no page of the old one is open, or until a page asks for it.
// It then takes over no open page: pages that start from now on are its own.
self.addEventListener("message", (event) => {
  if (event.data === "talvoran-nova-verze") self.skipWaiting();
  // A page that started from the network before there was a worker says which build it
  // is; one of this build is served from here from now on, offline too.
  if (event.data?.startedWith === BUILD && event.source?.id) {
    event.waitUntil(notePage(event.source.id).then(() => self.clients.claim()));
  }
});

self.addEventListener("activate", (event) => {
  event.waitUntil(forgetClosedPages());
});

async function notePage(id) {
  if (!id) return;
  pages.set(id, BUILD);
  await (await caches.open(PAGES)).put(pageKey(id), new Response(BUILD));
  await openPagesBuilds(id);
}

// The build a page started with, or null for one that started from the network.
async function buildOf(id) {
  if (!id) return null;
  if (!pages.has(id)) {
    const stored = await caches.match(pageKey(id), { cacheName: PAGES });
    pages.set(id, stored ? await stored.text() : null);
  }
  return pages.get(id);
}

// The builds that open pages started with, this one's among them; what was noted of
// pages that are closed goes (but for starting, the page whose start is being served).
async function openPagesBuilds(starting) {
  const noted = await caches.open(PAGES);
  const builds = new Set([BUILD]);
  for (const key of await noted.keys()) {
    const id = decodeURIComponent(new URL(key.url).pathname.split("/").pop());
    if (id === starting || await self.clients.get(id)) {
      builds.add(await (await noted.match(key)).text());
    } else {
      pages.delete(id);
      await noted.delete(key);
    }
  }
  return builds;
}

// The caches of builds that no open page started with go when a worker becomes active,
// not whenever a page starts.
async function forgetClosedPages() {
  const builds = await openPagesBuilds();
  for (const name of await caches.keys()) {
    if (name.startsWith("talvoran-") && name !== PAGES && !builds.has(name)) await caches.delete(name);
  }
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  if (request.mode === "navigate") {
    // A page that starts now is this build's.
    event.respondWith((async () =>
      await caches.match("index.html", { cacheName: BUILD }) ?? fetch(request))());
    event.waitUntil(notePage(event.resultingClientId));
    return;
  }
  event.respondWith((async () => {
    // The page's modules, style and model carry its build in their address (?b=…).
    const build = new URL(request.url).searchParams.get("b") ?? await buildOf(event.clientId);
    if (build) return await caches.match(request, { cacheName: build, ignoreSearch: true }) ?? fetch(request);
    // A page of no build this worker knows keeps to the network while there is one.
    try {
      return await fetch(request);
    } catch (error) {
      const cached = await caches.match(request, { cacheName: BUILD, ignoreSearch: true });
      if (cached) return cached;
      throw error;
    }
  })());
});
