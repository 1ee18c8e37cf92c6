// Where surface pixels lie on device pixels: device pixel d (in viewport
// device pixels) shows surface pixel floor((d + 0.5 - origin) / ratio),
// clamped to the surface, for d in [round(origin), round(origin + ratio *
// side)), where origin is the surface's top-left corner in device pixels.
// The desktop's rule at fractional scales: each surface pixel gets one
// device pixel or two.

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
