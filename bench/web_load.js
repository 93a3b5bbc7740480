// Browser callers at once through the web page's WebSocket, without a
// browser: each registers a new character, walks the town typing a key at
// a time and waiting for its echo, and leaves with EXIT. Prints the echo
// latency, the processor time and memory of the web listener (the one
// process that bridges every WebSocket and its door) beside the doors', and
// checks USERS.MUD. On loopback only.
//
//   node --experimental-websocket bench/web_load.js [callers] [walk-seconds] [idle-seconds] [key-interval-ms]
//
// (Node.js 22 needs no flag.) ZOX_BIN_DIR names the built programs
// (default build/bin).
'use strict';
const { spawn, execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');

const callers = Number(process.argv[2] || 50);
const walkS = Number(process.argv[3] || 15);
const idleS = Number(process.argv[4] || 5);
const keyMs = Number(process.argv[5] || 100);
const bin = process.env.ZOX_BIN_DIR || path.join(__dirname, '..', 'build', 'bin');
const PROMPT = 'Was willste nu? ';
const TICK = 100;  // clock ticks a second, for /proc's times

if (typeof WebSocket === 'undefined') {
  console.error('no WebSocket in this Node.js: run it with --experimental-websocket');
  process.exit(2);
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

// Letters only, unique: WEB LOAD<AAA..>.
function nameOf(i) {
  let code = '';
  for (let k = 0; k < 3; k++, i = Math.floor(i / 26)) code = String.fromCharCode(65 + (i % 26)) + code;
  return 'Web Load' + code;
}

function procChildren(pid) {
  const out = [];
  for (const d of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(d)) continue;
    try {
      const stat = fs.readFileSync(`/proc/${d}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (Number(fields[1]) === pid) out.push(Number(d));
    } catch { /* gone */ }
  }
  return out;
}

function cpuSeconds(pids) {
  let t = 0;
  for (const p of pids) {
    try {
      const stat = fs.readFileSync(`/proc/${p}/stat`, 'utf8');
      const f = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      t += (Number(f[11]) + Number(f[12])) / TICK;
    } catch { /* gone */ }
  }
  return t;
}

function memoryKb(pid) {
  try {
    const s = fs.readFileSync(`/proc/${pid}/smaps_rollup`, 'utf8');
    return { rss: Number(/^Rss:\s+(\d+)/m.exec(s)[1]), pss: Number(/^Pss:\s+(\d+)/m.exec(s)[1]) };
  } catch {
    return { rss: 0, pss: 0 };
  }
}

function median(xs, q = 0.5) {
  const s = [...xs].sort((a, b) => a - b);
  return s.length ? s[Math.min(s.length - 1, Math.floor(q * s.length))] : 0;
}

class Caller {
  constructor(url, i) {
    this.name = nameOf(i);
    this.text = '';
    this.mark = 0;
    this.closed = false;
    this.decoder = new TextDecoder();
    this.ws = new WebSocket(url, 'zoxzub');
    this.ws.binaryType = 'arraybuffer';
    this.ws.onmessage = (ev) => {
      this.text += this.decoder.decode(new Uint8Array(ev.data), { stream: true });
      if (this.waiting && this.text.indexOf(this.waiting.what, this.mark) >= 0) this.waiting.resolve();
    };
    this.ws.onclose = () => {
      this.closed = true;
      if (this.waiting) this.waiting.resolve();
    };
  }
  opened() {
    return new Promise((resolve, reject) => {
      this.ws.onopen = resolve;
      this.ws.onerror = reject;
    });
  }
  // Waits until `what` came after the last wait; false when the line closed.
  async waitFor(what, limitMs = 120000) {
    let at = this.text.indexOf(what, this.mark);
    if (at < 0 && !this.closed) {
      let timer;
      await Promise.race([
        new Promise((resolve) => { this.waiting = { what, resolve }; }),
        new Promise((resolve) => { timer = setTimeout(resolve, limitMs); }),
      ]);
      clearTimeout(timer);
      this.waiting = null;
      at = this.text.indexOf(what, this.mark);
    }
    if (at < 0) throw new Error(this.name + ': no "' + what + '" in ' + JSON.stringify(this.text.slice(-300)));
    this.mark = at + what.length;
    // Nothing of the old screen is looked at again.
    if (this.mark > 65536) {
      this.text = this.text.slice(this.mark);
      this.mark = 0;
    }
  }
  send(s) {
    this.ws.send(new TextEncoder().encode(s));
  }
}

async function register(c) {
  const steps = [['Namen ein:\r\n>', c.name + '\r'], ['Weilchen!', 'L'], ['ein ---> ', 'pw\r'],
                 ['Neuer User', 'j'], ['Geschlecht', 'm'], ['Berufung', 'Baecker\r'], ['Hilfetext.', 'REIN\r']];
  for (const [expect, send] of steps) {
    await c.waitFor(expect);
    c.send(send);
  }
  await c.waitFor(PROMPT);
}

async function walk(c, until, echoMs) {
  let commands = 0;
  while (Date.now() < until) {
    for (const key of 'GO 1') {
      const t0 = process.hrtime.bigint();
      c.send(key);
      await c.waitFor(key);
      echoMs.push(Number(process.hrtime.bigint() - t0) / 1e6);
      if (keyMs > 0) await sleep(keyMs);
    }
    c.send('\r');
    await c.waitFor(PROMPT);
    commands++;
  }
  return commands;
}

(async () => {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'zoxzub-webload-'));
  execFileSync(path.join(bin, 'zoxzub-setup'), ['--nodes', String(Math.max(callers, 1)), dir], { stdio: 'ignore' });
  // Every caller comes from this machine's one address: the greeting's
  // limits are opened for them, and the registrations' limit.
  fs.appendFileSync(path.join(dir, 'ZOX!ZUB.CTL'), 'NEWPERHOUR 0\r\n');
  const open = ['--greetings', '255', '--greetings-per-address', '255', '--web-connections', '512',
                '--web-connections-per-address', '512'];
  const fe = spawn(path.join(dir, 'zoxzub-telnetd'), ['--listen', '127.0.0.1:0', '--web', '127.0.0.1:0', ...open, dir],
                   { stdio: ['ignore', 'pipe', fs.openSync(path.join(dir, 'telnetd.log'), 'w')] });
  let out = '';
  await new Promise((resolve) => fe.stdout.on('data', (d) => { out += d; if (out.split('\n').length > 2) resolve(); }));
  const url = out.split('\n')[1].replace(/^web page on http/, 'ws').replace(/\/$/, '/ws');

  const list = [];
  for (let i = 0; i < callers; i++) list.push(new Caller(url, i));
  await Promise.all(list.map((c) => c.opened()));
  const t0 = Date.now();
  await Promise.all(list.map(register));
  const registerS = (Date.now() - t0) / 1000;

  // Idle at the prompt: the web listener (one process for every browser)
  // and every door, measured.
  const comm = (p) => { try { return fs.readFileSync(`/proc/${p}/comm`, 'utf8').trim(); } catch { return ''; } };
  const children = procChildren(fe.pid);
  const bridges = children.filter((p) => comm(p) === 'zoxzub-telnetd');
  const doors = children.filter((p) => comm(p) === 'zoxzub');
  const mem = (pids) => pids.map(memoryKb);
  const bridgeMem = mem(bridges), doorMem = mem(doors);
  const idle0 = [cpuSeconds(bridges), cpuSeconds(doors)];
  await sleep(idleS * 1000);
  const idle1 = [cpuSeconds(bridges), cpuSeconds(doors)];

  const echoMs = [];
  const w0 = [cpuSeconds(bridges), cpuSeconds(doors)];
  const walkStart = Date.now();
  const commands = (await Promise.all(list.map((c) => walk(c, walkStart + walkS * 1000, echoMs)))).reduce((a, b) => a + b, 0);
  const walkWall = (Date.now() - walkStart) / 1000;
  const w1 = [cpuSeconds(bridges), cpuSeconds(doors)];

  for (const c of list) c.send('EXIT\r');
  await Promise.all(list.map(async (c) => { while (!c.closed) await sleep(20); }));
  fe.kill('SIGTERM');
  await new Promise((r) => fe.on('exit', r));
  await sleep(500);
  const users = fs.statSync(path.join(dir, 'USERS.MUD')).size;
  fs.rmSync(dir, { recursive: true, force: true });

  const pct = (cpu, n, wall) => (100 * cpu / n / wall).toFixed(3) + ' %';
  const avg = (xs, k) => (xs.reduce((a, m) => a + m[k], 0) / Math.max(xs.length, 1) / 1024).toFixed(2) + ' MB';
  console.log(`browser callers:              ${callers} (${bridges.length} web listener, ${doors.length} doors)`);
  console.log(`registration of all:          ${registerS.toFixed(1)} s`);
  console.log(`echo latency, ${echoMs.length} keys:  median ${median(echoMs).toFixed(2)} ms, 99th ${median(echoMs, 0.99).toFixed(2)} ms, slowest ${Math.max(...echoMs).toFixed(2)} ms`);
  console.log(`commands walked:              ${commands} in ${walkWall.toFixed(1)} s`);
  console.log(`processor, idle, per caller:  web listener ${pct(idle1[0] - idle0[0], callers, idleS)}, door ${pct(idle1[1] - idle0[1], doors.length, idleS)} of one core`);
  console.log(`processor, walking, per caller: web listener ${pct(w1[0] - w0[0], callers, walkWall)}, door ${pct(w1[1] - w0[1], doors.length, walkWall)} of one core`);
  console.log(`memory of the web listener:   ${avg(bridgeMem, 'rss')} resident, ${avg(bridgeMem, 'pss')} its own (PSS), for all ${callers}`);
  console.log(`memory per door:              ${avg(doorMem, 'rss')} resident, ${avg(doorMem, 'pss')} its own (PSS)`);
  console.log(`USERS.MUD:                    ${users} bytes = ${users / 399} records of 399 (expected ${callers})`);
  process.exit(users === callers * 399 ? 0 : 1);
})().catch((e) => {
  console.error(e);
  process.exit(1);
});
