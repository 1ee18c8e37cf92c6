// The two browsers the suite drives, each started at a real device scale:
// the page's device pixels are then the screen's, not an emulation's
// (setViewport's deviceScaleFactor changes devicePixelRatio alone).
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import puppeteer from 'puppeteer-core';

export const kBrowsers = {
  chromium: '/usr/bin/chromium',
  firefox: '/usr/bin/firefox-esr',
};

// The viewport, in CSS pixels at every scale: room for both windows and for
// places off both of them.
export const kViewport = { width: 1000, height: 720 };

// What headless Chromium's window takes of --window-size beyond the viewport.
const kChromiumWindowExtra = 87;

function chromiumArguments(ratio, profile, more) {
  const args = [
    '--headless=new',
    '--disable-gpu',
    '--no-first-run',
    // This machine's network is closed: Chromium's own connections would
    // only be refused.
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
    // A screenshot waits for the next frame, which headless Chromium makes
    // at most sixty times a second: unlimited, each takes half the time.
    // With nothing changed it makes no frame, so an idle page costs no more.
    '--disable-frame-rate-limit',
    `--user-data-dir=${profile}`,
    `--force-device-scale-factor=${ratio}`,
    `--window-size=${kViewport.width},${kViewport.height + kChromiumWindowExtra}`,
  ];
  // Chromium will not start as root with its sandbox; users are not root.
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return [...args, ...more];
}

// Starts `name` ('chromium' or 'firefox') at device scale `ratio`, with a
// profile of its own, for pages shown in `viewport` (CSS pixels; a phone's
// is smaller than Chromium's window can be, openTab says how);
// `chromiumArguments` are Chromium's beyond the suite's own. Returns the
// browser and a close that removes what it left.
export async function launchBrowser(name, ratio, { viewport = kViewport, chromiumArguments: more = [] } = {}) {
  const executablePath = process.env.CURVILLON_WEB_BROWSER_PATH || kBrowsers[name];
  if (!executablePath) throw new Error(`no browser named '${name}' (chromium or firefox)`);
  const profile = await mkdtemp(join(tmpdir(), `curvillon-${name}-`));
  const common = { executablePath, defaultViewport: null, protocolTimeout: 60_000 };
  const browser =
    name === 'chromium'
      ? await puppeteer.launch({ ...common, browser: 'chrome', headless: true, args: chromiumArguments(ratio, profile, more), userDataDir: profile })
      : await puppeteer.launch({
          ...common,
          browser: 'firefox',
          headless: true,
          userDataDir: profile,
          extraPrefsFirefox: { 'layout.css.devPixelsPerPx': String(ratio) },
        });
  return {
    browser,
    name,
    ratio,
    viewport,
    close: async () => {
      await browser.close();
      await rm(profile, { recursive: true, force: true });
    },
  };
}

// A new tab of a launched browser. Headless Chromium's window is at least
// some 500 CSS pixels wide, so a phone's narrower viewport is set in the tab
// through the protocol, its device scale left as the browser was started
// with (deviceScaleFactor 0): the page's device pixels are still the
// screen's. The override lasts as long as the session that set it, the
// tab's life.
export async function openTab(launched) {
  const page = await launched.browser.newPage();
  if (launched.name === 'chromium' && launched.viewport !== kViewport) {
    const session = await page.createCDPSession();
    await session.send('Emulation.setDeviceMetricsOverride', { ...launched.viewport, deviceScaleFactor: 0, mobile: false });
  }
  return page;
}
