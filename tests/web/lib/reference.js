// What the surface should show, from the desktop's core: a session written
// as the session-picture tool reads it (tests/web/SessionPicture.cpp), its
// 500 x 500 picture read back from the PPM the tool writes.
import { execFileSync } from 'node:child_process';
import { settings } from './settings.js';

export class Session {
  constructor() {
    this.lines = [];
  }
  press(x, y) {
    this.lines.push(`press ${x} ${y}`);
    return this;
  }
  pressAll(points) {
    for (const [x, y] of points) this.press(x, y);
    return this;
  }
  clear() {
    this.lines.push('clear');
    return this;
  }
  color([r, g, b]) {
    this.lines.push(`color ${r} ${g} ${b}`);
    return this;
  }
  // The picture as shown with the keyboard's crosshair over it at (x, y).
  crosshair(x, y) {
    this.lines.push(`crosshair ${x} ${y}`);
    return this;
  }
  text() {
    return this.lines.join('\n') + '\n';
  }
}

const cache = new Map();

// { width, height, rgb: Uint8Array } of the session's picture.
export function referencePicture(session) {
  const text = session.text();
  if (!cache.has(text)) {
    const ppm = execFileSync(settings.sessionPictureTool, [], { input: text, maxBuffer: 16 << 20 });
    cache.set(text, parsePpm(ppm));
  }
  return cache.get(text);
}

// Points pressed from the start-up state, in the start-up color.
export function pictureOfPresses(points) {
  return referencePicture(new Session().pressAll(points));
}

function parsePpm(ppm) {
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(ppm.toString('latin1', 0, 32));
  if (!header) throw new Error('the session-picture tool wrote no P6 picture');
  const width = Number(header[1]);
  const height = Number(header[2]);
  const rgb = new Uint8Array(ppm.subarray(header[0].length, header[0].length + width * height * 3));
  if (rgb.length !== width * height * 3) throw new Error('the session picture is cut short');
  return { width, height, rgb };
}
