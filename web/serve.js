'use strict';
// A static server for the browser site on 127.0.0.1, with the headers the game needs:
// cross-origin isolation (COOP/COEP) for its threads and the right types for wasm and the manifest.
// Usage: node web/serve.js [--port N] [--dir DIR]. Port 0 picks a free one; the chosen address
// is printed as "serving http://127.0.0.1:PORT/".
const http = require('http');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');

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
const compressible = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.json']);
const gzipCache = new Map();  // path -> { mtime, body }

function gzipped(file, stat) {
  const hit = gzipCache.get(file);
  if (hit && hit.mtime === stat.mtimeMs) return hit.body;
  const body = zlib.gzipSync(fs.readFileSync(file), { level: 9 });
  gzipCache.set(file, { mtime: stat.mtimeMs, body });
  return body;
}

const server = http.createServer((req, res) => {
  const headers = {
    'Cross-Origin-Opener-Policy': 'same-origin',
    'Cross-Origin-Embedder-Policy': 'require-corp',
    'Cross-Origin-Resource-Policy': 'same-origin',
    'Cache-Control': 'no-cache',
  };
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
    const ext = path.extname(file);
    headers['Content-Type'] = types[ext] || 'application/octet-stream';
    if (name.endsWith('service-worker.js')) headers['Service-Worker-Allowed'] = '/';
    const gzip = compressible.has(ext) && /\bgzip\b/.test(req.headers['accept-encoding'] || '');
    const body = gzip ? gzipped(file, stat) : fs.readFileSync(file);
    if (gzip) headers['Content-Encoding'] = 'gzip';
    headers['Content-Length'] = body.length;
    res.writeHead(200, headers);
    res.end(req.method === 'HEAD' ? undefined : body);
  });
});
server.listen(port, '127.0.0.1', () => {
  console.log(`serving http://127.0.0.1:${server.address().port}/ from ${root}`);
});
