// Where surface pixels lie on device pixels: device pixel d (in viewport
// device pixels) shows surface pixel floor((d + 0.5 - origin) / ratio),
// clamped to the surface, for d in [round(origin), round(origin + ratio *
// side)), where origin is the surface's top-left corner in device pixels.
// The desktop's rule at fractional scales: each surface pixel gets one
// device pixel or two. On a narrow page the same rule with a whole ratio k
// from a whole device pixel puts each on k x k (wholePixelGrid).

export const kSurfaceSide = 500;

export class DeviceAxis {
  // origin: the surface's first edge along this axis, in device pixels.
  constructor(origin, ratio, side = kSurfaceSide) {
    this.origin = origin;
    this.ratio = ratio;
    this.side = side;
    this.first = Math.round(origin);
    this.end = Math.round(origin + ratio * side);
  }

  shows(d) {
    return Math.min(this.side - 1, Math.max(0, Math.floor((d + 0.5 - this.origin) / this.ratio)));
  }

  // The device pixels that show surface pixel p: [first, last].
  blockOf(p) {
    let first = Math.max(this.first, Math.ceil(this.origin + p * this.ratio - 0.5));
    while (first > this.first && this.shows(first - 1) === p) first--;
    while (first < this.end && this.shows(first) < p) first++;
    let last = first;
    while (last + 1 < this.end && this.shows(last + 1) === p) last++;
    if (this.shows(first) !== p) throw new Error(`no device pixel shows surface pixel ${p}`);
    return { first, last };
  }
}

// Both axes of the surface, from the drawing window's client area (a
// DOMRect in CSS pixels): the surface starts one CSS pixel inside it.
export function surfaceGrid(clientRect, ratio, offset = 1) {
  return {
    ratio,
    x: new DeviceAxis((clientRect.left + offset) * ratio, ratio),
    y: new DeviceAxis((clientRect.top + offset) * ratio, ratio),
  };
}

// What a layout position may be off a whole device pixel by, in device
// pixels: a sixty-fourth of a CSS pixel, at ratios up to 4.
const kLayoutSlack = 1 / 16;

// A narrow page's surface, from the place it keeps for it (a DOMRect in CSS
// pixels): each surface pixel on k x k whole device pixels, k the largest
// whole number for which the surface fits the whole device pixels across
// the place (at least 1), from a whole device pixel, centred across the
// place. `scale` is k.
export function wholePixelGrid(placeRect, ratio) {
  const first = Math.ceil(placeRect.left * ratio - kLayoutSlack);
  const room = Math.floor(placeRect.right * ratio + kLayoutSlack) - first;
  const scale = Math.max(1, Math.floor(room / kSurfaceSide));
  const left = first + Math.max(0, Math.floor((room - scale * kSurfaceSide) / 2));
  const top = Math.ceil(placeRect.top * ratio - kLayoutSlack);
  return { ratio, scale, x: new DeviceAxis(left, scale), y: new DeviceAxis(top, scale) };
}
