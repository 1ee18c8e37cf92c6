// Starts the page: loads the program, lays out the surface, and wires the
// panel, the surface and the screen reader's announcements together.

import { isAppWindow, keepForOffline } from './installed.js';
import { loadProgram } from './program.js';
import { Panel } from './panel.js';
import { Surface } from './surface.js';

const byId = (id) => document.getElementById(id);

async function start() {
  const program = await loadProgram();
  byId('drawing-help').textContent = program.drawingHelp();
  const announcer = byId('announcer');

  let surface;
  let panel;
  // What a screen reader hears of the surface.
  const tell = () => {
    announcer.textContent = program.nextPoint();
  };
  // After a press, a key or Clear: the picture shown, and told.
  const drawn = ({ tell: telling = true } = {}) => {
    surface.paint();
    if (telling) tell();
  };
  // A page cannot end the browser: Exit ends the program in the page. Its
  // windows go, nothing takes input any more, and the page says so. The
  // installed app's window goes too, as the desktop program's do when it
  // ends.
  const exit = () => {
    surface.end();
    byId('windows').hidden = true;
    announcer.textContent = '';
    byId('ended').hidden = false;
    document.body.dataset.state = 'ended';
    if (isAppWindow()) window.close();
  };

  // As on the desktop, the surface says where the crosshair is when it gets
  // the focus.
  byId('surface').addEventListener('focus', tell);
  surface = new Surface({
    program,
    canvas: byId('surface'),
    place: byId('surface-place'),
    drawingWindow: byId('drawing-window'),
    onChange: drawn,
    onTell: tell,
  });
  panel = new Panel({
    program,
    elements: {
      clear: byId('clear'),
      exit: byId('exit'),
      curveColor: byId('curve-color'),
      colorInput: byId('color-input'),
      swatch: byId('swatch'),
      swatchDescription: byId('swatch-description'),
    },
    onClear: drawn,
    onExit: exit,
  });
  // Running from the first frame that shows the white surface.
  requestAnimationFrame(() => {
    document.body.dataset.state = 'running';
  });
}

start().then(keepForOffline, (error) => {
  document.body.dataset.state = 'failed';
  byId('ended').textContent = `Curvillon could not start: ${error.message}`;
  byId('ended').hidden = false;
});
