// SPDX-License-Identifier: MIT
// The page speaks only to the bridge that served it; every change carries the session's
// anti-forgery token, which a page from another origin cannot read.
'use strict';

const REFRESH_MS = 3000, JOB_POLL_MS = 500, RETRY_MS = 2000;
const $ = (id) => document.getElementById(id);

function freshState() {
  return {
    csrf: '', owner: null, signedIn: false, generation: 0,
    signs: new Map(), groups: new Map(), // by name: { data, row, cells }
    tags: new Map(),                      // path → ETag of what is shown
    followed: new Map(),                  // job id → { command, target, card, parts, job, timer }
    recent: new Map(),                    // job id → row
    timer: 0, offline: false, lastGood: 0,
    lineCheck: null, previewFor: null,
  };
}
let state = freshState();

// ---- talking to the bridge ----
// background: the page asks by itself (a refresh), which does not keep the session alive.
async function api(method, path, { body, accept, background, headers: extra } = {}) {
  const headers = { 'Accept': accept || 'application/json', ...(extra || {}) };
  if (method !== 'GET') headers['X-CSRF-Token'] = state.csrf;
  if (background) headers['X-Velmar-Background'] = '1';
  let payload;
  if (body !== undefined) { headers['Content-Type'] = 'application/json'; payload = JSON.stringify(body); }
  // A request of an earlier session that ends with a 401 says nothing about this one.
  const generation = state.generation;
  let r;
  try {
    r = await fetch(path, { method, headers, body: payload, credentials: 'same-origin', cache: 'no-store' });
  } catch (e) {
    setOffline(true);
    throw new Error('unreachable');
  }
  setOffline(false);
  if (r.status === 401 && path !== '/api/v1/session') {
    if (generation === state.generation) sessionEnded();
    throw new Error('signed out');
  }
  return r;
}

// A GET that answers 304 while nothing changed since the last one: null then.
async function changed(path) {
  const tag = state.tags.get(path);
  const r = await api('GET', path, { background: true, headers: tag ? { 'If-None-Match': tag } : undefined });
  if (r.status === 304) return null;
  if (!r.ok) throw new Error(await reasonText(r));
  const j = await r.json();
  if (r.headers.get('ETag')) state.tags.set(path, r.headers.get('ETag'));
  return j;
}

function setOffline(off) {
  if (off === state.offline) return;
  state.offline = off;
  const banner = $('connection');
  banner.hidden = !off;
  banner.textContent = off ? 'The bridge cannot be reached. Reconnecting… Your draft is kept.' : '';
  document.body.classList.toggle('offline', off);
  for (const id of ['fleetStale']) {
    $(id).hidden = !off;
    $(id).textContent = off && state.lastGood ? 'Shown as of ' + new Date(state.lastGood).toLocaleTimeString() + '; not current.' : '';
  }
}

// ---- refusals: every error the bridge gives is shown once, at its field, in the form's words ----
// A refusal is {"error": the first reason, "reasons": [every reason], "problems": [{"field",
// "line", "rule", "message"}]}: the problems, where given, say which field each one is about.
async function refusalOf(r) {
  let j = null;
  try { j = await r.json(); } catch (e) { /* not JSON */ }
  if (!j) return [{ field: null, text: 'The bridge answered ' + r.status + ' ' + r.statusText + '.' }];
  let items = [];
  if (Array.isArray(j.problems) && j.problems.length) {
    items = j.problems.map((x) => ({ field: x.field || null, text: x.message || x.rule || '' }));
  } else if (Array.isArray(j.reasons) && j.reasons.length) {
    items = j.reasons.map((x) => typeof x === 'string' ? { field: null, text: x }
      : { field: x.field || null, text: x.text || x.message || x.rule || '' });
  } else if (Array.isArray(j.errors) && j.errors.length && typeof j.errors[0] === 'object') {
    items = j.errors.map((x) => ({ field: x.field || null, text: x.text || x.message || x.rule || '' }));
  } else if (j.error) {
    items = [{ field: j.field || null, text: j.error }];
  }
  if (!items.length) items = [{ field: null, text: 'The bridge answered ' + r.status + '.' }];
  return items;
}

// A message over the bridge's size limit is told with how many of its lines would fit.
async function tooLarge(r, body) {
  const limit = Number((/(\d+) bytes/.exec(await reasonText(r)) || [])[1]) || 0;
  const size = new Blob([JSON.stringify(body)]).size;
  const fit = limit ? Math.max(0, Math.floor(body.lines.length * limit / size) - 1) : 0;
  return { field: 'lines', text: 'The message is too large for the bridge: ' + size + ' bytes, where it takes ' + limit +
    '. About ' + fit + ' of its ' + body.lines.length + ' lines would fit.' };
}

async function reasonText(r) { return (await refusalOf(r)).map((i) => i.text).join('\n'); }

// The command line's words for a form's: "--width" is the field labelled "Width".
// The bridge names a field as field "name" (and an item of a list as field "name", item N): the
// form says its label instead. A reason belongs to the first field it names.
function inFormWords(text, fields, operand) {
  const labelOf = (name) => { const f = fields[name]; return f ? '"' + f.label + '"' : '"' + name + '"'; };
  let t = String(text);
  let field = null;
  // In a group each sign's reason comes with its name; the same reason is said once.
  const named = /^([^:\s]+): /.exec(t);
  if (named && state.signs.has(named[1])) t = t.slice(named[0].length);
  t = t.replace(/\bfield "([a-z][a-z0-9-]*)", item (\d+)/g, (m, name, n) => {
    if (!field && fields[name]) field = name;
    return name === operand ? 'Line ' + n : labelOf(name) + ', item ' + n;
  });
  t = t.replace(/\bfield "([a-z][a-z0-9-]*)"/g, (m, name) => { if (!field && fields[name]) field = name; return labelOf(name); });
  return { text: t.charAt(0).toUpperCase() + t.slice(1), field };
}

// ctx: { box: the form's own error line, fields: name → { label, input }, operand: the field of
// the command's list }
function clearErrors(ctx) {
  ctx.box.textContent = '';
  for (const f of Object.values(ctx.fields)) {
    if (!f.input) continue;
    f.input.removeAttribute('aria-invalid');
    const note = f.error;
    if (note) {
      note.remove(); f.error = null;
      if (f.describedBy) f.input.setAttribute('aria-describedby', f.describedBy); else f.input.removeAttribute('aria-describedby');
    }
  }
}

function showErrors(ctx, items, prefix) {
  const general = [];
  const seen = new Set();
  for (const item of items) {
    let { text, field } = inFormWords(item.text, ctx.fields, ctx.operand);
    if (item.field && ctx.fields[item.field]) field = item.field;
    const key = (field || '') + '\n' + text;
    if (seen.has(key)) continue;
    seen.add(key);
    const f = field && ctx.fields[field];
    if (f && f.input) {
      if (!f.error) {
        f.error = el('p', { class: 'error field-error', id: f.input.id + '-error' });
        (f.input.closest('.field') || f.input).after(f.error);
        f.describedBy = f.input.getAttribute('aria-describedby') || '';
        f.input.setAttribute('aria-describedby', (f.describedBy + ' ' + f.error.id).trim());
      }
      f.error.textContent = (f.error.textContent ? f.error.textContent + '\n' : '') + (prefix || '') + text;
      f.input.setAttribute('aria-invalid', 'true');
    } else general.push((prefix || '') + text);
  }
  if (general.length) ctx.box.textContent = (ctx.box.textContent ? ctx.box.textContent + '\n' : '') + general.join('\n');
}

function el(tag, attrs, ...children) {
  const e = document.createElement(tag);
  for (const [k, v] of Object.entries(attrs || {})) {
    if (k === 'text') e.textContent = v; else if (v === true) e.setAttribute(k, ''); else if (v !== false && v != null) e.setAttribute(k, v);
  }
  for (const c of children) if (c != null) e.append(c);
  return e;
}

function setText(node, text) { if (node.textContent !== text) node.textContent = text; }
function setClass(node, cls) { if (node.className !== cls) node.className = cls; }
function when(t) { return t ? new Date(t).toLocaleTimeString() : ''; }
function whenFull(t) { return t ? new Date(t).toLocaleString() : ''; }

// ---- signing in and out ----
function showSignIn(message) {
  clearTimeout(state.timer);
  state.signedIn = false;
  state.csrf = '';
  $('app').hidden = true; $('who').hidden = true; $('signIn').hidden = false;
  $('signInError').textContent = message || '';
  $('token').focus();
}

// Whatever the last person left: the draft, the jobs, the signs, the results.
function resetApp() {
  for (const f of state.followed.values()) clearTimeout(f.timer);
  clearTimeout(state.timer);
  const generation = state.generation;
  state = freshState();
  state.generation = generation;
  $('signRows').replaceChildren(); $('groupRows').replaceChildren(); $('groupTable').hidden = true;
  $('recentRows').replaceChildren(); $('recentEmpty').hidden = false;
  $('job').replaceChildren(el('p', { class: 'hint', text: 'Nothing sent yet.' }));
  $('lines').value = ''; $('lineReport').replaceChildren(); $('blockText').value = ''; $('filter').value = '';
  $('composeError').textContent = ''; $('fleetError').textContent = '';
  $('previewBox').hidden = true; $('preview').removeAttribute('src');
  for (const id of ['optAddress', 'optUrgent', 'optDuration', 'optNext']) $(id).value = '';
  $('optNumber').value = '1';
  $('messageOptions').open = false;
  buildCommandForms();
  kindChanged(); updateTextNote(); updateChosen();
}

function sessionEnded() {
  if (!state.signedIn) return;
  showSignIn('Your session has ended. Sign in again; your draft is kept for the same token.');
}

function showApp(name) {
  // Someone else signing in on this tab gets a clean page.
  if (state.owner !== null && state.owner !== name) resetApp();
  state.owner = name;
  state.signedIn = true;
  state.generation++;
  $('signIn').hidden = true; $('app').hidden = false; $('who').hidden = false;
  $('whoName').textContent = name ? 'Signed in as ' + name : '';
  $('fleetTitle').focus();
  refresh();
  applyFieldRules();
  for (const [id, f] of state.followed) if (!finished(f.job)) pollJob(id);
}

function refresh() {
  clearTimeout(state.timer);
  Promise.allSettled([refreshFleet(), refreshRecent()]).then(() => {
    if (state.signedIn) state.timer = setTimeout(refresh, state.offline ? RETRY_MS : REFRESH_MS);
  });
}

$('signInForm').addEventListener('submit', async (ev) => {
  ev.preventDefault();
  const button = $('signInButton');
  if (button.disabled) return;
  button.disabled = true;
  $('signInError').textContent = '';
  try {
    const r = await api('POST', '/api/v1/session', { body: { token: $('token').value } });
    if (!r.ok) { $('signInError').textContent = r.status === 401 ? 'That token is not known here.' : await reasonText(r); return; }
    const j = await r.json();
    state.csrf = j.csrf;
    $('token').value = '';
    showApp(j.name);
  } catch (e) {
    $('signInError').textContent = 'The bridge cannot be reached. Try again in a moment.';
  } finally { button.disabled = false; }
});

$('signOut').addEventListener('click', async () => {
  try { await api('DELETE', '/api/v1/session'); } catch (e) { /* signed out either way */ }
  resetApp();
  showSignIn('You are signed out.');
});

// ---- the fleet: rows are made once and then only their changed texts are written ----
function lastText(last) {
  if (!last) return 'nothing sent yet';
  const what = last.result === 'replaced' ? 'replaced by a newer message' : (last.result || last.state || '');
  const why = last.reason && last.result !== 'replaced' ? ': ' + last.reason : '';
  const at = last.finished || last.time || last.updated;
  return what + why + (at ? ' (' + whenFull(at) + ')' : '');
}

// A message a newer one replaced was not a failure of the sign.
function failedLast(last) { return !!last && !!last.result && last.result !== 'sent' && last.result !== 'replaced'; }

// What a followed job is doing for a sign right now, where that is newer than its last result.
function nowText(sign) {
  for (const f of [...state.followed.values()].reverse()) {
    const a = ((f.job && f.job.addresses) || []).find((x) => x.sign === sign);
    if (a && (a.state === 'queued' || a.state === 'sending')) return addressWords(a, f);
  }
  return '';
}

async function refreshFleet() {
  try {
    const [js, jg] = await Promise.all([changed('/api/v1/signs'), changed('/api/v1/groups')]);
    if (js) renderSigns(js.signs || []);
    if (jg) renderGroups(jg.groups || []);
    if (!js) renderSignsNow();
    if (!jg) renderGroupsNow();
    state.lastGood = Date.now();
    $('fleetError').textContent = '';
  } catch (e) {
    if (e.message !== 'signed out' && e.message !== 'unreachable') $('fleetError').textContent = e.message;
  }
}

function renderSigns(list) {
  const rows = $('signRows');
  const names = new Set(list.map((s) => s.name));
  for (const [name, s] of state.signs) if (!names.has(name)) { s.row.remove(); state.signs.delete(name); }
  let before = rows.firstChild;
  for (const data of list) {
    let s = state.signs.get(data.name);
    if (!s) {
      const id = 'sign-' + state.signs.size + '-' + Math.random().toString(36).slice(2, 7);
      const box = el('input', { type: 'checkbox', id, 'data-sign': data.name });
      const cells = { route: el('td', { class: 'route' }), last: el('td', { class: 'last' }) };
      const row = el('tr', {}, el('td', { class: 'name' }, box, ' ', el('label', { for: id, text: data.name })), cells.route, cells.last);
      s = { data, row, cells, box };
      state.signs.set(data.name, s);
      rows.insertBefore(row, before);
    } else if (s.row !== before) {
      rows.insertBefore(s.row, before);
    } else before = before.nextSibling;
    s.data = data;
    updateSignRow(s);
  }
  applyFilter();
}

function renderSignsNow() { for (const s of state.signs.values()) updateSignRow(s); }
function renderGroupsNow() { if (state.groups.size) renderGroups([...state.groups.values()].map((g) => g.data)); }

function updateSignRow(s) {
  const last = s.data.last || null;
  const now = nowText(s.data.name);
  setText(s.cells.route, s.data.route || '');
  setText(s.cells.last, now ? 'now ' + now : lastText(last));
  setClass(s.cells.last, 'last' + (!now && failedLast(last) ? ' bad' : ''));
  s.search = (s.data.name + ' ' + (s.data.route || '') + ' ' + (s.data.groups || []).join(' ')).toLowerCase();
}

function renderGroups(list) {
  const rows = $('groupRows');
  const names = new Set(list.map((g) => g.name));
  for (const [name, g] of state.groups) if (!names.has(name)) { g.row.remove(); state.groups.delete(name); }
  for (const data of list) {
    let g = state.groups.get(data.name);
    if (!g) {
      const id = 'group-' + state.groups.size + '-' + Math.random().toString(36).slice(2, 7);
      const box = el('input', { type: 'checkbox', id, 'data-group': data.name });
      const summary = el('summary');
      const members = el('ul', { class: 'members' });
      const row = el('tr', {}, el('td', { class: 'name' }, box, ' ', el('label', { for: id, text: 'Group ' + data.name })),
        el('td', {}, el('details', {}, summary, members)));
      g = { data, row, box, summary, members, items: new Map() };
      state.groups.set(data.name, g);
      rows.append(row);
    }
    g.data = data;
    const signs = data.signs || [];
    const failed = signs.filter((m) => failedLast(m.last)).length;
    setText(g.summary, signs.length + (signs.length === 1 ? ' sign' : ' signs') + (failed ? ', ' + failed + ' failed last' : ''));
    const seen = new Set();
    for (const m of signs) {
      seen.add(m.name);
      let item = g.items.get(m.name);
      if (!item) {
        item = { li: el('li'), name: el('span', { class: 'member' }), route: el('span', { class: 'route' }), last: el('span') };
        item.li.append(item.name, ' ', item.route, ' ', item.last);
        g.items.set(m.name, item);
        g.members.append(item.li);
      }
      setText(item.name, m.name);
      setText(item.route, '(' + (m.route || '') + '):');
      const now = nowText(m.name);
      setText(item.last, now ? 'now ' + now : lastText(m.last));
      setClass(item.last, !now && failedLast(m.last) ? 'bad' : '');
    }
    for (const [name, item] of g.items) if (!seen.has(name)) { item.li.remove(); g.items.delete(name); }
    g.search = (data.name + ' ' + signs.map((m) => m.name + ' ' + (m.route || '')).join(' ')).toLowerCase();
  }
  $('groupTable').hidden = state.groups.size === 0;
  applyFilter();
}

function applyFilter() {
  const words = $('filter').value.trim().toLowerCase().split(/\s+/).filter(Boolean);
  const fits = (x) => words.every((w) => x.search.includes(w));
  let shown = 0;
  for (const s of state.signs.values()) { const ok = fits(s); if (s.row.hidden === ok) s.row.hidden = !ok; shown += ok; }
  let groupsShown = 0;
  for (const g of state.groups.values()) { const ok = fits(g); if (g.row.hidden === ok) g.row.hidden = !ok; groupsShown += ok; }
  $('signTable').hidden = shown === 0 && state.signs.size > 0;
  $('groupTable').hidden = groupsShown === 0;
  $('noMatch').hidden = shown + groupsShown > 0 || (state.signs.size + state.groups.size) === 0;
}
$('filter').addEventListener('input', applyFilter);

function chosenSigns() { return [...state.signs.values()].filter((s) => s.box.checked).map((s) => s.data.name); }
function chosenGroups() { return [...state.groups.values()].filter((g) => g.box.checked).map((g) => g.data.name); }

// The count is of signs, however they were chosen: a sign in a chosen group counts once.
function updateChosen() {
  const groups = chosenGroups();
  const all = new Set(chosenSigns());
  for (const name of groups) for (const m of (state.groups.get(name).data.signs || [])) all.add(m.name);
  const n = all.size, signs = n === 1 ? ' sign' : ' signs';
  const through = groups.length ? ' (' + (groups.length === 1 ? 'group ' + groups[0] : groups.length + ' groups') + ')' : '';
  setText($('chosen'), n || groups.length ? n + ' of ' + state.signs.size + signs + ' chosen' + through + '.' : 'No sign chosen.');
  setText($('sendTo'), n || groups.length ? 'to ' + n + signs + through : 'to no sign yet');
  for (const f of document.querySelectorAll('#commandForms .sendto')) setText(f, $('sendTo').textContent);
}
$('fleet').addEventListener('change', (ev) => { if (ev.target.matches('input[type=checkbox]')) updateChosen(); });

// Select all and none act on what the filter shows.
// Select all takes the signs only: a group as well would send to its signs twice.
function selectShown(on) {
  for (const s of state.signs.values()) if (!s.row.hidden) s.box.checked = on;
  if (!on) for (const g of state.groups.values()) if (!g.row.hidden) g.box.checked = false;
  updateChosen();
}
$('selectAll').addEventListener('click', () => selectShown(true));
$('selectNone').addEventListener('click', () => selectShown(false));

// ---- composing: the builder writes only lines the checker takes ----
const TEXT_KINDS = ['Scroll', 'Jump', 'Up', 'Down', 'Blink', 'Open', 'Wipe'];
for (let s = 2; s <= 60; s += 2) $('pauseSeconds').append(el('option', { value: s, text: String(s), selected: s === 10 }));

function builderText() {
  const kind = $('kind').value, text = $('blockText').value;
  return kind === 'Comment' ? text.replaceAll('"', "'") : text.replaceAll('\\', '/');
}

function renderLine() {
  const kind = $('kind').value;
  if (kind === 'Pause') return 'Pause for ' + $('pauseSeconds').value + ' seconds.';
  if (kind === 'Comment') return 'Comment "' + builderText() + '".';
  const attrs = [];
  if ($('wide').checked) attrs.push('Wide');
  if ($('flashing').checked) attrs.push('Flashing');
  if ($('centered').checked && kind !== 'Scroll') attrs.push('Centered');
  const head = kind + (attrs.length ? ', ' + attrs.join(', ') + ',' : '');
  return head + ' \\' + builderText() + '\\' + ($('freeze').checked ? ' then Freeze.' : '.');
}

// The one character a block cannot hold is said at the field, not changed behind the back.
function updateTextNote() {
  const kind = $('kind').value, text = $('blockText').value, note = $('textNote');
  let says = '';
  if (kind === 'Comment' && text.includes('"')) says = 'A remark cannot hold ": it is written as \' instead.';
  else if (kind !== 'Comment' && text.includes('\\')) says = 'A block\'s text cannot hold \\: it is written as / instead.';
  setText(note, says);
  note.hidden = !says;
}
$('blockText').addEventListener('input', updateTextNote);

function kindChanged() {
  const kind = $('kind').value;
  const text = TEXT_KINDS.includes(kind);
  $('attributes').hidden = !text;
  $('pauseRow').hidden = kind !== 'Pause';
  $('textRow').hidden = kind === 'Pause';
  $('centered').disabled = kind === 'Scroll';
  $('centeredLabel').classList.toggle('disabled', kind === 'Scroll');
  $('centeredNote').hidden = kind !== 'Scroll';
  document.querySelector('label[for=blockText]').textContent = kind === 'Comment' ? 'Remark' : 'Text';
  updateTextNote();
}
$('kind').addEventListener('change', kindChanged);

function addLine() {
  const area = $('lines');
  const line = renderLine();
  area.value = area.value.replace(/\s*$/, '') + (area.value.trim() ? '\n' : '') + line;
  $('blockText').value = '';
  updateTextNote();
  linesChanged();
  $('blockText').focus();
}
$('addLine').addEventListener('click', addLine);
$('blockText').addEventListener('keydown', (ev) => { if (ev.key === 'Enter' && !ev.isComposing) { ev.preventDefault(); addLine(); } });

function lines() { return $('lines').value.split('\n').map((l) => l.replace(/\r$/, '')).filter((l) => l.trim() !== ''); }

// Why a line does not read as a block line, where the checker only says which.
function whyLine(text) {
  const t = text.trim();
  const pause = /^pause\s+for\s+(\S+)\s+seconds\.$/i.exec(t);
  if (pause) return 'a pause takes an even number of seconds from 2 to 60';
  if (/^pause\b/i.test(t)) return 'a pause reads "Pause for N seconds."';
  if (/^comment\b/i.test(t)) return 'a remark reads Comment "TEXT".';
  const kind = /^(\w+)/.exec(t);
  if (!kind || !TEXT_KINDS.concat(['Pause', 'Comment']).some((k) => k.toLowerCase() === kind[1].toLowerCase()))
    return 'a line begins with ' + TEXT_KINDS.join(', ') + ', Pause or Comment';
  if (/^scroll\b.*\bcentered\b/i.test(t)) return 'a scrolling block cannot be centered';
  if ((t.match(/\\/g) || []).length !== 2) return 'the text goes between two \\, as in Scroll \\TEXT\\.';
  return 'it reads like "Jump, Wide, Flashing, Centered, \\TEXT\\ then Freeze." with the words in that order';
}

let checkTimer = 0, checkSeq = 0;
function linesChanged() {
  state.lineCheck = null;
  clearTimeout(checkTimer);
  checkTimer = setTimeout(() => checkLines().catch(() => {}), 300);
  const box = $('previewBox');
  if (!box.hidden && state.previewFor !== $('lines').value) {
    box.classList.add('outdated');
    setText($('previewCaption'), 'Out of date: the lines have changed since this preview. Press Preview again.');
  }
}
$('lines').addEventListener('input', linesChanged);

// Checks the lines as they are now; the result, which Preview and Send wait for.
async function checkLines() {
  const text = $('lines').value;
  if (state.lineCheck && state.lineCheck.text === text) return state.lineCheck;
  const seq = ++checkSeq, ls = lines();
  const report = $('lineReport');
  if (!ls.length) { if (report.firstChild) report.replaceChildren(); return (state.lineCheck = { text, ok: true, lines: ls }); }
  const r = await api('POST', '/api/v1/check', { body: { lines: ls } });
  if (r.status === 413) { const e = new Error('too large'); e.items = [await tooLarge(r, { lines: ls })]; throw e; }
  if (!r.ok) throw new Error(await reasonText(r));
  const j = await r.json();
  // A character no sign takes comes with its column and its own words; a line that does not
  // parse is told why here.
  const result = { text, lines: ls, ok: !!j.ok, errors: (j.errors || []).map((p) =>
    ({ line: p.line, text: p.text, why: p.column && p.message ? p.message.replace(/^line \d+, /, '') : whyLine(p.text || ls[p.line - 1] || '') })) };
  if (seq === checkSeq) {
    state.lineCheck = result;
    // A live region: rewritten only when what it says changes.
    const says = result.ok ? [['good', ls.length === 1 ? 'The line reads as a block line.' : 'All ' + ls.length + ' lines read as block lines.']]
      : result.errors.map((p) => ['bad', 'Line ' + p.line + ' does not read as a block line: ' + p.why + '. It reads: ' + p.text]);
    if (report.textContent !== says.map((x) => x[1]).join(''))
      report.replaceChildren(...says.map(([cls, text]) => el('li', { class: cls, text })));
  }
  return result;
}

// Preview and Send take only lines that all read as block lines.
async function linesReady(what) {
  const ls = lines();
  if (!ls.length) { $('composeError').textContent = 'Write at least one block line first.'; return null; }
  let c;
  try { c = await checkLines(); } catch (e) {
    if (e.items) showErrors(composeCtx, e.items);
    else if (e.message === 'unreachable') $('composeError').textContent = 'The bridge cannot be reached, so the lines cannot be checked. Nothing was ' + what + '.';
    else if (e.message !== 'signed out') $('composeError').textContent = e.message;
    return null;
  }
  if (!c.ok) {
    const n = c.errors.map((p) => p.line);
    $('composeError').textContent = (n.length === 1 ? 'Line ' + n[0] + ' does not read as a block line'
      : 'Lines ' + n.join(', ') + ' do not read as block lines') + ', so nothing was ' + what + '. Correct ' + (n.length === 1 ? 'it' : 'them') + ' first.';
    return null;
  }
  return c.lines;
}

const messageFields = {
  address: { label: 'Sign address', input: $('optAddress') },
  number: { label: 'Message number', input: $('optNumber') },
  urgent: { label: 'Urgent alarm (seconds)', input: $('optUrgent') },
  duration: { label: 'Duration (seconds)', input: $('optDuration') },
  next: { label: 'Then message', input: $('optNext') },
  lines: { label: 'Block lines', input: $('lines') },
};
const composeCtx = { box: $('composeError'), fields: messageFields, operand: 'lines' };

function messageBody(ls) {
  const body = { lines: ls };
  for (const name of ['address', 'number', 'urgent', 'duration', 'next']) {
    const v = messageFields[name].input.value.trim();
    if (v !== '') body[name] = Number(v);
  }
  return body;
}

let previewUrl = '';
$('previewButton').addEventListener('click', async () => {
  const button = $('previewButton');
  if (button.disabled) return;
  clearErrors(composeCtx);
  const box = $('previewBox');
  button.disabled = true;
  setText(button, 'Making the preview…');
  box.setAttribute('aria-busy', 'true');
  try {
    const ls = await linesReady('previewed');
    if (!ls) return;
    const text = $('lines').value;
    const r = await api('POST', '/api/v1/preview', { body: { lines: ls, scale: window.matchMedia('(max-width: 30rem)').matches ? 2 : 4 }, accept: 'image/gif' });
    if (!r.ok) { showErrors(composeCtx, await refusalOf(r)); return; }
    const blob = await r.blob();
    if (previewUrl) URL.revokeObjectURL(previewUrl);
    previewUrl = URL.createObjectURL(blob);
    $('preview').src = previewUrl;
    state.previewFor = text;
    box.classList.remove('outdated');
    setText($('previewCaption'), 'Preview on a simulated sign');
    box.hidden = false;
    if (text !== $('lines').value) linesChanged();
  } catch (e) {
    if (e.message === 'unreachable') $('composeError').textContent = 'The bridge cannot be reached, so no preview was made.';
    else if (e.message !== 'signed out') $('composeError').textContent = 'The preview could not be made: ' + e.message;
  } finally {
    button.disabled = false;
    setText(button, 'Preview');
    box.removeAttribute('aria-busy');
  }
});

// ---- sending: one action is one job per target, whatever the clicks ----
// The key stays with an action until its jobs are taken, so a repeat after a lost answer asks
// for the same jobs rather than new ones.
function newKey() {
  const b = new Uint8Array(16);
  crypto.getRandomValues(b);
  return [...b].map((x) => x.toString(16).padStart(2, '0')).join('');
}

async function sendToTargets(command, body, ctx, action) {
  clearErrors(ctx);
  const signs = chosenSigns(), groups = chosenGroups();
  if (!signs.length && !groups.length) { ctx.box.textContent = 'Choose at least one sign or group in the list of signs.'; return; }
  const targets = [...signs.map((n) => ['signs', n]), ...groups.map((n) => ['groups', n])];
  const digest = JSON.stringify([command, body, targets]);
  // The same action again while its jobs are still under way is the same jobs; once they are
  // done, or with other words, it is a new action.
  const underWay = (action.jobs || []).some((id) => state.followed.has(id) && !finished(state.followed.get(id).job));
  if (!action.key || action.digest !== digest || (action.taken && !underWay)) {
    action.key = newKey(); action.digest = digest; action.jobs = []; action.taken = false;
  }
  const refused = [];
  let unreachable = false;
  for (const [kind, name] of targets) {
    try {
      const r = await api('POST', '/api/v1/' + kind + '/' + encodeURIComponent(name) + '/' + command,
        { body, headers: { 'Idempotency-Key': action.key + '.' + kind + '.' + name } });
      if (r.status === 202 || r.ok) {
        const j = await r.json();
        followJob(j.job, command, (kind === 'groups' ? 'group ' : '') + name);
        if (!action.jobs.includes(j.job)) action.jobs.push(j.job);
      } else if (r.status === 413 && Array.isArray(body.lines)) {
        refused.push([name, [await tooLarge(r, body)]]);
      } else refused.push([name, await refusalOf(r)]);
    } catch (e) {
      if (e.message === 'signed out') return;
      if (e.message === 'unreachable') unreachable = true;
      else refused.push([name, [{ field: null, text: e.message }]]);
    }
  }
  // Errors that are the same for every target are said once.
  const texts = refused.map(([, items]) => JSON.stringify(items));
  if (refused.length && texts.every((t) => t === texts[0])) showErrors(ctx, refused[0][1], targets.length > 1 && refused.length < targets.length ? refused.map(([n]) => n).join(', ') + ': ' : '');
  else for (const [name, items] of refused) showErrors(ctx, items, targets.length > 1 ? name + ': ' : '');
  if (unreachable) ctx.box.textContent = (ctx.box.textContent ? ctx.box.textContent + '\n' : '') +
    'The bridge cannot be reached; nothing more was sent. Press the button again once it is back: what was taken already is not sent twice.';
  else action.taken = true;
  refresh();
}

// Runs fn with the button disabled: a double click or a repeated Enter is one action.
async function once(button, fn) {
  if (button.disabled) return;
  button.disabled = true;
  button.setAttribute('aria-busy', 'true');
  try { await fn(); } finally { button.disabled = false; button.removeAttribute('aria-busy'); }
}

const sendAction = { key: '', digest: '' };
$('sendButton').addEventListener('click', () => once($('sendButton'), async () => {
  clearErrors(composeCtx);
  const ls = await linesReady('sent');
  if (!ls) return;
  await sendToTargets('send', messageBody(ls), composeCtx, sendAction);
}));

// ---- jobs, in plain words ----
// Whatever the bridge calls a state beyond these two, a job in it is under way no more.
function finished(job) { return !!job && !!job.state && job.state !== 'queued' && job.state !== 'sending'; }

const JOB_WORDS = { queued: 'waiting', sending: 'sending', sent: 'sent', failed: 'failed', replaced: 'replaced by a newer message', unknown: 'not known' };

function addressWords(a, f) {
  const tries = (a.tries || []).length || a.attempts || 0;
  // The bytes acknowledged belong to the try that ended, not to the one under way.
  if (a.state === 'sending') return 'sending' + (a.attempts > 1 ? ' (try ' + a.attempts + ')' : '') + ', since ' + when(a.started);
  if (a.state === 'queued') {
    if (a.nextTry) {
      const left = a.triesLeft != null ? '; ' + a.triesLeft + (a.triesLeft === 1 ? ' try' : ' tries') + ' left' : '';
      return 'try ' + (a.attempts || tries) + ' failed (' + (a.reason || 'no reason given') + '); trying again at ' + when(a.nextTry) + left;
    }
    const ahead = f && [...state.followed.entries()].find(([id, o]) => o !== f &&
      ((o.job && o.job.addresses) || []).some((b) => b.route === a.route && b.state === 'sending'));
    return ahead ? 'waiting for job ' + ahead[0] + ', which is sending on the same route' : 'waiting for its turn';
  }
  if (a.state === 'replaced' || a.result === 'replaced') return 'not sent: ' + (a.reason || 'replaced by a newer message');
  if (a.state === 'sent' || a.result === 'sent') return 'sent at ' + when(a.finished) + (tries > 1 ? ', at try ' + tries : '');
  if (a.state === 'failed') return 'failed' + (tries > 1 ? ' after ' + tries + ' tries' : '') + ': ' + (a.reason || 'no reason given');
  return a.state || '';
}

function followJob(id, command, target, job) {
  let f = state.followed.get(id);
  if (!f) {
    f = { command, target, job: job || { state: 'queued' }, timer: 0 };
    state.followed.set(id, f);
    const hint = $('job').querySelector('.hint');
    if (hint) hint.remove();
    f.card = el('article', { 'data-job': id });
    f.parts = {
      title: el('h3'),
      state: el('strong', { 'data-state': '' }),
      summary: el('p', { class: 'hint' }),
      list: el('ul', { class: 'report addresses' }),
      items: new Map(),
    };
    f.card.append(f.parts.title, el('p', {}, 'Job ', el('span', { class: 'jobid', text: id }), ': ', f.parts.state), f.parts.summary, f.parts.list);
    $('job').prepend(f.card);
    // Only the few newest stay in view.
    const cards = $('job').querySelectorAll('article');
    for (let i = 5; i < cards.length; i++) { const old = state.followed.get(cards[i].dataset.job); if (old) clearTimeout(old.timer); cards[i].remove(); state.followed.delete(cards[i].dataset.job); }
  }
  renderJob(id);
  pollJob(id);
}

async function pollJob(id) {
  const f = state.followed.get(id);
  if (!f) return;
  clearTimeout(f.timer);
  try {
    const j = await changed('/api/v1/jobs/' + encodeURIComponent(id));
    if (!state.followed.has(id)) return;
    if (j) { f.job = j; renderJob(id); renderSignsNow(); renderGroupsNow(); }
    if (!finished(f.job)) f.timer = setTimeout(() => pollJob(id), JOB_POLL_MS);
    else { state.tags.delete('/api/v1/jobs/' + encodeURIComponent(id)); refresh(); }
  } catch (e) {
    if (e.message === 'signed out') return;
    if (e.message === 'unreachable') { f.timer = setTimeout(() => pollJob(id), RETRY_MS); return; }
    f.job = { ...f.job, state: 'unknown', reason: e.message };
    renderJob(id);
  }
}

function renderJob(id) {
  const f = state.followed.get(id), j = f.job, p = f.parts;
  setText(p.title, (f.command || j.command || 'job') + ' to ' + (f.target || (j.group ? 'group ' + j.group : j.sign) || ''));
  setText(p.state, JOB_WORDS[j.state] || j.state || '');
  if (p.state.dataset.state !== (j.state || '')) p.state.dataset.state = j.state || '';
  setClass(p.state, j.state === 'failed' ? 'bad' : j.state === 'sent' ? 'good' : '');
  const addresses = j.addresses || [];
  const count = (s) => addresses.filter((a) => a.state === s).length;
  const parts = [];
  const again = addresses.filter((a) => a.state === 'queued' && a.nextTry).length;
  for (const [n, word] of [[count('sent'), 'sent'], [count('failed'), 'failed'], [count('sending'), 'sending'],
    [again, 'to be tried again'], [count('queued') - again, 'waiting']]) if (n) parts.push(n + ' ' + word);
  setText(p.summary, addresses.length > 1 ? parts.join(', ') + ', of ' + addresses.length + ' signs' : (j.reason || ''));
  for (const a of addresses) {
    let item = p.items.get(a.sign);
    if (!item) { item = { li: el('li') }; p.items.set(a.sign, item); p.list.append(item.li); }
    setText(item.li, a.sign + ' (' + (a.route || '') + '): ' + addressWords(a, f));
    setClass(item.li, a.state === 'failed' ? 'bad' : a.state === 'sent' ? 'good' : a.nextTry ? 'warn' : '');
  }
}

async function refreshRecent() {
  try {
    const j = await changed('/api/v1/jobs?limit=20');
    if (!j) return;
    const jobs = j.jobs || [];
    const rows = $('recentRows');
    const ids = new Set(jobs.map((x) => x.job));
    for (const [id, row] of state.recent) if (!ids.has(id)) { row.tr.remove(); state.recent.delete(id); }
    let before = rows.firstChild;
    for (const x of jobs) {
      let row = state.recent.get(x.job);
      if (!row) {
        row = { when: el('td'), what: el('button', { type: 'button', class: 'link' }), state: el('td') };
        row.what.addEventListener('click', () => openJob(x.job, row.job));
        row.tr = el('tr', {}, row.when, el('td', {}, row.what), row.state);
        state.recent.set(x.job, row);
      }
      if (row.tr !== before) rows.insertBefore(row.tr, before); else before = before.nextSibling;
      row.job = x;
      setText(row.when, x.created ? whenFull(x.created) : '');
      setText(row.what, x.command + ' to ' + (x.sign || (x.group ? 'group ' + x.group : '')));
      if (row.what.title !== 'Show job ' + x.job) row.what.title = 'Show job ' + x.job;
      setText(row.state, JOB_WORDS[x.state] || x.state || '');
      setClass(row.state, x.state === 'failed' ? 'bad' : x.state === 'sent' ? 'good' : '');
    }
    $('recentEmpty').hidden = jobs.length > 0;
    $('recentTable').hidden = jobs.length === 0;
  } catch (e) { /* shown again at the next refresh */ }
}

function openJob(id, x) {
  followJob(id, x.command, x.sign || (x.group ? 'group ' + x.group : ''));
  const card = state.followed.get(id).card;
  $('job').prepend(card);
  card.scrollIntoView({ block: 'nearest' });
}

// ---- the other commands, one small form each; the fields are the API's ----
// The labels and what a person usually sends (the form shows it before it goes) are the page's;
// each field's range, and the value of a field left out, come from the bridge's own description
// of the command (see applyFieldRules). No address is filled in: without one each sign gets its
// own configured address.
const OWN = "each sign's own";
const COMMANDS = [
  { command: 'activate', title: 'Activate message', fields: [['address', 'Sign address', 'number', OWN], ['number', 'Message number', 'number', null, 1]] },
  { command: 'time', title: 'Set time', fields: [['at', 'Time (YYYY-MM-DD HH:MM:SS, empty for now)', 'text']] },
  { command: 'date', title: 'Set date', fields: [['at', 'Date (YYYY-MM-DD, empty for today)', 'text']] },
  { command: 'static', title: 'Static message', operand: 'text', fields: [['text', 'Lines (one a line)', 'textarea'], ['width', 'Width', 'number'], ['start', 'First display', 'number', OWN], ['no-center', 'Not centered', 'checkbox']] },
  { command: 'numeric', title: 'Numeric message', operand: 'value', fields: [['value', 'Value', 'text'], ['address', 'Display address (optional)', 'number'], ['three-digit', 'Three-digit address', 'checkbox']] },
  { command: 'rate', title: 'Rate counter time', fields: [['address', 'Counter address', 'number', OWN], ['hours', 'Hours', 'number', null, 0], ['minutes', 'Minutes', 'number', null, 0], ['seconds', 'Seconds', 'number', null, 1], ['tenths', 'Tenths', 'number', null, 0], ['hundredths', 'Hundredths', 'number', null, 0]] },
  { command: 'preset', title: 'Preset rate counter', operand: 'value', fields: [['address', 'Counter address', 'number', OWN], ['value', 'Value', 'text']] },
  { command: 'scroll-speed', title: 'Scroll speed', fields: [['address', 'Sign address', 'number', OWN], ['speed', 'Speed (0 fastest to 3 slowest)', 'number', null, 2]] },
  { command: 'flash-rate', title: 'Flash rate', fields: [['address', 'Sign address', 'number', OWN], ['rate', 'Rate (0 slowest to 2 fastest)', 'number', null, 0]] },
];

// Each number field takes its range and its start value from the bridge's description, which
// the bridge makes from the same model that checks the request.
async function applyFieldRules() {
  let schemas = null;
  try {
    const r = await api('GET', '/api/v1/openapi.json', { background: true });
    if (r.ok) schemas = ((await r.json()).components || {}).schemas || null;
  } catch (e) { /* the forms work without it: the bridge checks every field */ }
  if (!schemas) return;
  for (const c of COMMANDS) {
    const props = (schemas[c.command] || {}).properties || {};
    const form = document.querySelector('form[data-command="' + c.command + '"]');
    if (!form) continue;
    for (const [name, , type] of c.fields) {
      const p = props[name]; const input = form.elements[name];
      if (!p || !input || type !== 'number') continue;
      if (p.minimum !== undefined) input.min = p.minimum;
      if (p.maximum !== undefined) input.max = p.maximum;
      if (p.default !== undefined && input.value === '') input.value = p.default;
    }
  }
}

function buildCommandForms() {
  const forms = COMMANDS.map((c) => {
    const form = el('form', { 'data-command': c.command, 'aria-labelledby': 'cmd-' + c.command, novalidate: true });
    form.append(el('h3', { id: 'cmd-' + c.command, text: c.title }));
    const grid = el('div', { class: 'grid' });
    const fields = {};
    for (const [name, label, type, placeholder, value] of c.fields) {
      const id = 'cmd-' + c.command + '-' + name;
      let input;
      if (type === 'checkbox') {
        input = el('input', { id, name, type });
        grid.append(el('label', { class: 'check field' }, input, label));
      } else {
        input = type === 'textarea' ? el('textarea', { id, name, rows: 3 })
          : el('input', { id, name, type, placeholder: placeholder || undefined, value });
        grid.append(el('label', { for: id, text: label }), input);
      }
      fields[name] = { label, input };
    }
    const err = el('p', { class: 'error', role: 'alert' });
    const button = el('button', { type: 'submit', text: 'Send ' + c.title.toLowerCase() });
    form.append(grid, el('div', { class: 'actions' }, button, el('span', { class: 'hint sendto', text: $('sendTo').textContent })), err);
    const ctx = { box: err, fields, operand: c.operand };
    const action = { key: '', digest: '' };
    form.addEventListener('submit', (ev) => {
      ev.preventDefault();
      once(button, async () => {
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
        await sendToTargets(c.command, body, ctx, action);
      });
    });
    return form;
  });
  $('commandForms').replaceChildren(...forms);
}

// ---- start: a page reloaded within a session stays signed in ----
buildCommandForms();
kindChanged();
updateChosen();
(async () => {
  try {
    const r = await fetch('/api/v1/session', { credentials: 'same-origin', cache: 'no-store' });
    const j = r.ok ? await r.json() : {};
    if (j.signedIn) { state.csrf = j.csrf; showApp(j.name); return; }
  } catch (e) { /* not signed in */ }
  showSignIn('');
})();
