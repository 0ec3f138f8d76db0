'use strict';
// web/serve.js on a small site of its own: which form of a file each Accept-Encoding gets, with
// its own validator, and the plain file where no form fits or a form is stale.
// Usage: node --test tests/web/serve_test.js
const assert = require('assert');
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const test = require('node:test');
const zlib = require('zlib');
const { startServer } = require('./site_server');

const text = Buffer.from('const answer = 42;\n'.repeat(200));

function get(url, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(url, { headers }, (res) => {
      const chunks = [];
      res.on('data', (c) => chunks.push(c));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(chunks) }));
    }).on('error', reject);
  });
}

function decoded(r) {
  const coding = r.headers['content-encoding'];
  return coding === 'br' ? zlib.brotliDecompressSync(r.body) : coding === 'gzip' ? zlib.gunzipSync(r.body) : r.body;
}

test('serve.js sends the form of a file the browser accepts', async (t) => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'roadmorph-serve-'));
  fs.writeFileSync(path.join(dir, 'index.html'), '<!doctype html>');
  fs.writeFileSync(path.join(dir, 'game.0123456789.js'), text);
  fs.writeFileSync(path.join(dir, 'game.0123456789.js.br'), zlib.brotliCompressSync(text));
  fs.writeFileSync(path.join(dir, 'game.0123456789.js.gz'), zlib.gzipSync(text));
  fs.writeFileSync(path.join(dir, 'icon.png'), text);
  const server = await startServer(dir);
  t.after(async () => {
    await server.stop();
    fs.rmSync(dir, { recursive: true, force: true });
  });
  const url = server.url + 'game.0123456789.js';

  await t.test('each Accept-Encoding gets its form, the same content and a tag of its own', async () => {
    const cases = [
      { accept: 'gzip, deflate, br', coding: 'br' },
      { accept: 'br;q=1.0, gzip;q=0.5', coding: 'br' },
      { accept: 'gzip', coding: 'gzip' },
      { accept: 'br;q=0, gzip', coding: 'gzip' },
      { accept: '*', coding: 'br' },
      { accept: 'deflate', coding: undefined },
      { accept: undefined, coding: undefined },
    ];
    const tags = new Map();
    for (const c of cases) {
      const r = await get(url, c.accept ? { 'Accept-Encoding': c.accept } : {});
      assert.strictEqual(r.status, 200, c.accept);
      assert.strictEqual(r.headers['content-encoding'], c.coding, c.accept);
      assert.strictEqual(r.headers['vary'], 'Accept-Encoding', c.accept);
      assert.strictEqual(Number(r.headers['content-length']), r.body.length, c.accept);
      assert.deepStrictEqual(decoded(r), text, c.accept);
      assert.match(r.headers['cache-control'], /immutable/);
      const coding = c.coding || 'identity';
      if (tags.has(coding)) assert.strictEqual(r.headers.etag, tags.get(coding), c.accept);
      tags.set(coding, r.headers.etag);
    }
    assert.strictEqual(new Set(tags.values()).size, 3, 'one tag for each form');
  });

  await t.test("a form's tag validates that form only", async () => {
    const br = await get(url, { 'Accept-Encoding': 'br' });
    const again = await get(url, { 'Accept-Encoding': 'br', 'If-None-Match': br.headers.etag });
    assert.strictEqual(again.status, 304);
    assert.strictEqual(again.headers['content-encoding'], 'br');
    assert.strictEqual(again.body.length, 0);
    const other = await get(url, { 'Accept-Encoding': 'gzip', 'If-None-Match': br.headers.etag });
    assert.strictEqual(other.status, 200);
    assert.strictEqual(other.headers['content-encoding'], 'gzip');
  });

  await t.test('a file without forms goes as it is, with no Vary', async () => {
    for (const name of ['icon.png', '']) {
      const r = await get(server.url + name, { 'Accept-Encoding': 'gzip, br' });
      assert.strictEqual(r.status, 200, name);
      assert.strictEqual(r.headers['content-encoding'], undefined, name);
      assert.strictEqual(r.headers['vary'], undefined, name);
      assert.strictEqual(r.headers['cache-control'], 'no-cache', name);
    }
  });

  await t.test('a form older than its file is not sent', async () => {
    const changed = Buffer.from('const answer = 43;\n');
    const file = path.join(dir, 'game.0123456789.js');
    fs.writeFileSync(file, changed);
    const later = new Date(Date.now() + 5000);
    fs.utimesSync(file, later, later);
    const r = await get(url, { 'Accept-Encoding': 'gzip, br' });
    assert.strictEqual(r.headers['content-encoding'], undefined);
    assert.deepStrictEqual(r.body, changed);
    assert.strictEqual(server.requests.at(-1).coding, 'identity');
  });
});
