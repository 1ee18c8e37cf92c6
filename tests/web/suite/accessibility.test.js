// What a screen reader finds, from Chromium's accessibility tree: the
// panel's buttons, the swatch, the surface's name and description, and the
// live region's text after the crosshair moves and after points are set.
// Chromium only: puppeteer reads no accessibility tree from Firefox over
// WebDriver BiDi.
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { loadRows } from '../lib/rows.js';
import { waitFor } from '../lib/program-page.js';
import { settings } from '../lib/settings.js';
import { atEachRatio } from '../lib/suite.js';

const { layout } = loadRows();
const { captions, swatchName } = layout.panel;
// The desktop's help text for the surface (interaction/ScreenReaderTexts.cpp).
const kDrawingHelp =
  'Click a pixel, or press Space or Enter at the crosshair, to set a control point; ' +
  'the arrow keys move the crosshair, with Shift by 10 pixels, ' +
  'and Home, End, Page Up and Page Down to the edges';

function nodes(tree) {
  return [tree, ...(tree.children ?? []).flatMap(nodes)];
}

async function tree(program) {
  return nodes(await program.page.accessibility.snapshot());
}

// The text of the tree's live regions, each joined from its text nodes.
function liveTexts(all) {
  return all.filter((node) => node.live === 'polite' || node.live === 'assertive')
    .map((node) => nodes(node).filter((n) => n.role === 'StaticText').map((n) => n.name).join(''));
}

const kSteps = [
  { name: 'at the start', steps: [], says: 'x 250, y 250, next point 1 of 4' },
  {
    name: 'after the crosshair moves',
    steps: [{ kind: 'key', keysym: 0xff53, repeats: 0 }],
    says: 'x 251, y 250, next point 1 of 4',
  },
  // Told once it is released: the places it passed are not.
  {
    name: 'after an arrow held down for three repeats',
    steps: [{ kind: 'key', keysym: 0xff54, repeats: 3 }],
    says: 'x 251, y 254, next point 1 of 4',
  },
  { name: 'after a point from the keyboard', steps: [{ kind: 'key', keysym: 0x20, repeats: 0 }], says: 'x 251, y 254, next point 2 of 4' },
  // A press sets a point where it is; the crosshair stays where it was.
  {
    name: 'after a point from the mouse',
    steps: [{ kind: 'move', over: 'surface', x: 100, y: 120 }, { kind: 'click', button: 1 }],
    says: 'x 251, y 254, next point 3 of 4',
  },
];

describe('accessibility', { skip: settings.browser !== 'chromium' && 'the accessibility tree is read from Chromium only' }, () => {
  atEachRatio(({ withPage }) => {
    it('names the buttons, the swatch and the surface', async () => {
      await withPage(async (program) => {
        const all = await tree(program);
        const buttons = all.filter((node) => node.role === 'button').map((node) => node.name);
        assert.deepEqual(buttons, [captions.clear, captions.exit, captions.curveColor]);
        assert.ok(all.some((node) => node.role === 'image' && node.name === swatchName), `no image named "${swatchName}"`);
        const surface = all.filter((node) => node.name === layout.drawing.surfaceName);
        assert.equal(surface.length, 1, `${surface.length} nodes named "${layout.drawing.surfaceName}"`);
        assert.equal(surface[0].description, kDrawingHelp);
        assert.ok(await program.page.evaluate(() => document.getElementById('surface').tabIndex >= 0), 'the surface takes no focus');
      });
    });

    it('tells where the crosshair is and which point is next', async () => {
      await withPage(async (program) => {
        await program.play([
          { kind: 'move', over: 'drawingWindow', x: 0, y: 0 },
          { kind: 'click', button: 1 },
          { kind: 'awaitFocus', over: 'drawingWindow' },
        ]);
        for (const step of kSteps) {
          await program.play(step.steps);
          await waitFor(`the live region to say "${step.says}" ${step.name}`, async (last) => {
            const texts = liveTexts(await tree(program));
            last.why = `the live regions say ${JSON.stringify(texts)}`;
            return texts.length === 1 && texts[0] === step.says ? true : undefined;
          });
        }
      });
    });
  }, [1]);
});
