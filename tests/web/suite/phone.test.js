// The page on a phone, 360 CSS pixels wide at device scales 2, 2.625 and 3,
// driven by touch (lib/phone-page.js): the windows one above the other and
// nothing cut off; the surface on k x k device pixels, as large as fits;
// taps, several fingers, a pinch and a drag on the surface are presses and
// nothing else; the panel's buttons big enough for a finger; and the
// hostile rows that touch can send. Chromium only: the touches go through
// its DevTools protocol, and Firefox cannot show a ratio of 2.625 (its
// device pixel is a whole number of sixtieths of a CSS pixel).
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { pressCurveColor, watchOpenings } from '../lib/color-input.js';
import { hostileTables } from '../lib/hostile-tables.js';
import { kPhoneViewport, PhonePage } from '../lib/phone-page.js';
import { waitFor } from '../lib/program-page.js';
import { pictureOfPresses } from '../lib/reference.js';
import { loadRows } from '../lib/rows.js';
import { settings } from '../lib/settings.js';
import { atEachRatio } from '../lib/suite.js';
import { whyNotByTouch } from '../lib/touch.js';

const { layout, points, startupCurveColor } = loadRows();
const { chain, fresh } = points;

// k at each scale: the largest whole number of device pixels a surface
// pixel for which the surface fits the drawing window across the phone.
const kScales = { 2: 1, 2.625: 1, 3: 2 };

// Every element of the page that shows, its rectangle in viewport CSS
// pixels, and how far the page could scroll.
function pageBoxes(program) {
  return program.page.evaluate(() => ({
    boxes: [...document.querySelectorAll('body *')]
      .filter((element) => element.checkVisibility())
      .map((element) => {
        const r = element.getBoundingClientRect();
        return { id: element.id || element.tagName, left: r.left, top: r.top, right: r.right, bottom: r.bottom };
      })
      .filter((box) => box.right > box.left && box.bottom > box.top),
    scrollWidth: document.documentElement.scrollWidth,
    scrollHeight: document.documentElement.scrollHeight,
    width: innerWidth,
    height: innerHeight,
  }));
}

// Where the page is scrolled to and how far zoomed, after its next frame:
// a scroll or zoom that the browser made reaches the page's script as it
// renders a frame.
function viewOfThePage(program) {
  return program.page.evaluate(async () => {
    await new Promise((resolve) => requestAnimationFrame(resolve));
    return {
      scrollX,
      scrollY,
      scale: visualViewport.scale,
      offsetLeft: visualViewport.offsetLeft,
      offsetTop: visualViewport.offsetTop,
    };
  });
}

const kUnmoved = { scrollX: 0, scrollY: 0, scale: 1, offsetLeft: 0, offsetTop: 0 };

describe('phone', { skip: settings.browser !== 'chromium' && 'touch goes through Chromium\'s DevTools protocol; Firefox cannot show a ratio of 2.625' }, () => {
  atEachRatio(({ ratio, withPage }) => {
    it('stacks the panel above the drawing, with nothing cut off and nothing to scroll', async () => {
      await withPage(async (program) => {
        const { panel, drawingWindow } = program.layout;
        assert.ok(panel.bottom <= drawingWindow.top, `the panel ends at ${panel.bottom}, the drawing starts at ${drawingWindow.top}`);
        const page = await pageBoxes(program);
        assert.deepEqual([page.width, page.height], [kPhoneViewport.width, kPhoneViewport.height]);
        const cut = page.boxes.filter((b) => b.left < 0 || b.top < 0 || b.right > page.width || b.bottom > page.height);
        assert.deepEqual(cut, [], 'elements reaching out of the viewport');
        assert.deepEqual([page.scrollWidth, page.scrollHeight], [page.width, page.height], 'the page scrolls');
      });
    });

    it('shows each surface pixel on k x k device pixels and sets a point at the pixel under a tap', async () => {
      await withPage(async (program) => {
        const { x, y, scale } = program.grid;
        assert.equal(scale, kScales[ratio], 'k');
        const canvas = await program.page.evaluate(() => {
          const element = document.getElementById('surface');
          const r = element.getBoundingClientRect();
          return { left: r.left, top: r.top, width: r.width, height: r.height, backing: [element.width, element.height],
            rendering: getComputedStyle(element).imageRendering };
        });
        assert.deepEqual(canvas.backing, [x.end - x.first, y.end - y.first], 'a backing store pixel a device pixel');
        // Layout positions come in sixty-fourths of a CSS pixel.
        const edges = [canvas.left, canvas.top, canvas.left + canvas.width, canvas.top + canvas.height].map((css) => css * ratio);
        const grid = [x.first, y.first, x.end, y.end];
        assert.ok(edges.every((edge, k) => Math.abs(edge - grid[k]) < 1 / 16),
          `the canvas's edges lie on device pixels ${edges.join(', ')}, not ${grid.join(', ')}`);
        assert.equal(canvas.rendering, 'pixelated');

        // The first and last device pixel of blocks at the edges and inside;
        // then device pixels just beside the surface, which set none.
        const along = [0, 1, 249, 250, 498, 499];
        const taps = along.flatMap((p, i) => {
          const across = along[(i * 5 + 2) % along.length];
          return [[x.blockOf(p).first, y.blockOf(across).last], [x.blockOf(across).last, y.blockOf(p).first]];
        });
        const beside = [[x.first - 1, y.first], [x.end, y.end - 1], [x.first, y.first - 1], [x.end - 1, y.end]];
        for (const [dx, dy] of [...taps.slice(0, 6), ...beside, ...taps.slice(6)]) await program.clickDevice(dx, dy);
        await program.surfaceShows(pictureOfPresses(taps.map(([dx, dy]) => [x.shows(dx), y.shows(dy)])), 'the taps\' points');
      });
    });

    it('takes each finger down as a press', async () => {
      await withPage(async (program) => {
        const touch = program.pointer;
        const at = ([sx, sy]) => {
          const { dx, dy } = program.deviceOfSurface(sx, sy);
          return [dx, dy];
        };
        // Two fingers down at once; then three, one after another, each
        // while the ones before are down.
        touch.fingersDown(chain.slice(0, 2).map(at));
        touch.liftAll();
        for (const spot of chain.slice(2, 5)) touch.fingersDown([at(spot)]);
        touch.liftAll();
        await touch.flush();
        await program.surfaceShows(pictureOfPresses(chain.slice(0, 5)), 'a point for each finger');
      });
    });

    it('neither zooms nor scrolls the page by a pinch or a drag on the surface', async () => {
      // A page made taller than the screen, so that it could scroll, and
      // fingers that go down, move in steps together and are lifted.
      const openTallPage = (body) =>
        withPage(async (program) => {
          await program.page.evaluate(() => {
            document.body.style.minHeight = '300vh';
          });
          const gesture = async (from, to) => {
            const touch = program.pointer;
            touch.fingersDown(from);
            const steps = 12;
            for (let i = 1; i <= steps; i++)
              touch.fingersTo(from.map(([dx, dy], k) => [dx + ((to[k][0] - dx) * i) / steps, dy + ((to[k][1] - dy) * i) / steps]));
            touch.liftAll();
            await touch.flush();
          };
          // A place on the panel, as shares of its width and height.
          const { panelClient: p } = program.layout;
          const onPanel = (fx, fy) => [
            program.deviceOfCss(p.left + fx * (p.right - p.left), 0).dx,
            program.deviceOfCss(0, p.top + fy * (p.bottom - p.top)).dy,
          ];
          await body(program, gesture, onPanel);
        });
      const waitForView = (program, what, holds) =>
        waitFor(what, async (last) => {
          const view = await viewOfThePage(program);
          last.why = `it is scrolled to ${view.scrollY}, at scale ${view.scale}`;
          return holds(view) ? true : undefined;
        });

      await openTallPage(async (program, gesture, onPanel) => {
        const { x, y } = program.grid;
        const at = (sx, sy) => [x.blockOf(sx).first, y.blockOf(sy).first];
        const pinch = [at(200, 250), at(300, 250)];
        await gesture(pinch, [at(20, 250), at(480, 250)]);
        const drags = [at(250, 480), at(100, 100)];
        await gesture([drags[0]], [at(300, 10)]);
        await gesture([drags[1]], [at(480, 480)]);
        // And a tap after them, its point shown where the surface was: the
        // page did not move under the fingers.
        const tap = at(60, 300);
        await program.clickDevice(...tap);
        assert.deepEqual(await viewOfThePage(program), kUnmoved, 'the page zoomed or scrolled');
        const pressed = [...pinch, ...drags, tap].map(([dx, dy]) => [x.shows(dx), y.shows(dy)]);
        await program.surfaceShows(pictureOfPresses(pressed), 'a point for each finger of the pinch, each drag and the tap');

        // The same on the panel zooms the page, and scrolls it (on a page of
        // its own: a page a finger flicked goes on scrolling after it is
        // lifted): the checks above could see it.
        await gesture([onPanel(0.4, 0.5), onPanel(0.6, 0.5)], [onPanel(0.1, 0.5), onPanel(0.9, 0.5)]);
        await waitForView(program, 'the pinch on the panel to zoom the page', (view) => view.scale > 1);
      });
      await openTallPage(async (program, gesture, onPanel) => {
        await gesture([onPanel(0.5, 0.9)], [onPanel(0.5, 0.1)]);
        await waitForView(program, 'the drag on the panel to scroll the page', (view) => view.scrollY > 0);
      });
    });

    it('has buttons a finger can tap, with the program\'s captions', async () => {
      await withPage(async (program) => {
        await watchOpenings(program);
        const buttons = await program.page.evaluate(() =>
          [...document.querySelectorAll('#panel-client button')].map((b) => {
            const r = b.getBoundingClientRect();
            return { caption: b.textContent.trim(), width: r.width, height: r.height };
          }));
        const { captions } = layout.panel;
        assert.deepEqual(buttons.map((b) => b.caption), [captions.clear, captions.exit, captions.curveColor]);
        for (const { caption, width, height } of buttons)
          assert.ok(width >= 44 && height >= 44, `${caption} is ${width} x ${height} CSS pixels`);
        assert.equal(await program.page.evaluate(() => document.getElementById('set-points').textContent.trim()), 'Set Points by Mouse');

        await program.clicksAt(chain);
        await program.clickControl('clear');
        await program.clicksAt(fresh);
        await program.surfaceShows(pictureOfPresses(fresh), 'the fresh points after Clear');
        await pressCurveColor(program);
        await program.swatchShows(startupCurveColor, layout.panel.swatch);
        await program.clickControl('exit');
        await program.waitForState('ended');
      });
    });

    hostileTables({ withPage, whyNot: whyNotByTouch });
  }, [2, 2.625, 3], { viewport: kPhoneViewport, Page: PhonePage });
});
