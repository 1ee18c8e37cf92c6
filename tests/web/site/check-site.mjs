// The built site as a host serves it, plain static files: every address a
// file of it names (index.html's tags, the manifest, the modules' imports,
// the style sheet's urls, the service worker's list) is a file of the site
// and inside it; every file of it is reached from index.html; the worker
// lists every other file, each with its SHA-256, under the hash of that
// list; each file has a type a host knows; and the page's
// Content-Security-Policy, in its <meta> for a host that sets no headers, is
// as strict as the page needs and no looser.
//
//   node check-site.mjs SITE_FOLDER       prints what is wrong, exit code 1
import { createHash } from 'node:crypto';
import { existsSync, readdirSync, readFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { pathToFileURL } from 'node:url';
import vm from 'node:vm';

const kWorker = 'service-worker.js';

// The type a host must serve each kind of file with: a module only runs as
// text/javascript, and WebAssembly compiles as it loads only from
// application/wasm.
export const kTypes = {
  '.html': 'text/html',
  '.css': 'text/css',
  '.js': 'text/javascript',
  '.wasm': 'application/wasm',
  '.webmanifest': 'application/manifest+json',
  '.svg': 'image/svg+xml',
  '.png': 'image/png',
};

// The page's policy: each directive with the most it may allow. Dropping
// one loosens it (a fetch directive falls back to default-src, the others
// to nothing at all), so each must be there; script-src runs the page's own
// files and compiles its WebAssembly, no more and no less.
const kPolicy = {
  'default-src': ["'self'"],
  'script-src': ["'self'", "'wasm-unsafe-eval'"],
  'style-src': ["'self'"],
  'img-src': ["'self'"],
  'object-src': ["'none'"],
  'base-uri': ["'none'"],
  'form-action': ["'none'"],
};
const kExactly = new Set(['script-src']);

const sha256 = (bytes) => createHash('sha256').update(bytes).digest('hex');

// The addresses a file names, by kind of file.
const kReferences = {
  '.html': (text) => [...text.matchAll(/<[a-z][^>]*>/gi)].flatMap(([tag]) =>
    [...tag.matchAll(/\s(?:src|href)\s*=\s*["']([^"']*)["']/gi)].map((m) => m[1])),
  '.css': (text) => [...text.matchAll(/url\(\s*["']?([^"')]+)["']?\s*\)|@import\s+["']([^"']+)["']/g)].map((m) => m[1] ?? m[2]),
  '.js': (text) => [
    ...text.matchAll(/\b(?:import|export)\s*(?:[^'"()]*?\sfrom\s*)?["']([^"']+)["']/g),
    ...text.matchAll(/\bimport\(\s*["']([^"']+)["']\s*\)/g),
    ...text.matchAll(/new URL\(\s*["']([^"']+)["']\s*,\s*import\.meta\.url\s*\)/g),
    ...text.matchAll(/serviceWorker\??\.register\(\s*["']([^"']+)["']/g),
  ].map((m) => m[1]),
  '.webmanifest': (text) => {
    const manifest = JSON.parse(text);
    return [manifest.start_url, manifest.scope, manifest.id, ...(manifest.icons ?? []).map((icon) => icon.src)]
      .filter((address) => address !== undefined);
  },
};

// The site file an address names from a file of the site's top folder, or
// why it names none: './' is the folder itself, which a host serves as
// index.html.
function fileOf(address) {
  if (/^[a-z][a-z0-9+.-]*:|^\/\//i.test(address)) return { why: 'is beyond the site' };
  if (address.startsWith('/')) return { why: "is from the host's root, not the site's folder" };
  const path = address.replace(/[?#].*$/, '');
  const name = path === '' || path === './' ? 'index.html' : path.replace(/^\.\//, '');
  if (name.includes('/')) return { why: 'is outside the site\'s one folder' };
  return { name };
}

// The worker's own list, as it reads it: the build's hash and each file's
// SHA-256. Its first lines run as they would in a worker.
function workerList(text) {
  const scope = { registration: { scope: 'https://host.example/site/' }, addEventListener() {} };
  return vm.runInNewContext(`${text}\n;({ build: kBuild, files: kSiteFiles })`, { self: scope, URL }, { timeout: 1000 });
}

function checkPolicy(html, problems) {
  const metas = [...html.matchAll(/<meta\s[^>]*http-equiv\s*=\s*["']Content-Security-Policy["'][^>]*>/gi)];
  if (metas.length !== 1) {
    problems.push(`index.html has ${metas.length} Content-Security-Policy <meta> tags, not one`);
    return;
  }
  const [meta] = metas;
  const firstLoad = html.search(/<(?:script|link|style|img)\b/i);
  if (firstLoad >= 0 && firstLoad < meta.index)
    problems.push('the Content-Security-Policy <meta> comes after what the page loads, which it then does not cover');
  const content = /\scontent\s*=\s*"([^"]*)"/i.exec(meta[0])?.[1] ?? '';
  const policy = new Map();
  for (const part of content.split(';').map((text) => text.trim()).filter(Boolean)) {
    const [directive, ...sources] = part.split(/\s+/);
    policy.set(directive.toLowerCase(), sources);
  }
  // Any other directive may only narrow what default-src allows.
  for (const [directive, sources] of policy) {
    const allowed = kPolicy[directive] ?? kPolicy['default-src'];
    for (const source of sources.filter((given) => !allowed.includes(given) && given !== "'none'"))
      problems.push(`the policy's ${directive} allows ${source}${/^'unsafe-/.test(source) ? '' : `, beyond ${allowed.join(' ')}`}`);
  }
  for (const [directive, sources] of Object.entries(kPolicy)) {
    const given = policy.get(directive);
    if (!given) problems.push(`the policy has no ${directive}`);
    else if (kExactly.has(directive) && sources.some((source) => !given.includes(source)))
      problems.push(`the policy's ${directive} is ${given.join(' ')}, not ${sources.join(' ')}`);
  }
}

function checkWorker(folder, files, problems) {
  let list;
  try {
    list = workerList(readFileSync(join(folder, kWorker), 'utf8'));
  } catch (error) {
    problems.push(`${kWorker} does not run: ${error.message}`);
    return;
  }
  const kept = files.filter((name) => name !== kWorker);
  const listed = Object.keys(list.files);
  for (const name of kept.filter((file) => !listed.includes(file))) problems.push(`${kWorker} does not list ${name}`);
  for (const name of listed.filter((file) => !kept.includes(file))) problems.push(`${kWorker} lists ${name}, which is missing`);
  for (const name of listed.filter((file) => kept.includes(file))) {
    const got = sha256(readFileSync(join(folder, name)));
    if (got !== list.files[name]) problems.push(`${kWorker} lists ${name} with SHA-256 ${list.files[name]}, not its ${got}`);
  }
  // As sha256sum lists them, in name order.
  const listing = [...listed].sort().map((name) => `${list.files[name]}  ${name}\n`).join('');
  if (list.build !== sha256(listing)) problems.push(`${kWorker} names its build ${list.build}, not the hash of its list`);
}

// What is wrong with the site in `folder`, as a list of sentences; empty
// when nothing is.
export function checkSite(folder) {
  const problems = [];
  const files = readdirSync(folder, { withFileTypes: true })
    .filter((entry) => {
      if (!entry.isFile()) problems.push(`${entry.name} is not a plain file`);
      return entry.isFile();
    })
    .map((entry) => entry.name)
    .sort();
  if (!files.includes('index.html')) return [...problems, 'there is no index.html'];

  for (const name of files) {
    if (!kTypes[extname(name)]) problems.push(`${name}: a host knows no type for ${extname(name) || 'a name without an extension'}`);
  }

  // Every file reached from index.html, through what each names.
  const reached = new Set(['index.html']);
  const toRead = ['index.html'];
  while (toRead.length > 0) {
    const name = toRead.shift();
    const references = kReferences[extname(name)];
    if (!references) continue;
    let addresses;
    try {
      addresses = references(readFileSync(join(folder, name), 'utf8'));
    } catch (error) {
      problems.push(`${name} cannot be read for what it names: ${error.message}`);
      continue;
    }
    for (const address of addresses) {
      const { name: file, why } = fileOf(address);
      if (why) problems.push(`${name} names ${address}, which ${why}`);
      else if (!existsSync(join(folder, file))) problems.push(`${name} names ${address}, which is missing`);
      else if (!reached.has(file)) {
        reached.add(file);
        toRead.push(file);
      }
    }
  }
  for (const name of files.filter((file) => !reached.has(file))) problems.push(`${name} is named by no file of the site`);

  if (files.includes(kWorker)) checkWorker(folder, files, problems);
  else problems.push(`there is no ${kWorker}`);
  checkPolicy(readFileSync(join(folder, 'index.html'), 'utf8'), problems);
  return problems;
}

if (import.meta.url === pathToFileURL(process.argv[1] ?? '').href) {
  const folder = process.argv[2];
  if (!folder || !existsSync(join(folder, 'index.html'))) {
    console.error(`usage: node check-site.mjs SITE_FOLDER (a folder with index.html; '${folder ?? ''}' has none)`);
    process.exit(2);
  }
  const problems = checkSite(folder);
  for (const problem of problems) console.log(`${folder}: ${problem}`);
  if (problems.length > 0) process.exit(1);
  console.log(`${folder}: ${readdirSync(folder).length} files, each named, typed and listed; the policy holds`);
}
