// The keyboard, pressing X keysyms as the tables write keys. Chromium takes
// puppeteer's key names (its US layout, over CDP); Firefox takes WebDriver
// BiDi's key values, sent here directly, as puppeteer's BiDi keyboard knows
// no Space by name and presses the keypad's Enter for Enter.

// keysym: [puppeteer's name, WebDriver's value]; null where the protocol
// has no such key.
const kKeys = {
  0x0020: ['Space', ' '],
  0xff08: ['Backspace', '\uE003'],
  0xff09: ['Tab', '\uE004'],
  0xff0d: ['Enter', '\uE006'],
  0xff13: ['Pause', '\uE00B'],
  0xff1b: ['Escape', '\uE00C'],
  0xff50: ['Home', '\uE011'],
  0xff51: ['ArrowLeft', '\uE012'],
  0xff52: ['ArrowUp', '\uE013'],
  0xff53: ['ArrowRight', '\uE014'],
  0xff54: ['ArrowDown', '\uE015'],
  0xff55: ['PageUp', '\uE00E'],
  0xff56: ['PageDown', '\uE00F'],
  0xff57: ['End', '\uE010'],
  0xff61: ['PrintScreen', null],
  0xff63: ['Insert', '\uE016'],
  0xff67: ['ContextMenu', null],
  0xff8d: ['NumpadEnter', '\uE007'],
  0xffaa: ['NumpadMultiply', '\uE024'],
  0xffab: ['NumpadAdd', '\uE025'],
  0xffad: ['NumpadSubtract', '\uE027'],
  0xffaf: ['NumpadDivide', '\uE029'],
  0xffff: ['Delete', '\uE017'],
};
const kF1 = 0xffbe;

// The tables' modifiers, by puppeteer's names and WebDriver's values.
const kModifiers = {
  shift: ['Shift', '\uE008'],
  ctrl: ['Control', '\uE009'],
  alt: ['Alt', '\uE00A'],
  super: ['Meta', '\uE03D'],
};

function keyOf(keysym) {
  if (kKeys[keysym]) return kKeys[keysym];
  if (keysym >= kF1 && keysym < kF1 + 12) {
    const n = keysym - kF1;
    return [`F${n + 1}`, String.fromCharCode(0xe031 + n)];
  }
  // Latin-1 keysyms are the characters themselves: letters, digits and
  // the punctuation of a US keyboard.
  if (keysym > 0x20 && keysym < 0x7f) return [String.fromCharCode(keysym), String.fromCharCode(keysym)];
  throw new Error(`keysym 0x${keysym.toString(16)} has no key here`);
}

class ChromiumKeys {
  constructor(page) {
    this.keyboard = page.keyboard;
  }
  canSend() {
    return true;
  }
  async down([name]) {
    await this.keyboard.down(name);
  }
  async up([name]) {
    await this.keyboard.up(name);
  }
}

class FirefoxKeys {
  constructor(page) {
    this.context = page.mainFrame().browsingContext;
  }
  canSend(key) {
    return key[1] !== null;
  }
  async #perform(type, value) {
    await this.context.performActions([{ type: 'key', id: 'curvillon-keyboard', actions: [{ type, value }] }]);
  }
  async down([, value]) {
    await this.#perform('keyDown', value);
  }
  async up([, value]) {
    await this.#perform('keyUp', value);
  }
}

// The keys that can take the focus out of the page, into the browser's
// own window.
const kLeavesThePage = new Set([0xff09, 0xffc3]); // Tab, F6

export class Keyboard {
  constructor(page, browserName) {
    this.keys = browserName === 'firefox' ? new FirefoxKeys(page) : new ChromiumKeys(page);
    this.held = [];
    this.mayHaveLeftThePage = false;
  }

  // Why the key cannot be sent, or null if it can.
  whyNot(keysym) {
    return this.keys.canSend(keyOf(keysym))
      ? null
      : `keysym 0x${keysym.toString(16)} (${keyOf(keysym)[0]}) is no key WebDriver can press: left out`;
  }

  // Pressed, `repeats` more keydowns as a key held down repeats (each then
  // marked as repeated), released.
  async press(keysym, repeats = 0) {
    const key = keyOf(keysym);
    if (kLeavesThePage.has(keysym)) this.mayHaveLeftThePage = true;
    await this.keys.down(key);
    for (let i = 0; i < repeats; i++) await this.keys.down(key);
    await this.keys.up(key);
  }

  async hold(modifiers) {
    for (const modifier of modifiers) {
      await this.keys.down(kModifiers[modifier]);
      this.held.push(modifier);
    }
  }

  async releaseAll() {
    while (this.held.length > 0) await this.keys.up(kModifiers[this.held.pop()]);
  }

  // The modifiers held, as CDP's bits (Alt 1, Ctrl 2, Meta 4, Shift 8).
  heldBits() {
    const bits = { alt: 1, ctrl: 2, super: 4, shift: 8 };
    return this.held.reduce((all, modifier) => all | bits[modifier], 0);
  }
}
