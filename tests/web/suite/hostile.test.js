// The desktop's hostile rows (tests/support/HostileRows.h, written out by
// the rows tool), played with real input in the browser: each row's steps,
// then points that show what the row left behind, compared pixel for pixel
// with the core's drawing, at every scale.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { cancelColor, openings, watchOpenings } from '../lib/color-input.js';
import { pictureOfPresses } from '../lib/reference.js';
import { loadRows } from '../lib/rows.js';
import { unlessUnsendable } from '../lib/rows-play.js';
import { canSendButton, isWheelButton } from '../lib/pointer.js';
import { atEachRatio } from '../lib/suite.js';

const rows = loadRows();
const { tables, points, startupCurveColor, layout, pointerButtons } = rows;
const { chain, tail, fresh } = points;
const swatch = layout.panel.swatch;

// After every row: the page still runs and never asked the color input to
// open, unless the row says otherwise.
async function stillRunsUnopened(program) {
  assert.equal(await program.state(), 'running');
  assert.equal(await openings(program), 0, 'the color input was asked to open');
}

atEachRatio(({ withPage }) => {
  const playRow = (row, body) =>
    it(row.name, async (t) => {
      await unlessUnsendable(t, row.steps ?? [], () =>
        withPage(async (program) => {
          await watchOpenings(program);
          await body(program);
        }));
    });

  // Only the surface's own presses are points, wherever the buttons went.
  for (const table of ['heldButton', 'acrossWindows', 'closeInTime']) {
    describe(table, () => {
      for (const row of tables[table]) {
        playRow(row, async (program) => {
          await program.play(row.steps);
          await program.clicksAt(tail);
          await program.surfaceShows(pictureOfPresses([...row.points, ...tail]));
          await stillRunsUnopened(program);
        });
      }
    });
  }

  describe('every button under every modifier combination', () => {
    // X's 10th is left out (lib/pointer.js): the others still make their
    // points, or none for the wheel's.
    it('pointer buttons make points, the wheel none', async (t) => {
      t.diagnostic('X button 10 has no browser button: its presses are left out of this session');
      await withPage(async (program) => {
        await watchOpenings(program);
        const pointerButtonNumbers = new Set(pointerButtons.map((b) => b.button));
        const expected = [];
        for (const combination of tables.buttonsUnderModifiers) {
          const steps = [{ kind: 'holdKeys', modifiers: combination.modifiers }];
          for (const { at, button } of combination.presses) {
            if (!canSendButton(button)) continue;
            steps.push({ kind: 'move', over: 'surface', x: at[0], y: at[1] }, { kind: 'click', button });
            if (pointerButtonNumbers.has(button) && !isWheelButton(button)) expected.push(at);
          }
          steps.push({ kind: 'releaseKeys' });
          await program.play(steps);
        }
        await program.clicksAt(tail);
        await program.surfaceShows(pictureOfPresses([...expected, ...tail]));
        await stillRunsUnopened(program);
      });
    });
  });

  describe('clear', () => {
    for (const row of tables.clear) {
      playRow(row, async (program) => {
        await program.play(row.steps);
        await program.clicksAt([...fresh, ...tail]);
        await program.surfaceShows(pictureOfPresses([...fresh, ...tail]));
        await program.swatchShows(startupCurveColor, swatch);
        await stillRunsUnopened(program);
      });
    }
  });

  // Every tap acts: Exit ends the page, Curve Color opens the color input
  // (cancelled here), Clear starts the next points on a white surface.
  describe('taps', () => {
    for (const row of tables.taps) {
      playRow(row, async (program) => {
        await program.play(row.steps);
        if (row.tapped.includes('Exit')) {
          await program.waitForState('ended');
          return;
        }
        const opened = await openings(program);
        assert.equal(opened > 0, row.tapped.includes('Curve Color'), `the color input was asked to open ${opened} times`);
        if (opened > 0) await cancelColor(program, '#123456');
        await program.clicksAt(fresh);
        await program.surfaceShows(pictureOfPresses([...row.shown, ...fresh]));
        await program.swatchShows(startupCurveColor, swatch);
      });
    }
  });

  describe('bursts', () => {
    for (const row of tables.bursts) {
      it(row.name, async () => {
        await withPage(async (program) => {
          await program.clicksAt(row.presses);
          await program.surfaceShows(pictureOfPresses(row.presses));
          await program.clickControl('clear');
          await program.clicksAt(points.afterBurst);
          await program.surfaceShows(pictureOfPresses(points.afterBurst));
        });
      });
    }
  });

  describe('the panel off its buttons', () => {
    it('buttons released off themselves do nothing', async () => {
      await withPage(async (program) => {
        await watchOpenings(program);
        await program.clicksAt(chain.slice(0, 4));
        for (const row of tables.releasedOffTheButton) await program.play(row.steps);
        await program.clicksAt(chain.slice(4));
        await program.surfaceShows(pictureOfPresses(chain));
        await stillRunsUnopened(program);
      });
    });
    for (const row of tables.offTheButtons) {
      playRow(row, async (program) => {
        const before = chain.slice(0, 2);
        const after = chain.slice(2, 4);
        await program.clicksAt(before);
        await program.play(row.steps);
        await program.clicksAt([...after, ...tail]);
        await program.surfaceShows(pictureOfPresses([...before, ...after, ...tail]));
        await program.swatchShows(startupCurveColor, swatch);
        await stillRunsUnopened(program);
      });
    }
  });

  // Every pixel of two opposite edges is a point; the border beside it and
  // the pixel outside the window are not.
  describe('edges', () => {
    for (const row of tables.edges) {
      playRow(row, async (program) => {
        await program.play(row.steps, { screenFrom: row.screenFrom });
        await program.clicksAt(tail);
        await program.surfaceShows(pictureOfPresses([...row.points, ...tail]));
        await stillRunsUnopened(program);
      });
    }
  });
});
