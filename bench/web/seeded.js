// The seeded sessions the web benchmark plays: the desktop's press session
// (bench/PressSession.h), pixel for pixel, and a long session of presses,
// Clears and colour changes. The generator is tests/support/SplitMix64.h's,
// in BigInt so that its 64-bit arithmetic is the same.

const kMask = (1n << 64n) - 1n;

export class SplitMix64 {
  constructor(seed) {
    this.state = BigInt(seed) & kMask;
  }

  next() {
    this.state = (this.state + 0x9e3779b97f4a7c15n) & kMask;
    let z = this.state;
    z = ((z ^ (z >> 30n)) * 0xbf58476d1ce4e5b9n) & kMask;
    z = ((z ^ (z >> 27n)) * 0x94d049bb133111ebn) & kMask;
    return z ^ (z >> 31n);
  }

  // A number in [low, high], both ends included.
  between(low, high) {
    return low + Number(this.next() % BigInt(high - low + 1));
  }

  byte() {
    return Number(this.next() >> 56n);
  }
}

const kSide = 500;
const kSessionSeed = 17122026;
const kEdgeBand = 5;

// As SessionPixels in bench/PressSession.h: spread over the whole surface,
// one press in eight within kEdgeBand pixels of one of its edges.
export function sessionPixels(count) {
  const random = new SplitMix64(kSessionSeed);
  const pixels = [];
  for (let k = 0; k < count; ++k) {
    let x = random.between(0, kSide - 1);
    let y = random.between(0, kSide - 1);
    if (random.between(0, 7) === 0) {
      const side = random.between(0, 3);
      const inside = random.between(0, kEdgeBand - 1);
      if (side === 0) x = inside;
      else if (side === 1) x = kSide - 1 - inside;
      else if (side === 2) y = inside;
      else y = kSide - 1 - inside;
    }
    pixels.push([x, y]);
  }
  return pixels;
}

const kLongSessionSeed = 20260517;
// After each press, a Clear one time in 500 and a colour confirmed one time
// in 250: some 200 Clears and 400 colours in 100 000 presses.
const kPerMille = { clear: 2, color: 4 };

// The long session's steps: { press: [x, y] }, { clear: true } or
// { color: [r, g, b] }, with `presses` presses in all.
export function* longSession(presses) {
  const random = new SplitMix64(kLongSessionSeed);
  for (let k = 0; k < presses; ++k) {
    yield { press: [random.between(0, kSide - 1), random.between(0, kSide - 1)] };
    const after = random.between(0, 999);
    if (after < kPerMille.clear) yield { clear: true };
    else if (after < kPerMille.clear + kPerMille.color) yield { color: [random.byte(), random.byte(), random.byte()] };
  }
}
