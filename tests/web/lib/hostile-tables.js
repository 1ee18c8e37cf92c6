// The desktop's hostile tables (tests/support/HostileRows.h, written out by
// the rows tool) as a browser plays them, with whichever input a test file
// drives the page by: each row's steps, then points that show what the row
// left behind, compared pixel for pixel with the core's drawing. A row the
// input cannot send is skipped, saying why (`whyNot`).
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { cancelColor, openings, watchOpenings } from './color-input.js';
import { pictureOfPresses } from './reference.js';
import { loadRows } from './rows.js';
import { unlessUnsendable } from './rows-play.js';

const rows = loadRows();
const { tables, points, startupCurveColor, layout } = rows;
const { chain, tail, fresh } = points;
const swatch = layout.panel.swatch;

// After every row: the page still runs and never asked the color input to
// open, unless the row says otherwise.
export async function stillRunsUnopened(program) {
  assert.equal(await program.state(), 'running');
  assert.equal(await openings(program), 0, 'the color input was asked to open');
}

// Declares the tables' tests, for withPage as lib/suite.js gives it;
// whyNot(steps) says why the input cannot play a row's steps, or null.
export function hostileTables({ withPage, whyNot }) {
  const playRow = (row, body) =>
    it(row.name, async (t) => {
      await unlessUnsendable(t, row.steps ?? [], () =>
        withPage(async (program) => {
          await watchOpenings(program);
          await body(program);
        }), whyNot);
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
    it('buttons released off themselves do nothing', async (t) => {
      const steps = tables.releasedOffTheButton.flatMap((row) => row.steps);
      await unlessUnsendable(t, steps, () =>
        withPage(async (program) => {
          await watchOpenings(program);
          await program.clicksAt(chain.slice(0, 4));
          for (const row of tables.releasedOffTheButton) await program.play(row.steps);
          await program.clicksAt(chain.slice(4));
          await program.surfaceShows(pictureOfPresses(chain));
          await stillRunsUnopened(program);
        }), whyNot);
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
}
