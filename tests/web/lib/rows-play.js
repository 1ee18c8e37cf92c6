// What playing a row of the tables takes in a browser: which rows a browser
// can play at all, and the checks every hostile row ends with.
import { canSendButton } from './pointer.js';

// The X buttons a row's steps press that no browser can send (X's 10th):
// a row that needs one is skipped, its reason printed.
export function unsendableButtons(steps) {
  const buttons = steps.filter((s) => (s.kind === 'down' || s.kind === 'up' || s.kind === 'click') && !canSendButton(s.button));
  return [...new Set(buttons.map((s) => s.button))];
}

// Why the mouse and the keyboard cannot play these steps, or null.
export function whyNotByMouse(steps) {
  const unsendable = unsendableButtons(steps);
  return unsendable.length > 0 ? `X button ${unsendable.join(', ')} has no browser button: no browser input makes it` : null;
}

// What a page throws when it finds, on its own layout, that its input
// cannot play a row's steps (lib/phone-page.js): the message says why.
export class CannotSend extends Error {}

// Runs `play` unless `whyNot` (the input's, the mouse's unless told) says
// the row cannot be played, or the page finds it cannot; then skips the
// test, saying why.
export async function unlessUnsendable(t, steps, play, whyNot = whyNotByMouse) {
  const why = whyNot(steps);
  if (why) {
    t.skip(why);
    return;
  }
  try {
    await play();
  } catch (error) {
    if (!(error instanceof CannotSend)) throw error;
    t.skip(error.message);
  }
}
