// The page asks for nothing but its own files and keeps nothing but them,
// for use offline: no cookie, no storage, no database, and one cache that
// holds this build's site files and no more, after a whole session of
// presses, keys, a Clear and a color; and its Content-Security-Policy runs
// no script but its own files and the WebAssembly compile: no inline
// script.
import { it } from 'node:test';
import assert from 'node:assert/strict';
import { readdirSync } from 'node:fs';
import { loadRows } from '../lib/rows.js';
import { settings } from '../lib/settings.js';
import { atEachRatio } from '../lib/suite.js';
import { confirmColor } from '../lib/color-input.js';
import { keptFiles, siteCacheName, siteDigests, waitForWorker } from '../lib/kept-files.js';

const { points } = loadRows();

atEachRatio(({ withPage }) => {
  it('asks for its own files only, and keeps nothing but them', async () => {
    await withPage(async (program) => {
      await program.clicksAt(points.chain);
      await program.key(0xff53, 3); // Right, held
      await program.key(0x20);
      await program.clickControl('clear');
      await confirmColor(program, '#0ac81e');
      await program.clicksAt(points.tail);

      const site = new URL(program.page.url());
      const files = new Set(readdirSync(settings.siteDir));
      for (const address of program.requests) {
        const url = new URL(address);
        assert.equal(url.origin, site.origin, `a request beyond the site: ${address}`);
        const file = url.pathname === '/' ? 'index.html' : url.pathname.slice(1);
        assert.ok(files.has(file), `a request for no file of the site: ${address}`);
      }
      assert.ok(program.requests.some((address) => address.endsWith('.wasm')), 'the program was asked for');

      await waitForWorker(program);

      const kept = await program.page.evaluate(async () => ({
        cookie: document.cookie,
        local: localStorage.length,
        session: sessionStorage.length,
        databases: typeof indexedDB.databases === 'function' ? (await indexedDB.databases()).length : 0,
      }));
      assert.deepEqual(kept, { cookie: '', local: 0, session: 0, databases: 0 });
      assert.deepEqual(await keptFiles(program.page), { [siteCacheName(settings.siteDir)]: siteDigests(settings.siteDir) },
        "the caches hold other than this build's site files, under its name");
    });
  });

  // (What the test runs itself through the browser's own protocol is not
  // the page's and goes past the policy, eval included, so only what the
  // page's document itself is given can be tried here.)
  it('runs no inline script', async () => {
    await withPage(async (program) => {
      const tried = await program.page.evaluate(() => {
        window.inlineRan = false;
        const script = document.createElement('script');
        script.textContent = 'window.inlineRan = true;';
        document.body.append(script); // an inline script runs as it is added, if at all
        return { ran: window.inlineRan, policy: document.querySelector('meta[http-equiv="Content-Security-Policy"]')?.content };
      });
      assert.equal(tried.ran, false, 'an inline script ran');
      assert.match(tried.policy ?? '', /script-src 'self' 'wasm-unsafe-eval'(;|$)/);
      assert.match(tried.policy ?? '', /default-src 'self'/);
    });
  });
}, [1]);
