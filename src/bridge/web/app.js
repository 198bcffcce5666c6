// SPDX-License-Identifier: MIT
// The page speaks only to the bridge that served it; every change carries the session's
// anti-forgery token, which a page from another origin cannot read.
'use strict';

const state = { csrf: '', signs: [], groups: [], jobs: [], followed: new Map(), timer: 0 };
const $ = (id) => document.getElementById(id);

async function api(method, path, body, accept) {
  const headers = { 'Accept': accept || 'application/json' };
  if (method !== 'GET') headers['X-CSRF-Token'] = state.csrf;
  let payload;
  if (body !== undefined) { headers['Content-Type'] = 'application/json'; payload = JSON.stringify(body); }
  const r = await fetch(path, { method, headers, body: payload, credentials: 'same-origin', cache: 'no-store' });
  if (r.status === 401 && path !== '/api/v1/session') { showSignIn('Your session has ended. Sign in again.'); throw new Error('signed out'); }
  return r;
}

async function reasonOf(r) {
  try {
    const j = await r.json();
    if (j.error) return j.error + (Array.isArray(j.reasons) && j.reasons.length ? '\n' + j.reasons.join('\n') : '');
    if (Array.isArray(j.reasons)) return j.reasons.join('\n');
  } catch (e) { /* not JSON */ }
  return 'The bridge answered ' + r.status + ' ' + r.statusText + '.';
}

function el(tag, attrs, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs || {})) {
    if (k === 'text') e.textContent = v; else if (v === true) e.setAttribute(k, ''); else if (v !== false && v != null) e.setAttribute(k, v);
  }
  for (const c of children) if (c != null) e.append(c);
  return e;
}

// ---- signing in and out ----
function showSignIn(message) {
  clearInterval(state.timer);
  state.csrf = '';
  $('app').hidden = true; $('who').hidden = true; $('signIn').hidden = false;
  $('signInError').textContent = message || '';
  if (!$('token').value) $('token').focus();
}

function showApp(name) {
  $('signIn').hidden = true; $('app').hidden = false; $('who').hidden = false;
  $('whoName').textContent = name ? 'Signed in as ' + name : '';
  refreshFleet();
  refreshRecent();
  clearInterval(state.timer);
  state.timer = setInterval(() => { refreshFleet(); refreshRecent(); }, 3000);
}

$('signInForm').addEventListener('submit', async (ev) => {
  ev.preventDefault();
  const button = $('signInButton');
  button.disabled = true;
  $('signInError').textContent = '';
  try {
    const r = await api('POST', '/api/v1/session', { token: $('token').value });
    if (!r.ok) { $('signInError').textContent = r.status === 401 ? 'That token is not known here.' : await reasonOf(r); return; }
    const j = await r.json();
    state.csrf = j.csrf;
    $('token').value = '';
    showApp(j.name);
  } catch (e) {
    $('signInError').textContent = 'The bridge cannot be reached: ' + e.message;
  } finally { button.disabled = false; }
});

$('signOut').addEventListener('click', async () => {
  try { await api('DELETE', '/api/v1/session'); } catch (e) { /* signed out either way */ }
  showSignIn('You are signed out.');
});

// ---- the fleet ----
function lastText(last) {
  if (!last) return 'nothing sent yet';
  const when = last.finished || last.time || last.updated || '';
  const what = last.result || last.state || '';
  const why = last.reason ? ': ' + last.reason : '';
  return what + why + (when ? ' (' + new Date(when).toLocaleString() + ')' : '');
}

function checked(kind) {
  return [...document.querySelectorAll('input[data-' + kind + ']:checked')].map((c) => c.dataset[kind]);
}

async function refreshFleet() {
  try {
    const [rs, rg] = await Promise.all([api('GET', '/api/v1/signs'), api('GET', '/api/v1/groups')]);
    if (!rs.ok || !rg.ok) { $('fleetError').textContent = await reasonOf(rs.ok ? rg : rs); return; }
    const js = await rs.json(), jg = await rg.json();
    state.signs = Array.isArray(js) ? js : (js.signs || []);
    state.groups = Array.isArray(jg) ? jg : (jg.groups || []);
    $('fleetError').textContent = '';
    renderFleet();
  } catch (e) { if (e.message !== 'signed out') $('fleetError').textContent = 'The bridge cannot be reached: ' + e.message; }
}

function renderFleet() {
  const keepSigns = new Set(checked('sign')), keepGroups = new Set(checked('group'));
  const rows = $('signRows');
  const focusedId = document.activeElement && document.activeElement.id;
  rows.replaceChildren(...state.signs.map((s, i) => {
    const id = 'sign-' + i;
    const box = el('input', { type: 'checkbox', id, 'data-sign': s.name, checked: keepSigns.has(s.name) });
    const last = s.last || s.lastJob || null;
    const failed = last && (last.result === 'failed' || last.state === 'failed');
    return el('tr', {},
      el('td', {}, box, ' ', el('label', { for: id, text: s.name })),
      el('td', { text: s.route || '' }),
      el('td', { class: failed ? 'bad' : '', text: lastText(last) }));
  }));
  // A group's line names its signs, each with its route and last result.
  $('groupList').replaceChildren(...state.groups.map((g, i) => {
    const id = 'group-' + i;
    const members = (g.signs || []).map((m) => m.name + ' (' + (m.route || '') + '): ' + lastText(m.last)).join('; ');
    return el('div', { class: 'group' }, el('input', { type: 'checkbox', id, 'data-group': g.name, checked: keepGroups.has(g.name) }),
      ' ', el('label', { for: id, text: 'Group ' + g.name }), el('span', { class: 'hint', text: ' ' + members }));
  }));
  if (focusedId && $(focusedId)) $(focusedId).focus();
}

// ---- composing ----
const TEXT_KINDS = ['Scroll', 'Jump', 'Up', 'Down', 'Blink', 'Open', 'Wipe'];

function renderLine() {
  const kind = $('kind').value;
  if (kind === 'Pause') return 'Pause for ' + $('pauseSeconds').value + ' seconds.';
  if (kind === 'Comment') return 'Comment "' + $('blockText').value.replaceAll('"', "'") + '".';
  const attrs = [];
  if ($('wide').checked) attrs.push('Wide');
  if ($('flashing').checked) attrs.push('Flashing');
  if ($('centered').checked && kind !== 'Scroll') attrs.push('Centered');
  const head = kind + (attrs.length ? ', ' + attrs.join(', ') + ',' : '');
  return head + ' \\' + $('blockText').value.replaceAll('\\', '/') + '\\' + ($('freeze').checked ? ' then Freeze.' : '.');
}

function kindChanged() {
  const kind = $('kind').value;
  const text = TEXT_KINDS.includes(kind);
  $('attributes').hidden = !text;
  $('pauseRow').hidden = kind !== 'Pause';
  $('textRow').hidden = kind === 'Pause';
  $('centered').disabled = kind === 'Scroll';
  document.querySelector('label[for=blockText]').textContent = kind === 'Comment' ? 'Remark' : 'Text';
}
$('kind').addEventListener('change', kindChanged);

$('addLine').addEventListener('click', () => {
  const area = $('lines');
  const line = renderLine();
  area.value = area.value.replace(/\s*$/, '') + (area.value.trim() ? '\n' : '') + line;
  $('blockText').value = '';
  scheduleCheck();
  $('blockText').focus();
});

function lines() { return $('lines').value.split('\n').map((l) => l.replace(/\r$/, '')).filter((l) => l.trim() !== ''); }

let checkTimer = 0, checkSeq = 0;
function scheduleCheck() { clearTimeout(checkTimer); checkTimer = setTimeout(checkLines, 300); }
$('lines').addEventListener('input', scheduleCheck);

async function checkLines() {
  const seq = ++checkSeq, ls = lines();
  const report = $('lineReport');
  if (!ls.length) { report.replaceChildren(); return; }
  try {
    const r = await api('POST', '/api/v1/check', { lines: ls });
    if (seq !== checkSeq) return;
    if (!r.ok) { report.replaceChildren(el('li', { class: 'bad', text: await reasonOf(r) })); return; }
    const j = await r.json();
    if (j.ok) { report.replaceChildren(el('li', { class: 'good', text: ls.length === 1 ? 'The line reads as a block line.' : 'All ' + ls.length + ' lines read as block lines.' })); return; }
    report.replaceChildren(...(j.errors || []).map((p) => el('li', { class: 'bad', text: 'Line ' + p.line + ' does not read as a block line: ' + p.text })));
  } catch (e) { /* the next edit checks again */ }
}

function numberField(id) { const v = $(id).value.trim(); return v === '' ? undefined : Number(v); }

function messageBody() {
  const body = { lines: lines(), address: numberField('optAddress'), number: numberField('optNumber') };
  const urgent = numberField('optUrgent'), duration = numberField('optDuration'), next = numberField('optNext');
  if (urgent !== undefined) body.urgent = urgent;
  if (duration !== undefined) body.duration = duration;
  if (next !== undefined) body.next = next;
  return body;
}

let previewUrl = '';
$('previewButton').addEventListener('click', async () => {
  $('composeError').textContent = '';
  const ls = lines();
  if (!ls.length) { $('composeError').textContent = 'Write at least one block line first.'; return; }
  try {
    const r = await api('POST', '/api/v1/preview', { lines: ls, scale: window.matchMedia('(max-width: 30rem)').matches ? 2 : 4 }, 'image/gif');
    if (!r.ok) { $('composeError').textContent = await reasonOf(r); return; }
    if (previewUrl) URL.revokeObjectURL(previewUrl);
    previewUrl = URL.createObjectURL(await r.blob());
    $('preview').src = previewUrl;
    $('previewBox').hidden = false;
  } catch (e) { if (e.message !== 'signed out') $('composeError').textContent = 'The preview could not be made: ' + e.message; }
});

// ---- sending, to every ticked sign and group ----
async function sendToTargets(command, body, errorBox) {
  errorBox.textContent = '';
  const signs = checked('sign'), groups = checked('group');
  if (!signs.length && !groups.length) { errorBox.textContent = 'Tick at least one sign or group.'; return; }
  const targets = [...signs.map((n) => ['signs', n]), ...groups.map((n) => ['groups', n])];
  const problems = [];
  for (const [kind, name] of targets) {
    try {
      const r = await api('POST', '/api/v1/' + kind + '/' + encodeURIComponent(name) + '/' + command, body);
      if (r.status === 202 || r.ok) {
        const j = await r.json();
        followJob(j.job, command, name);
      } else problems.push(name + ': ' + await reasonOf(r));
    } catch (e) { if (e.message === 'signed out') return; problems.push(name + ': ' + e.message); }
  }
  errorBox.textContent = problems.join('\n');
}

$('sendButton').addEventListener('click', () => {
  if (!lines().length) { $('composeError').textContent = 'Write at least one block line first.'; return; }
  sendToTargets('send', messageBody(), $('composeError'));
});

function followJob(id, command, target) {
  state.followed.set(id, { command, target });
  renderJob(id, { state: 'queued' });
  pollJob(id);
}

async function pollJob(id) {
  try {
    const r = await api('GET', '/api/v1/jobs/' + encodeURIComponent(id));
    if (!r.ok) { renderJob(id, { state: 'unknown', reason: await reasonOf(r) }); return; }
    const j = await r.json();
    renderJob(id, j);
    if (j.state === 'queued' || j.state === 'sending') setTimeout(() => pollJob(id), 500);
    else refreshRecent();
  } catch (e) { if (e.message !== 'signed out') setTimeout(() => pollJob(id), 2000); }
}

function renderJob(id, j) {
  const info = state.followed.get(id) || {};
  const box = $('job');
  let card = document.querySelector('[data-job="' + CSS.escape(id) + '"]');
  if (!card) {
    card = el('article', { 'data-job': id });
    const hint = box.querySelector('.hint');
    if (hint) hint.remove();
    box.prepend(card);
  }
  const cls = j.state === 'failed' ? 'bad' : j.state === 'sent' ? 'good' : '';
  const addresses = j.addresses || j.results || [];
  card.replaceChildren(
    el('h3', { text: (info.command || j.command || 'job') + ' to ' + (info.target || j.target || '') }),
    el('p', {}, 'Job ' + id + ': ', el('strong', { class: cls, 'data-state': j.state || '', text: j.state || '' }),
      j.reason ? ' ' + j.reason : ''),
    addresses.length ? el('ul', { class: 'report' }, ...addresses.map((a) => el('li', { class: a.result === 'failed' ? 'bad' : '' },
      (a.sign || '') + ' (' + (a.route || '') + '): ' + (a.result || a.state || '') +
      (a.acknowledged != null ? ' (' + a.acknowledged + ' bytes acknowledged)' : '') +
      (a.reason ? ': ' + a.reason : '')))) : null);
}

async function refreshRecent() {
  try {
    const r = await api('GET', '/api/v1/jobs?limit=20');
    if (!r.ok) return;
    const j = await r.json();
    const jobs = Array.isArray(j) ? j : (j.jobs || []);
    $('recentRows').replaceChildren(...jobs.map((x) => el('tr', {},
      el('td', { text: x.job || '' }), el('td', { text: x.command || '' }), el('td', { text: x.sign || (x.group ? 'group ' + x.group : '') }),
      el('td', { class: x.state === 'failed' ? 'bad' : x.state === 'sent' ? 'good' : '', text: x.state || '' }),
      el('td', { text: x.created ? new Date(x.created).toLocaleString() : '' }))));
  } catch (e) { /* shown again at the next refresh */ }
}

// ---- the other commands, one small form each; field names are velmarctl's long options ----
const COMMANDS = [
  { command: 'activate', title: 'Activate message', fields: [['address', 'Sign address', 'number', 0, 99, 1], ['number', 'Message number', 'number', 0, 99, 1]] },
  { command: 'time', title: 'Set time', fields: [['at', 'Time (YYYY-MM-DD HH:MM:SS, empty for now)', 'text']] },
  { command: 'date', title: 'Set date', fields: [['at', 'Date (YYYY-MM-DD, empty for today)', 'text']] },
  { command: 'static', title: 'Static message', fields: [['text', 'Lines (one a line)', 'textarea'], ['width', 'Width', 'number', 1, 99, 20], ['start', 'First display', 'number', 0, 99, 1], ['no-center', 'Do not centre', 'checkbox']] },
  { command: 'numeric', title: 'Numeric message', fields: [['value', 'Value', 'text'], ['address', 'Display address (optional)', 'number', 0, 999], ['three-digit', 'Three-digit address', 'checkbox']] },
  { command: 'rate', title: 'Rate counter time', fields: [['address', 'Counter address', 'number', 0, 99, 1], ['hours', 'Hours', 'number', 0, 99, 0], ['minutes', 'Minutes', 'number', 0, 99, 0], ['seconds', 'Seconds', 'number', 0, 99, 1], ['tenths', 'Tenths', 'number', 0, 9, 0], ['hundredths', 'Hundredths', 'number', 0, 9, 0]] },
  { command: 'preset', title: 'Preset rate counter', fields: [['address', 'Counter address', 'number', 0, 99, 1], ['value', 'Value', 'text']] },
  { command: 'scroll-speed', title: 'Scroll speed', fields: [['address', 'Sign address', 'number', 0, 99, 1], ['speed', 'Speed (0 fastest to 3 slowest)', 'number', 0, 3, 2]] },
  { command: 'flash-rate', title: 'Flash rate', fields: [['address', 'Sign address', 'number', 0, 99, 1], ['rate', 'Rate (0 slowest to 2 fastest)', 'number', 0, 2, 0]] },
];

function buildCommandForms() {
  const forms = COMMANDS.map((c) => {
    const form = el('form', { 'data-command': c.command, 'aria-labelledby': 'cmd-' + c.command });
    form.append(el('h3', { id: 'cmd-' + c.command, text: c.title }));
    const grid = el('div', { class: 'grid' });
    for (const [name, label, type, min, max, value] of c.fields) {
      const id = 'cmd-' + c.command + '-' + name;
      if (type === 'checkbox') {
        grid.append(el('label', { class: 'check' }, el('input', { id, name, type }), label));
        continue;
      }
      const input = type === 'textarea' ? el('textarea', { id, name, rows: 3 })
        : el('input', { id, name, type, min, max, value });
      grid.append(el('label', { for: id, text: label }), input);
    }
    const err = el('p', { class: 'error', role: 'alert' });
    form.append(grid, el('div', { class: 'actions' }, el('button', { type: 'submit', text: 'Send ' + c.title.toLowerCase() })), err);
    form.addEventListener('submit', (ev) => {
      ev.preventDefault();
      const body = {};
      for (const [name, , type] of c.fields) {
        const input = form.elements[name];
        if (type === 'checkbox') { if (input.checked) body[name] = true; continue; }
        const v = input.value.trim();
        if (v === '') continue;
        if (type === 'number') body[name] = Number(v);
        else if (type === 'textarea') body[name] = input.value.split('\n').filter((l) => l !== '');
        else body[name] = v;
      }
      sendToTargets(c.command, body, err);
    });
    return form;
  });
  $('commandForms').replaceChildren(...forms);
}

// ---- start: a page reloaded within a session stays signed in ----
buildCommandForms();
kindChanged();
(async () => {
  try {
    const r = await fetch('/api/v1/session', { credentials: 'same-origin', cache: 'no-store' });
    if (r.ok) { const j = await r.json(); state.csrf = j.csrf; showApp(j.name); return; }
  } catch (e) { /* not signed in */ }
  showSignIn('');
})();
