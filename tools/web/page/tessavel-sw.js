// The page's service worker: keeps the page itself and what installing it needs, so the
// game starts without a connection. The page keeps the game's other files in the same cache
// itself, each under its build's hash ("core.data?v=..."), and this build's version below
// makes the browser install a new worker whenever any file changed.
//
// The page comes from the network while there is one (so a new build is seen at once, and
// its files never mix with an older build's) and from the cache when there is none.
"use strict";

const VERSION = "__TESSAVEL_VERSION__";
const INSTALL = "__TESSAVEL_INSTALL__"; // {name: hash} of the manifest and icons
const CACHE = "tessavel-files";
const PAGE = "tessavel.html";
const NETWORK_SECONDS = 4; // a link that does not answer in this long counts as none

async function keepPage(cache) {
  const response = await fetch(PAGE, { cache: "no-cache" });
  if (response.ok) await cache.put(PAGE, response);
}

self.addEventListener("install", (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    await Promise.all(Object.entries(INSTALL).map(async ([name, hash]) => {
      const key = name + "?v=" + hash;
      if (await cache.match(key)) return;
      const response = await fetch(name, { cache: "no-cache" });
      if (response.ok) await cache.put(key, response);
    }));
    await keepPage(cache);
    await self.skipWaiting();
  })());
});

self.addEventListener("activate", (event) => event.waitUntil(self.clients.claim()));

function fileName(url) {
  return url.pathname.slice(url.pathname.lastIndexOf("/") + 1);
}

async function page(request) {
  const cache = await caches.open(CACHE);
  try {
    const response = await Promise.race([
      fetch(request, { cache: "no-cache" }),
      new Promise((resolve, reject) => setTimeout(() => reject(new Error("no answer")), NETWORK_SECONDS * 1000)),
    ]);
    if (response.ok) {
      await cache.put(PAGE, response.clone());
      return response;
    }
    return (await cache.match(PAGE)) || response;
  } catch (error) {
    const kept = await cache.match(PAGE);
    if (kept) return kept;
    throw error;
  }
}

async function installFile(request, key) {
  const cache = await caches.open(CACHE);
  const kept = await cache.match(key);
  if (kept) return kept;
  const response = await fetch(request);
  if (response.ok) await cache.put(key, response.clone());
  return response;
}

self.addEventListener("fetch", (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== "GET" || url.origin !== self.location.origin) return;
  const name = fileName(url);
  if (event.request.mode === "navigate" || name === PAGE) {
    event.respondWith(page(event.request));
  } else if (Object.prototype.hasOwnProperty.call(INSTALL, name)) {
    event.respondWith(installFile(event.request, name + "?v=" + INSTALL[name]));
  }
});

self.addEventListener("message", (event) => {
  if (event.data === "version" && event.source) event.source.postMessage({ version: VERSION });
});
