// What a run is told from outside, by environment (tests/web/CMakeLists.txt
// sets it for each CTest test).
import { existsSync } from 'node:fs';
import { join } from 'node:path';

function required(name) {
  const value = process.env[name];
  if (!value) throw new Error(`${name} is not set (tests/web/README.md says what the suite needs)`);
  return value;
}

export const settings = {
  // The built site: index.html and what it loads.
  get siteDir() {
    const folder = required('CURVILLON_WEB_SITE_DIR');
    if (!existsSync(join(folder, 'index.html'))) throw new Error(`${folder} holds no index.html`);
    return folder;
  },
  // chromium or firefox.
  get browser() {
    return required('CURVILLON_WEB_BROWSER');
  },
  // The native tools: a session's picture, and the tables as JSON.
  get sessionPictureTool() {
    return required('CURVILLON_SESSION_PICTURE');
  },
  get rowsTool() {
    return required('CURVILLON_ROWS_JSON');
  },
  // The device scales a test file starts the browser at: CURVILLON_WEB_RATIOS
  // (as "1,1.5") in place of the file's own choice.
  ratios(chosen) {
    const given = process.env.CURVILLON_WEB_RATIOS;
    return given ? given.split(',').map(Number) : chosen;
  },
  // How long a wait for the page lasts before it gives up, in ms: 10 s, times
  // CURVILLON_WEB_PATIENCE_FACTOR on a slow machine.
  get patience() {
    return 10_000 * Number(process.env.CURVILLON_WEB_PATIENCE_FACTOR || 1);
  },
};
