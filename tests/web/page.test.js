// SPDX-License-Identifier: MIT
'use strict';
const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { startFleet, signIn, waitFor, watchConsole } = require('./fixture.js');

let fleet;
before(async () => { fleet = await startFleet(); });
after(async () => { if (fleet) await fleet.stop(); });

async function jobState(page) {
  return page.$eval('#job article [data-state]', (e) => e.dataset.state).catch(() => '');
}

// Waits for the newest job shown on the page to reach state; on a time-out says what the page shows.
async function jobReaches(page, state, timeoutMs = 30000) {
  try {
    await waitFor(async () => (await jobState(page)) === state, 'the job to be ' + state, timeoutMs);
  } catch (e) {
    const shown = await page.$eval('main', (m) => m.innerText).catch(() => '');
    throw new Error(e.message + '; the page shows:\n' + shown);
  }
}

// The messages the emulator decoded since `from` characters of its output.
function framesSince(from) {
  return fleet.sim.output.text.slice(from).split('\n').filter((l) => l.startsWith('{')).map((l) => JSON.parse(l));
}

// Waits for fn to hold in the page; on a time-out says what the page shows.
async function shows(page, fn, what, arg) {
  try {
    await page.waitForFunction(fn, { timeout: 20000 }, arg);
  } catch (e) {
    throw new Error('timed out waiting for ' + what + '; the page shows:\n' + await page.$eval('main', (m) => m.innerText).catch(() => ''));
  }
}

async function choose(page, name) {
  await page.locator('::-p-aria([name="' + name + '"][role="checkbox"])').click();
}

test('an operator signs in, composes, previews and sends, and the sign gets the frame', async () => {
  const page = await fleet.newPage();
  await signIn(page, fleet.url, fleet.token);
  // The focus moves into the page, not back to the body.
  assert.equal(await page.evaluate(() => document.activeElement.id), 'fleetTitle');

  await page.locator('::-p-aria(Type of block)').fill('Jump');
  await page.locator('::-p-aria([name="Wide"][role="checkbox"])').click();
  await page.locator('::-p-aria([name="Centered"][role="checkbox"])').click();
  await page.locator('::-p-aria(Text)').fill('SALE');
  await page.keyboard.press('Enter'); // adds the block, as Add block does
  await page.locator('::-p-aria(Type of block)').fill('Pause');
  await page.locator('::-p-aria(Seconds)').fill('4');
  await page.locator('::-p-aria(Add block)').click();
  assert.equal(await page.$eval('#lines', (e) => e.value), 'Jump, Wide, Centered, \\SALE\\.\nPause for 4 seconds.');
  await page.waitForFunction(() => document.querySelector('#lineReport .good'));

  // Busy from the click on, until the picture is there.
  const busy = await page.$eval('#previewButton', (b) => { b.click(); return [b.disabled, b.textContent, document.getElementById('previewBox').getAttribute('aria-busy')]; });
  assert.deepEqual(busy, [true, 'Making the preview…', 'true']);
  await page.waitForFunction(() => { const i = document.getElementById('preview'); return i.complete && i.naturalWidth > 0; });
  assert.equal(await page.$eval('#previewButton', (b) => b.disabled), false);
  // A change to the lines marks the preview as out of date.
  await page.locator('::-p-aria(Block lines)').click();
  await page.keyboard.press('End');
  await page.keyboard.type('\nScroll \\MORE\\.');
  assert.match(await page.$eval('#previewCaption', (e) => e.textContent), /out of date/i);

  await choose(page, 'shop');
  const from = fleet.sim.output.text.length;
  await page.locator('::-p-aria(Send)').click();
  await jobReaches(page, 'sent');
  await waitFor(() => framesSince(from).some((f) => f.lines && f.lines.join().includes('SALE')), 'the emulator to get the frame');
  await page.close();
});

test('a sign at address 2 gets the message at its own address, alone and in a group', async () => {
  const page = await fleet.newPage();
  await signIn(page, fleet.url, fleet.token);
  assert.equal(await page.$eval('#optAddress', (e) => e.value), '', 'no address is filled in');
  for (const [target, text] of [['counter', 'ALONE'], ['Group tills', 'GROUPED']]) {
    await page.locator('::-p-aria(Block lines)').fill('Scroll \\' + text + '\\.');
    await page.locator('::-p-aria(Select none)').click();
    await choose(page, target);
    const from = fleet.sim.output.text.length;
    await page.locator('::-p-aria(Send)').click();
    await jobReaches(page, 'sent');
    await waitFor(() => framesSince(from).some((f) => f.lines && f.lines.join().includes(text)), 'the emulator to get ' + text);
    const frame = framesSince(from).find((f) => f.lines && f.lines.join().includes(text));
    assert.equal(frame.address, 2, target);
  }
  // After a reload a recent job opens to its per-address results.
  await page.reload();
  await page.waitForSelector('#recentRows button');
  assert.equal(await page.$$eval('#job article', (a) => a.length), 0);
  await page.locator('::-p-aria(send to group tills)').click();
  await shows(page, () => /counter \(tcp 127\.0\.26\.1:\d+\): sent at/.test(document.querySelector('#job article')?.textContent), 'the opened job');
  // The command forms fill in no address either.
  const filled = await page.$$eval('#commandForms input[name=address]', (es) => es.filter((e) => e.value !== '').map((e) => e.id));
  assert.deepEqual(filled, []);
  await page.close();
});

test('a double click and a repeated Enter are one job each', async () => {
  const page = await fleet.newPage();
  await signIn(page, fleet.url, fleet.token);
  await choose(page, 'shop');
  await page.locator('::-p-aria(Block lines)').fill('Scroll \\ONCE\\.');
  await page.waitForFunction(() => document.querySelector('#lineReport .good'));
  const before = (await fleet.jobs()).length;
  const send = await page.$('#sendButton');
  await send.click({ count: 2 });
  await send.click();
  await send.click();
  await jobReaches(page, 'sent');
  assert.equal((await fleet.jobs()).length, before + 1, 'one message job');

  await page.focus('#cmd-activate-number');
  for (let i = 0; i < 3; i++) await page.keyboard.press('Enter');
  await waitFor(async () => (await fleet.jobs()).length > before + 1, 'the activate job');
  await jobReaches(page, 'sent');
  const jobs = await fleet.jobs();
  assert.equal(jobs.filter((j) => j.command === 'activate').length, 1, 'one activate job');
  await page.close();
});

test('a line that does not read blocks Preview and Send with its reason, and the builder says what it changes', async () => {
  const page = await fleet.newPage();
  await signIn(page, fleet.url, fleet.token);
  // The builder offers only the pauses the sign takes.
  const seconds = await page.$$eval('#pauseSeconds option', (os) => os.map((o) => Number(o.value)));
  assert.deepEqual(seconds, Array.from({ length: 30 }, (_, i) => 2 * i + 2));
  await page.locator('::-p-aria(Text)').fill('A\\B');
  assert.match(await page.$eval('#textNote', (e) => (e.hidden ? '' : e.textContent)), /written as \//);
  await page.locator('::-p-aria(Add block)').click();
  assert.equal(await page.$eval('#lines', (e) => e.value), 'Scroll \\A/B\\.');

  await choose(page, 'shop');
  const before = (await fleet.jobs()).length;
  for (const [line, why] of [['Pause for 7 seconds.', /Line 2 .*even number of seconds from 2 to 60/],
                             ['Scroll \\A\u0012B\\.', /Line 2 .*U\+0012/]]) {
    await page.$eval('#lines', (e, l) => { e.value = 'Scroll \\OK\\.\n' + l; e.dispatchEvent(new Event('input')); }, line);
    await page.locator('::-p-aria(Send)').click();
    await page.waitForFunction(() => /nothing was sent/.test(document.getElementById('composeError').textContent));
    assert.match(await page.$eval('#lineReport', (e) => e.textContent), why);
    await page.locator('::-p-aria(Preview)').click();
    await page.waitForFunction(() => /nothing was previewed/.test(document.getElementById('composeError').textContent));
    assert.equal(await page.$eval('#previewBox', (e) => e.hidden), true);
  }
  assert.equal((await fleet.jobs()).length, before, 'nothing sent');
  await page.close();
});

test('a refusal is said once, at its field, in the form\'s words', async () => {
  const page = await fleet.newPage();
  await signIn(page, fleet.url, fleet.token);
  // The forms take their ranges and what a field left out comes to from the bridge's model.
  await page.waitForFunction(() => document.querySelector('#cmd-numeric-address').max === '999');
  assert.deepEqual(await page.$eval('#cmd-static-width', (e) => [e.min, e.max, e.value]), ['1', '99', '20']);
  assert.deepEqual(await page.$eval('#cmd-scroll-speed-speed', (e) => [e.min, e.max]), ['0', '3']);
  await choose(page, 'Group front');
  await page.locator('::-p-aria(Block lines)').fill('Scroll \\X\\.');
  await page.locator('#messageOptions summary').click();
  await page.locator('::-p-aria(Message number)').fill('300');
  await page.locator('::-p-aria(Send)').click();
  await page.waitForSelector('#optNumber-error');
  const at = await page.$eval('#optNumber-error', (e) => e.textContent);
  assert.equal(at, '"Message number" takes a whole number from 0 to 99, not "300"');
  assert.equal(await page.$eval('#optNumber', (e) => e.getAttribute('aria-invalid')), 'true');
  assert.equal(await page.$eval('#composeError', (e) => e.textContent), '');

  await page.locator('::-p-aria(Select none)').click();
  await choose(page, 'shop');
  await page.locator('::-p-aria(Lines (one a line))').fill('X'.repeat(55));
  await page.locator('::-p-aria(Send static message)').click();
  await page.waitForSelector('#cmd-static-text-error');
  const text = await page.$eval('#cmd-static-text-error', (e) => e.textContent);
  assert.equal(text, 'Line 1 has 55 characters; the display takes 20 ("Width", 1 to 99)');
  const all = await page.$eval('form[data-command=static]', (f) => f.innerText);
  assert.equal(all.split('55 characters').length, 2, 'said once');

  // A message over the bridge's size limit says how much of it would fit.
  await page.$eval('#lines', (e) => { e.value = Array(3000).fill('Scroll \\' + 'A'.repeat(100) + '\\.').join('\n'); e.dispatchEvent(new Event('input')); });
  await page.locator('::-p-aria(Send)').click();
  await page.waitForSelector('#lines-error');
  assert.match(await page.$eval('#lines-error', (e) => e.textContent), /too large for the bridge.*About \d+ of its 3000 lines would fit/);
  await page.close();
});

test('signing out leaves nothing for the next person', async () => {
  const page = await fleet.newPage();
  await signIn(page, fleet.url, fleet.token);
  await choose(page, 'shop');
  await page.locator('::-p-aria(Block lines)').fill('Scroll \\SECRET DRAFT\\.');
  await page.locator('::-p-aria(Send)').click();
  await jobReaches(page, 'sent');
  await page.waitForFunction(() => document.querySelectorAll('#recentRows tr').length > 0);
  await page.locator('::-p-aria(Sign out)').click();
  await page.waitForSelector('#signIn:not([hidden])');
  assert.equal(await page.evaluate(async () => (await fetch('/api/v1/signs')).status), 401);

  // desk reaches counter only.
  await signIn(page, fleet.url, fleet.deskToken, { load: false });
  await page.waitForFunction(() => document.querySelectorAll('#signRows tr').length === 1);
  const left = await page.evaluate(() => ({
    lines: document.getElementById('lines').value, jobs: document.querySelectorAll('#job article').length,
    text: document.querySelector('main').innerText }));
  assert.equal(left.lines, '');
  assert.equal(left.jobs, 0);
  assert.doesNotMatch(left.text, /shop|SECRET/);
  await page.reload();
  await page.waitForSelector('#app:not([hidden])');
  await page.close();
});

test('a refresh writes only what changed: no row is replaced, no click or selection is lost', async () => {
  const page = await fleet.newPage();
  const answers = [];
  page.on('response', (r) => { if (r.url().endsWith('/api/v1/signs')) answers.push(r.status()); });
  await signIn(page, fleet.url, fleet.token);
  await page.waitForFunction(() => document.querySelectorAll('#signRows tr').length === 3);
  // Real mouse clicks on a box while the page refreshes by itself: every one counts.
  const box = await page.$('::-p-aria([name="broken"][role="checkbox"])');
  const at = answers.length;
  let clicks = 0;
  while (answers.length < at + 2) { await box.click(); clicks++; await new Promise((r) => setTimeout(r, 40)); }
  assert.equal(await box.evaluate((e) => e.checked), clicks % 2 === 1, clicks + ' clicks');
  assert.ok(answers.slice(at).every((s) => s === 304), 'unchanged answers are 304: ' + answers.join(' '));

  // A send from elsewhere changes one row's result: that text changes; the rows, a selection in
  // the table and the job card's live region stay as they are.
  await page.evaluate(() => {
    window.rowsBefore = [...document.querySelectorAll('#signRows tr')];
    window.liveWrites = 0;
    new MutationObserver((ms) => { window.liveWrites += ms.length; }).observe(document.getElementById('job'), { subtree: true, childList: true, characterData: true });
    getSelection().selectAllChildren(document.querySelector('#signRows tr:nth-child(3) td.route'));
  });
  const r = await fetch(fleet.url + '/api/v1/signs/shop/send', { method: 'POST', body: JSON.stringify({ lines: ['Scroll \\TICK\\.'] }),
    headers: { Authorization: 'Bearer ' + fleet.token, 'Content-Type': 'application/json' } });
  assert.equal(r.status, 202);
  const { job } = await r.json();
  await page.waitForFunction((id) => [...document.querySelectorAll('#recentRows button')].some((b) => b.title.includes(id)) &&
    /^sent/.test(document.querySelector('#signRows tr td.last').textContent), { timeout: 20000 }, job);
  const after = await page.evaluate(() => ({
    same: [...document.querySelectorAll('#signRows tr')].every((r, i) => r === window.rowsBefore[i]),
    selected: getSelection().toString(), writes: window.liveWrites }));
  assert.equal(after.same, true);
  assert.match(after.selected, /127\.0\.26\.2:9/);
  assert.equal(after.writes, 0, 'nothing in the live region changed');

  // A retried send says that it failed, when it is tried again and how many tries are left, and
  // its card is not rewritten while that stays so.
  await page.locator('::-p-aria(Select none)').click();
  await choose(page, 'broken');
  await page.locator('::-p-aria(Block lines)').fill('Scroll \\RETRY\\.');
  await page.locator('::-p-aria(Send)').click();
  await shows(page, () => /try 1 failed \(.*refused.*\); trying again at .*; 3 tries left/i.test(document.querySelector('#job article')?.textContent), 'the retry');
  assert.match(await page.$eval('#signRows tr:nth-child(3) td.last', (e) => e.textContent), /^now try 1 failed/);
  const writes = await page.evaluate(async () => {
    window.liveWrites = 0;
    await new Promise((r) => setTimeout(r, 2000));
    return window.liveWrites;
  });
  assert.equal(writes, 0, 'the card stays as it is between polls');
  await page.close();
});

test('a wrong token is refused and nothing opens; a signed-out load logs no error', async () => {
  const context = await fleet.browser.createBrowserContext();
  const page = await context.newPage();
  const errors = watchConsole(page);
  await page.goto(fleet.url + '/');
  await page.waitForSelector('#signIn:not([hidden])');
  assert.deepEqual(errors, []);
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

test('at phone width nothing is cut off', async () => {
  const page = await fleet.newPage();
  await page.setViewport({ width: 360, height: 740, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
  await signIn(page, fleet.url, fleet.token);
  await page.waitForFunction(() => document.querySelectorAll('#signRows tr').length === 3);
  for (const d of await page.$$('#groupRows details')) await d.evaluate((e) => { e.open = true; });
  assert.match(await page.$eval('#groupRows', (e) => e.textContent), /Group front.*shop \(tcp 127\.0\.26\.1:\d+\):.*broken \(tcp 127\.0\.26\.2:9\):/);
  const overflow = await page.evaluate(() => {
    const width = document.documentElement.clientWidth;
    const wide = [];
    for (const e of document.querySelectorAll('#app *, header *')) {
      const r = e.getBoundingClientRect();
      if (r.width > 0 && (r.right > width + 0.5 || r.left < -0.5) && !e.closest('.skip')) wide.push(e.tagName + '#' + e.id + ' ' + Math.round(r.right));
    }
    return { scroll: document.documentElement.scrollWidth, width, wide };
  });
  assert.deepEqual(overflow.wide, []);
  assert.ok(overflow.scroll <= overflow.width, 'no sideways scrolling');
  await page.screenshot({ path: require('node:path').join(process.env.VELMAR_SHOT_DIR || fleet.dir, 'phone.png'), fullPage: true });
  await page.close();
});

// Last: it restarts the bridge.
test('while the bridge is away the page says so, and the draft outlives a restart', async () => {
  const page = await fleet.newPage();
  await signIn(page, fleet.url, fleet.token);
  await page.waitForFunction(() => document.querySelectorAll('#signRows tr').length === 3);
  await page.locator('::-p-aria(Block lines)').fill('Scroll \\KEEP ME\\.');
  await fleet.stopBridge();
  await page.waitForFunction(() => /Reconnecting/.test(document.getElementById('connection').textContent), { timeout: 15000 });
  assert.equal(await page.$eval('#fleetStale', (e) => e.hidden), false, 'the table is marked as not current');
  await fleet.startBridge();
  // Sessions end with the bridge; the same token signs in again and finds the draft.
  await page.waitForSelector('#signIn:not([hidden])', { timeout: 15000 });
  assert.equal(await page.$eval('#connection', (e) => e.hidden), true);
  await signIn(page, fleet.url, fleet.token, { load: false });
  assert.equal(await page.$eval('#lines', (e) => e.value), 'Scroll \\KEEP ME\\.');
  await page.close();
});
