'use strict';
// A static server for the browser site on 127.0.0.1: the right types for wasm and the manifest,
// a file's precompressed brotli or gzip form (NAME.br, NAME.gz beside it, as web/stamp_site.js
// writes them) to a browser that accepts it, validators (ETag, Last-Modified) on every file, a
// year's cache life for the files whose names carry their content hash and a check on every use
// for the others. The site needs no cross-origin isolation, and gets none, as on any static host.
// Usage: node web/serve.js [--port N] [--dir DIR] [--log] [--isolated]. Port 0 picks a free one;
// the chosen address is printed as "serving http://127.0.0.1:PORT/". --log prints one line per
// request, "request METHOD PATH STATUS BYTES ENCODING", for the tests that count what a visit
// downloads (ENCODING is "identity" for a file sent as it is). --isolated adds the cross-origin
// isolation headers, for benchmarks: only an isolated page gets a clock finer than 0.1 ms.
const http = require('http');
const fs = require('fs');
const path = require('path');
const crypto = require('crypto');

function option(name, fallback) {
  const i = process.argv.indexOf(name);
  return i > 0 && i + 1 < process.argv.length ? process.argv[i + 1] : fallback;
}
const port = Number(option('--port', '8080'));
const root = path.resolve(option('--dir', path.join(__dirname, '..', 'build', 'web')));
if (!Number.isInteger(port) || port < 0 || port > 65535) {
  console.error(`serve-web: bad port ${option('--port')}`);
  process.exit(2);
}
if (!fs.existsSync(path.join(root, 'index.html'))) {
  console.error(`serve-web: no site in ${root}; run scripts/web first`);
  process.exit(1);
}

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8', '.wasm': 'application/wasm',
  '.data': 'application/octet-stream', '.png': 'image/png', '.webmanifest': 'application/manifest+json',
  '.json': 'application/json',
};
const hashedName = /\.[0-9a-f]{10}\.[a-z]+$/;  // web/stamp_site.js names
const precompressed = [{ coding: 'br', suffix: '.br' }, { coding: 'gzip', suffix: '.gz' }];  // the best first
const logRequests = process.argv.includes('--log');
const isolated = process.argv.includes('--isolated');
const bodies = new Map();  // path -> { mtime, size, bytes, tag }

// A file's bytes and entity tag, read again only when it changes. Each form of a file is a file
// of its own, so each has its own tag.
function entity(file, stat) {
  const hit = bodies.get(file);
  if (hit && hit.mtime === stat.mtimeMs && hit.size === stat.size) return hit;
  const bytes = fs.readFileSync(file);
  const tag = crypto.createHash('sha1').update(bytes).digest('hex').slice(0, 16);
  const made = { mtime: stat.mtimeMs, size: stat.size, bytes, tag };
  bodies.set(file, made);
  return made;
}

// Whether the request's Accept-Encoding takes `coding` (named, or by "*", with a q above 0).
function accepts(req, coding) {
  return (req.headers['accept-encoding'] || '').split(',').some((item) => {
    const [name, ...params] = item.trim().toLowerCase().split(';');
    const q = params.map((p) => p.trim().match(/^q=([\d.]+)$/)).find(Boolean);
    return (name === coding || name === '*') && (!q || Number(q[1]) > 0);
  });
}

// The form of `file` to send: { file, stat, coding } for the first precompressed form the request
// accepts, else the file itself (coding null); `any` tells whether the file has other forms. A
// form older than its file is stale (the file was changed after the build) and never sent.
function chooseForm(req, file, stat) {
  let any = false;
  for (const { coding, suffix } of precompressed) {
    let packed;
    try { packed = fs.statSync(file + suffix); } catch { continue; }
    if (!packed.isFile() || packed.mtimeMs < stat.mtimeMs) continue;
    any = true;
    if (accepts(req, coding)) return { file: file + suffix, stat: packed, coding, any };
  }
  return { file, stat, coding: null, any };
}

function notModified(req, etag, lastModified) {
  const tags = req.headers['if-none-match'];
  if (tags) return tags.split(',').some((t) => t.trim().replace(/^W\//, '') === etag);
  const since = Date.parse(req.headers['if-modified-since'] || '');
  return !Number.isNaN(since) && since >= Date.parse(lastModified);
}

const server = http.createServer((req, res) => {
  const headers = isolated ? { 'Cross-Origin-Opener-Policy': 'same-origin', 'Cross-Origin-Embedder-Policy': 'require-corp' } : {};
  if (logRequests) {
    res.on('finish', () => console.log(`request ${req.method} ${req.url} ${res.statusCode} ${res.bodyBytes || 0} ${res.coding || 'identity'}`));
  }
  if (req.method !== 'GET' && req.method !== 'HEAD') {
    res.writeHead(405, headers).end();
    return;
  }
  let name;
  try {
    name = decodeURIComponent(new URL(req.url, 'http://localhost').pathname);
  } catch {
    res.writeHead(400, headers).end();
    return;
  }
  if (name.endsWith('/')) name += 'index.html';
  // Only files inside the site: no way out through '..' or links.
  const file = path.resolve(root, '.' + path.posix.normalize(name));
  if (!file.startsWith(root + path.sep) || name.includes('\0')) {
    res.writeHead(404, headers).end();
    return;
  }
  fs.stat(file, (err, stat) => {
    if (err || !stat.isFile()) {
      res.writeHead(404, headers).end();
      return;
    }
    const form = chooseForm(req, file, stat);
    const e = entity(form.file, form.stat);
    const etag = `"${e.tag}"`;
    headers['Content-Type'] = types[path.extname(file)] || 'application/octet-stream';
    headers['Cache-Control'] = hashedName.test(name) ? 'public, max-age=31536000, immutable' : 'no-cache';
    headers['ETag'] = etag;
    headers['Last-Modified'] = new Date(Math.floor(stat.mtimeMs / 1000) * 1000).toUTCString();
    if (form.any) headers['Vary'] = 'Accept-Encoding';
    if (form.coding) headers['Content-Encoding'] = form.coding;
    res.coding = form.coding;
    if (notModified(req, etag, headers['Last-Modified'])) {
      res.writeHead(304, headers).end();
      return;
    }
    const body = e.bytes;
    headers['Content-Length'] = body.length;
    res.bodyBytes = req.method === 'HEAD' ? 0 : body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
});
server.listen(port, '127.0.0.1', () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/ from ${root}`);
});
