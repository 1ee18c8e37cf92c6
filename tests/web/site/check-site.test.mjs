// The site check on a small site of its own: a sound one passes, and each
// fault planted into it is found. The small site's worker is written as the
// build writes the real one (web/ServiceWorker.cmake on the worker in
// web/site/), with `cmake` (CURVILLON_CMAKE, or the one on the path).
import { describe, it } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { checkSite } from './check-site.mjs';

const kSource = fileURLToPath(new URL('../../../', import.meta.url));
const kPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self'; " +
  "object-src 'none'; base-uri 'none'; form-action 'none'";

const kSite = {
  'index.html': `<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta http-equiv="Content-Security-Policy" content="${kPolicy}">
<link rel="icon" href="icon.svg" type="image/svg+xml">
<link rel="manifest" href="manifest.webmanifest">
<link rel="stylesheet" href="style.css">
<script type="module" src="main.js"></script>
</head>
<body><p>A small site.</p></body>
</html>
`,
  'main.js': `import { program } from './program.js';
navigator.serviceWorker?.register('service-worker.js');
program();
`,
  'program.js': `export const program = () => new URL('program.wasm', import.meta.url);
`,
  'program.wasm': '\0asm\x01\0\0\0',
  'style.css': `body { background: url(paper.png); }
`,
  'paper.png': 'a picture',
  'icon.svg': '<svg xmlns="http://www.w3.org/2000/svg"/>',
  'icon-192.png': 'an icon',
  'manifest.webmanifest': JSON.stringify({
    name: 'Small', start_url: './', display: 'standalone',
    icons: [{ src: 'icon-192.png', sizes: '192x192', type: 'image/png' }],
  }),
};

// Writes the worker over every other file of the folder, as the build does.
function seal(folder) {
  const files = readdirSync(folder).filter((name) => name !== 'service-worker.js');
  execFileSync(process.env.CURVILLON_CMAKE || 'cmake', [
    `-DSITE_DIR=${folder}`, `-DFILES=${files.join(',')}`, `-DTEMPLATE=${join(kSource, 'web/site/service-worker.js')}`,
    '-P', join(kSource, 'web/ServiceWorker.cmake'),
  ]);
}

function smallSite(t) {
  const folder = mkdtempSync(join(tmpdir(), 'curvillon-site-'));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  for (const [name, text] of Object.entries(kSite)) writeFileSync(join(folder, name), text);
  seal(folder);
  return folder;
}

const edit = (folder, name, change) => writeFileSync(join(folder, name), change(readFileSync(join(folder, name), 'utf8')));
const policy = (folder, change) => edit(folder, 'index.html', (html) => html.replace(kPolicy, change(kPolicy)));

// Each fault, planted after the small site is made; `sealed` writes the
// worker again after it, so that the worker's list holds and only the fault
// itself is there to find.
const kFaults = [
  { name: 'a file named by none', sealed: true, plant: (f) => writeFileSync(join(f, 'stray.png'), 'x'), finds: /stray\.png is named by no file/ },
  { name: 'a file named but missing', sealed: true, plant: (f) => rmSync(join(f, 'program.js')), finds: /main\.js names \.\/program\.js, which is missing/ },
  { name: "the manifest's icon missing", sealed: true, plant: (f) => rmSync(join(f, 'icon-192.png')), finds: /manifest\.webmanifest names icon-192\.png, which is missing/ },
  { name: "the style sheet's picture missing", sealed: true, plant: (f) => rmSync(join(f, 'paper.png')), finds: /style\.css names paper\.png, which is missing/ },
  { name: "a module's WebAssembly missing", sealed: true, plant: (f) => rmSync(join(f, 'program.wasm')), finds: /program\.js names program\.wasm, which is missing/ },
  {
    name: 'an address from the host\'s root', sealed: true,
    plant: (f) => edit(f, 'main.js', (text) => text.replace("'./program.js'", "'/program.js'")), finds: /host's root/,
  },
  {
    name: 'an address beyond the site', sealed: true,
    plant: (f) => edit(f, 'index.html', (html) => html.replace('</head>', '<script src="https://cdn.example/x.js"></script>\n</head>')),
    finds: /names https:\/\/cdn\.example\/x\.js, which is beyond the site/,
  },
  {
    name: 'a file of no type a host knows', sealed: true,
    plant: (f) => {
      writeFileSync(join(f, 'data.bin'), 'x');
      edit(f, 'index.html', (html) => html.replace('</head>', '<link rel="preload" href="data.bin">\n</head>'));
    },
    finds: /data\.bin: a host knows no type/,
  },
  {
    name: 'a file the worker does not list', sealed: false,
    plant: (f) => {
      writeFileSync(join(f, 'more.png'), 'x');
      edit(f, 'style.css', (text) => `${text}p { background: url("more.png"); }\n`);
    },
    finds: /service-worker\.js does not list more\.png/,
  },
  { name: 'a file changed after the worker was written', sealed: false, plant: (f) => edit(f, 'program.js', (text) => `${text}// changed\n`), finds: /lists program\.js with SHA-256/ },
  { name: 'a file the worker lists gone', sealed: false, plant: (f) => rmSync(join(f, 'paper.png')), finds: /lists paper\.png, which is missing/ },
  {
    name: 'a build not named by its list', sealed: false,
    plant: (f) => edit(f, 'service-worker.js', (text) => text.replace(/const kBuild = '[0-9a-f]{64}'/, `const kBuild = '${'0'.repeat(64)}'`)),
    finds: /names its build 0{64}, not the hash of its list/,
  },
  { name: "an inline script let through", sealed: true, plant: (f) => policy(f, (p) => p.replace("script-src 'self'", "script-src 'self' 'unsafe-inline'")), finds: /script-src allows 'unsafe-inline'/ },
  { name: 'eval let through', sealed: true, plant: (f) => policy(f, (p) => p.replace("default-src 'self'", "default-src 'self' 'unsafe-eval'")), finds: /default-src allows 'unsafe-eval'/ },
  { name: 'scripts from another host', sealed: true, plant: (f) => policy(f, (p) => p.replace("script-src 'self'", "script-src 'self' https://cdn.example")), finds: /script-src allows https:\/\/cdn\.example, beyond/ },
  { name: 'no WebAssembly compile', sealed: true, plant: (f) => policy(f, (p) => p.replace(" 'wasm-unsafe-eval'", '')), finds: /script-src is 'self', not 'self' 'wasm-unsafe-eval'/ },
  { name: 'a directive dropped', sealed: true, plant: (f) => policy(f, (p) => p.replace("; object-src 'none'", '')), finds: /the policy has no object-src/ },
  { name: 'a directive that widens', sealed: true, plant: (f) => policy(f, (p) => `${p}; connect-src *`), finds: /connect-src allows \*, beyond 'self'/ },
  {
    name: 'the policy after what the page loads', sealed: true,
    plant: (f) => edit(f, 'index.html', (html) => {
      const meta = /<meta http-equiv[^>]*>\n/.exec(html)[0];
      return html.replace(meta, '').replace('</head>', `${meta}</head>`);
    }),
    finds: /comes after what the page loads/,
  },
];

describe('the site check', () => {
  it('finds nothing wrong with a sound site', (t) => {
    assert.deepEqual(checkSite(smallSite(t)), []);
  });

  for (const fault of kFaults) {
    it(`finds ${fault.name}`, (t) => {
      const folder = smallSite(t);
      fault.plant(folder);
      if (fault.sealed) seal(folder);
      const problems = checkSite(folder);
      assert.ok(problems.some((problem) => fault.finds.test(problem)), `found only: ${problems.join('; ') || 'nothing'}`);
    });
  }
});
