// X keysyms, as the tables write keys, by the names puppeteer's keyboard
// presses (its US layout): each keysym the tables use has one.
const kNamed = {
  0x0020: 'Space',
  0xff08: 'Backspace',
  0xff09: 'Tab',
  0xff0d: 'Enter',
  0xff13: 'Pause',
  0xff1b: 'Escape',
  0xff50: 'Home',
  0xff51: 'ArrowLeft',
  0xff52: 'ArrowUp',
  0xff53: 'ArrowRight',
  0xff54: 'ArrowDown',
  0xff55: 'PageUp',
  0xff56: 'PageDown',
  0xff57: 'End',
  0xff61: 'PrintScreen',
  0xff63: 'Insert',
  0xff67: 'ContextMenu',
  0xff8d: 'NumpadEnter',
  0xffaa: 'NumpadMultiply',
  0xffab: 'NumpadAdd',
  0xffad: 'NumpadSubtract',
  0xffaf: 'NumpadDivide',
  0xffff: 'Delete',
};

const kF1 = 0xffbe;

export function keyName(keysym) {
  if (kNamed[keysym]) return kNamed[keysym];
  if (keysym >= kF1 && keysym < kF1 + 12) return `F${keysym - kF1 + 1}`;
  // Latin-1 keysyms are the characters themselves: letters, digits and
  // the punctuation of a US keyboard.
  if (keysym > 0x20 && keysym < 0x7f) return String.fromCharCode(keysym);
  throw new Error(`keysym 0x${keysym.toString(16)} has no key name here`);
}

// The tables' modifiers by the keys that hold them.
export const kModifierKeys = {
  shift: 'Shift',
  ctrl: 'Control',
  alt: 'Alt',
  super: 'Meta',
};
