// The ratio changing while the page is open (a page zoom, a move to a
// monitor of another scale): the surface is laid out anew on the new device
// grid, and each pixel of its canvas shows the surface pixel the rule says
// for the new ratio, nothing smoothed and nothing lost. Firefox is told the
// new ratio through WebDriver BiDi's viewport, which changes the page's
// ratio but not the screen's device pixels, so the canvas's own pixels are
// read back instead of a screenshot. (Chromium's protocol changes the
// ratio the page reads without telling the page, as no real change of
// ratio does: there this file does not run.)
import { it } from 'node:test';
import assert from 'node:assert/strict';
import { kViewport } from '../lib/browsers.js';
import { DeviceAxis } from '../lib/device-grid.js';
import { decodePng } from '../lib/png.js';
import { waitFor } from '../lib/program-page.js';
import { Session, referencePicture } from '../lib/reference.js';
import { loadRows } from '../lib/rows.js';
import { atEachRatio } from '../lib/suite.js';

const { points } = loadRows();

async function changeRatio(program, ratio) {
  await program.page.mainFrame().browsingContext.setViewport({ viewport: kViewport, devicePixelRatio: ratio });
}

// The page's ratio, where the surface and its canvas lie, and the canvas's
// pixels as a PNG of its own, after the page's next frame: a browser tells
// a page of a new ratio as it renders one.
function readCanvas(program) {
  return program.page.evaluate(async () => {
    await new Promise((resolve) => requestAnimationFrame(resolve));
    const canvas = document.getElementById('surface');
    const place = document.getElementById('surface-place').getBoundingClientRect();
    const rect = canvas.getBoundingClientRect();
    return {
      ratio: devicePixelRatio,
      place: { left: place.left, top: place.top },
      canvas: { left: rect.left, top: rect.top, width: canvas.width, height: canvas.height },
      png: canvas.toDataURL('image/png'),
    };
  });
}

atEachRatio(({ withPage }) => {
  for (const ratio of [1.25, 1.5, 2]) {
    it(`lays the surface out anew when the ratio becomes ${ratio}`, async () => {
      await withPage(async (program) => {
        await program.clicksAt(points.chain);
        const expected = referencePicture(new Session().pressAll(points.chain));
        await program.surfaceShows(expected);
        await changeRatio(program, ratio);

        const shown = await waitFor(`the surface laid out at ratio ${ratio}`, async (last) => {
          const found = await readCanvas(program);
          const x = new DeviceAxis(found.place.left * ratio, ratio);
          last.why = `ratio ${found.ratio}, a canvas ${found.canvas.width} wide on a grid ${x.end - x.first} wide`;
          return found.ratio === ratio && found.canvas.width === x.end - x.first ? found : undefined;
        });
        const x = new DeviceAxis(shown.place.left * ratio, ratio);
        const y = new DeviceAxis(shown.place.top * ratio, ratio);
        assert.equal(shown.canvas.height, y.end - y.first, 'the canvas is as high as the grid');
        assert.equal(Math.round(shown.canvas.left * ratio), x.first, 'the canvas starts on the grid');
        assert.equal(Math.round(shown.canvas.top * ratio), y.first, 'the canvas starts on the grid');

        const canvas = decodePng(Buffer.from(shown.png.slice(shown.png.indexOf(',') + 1), 'base64'));
        const wrong = [];
        for (let j = 0; j < canvas.height; ++j) {
          for (let i = 0; i < canvas.width; ++i) {
            const k = 4 * (j * canvas.width + i);
            const e = 3 * (y.shows(y.first + j) * expected.width + x.shows(x.first + i));
            const same = [0, 1, 2].every((c) => canvas.rgba[k + c] === expected.rgb[e + c]);
            if (!same && wrong.length < 5) wrong.push(`canvas pixel (${i}, ${j})`);
          }
        }
        assert.deepEqual(wrong, [], 'each canvas pixel shows the surface pixel of the new grid');
      });
    });
  }
}, [1]);
