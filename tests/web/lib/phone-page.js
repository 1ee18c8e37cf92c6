// The page on a phone: laid out for a narrow screen, the surface on whole
// device pixels (wholePixelGrid), and driven by touch (lib/touch.js) in
// Chromium. The tables' places, which are the desktop's client pixels, are
// taken to the narrow layout: the panel's controls keep their places in
// its client area, stretched to its size, so a place on the panel is the
// same share of its width and height; a place on the drawing window is
// taken to the device grid, extended past the surface's edges by blocks of
// k device pixels, so its border beside a surface pixel is the block beside
// that pixel's.
import { wholePixelGrid } from './device-grid.js';
import { ProgramPage } from './program-page.js';
import { loadRows } from './rows.js';
import { CannotSend } from './rows-play.js';
import { TouchScreen } from './touch.js';

const { layout: kLayout } = loadRows();

// A phone's viewport, in CSS pixels.
export const kPhoneViewport = { width: 360, height: 740 };

// The browser takes a tap near a button to that button (Chromium's touch
// adjustment, a finger's contact being wider than the spot it aims at):
// here it does so from some 12 CSS pixels away, so a tap nearer a button
// than this is no tap beside it.
const kFingerReach = 16;

function distance(cssX, cssY, r) {
  const dx = Math.max(r.left - cssX, 0, cssX - r.right);
  const dy = Math.max(r.top - cssY, 0, cssY - r.bottom);
  return Math.hypot(dx, dy);
}

export class PhonePage extends ProgramPage {
  constructor(page, launched) {
    super(page, launched);
    this.pointer = new TouchScreen(page, launched.ratio);
  }

  surfaceGridOf(layout) {
    return wholePixelGrid(layout.surfacePlace, this.ratio);
  }

  async readLayout() {
    await super.readLayout();
    this.buttons = await this.page.evaluate(() =>
      [...document.querySelectorAll('#panel-client button')].map((b) => {
        const { left, top, right, bottom } = b.getBoundingClientRect();
        return { id: b.id, left, top, right, bottom };
      }));
  }

  // A row that taps the panel beside a button, within a finger's reach of
  // it, cannot be played by touch: it is the button's tap.
  async play(steps, options = {}) {
    let at = null;
    for (const step of steps) {
      if (step.kind === 'move') at = step;
      if ((step.kind === 'down' || step.kind === 'click') && at?.over === 'panel') {
        const { left: cssX, top: cssY } = this.panelRectCss({ x: at.x, y: at.y, width: 0, height: 0 });
        const near = this.buttons.find((r) => distance(cssX, cssY, r) > 0 && distance(cssX, cssY, r) < kFingerReach);
        if (near)
          throw new CannotSend(`a tap at (${at.x}, ${at.y}) of the panel is within a finger's reach of #${near.id}: ` +
            'the browser takes it to the button');
      }
    }
    await super.play(steps, options);
  }

  panelRectCss({ x, y, width, height }) {
    const { panelClient } = this.layout;
    const across = (panelClient.right - panelClient.left) / kLayout.panel.width;
    const down = (panelClient.bottom - panelClient.top) / kLayout.panel.height;
    return {
      left: panelClient.left + x * across,
      top: panelClient.top + y * down,
      right: panelClient.left + (x + width) * across,
      bottom: panelClient.top + (y + height) * down,
    };
  }

  deviceOfPlace(place, screenFrom) {
    const { over, x, y } = place;
    if (over === 'panel') {
      const { left, top } = this.panelRectCss({ x, y, width: 0, height: 0 });
      return this.deviceOfCss(left, top);
    }
    if (over === 'drawingWindow' || (over === 'screen' && screenFrom === 'drawingWindow')) {
      const { surfaceOffset } = kLayout.drawing;
      const along = (axis, client) => axis.first + (client - surfaceOffset) * axis.ratio;
      return { dx: along(this.grid.x, x), dy: along(this.grid.y, y) };
    }
    return super.deviceOfPlace(place, screenFrom);
  }
}
