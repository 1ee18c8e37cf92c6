// The drawing surface on the page: a canvas whose backing store is the
// device pixels that show the surface, painted from the program's device
// picture, and the pointer and keys that reach it.

import { KeyAction, PointerEventKind } from './program.js';

const kModifierBits = (event) =>
  (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0) | (event.metaKey ? 8 : 0);

export class Surface {
  // `onChange` runs after each press or key that changed what is shown: it
  // paints (paint()) and, unless told `{ tell: false }`, tells the screen
  // reader; `onTell` tells it alone.
  constructor({ program, canvas, place, drawingWindow, onChange, onTell }) {
    this.program = program;
    this.canvas = canvas;
    this.place = place;
    this.context = canvas.getContext('2d', { alpha: false });
    this.onChange = onChange;
    this.running = true;

    this.layout();
    this.watchRatio();
    window.addEventListener('resize', () => this.layout());

    // Presses are told by the pointer's position alone, never by the
    // event's target: a browser can hand the canvas presses beside it. One
    // that comes right after the ratio changed (a page zoom by Ctrl and the
    // wheel) can come before the page is told of the change: the surface
    // is laid out anew for it first.
    const pointer = (kind) => (event) => {
      if (!this.running) return;
      if (window.devicePixelRatio !== this.ratio) this.layout();
      if (this.program.pointer(kind, event.pointerId, event.buttons, event.clientX + window.scrollX,
        event.clientY + window.scrollY)) {
        this.onChange();
      }
    };
    document.addEventListener('pointerdown', pointer(PointerEventKind.down), true);
    document.addEventListener('pointermove', pointer(PointerEventKind.move), true);
    document.addEventListener('pointerup', pointer(PointerEventKind.up), true);
    document.addEventListener('pointercancel', pointer(PointerEventKind.up), true);

    // On the drawing window a press is a press and nothing else: no text
    // selection, no scrolling by the middle button, no context menu, no
    // going back or forward by the side buttons, no dragging; the surface
    // takes the keyboard, as the desktop's window gives it the focus.
    drawingWindow.addEventListener('pointerdown', () => {
      if (this.running) canvas.focus({ preventScroll: true });
    });
    for (const type of ['mousedown', 'mouseup', 'auxclick', 'contextmenu', 'dragstart', 'dblclick']) {
      drawingWindow.addEventListener(type, (event) => event.preventDefault());
    }

    canvas.addEventListener('keydown', (event) => {
      if (!this.running) return;
      const action = this.program.key(event.key, kModifierBits(event), event.repeat);
      if (action === KeyAction.notMine) return;
      event.preventDefault();
      if (action === KeyAction.held) return;
      this.onChange({ tell: action !== KeyAction.movedUntold });
    });
    canvas.addEventListener('keyup', () => {
      if (this.running && this.program.keyReleased()) onTell();
    });
  }

  // Where the surface lies on the device pixels, from its place on the page,
  // in the way the style sheet asks for (--surface-pixels).
  layout() {
    const ratio = window.devicePixelRatio;
    this.ratio = ratio;
    const place = this.place.getBoundingClientRect();
    const pageLeft = place.left + window.scrollX;
    const pageTop = place.top + window.scrollY;
    if (getComputedStyle(this.place).getPropertyValue('--surface-pixels').trim() === 'whole') {
      this.program.layoutInWholePixels(ratio, pageLeft, pageTop, place.width);
    } else {
      this.program.layout(ratio, pageLeft * ratio, pageTop * ratio);
    }
    const { left, top, picture } = this.program.device();
    // The canvas covers exactly the device pixels that show the surface,
    // one backing store pixel on each.
    this.canvas.width = picture.width;
    this.canvas.height = picture.height;
    this.canvas.style.width = `${picture.width / ratio}px`;
    this.canvas.style.height = `${picture.height / ratio}px`;
    this.canvas.style.left = `${left / ratio - pageLeft}px`;
    this.canvas.style.top = `${top / ratio - pageTop}px`;
    this.paint();
  }

  // A change of ratio (page zoom, another monitor) lays the surface out anew.
  watchRatio() {
    const query = window.matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`);
    query.addEventListener('change', () => {
      this.layout();
      this.watchRatio();
    }, { once: true });
  }

  // Shows what the program painted, and only that, each rectangle as an
  // image of its own: Firefox reads the whole image for a put of a part of
  // it, which made a cross's repaint cost nearly the whole surface's.
  paint() {
    const rects = this.program.takePainted();
    if (rects.length === 0) return;
    const { picture } = this.program.device();
    for (const rect of rects) {
      const part = new ImageData(rect.width, rect.height);
      const rowBytes = rect.width * 4;
      for (let row = 0; row < rect.height; ++row) {
        const from = ((rect.y + row) * picture.width + rect.x) * 4;
        part.data.set(picture.data.subarray(from, from + rowBytes), row * rowBytes);
      }
      this.context.putImageData(part, rect.x, rect.y);
    }
  }

  end() {
    this.running = false;
  }
}
