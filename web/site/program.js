// The program behind the page, built as WebAssembly (curvillon.js and
// curvillon.wasm): its C functions as methods. Numbers in, numbers and text
// out; every rule is in there.

import createCurvillon from './curvillon.js';

export const KeyAction = Object.freeze({ notMine: 0, moved: 1, placed: 2, held: 3, movedUntold: 4 });
export const PointerEventKind = Object.freeze({ down: 0, move: 1, up: 2 });

export async function loadProgram() {
  const wasm = await createCurvillon();
  const text = (pointer) => wasm.UTF8ToString(pointer);
  const words = (pointer, count) => new Int32Array(wasm.HEAPU8.buffer, pointer, count);
  return {
    layout: (ratio, originX, originY) => wasm._curvillon_layout(ratio, originX, originY),
    layoutInWholePixels: (ratio, placeLeft, placeTop, placeWidth) =>
      wasm._curvillon_layout_in_whole_pixels(ratio, placeLeft, placeTop, placeWidth),
    // The device picture and where it lies, in device pixels of the page.
    device() {
      const width = wasm._curvillon_device_width();
      const height = wasm._curvillon_device_height();
      const bytes = new Uint8ClampedArray(wasm.HEAPU8.buffer, wasm._curvillon_device_picture(), width * height * 4);
      return {
        left: wasm._curvillon_device_left(),
        top: wasm._curvillon_device_top(),
        picture: new ImageData(bytes, width, height),
      };
    },
    // The rectangles of the device picture painted since the last call.
    takePainted() {
      const count = wasm._curvillon_take_painted();
      const numbers = words(wasm._curvillon_painted(), 4 * count);
      const rects = [];
      for (let k = 0; k < count; ++k) {
        rects.push({ x: numbers[4 * k], y: numbers[4 * k + 1], width: numbers[4 * k + 2], height: numbers[4 * k + 3] });
      }
      return rects;
    },
    pointer: (kind, pointerId, buttons, pageX, pageY) =>
      wasm._curvillon_pointer(kind, pointerId, buttons, pageX, pageY) !== 0,
    key: (key, modifiers, repeat) =>
      wasm.ccall('curvillon_key', 'number', ['string', 'number', 'number'], [key, modifiers, repeat ? 1 : 0]),
    keyReleased: () => wasm._curvillon_key_released() !== 0,
    clear: () => wasm._curvillon_clear(),
    dialogColor: () => wasm._curvillon_dialog_color(),
    confirmColor: (rgb) => wasm._curvillon_confirm_color(rgb),
    curveColor: () => wasm._curvillon_curve_color(),
    nextPoint: () => text(wasm._curvillon_next_point()),
    drawingHelp: () => text(wasm._curvillon_drawing_help()),
    colorDescription: () => text(wasm._curvillon_color_description()),
  };
}
