// A press at a device pixel sets its point on the surface pixel that device
// pixel shows, by the device grid, at each scale: pressed at the first and
// the last device pixel of surface pixels at the surface's edges and
// inside, and just outside the surface, where a press is no point.
import { it } from 'node:test';
import { kSurfaceSide } from '../lib/device-grid.js';
import { pictureOfPresses } from '../lib/reference.js';
import { atEachRatio } from '../lib/suite.js';

// Surface pixels along each axis: both edges, and a run inside where the
// blocks of one and two device pixels alternate at fractional scales.
const kAlong = [0, 1, 2, 3, 4, 5, 6, 7, 250, 251, 252, 253, 494, 495, 496, 497, 498, 499];

atEachRatio(({ withPage }) => {
  it('lands on the surface pixel its device pixel shows, at block edges', async () => {
    await withPage(async (program) => {
      const { x, y } = program.grid;
      const cases = [];
      for (const p of kAlong) {
        const across = kAlong[(kAlong.indexOf(p) * 7) % kAlong.length];
        const bx = x.blockOf(p);
        const by = y.blockOf(across);
        cases.push([bx.first, by.first], [bx.last, by.last], [bx.first, by.last], [bx.last, by.first]);
        const tx = x.blockOf(across);
        const ty = y.blockOf(p);
        cases.push([tx.last, ty.first], [tx.first, ty.last]);
      }
      for (const [dx, dy] of cases) {
        await program.clickDevice(dx, dy);
        const at = [x.shows(dx), y.shows(dy)];
        await program.surfaceShows(pictureOfPresses([at]), `a point at (${at}) from device pixel (${dx}, ${dy})`);
        await program.clickControl('clear');
      }
    });
  });

  it('is no point just outside the surface', async () => {
    await withPage(async (program) => {
      const { x, y } = program.grid;
      const inside = [x.blockOf(100).first, y.blockOf(100).first];
      const outside = [
        [x.first - 1, inside[1]],
        [x.end, inside[1]],
        [inside[0], y.first - 1],
        [inside[0], y.end],
        [x.first - 1, y.first - 1],
        [x.end, y.end],
      ];
      for (const [dx, dy] of outside) await program.clickDevice(dx, dy);
      // A press on the surface after them: the outside ones made no point if
      // it is the first point.
      await program.clickDevice(x.blockOf(kSurfaceSide - 1).last, y.blockOf(0).first);
      await program.surfaceShows(pictureOfPresses([[kSurfaceSide - 1, 0]]), 'the one point on the surface');
    });
  });
});
