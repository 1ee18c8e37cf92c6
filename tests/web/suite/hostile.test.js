// The desktop's hostile rows (tests/support/HostileRows.h, written out by
// the rows tool), played with the mouse and the keyboard in the browser
// (lib/hostile-tables.js), and every button under every modifier, compared
// pixel for pixel with the core's drawing, at every scale.
import { describe, it } from 'node:test';
import { watchOpenings } from '../lib/color-input.js';
import { hostileTables, stillRunsUnopened } from '../lib/hostile-tables.js';
import { pictureOfPresses } from '../lib/reference.js';
import { loadRows } from '../lib/rows.js';
import { whyNotByMouse } from '../lib/rows-play.js';
import { canSendButton, isWheelButton } from '../lib/pointer.js';
import { atEachRatio } from '../lib/suite.js';

const { tables, points, pointerButtons } = loadRows();

atEachRatio(({ withPage }) => {
  hostileTables({ withPage, whyNot: whyNotByMouse });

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
        await program.clicksAt(points.tail);
        await program.surfaceShows(pictureOfPresses([...expected, ...points.tail]));
        await stillRunsUnopened(program);
      });
    });
  });
});
