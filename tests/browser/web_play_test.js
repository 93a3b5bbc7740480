// The web page as a new player meets it, in headless Chromium driven by
// Playwright: zoxzub-telnetd with --web on an installation of its own,
// the page's title and registration, a walk through the town, the busy
// answer for a second browser, the game going on after the front end
// stops, the hang-up, and a node free for the next caller, who reconnects
// by reloading; the screen as large as the window allows, and the end box
// whole, and the ranking the page links to. Screenshots go to
// ZOX_ARTEFACTS.
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { chromium } = require('playwright-core');

const BIN = process.env.ZOX_BIN_DIR;
const ARTEFACTS = process.env.ZOX_ARTEFACTS || os.tmpdir();
const STEP_MS = 20000;  // one answer of the game, on a loaded machine

// The chromium on PATH (or in CHROMIUM): no browser of Playwright's own.
function findChromium() {
  if (process.env.CHROMIUM) return process.env.CHROMIUM;
  for (const dir of (process.env.PATH || '').split(path.delimiter)) {
    for (const name of ['chromium', 'chromium-browser']) {
      const p = path.join(dir, name);
      try {
        fs.accessSync(p, fs.constants.X_OK);
        return p;
      } catch { /* next */ }
    }
  }
  throw new Error('no chromium on PATH (tools/deps.sh installs Debian\'s)');
}

// zoxzub-telnetd on free loopback ports; its log appended to logFile.
async function startFrontEnd(dir, logFile, args) {
  const log = fs.openSync(logFile, 'a');
  const fe = spawn(path.join(dir, 'zoxzub-telnetd'),
                   ['--listen', '127.0.0.1:0', '--web', '127.0.0.1:0', ...args, dir],
                   { stdio: ['ignore', 'pipe', log] });
  fs.closeSync(log);
  let out = '';
  await new Promise((resolve, reject) => {
    const timer = setTimeout(() => reject(new Error('no first lines: ' + out)), STEP_MS);
    fe.stdout.on('data', (d) => {
      out += d;
      if (out.split('\n').length > 2) {
        clearTimeout(timer);
        resolve();
      }
    });
    fe.on('exit', (code) => reject(new Error('front end ended: ' + code + '\n' + fs.readFileSync(logFile, 'utf8'))));
  });
  const [first, second] = out.split('\n');
  assert.match(first, /^listening on 127\.0\.0\.1:\d+$/);
  const m = second.match(/^web page on (http:\/\/127\.0\.0\.1:\d+\/)$/);
  assert.ok(m, second);
  return { proc: fe, url: m[1], ended: new Promise((r) => fe.on('exit', (code) => r(code))) };
}

// Waits until the log holds text `times` times.
async function waitForLog(logFile, text, times = 1) {
  const end = Date.now() + STEP_MS;
  while (fs.readFileSync(logFile, 'utf8').split(text).length - 1 < times) {
    if (Date.now() > end) assert.fail('log without "' + text + '" x' + times + ':\n' + fs.readFileSync(logFile, 'utf8'));
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Waits until no process runs in a node's folder: its door has ended (the
// front end that started it may have stopped before, and logs nothing).
async function waitForDoorEnd(dir, node) {
  const folder = path.join(dir, 'NODES', 'NODE' + node);
  const running = () => fs.readdirSync('/proc').filter((d) => /^\d+$/.test(d)).some((d) => {
    try { return fs.readlinkSync(`/proc/${d}/cwd`) === folder; } catch { return false; }
  });
  const end = Date.now() + STEP_MS;
  while (running()) {
    if (Date.now() > end) assert.fail('the door of node ' + node + ' runs on');
    await new Promise((r) => setTimeout(r, 50));
  }
}

// Waits until the screen shows text (a string or a pattern); the screen.
async function waitForScreen(page, text) {
  const pattern = typeof text === 'string' ? null : text.source;
  try {
    await page.waitForFunction(([t, p]) => {
      const s = window.zoxzub && window.zoxzub.screen().join('\n');
      return s && (p ? new RegExp(p, 'm').test(s) : s.includes(t));
    }, [pattern ? null : text, pattern], { timeout: STEP_MS });
  } catch (e) {
    const screen = await page.evaluate(() => window.zoxzub ? window.zoxzub.screen().join('\n') : '(no screen)');
    throw new Error('screen without ' + text + ':\n' + screen);
  }
  return (await page.evaluate(() => window.zoxzub.screen())).join('\n');
}

async function type(page, text) {
  await page.keyboard.type(text);
}

async function enter(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

async function noticeText(page) {
  await page.waitForSelector('#notice:not([hidden])', { timeout: STEP_MS });
  return page.textContent('#notice-text');
}

// The screen's size on the page, in CSS pixels, and the size its font is
// drawn at (before the page shrinks the picture).
async function screenSize(page) {
  return page.evaluate(() => {
    const r = document.querySelector('#terminal .xterm-screen').getBoundingClientRect();
    const font = parseFloat(getComputedStyle(document.querySelector('#terminal .xterm-rows')).fontSize);
    return { width: r.width, height: r.height, font };
  });
}

// The end box: its button's shadow stays inside the box's border.
async function checkEndBox(page) {
  const g = await page.evaluate(() => {
    const box = document.getElementById('notice');
    const button = document.getElementById('again');
    const b = box.getBoundingClientRect(), r = button.getBoundingClientRect();
    const border = parseFloat(getComputedStyle(box).borderBottomWidth);
    const [dx, dy] = getComputedStyle(button).boxShadow.match(/-?[\d.]+px/g).map(parseFloat);
    return { inner: b.bottom - border, innerRight: b.right - border, shadow: r.bottom + dy, shadowRight: r.right + dx };
  });
  assert.ok(g.shadow < g.inner, 'the button\'s shadow reaches the border: ' + JSON.stringify(g));
  assert.ok(g.shadowRight < g.innerRight, JSON.stringify(g));
}

test('a new player plays the game in the browser', { timeout: 120000 }, async (t) => {
  assert.ok(BIN, 'ZOX_BIN_DIR names the built programs');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zoxzub-web-'));
  const logFile = path.join(dir, 'telnetd.log');
  execFileSync(path.join(BIN, 'zoxzub-setup'), ['--nodes', '2', dir], { stdio: 'ignore' });
  fs.mkdirSync(ARTEFACTS, { recursive: true });
  const browser = await chromium.launch({
    executablePath: findChromium(),
    headless: true,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
           '--disable-component-update', '--disable-sync', '--disable-default-apps'],
  });
  const running = [];
  t.after(async () => {
    await browser.close();
    for (const fe of running) fe.proc.kill('SIGKILL');
    fs.rmSync(dir, { recursive: true, force: true });
  });
  // Room for the screen at twice the VGA size, 1440 x 800.
  const viewport = { width: 1520, height: 900 };
  // A window a little too small for that: the screen as large as fits.
  const smaller = { width: 1400, height: 900 };

  // One node for the web: the second browser finds it busy.
  const fe1 = await startFrontEnd(dir, logFile, ['--max-nodes', '1']);
  running.push(fe1);
  const anna = await browser.newPage({ viewport });
  await anna.goto(fe1.url);
  let screen = await waitForScreen(anna, 'Bittae gib deinen Namen ein:');
  assert.match(screen, /ZOX!ZUB auf ZOX Land/);
  assert.match(screen, /│\s+Web Logon\s+│/);   // the box in UTF-8 as the page draws it
  await enter(anna, 'Anna Web');
  screen = await waitForScreen(anna, 'Komm rein und bleib ein Weilchen!');
  assert.match(screen, /\[L\]ogin/);
  assert.deepEqual(await screenSize(anna), { width: 1440, height: 800, font: 32 });
  await anna.screenshot({ path: path.join(ARTEFACTS, 'web-title.png') });

  // Registering a character.
  await type(anna, 'L');
  await waitForScreen(anna, 'ein ---> ');
  await enter(anna, 'geheim');
  await waitForScreen(anna, 'Neuer User ? (J/N/Q)');
  await type(anna, 'j');
  await waitForScreen(anna, 'Dein Geschlecht');
  await type(anna, 'w');
  await waitForScreen(anna, 'Berufung');
  await enter(anna, 'Baeckerin');
  await waitForScreen(anna, 'Hilfetext');
  await enter(anna, 'REIN');
  await waitForScreen(anna, '[MAINSTREET WEST] Du stehst auf der Mainstreet West');

  // The page's link to the ranking opens it beside the game, which keeps
  // the keys.
  const [scores] = await Promise.all([anna.waitForEvent('popup'), anna.click('footer a[href="scores"]')]);
  await scores.waitForSelector('td.name', { timeout: STEP_MS });
  assert.equal(await scores.title(), 'ZOX!ZUB - Die Bestenliste');
  assert.equal(await scores.textContent('td.name'), 'ANNA WEB');
  assert.match(await scores.textContent('td.calling'), /die Baeckerin/);
  await scores.screenshot({ path: path.join(ARTEFACTS, 'web-scores.png') });
  await scores.close();
  await anna.bringToFront();

  // A second browser while the node is taken: the busy answer, clearly.
  const bert = await browser.newPage({ viewport });
  await bert.goto(fe1.url);
  assert.equal(await noticeText(bert), 'Alle Nodes sind belegt (all nodes busy). Bitte spaeter nochmal!');
  await waitForScreen(bert, 'Alle Nodes sind belegt');
  await checkEndBox(bert);
  await bert.screenshot({ path: path.join(ARTEFACTS, 'web-busy.png') });
  await bert.close();

  // The front end stops; the game in play goes on. The function keys stay
  // at the board's PC, Backspace edits as at the PC.
  fe1.proc.kill('SIGTERM');
  assert.equal(await fe1.ended, 0);
  await anna.keyboard.press('F1');
  await anna.keyboard.press('F10');
  await type(anna, 'GO 1x');
  await anna.keyboard.press('Backspace');
  await waitForScreen(anna, /^Was willste nu\? GO 1 *$/);
  await anna.keyboard.press('Enter');
  await waitForScreen(anna, '[MAINSTREET SUED] Du stehst auf der Mainstreet Sued');
  await enter(anna, 'GO 1');
  screen = await waitForScreen(anna, '[MAINSTREET WEST] Du stehst auf der Mainstreet West');
  // The screen starts at the top after each clearing, as on the PC.
  assert.match(screen.split('\n')[0], /^ZOX!ZUB v2\.6/);
  assert.match(screen, /^Was willste nu\? *$/m);
  await anna.screenshot({ path: path.join(ARTEFACTS, 'web-mainstreet-west.png') });

  // Hanging up: the door ends as at a lost carrier.
  await anna.close();
  await waitForDoorEnd(dir, 1);

  // The node is free for the next caller of a new front end.
  const fe2 = await startFrontEnd(dir, logFile, ['--max-nodes', '1']);
  running.push(fe2);
  const carl = await browser.newPage({ viewport: smaller });
  await carl.goto(fe2.url);
  await waitForScreen(carl, 'Bittae gib deinen Namen ein:');
  const size = await screenSize(carl);
  assert.ok(size.width <= smaller.width && size.height + 48 <= smaller.height, JSON.stringify(size));
  assert.ok(size.width >= 0.94 * smaller.width, 'the screen stays small: ' + JSON.stringify(size));
  assert.equal(size.font % 16, 0, 'the font between its whole steps: ' + JSON.stringify(size));
  await carl.screenshot({ path: path.join(ARTEFACTS, 'web-1400x900.png') });
  await enter(carl, 'Carl Web');
  await waitForScreen(carl, 'Node 1 ist deiner.');
  await waitForScreen(carl, 'Weilchen!');
  await type(carl, 'E');
  assert.equal(await noticeText(carl), 'Verbindung beendet.');
  await checkEndBox(carl);
  await carl.screenshot({ path: path.join(ARTEFACTS, 'web-end-1400x900.png') });
  await waitForLog(logFile, 'ended on node 1 (exit code 0)');
  // Reconnecting is reloading.
  await carl.click('#again');
  await waitForScreen(carl, 'Bittae gib deinen Namen ein:');
  assert.equal(await carl.isHidden('#notice'), true);
  await carl.close();
  fe2.proc.kill('SIGTERM');
  assert.equal(await fe2.ended, 0);
});
