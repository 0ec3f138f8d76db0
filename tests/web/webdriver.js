'use strict';
// A small W3C WebDriver client over HTTP, for the engines driven without puppeteer (WebKitGTK's
// WebKitWebDriver). Only the commands the browser tests use.
const http = require('http');

function request(port, method, path, body) {
  const data = body === undefined ? undefined : JSON.stringify(body);
  return new Promise((resolve, reject) => {
    const req = http.request({ host: '127.0.0.1', port, method, path,
                               headers: data ? { 'Content-Type': 'application/json', 'Content-Length': Buffer.byteLength(data) } : {} },
      (res) => {
        let text = '';
        res.setEncoding('utf8');
        res.on('data', (d) => { text += d; });
        res.on('end', () => {
          let parsed;
          try { parsed = JSON.parse(text); } catch (e) { reject(new Error(`${method} ${path}: not JSON: ${text.slice(0, 200)}`)); return; }
          const value = parsed.value;
          if (value && value.error) reject(new Error(`${method} ${path}: ${value.error}: ${value.message}`));
          else resolve(value);
        });
      });
    req.on('error', reject);
    if (data) req.write(data);
    req.end();
  });
}

/// A session on the driver listening on `port`; `capabilities` go into alwaysMatch.
async function newSession(port, capabilities) {
  const created = await request(port, 'POST', '/session', { capabilities: { alwaysMatch: capabilities } });
  const base = `/session/${created.sessionId}`;
  const call = (method, path, body) => request(port, method, base + path, body);
  return {
    goto: (url) => call('POST', '/url', { url }),
    reload: () => call('POST', '/refresh', {}),
    // Evaluates an expression in the page, awaiting a promise; page errors come back as errors.
    async evaluate(expression) {
      const script = `const done = arguments[arguments.length - 1];
        Promise.resolve().then(() => (${expression})).then((v) => done({ ok: v === undefined ? null : v }), (e) => done({ error: String(e) }));`;
      const r = await call('POST', '/execute/async', { script, args: [] });
      if (r && 'error' in r) throw new Error(r.error);
      return r ? r.ok : r;
    },
    // One pointer press and release at (x, y) CSS pixels of the viewport.
    tap: (x, y, pointerType = 'touch') => call('POST', '/actions', { actions: [{
      type: 'pointer', id: 'finger', parameters: { pointerType },
      actions: [{ type: 'pointerMove', duration: 0, x: Math.round(x), y: Math.round(y), origin: 'viewport' },
                { type: 'pointerDown', button: 0 }, { type: 'pause', duration: 60 }, { type: 'pointerUp', button: 0 }],
    }] }),
    screenshot: () => call('GET', '/screenshot'),
    setWindowRect: (rect) => call('POST', '/window/rect', rect),
    setTimeouts: (t) => call('POST', '/timeouts', t),
    close: () => call('DELETE', ''),
  };
}

module.exports = { newSession };
