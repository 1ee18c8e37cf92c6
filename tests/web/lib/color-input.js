// The page's color input, which Curve Color opens. A browser's own color
// picker cannot be driven headless, so a pick is played on the input as
// the picker leaves it: a confirm sets the value and fires `input` and then
// `change`; a cancel may have fired `input` while the user tried colors,
// puts the value back and fires no `change`.
import { waitFor } from './program-page.js';

// Counts from now on each time the input is asked to open: clicked
// (input.click() fires a click event) or shown with showPicker(). The
// browser's own picker is kept from showing: headless it shows nothing, yet
// Chromium's takes the keyboard from the page; the suite plays its part.
export async function watchOpenings(program) {
  await program.page.evaluate(() => {
    const input = document.getElementById('color-input');
    window.curvillonOpenings = 0;
    input.addEventListener(
      'click',
      (event) => {
        window.curvillonOpenings++;
        event.preventDefault();
      },
      true);
    input.showPicker = () => {
      window.curvillonOpenings++;
    };
  });
}

export async function openings(program) {
  return program.page.evaluate(() => window.curvillonOpenings);
}

// Presses `press` (a function that presses Curve Color, by pointer or key)
// and waits for the input to be asked to open.
export async function openColorInput(program, press) {
  const before = await openings(program);
  await press();
  await waitFor('the color input to open', async (last) => {
    const now = await openings(program);
    last.why = `it was asked to open ${now - before} times`;
    return now > before ? true : undefined;
  });
}

export async function confirmColor(program, html) {
  await program.page.evaluate((value) => {
    const input = document.getElementById('color-input');
    input.value = value;
    input.dispatchEvent(new Event('input', { bubbles: true }));
    input.dispatchEvent(new Event('change', { bubbles: true }));
  }, html);
}

export async function cancelColor(program, html) {
  await program.page.evaluate((value) => {
    const input = document.getElementById('color-input');
    const before = input.value;
    input.value = value;
    input.dispatchEvent(new Event('input', { bubbles: true }));
    input.value = before;
  }, html);
}

export async function pressCurveColor(program) {
  await openColorInput(program, () => program.clickControl('curve-color'));
}
