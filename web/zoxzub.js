// The browser's side of a call: an 80 x 25 DOS screen in xterm.js, joined
// to a node of the game through the WebSocket beside this page.
'use strict';

(function () {
  const COLS = 80;
  const ROWS = 25;
  const FONT = '"IBM VGA 9x16"';
  const CELL_W = 9;   // the font's cell at 16 pixels
  const CELL_H = 16;

  // The 16 colours of the VGA text mode, in ANSI order.
  const THEME = {
    background: '#000000', foreground: '#aaaaaa',
    cursor: '#aaaaaa', cursorAccent: '#000000',
    selectionBackground: '#aaaaaa', selectionForeground: '#000000',
    black: '#000000', red: '#aa0000', green: '#00aa00', yellow: '#aa5500',
    blue: '#0000aa', magenta: '#aa00aa', cyan: '#00aaaa', white: '#aaaaaa',
    brightBlack: '#555555', brightRed: '#ff5555', brightGreen: '#55ff55', brightYellow: '#ffff55',
    brightBlue: '#5555ff', brightMagenta: '#ff55ff', brightCyan: '#55ffff', brightWhite: '#ffffff',
  };

  // Why the server closed the line (the WebSocket's close reason).
  const ENDINGS = {
    end: 'Verbindung beendet.',
    busy: 'Alle Nodes sind belegt (all nodes busy). Bitte spaeter nochmal!',
  };

  // The keys that stay at the board's PC: the sysop's function keys, and
  // the editing keys, which the game does not know. The browser keeps F5
  // (reload), F11 (full screen) and F12 for itself.
  const NOT_SENT = /^(F[1-9]|F1[0-2]|Insert|Delete|Home|End|PageUp|PageDown)$/;
  const BROWSER_KEYS = /^(F5|F11|F12)$/;

  // As on a DOS terminal, clearing the screen (ESC [ 2 J) also puts the
  // cursor top left: the game draws each screen from there.
  const CLEAR = [0x1b, 0x5b, 0x32, 0x4a];
  const HOME = [0x1b, 0x5b, 0x48];

  function homeOnClear(carry, chunk) {
    const data = new Uint8Array(carry.length + chunk.length);
    data.set(carry, 0);
    data.set(chunk, carry.length);
    const out = [];
    let matched = 0;
    for (let i = 0; i < data.length; i++) {
      const b = data[i];
      out.push(b);
      matched = b === CLEAR[matched] ? matched + 1 : (b === CLEAR[0] ? 1 : 0);
      if (matched === CLEAR.length) {
        out.push(...HOME);
        matched = 0;
      }
    }
    // A sequence cut off at the end waits for the rest.
    const keep = matched;
    return { text: Uint8Array.from(out.slice(0, out.length - keep)), carry: data.slice(data.length - keep) };
  }

  const screenEl = document.getElementById('terminal');
  const notice = document.getElementById('notice');
  const noticeText = document.getElementById('notice-text');
  const again = document.getElementById('again');
  let state = 'connecting';

  // The screen's size. The VGA font is drawn exactly where each of its
  // pixels is a square of whole device pixels: at whole multiples of the
  // VGA screen (half ones on a display of twice the density). Between two
  // such steps the screen is drawn at the step above and shown shrunk to
  // the largest size that fits the window: the browser scales that picture
  // as a whole (the terminal is a layer of its own, see the style), so the
  // letters stay nearly as crisp and the block graphics without seams,
  // where a font size between the steps leaves hairlines between the cells.
  // The step below is shown as it is when it is nearly as large (NEARLY),
  // or when the step above would shrink by more than a quarter. Never
  // smaller than the VGA screen.
  const NEARLY = 0.95, MAX_SHRINK = 0.75;
  function layout() {
    const footer = 48, margin = 16;
    const fit = Math.max(1, Math.min((window.innerWidth - margin) / (COLS * CELL_W),
                                     (window.innerHeight - footer) / (ROWS * CELL_H)));
    const dpr = window.devicePixelRatio || 1;
    const below = Math.max(1, Math.floor(fit * dpr + 1e-9) / dpr);
    const above = below + 1 / dpr;
    if (below >= NEARLY * fit || fit / above < MAX_SHRINK) return { step: below, shrink: 1 };
    return { step: above, shrink: fit / above };
  }
  let shown = layout();

  const term = new Terminal({
    cols: COLS,
    rows: ROWS,
    fontFamily: FONT,
    fontSize: CELL_H * shown.step,
    lineHeight: 1,
    letterSpacing: 0,
    fontWeight: 'normal',
    fontWeightBold: 'normal',   // bold is the bright colours, as on the PC
    drawBoldTextInBrightColors: true,
    theme: THEME,
    cursorStyle: 'underline',
    cursorBlink: true,
    scrollback: 0,
    allowProposedApi: false,
  });

  function showEnd(text) {
    state = 'closed';
    term.options.cursorBlink = false;
    term.options.disableStdin = true;
    noticeText.textContent = text;
    notice.hidden = false;
    again.focus();
  }

  again.addEventListener('click', () => location.reload());

  function connect() {
    const url = new URL('ws', location.href);
    url.protocol = location.protocol === 'https:' ? 'wss:' : 'ws:';
    const ws = new WebSocket(url, 'zoxzub');
    ws.binaryType = 'arraybuffer';
    const encoder = new TextEncoder();
    let carry = new Uint8Array(0);
    let opened = false;

    ws.addEventListener('open', () => {
      opened = true;
      state = 'open';
    });
    ws.addEventListener('message', (ev) => {
      const chunk = typeof ev.data === 'string' ? encoder.encode(ev.data) : new Uint8Array(ev.data);
      const r = homeOnClear(carry, chunk);
      carry = r.carry;
      term.write(r.text);   // UTF-8, also when a character is cut between messages
    });
    ws.addEventListener('close', (ev) => {
      if (ENDINGS[ev.reason]) showEnd(ENDINGS[ev.reason]);
      else showEnd(opened ? 'Die Verbindung ist abgebrochen.' : 'Keine Verbindung zum Server.');
    });

    term.attachCustomKeyEventHandler((ev) => {
      if (!NOT_SENT.test(ev.key)) return true;
      if (!BROWSER_KEYS.test(ev.key)) ev.preventDefault();
      return false;
    });
    term.onData((data) => {
      if (ws.readyState !== WebSocket.OPEN) return;
      // Backspace as the PC sends it.
      ws.send(encoder.encode(data.replace(/\x7f/g, '\b')));
    });
    // Leaving the page hangs up: ask first while a game is on.
    window.addEventListener('beforeunload', (ev) => {
      if (state === 'open') ev.preventDefault();
    });
  }

  // The page around the screen takes the size it is shown at: the box at
  // the end of a call counts in its rows and columns.
  const monitor = document.getElementById('monitor');
  function show() {
    screenEl.style.transform = shown.shrink < 1 ? 'scale(' + shown.shrink + ')' : '';
    monitor.style.width = screenEl.offsetWidth * shown.shrink + 'px';
    monitor.style.height = screenEl.offsetHeight * shown.shrink + 'px';
    document.documentElement.style.setProperty('--cell-size', CELL_H * shown.step * shown.shrink + 'px');
  }
  new ResizeObserver(show).observe(screenEl);
  window.addEventListener('resize', () => {
    shown = layout();
    term.options.fontSize = CELL_H * shown.step;
    show();
  });
  show();

  // For tests and the curious: the screen as text, one string a row.
  window.zoxzub = {
    state: () => state,
    screen: () => {
      const lines = [];
      const buf = term.buffer.active;
      for (let y = 0; y < ROWS; y++) {
        const line = buf.getLine(buf.viewportY + y);
        lines.push(line ? line.translateToString(true) : '');
      }
      return lines;
    },
  };

  // The font first: the terminal measures its cells with it.
  document.fonts.load(CELL_H + 'px ' + FONT).finally(() => {
    term.open(screenEl);
    term.focus();
    connect();
  });
  // A link that opens beside the game (the ranking) leaves the keys to it.
  for (const a of document.querySelectorAll('a[target="_blank"]')) a.addEventListener('click', () => term.focus());
})();
