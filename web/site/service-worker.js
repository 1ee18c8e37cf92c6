// The service worker: keeps this build's own files and answers the page's
// requests for them from what it kept, so that after the first visit the
// program starts and works with the network gone.
//
// One build, one cache. The build writes in below every file of the site
// but this one, each with its SHA-256, and the hash over that list, which
// names the cache. A new build is a new worker (its bytes differ): it keeps
// the new files only if every one is the file its build listed, so never a
// mix of two builds (a host half-way through an update, a stale HTTP cache);
// it takes over once no page of the old build is open, and deletes the old
// build's cache.

const kBuild = '@CURVILLON_SITE_BUILD@';
const kSiteFiles = JSON.parse('@CURVILLON_SITE_FILES@');

// The site's folder on its origin, in the cache's name: two sites of one
// origin each keep their own.
const kScope = new URL(self.registration.scope);
const kCachePrefix = `curvillon ${kScope.pathname} `;
const kCacheName = kCachePrefix + kBuild;

const hex = (buffer) => Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');

// Fetches the listed file anew (revalidated past the HTTP cache), its bytes
// checked against the list.
async function fetchListed(name, sha256) {
  const response = await fetch(name, { cache: 'no-cache' });
  if (!response.ok) throw new Error(`${name}: HTTP ${response.status}`);
  const body = await response.arrayBuffer();
  const got = hex(await crypto.subtle.digest('SHA-256', body));
  if (got !== sha256) throw new Error(`${name} is not this build's (SHA-256 ${got}, not ${sha256})`);
  // Kept as a response of its own, with the host's headers: one the host
  // reached through a redirect would not be taken for the page itself. Its
  // body is decoded already, and its length is its own.
  const headers = new Headers(response.headers);
  headers.delete('Content-Encoding');
  headers.delete('Content-Length');
  return new Response(body, { headers });
}

// Every file or none: nothing is kept until all of them have come whole.
async function keepThisBuild() {
  const fetched = await Promise.all(
    Object.entries(kSiteFiles).map(async ([name, sha256]) => [name, await fetchListed(name, sha256)]));
  const cache = await caches.open(kCacheName);
  try {
    await Promise.all(fetched.map(([name, response]) => cache.put(name, response)));
  } catch (error) {
    await caches.delete(kCacheName);
    throw error;
  }
}

async function dropOtherBuilds() {
  for (const name of await caches.keys()) {
    if (name.startsWith(kCachePrefix) && name !== kCacheName) await caches.delete(name);
  }
}

// The site file a request asks for, or undefined for any other request.
function siteFileOf(request) {
  if (request.method !== 'GET') return undefined;
  const url = new URL(request.url);
  if (url.origin !== kScope.origin || !url.pathname.startsWith(kScope.pathname)) return undefined;
  const name = url.pathname.slice(kScope.pathname.length) || 'index.html';
  return Object.hasOwn(kSiteFiles, name) ? name : undefined;
}

self.addEventListener('install', (event) => {
  event.waitUntil(keepThisBuild());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    await dropOtherBuilds();
    // The page of the first visit, loaded before this worker ran, is this
    // worker's from now on too.
    await self.clients.claim();
  })());
});

// The site's own files from the cache, even with the network there: the
// page and everything it loads are then always of one build. Anything
// else, and a file gone from the cache, is left to the network.
self.addEventListener('fetch', (event) => {
  const name = siteFileOf(event.request);
  if (name === undefined) return;
  event.respondWith((async () => {
    const kept = await caches.match(name, { cacheName: kCacheName });
    return kept ?? fetch(event.request);
  })());
});
