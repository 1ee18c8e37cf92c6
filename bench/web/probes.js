// What the web benchmark reads in a page, from the page's side but without
// changing it: a script run in every document of a tab before the page's
// own (evaluateOnNewDocument), which wraps what the page calls and keeps
// what it saw in window.curvillonBench.

// Installs the probes in every document `page` loads from now on. With
// `timePresses`, each press is timed by Event Timing (below).
export async function installProbes(page, { timePresses = false } = {}) {
  await page.evaluateOnNewDocument(probes, { timePresses });
}

// Runs in the page, so it takes nothing from this module.
function probes({ timePresses }) {
  const bench = {
    // performance.now() (from navigation start) at the start of the first
    // frame after the first putImageData: the first paint of the surface.
    firstPaint: null,
    // The program's WebAssembly memory, once the page has instantiated it.
    memory: null,
    // Device pixels of the canvas that putImageData wrote, since the last take.
    devicePixelsPut: 0,
    // event.timeStamp of each pointerdown since the last take, and the
    // script time Event Timing gave each (processingEnd - processingStart).
    downs: [],
    scriptTimes: new Map(),
    takePress() {
      const last = this.downs.at(-1);
      if (last === undefined || !this.scriptTimes.has(last)) return null;
      const taken = { downs: this.downs.length, scriptTime: this.scriptTimes.get(last), devicePixelsPut: this.devicePixelsPut };
      this.reset();
      return taken;
    },
    reset() {
      this.downs = [];
      this.scriptTimes.clear();
      this.devicePixelsPut = 0;
    },
  };
  Object.defineProperty(window, 'curvillonBench', { value: bench });

  // The canvas pixels a putImageData call writes, as the HTML standard
  // clips the dirty rectangle to the picture and the result to the canvas.
  const written = (canvas, picture, dx, dy, dirty) => {
    let [x, y, width, height] = dirty.length === 4 ? dirty.map(Math.trunc) : [0, 0, picture.width, picture.height];
    if (width < 0) [x, width] = [x + width, -width];
    if (height < 0) [y, height] = [y + height, -height];
    const left = Math.max(0, x);
    const top = Math.max(0, y);
    const right = Math.min(picture.width, x + width);
    const bottom = Math.min(picture.height, y + height);
    const across = Math.min(canvas.width, Math.trunc(dx) + right) - Math.max(0, Math.trunc(dx) + left);
    const down = Math.min(canvas.height, Math.trunc(dy) + bottom) - Math.max(0, Math.trunc(dy) + top);
    return across > 0 && down > 0 ? across * down : 0;
  };
  const putImageData = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (picture, dx, dy, ...dirty) {
    bench.devicePixelsPut += written(this.canvas, picture, dx, dy, dirty);
    if (bench.firstPaint === null) {
      bench.firstPaint = undefined;
      requestAnimationFrame(() => {
        bench.firstPaint = performance.now();
      });
    }
    return putImageData.call(this, picture, dx, dy, ...dirty);
  };

  // The memory is the instance's export (or, built so, its import); the
  // names of both are the build's to choose.
  const keepMemory = (result, imports) => {
    const instance = result instanceof WebAssembly.Instance ? result : result.instance;
    const isMemory = (value) => value instanceof WebAssembly.Memory;
    bench.memory = Object.values(instance.exports).find(isMemory) ??
      Object.values(imports ?? {}).flatMap((module) => Object.values(module)).find(isMemory) ?? null;
    return result;
  };
  for (const name of ['instantiate', 'instantiateStreaming']) {
    const original = WebAssembly[name];
    if (!original) continue;
    WebAssembly[name] = async function (source, imports) {
      return keepMemory(await original.call(this, source, imports), imports);
    };
  }

  if (!timePresses) return;
  // Event Timing reports an event only if it lasted at least 16 ms (the
  // least durationThreshold it takes) from its time stamp to the next paint,
  // and a press on this page is done well within a frame. So each press
  // holds that paint back: a frame callback asked for as the press arrives
  // keeps the main thread busy past 16 ms before the frame is painted. The
  // press's own script time, from the first listener's start to the last
  // one's end, is over by then and untouched.
  const kHeldPaint = 24; // ms: past 16 after rounding to Event Timing's 8 ms
  new PerformanceObserver((list) => {
    for (const entry of list.getEntries()) {
      if (entry.name === 'pointerdown') bench.scriptTimes.set(entry.startTime, entry.processingEnd - entry.processingStart);
    }
  }).observe({ type: 'event', durationThreshold: 16 });
  window.addEventListener('pointerdown', (event) => {
    bench.downs.push(event.timeStamp);
    requestAnimationFrame(() => {
      const until = performance.now() + kHeldPaint;
      while (performance.now() < until);
    });
  }, true);
}
