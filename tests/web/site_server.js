'use strict';
// The site server (web/serve.js) for the browser tests, in a child process that can be stopped
// and started again on the same port; it records every request it answers.
const { spawn } = require('child_process');
const path = require('path');

const serveJs = path.join(__dirname, '..', '..', 'web', 'serve.js');

/// Starts serving `siteDir` (on `port`, or a free one). Resolves to
/// { url, port, requests: [{ method, path, status, bytes, coding }], stop() }; `coding` is the
/// Content-Encoding sent ("br", "gzip" or "identity").
async function startServer(siteDir, port = 0) {
  const child = spawn(process.execPath, [serveJs, '--port', String(port), '--dir', siteDir, '--log'],
                      { stdio: ['ignore', 'pipe', 'inherit'] });
  const requests = [];
  const url = await new Promise((resolve, reject) => {
    let text = '';
    child.stdout.on('data', (d) => {
      text += d;
      let end;
      while ((end = text.indexOf('\n')) >= 0) {
        const line = text.slice(0, end);
        text = text.slice(end + 1);
        const served = line.match(/^serving (http:\/\/127\.0\.0\.1:\d+\/)/);
        if (served) resolve(served[1]);
        const r = line.match(/^request (\S+) (\S+) (\d+) (\d+) (\S+)$/);
        if (r) requests.push({ method: r[1], path: r[2], status: Number(r[3]), bytes: Number(r[4]), coding: r[5] });
      }
    });
    child.on('exit', (code) => reject(new Error(`the site server stopped (${code})`)));
  });
  const stopped = new Promise((resolve) => child.on('exit', resolve));
  return {
    url,
    port: Number(new URL(url).port),
    requests,
    async stop() {
      child.kill();
      await stopped;
    },
  };
}

/// What a set of requests moved: { requests, bytes, full } (full: answers with a body).
function traffic(requests) {
  const full = requests.filter((r) => r.status === 200);
  return { requests: requests.length, bytes: full.reduce((n, r) => n + r.bytes, 0), full };
}

module.exports = { startServer, traffic };
