// SPDX-License-Identifier: MIT
// The page with a fleet of two hundred signs, and its accessibility in every state it shows.
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const { startFleet, signIn } = require('./fixture.js');

let fleet;
before(async () => { fleet = await startFleet({ extraSigns: 200 }); });
after(async () => { if (fleet) await fleet.stop(); });

const SIGNS = 203;

async function drawn(page) {
  await page.waitForFunction((n) => document.querySelectorAll('#signRows tr').length === n, {}, SIGNS);
}

test('with 200 signs: a filter, select all, a count, Send beside the choice and a skip link', async (t) => {
  const page = await fleet.newPage();
  await page.setViewport({ width: 1280, height: 800 });
  await page.goto(fleet.url + '/');
  // How long from Sign in to the drawn table, for the record: speed is the benchmarks' business.
  await page.evaluate((n) => {
    window.longTasks = 0;
    new PerformanceObserver((l) => { window.longTasks += l.getEntries().length; }).observe({ type: 'longtask' });
    document.getElementById('signInForm').addEventListener('submit', () => { window.signInAt = performance.now(); });
    new MutationObserver(() => {
      if (!window.drawnAt && document.querySelectorAll('#signRows tr').length === n)
        requestAnimationFrame(() => { window.drawnAt = performance.now(); });
    }).observe(document.getElementById('signRows'), { childList: true });
  }, SIGNS);
  await signIn(page, fleet.url, fleet.token, { load: false });
  await drawn(page);
  await page.waitForFunction(() => window.drawnAt);
  t.diagnostic('table drawn ' + Math.round(await page.evaluate(() => window.drawnAt - window.signInAt)) + ' ms after Sign in; long tasks: ' +
    await page.evaluate(() => window.longTasks));

  await page.locator('::-p-aria(Filter)').fill('hall-01');
  const shown = await page.$$eval('#signRows tr:not([hidden])', (rs) => rs.map((r) => r.querySelector('label').textContent));
  assert.deepEqual(shown, Array.from({ length: 10 }, (_, i) => 'hall-01' + i));
  await page.locator('::-p-aria(Select all)').click();
  assert.equal(await page.$eval('#chosen', (e) => e.textContent), '10 of 203 signs chosen.');
  assert.equal(await page.$eval('#sendTo', (e) => e.textContent), 'to 10 signs');
  // Send is in view beside the choice, without scrolling.
  const send = await page.$eval('#sendButton', (b) => { const r = b.getBoundingClientRect(); return { top: r.top, bottom: r.bottom, height: innerHeight, scrolled: scrollY }; });
  assert.ok(send.bottom <= send.height && send.scrolled === 0, JSON.stringify(send));
  // The page is no taller than a few screens.
  assert.ok(await page.evaluate(() => document.documentElement.scrollHeight) < 4000);

  // Select none clears what the filter shows; a group folds open to its signs.
  await page.locator('::-p-aria(Filter)').click({ count: 3 });
  await page.keyboard.press('Backspace');
  await page.locator('::-p-aria(Select none)').click();
  assert.equal(await page.$eval('#chosen', (e) => e.textContent), 'No sign chosen.');
  assert.equal(await page.$eval('#groupRows details', (d) => d.open), false);
  await (await page.$('#groupRows summary')).click();
  assert.match(await page.$eval('#groupRows details', (d) => d.textContent), /shop \(tcp .*\): .*broken/);

  // From the top of the page, a few Tabs reach the skip link, which leads past the 200 boxes.
  await page.evaluate(() => window.scrollTo(0, 0));
  await page.click('header h1');
  let presses = 0;
  while (presses < 5 && !(await page.evaluate(() => document.activeElement.classList.contains('skip')))) { await page.keyboard.press('Tab'); presses++; }
  assert.ok(presses < 5, 'the skip link comes first');
  await page.keyboard.press('Enter');
  await page.keyboard.press('Tab');
  assert.equal(await page.evaluate(() => document.activeElement.id), 'kind');
  await page.close();
});

// Every state the page shows, light and dark, at desk and phone widths.
test('axe finds nothing in any state, light or dark, at 1280 and 390 px', async () => {
  const axe = fs.readFileSync(require.resolve('axe-core/axe.min.js'), 'utf8');
  const check = async (page, state) => {
    await page.evaluate(axe);
    const found = await page.evaluate(async () => (await window.axe.run(document, { resultTypes: ['violations'] })).violations
      .map((v) => v.id + ': ' + v.nodes.map((n) => n.target.join(' ')).slice(0, 3).join(', ')));
    assert.deepEqual(found, [], state);
  };
  for (const width of [1280, 390]) for (const scheme of ['light', 'dark']) {
    const where = width + ' px ' + scheme;
    const page = await fleet.newPage();
    await page.setViewport({ width, height: 800 });
    await page.emulateMediaFeatures([{ name: 'prefers-color-scheme', value: scheme }]);
    await page.goto(fleet.url + '/');
    await page.waitForSelector('#signIn:not([hidden])');
    await check(page, 'signed out, ' + where);
    await page.locator('::-p-aria(Token)').fill('wrong');
    await page.locator('::-p-aria(Sign in)').click();
    await page.waitForFunction(() => document.getElementById('signInError').textContent);
    await check(page, 'a wrong token, ' + where);

    await signIn(page, fleet.url, fleet.token, { load: false });
    await drawn(page);
    await check(page, 'signed in, ' + where);
    // A line that does not read, a refusal at its field, a job under way, an open group, a
    // preview and the recent jobs.
    await page.locator('::-p-aria([name="shop"][role="checkbox"])').click();
    await page.locator('::-p-aria(Block lines)').fill('Pause for 7 seconds.');
    await page.locator('::-p-aria(Send)').click();
    await page.waitForFunction(() => document.getElementById('composeError').textContent);
    await check(page, 'a line that does not read, ' + where);
    await page.locator('::-p-aria(Block lines)').fill('Scroll \\A11Y\\.');
    await page.locator('#messageOptions summary').click();
    await page.locator('::-p-aria(Message number)').fill('300');
    await page.locator('::-p-aria(Send)').click();
    await page.waitForSelector('#optNumber-error');
    await check(page, 'a refusal at its field, ' + where);
    await page.locator('::-p-aria(Message number)').fill('1');
    await page.locator('::-p-aria(Preview)').click();
    await page.waitForFunction(() => !document.getElementById('previewBox').hidden);
    await page.locator('::-p-aria(Send)').click();
    await page.waitForSelector('#job article');
    await (await page.$('#groupRows summary')).click();
    await page.waitForFunction(() => document.querySelectorAll('#recentRows tr').length > 0);
    await check(page, 'a job, a preview, an open group and recent jobs, ' + where);
    await page.close();
  }
});
