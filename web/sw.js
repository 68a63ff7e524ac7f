// The page's service worker: it keeps one build's files, so that the game starts without the
// network once the page has been loaded. Every request goes to the network first, so a new build
// is played as soon as it is served; only when the network fails is the kept copy answered. Each
// build stamps this file with its files' digest, so the browser sees a new worker, which keeps the
// new build's files and drops the old ones.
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

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== location.origin) return;
  event.respondWith(fetch(request).catch(async () => {
    const cache = await caches.open(keep);
    const kept = await cache.match(request.mode === "navigate" ? "./" : request, { ignoreSearch: true });
    return kept ?? Response.error();
  }));
});
