// Drawing from the keyboard: the desktop's keyed rows (CrosshairKeys.h)
// and its hostile keys (HostileRows.h), each followed by presses that hide
// the crosshair, compared with the core's drawing; Tab takes the focus
// through Clear, Exit and Curve Color; and a whole session by keyboard
// alone, from a chain to Exit.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { confirmColor, openColorInput, watchOpenings } from '../lib/color-input.js';
import { Session, pictureOfPresses, referencePicture } from '../lib/reference.js';
import { loadRows } from '../lib/rows.js';
import { atEachRatio } from '../lib/suite.js';
import { waitFor } from '../lib/program-page.js';

const { tables, points } = loadRows();
const { chain, tail } = points;
const kTab = 0xff09;
const kSpace = 0x20;
const kGreen = { html: '#10a050', rgb: [16, 160, 80] };
// Keys that do nothing in the desktop's drawing window but belong to the
// browser in a page, left out of the rows with the reason printed.
const kBrowsersKeys = new Map([
  // Tab has nowhere to go in the drawing window; a page must let it take
  // the focus on (no keyboard trap).
  [kTab, 'Tab left out: in a page it takes the focus off the surface, as it must'],
  // F6 takes the focus to the browser's own bar (Firefox; Chromium has no
  // bar headless).
  [0xffc3, "F6 left out: it takes the focus to the browser's own bar"],
]);

async function focusedId(program) {
  return program.page.evaluate(() => document.activeElement?.id ?? '');
}

// Tab, again and again, until the element has the focus; the ids Tab went
// through on the way. `backwards`: with Shift held. Headless Firefox no
// longer lets Space press a button once the focus has gone round through
// its own window and back (a plain page shows it too), so the keyboard
// session below goes the way that keeps the focus in the page.
async function tabTo(program, id, { backwards = false } = {}) {
  const passed = [];
  if (backwards) await program.holdKeys(['shift']);
  for (let i = 0; i < 12; i++) {
    await program.key(kTab);
    const now = await focusedId(program);
    passed.push(now || '(none)');
    if (now === id) break;
  }
  if (backwards) await program.releaseKeys();
  if (passed.at(-1) === id) return passed;
  throw new Error(`Tab never reached #${id}; it went through ${passed.join(', ')}`);
}

atEachRatio(({ withPage }) => {
  for (const table of ['keyedDrawing', 'keys']) {
    describe(table, () => {
      for (const row of tables[table]) {
        it(row.name, async (t) => {
          const leftOut = row.steps.filter((step) => step.kind === 'key' && kBrowsersKeys.has(step.keysym));
          for (const keysym of new Set(leftOut.map((step) => step.keysym))) t.diagnostic(kBrowsersKeys.get(keysym));
          const steps = row.steps.filter((step) => !leftOut.includes(step));
          await withPage(async (program) => {
            await program.play(steps);
            await program.clicksAt(tail);
            await program.surfaceShows(pictureOfPresses([...row.points, ...tail]));
            assert.equal(await program.state(), 'running');
          }, t);
        });
      }
    });
  }

  it('Tab takes the focus to Clear, Exit and Curve Color in turn, and to the surface', async () => {
    await withPage(async (program) => {
      const passed = await tabTo(program, 'surface');
      const order = (await tabTo(program, 'surface')).filter((id) => ['clear', 'exit', 'curve-color'].includes(id));
      assert.deepEqual(order, ['clear', 'exit', 'curve-color'], `Tab went through ${passed.join(', ')}`);
    });
  });

  it('the keyboard alone draws, changes the color, clears and exits', async () => {
    await withPage(async (program) => {
      await watchOpenings(program);
      const { firstFour, lastTwo } = tables.keyboardAlone;
      const expected = new Session().pressAll(chain.slice(0, 4));
      await program.play(firstFour);
      await program.surfaceShows(referencePicture(new Session().pressAll(chain.slice(0, 4)).crosshair(...chain[3])),
        'the first segment with the crosshair on its last point');

      await tabTo(program, 'curve-color', { backwards: true });
      await openColorInput(program, () => program.key(kSpace));
      await confirmColor(program, kGreen.html);
      expected.color(kGreen.rgb).pressAll(chain.slice(4));
      await tabTo(program, 'surface');
      await program.play(lastTwo);
      await program.surfaceShows(referencePicture(new Session().pressAll(chain.slice(0, 4)).color(kGreen.rgb)
        .pressAll(chain.slice(4)).crosshair(...chain[5])), 'the chain, its last curve green, with the crosshair');

      await tabTo(program, 'clear', { backwards: true });
      await program.key(kSpace);
      await program.surfaceShows(referencePicture(new Session().crosshair(...chain[5])), 'a white surface with the crosshair');
      await tabTo(program, 'exit');
      await program.key(kSpace);
      await program.waitForState('ended');
    });
  });
});
