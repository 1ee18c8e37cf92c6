// The press's yardstick: the site's page as built, but each paint puts the
// whole device picture on the canvas, whatever the program painted. The
// site's modules are the same instances main.js imports, so this is the one
// change.
import { Surface } from './surface.js';

Surface.prototype.paint = function paintAll() {
  this.program.takePainted();
  this.context.putImageData(this.program.device().picture, 0, 0);
};
await import('./main.js');
