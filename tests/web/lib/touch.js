// Fingers on a touch screen, sent to chosen device pixels of the viewport
// through Chromium's DevTools protocol (Input.dispatchTouchEvent), which
// the page gets as touch events and as pointer events of type "touch",
// with no touch emulation: Chromium takes the protocol's touches as a
// touch screen's. A finger at whole device pixel d is sent at CSS position
// d / ratio, which the protocol takes unrounded, as the mouse's
// (lib/pointer.js). The protocol lifts every finger at once (its touchEnd
// carries none), so fingers go down one after another and come up
// together.

// As lib/pointer.js's Pointer: a long batch goes in parts.
const kLongBatch = 600;

// X's left button is the finger; a finger has no other.
const kFingerButton = 1;

export class TouchScreen {
  constructor(page, ratio) {
    this.page = page;
    this.ratio = ratio;
    this.session = null;
    this.batch = [];
    // Where the next finger goes down, and the fingers down, in device pixels.
    this.at = { dx: 0, dy: 0 };
    this.fingers = [];
    this.nextId = 1;
  }

  // Fingers down at once at these device pixels, [dx, dy] each, those
  // already down staying down.
  fingersDown(places) {
    for (const [dx, dy] of places) this.fingers.push({ id: this.nextId++, dx, dy });
    this.queue('touchStart');
  }

  // The fingers down moved to these device pixels, [dx, dy] each, in the
  // order they went down.
  fingersTo(places) {
    if (places.length !== this.fingers.length) throw new Error(`${places.length} places for ${this.fingers.length} fingers`);
    places.forEach(([dx, dy], k) => Object.assign(this.fingers[k], { dx, dy }));
    this.queue('touchMove');
  }

  liftAll() {
    if (this.fingers.length === 0) return;
    this.fingers = [];
    this.queue('touchEnd');
  }

  // lib/pointer.js's Pointer, played with one finger: a move drags the
  // finger while it is down and else only says where it goes down next;
  // the left button's press is the finger's touch. A row that presses any
  // other button is left out where it is played (whyNotByTouch).
  moveToDevice(dx, dy) {
    this.at = { dx, dy };
    if (this.fingers.length === 0) return;
    Object.assign(this.fingers.at(-1), this.at);
    this.queue('touchMove');
  }
  down(button) {
    fingerButton(button);
    this.fingersDown([[this.at.dx, this.at.dy]]);
  }
  up(button) {
    fingerButton(button);
    this.liftAll();
  }
  click(button) {
    this.down(button);
    this.up(button);
  }
  async sendWhenLong() {
    if (this.batch.length >= kLongBatch) await this.flush();
  }

  queue(type) {
    const touchPoints = this.fingers.map(({ id, dx, dy }) => ({ id, x: dx / this.ratio, y: dy / this.ratio }));
    this.batch.push({ type, touchPoints });
  }

  // Sends what waits in the batch in one go and waits for its end (the
  // protocol keeps their order).
  async flush() {
    const batch = this.batch;
    this.batch = [];
    if (batch.length === 0) return;
    this.session ??= await this.page.createCDPSession();
    await Promise.all(batch.map((event) => this.session.send('Input.dispatchTouchEvent', event)));
  }

  // Every finger lifted; what waits in the batch is dropped.
  async releaseAll() {
    this.batch = [];
    this.liftAll();
    await this.flush();
  }
}

function fingerButton(button) {
  if (button !== kFingerButton) throw new Error(`X button ${button} has no touch: a finger is the left button only`);
}

// Why a row's steps cannot be played with one finger, or null: a finger is
// a press of one button, held or not, so a row that presses any other
// (the middle, right, side buttons or the wheel, alone or in a chord) has
// no touch; and a phone's touches come with no keyboard, so a row that
// holds modifiers or types keys is one for the mouse and the keyboard.
export function whyNotByTouch(steps) {
  const buttons = new Set(
    steps.filter((s) => ['down', 'up', 'click'].includes(s.kind) && s.button !== kFingerButton).map((s) => s.button));
  if (buttons.size === 1) return `X button ${[...buttons][0]} has no touch: a finger is the left button only`;
  if (buttons.size > 1) return `X buttons ${[...buttons].join(', ')} have no touch: a finger is the left button only`;
  if (steps.some((s) => s.kind === 'holdKeys' || s.kind === 'key'))
    return 'a phone has no keys to hold or type with its touches';
  return null;
}
