// The page's service worker. It keeps the files of one build of the page in the browser's cache:
// the page itself, its manifest and icons when it is installed, and the game's files (mitosis.js,
// .wasm, .data) as the page first fetches them through it, so they come over the network once.
// The next visit loads from the cache, and with no connection the game opens and shows its own
// no-network panel. Each build has its own version here (tools/page_files.py writes it), so a new
// build installs a new worker, which starts a new cache and drops the old one.
const version = "mitosis-@PAGE_VERSION@";
const pageFiles = ["./", "index.html", "manifest.webmanifest", "icon-192.png", "icon-512.png"];
const gameFiles = ["mitosis.js", "mitosis.wasm", "mitosis.data"];
const scope = new URL("./", self.location).pathname;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(version).then((cache) => cache.addAll(pageFiles)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((name) => name.startsWith("mitosis-") && name !== version).map((name) => caches.delete(name))))
      .then(() => self.clients.claim()),
  );
});

/// The page's address without its query ("?seed=3" plays the same files), or null for anything
/// that is not one of the page's files.
function pageFile(request) {
  const url = new URL(request.url);
  if (request.method !== "GET" || url.origin !== self.location.origin || !url.pathname.startsWith(scope)) return null;
  const name = url.pathname.slice(scope.length);
  if (name !== "" && !pageFiles.includes(name) && !gameFiles.includes(name)) return null;
  return url.origin + url.pathname;
}

self.addEventListener("fetch", (event) => {
  const key = pageFile(event.request);
  if (!key) return;
  event.respondWith(
    caches.open(version).then(async (cache) => {
      const kept = await cache.match(key);
      if (kept) return kept;
      const response = await fetch(event.request);
      // Kept while the page reads its copy; a download cut off is not kept.
      if (response.ok) event.waitUntil(cache.put(key, response.clone()).catch(() => {}));
      return response;
    }),
  );
});
