// What playing a row of the tables takes in a browser: which rows a browser
// can play at all, and the checks every hostile row ends with.
import { canSendButton } from './pointer.js';

// The X buttons a row's steps press that no browser can send (X's 10th):
// a row that needs one is skipped, its reason printed.
export function unsendableButtons(steps) {
  const buttons = steps.filter((s) => (s.kind === 'down' || s.kind === 'up' || s.kind === 'click') && !canSendButton(s.button));
  return [...new Set(buttons.map((s) => s.button))];
}

// Runs `play` unless the row needs a button no browser has; then skips the
// test, saying why.
export async function unlessUnsendable(t, steps, play) {
  const unsendable = unsendableButtons(steps);
  if (unsendable.length > 0) {
    t.skip(`X button ${unsendable.join(', ')} has no browser button: no browser input makes it`);
    return;
  }
  await play();
}
