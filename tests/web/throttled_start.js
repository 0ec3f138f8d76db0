'use strict';
// How soon the site takes a tap on a slow phone: headless Chromium with its CPU 4x slower and a
// slow-4G network (562.5 ms round trips, 1.44 Mbit/s down, 675 kbit/s up, as the browser's own
// preset), applied to the page and to its service worker. Cold (a first visit) and from the cache
// (the next start): the time from navigation to the consent screen drawn and answering a tap,
// and the longest main-thread task after the game's first frame. Prints each figure with its
// floor, goal and verdict (bench/goals.h's form) and exits 1 when a goal is missed.
// Usage: node tests/web/throttled_start.js SITE_DIR
const fs = require('fs');
const os = require('os');
const path = require('path');
const puppeteer = require(path.join(__dirname, '..', '..', 'web', 'node_modules', 'puppeteer-core'));
const g = require('./game_page');
const { startServer, traffic } = require('./site_server');

const slow4g = { offline: false, latency: 562.5, downloadThroughput: 1.6e6 / 8 * 0.9, uploadThroughput: 750e3 / 8 * 0.9 };
const cpuSlowdown = 4;
const phone = { width: 915, height: 412, deviceScaleFactor: 2.625, isMobile: true, hasTouch: true, isLandscape: true };

async function throttle(session) {
  await session.send('Network.enable');
  await session.send('Network.emulateNetworkConditions', slow4g);
  await session.send('Emulation.setCPUThrottlingRate', { rate: cpuSlowdown });
}

// Throttles every service worker as soon as it appears (its downloads are the first visit's).
function throttleWorkers(browser) {
  const pending = [];
  browser.on('targetcreated', (target) => {
    if (target.type() === 'service_worker') pending.push(target.createCDPSession().then(throttle).catch(() => {}));
  });
  return () => Promise.all(pending);
}

// Navigation to the consent screen answering a tap, in ms; the longest task after the first frame.
async function start(page, url) {
  await page.evaluateOnNewDocument(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => {
      for (const e of list.getEntries()) window.longTasks.push({ start: e.startTime, ms: e.duration });
    }).observe({ type: 'longtask', buffered: true });
  });
  const p = { evaluate: (e) => page.evaluate(e), tap: (x, y) => page.touchscreen.tap(x, y) };
  await page.goto(url, { waitUntil: 'domcontentloaded', timeout: 120000 });
  const shellMs = await page.evaluate(() => performance.getEntriesByType('navigation')[0].domContentLoadedEventEnd);
  await g.gameReady(p, 120000);
  const firstFrame = await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r(performance.now()))));
  await g.waitForScene(p, 'Consent', 60000);
  // Taking a tap: the button is there and pressing it answers.
  for (const end = Date.now() + 60000; !(await g.centreOf(p, 'OnClickYes').catch(() => null));) {
    if (Date.now() > end) g.fail('the consent screen never showed its Yes');
    await g.sleep(50);
  }
  const drawnMs = await page.evaluate(() => performance.now());
  await g.tapUntilScene(p, 'OnClickYes', 'Start_menu', 30000);
  const longest = await page.evaluate((after) => Math.max(0, ...window.longTasks.filter((t) => t.start >= after).map((t) => t.ms)), firstFrame);
  return { shellMs, drawnMs, longest };
}

function verdict(what, value, floor, goal) {
  const met = value <= goal;
  const ratio = floor > 0 ? ` (ratio ${(value / floor).toFixed(3)})` : '';
  console.log(`GOAL ${met ? 'met   ' : 'MISSED'} ${what}: ${value.toFixed(0)} ms; floor ${floor.toFixed(0)} ms${ratio}; goal <= ${goal} ms`);
  return met;
}

async function main() {
  const siteDir = path.resolve(process.argv[2] || 'build/web');
  const server = await startServer(siteDir);
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'roadmorph-throttled-'));
  const browser = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium', headless: true, userDataDir: profile,
    args: ['--no-sandbox', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--mute-audio'],
  });
  let met = 0;
  try {
    const workersThrottled = throttleWorkers(browser);
    const page = await browser.newPage();
    await page.emulate({ viewport: phone, userAgent: 'Mozilla/5.0 (Linux; Android 14; Phone) Mobile Chrome' });
    await throttle(await page.createCDPSession());
    const cold = await start(page, server.url);
    await workersThrottled();
    // From the cache, as a new player: once the site is installed (its service worker, which
    // the page starts once the game runs, is active), the saved progress goes, the cache stays.
    await page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    const coldBytes = traffic(server.requests).bytes;
    await page.goto(server.url + 'manifest.webmanifest');
    await page.evaluate(async () => {
      for (const db of await indexedDB.databases()) await new Promise((r) => { const q = indexedDB.deleteDatabase(db.name); q.onsuccess = q.onerror = q.onblocked = r; });
      localStorage.clear();
    });
    const before = server.requests.length;
    const cached = await start(page, server.url);
    const cachedBytes = traffic(server.requests.slice(before)).bytes;

    // Floors: the network's own time for the first visit's bytes, and the page's shell from the cache.
    const transferMs = coldBytes / slow4g.downloadThroughput * 1000 + slow4g.latency;
    console.log(`cold: ${coldBytes} bytes; consent drawn at ${cold.drawnMs.toFixed(0)} ms; longest task after the first frame ${cold.longest.toFixed(0)} ms`);
    console.log(`cached: ${cachedBytes} bytes; shell at ${cached.shellMs.toFixed(0)} ms; consent drawn at ${cached.drawnMs.toFixed(0)} ms; longest task ${cached.longest.toFixed(0)} ms`);
    const results = [
      verdict('cold start to a consent screen that takes a tap (CPU x4, slow 4G)', cold.drawnMs, transferMs, 5000),
      verdict('start from the cache to a consent screen that takes a tap (CPU x4, slow 4G)', cached.drawnMs, cached.shellMs, 1500),
      verdict('longest main-thread task after the first frame, cold', cold.longest, 0, 200),
      verdict('longest main-thread task after the first frame, from the cache', cached.longest, 0, 200),
    ];
    met = results.filter(Boolean).length;
    console.log(`${met} of ${results.length} goals met`);
    process.exitCode = met === results.length ? 0 : 1;
  } finally {
    await browser.close();
    await server.stop();
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((e) => {
  console.log(`GOAL MISSED  throttled start: not measured (${e.message})`);
  console.log('0 of 4 goals met');
  process.exit(1);
});
