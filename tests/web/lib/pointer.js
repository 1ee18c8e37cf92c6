// The mouse, sent to a chosen device pixel of the viewport. A press at a
// whole device pixel d is sent at CSS position d / ratio, which both
// browsers take unrounded: Chromium's mouse (CDP) takes fractional CSS
// pixels as they are, but puppeteer's Firefox mouse (WebDriver BiDi) rounds
// them to whole CSS pixels, which at 1.25 or 1.5 cannot reach every device
// pixel; so in Firefox the pointer actions go to BiDi's input.performActions
// directly, whose pointerMove takes fractions.

// X's button numbers as the browsers' (MouseEvent.button): 1 left, 2
// middle, 3 right, 8 back, 9 forward. 4 to 7 are the wheel, no press at
// all in a browser (wheelTurns below). X's 10 has no browser button: no
// input a page can be sent makes it, so rows that press it are left out
// where they are played.
const kButtons = {
  1: { name: 'left', bidi: 0 },
  2: { name: 'middle', bidi: 1 },
  3: { name: 'right', bidi: 2 },
  8: { name: 'back', bidi: 3 },
  9: { name: 'forward', bidi: 4 },
};

// X's wheel buttons as the turn each makes: up, down, left, right.
const kWheelTurns = {
  4: { deltaX: 0, deltaY: -100 },
  5: { deltaX: 0, deltaY: 100 },
  6: { deltaX: -100, deltaY: 0 },
  7: { deltaX: 100, deltaY: 0 },
};

export function isWheelButton(button) {
  return button in kWheelTurns;
}

// Whether a browser can send the button at all.
export function canSendButton(button) {
  return button in kButtons || isWheelButton(button);
}

function browserButton(button) {
  const found = kButtons[button];
  if (!found) throw new Error(`X button ${button} has no browser button`);
  return found;
}

// CDP's names of the buttons held, as MouseEvent.buttons' bits.
const kHeldBits = { left: 1, right: 2, middle: 4, back: 8, forward: 16 };
// As a desktop pairs presses into double clicks: the same button again
// within this time and distance of the last press.
const kDoubleClickTime = 500;
const kDoubleClickDevicePixels = 4;

// Chromium through its DevTools protocol, each action an
// Input.dispatchMouseEvent; a batch is sent in one go and waited for at its
// end (the protocol keeps their order). CDP pairs presses by the clickCount
// it is given, so the count is kept here as a desktop keeps it.
class ChromiumPointer {
  constructor(page, ratio, modifiers) {
    this.page = page;
    this.ratio = ratio;
    this.modifiers = modifiers;
    this.session = null;
    this.at = { x: 0, y: 0 };
    this.held = 0;
    this.lastPress = null;
  }
  async send(actions) {
    this.session ??= await this.page.createCDPSession();
    const sent = [];
    const dispatch = (params) =>
      sent.push(this.session.send('Input.dispatchMouseEvent', { ...params, modifiers: this.modifiers() }));
    for (const action of actions) {
      const { x, y } = this.at;
      if (action.type === 'move') {
        this.at = { x: action.x, y: action.y };
        dispatch({ type: 'mouseMoved', x: action.x, y: action.y, button: 'none', buttons: this.held });
      } else if (action.type === 'down' || action.type === 'up') {
        const { name } = browserButton(action.button);
        const clickCount = action.type === 'down' ? this.countPress(name) : this.lastPress?.count ?? 1;
        this.held = action.type === 'down' ? this.held | kHeldBits[name] : this.held & ~kHeldBits[name];
        dispatch({ type: action.type === 'down' ? 'mousePressed' : 'mouseReleased', x, y, button: name, buttons: this.held, clickCount });
      } else {
        dispatch({ type: 'mouseWheel', x, y, deltaX: action.turn.deltaX, deltaY: action.turn.deltaY });
      }
    }
    await Promise.all(sent);
  }
  async releaseAll() {
    const held = Object.keys(kButtons).filter((button) => this.held & kHeldBits[kButtons[button].name]);
    await this.send(held.map((button) => ({ type: 'up', button: Number(button) })));
  }
  countPress(name) {
    const now = Date.now();
    const last = this.lastPress;
    const near = (a, b) => Math.abs(a - b) * this.ratio <= kDoubleClickDevicePixels;
    const again = last && last.name === name && now - last.time <= kDoubleClickTime && near(last.x, this.at.x) && near(last.y, this.at.y);
    this.lastPress = { name, time: now, x: this.at.x, y: this.at.y, count: again ? last.count + 1 : 1 };
    return this.lastPress.count;
  }
}

// Firefox through WebDriver BiDi: a batch is one input.performActions, the
// pointer's actions and the wheel's in ticks of their own, each source
// pausing while the other acts, so they keep their order.
class FirefoxPointer {
  constructor(page) {
    this.context = page.mainFrame().browsingContext;
    this.at = { x: 0, y: 0 };
  }
  async send(actions) {
    const pointer = [];
    const wheel = [];
    const pause = { type: 'pause', duration: 0 };
    for (const action of actions) {
      if (action.type === 'wheel') {
        // A scroll's place is in whole CSS pixels.
        wheel.push({ type: 'scroll', x: Math.floor(this.at.x), y: Math.floor(this.at.y), origin: 'viewport', ...action.turn });
        pointer.push(pause);
        continue;
      }
      wheel.push(pause);
      if (action.type === 'move') {
        this.at = { x: action.x, y: action.y };
        pointer.push({ type: 'pointerMove', x: action.x, y: action.y, origin: 'viewport' });
      } else {
        pointer.push({ type: action.type === 'down' ? 'pointerDown' : 'pointerUp', button: browserButton(action.button).bidi });
      }
    }
    const sources = [{ type: 'pointer', id: 'curvillon-mouse', parameters: { pointerType: 'mouse' }, actions: pointer }];
    if (wheel.some((action) => action.type === 'scroll')) sources.push({ type: 'wheel', id: 'curvillon-wheel', actions: wheel });
    await this.context.performActions(sources);
  }
  async releaseAll() {
    await this.context.releaseActions();
  }
}

const kLongBatch = 600;

// A pointer at device pixels of the viewport: moveToDevice(dx, dy), then
// down, up or click with X's button numbers; the actions wait in a batch
// until flush() sends them, in order. `modifiers()` gives the modifier keys
// held, as CDP's bits (Alt 1, Ctrl 2, Meta 4, Shift 8), for Chromium; in
// Firefox the keyboard's own state holds them.
export class Pointer {
  constructor(page, browserName, ratio, modifiers) {
    this.ratio = ratio;
    this.batch = [];
    this.driver = browserName === 'firefox' ? new FirefoxPointer(page) : new ChromiumPointer(page, ratio, modifiers);
  }
  moveToDevice(dx, dy) {
    this.batch.push({ type: 'move', x: dx / this.ratio, y: dy / this.ratio });
  }
  // A long batch goes in parts, each well within the protocol's timeout.
  async sendWhenLong() {
    if (this.batch.length >= kLongBatch) await this.flush();
  }
  down(button) {
    if (isWheelButton(button)) this.batch.push({ type: 'wheel', turn: kWheelTurns[button] });
    else this.batch.push({ type: 'down', button });
  }
  up(button) {
    if (!isWheelButton(button)) this.batch.push({ type: 'up', button });
  }
  click(button) {
    this.down(button);
    this.up(button);
  }
  async flush() {
    const batch = this.batch;
    this.batch = [];
    if (batch.length > 0) await this.driver.send(batch);
  }
  // Every button still held released where the pointer is; what waits in
  // the batch is dropped.
  async releaseAll() {
    this.batch = [];
    await this.driver.releaseAll();
  }
}
