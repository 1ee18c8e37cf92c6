// The curve color: Curve Color opens the color input; a cancel changes
// nothing, a confirm shows in the swatch and draws the next curve, while
// crosses and polygons keep their colors. The desktop's color rounds
// (HostileRows.h's kColorRounds), played through the color input: a
// browser's picker is not modal, so the rounds' presses and keys under the
// dialog have no counterpart here.
import { it } from 'node:test';
import assert from 'node:assert/strict';
import { cancelColor, confirmColor, openings, pressCurveColor, watchOpenings } from '../lib/color-input.js';
import { Session, referencePicture } from '../lib/reference.js';
import { loadRows } from '../lib/rows.js';
import { atEachRatio } from '../lib/suite.js';

const { tables, startupCurveColor, layout } = loadRows();
const swatch = layout.panel.swatch;

atEachRatio(({ withPage }) => {
  it('Curve Color opens the color input, and only its press does', async () => {
    await withPage(async (program) => {
      await watchOpenings(program);
      await program.clickControl('clear');
      await program.clickControl('swatch');
      await program.play([{ kind: 'move', over: 'panel', x: 92, y: 82 }, { kind: 'click', button: 1 }]);
      assert.equal(await openings(program), 0, 'opened before Curve Color was pressed');
      await pressCurveColor(program);
      assert.equal(await openings(program), 1);
    });
  });

  for (const round of tables.colorRounds) {
    it(`${round.name} (${round.html}), cancelled by ${round.cancel === 'escape' ? 'Escape' : 'closing'}, then confirmed`, async () => {
      await withPage(async (program) => {
        await watchOpenings(program);
        const [first, second, third, fourth] = round.spots;
        const expected = new Session();
        let before = startupCurveColor;
        if (round.htmlBefore) {
          await pressCurveColor(program);
          await confirmColor(program, round.htmlBefore);
          before = round.colorBefore;
          expected.color(before);
          await program.swatchShows(before, swatch);
        }

        await pressCurveColor(program);
        // Escape goes where the focus is; the picker it would close is the
        // suite's to play.
        if (round.cancel === 'escape') await program.key(0xff1b);
        await cancelColor(program, round.html);
        await program.clicksAt([first, second]);
        expected.pressAll([first, second]);
        await program.surfaceShows(referencePicture(expected), 'the first two points, nothing changed by the cancel');
        await program.swatchShows(before, swatch);

        await pressCurveColor(program);
        await confirmColor(program, round.html);
        await program.swatchShows(round.color, swatch);
        await program.clicksAt([third, fourth]);
        expected.color(round.color).pressAll([third, fourth]);
        await program.surfaceShows(referencePicture(expected), 'the segment, its curve in the confirmed color');
      });
    });
  }
});
