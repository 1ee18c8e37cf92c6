// One test file of the browser suite in one browser, as CTest runs it
// (tests/web/CMakeLists.txt): skipped, with the reason, when there is no
// site to test or no such browser; else `node --test` on the file.
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import { kBrowsers } from './lib/browsers.js';

// What CTest takes for a skipped test (SKIP_RETURN_CODE).
const kSkipped = 77;

const [file] = process.argv.slice(2);
const site = process.env.CURVILLON_WEB_SITE_DIR ?? '';
const browser = process.env.CURVILLON_WEB_BROWSER ?? '';
const browserPath = process.env.CURVILLON_WEB_BROWSER_PATH || kBrowsers[browser];

if (!existsSync(join(site, 'index.html'))) {
  console.log(`skipped: no site at '${site}' (build it with the web preset, or set CURVILLON_WEB_SITE_DIR)`);
  process.exit(kSkipped);
}
if (!browserPath || !existsSync(browserPath)) {
  console.log(`skipped: no ${browser || 'browser'} at '${browserPath ?? ''}'`);
  process.exit(kSkipped);
}
const run = spawnSync(process.execPath, ['--test', '--test-concurrency=1', file], { stdio: 'inherit' });
process.exit(run.status ?? 1);
