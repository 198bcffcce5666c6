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

// One bridge: `shop` (address 1) and `counter` (address 2) on the emulator, `broken` on a loopback
// port nobody listens on, and two groups. With extraSigns, that many more signs on ports nobody
// listens on, in groups of ten. A second token, `desk`, reaches `counter` only.
async function startFleet({ extraSigns = 0 } = {}) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'velmar-web-'));
  const env = { XDG_CONFIG_HOME: path.join(dir, 'config'), XDG_STATE_HOME: path.join(dir, 'state'),
                XDG_RUNTIME_DIR: path.join(dir, 'run') };
  for (const d of Object.values(env)) fs.mkdirSync(d, { recursive: true, mode: 0o700 });

  const sim = await startProcess(path.join(BIN, 'velmar-signsim'), ['--tcp', '127.0.26.1:0', '--json'], env,
    /127\.0\.26\.1:(\d+)/);
  const simPort = sim.match[1];

  const config = path.join(dir, 'bridge.ini');
  const lines = [
    '[Sign shop]', 'Route=tcp 127.0.26.1:' + simPort, 'Address=1', '',
    '[Sign counter]', 'Route=tcp 127.0.26.1:' + simPort, 'Address=2', '',
    '[Sign broken]', 'Route=tcp 127.0.26.2:9', 'Address=2', '',
    '[Group front]', 'Signs=shop, broken', '',
    '[Group tills]', 'Signs=counter', ''];
  for (let i = 0; i < extraSigns; i++) {
    lines.push('[Sign hall-' + String(i).padStart(3, '0') + ']', 'Route=tcp 127.0.27.' + (1 + (i % 200)) + ':9', 'Address=' + (i % 100), '');
  }
  for (let g = 0; g * 10 < extraSigns; g++) {
    const members = [];
    for (let i = g * 10; i < Math.min(extraSigns, g * 10 + 10); i++) members.push('hall-' + String(i).padStart(3, '0'));
    lines.push('[Group floor-' + g + ']', 'Signs=' + members.join(', '), '');
  }
  fs.writeFileSync(config, lines.join('\n'));
  const state = path.join(dir, 'bridgestate');
  const bridgeArgs = ['--config', config, '--state', state];
  const addToken = (name, ...scope) => execFileSync(path.join(BIN, 'velmar-bridge'), [...bridgeArgs, 'token', 'add', name, ...scope],
    { env: { ...process.env, ...env } }).toString().trim().split('\n').pop().trim();
  const token = addToken('web', '--all');
  const deskToken = addToken('desk', '--signs', 'counter');
  const startBridge = (listen) => startProcess(path.join(BIN, 'velmar-bridge'), [...bridgeArgs, '--listen', listen], env,
    /https?:\/\/127\.0\.26\.1:(\d+)/);
  const fleet = { dir, token, deskToken, sim };
  fleet.bridge = await startBridge('127.0.26.1:0');
  const port = fleet.bridge.match[1];
  fleet.url = 'http://127.0.26.1:' + port;
  // The same bridge again on the same port, as after a restart: sessions are gone, jobs are kept.
  fleet.stopBridge = async () => {
    const child = fleet.bridge.child;
    const ended = new Promise((r) => child.once('exit', r));
    child.kill('SIGTERM');
    await ended;
  };
  fleet.startBridge = async () => { fleet.bridge = await startBridge('127.0.26.1:' + port); };

  const args = ['--headless=new', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid && process.getuid() === 0) args.push('--no-sandbox');
  const browser = await puppeteer.launch({ executablePath: process.env.VELMAR_CHROMIUM, args,
    userDataDir: fs.mkdtempSync(path.join(dir, 'chromium-')) });
  fleet.browser = browser;

  // Each test its own browser context: no cookie of one test's session reaches another.
  fleet.newPage = async () => {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    page.once('close', () => context.close().catch(() => {}));
    return page;
  };
  fleet.stop = async () => {
    await browser.close().catch(() => {});
    for (const p of [fleet.bridge.child, sim.child]) p.kill('SIGTERM');
    fs.rmSync(dir, { recursive: true, force: true });
  };
  // The jobs the bridge holds, newest first, as the API gives them.
  fleet.jobs = async () => {
    const r = await fetch(fleet.url + '/api/v1/jobs?limit=500', { headers: { Authorization: 'Bearer ' + token } });
    return (await r.json()).jobs;
  };
  return fleet;
}

// What the page says goes with the test's output, to read when a test fails; errors are kept.
function watchConsole(page) {
  if (page.consoleErrors) return page.consoleErrors;
  page.consoleErrors = [];
  page.on('pageerror', (e) => { page.consoleErrors.push(e.message); console.error('page error: ' + e.message); });
  page.on('console', (m) => { if (m.type() === 'error') { page.consoleErrors.push(m.text()); console.error('page console: ' + m.text()); } });
  return page.consoleErrors;
}

async function signIn(page, url, token, { load = true } = {}) {
  watchConsole(page);
  if (load) await page.goto(url + '/');
  await page.waitForSelector('#signIn:not([hidden])');
  await page.locator('::-p-aria(Token)').fill(token);
  await page.locator('::-p-aria(Sign in)').click();
  await page.waitForFunction(() => !document.getElementById('app').hidden ||
    (document.getElementById('signInError').textContent && !document.getElementById('signInButton').disabled));
  const refused = await page.$eval('#app', (e) => (e.hidden ? document.getElementById('signInError').textContent : ''));
  if (refused) throw new Error('sign-in refused: ' + refused);
}

module.exports = { startFleet, signIn, waitFor, watchConsole };
