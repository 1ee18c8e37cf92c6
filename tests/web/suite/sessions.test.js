// Ordinary sessions, compared pixel for pixel with what the core draws for
// them, at every scale: a chain, a Clear between chains, a color confirmed
// through the color input mid-chain.
import { it } from 'node:test';
import { confirmColor, pressCurveColor, watchOpenings } from '../lib/color-input.js';
import { Session, referencePicture } from '../lib/reference.js';
import { loadRows } from '../lib/rows.js';
import { atEachRatio } from '../lib/suite.js';

const { points, startupCurveColor, layout } = loadRows();
const { chain, tail, fresh } = points;
const kGreen = { html: '#10a050', rgb: [16, 160, 80] };

// Each a list of acts: points pressed, a Clear, a color confirmed.
const kSessions = [
  { name: 'the chain', acts: [{ press: chain }] },
  { name: 'the chain with the right button', acts: [{ press: chain, button: 3 }] },
  { name: 'the chain, a Clear, a fresh chain', acts: [{ press: chain }, { clear: true }, { press: fresh }] },
  {
    name: 'a color confirmed mid-chain, then a Clear keeps it',
    acts: [{ press: chain.slice(0, 4) }, { color: kGreen }, { press: chain.slice(4) }, { clear: true }, { press: [...fresh, ...tail] }],
  },
];

atEachRatio(({ withPage }) => {
  for (const session of kSessions) {
    it(session.name, async () => {
      await withPage(async (program) => {
        await watchOpenings(program);
        const expected = new Session();
        let color = startupCurveColor;
        for (const act of session.acts) {
          if (act.press) {
            await program.clicksAt(act.press, act.button);
            expected.pressAll(act.press);
          } else if (act.clear) {
            await program.clickControl('clear');
            expected.clear();
          } else {
            await pressCurveColor(program);
            await confirmColor(program, act.color.html);
            expected.color(act.color.rgb);
            color = act.color.rgb;
          }
          await program.surfaceShows(referencePicture(expected), `the session so far (${expected.lines.length} steps)`);
        }
        await program.swatchShows(color, layout.panel.swatch);
      });
    });
  }
});
