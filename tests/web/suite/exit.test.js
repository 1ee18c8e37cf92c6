// Exit ends the page's run, however it is reached: the state "ended", the
// ending text shown and the windows gone, the tab left open (the browser's
// to close: a browser may refuse a page's window.close(), so the calls are
// counted); after it, presses where the windows were and keys do nothing.
import { it } from 'node:test';
import assert from 'node:assert/strict';
import { openings, watchOpenings } from '../lib/color-input.js';
import { loadRows } from '../lib/rows.js';
import { atEachRatio } from '../lib/suite.js';

const { tables, layout } = loadRows();
const { panel } = layout;
const click = (over, { x, y }) => [{ kind: 'move', over, x, y }, { kind: 'click', button: 1 }];

const kWaysToExit = [
  { name: 'Exit clicked', steps: click('panel', panel.exit) },
  { name: 'Exit pressed, dragged off itself and back on, released', steps: tables.exitDraggedOffAndBackOn },
  { name: '500 presses with the right button and Exit in the same breath', steps: tables.burstThenExit },
  { name: 'the chain from the keyboard and Exit in the same breath', steps: tables.keysThenExit },
];

// Where the panel's buttons and the surface were, pressed, and the keys
// that would press a focused button or set a point.
const kAfterwards = [
  ...click('panel', panel.clear),
  ...click('panel', panel.curveColor),
  ...click('panel', panel.exit),
  ...click('surface', { x: 250, y: 250 }),
  ...click('drawingWindow', { x: 0, y: 0 }),
  { kind: 'key', keysym: 0xff09, repeats: 0 },
  { kind: 'key', keysym: 0x20, repeats: 0 },
  { kind: 'key', keysym: 0xff0d, repeats: 0 },
];

// Counts the page's calls of window.close() from now on, in place of it.
async function countCloses(program) {
  await program.page.evaluate(() => {
    window.curvillonCloses = 0;
    window.close = () => {
      window.curvillonCloses++;
    };
  });
}

async function endedShows(program) {
  return program.page.evaluate(() => {
    const shown = (id) => document.getElementById(id).checkVisibility();
    return {
      state: document.body.dataset.state,
      closes: window.curvillonCloses,
      ended: shown('ended') ? document.getElementById('ended').textContent.trim() : null,
      windows: ['control-panel', 'drawing-window'].filter((id) => shown(id) && !document.getElementById(id).inert),
    };
  });
}

const kEnded = {
  state: 'ended',
  closes: 0,
  ended: 'Curvillon has ended. Reload the page to start again.',
  windows: [],
};

atEachRatio(({ withPage }) => {
  for (const way of kWaysToExit) {
    it(way.name, async () => {
      await withPage(async (program) => {
        await watchOpenings(program);
        await countCloses(program);
        await program.play(way.steps);
        await program.waitForState('ended');
        assert.deepEqual(await endedShows(program), kEnded);
        await program.play(kAfterwards);
        assert.deepEqual(await endedShows(program), kEnded, 'after presses and keys');
        assert.equal(await openings(program), 0, 'the color input was asked to open');
      });
    });
  }
});
