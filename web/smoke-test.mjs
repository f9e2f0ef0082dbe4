// The web build's smoke test: serves the built page on 127.0.0.1, opens it in
// headless Chromium at a phone's viewport with touch, lets the autoplayer play
// two levels, checks each level's result in the console, reloads to see the
// saved level come back, and writes a screenshot of Play.
//
//   node --experimental-websocket web/smoke-test.mjs SITE_DIR SCREENSHOT.png
//
// Chromium is driven through the DevTools protocol directly: no packages.

import { spawn } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import { extname, join, normalize } from 'node:path';

const [siteDir, screenshotPath] = process.argv.slice(2);
if (!siteDir || !screenshotPath) {
  console.error('usage: smoke-test.mjs SITE_DIR SCREENSHOT.png');
  process.exit(2);
}
const LEVELS = 2;
const TIMEOUT_MS = Number(process.env.OVORUN_WEB_TEST_TIMEOUT_MS || 600000);
const CHROMIUM = process.env.CHROMIUM || '/usr/bin/chromium';

const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.data': 'application/octet-stream', '.png': 'image/png' };

function serve(dir) {
  const server = createServer((req, res) => {
    const path = normalize(decodeURIComponent(new URL(req.url, 'http://x').pathname)).replace(/^(\.\.[/\\])+/, '');
    const file = join(dir, path.endsWith('/') ? path + 'index.html' : path);
    if (!file.startsWith(join(dir, '/'))) { res.writeHead(403).end(); return; }
    try {
      const body = readFileSync(file);
      res.writeHead(200, { 'Content-Type': types[extname(file)] || 'application/octet-stream',
                           'Cache-Control': 'no-store' });
      res.end(body);
    } catch {
      res.writeHead(404).end();
    }
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve(server)));
}

function launchChromium(profile) {
  const child = spawn(CHROMIUM, [
    '--headless=new', '--use-angle=swiftshader', '--enable-unsafe-swiftshader', '--no-sandbox',
    '--no-first-run', '--no-default-browser-check', '--mute-audio', '--autoplay-policy=no-user-gesture-required',
    `--user-data-dir=${profile}`, '--remote-debugging-port=0', 'about:blank',
  ], { stdio: ['ignore', 'ignore', 'pipe'] });
  return new Promise((resolve, reject) => {
    let seen = '';
    child.stderr.on('data', (chunk) => {
      seen += chunk;
      const m = /DevTools listening on (ws:\/\/\S+)/.exec(seen);
      if (m) resolve({ child, url: m[1] });
    });
    child.on('exit', (code) => reject(new Error(`chromium exited (${code}) before it listened:\n${seen}`)));
  });
}

// One DevTools connection: calls with replies, and events by name.
class DevTools {
  constructor(ws) {
    this.ws = ws; this.next = 1; this.waiting = new Map(); this.listeners = [];
    ws.onmessage = (event) => {
      const msg = JSON.parse(event.data);
      if (msg.id && this.waiting.has(msg.id)) {
        const { resolve, reject } = this.waiting.get(msg.id);
        this.waiting.delete(msg.id);
        msg.error ? reject(new Error(JSON.stringify(msg.error))) : resolve(msg.result);
      } else if (msg.method) {
        for (const l of this.listeners) l(msg);
      }
    };
  }
  static open(url) {
    const ws = new WebSocket(url);
    return new Promise((resolve, reject) => {
      ws.onopen = () => resolve(new DevTools(ws));
      ws.onerror = () => reject(new Error('no DevTools connection'));
    });
  }
  call(method, params = {}, sessionId) {
    const id = this.next++;
    this.ws.send(JSON.stringify({ id, method, params, sessionId }));
    return new Promise((resolve, reject) => this.waiting.set(id, { resolve, reject }));
  }
  on(listener) { this.listeners.push(listener); }
}

function consoleText(params) {
  return params.args.map((a) => (a.value !== undefined ? String(a.value) : a.description || '')).join(' ');
}

async function main() {
  const server = await serve(siteDir);
  const base = `http://127.0.0.1:${server.address().port}/`;
  const profile = mkdtempSync(join(tmpdir(), 'ovorun-web-test-'));
  const { child, url } = await launchChromium(profile);
  const finish = (code) => {
    server.close();
    child.once('exit', () => {
      // Chromium's helpers may still write to the profile for a moment.
      try { rmSync(profile, { recursive: true, force: true, maxRetries: 5, retryDelay: 200 }); } catch {}
      process.exit(code);
    });
    child.kill('SIGKILL');
  };
  const timer = setTimeout(() => { console.error(`web test: no result within ${TIMEOUT_MS / 1000} s`); finish(1); }, TIMEOUT_MS);

  try {
    const tools = await DevTools.open(url);
    const { targetId } = await tools.call('Target.createTarget', { url: 'about:blank' });
    const { sessionId } = await tools.call('Target.attachToTarget', { targetId, flatten: true });
    const page = (method, params) => tools.call(method, params, sessionId);

    const lines = [];
    let onLine = () => {};
    tools.on((msg) => {
      if (msg.sessionId !== sessionId) return;
      if (msg.method === 'Runtime.consoleAPICalled') {
        const text = consoleText(msg.params);
        lines.push(text);
        console.log(`page: ${text}`);
        onLine(text);
      } else if (msg.method === 'Runtime.exceptionThrown') {
        console.log(`page exception: ${msg.params.exceptionDetails.exception?.description || msg.params.exceptionDetails.text}`);
      }
    });
    const waitFor = (test, what) => new Promise((resolve) => {
      const found = lines.find(test);
      if (found) { resolve(found); return; }
      onLine = (text) => { if (test(text)) { onLine = () => {}; resolve(text); } };
    }).then((line) => { console.log(`web test: ${what}`); return line; });

    await page('Runtime.enable');
    await page('Page.enable');
    // A phone: 390 × 844 CSS pixels at 3 device pixels each, with touch.
    await page('Emulation.setDeviceMetricsOverride', { width: 390, height: 844, deviceScaleFactor: 3, mobile: true });
    await page('Emulation.setTouchEmulationEnabled', { enabled: true, maxTouchPoints: 5 });

    const start = Date.now();
    await page('Page.navigate', { url: `${base}index.html?bot=1&levels=${LEVELS}&seed=1` });
    await waitFor((t) => /^ovorun: state Play\b/.test(t), 'the first level is being played');
    const shot = await page('Page.captureScreenshot', { format: 'png' });
    writeFileSync(screenshotPath, Buffer.from(shot.data, 'base64'));
    console.log(`web test: screenshot of Play written to ${screenshotPath}`);

    const results = [];
    for (let i = 1; i <= LEVELS; ++i) {
      const line = await waitFor((t) => t.startsWith(`ovorun: result ${i}:`) , `level ${i} finished`);
      results.push(line);
    }
    const done = await waitFor((t) => t.startsWith('ovorun: bot done'), 'the bot is done');
    const level = Number(/next level (\d+)/.exec(done)?.[1]);
    const perf = lines.find((t) => t.startsWith('ovorun: speed'));
    console.log(`web test: two levels in ${((Date.now() - start) / 1000).toFixed(1)} s; ${perf || ''}`);

    // A plain visit after a reload: the saved level must come back from the browser's storage.
    lines.length = 0;
    await page('Page.navigate', { url: `${base}index.html` });
    const loaded = await waitFor((t) => t.startsWith('ovorun: loaded level'), 'the page came back');
    const back = Number(/loaded level (\d+)/.exec(loaded)?.[1]);
    if (!(level > 0) || back !== level) throw new Error(`the saved level was ${level}, the reloaded page shows ${back}`);
    console.log(`web test: passed (level ${back} kept across the reload)`);
    clearTimeout(timer);
    finish(0);
  } catch (error) {
    console.error(`web test failed: ${error.message}`);
    finish(1);
  }
}

main();
