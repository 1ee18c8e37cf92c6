// What the desktop's core draws for a session (tests/web/lib/reference.js's
// Session), from the browser suite's session-picture tool
// (tests/web/SessionPicture.cpp): the whole picture, and the box of what
// each press changed. Pictures are { width, height, rgb }, as the suite
// compares them. Unlike the suite's referencePicture, nothing is kept: the
// benchmark asks for hundreds of pictures, each seen once.
import { execFileSync } from 'node:child_process';
import { Session } from '../../tests/web/lib/reference.js';

export class NativeCore {
  constructor(tool) {
    this.tool = tool;
  }

  picture(session) {
    const ppm = execFileSync(this.tool, [], { input: session.text(), maxBuffer: 16 << 20 });
    const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(ppm.toString('latin1', 0, 32));
    if (!header) throw new Error(`${this.tool} wrote no P6 picture`);
    const width = Number(header[1]);
    const height = Number(header[2]);
    const rgb = ppm.subarray(header[0].length);
    if (rgb.length !== width * height * 3) throw new Error(`${this.tool} wrote ${rgb.length} bytes of pixels, not ${width * height * 3}`);
    return { width, height, rgb };
  }

  // For each press after the session `before`, the smallest box of surface
  // pixels it changed ({ left, top, right, bottom }, inclusive), or null
  // where it changed none.
  changedByEach(before, presses) {
    const session = new Session();
    session.lines = [...before.lines];
    let was = this.picture(session);
    return presses.map(([x, y]) => {
      const is = this.picture(session.press(x, y));
      const box = changedBox(was, is);
      was = is;
      return box;
    });
  }
}

function changedBox(was, is) {
  let box = null;
  for (let y = 0; y < is.height; ++y) {
    for (let x = 0; x < is.width; ++x) {
      const at = (y * is.width + x) * 3;
      if (was.rgb[at] === is.rgb[at] && was.rgb[at + 1] === is.rgb[at + 1] && was.rgb[at + 2] === is.rgb[at + 2]) continue;
      box ??= { left: x, top: y, right: x, bottom: y };
      box.left = Math.min(box.left, x);
      box.right = Math.max(box.right, x);
      box.bottom = y;
    }
  }
  return box;
}
