// What the site's service worker keeps, read back from the page, and what it
// should keep: the site's own files, read from its folder.
import { createHash } from 'node:crypto';
import { readdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { waitFor } from './program-page.js';

// The worker is the one file it does not keep: the browser keeps it itself.
export const kWorker = 'service-worker.js';

export const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// Every file of a site folder but its worker, by name, with its SHA-256.
export function siteDigests(folder) {
  const digests = {};
  for (const name of readdirSync(folder).sort()) {
    if (name !== kWorker) digests[name] = sha256(readFileSync(join(folder, name)));
  }
  return digests;
}

// The build the site's worker was written for: the hash that names its
// cache.
export function siteBuild(folder) {
  const build = /const kBuild = '([0-9a-f]{64})'/.exec(readFileSync(join(folder, kWorker), 'utf8'));
  if (!build) throw new Error(`${folder}/${kWorker} names no build`);
  return build[1];
}

// The name of the cache the site's worker keeps its build in, as the worker
// names it on a site served from `sitePath` of its origin.
export const siteCacheName = (folder, sitePath = '/') => `curvillon ${sitePath} ${siteBuild(folder)}`;

// The names of the caches the origin of a page keeps. Only these may be
// asked while a worker could be deleting a cache: opening one, as
// keptFiles() does, makes it anew if it was just deleted.
export const keptCacheNames = (page) => page.evaluate(() => caches.keys());

// What the origin of a page keeps: each cache by name, its files by address
// relative to the site's folder (the page's, unless `siteUrl` says), each
// with its body's SHA-256.
export function keptFiles(page, siteUrl = page.url()) {
  return page.evaluate(async (site) => {
    const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
    const folder = new URL('./', site).href;
    const kept = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      const files = {};
      for (const request of await cache.keys()) {
        const body = await (await cache.match(request)).arrayBuffer();
        files[request.url.startsWith(folder) ? request.url.slice(folder.length) : request.url] =
          hex(await crypto.subtle.digest('SHA-256', body));
      }
      kept[name] = files;
    }
    return kept;
  }, siteUrl);
}

// Waits until an active service worker controls the page.
export async function waitForWorker(program) {
  await waitFor('a service worker to control the page', async (last) => {
    const state = await program.page.evaluate(() => navigator.serviceWorker.controller?.state ?? 'no controller');
    last.why = `its worker is ${state}`;
    return state === 'activated' ? true : undefined;
  });
}
