// The page under test, as a person finds it: opened fresh, waited for until
// it runs, driven by real input events at chosen device pixels and read
// back from screenshots. The steps are the tables' (HandSteps.h, written
// out by the rows tool), the places mapped onto the page's layout, which
// mirrors the desktop's client areas.
import { writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { openTab } from './browsers.js';
import { surfaceGrid } from './device-grid.js';
import { Keyboard } from './keys.js';
import { decodePng } from './png.js';
import { Pointer } from './pointer.js';
import { settings } from './settings.js';

const kBetweenLooks = 20;

// The screenshot's clip is taken in CSS pixels on edges at multiples of this
// many, which land on whole device pixels at the ratio: 4 at every desktop
// scale here, 8 at 2.625.
function clipGrain(ratio) {
  let grain = 4;
  while (!Number.isInteger(grain * ratio)) grain += 4;
  return grain;
}

// Asks `probe` again and again until it answers something other than
// undefined or the patience runs out; then throws, saying what was waited
// for and what `probe` last reported through `report`.
export async function waitFor(what, probe, patience = settings.patience) {
  const until = Date.now() + patience;
  let last = { why: 'not looked at yet' };
  for (;;) {
    const answer = await probe(last);
    if (answer !== undefined) return answer;
    if (Date.now() > until) throw new Error(`${what}: not within ${patience} ms; ${last.why}`);
    await new Promise((resolve) => setTimeout(resolve, kBetweenLooks));
  }
}

function rgbText([r, g, b]) {
  return `(${r}, ${g}, ${b})`;
}

export class ProgramPage {
  // Loads the page afresh, a new document and program, in the browser's one
  // tab: loading again is half of what a new tab costs in Firefox. close()
  // gives the tab back with nothing held; a test that failed closes it, and
  // the next opens a new one.
  static async open(launched, siteUrl) {
    launched.tab ??= await openTab(launched);
    const page = launched.tab;
    const program = new this(page, launched);
    if (launched.name === 'firefox') {
      // Firefox's headless window is a size in device pixels; the viewport
      // is set in CSS pixels instead, so it holds the same at every scale,
      // and at the browser's own ratio, whatever a test set before.
      await page.mainFrame().browsingContext.setViewport({ viewport: launched.viewport, devicePixelRatio: null });
    }
    await page.goto(siteUrl);
    await program.waitForState('running');
    const viewport = await page.evaluate(() => [innerWidth, innerHeight, devicePixelRatio]);
    const wanted = launched.viewport;
    if (viewport[0] < wanted.width || viewport[1] < wanted.height - 10 || viewport[2] !== launched.ratio)
      throw new Error(`the viewport is ${viewport[0]} x ${viewport[1]} CSS pixels at ratio ${viewport[2]}, ` +
        `not ${wanted.width} x ${wanted.height} at ${launched.ratio}`);
    await program.readLayout();
    return program;
  }

  constructor(page, launched) {
    this.page = page;
    this.launched = launched;
    this.browserName = launched.name;
    this.ratio = launched.ratio;
    this.keyboard = new Keyboard(page, launched.name);
    this.pointer = new Pointer(page, launched.name, launched.ratio, () => this.keyboard.heldBits());
    // What a row asked for that the browser cannot send, said once each.
    this.leftOut = new Set();
    this.errors = [];
    // Every address the page asked for, from its first request on.
    this.requests = [];
    this.listeners = {
      pageerror: (error) => this.errors.push(error.message),
      request: (request) => this.requests.push(request.url()),
    };
    for (const [event, listener] of Object.entries(this.listeners)) page.on(event, listener);
  }

  // Releases every key and button still held, so that the next test's page
  // starts with none. The tab is closed instead after a test that failed,
  // and after one whose keys may have taken the focus into the browser's
  // own window: headless Firefox gives a page that had it taken so no
  // Space on its buttons again, even loaded anew.
  async close(passed = true) {
    for (const [event, listener] of Object.entries(this.listeners)) this.page.off(event, listener);
    if (passed && !this.keyboard.mayHaveLeftThePage) {
      try {
        await this.keyboard.releaseAll();
        await this.pointer.releaseAll();
        return;
      } catch {
        // closed below
      }
    }
    this.launched.tab = null;
    await this.page.close();
  }

  async state() {
    await this.pointer.flush();
    return this.page.evaluate(() => document.body.dataset.state);
  }

  async waitForState(state) {
    await waitFor(`the page's state to be "${state}"`, async (last) => {
      const now = await this.state();
      last.why = `it is "${now}"`;
      return now === state ? true : undefined;
    });
  }

  // Where the windows' client areas are, in viewport CSS pixels.
  async readLayout() {
    this.layout = await this.page.evaluate(() => {
      const rect = (id) => {
        const r = document.getElementById(id).getBoundingClientRect();
        return { left: r.left, top: r.top, right: r.right, bottom: r.bottom };
      };
      return {
        drawingClient: rect('drawing-client'),
        surfacePlace: rect('surface-place'),
        panelClient: rect('panel-client'),
        drawingWindow: rect('drawing-window'),
        panel: rect('control-panel'),
        viewport: { width: innerWidth, height: innerHeight },
      };
    });
    this.grid = this.surfaceGridOf(this.layout);
  }

  // The surface's place as laid out: at a fractional ratio a browser draws
  // the client's one-pixel border one device pixel wide, so the surface
  // does not start one CSS pixel inside the client.
  surfaceGridOf(layout) {
    return surfaceGrid(layout.surfacePlace, this.ratio, 0);
  }

  // The device pixel whose area starts in CSS pixel (cssX, cssY) of the
  // viewport: inside that CSS pixel whatever the ratio.
  deviceOfCss(cssX, cssY) {
    // Layout positions are single precision: a whole device pixel can come
    // out a few millionths past it.
    const device = (css) => Math.ceil(css * this.ratio - 1e-3);
    return { dx: device(cssX), dy: device(cssY) };
  }

  // The first device pixel of surface pixel (x, y).
  deviceOfSurface(x, y) {
    return { dx: this.grid.x.blockOf(x).first, dy: this.grid.y.blockOf(y).first };
  }

  isOverAWindow(cssX, cssY) {
    return [this.layout.drawingWindow, this.layout.panel].some(
      (r) => cssX >= r.left - 1 && cssX < r.right + 1 && cssY >= r.top - 1 && cssY < r.bottom + 1);
  }

  // A place of the tables, as a device pixel of the viewport. A "screen"
  // place is in viewport CSS pixels; one off the viewport is taken to a spot
  // off both windows, which is what it means on the desktop's screen.
  // `screenFrom`: the screen places of the row are from that window's client
  // area instead.
  deviceOfPlace({ over, x, y }, screenFrom) {
    const client = (rect) => this.deviceOfCss(rect.left + x, rect.top + y);
    if (over === 'surface') return this.deviceOfSurface(x, y);
    if (over === 'drawingWindow') return client(this.layout.drawingClient);
    if (over === 'panel') return client(this.layout.panelClient);
    if (over !== 'screen') throw new Error(`no place over "${over}"`);
    if (screenFrom === 'drawingWindow') return client(this.layout.drawingClient);
    const { width, height } = this.layout.viewport;
    if (x >= 0 && y >= 0 && x < width && y < height && !this.isOverAWindow(x, y)) return this.deviceOfCss(x, y);
    const spot = { x: width - 8, y: height - 8 };
    if (this.isOverAWindow(spot.x, spot.y)) throw new Error('no spot of the viewport is off both windows');
    return this.deviceOfCss(spot.x, spot.y);
  }

  async moveTo(place, screenFrom) {
    const { dx, dy } = this.deviceOfPlace(place, screenFrom);
    this.pointer.moveToDevice(dx, dy);
    await this.pointer.sendWhenLong();
  }

  // A click at device pixel (dx, dy) of the viewport.
  async clickDevice(dx, dy, button = 1) {
    this.pointer.moveToDevice(dx, dy);
    this.pointer.click(button);
    await this.pointer.flush();
  }

  // The window element a place's window is.
  static windowId(over) {
    return over === 'panel' ? 'control-panel' : 'drawing-window';
  }

  async awaitFocus(over) {
    await this.pointer.flush();
    const id = ProgramPage.windowId(over);
    await waitFor(`the keyboard focus in #${id}`, async (last) => {
      const focused = await this.page.evaluate((windowId) => {
        const active = document.activeElement;
        return { inside: !!active && document.getElementById(windowId).contains(active), id: active?.id ?? '' };
      }, id);
      last.why = `the focus is on ${focused.id ? '#' + focused.id : 'no element with an id'}`;
      return focused.inside ? true : undefined;
    });
  }

  async key(keysym, repeats = 0) {
    await this.pointer.flush();
    const whyNot = this.keyboard.whyNot(keysym);
    if (whyNot) this.leftOut.add(whyNot);
    else await this.keyboard.press(keysym, repeats);
  }

  async holdKeys(modifiers) {
    await this.pointer.flush();
    await this.keyboard.hold(modifiers);
  }

  async releaseKeys() {
    await this.pointer.flush();
    await this.keyboard.releaseAll();
  }

  // Plays the steps of a row; options.screenFrom as deviceOfPlace takes it.
  async play(steps, options = {}) {
    for (const step of steps) {
      switch (step.kind) {
        case 'move':
          await this.moveTo(step, options.screenFrom);
          break;
        case 'down':
          this.pointer.down(step.button);
          break;
        case 'up':
          this.pointer.up(step.button);
          break;
        case 'click':
          this.pointer.click(step.button);
          break;
        case 'holdKeys':
          await this.holdKeys(step.modifiers);
          break;
        case 'releaseKeys':
          await this.releaseKeys();
          break;
        case 'key':
          await this.key(step.keysym, step.repeats);
          break;
        case 'awaitFocus':
          await this.awaitFocus(step.over);
          break;
        default:
          throw new Error(`no step of kind "${step.kind}"`);
      }
    }
    await this.pointer.flush();
  }

  async clicksAt(points, button = 1) {
    for (const [x, y] of points) {
      const { dx, dy } = this.deviceOfSurface(x, y);
      this.pointer.moveToDevice(dx, dy);
      this.pointer.click(button);
      await this.pointer.sendWhenLong();
    }
    await this.pointer.flush();
  }

  async clickControl(id) {
    const [cssX, cssY] = await this.page.evaluate((controlId) => {
      const r = document.getElementById(controlId).getBoundingClientRect();
      return [(r.left + r.right) / 2, (r.top + r.bottom) / 2];
    }, id);
    const { dx, dy } = this.deviceOfCss(cssX, cssY);
    await this.clickDevice(dx, dy);
  }

  // A screenshot of the device pixels [x0, x1) x [y0, y1) of the viewport
  // at least, its pixels device pixels; shot.at(dx, dy) is where device
  // pixel (dx, dy) starts in shot.rgba. The browsers take the clip in CSS
  // pixels: on edges at multiples of 4 CSS pixels every scale here puts
  // them on whole device pixels (clipGrain), so the clip is taken that wide.
  async screenshot({ x0, y0, x1, y1 }) {
    await this.pointer.flush();
    const r = this.ratio;
    const grain = clipGrain(r);
    const out = (d) => Math.floor(d / r / grain) * grain;
    const outEnd = (d) => Math.ceil(d / r / grain) * grain;
    const clip = { x: out(x0), y: out(y0), width: outEnd(x1) - out(x0), height: outEnd(y1) - out(y0) };
    // Only what the viewport shows, as it shows it: taking what lies beyond
    // it would have Chromium lay the page out anew for the screenshot, and
    // a page that repaints on a new layout would hide a repaint it lost.
    const png = Buffer.from(await this.page.screenshot({ type: 'png', clip, captureBeyondViewport: false }));
    const shot = { png, ...decodePng(png), left: clip.x * r, top: clip.y * r };
    if (shot.width !== clip.width * r || shot.height !== clip.height * r)
      throw new Error(`a screenshot of ${clip.width} x ${clip.height} CSS pixels came as ${shot.width} x ${shot.height} ` +
        `device pixels, not ${clip.width * r} x ${clip.height * r}`);
    shot.at = (dx, dy) => ((dy - shot.top) * shot.width + dx - shot.left) * 4;
    return shot;
  }

  // Every device pixel of the surface against the expected picture, through
  // the device grid: a list of the pixels that differ.
  surfaceDifferences(shot, expected) {
    const { x: ax, y: ay } = this.grid;
    const differences = [];
    for (let dy = ay.first; dy < ay.end; dy++) {
      const sy = ay.shows(dy);
      for (let dx = ax.first; dx < ax.end; dx++) {
        const sx = ax.shows(dx);
        const e = (sy * expected.width + sx) * 3;
        const s = shot.at(dx, dy);
        const { rgb } = expected;
        const { rgba } = shot;
        if (rgb[e] !== rgba[s] || rgb[e + 1] !== rgba[s + 1] || rgb[e + 2] !== rgba[s + 2]) {
          differences.push({ dx, dy, sx, sy, want: [...rgb.subarray(e, e + 3)], got: [...rgba.subarray(s, s + 3)] });
        }
      }
    }
    return differences;
  }

  // Waits until the surface shows the expected picture, device pixel for
  // device pixel; on failure says how many differ and where, and keeps the
  // last screenshot.
  async surfaceShows(expected, what = 'the expected picture') {
    let lastShot = null;
    try {
      await waitFor(`the surface to show ${what}`, async (last) => {
        const { x, y } = this.grid;
        lastShot = await this.screenshot({ x0: x.first, y0: y.first, x1: x.end, y1: y.end });
        const differences = this.surfaceDifferences(lastShot, expected);
        if (differences.length === 0) return true;
        const first = differences.slice(0, 5).map((d) =>
          d.why ?? `device (${d.dx}, ${d.dy}) = surface (${d.sx}, ${d.sy}): ${rgbText(d.got)}, not ${rgbText(d.want)}`);
        last.why = `${differences.length} device pixels differ, such as ${first.join('; ')}`;
        return undefined;
      });
    } catch (error) {
      throw new Error(`${error.message}${this.keep(lastShot)}`);
    }
  }

  // The screenshot kept for a failure's report.
  keep(shot) {
    if (!shot) return '';
    const file = join(tmpdir(), `curvillon-web-${this.browserName}-${this.ratio}-${process.pid}-${Date.now()}.png`);
    writeFileSync(file, shot.png);
    return ` (screenshot: ${file})`;
  }

  // A rectangle of the panel's client area (ProgramLayout.h's) in viewport
  // CSS pixels.
  panelRectCss({ x, y, width, height }) {
    const { panelClient } = this.layout;
    return { left: panelClient.left + x, top: panelClient.top + y, right: panelClient.left + x + width, bottom: panelClient.top + y + height };
  }

  // Waits until every device pixel wholly inside the swatch's rectangle
  // (ProgramLayout.h's, from the panel's client area) shows the color.
  async swatchShows(color, swatch) {
    const rect = this.panelRectCss(swatch);
    const first = this.deviceOfCss(rect.left, rect.top);
    const end = { dx: Math.floor(rect.right * this.ratio), dy: Math.floor(rect.bottom * this.ratio) };
    let lastShot = null;
    try {
      await waitFor(`the swatch to show ${rgbText(color)}`, async (last) => {
        lastShot = await this.screenshot({ x0: first.dx, y0: first.dy, x1: end.dx, y1: end.dy });
        let wrong = 0;
        let example = '';
        for (let dy = first.dy; dy < end.dy; dy++) {
          for (let dx = first.dx; dx < end.dx; dx++) {
            const s = lastShot.at(dx, dy);
            const got = [lastShot.rgba[s], lastShot.rgba[s + 1], lastShot.rgba[s + 2]];
            if (got.some((part, i) => part !== color[i])) {
              wrong++;
              example ||= ` such as device (${dx}, ${dy}): ${rgbText(got)}`;
            }
          }
        }
        last.why = `${wrong} of its device pixels differ${example}`;
        return wrong === 0 ? true : undefined;
      });
    } catch (error) {
      throw new Error(`${error.message}${this.keep(lastShot)}`);
    }
  }
}
