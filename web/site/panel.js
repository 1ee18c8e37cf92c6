// The control panel: Clear, Exit, Curve Color and the swatch. It asks the
// program for what it shows and tells it what the user chose.

const hex = (rgb) => `#${rgb.toString(16).padStart(6, '0')}`;

export class Panel {
  constructor({ program, elements, onClear, onExit }) {
    this.program = program;
    this.elements = elements;
    const { clear, exit, curveColor, colorInput } = elements;

    clear.addEventListener('click', () => {
      program.clear();
      onClear();
    });
    exit.addEventListener('click', onExit);

    // The browser's own color picker is the system's color dialog here. It
    // opens on the dialog's own color (black until one is confirmed), and
    // only a confirmed choice (`change`) reaches the program: a cancel, or
    // the colors tried on the way (`input`), change nothing.
    curveColor.addEventListener('click', () => {
      colorInput.value = hex(program.dialogColor());
      if (typeof colorInput.showPicker === 'function') {
        try {
          colorInput.showPicker();
          return;
        } catch {
          // Not allowed here: fall back to a click, which every browser takes.
        }
      }
      colorInput.click();
    });
    colorInput.addEventListener('change', () => {
      program.confirmColor(Number.parseInt(colorInput.value.slice(1), 16));
      this.showCurveColor();
    });
    this.showCurveColor();
  }

  // The swatch always shows the curve color, and says it to a screen reader.
  showCurveColor() {
    const { swatch, swatchDescription } = this.elements;
    swatch.style.backgroundColor = hex(this.program.curveColor());
    swatchDescription.textContent = this.program.colorDescription();
  }
}
