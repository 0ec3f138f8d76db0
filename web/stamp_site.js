'use strict';
// Writes the browser site from emcc's output: the game's index.js, .wasm and .data renamed after
// their content hash (so a server may keep them for a year), index.html told those names, and the
// service worker told the build's hash and the list of files it caches. Beside each file that
// compresses, its brotli (NAME.br) and gzip (NAME.gz) forms, for servers that send a file's
// precompressed form to a browser that accepts it (web/serve.js does); other hosts ignore them.
// Usage: node web/stamp_site.js RAW_DIR STATIC_DIR SITE_DIR
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const { promisify } = require('util');
const zlib = require('zlib');

const [rawDir, staticDir, siteDir] = process.argv.slice(2).map((d) => path.resolve(d));
if (!siteDir) {
  console.error('usage: node web/stamp_site.js RAW_DIR STATIC_DIR SITE_DIR');
  process.exit(2);
}
const hashOf = (bytes) => crypto.createHash('sha256').update(bytes).digest('hex').slice(0, 10);

// Earlier builds' hashed files go (and the threaded builds' worker script), with their compressed
// forms; nothing else in the directory is touched, whatever it is.
fs.mkdirSync(siteDir, { recursive: true });
for (const name of fs.readdirSync(siteDir))
  if (/^index\.([0-9a-f]{10}\.)?(js|wasm|data|worker\.js)(\.br|\.gz)?$/.test(name)) fs.rmSync(path.join(siteDir, name));

const encodings = [
  { suffix: '.br', compress: promisify(zlib.brotliCompress), options: (bytes) => ({ params: {
    [zlib.constants.BROTLI_PARAM_QUALITY]: zlib.constants.BROTLI_MAX_QUALITY,
    [zlib.constants.BROTLI_PARAM_LGWIN]: zlib.constants.BROTLI_MAX_WINDOW_BITS,
    [zlib.constants.BROTLI_PARAM_SIZE_HINT]: bytes.length } }) },
  { suffix: '.gz', compress: promisify(zlib.gzip), options: () => ({ level: zlib.constants.Z_BEST_COMPRESSION }) },
];
const compressible = /\.(html|js|wasm|data|webmanifest|json)$/;  // the images are compressed already
const compressing = [];
// Writes a file's compressed forms beside it, each only where it is smaller than the file itself
// (a stale one from an earlier build goes).
function compressBeside(file, bytes) {
  for (const e of encodings) {
    const kept = !compressible.test(file) ? Promise.resolve(null) : e.compress(bytes, e.options(bytes));
    compressing.push(kept.then((packed) => {
      if (packed && packed.length < bytes.length) fs.writeFileSync(file + e.suffix, packed);
      else fs.rmSync(file + e.suffix, { force: true });
    }));
  }
}
function writeFile(name, bytes) {
  const file = path.join(siteDir, name);
  fs.writeFileSync(file, bytes);
  compressBeside(file, bytes);
}

const written = [];  // [{ url, size }]: the files the service worker caches
function write(name, bytes) {  // './' is the page, index.html
  writeFile(name === './' ? 'index.html' : name, bytes);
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
  .replace('ROADMORPH_FILES', JSON.stringify(written.map((f) => f.url)));
writeFile('service-worker.js', Buffer.from(worker));

// What a browser that takes brotli downloads: each file's smallest form.
const sent = (url) => {
  const file = path.join(siteDir, url === './' ? 'index.html' : url);
  return fs.statSync(fs.existsSync(file + '.br') ? file + '.br' : file).size;
};
Promise.all(compressing).then(() => {
  const total = written.reduce((n, f) => n + f.size, 0);
  const brotli = written.reduce((n, f) => n + sent(f.url), 0);
  console.log(`site ${buildHash}: ${written.length} files, ${total} bytes (${brotli} with brotli), in ${siteDir}`);
}, (e) => {
  console.error(`stamp_site: ${e.message}`);
  process.exitCode = 1;
});
