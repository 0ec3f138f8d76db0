'use strict';
// Writes the browser site from emcc's output: the game's index.js, .wasm and .data renamed after
// their content hash (so a server may keep them for a year), index.html told those names, and the
// service worker told the build's hash and the list of files it caches.
// Usage: node web/stamp_site.js RAW_DIR STATIC_DIR SITE_DIR
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');

const [rawDir, staticDir, siteDir] = process.argv.slice(2).map((d) => path.resolve(d));
if (!siteDir) {
  console.error('usage: node web/stamp_site.js RAW_DIR STATIC_DIR SITE_DIR');
  process.exit(2);
}
const hashOf = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 10);

// Earlier builds' hashed files go (and the threaded builds' worker script); nothing else in the
// directory is touched, whatever it is.
fs.mkdirSync(siteDir, { recursive: true });
for (const name of fs.readdirSync(siteDir))
  if (/^index\.[0-9a-f]{10}\.(js|wasm|data)$|^index\.(js|wasm|data|worker\.js)$/.test(name)) fs.rmSync(path.join(siteDir, name));
const written = [];  // [{ url, size }] in the order the service worker fetches them
function write(name, bytes) {  // './' is the page, index.html
  fs.writeFileSync(path.join(siteDir, name === './' ? 'index.html' : name), bytes);
  written.push({ url: name, size: bytes.length });
}

// The game's files, hashed: the names index.js asks for map to the hashed ones.
const files = {};
for (const name of ['index.wasm', 'index.data', 'index.js']) {
  const bytes = fs.readFileSync(path.join(rawDir, name));
  const ext = path.extname(name);
  files[name] = `${path.basename(name, ext)}.${hashOf(bytes)}${ext}`;
  write(files[name], bytes);
}
const buildHash = hashOf(Buffer.concat([
  Buffer.from(JSON.stringify(files)), fs.readFileSync(path.join(rawDir, 'index.html')),
  ...fs.readdirSync(staticDir).sort().map((n) => fs.readFileSync(path.join(staticDir, n)))]));
const sizes = Object.fromEntries(written.map((f) => [f.url, f.size]));

for (const name of fs.readdirSync(staticDir).sort()) write(name, fs.readFileSync(path.join(staticDir, name)));

const html = fs.readFileSync(path.join(rawDir, 'index.html'), 'utf8');
if (!html.includes('ROADMORPH_SITE')) throw new Error('index.html has no ROADMORPH_SITE to fill in');
write('./', html.replace('ROADMORPH_SITE', JSON.stringify({ build: buildHash, files, sizes })));

const worker = fs.readFileSync(path.join(__dirname, 'service-worker.js'), 'utf8')
  .replace("'ROADMORPH_BUILD'", JSON.stringify(buildHash))
  .replace('ROADMORPH_FILES', JSON.stringify(written));
fs.writeFileSync(path.join(siteDir, 'service-worker.js'), worker);
const total = written.reduce((n, f) => n + f.size, 0);
console.log(`site ${buildHash}: ${written.length} files, ${total} bytes, in ${siteDir}`);
