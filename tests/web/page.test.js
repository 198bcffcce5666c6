// SPDX-License-Identifier: MIT
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startFleet, signIn, waitFor } = require('./fixture.js');

let fleet;
before(async () => { fleet = await startFleet(); });
after(async () => { if (fleet) await fleet.stop(); });

async function jobState(page) {
  return page.$eval('#job article [data-state]', (e) => e.dataset.state).catch(() => '');
}

// Waits for the job shown on the page to reach state; on a time-out says what the page shows.
async function jobReaches(page, state, timeoutMs = 30000) {
  try {
    await waitFor(async () => (await jobState(page)) === state, 'the job to be ' + state, timeoutMs);
  } catch (e) {
    const shown = await page.$eval('main', (m) => m.innerText).catch(() => '');
    throw new Error(e.message + '; the page shows:\n' + shown);
  }
}

test('an operator signs in, composes, previews and sends, and the sign gets the frame', async () => {
  const page = await fleet.newPage();
  await signIn(page, fleet.url, fleet.token);

  await page.locator('::-p-aria(Type of block)').fill('Jump');
  await page.locator('::-p-aria([name="Wide"][role="checkbox"])').click();
  await page.locator('::-p-aria([name="Centered"][role="checkbox"])').click();
  await page.locator('::-p-aria(Text)').fill('SALE');
  await page.locator('::-p-aria(Add block)').click();
  await page.locator('::-p-aria(Block lines)').click();
  await page.keyboard.press('End');
  await page.keyboard.type('\nPause for 4 seconds.');
  const lines = await page.$eval('#lines', (e) => e.value);
  assert.equal(lines, 'Jump, Wide, Centered, \\SALE\\.\nPause for 4 seconds.');
  await page.waitForFunction(() => document.querySelector('#lineReport .good'));

  await page.locator('::-p-aria(Preview)').click();
  await page.waitForFunction(() => { const i = document.getElementById('preview'); return i.complete && i.naturalWidth > 0; });

  await page.locator('::-p-aria([name="shop"][role="checkbox"])').click();
  await page.locator('::-p-aria(Send)').click();
  await jobReaches(page, 'sent');
  await waitFor(() => fleet.sim.output.text.includes('SALE'), 'the emulator to get the frame');
  await page.close();
});

test('a sign that cannot be reached is shown as failed, with the reason', async () => {
  const page = await fleet.newPage();
  await signIn(page, fleet.url, fleet.token);
  await page.locator('::-p-aria(Block lines)').fill('Scroll \\Closed today\\.');
  await page.locator('::-p-aria([name="broken"][role="checkbox"])').click();
  await page.locator('::-p-aria(Send)').click();
  await jobReaches(page, 'failed', 60000);
  const text = await page.$eval('#job article', (e) => e.textContent);
  assert.match(text, /127\.0\.26\.2/);
  assert.match(text, /refused/i);
  await page.close();
});

test('the other commands have a form each, and the scroll speed reaches the sign', async () => {
  const page = await fleet.newPage();
  await signIn(page, fleet.url, fleet.token);
  const forms = await page.$$eval('#commandForms form', (fs) => fs.map((f) => f.dataset.command));
  assert.deepEqual(forms, ['activate', 'time', 'date', 'static', 'numeric', 'rate', 'preset', 'scroll-speed', 'flash-rate']);
  const before = fleet.sim.output.text.length;
  await page.locator('::-p-aria([name="shop"][role="checkbox"])').click();
  await page.locator('::-p-aria(Speed (0 fastest to 3 slowest))').fill('1');
  await page.locator('::-p-aria(Send scroll speed)').click();
  await jobReaches(page, 'sent');
  await waitFor(() => fleet.sim.output.text.length > before, 'the emulator to get the frame');
  await page.close();
});

test('a wrong token is refused and nothing opens', async () => {
  const context = await fleet.browser.createBrowserContext();
  const page = await context.newPage();
  await page.goto(fleet.url + '/');
  await page.locator('::-p-aria(Token)').fill('not-a-token');
  await page.locator('::-p-aria(Sign in)').click();
  await page.waitForFunction(() => document.getElementById('signInError').textContent !== '');
  assert.equal(await page.$eval('#app', (e) => e.hidden), true);
  const r = await page.evaluate(async () => (await fetch('/api/v1/signs')).status);
  assert.equal(r, 401);
  await context.close();
});

test('a request from another origin is refused, even with the session cookie', async () => {
  const page = await fleet.newPage();
  await signIn(page, fleet.url, fleet.token);
  const cookies = await page.cookies();
  const session = cookies.find((c) => c.httpOnly);
  assert.ok(session, 'the session cookie is HttpOnly');
  assert.equal(session.sameSite, 'Strict');
  assert.equal(await page.evaluate(() => document.cookie.includes('session')), false);

  const cookie = session.name + '=' + session.value;
  const body = JSON.stringify({ lines: ['Scroll \\forged\\.'] });
  // As a forged form post or a script on another site would send it: no anti-forgery token.
  const forged = await fetch(fleet.url + '/api/v1/signs/shop/send', { method: 'POST', body,
    headers: { 'Content-Type': 'application/json', Cookie: cookie, Origin: 'http://127.0.26.9:8080' } });
  assert.equal(forged.status, 403);
  const noToken = await fetch(fleet.url + '/api/v1/signs/shop/send', { method: 'POST', body,
    headers: { 'Content-Type': 'application/json', Cookie: cookie } });
  assert.equal(noToken.status, 403);
  // From a page on another origin, the browser itself holds the cookie back or the bridge refuses.
  const other = await fleet.newPage();
  await other.goto('about:blank');
  const status = await other.evaluate(async (u, b) => {
    try { return (await fetch(u + '/api/v1/signs/shop/send', { method: 'POST', body: b, credentials: 'include',
      headers: { 'Content-Type': 'text/plain' } })).status; } catch (e) { return 'blocked'; }
  }, fleet.url, body);
  assert.notEqual(status, 202);
  assert.equal(fleet.sim.output.text.includes('forged'), false);
  await other.close();
  await page.close();
});

test('signing out ends the session', async () => {
  const page = await fleet.newPage();
  await signIn(page, fleet.url, fleet.token);
  await page.locator('::-p-aria(Sign out)').click();
  await page.waitForSelector('#signIn:not([hidden])');
  assert.equal(await page.evaluate(async () => (await fetch('/api/v1/signs')).status), 401);
  await page.reload();
  await page.waitForSelector('#signIn:not([hidden])');
  await page.close();
});

test('at phone width nothing is cut off', async () => {
  const page = await fleet.newPage();
  await page.setViewport({ width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await signIn(page, fleet.url, fleet.token);
  await page.waitForFunction(() => document.querySelectorAll('#signRows tr').length === 2);
  assert.match(await page.$eval('#groupList', (e) => e.textContent), /Group front shop \(tcp 127\.0\.26\.1:\d+\): .*; broken \(tcp 127\.0\.26\.2:9\)/);
  const overflow = await page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    const wide = [];
    for (const e of document.querySelectorAll('#app *, header *')) {
      const r = e.getBoundingClientRect();
      if (r.width > 0 && (r.right > width + 0.5 || r.left < -0.5)) wide.push(e.tagName + '#' + e.id + ' ' + Math.round(r.right));
    }
    return { scroll: document.documentElement.scrollWidth, width, wide };
  });
  assert.deepEqual(overflow.wide, []);
  assert.ok(overflow.scroll <= overflow.width, 'no sideways scrolling');
  await page.screenshot({ path: require('node:path').join(process.env.VELMAR_SHOT_DIR || fleet.dir, 'phone.png'), fullPage: true });
  await page.close();
});
