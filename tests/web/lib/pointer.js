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

class ChromiumPointer {
  constructor(page) {
    this.page = page;
  }
  async moveTo(cssX, cssY) {
    await this.page.mouse.move(cssX, cssY);
  }
  async down(button) {
    await this.page.mouse.down({ button: browserButton(button).name });
  }
  async up(button) {
    await this.page.mouse.up({ button: browserButton(button).name });
  }
  async wheel(turn) {
    await this.page.mouse.wheel(turn);
  }
}

class FirefoxPointer {
  constructor(page) {
    this.context = page.mainFrame().browsingContext;
    this.at = { x: 0, y: 0 };
  }
  async #perform(actions) {
    await this.context.performActions([
      { type: 'pointer', id: 'curvillon-mouse', parameters: { pointerType: 'mouse' }, actions },
    ]);
  }
  async moveTo(cssX, cssY) {
    this.at = { x: cssX, y: cssY };
    await this.#perform([{ type: 'pointerMove', x: cssX, y: cssY, origin: 'viewport' }]);
  }
  async down(button) {
    await this.#perform([{ type: 'pointerDown', button: browserButton(button).bidi }]);
  }
  async up(button) {
    await this.#perform([{ type: 'pointerUp', button: browserButton(button).bidi }]);
  }
  async wheel(turn) {
    // A scroll's place is in whole CSS pixels.
    await this.context.performActions([
      {
        type: 'wheel',
        id: 'curvillon-wheel',
        actions: [{ type: 'scroll', x: Math.floor(this.at.x), y: Math.floor(this.at.y), ...turn }],
      },
    ]);
  }
}

// A pointer at device pixels of the viewport: moveToDevice(dx, dy), then
// down, up, click or wheel with X's button numbers.
export class Pointer {
  constructor(page, browserName, ratio) {
    this.ratio = ratio;
    this.driver = browserName === 'firefox' ? new FirefoxPointer(page) : new ChromiumPointer(page);
  }
  async moveToDevice(dx, dy) {
    await this.driver.moveTo(dx / this.ratio, dy / this.ratio);
  }
  async down(button) {
    if (isWheelButton(button)) await this.driver.wheel(kWheelTurns[button]);
    else await this.driver.down(button);
  }
  async up(button) {
    if (!isWheelButton(button)) await this.driver.up(button);
  }
  async click(button) {
    await this.down(button);
    await this.up(button);
  }
}
