// The web edition measured beside its yardsticks, in Chromium and Firefox,
// as bench/run --web runs it: the site's weight, its start, a press's
// script time and the device pixels it puts on the canvas, the WebAssembly
// memory, and a long session of real input. Prints a table for the site's
// files and one for each browser, then how many goals are met.
//
//   CURVILLON_WEB_SITE_DIR=build/web/site CURVILLON_SESSION_PICTURE=TOOL node run.js [BROWSER...]
//
// The yardsticks are pages of the benchmark's own (yardsticks/), served
// beside a copy of the site: each says what it stands for. A missed goal is
// a finding; the exit status is 1 only when something did not run.
import { execFileSync } from 'node:child_process';
import { cp, mkdtemp, readFile, readdir, rm, writeFile } from 'node:fs/promises';
import { availableParallelism, loadavg, tmpdir } from 'node:os';
import { dirname, join, relative } from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser } from '../../tests/web/lib/browsers.js';
import { confirmColor, pressCurveColor, watchOpenings } from '../../tests/web/lib/color-input.js';
import { ProgramPage, waitFor } from '../../tests/web/lib/program-page.js';
import { Session } from '../../tests/web/lib/reference.js';
import { settings } from '../../tests/web/lib/settings.js';
import { serveSite } from '../../tests/web/lib/site-server.js';
import { NativeCore } from './native.js';
import { installProbes } from './probes.js';
import { longSession, sessionPixels } from './seeded.js';
import { MB, Tables, kB, ms, pixels, us } from './table.js';

const kStartLoads = 15; // of each page, in turns; the table shows medians
const kWarmUpLoads = 2; // of each page before those, not measured
const kPressBlocks = 8; // page loads of each page for the presses
const kPressesBetweenClears = 50; // as the desktop's press session, which Clears this often
const kWarmUpPresses = 12; // at the start of each load, then a Clear, as the desktop warms up
const kLongPresses = 100_000;
const kMemoryEvery = 5_000; // presses of the long session between two looks at the memory
const kPressRatio = 2;
const kStartRatios = [1, 2];
const kSiteGoal = 100_000; // bytes, gzipped
const kStartGoal = 1.1;
const kMemoryGoal = 4e6; // bytes
const kCheaperGoal = 5;

const say = (text) => console.error(`bench: ${text}`);
const mean = (values) => values.reduce((sum, value) => sum + value, 0) / values.length;
const sum = (values) => values.reduce((total, value) => total + value, 0);
function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

// Every file of the site, gzipped as a server would send it (gzip -9, from
// standard input: no name in the header).
async function siteWeight(folder) {
  const entries = await readdir(folder, { recursive: true, withFileTypes: true });
  const files = [];
  for (const entry of entries.filter((e) => e.isFile())) {
    const path = join(entry.parentPath ?? entry.path, entry.name);
    const bytes = await readFile(path);
    files.push({ name: relative(folder, path), raw: bytes.length, gzipped: execFileSync('gzip', ['-9', '-c'], { input: bytes }).length });
  }
  return files.sort((a, b) => b.gzipped - a.gzipped);
}

// The site's page with its script tag for another script: the yardsticks'
// pages, the same markup, style and policy as the site's.
const kPageScript = '<script type="module" src="main.js"></script>';
const kYardsticks = { bareStart: 'bare-start', fullRepaint: 'full-repaint' };

// A copy of the site with the yardsticks beside it, served on 127.0.0.1.
async function serveWithYardsticks(siteDir) {
  const folder = await mkdtemp(join(tmpdir(), 'curvillon-bench-web-'));
  await cp(siteDir, folder, { recursive: true });
  const index = await readFile(join(siteDir, 'index.html'), 'utf8');
  if (!index.includes(kPageScript)) throw new Error(`the site's index.html has no ${kPageScript} to stand a yardstick's script in for`);
  const here = dirname(fileURLToPath(import.meta.url));
  for (const name of Object.values(kYardsticks)) {
    await cp(join(here, 'yardsticks', `${name}.js`), join(folder, `bench-${name}.js`));
    await writeFile(join(folder, `bench-${name}.html`), index.replace(kPageScript, `<script type="module" src="bench-${name}.js"></script>`));
  }
  const server = await serveSite(folder);
  return {
    site: server.url,
    yardstick: (name) => `${server.url}bench-${name}.html`,
    close: async () => {
      await server.close();
      await rm(folder, { recursive: true, force: true });
    },
  };
}

// A new tab with the probes in, in place of the last one.
async function freshTab(launched, options) {
  await launched.tab?.close();
  launched.tab = await launched.browser.newPage();
  await installProbes(launched.tab, options);
}

// Opens `url` in the tab afresh, runs body(program) and closes the page;
// anything the page threw fails the run.
async function withPage(launched, url, body) {
  const program = await ProgramPage.open(launched, url);
  let passed = false;
  try {
    const result = await body(program);
    if (program.errors.length > 0) throw new Error(`${url} threw: ${program.errors.join('; ')}`);
    passed = true;
    return result;
  } finally {
    await program.close(passed);
  }
}

// From navigation start to the first frame after the first putImageData,
// the site's and the bare page's, in turns; and the site's WebAssembly
// memory once started, beside its device picture's bytes.
async function measureStart(launched, pages) {
  await freshTab(launched, {});
  const times = { site: [], bare: [] };
  let memory = null;
  let pictureBytes = null;
  for (let k = -kWarmUpLoads; k < kStartLoads; ++k) {
    for (const which of k % 2 === 0 ? ['site', 'bare'] : ['bare', 'site']) {
      await withPage(launched, which === 'site' ? pages.site : pages.yardstick(kYardsticks.bareStart), async (program) => {
        const seen = await program.page.evaluate(() => ({
          firstPaint: curvillonBench.firstPaint,
          memory: curvillonBench.memory?.buffer.byteLength ?? null,
          pictureBytes: document.getElementById('surface').width * document.getElementById('surface').height * 4,
        }));
        if (typeof seen.firstPaint !== 'number') throw new Error(`${which}: running, but no putImageData was painted`);
        if (k >= 0) times[which].push(seen.firstPaint);
        if (which === 'site') {
          if (seen.memory === null) throw new Error('the site instantiated no WebAssembly memory');
          ({ memory, pictureBytes } = seen);
        }
      });
    }
  }
  return { site: median(times.site), bare: median(times.bare), memory, pictureBytes };
}

// Which point the next press sets, from what the page tells a screen reader
// ("..., next point N of 4"); 4 completes a segment.
async function nextPoint(program) {
  const text = await program.page.evaluate(() => document.getElementById('announcer').textContent);
  const found = /next point (\d) of 4/.exec(text);
  if (!found) throw new Error(`the page's announcer says "${text}", no next point`);
  return Number(found[1]);
}

// The device pixels of the viewport that show a box of surface pixels.
function devicePixelsOf(grid, box) {
  if (!box) return 0;
  const across = grid.x.blockOf(box.right).last - grid.x.blockOf(box.left).first + 1;
  const down = grid.y.blockOf(box.bottom).last - grid.y.blockOf(box.top).first + 1;
  return across * down;
}

// The desktop's press session, a block of presses between Clears at a time,
// to the site and to the full-repaint page in turns, each block in a page
// loaded afresh and warmed up; each press timed by Event Timing, the device
// pixels it put counted, and after each block the page's surface compared
// with the core's picture.
async function measurePresses(launched, pages, native) {
  await freshTab(launched, { timePresses: true });
  const session = sessionPixels(kPressBlocks * kPressesBetweenClears);
  const warmUp = session.slice(0, kWarmUpPresses);
  const warmedUp = new Session().pressAll(warmUp).clear();
  const white = native.picture(warmedUp);
  const presses = { site: [], full: [] };
  for (let block = 0; block < kPressBlocks; ++block) {
    const points = session.slice(block * kPressesBetweenClears, (block + 1) * kPressesBetweenClears);
    const changed = native.changedByEach(warmedUp, points);
    const after = new Session();
    after.lines = [...warmedUp.lines];
    const expected = native.picture(after.pressAll(points));
    for (const which of block % 2 === 0 ? ['site', 'full'] : ['full', 'site']) {
      await withPage(launched, which === 'site' ? pages.site : pages.yardstick(kYardsticks.fullRepaint), async (program) => {
        await program.clicksAt(warmUp);
        await program.clickControl('clear');
        await program.surfaceShows(white, 'the warm-up presses cleared');
        let next = await nextPoint(program);
        await program.page.evaluate(() => curvillonBench.reset());
        for (const [k, point] of points.entries()) {
          const segment = next === 4;
          await program.clicksAt([point]);
          const taken = await waitFor(`the press at (${point}) to be timed`, async (last) => {
            const press = await program.page.evaluate(() => curvillonBench.takePress());
            last.why = 'Event Timing has not reported its pointerdown';
            return press ?? undefined;
          });
          if (taken.downs !== 1) throw new Error(`the press at (${point}) came as ${taken.downs} pointerdowns`);
          next = await nextPoint(program);
          presses[which].push({ segment, ...taken, changed: devicePixelsOf(program.grid, changed[k]) });
        }
        await program.surfaceShows(expected, `the core's picture of block ${block + 1}`);
      });
    }
  }
  const of = (which, segment) => presses[which].filter((press) => press.segment === segment);
  const kind = (segment) => ({
    count: of('site', segment).length,
    scriptTime: mean(of('site', segment).map((press) => press.scriptTime)),
    fullScriptTime: mean(of('full', segment).map((press) => press.scriptTime)),
    put: sum(of('site', segment).map((press) => press.devicePixelsPut)),
    changed: sum(of('site', segment).map((press) => press.changed)),
    fullPut: sum(of('full', segment).map((press) => press.devicePixelsPut)),
    notExact: of('site', segment).filter((press) => press.devicePixelsPut !== press.changed).length,
  });
  return { presses: presses.site.length, cross: kind(false), segment: kind(true) };
}

const htmlColor = (rgb) => `#${rgb.map((part) => part.toString(16).padStart(2, '0')).join('')}`;

// The long session through real input, as a person gives it: presses at
// device pixels, Clear and Curve Color pressed on the panel, each colour
// confirmed on the color input as the browser suite does. The WebAssembly
// memory is looked at every kMemoryEvery presses; at the end the surface is
// compared with the core's picture of the same session.
async function longRun(launched, pages, native) {
  await freshTab(launched, {});
  return withPage(launched, pages.site, async (program) => {
    await watchOpenings(program);
    const memory = () => program.page.evaluate(() => curvillonBench.memory.buffer.byteLength);
    const samples = [await memory()];
    const session = new Session();
    const counts = { presses: 0, clears: 0, colors: 0 };
    let waiting = [];
    const pressWaiting = async () => {
      await program.clicksAt(waiting);
      waiting = [];
    };
    const started = Date.now();
    for (const step of longSession(kLongPresses)) {
      if (step.press) {
        waiting.push(step.press);
        session.press(...step.press);
        if (++counts.presses % kMemoryEvery === 0) {
          await pressWaiting();
          samples.push(await memory());
        }
        continue;
      }
      await pressWaiting();
      if (step.clear) {
        await program.clickControl('clear');
        session.clear();
        counts.clears++;
      } else {
        await pressCurveColor(program);
        await confirmColor(program, htmlColor(step.color));
        session.color(step.color);
        counts.colors++;
      }
    }
    await pressWaiting();
    samples.push(await memory());
    const seconds = (Date.now() - started) / 1000;
    let differs = null;
    try {
      await program.surfaceShows(native.picture(session), "the core's picture of the long session");
    } catch (error) {
      differs = error.message;
    }
    return { ...counts, seconds, samples, differs };
  });
}

async function measureBrowser(name, pages, native) {
  const found = { start: {} };
  for (const ratio of kStartRatios) {
    const launched = await launchBrowser(name, ratio);
    try {
      found.version ??= await launched.browser.version();
      say(`${name} at device scale ${ratio}: ${kStartLoads} starts of the site and of the bare page`);
      found.start[ratio] = await measureStart(launched, pages);
      if (ratio !== kPressRatio) continue;
      say(`${name} at device scale ${ratio}: presses to the site and to the full-repaint page`);
      found.press = await measurePresses(launched, pages, native);
      say(`${name} at device scale ${ratio}: a long session of ${kLongPresses} presses`);
      found.long = await longRun(launched, pages, native);
    } finally {
      await launched.close();
    }
  }
  return found;
}

function weightTable(tables, files, siteDir) {
  const wasm = files.find((file) => file.name.endsWith('.wasm'));
  if (!wasm) throw new Error(`${siteDir} holds no WebAssembly`);
  const total = sum(files.map((file) => file.gzipped));
  tables.text(`the site (${siteDir}): each file gzipped (gzip -9), beside the model's own WebAssembly, the floor`);
  tables.header();
  for (const file of files) {
    tables.report(`${file.name}, gzipped`, kB(file.gzipped), `${wasm.name} ${kB(wasm.gzipped)}`, file.gzipped / wasm.gzipped);
  }
  tables.goal('the whole site, gzipped', kB(total), `${wasm.name} alone ${kB(wasm.gzipped)}`, total / wasm.gzipped,
    `<= ${kSiteGoal / 1000} kB`, total <= kSiteGoal);
}

function browserTable(tables, name, found) {
  const { press, long } = found;
  tables.text();
  tables.text(`${name} (${found.version}), headless, at device scales ${kStartRatios.join(' and ')}`);
  tables.text(`start: medians of ${kStartLoads} loads of each page, in turns; presses at scale ${kPressRatio}: ${press.presses} to the site and to a ` +
    `full-repaint page (B), ${kPressesBetweenClears} a load, script times the mean by Event Timing`);
  tables.text(`long session at scale ${kPressRatio}: ${long.presses} presses, ${long.clears} Clears, ${long.colors} colours, real input, ` +
    `in ${long.seconds.toFixed(0)} s; memory looked at every ${kMemoryEvery} presses`);
  tables.header();
  for (const ratio of kStartRatios) {
    const start = found.start[ratio];
    tables.goal(`start to the surface's first paint, scale ${ratio}`, ms(start.site), `bare page, same layout ${ms(start.bare)}`,
      start.site / start.bare, `<= ${kStartGoal.toFixed(2)}x`, start.site / start.bare <= kStartGoal);
  }
  for (const ratio of kStartRatios) {
    const start = found.start[ratio];
    tables.goal(`WebAssembly memory once started, scale ${ratio}`, MB(start.memory), `device picture ${MB(start.pictureBytes)}`,
      start.memory / start.pictureBytes, `<= ${kMemoryGoal / 1e6} MB`, start.memory <= kMemoryGoal);
  }
  const { cross, segment } = press;
  tables.goal(`cross press, px put vs changed bbox, scale ${kPressRatio}`, pixels(cross.put),
    `changed bbox ${pixels(cross.changed)}, B ${pixels(cross.fullPut)}`, cross.put / cross.changed, 'exactly', cross.notExact === 0);
  tables.report(`segment press, px put vs changed bbox, scale ${kPressRatio}`, pixels(segment.put),
    `changed bbox ${pixels(segment.changed)}, B ${pixels(segment.fullPut)}`, segment.put / segment.changed);
  tables.goal(`cross press script, scale ${kPressRatio} (x cheaper than B)`, us(cross.scriptTime),
    `full repaint B ${us(cross.fullScriptTime)}`, cross.fullScriptTime / cross.scriptTime, `>= ${kCheaperGoal.toFixed(2)}x`,
    cross.fullScriptTime / cross.scriptTime >= kCheaperGoal);
  tables.report(`segment press script, scale ${kPressRatio} (x cheaper than B)`, us(segment.scriptTime),
    `full repaint B ${us(segment.fullScriptTime)}`, segment.fullScriptTime / segment.scriptTime);
  const first = long.samples[0];
  const most = Math.max(...long.samples);
  const end = long.samples.at(-1);
  tables.goal('long session, WebAssembly memory at its end', MB(end), `at its start ${MB(first)}, most ${MB(most)}`, end / first,
    'flat', most === first);
  tables.goal("long session, the surface at its end", long.differs ? 'differs' : 'equal', "the core's picture of it", '-', 'equal',
    long.differs === null);
  if (cross.notExact > 0) tables.text(`  ${cross.notExact} of ${cross.count} cross presses put other device pixels than they changed`);
  if (long.differs) tables.text(`  ${long.differs}`);
}

async function main() {
  const browsers = process.argv.length > 2 ? process.argv.slice(2) : ['chromium', 'firefox'];
  const { siteDir } = settings;
  const native = new NativeCore(settings.sessionPictureTool);
  const loadBefore = loadavg()[0];
  const files = await siteWeight(siteDir);
  const pages = await serveWithYardsticks(siteDir);
  const found = {};
  try {
    for (const name of browsers) found[name] = await measureBrowser(name, pages, native);
  } finally {
    await pages.close();
  }
  // Other work on the machine skews every figure; the table says how busy it was.
  const tables = new Tables();
  tables.text(`${availableParallelism()} CPUs, load average ${loadBefore.toFixed(2)} before the runs and ${loadavg()[0].toFixed(2)} after`);
  tables.text();
  weightTable(tables, files, siteDir);
  for (const name of browsers) browserTable(tables, name, found[name]);
  console.log(tables.toString());
}

main().catch((error) => {
  console.error(`bench: ${error.stack ?? error}`);
  process.exit(1);
});
