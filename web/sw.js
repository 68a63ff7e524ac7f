// The page's service worker: it keeps the page's files, so that the game starts without the
// network once the page has been loaded. Every request goes to the network first, so a new build
// is played as soon as it is served; only when the network fails is the kept copy answered. Each
// build stamps this file with its files' digest, so the browser sees a new worker, which keeps the
// new build's files afresh and drops the old ones.
const build = "@BUILD@";
const keep = `arena-${build}`;
const files = ["./", "index.html", "arena.js", "arena.wasm", "arena.data", "manifest.webmanifest",
               "icon-192.png", "icon-512.png", "favicon.ico"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(keep)
    .then((cache) => cache.addAll(files.map((file) => new Request(file, { cache: "no-cache" }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("arena-") && name !== keep)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// Each file of the page's that the network gives is kept too, so that the build played last
// online is the one that starts offline, even before the browser looks for a new worker.
const scope = self.registration.scope;
const kept = new Set(files.map((file) => new URL(file, scope).href));

self.addEventListener("fetch", (event) => {
  const request = event.request;
  const url = new URL(request.url);
  url.search = "";
  const key = request.mode === "navigate" ? new URL("./", scope).href : url.href;
  if (request.method !== "GET" || !kept.has(key)) return;
  event.respondWith(fetch(request).then((response) => {
    if (response.ok) {
      const copy = response.clone();
      event.waitUntil(caches.open(keep).then((cache) => cache.put(key, copy)));
    }
    return response;
  }, async () => (await (await caches.open(keep)).match(key)) ?? Response.error()));
});
