// A test file's frame: the site served once for the file, and for each
// device scale a browser of its own, started before that scale's tests and
// closed after them; each test loads the page afresh.
import { after, before, describe } from 'node:test';
import { launchBrowser } from './browsers.js';
import { ProgramPage } from './program-page.js';
import { settings } from './settings.js';
import { serveSite } from './site-server.js';

let site = null;
before(async () => {
  site = await serveSite(settings.siteDir);
});
after(async () => {
  await site?.close();
});

// The scales a browser shows a page at here: whole, fractional with one
// surface pixel in four on two device pixels, in two, and every one on two.
export const kEveryRatio = [1, 1.25, 1.5, 2];

// define({ ratio, withPage }) declares the tests at one scale; withPage(body,
// t) opens the page, runs body(program) and closes the page whatever
// happens, telling t what the browser could not send. `viewport`: the
// browser's (browsers.js), `Page`: the kind of ProgramPage that drives it.
export function atEachRatio(define, ratios = kEveryRatio, { viewport, Page = ProgramPage } = {}) {
  for (const ratio of settings.ratios(ratios)) {
    describe(`${settings.browser} at device scale ${ratio}`, () => {
      let launched = null;
      before(async () => {
        launched = await launchBrowser(settings.browser, ratio, { viewport });
      });
      after(async () => {
        await launched?.close();
      });
      const withPage = async (body, t) => {
        const program = await Page.open(launched, site.url);
        let passed = false;
        try {
          await body(program);
          for (const why of program.leftOut) t?.diagnostic(why);
          if (program.errors.length > 0) throw new Error(`the page threw: ${program.errors.join('; ')}`);
          passed = true;
        } finally {
          await program.close(passed);
        }
      };
      define({ ratio, withPage });
    });
  }
}
