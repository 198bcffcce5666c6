// SPDX-License-Identifier: MIT
// Real parts for the page's tests: the sign emulator on loopback, the bridge process with its
// own configuration, state folder and token, and headless Chromium.
'use strict';
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const puppeteer = require('puppeteer-core');

const BIN = process.env.VELMAR_BIN_DIR;

// Starts a program and resolves once a line of its output matches `ready`.
function startProcess(file, args, env, ready, timeoutMs = 15000) {
  const child = spawn(file, args, { env: { ...process.env, ...env }, stdio: ['ignore', 'pipe', 'pipe'] });
  const output = { text: '' };
  const onData = (d) => { output.text += d.toString(); };
  child.stdout.on('data', onData);
  child.stderr.on('data', onData);
  return new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error(file + ' did not get ready:\n' + output.text)), timeoutMs);
    const poll = setInterval(() => {
      const m = output.text.match(ready);
      if (m) { clearTimeout(timer); clearInterval(poll); resolve({ child, output, match: m }); }
    }, 25);
    child.on('exit', (code) => { clearTimeout(timer); clearInterval(poll); reject(new Error(file + ' ended with ' + code + ':\n' + output.text)); });
  });
}

async function waitFor(predicate, what, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  while (Date.now() < end) {
    if (await predicate()) return;
    await new Promise((r) => setTimeout(r, 50));
  }
  throw new Error('timed out waiting for ' + what);
}

// One bridge with two signs: `shop` on the emulator, `broken` on a loopback port nobody listens on.
async function startFleet() {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmar-web-'));
  const env = { XDG_CONFIG_HOME: path.join(dir, 'config'), XDG_STATE_HOME: path.join(dir, 'state'),
                XDG_RUNTIME_DIR: path.join(dir, 'run') };
  for (const d of Object.values(env)) fs.mkdirSync(d, { recursive: true, mode: 0o700 });

  const sim = await startProcess(path.join(BIN, 'velmar-signsim'), ['--tcp', '127.0.26.1:0', '--json'], env,
    /127\.0\.26\.1:(\d+)/);
  const simPort = sim.match[1];

  const config = path.join(dir, 'bridge.ini');
  fs.writeFileSync(config, [
    '[Sign shop]', 'Route=tcp 127.0.26.1:' + simPort, 'Address=1', '',
    '[Sign broken]', 'Route=tcp 127.0.26.2:9', 'Address=2', '',
    '[Group front]', 'Signs=shop, broken', ''].join('\n'));
  const state = path.join(dir, 'bridgestate');
  const bridgeArgs = ['--config', config, '--state', state];
  const token = execFileSync(path.join(BIN, 'velmar-bridge'), [...bridgeArgs, 'token', 'add', 'web', '--all'],
    { env: { ...process.env, ...env } }).toString().trim().split('\n').pop().trim();
  const bridge = await startProcess(path.join(BIN, 'velmar-bridge'), [...bridgeArgs, '--listen', '127.0.26.1:0'], env,
    /https?:\/\/127\.0\.26\.1:(\d+)/);
  const url = 'http://127.0.26.1:' + bridge.match[1];

  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.VELMAR_CHROMIUM, args,
    userDataDir: fs.mkdtempSync(path.join(dir, 'chromium-')) });

  // Each test its own browser context: no cookie of one test's session reaches another.
  async function newPage() {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.once('close', () => context.close().catch(() => {}));
    return page;
  }
  async function stop() {
    await browser.close().catch(() => {});
    for (const p of [bridge.child, sim.child]) p.kill('SIGTERM');
    fs.rmSync(dir, { recursive: true, force: true });
  }
  return { dir, url, token, sim, bridge, browser, newPage, stop };
}

async function signIn(page, url, token) {
  // What the page says goes with the test's output, to read when a test fails.
  page.on('pageerror', (e) => console.error('page error: ' + e.message));
  page.on('console', (m) => { if (m.type() === 'error') console.error('page console: ' + m.text()); });
  await page.goto(url + '/');
  await page.locator('::-p-aria(Token)').fill(token);
  await page.locator('::-p-aria(Sign in)').click();
  await page.waitForSelector('#app:not([hidden])');
}

module.exports = { startFleet, signIn, waitFor };
