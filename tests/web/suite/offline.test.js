// The site kept for use offline and installed as an app. Each test serves
// the site on a port of its own, a new origin with no service worker yet,
// in one browser at device scale 1: the program starting again with its
// server gone, a new build taking over whole, a host serving a mix of two
// builds, and, in Chromium, the installed app.
import { after, before, describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { launchBrowser } from '../lib/browsers.js';
import { kWorker, keptCacheNames, keptFiles, sha256, siteBuild, siteCacheName, siteDigests, waitForWorker } from '../lib/kept-files.js';
import { ProgramPage, waitFor } from '../lib/program-page.js';
import { pictureOfPresses } from '../lib/reference.js';
import { loadRows } from '../lib/rows.js';
import { settings } from '../lib/settings.js';
import { serveSite } from '../lib/site-server.js';

const { points, layout } = loadRows();

// A copy of the site, as another build of it: `style.css` with a rule of
// its own (the page shows it as the custom property --build), and, unless
// `listed` is false, its worker listing the new file and naming a new
// cache. The copy is removed when the test ends.
function anotherBuild(t, { listed = true } = {}) {
  const folder = mkdtempSync(join(tmpdir(), 'curvillon-build-'));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  cpSync(settings.siteDir, folder, { recursive: true });
  const style = join(folder, 'style.css');
  const before = sha256(readFileSync(style));
  writeFileSync(style, `${readFileSync(style, 'utf8')}\n#windows { --build: another; }\n`);
  if (listed) {
    const worker = join(folder, kWorker);
    const text = readFileSync(worker, 'utf8');
    assert.ok(text.includes(before), "the site's worker does not list its style.css");
    const build = siteBuild(folder);
    writeFileSync(worker, text.replace(before, sha256(readFileSync(style))).replace(build, sha256(`another ${build}`)));
  }
  return folder;
}

// A folder for a server, the copy of a site in its folder `site/`, and
// beside it `watch.html`, a page of the origin that is no page of the site.
// The folder is removed when the test ends.
function siteInAFolder(t, site) {
  const folder = mkdtempSync(join(tmpdir(), 'curvillon-host-'));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  cpSync(site, join(folder, 'site'), { recursive: true });
  writeFileSync(join(folder, 'watch.html'), '<!DOCTYPE html>\n<title>Beside the site</title>\n');
  return folder;
}

const buildShown = (program) =>
  program.page.evaluate(() => getComputedStyle(document.getElementById('windows')).getPropertyValue('--build').trim());

// What reaches the site's address once its server is gone: a listener on
// its port that answers nothing and notes each request's first line (a
// connection opened ahead of need, with no request on it, is no fetch).
async function listenOnPort(port) {
  const requests = [];
  const sockets = new Set();
  const listener = createServer((socket) => {
    sockets.add(socket);
    let head = '';
    socket.on('data', (chunk) => {
      head += chunk.toString('latin1');
      if (head.includes('\r\n')) {
        requests.push(head.slice(0, head.indexOf('\r\n')));
        socket.destroy();
      }
    });
    socket.on('error', () => {});
    socket.on('close', () => sockets.delete(socket));
  });
  await new Promise((resolve, reject) => {
    listener.once('error', reject);
    listener.listen(port, '127.0.0.1', resolve);
  });
  return {
    requests,
    close: () =>
      new Promise((resolve) => {
        for (const socket of sockets) socket.destroy();
        listener.close(resolve);
      }),
  };
}

// A server of the test's own, closed when the test ends whatever happens.
async function serve(t, folder, port) {
  const site = await serveSite(folder, port);
  let open = true;
  const close = async () => {
    if (!open) return;
    open = false;
    await site.close();
  };
  t.after(close);
  return { ...site, close };
}

describe(`${settings.browser}, offline and installed`, () => {
  let launched = null;
  before(async () => {
    launched = await launchBrowser(settings.browser, 1);
  });
  after(async () => {
    await launched?.close();
  });

  // Opens the page at `url` in a tab of its own, closed when the test ends
  // if it is still open; close() checks that the page threw nothing and
  // closes the tab, so that no page of the site is open any more.
  const open = async (t, url) => {
    const program = await ProgramPage.open(launched, url);
    t.after(async () => {
      if (!program.page.isClosed()) await program.close(false);
    });
    return {
      program,
      close: async () => {
        assert.deepEqual(program.errors, [], 'the page threw');
        await program.close(false);
      },
    };
  };

  it('keeps its own files after the first visit, then starts and draws with its server gone, fetching nothing', async (t) => {
    const server = await serve(t, settings.siteDir);
    const { program, close } = await open(t, server.url);
    await waitForWorker(program);
    const thisBuild = { [siteCacheName(settings.siteDir)]: siteDigests(settings.siteDir) };
    assert.deepEqual(await keptFiles(program.page), thisBuild, "the caches hold other than this build's site files");

    await server.close();
    const network = await listenOnPort(server.port);
    t.after(network.close);
    const answered = [];
    const failed = [];
    program.page.on('requestfinished', (request) => answered.push(request));
    program.page.on('requestfailed', (request) => failed.push(request.url()));
    await program.page.reload();
    await program.waitForState('running');
    await program.readLayout();
    await program.clicksAt(points.chain);
    await program.surfaceShows(pictureOfPresses(points.chain), 'the chain, drawn offline');

    // Every request of the page was answered, and none reached the network
    // but the browser's own look for a new worker: the worker answered them.
    assert.ok(answered.some((request) => request.url().endsWith('.wasm')), 'the program was asked for');
    assert.deepEqual(failed, [], 'requests failed');
    assert.deepEqual(network.requests.filter((line) => line !== `GET /${kWorker} HTTP/1.1`), [],
      'requests that reached the network');
    // Chromium's protocol also says who answered; WebDriver BiDi does not.
    if (settings.browser === 'chromium') {
      const others = answered.filter((request) => !request.response()?.fromServiceWorker());
      assert.deepEqual(others.map((request) => request.url()), [], 'requests the worker did not answer');
    } else {
      t.diagnostic('who answered each request is not told by WebDriver BiDi');
    }
    await close();
  });

  // Served from a folder of the host: a page of the origin beside the site
  // is no page of the site, and watches the new build take over while none
  // is open (a page of the site opened before that would be the old
  // build's again).
  it('takes a new build whole, once no page of the old one is open', async (t) => {
    const first = await serve(t, siteInAFolder(t, settings.siteDir));
    const siteUrl = new URL('site/', first.url).href;
    const old = await open(t, siteUrl);
    await waitForWorker(old.program);
    const oldBuild = { [siteCacheName(settings.siteDir, '/site/')]: siteDigests(settings.siteDir) };
    assert.deepEqual(await keptFiles(old.program.page), oldBuild, "the caches hold other than this build's site files");

    // The host updated: the next build on the same address.
    await first.close();
    const folder = anotherBuild(t);
    await serve(t, siteInAFolder(t, folder), first.port);
    const installed = await old.program.page.evaluate(async () => {
      const registration = await navigator.serviceWorker.getRegistration();
      await registration.update();
      const worker = registration.installing ?? registration.waiting;
      while (worker?.state === 'installing') {
        await new Promise((resolve) => worker.addEventListener('statechange', resolve, { once: true }));
      }
      return worker?.state ?? 'no new worker';
    });
    assert.equal(installed, 'installed', 'the new build is not waiting');
    // The new build is kept whole beside the old one, and the old page runs
    // on its own build whole, what it fetches included.
    const newBuild = { [siteCacheName(folder, '/site/')]: siteDigests(folder) };
    assert.deepEqual(await keptFiles(old.program.page), { ...oldBuild, ...newBuild }, 'the two builds are not kept whole');
    const styleSeen = await old.program.page.evaluate(async () => (await fetch('style.css')).text());
    assert.equal(sha256(styleSeen), siteDigests(settings.siteDir)['style.css'], 'the old page was given a new file');
    assert.equal(await buildShown(old.program), '');
    await old.close();

    const watcher = await launched.browser.newPage();
    t.after(() => (watcher.isClosed() ? undefined : watcher.close()));
    await watcher.goto(new URL('watch.html', first.url).href);
    await waitFor('the new build to take over', async (last) => {
      const names = await keptCacheNames(watcher);
      last.why = `the caches are ${names.join(', ')}`;
      return names.length === 1 && names[0] === Object.keys(newBuild)[0] ? true : undefined;
    });
    assert.deepEqual(await keptFiles(watcher, siteUrl), newBuild, 'the new build is not kept whole');
    await watcher.close();
    const next = await open(t, siteUrl);
    assert.equal(await buildShown(next.program), 'another', 'the page is not the new build');
    await next.program.clicksAt(points.chain);
    await next.program.surfaceShows(pictureOfPresses(points.chain), 'the chain, on the new build');
    await next.close();
  });

  it('keeps nothing of a host that serves a mix of two builds', async (t) => {
    const server = await serve(t, anotherBuild(t, { listed: false }));
    const { program, close } = await open(t, server.url);
    const ended = await program.page.evaluate(async () => {
      // The page's own registration, or this one if that has ended: either
      // resolves as its worker starts to install.
      const registration = await navigator.serviceWorker.register('service-worker.js');
      const worker = registration.installing ?? registration.waiting ?? registration.active;
      while (worker?.state === 'installing') {
        await new Promise((resolve) => worker.addEventListener('statechange', resolve, { once: true }));
      }
      return worker?.state ?? 'no worker';
    });
    assert.equal(ended, 'redundant', 'the worker took a mixed build');
    assert.deepEqual(await keptFiles(program.page), {}, 'a cache was kept');
    assert.equal(await program.page.evaluate(() => navigator.serviceWorker.controller), null);
    // The page itself runs on what it was given, online.
    assert.equal(await buildShown(program), 'another');
    await program.clicksAt(points.chain);
    await program.surfaceShows(pictureOfPresses(points.chain), 'the chain, online');
    await close();
  });

  const chromiumOnly = settings.browser === 'chromium' ? {} : { skip: 'Firefox installs no site as an app' };

  it('is an app Chromium can install', chromiumOnly, async (t) => {
    const server = await serve(t, settings.siteDir);
    const { program, close } = await open(t, server.url);
    await waitForWorker(program);
    const protocol = await program.page.createCDPSession();
    const manifest = await protocol.send('Page.getAppManifest');
    assert.deepEqual(manifest.errors, [], 'the manifest has errors');
    assert.equal(manifest.url, new URL('manifest.webmanifest', server.url).href);
    const { installabilityErrors } = await protocol.send('Page.getInstallabilityErrors');
    assert.deepEqual(installabilityErrors, [], 'Chromium would not install it');
    await protocol.detach();
    await close();
  });

  // Chromium shows a page started with --app as the installed app's window
  // (display-mode standalone), in a browser of its own.
  it("Exit closes the installed app's window", chromiumOnly, async (t) => {
    const server = await serve(t, settings.siteDir);
    const app = await launchBrowser('chromium', 1, { chromiumArguments: [`--app=${server.url}`] });
    t.after(app.close);
    const target = await app.browser.waitForTarget((candidate) => candidate.url() === server.url);
    const program = new ProgramPage(await target.page(), app);
    // The window may be found before its page is: a wait that outlives the
    // page's first document.
    await program.page.waitForFunction(() => document.body?.dataset.state === 'running', { timeout: settings.patience });
    assert.equal(await program.page.evaluate(() => matchMedia('(display-mode: standalone)').matches), true,
      'the window is not shown as an installed app');
    await program.readLayout();
    // The window may close before the protocol has answered for the click
    // that closed it.
    const clicked = program.clickControl('exit').then(() => null, (error) => error);
    await waitFor('the window to close', async () => (program.page.isClosed() ? true : undefined));
    const error = await clicked;
    if (error && !/Target closed/.test(error.message)) throw error;
    assert.deepEqual(program.errors, [], 'the page threw');
  });
});
