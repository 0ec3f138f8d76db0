'use strict';
// Opens the browser benchmark page (scripts/bench-web) in headless Chromium and prints what it
// prints, until its tally of goals ("N of M goals met") or an uncaught error ends it.
// Usage: node tests/web/bench_page.js BENCH_SITE_DIR
const { spawn } = require('child_process');
const path = require('path');
const puppeteer = require(path.join(__dirname, '..', '..', 'web', 'node_modules', 'puppeteer-core'));

(async () => {
  // Isolated for the fine clock the frame times need (0.1 ms steps otherwise).
  const server = spawn(process.execPath, [path.join(__dirname, '..', '..', 'web', 'serve.js'), '--port', '0', '--isolated',
                                          '--dir', path.resolve(process.argv[2])], { stdio: ['ignore', 'pipe', 'inherit'] });
  const url = await new Promise((resolve) => server.stdout.on('data', (d) => {
    const m = String(d).match(/serving (\S+)/);
    if (m) resolve(m[1]);
  }));
  let browser;
  try {
    browser = await puppeteer.launch({ executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true,
                                       args: ['--no-sandbox'] });
    const page = await browser.newPage();
    let done;
    const finished = new Promise((r) => { done = r; });
    page.on('console', (m) => {
      const text = m.text();
      console.log(text);
      if (/^\d+ of \d+ goals met$/.test(text)) done();
    });
    page.on('pageerror', (e) => {
      console.log('page error: ' + e.message);
      done();
    });
    await page.goto(url);
    let timer;
    const timeout = new Promise((_, reject) => { timer = setTimeout(() => reject(new Error('no result in 240 s')), 240000); });
    await Promise.race([finished, timeout]).finally(() => clearTimeout(timer));
  } finally {
    server.kill();
    if (browser) await browser.close();
  }
})().catch((e) => { console.error('bench_page: ' + e.message); process.exit(1); });
