// The page's texts are the program's own, as the desktop's windows show
// them, in every browser: the page's title, each window's title, the
// panel's captions and label, and the names of the swatch and the surface.
// (What a screen reader makes of them is the accessibility file's, in
// Chromium.)
import { it } from 'node:test';
import assert from 'node:assert/strict';
import { loadRows } from '../lib/rows.js';
import { atEachRatio } from '../lib/suite.js';

const { layout } = loadRows();
const { panel, drawing } = layout;

atEachRatio(({ withPage }) => {
  it("are the program's own", async () => {
    await withPage(async (program) => {
      const texts = await program.page.evaluate(() => {
        const text = (id) => document.getElementById(id).textContent.trim();
        const label = (id) => document.getElementById(id).getAttribute('aria-label');
        return {
          page: document.title,
          panelTitle: text('control-panel-title'),
          drawingTitle: text('drawing-window-title'),
          buttons: [...document.querySelectorAll('#panel-client button')].map((b) => b.textContent.trim()),
          setPoints: text('set-points'),
          swatch: label('swatch'),
          surface: label('surface'),
        };
      });
      assert.deepEqual(texts, {
        page: drawing.title,
        panelTitle: panel.title,
        drawingTitle: drawing.title,
        buttons: [panel.captions.clear, panel.captions.exit, panel.captions.curveColor],
        setPoints: 'Set Points by Mouse',
        swatch: panel.swatchName,
        surface: drawing.surfaceName,
      });
    });
  });
}, [1]);
