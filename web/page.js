// The page around the editor: xterm.js shows it and takes its keys, mouse and pastes; the panel
// beside it lists the drawings kept in the browser, takes dropped files in and gives files out;
// printing goes to the browser's print dialog.
import { Terminal } from './xterm.mjs';

const screenElement = document.getElementById('screen');
const statusElement = document.getElementById('files-status');

// The PC's 16 colours, in the terminal's order (ANSI 1 red, 3 brown, 4 blue, 6 cyan).
const kPcColours = [
  '#000000', '#aa0000', '#00aa00', '#aa5500', '#0000aa', '#aa00aa', '#00aaaa', '#aaaaaa',
  '#555555', '#ff5555', '#55ff55', '#ffff55', '#5555ff', '#ff55ff', '#55ffff', '#ffffff',
];
const kColumns = 80;
const kRows = 25;
// Font sizes in CSS pixels the screen is fitted between; below the smallest the editor shows
// its notice and waits for a larger window.
const kSmallestFont = 9;
const kLargestFont = 28;
const kMeasureFont = 20;
// Files larger than this are no drawings: a PIC file is 240 lines of 80 characters.
const kLargestFile = 1 << 20;

function say(text) {
  statusElement.textContent = text;
}

// What the program's terminal reaches (console/browser_terminal.hpp): bytes to xterm.js, the
// bytes xterm.js sends, and a wait that sleeps until they come.
class Host {
  constructor(term) {
    this.term = term;
    this.input = [];
    this.waiter = null;
    this.shownColumns = term.cols;
    this.shownRows = term.rows;
    this.unsaved = false;
    this.storingFiles = false;
    this.store = null;
  }

  // The program's files (web/library.js), once they are loaded.
  attach(filesStore) {
    this.store = filesStore;
  }

  deliver(bytes) {
    if (bytes.length === 0) return;
    this.input.push(bytes);
    this.poke();
  }
  // The program may be asleep: wake it once no compiled code is running.
  poke() {
    if (this.waiter) queueMicrotask(() => this.wake());
  }
  wake() {
    const waiter = this.waiter;
    if (!waiter) return;
    this.waiter = null;
    clearTimeout(waiter.timer);
    waiter.wakeUp();
  }
  sizeChanged() {
    return this.term.cols !== this.shownColumns || this.term.rows !== this.shownRows;
  }

  write(bytes) {
    this.term.write(bytes);
  }
  takeInput(heap, pointer, capacity) {
    let taken = 0;
    while (this.input.length > 0 && taken < capacity) {
      const chunk = this.input[0];
      const count = Math.min(chunk.length, capacity - taken);
      heap.set(chunk.subarray(0, count), pointer + taken);
      taken += count;
      if (count === chunk.length) {
        this.input.shift();
      } else {
        this.input[0] = chunk.subarray(count);
      }
    }
    return taken;
  }
  wait(ms, wakeUp) {
    if (this.input.length > 0 || this.sizeChanged() || ms === 0) {
      wakeUp();
      return;
    }
    const waiter = { wakeUp, timer: 0 };
    if (ms > 0) waiter.timer = setTimeout(() => this.wake(), ms);
    this.waiter = waiter;
  }
  columns() {
    this.shownColumns = this.term.cols;
    return this.shownColumns;
  }
  rows() {
    this.shownRows = this.term.rows;
    return this.shownRows;
  }

  print(title, text) {
    showPrintPages(title, text);
  }
  state(unsaved, moved) {
    this.unsaved = unsaved;
    if (moved) showFiles();
  }
  filesChanged() {
    showFiles();
  }
  // The panel is busy while the browser stores the files: a reload then could lose the last
  // change.
  storing(busy) {
    this.storingFiles = busy;
    document.getElementById('files').setAttribute('aria-busy', String(busy));
  }
  storeFailed(reason) {
    say('The browser did not keep the files: ' + reason);
  }
}

// --- The screen's size -------------------------------------------------------------------------

function fitScreen(term, host, cellPerPixel) {
  const panel = document.getElementById('files');
  const desk = document.getElementById('desk');
  const style = getComputedStyle(desk);
  const across = window.innerWidth - panel.offsetWidth - parseFloat(style.columnGap || '0') -
                 parseFloat(style.paddingLeft) - parseFloat(style.paddingRight);
  const down = window.innerHeight - parseFloat(style.paddingTop) - parseFloat(style.paddingBottom);
  let font = Math.floor(Math.min(across / (kColumns * cellPerPixel.width),
                                 down / (kRows * cellPerPixel.height)));
  font = Math.max(kSmallestFont, Math.min(kLargestFont, font));
  if (term.options.fontSize !== font) term.options.fontSize = font;
  const columns = Math.max(1, Math.min(kColumns, Math.floor(across / (cellPerPixel.width * font))));
  const rows = Math.max(1, Math.min(kRows, Math.floor(down / (cellPerPixel.height * font))));
  if (columns !== term.cols || rows !== term.rows) {
    // xterm.js rewraps the lines that no longer fit, which would push the top one out of view;
    // cleared lines have nothing to rewrap, and the editor draws every cell anew after a resize.
    term.write('\x1b[H\x1b[2J', () => {
      term.resize(columns, rows);
      host.poke();
    });
  }
}

function measureCell(term) {
  const box = term.element.querySelector('.xterm-screen').getBoundingClientRect();
  const font = term.options.fontSize;
  return { width: box.width / term.cols / font, height: box.height / term.rows / font };
}

// --- Printing ----------------------------------------------------------------------------------

// One printed page for each page of the text; the form feeds that part them make no empty page
// of their own.
function showPrintPages(title, text) {
  const pages = text.split('\f').filter((page) => page.length > 0);
  const holder = document.getElementById('print-pages');
  holder.replaceChildren(...pages.map((page) => {
    const pre = document.createElement('pre');
    pre.className = 'print-page';
    pre.textContent = page.endsWith('\n') ? page.slice(0, -1) : page;
    return pre;
  }));
  const pageTitle = document.title;
  document.title = title;
  window.addEventListener('afterprint', () => { document.title = pageTitle; }, { once: true });
  // The program goes on meanwhile; the dialog opens once its screen is shown.
  setTimeout(() => window.print(), 0);
}

// --- Files -------------------------------------------------------------------------------------

let pageHost = null;

function store() {
  return pageHost && pageHost.store;
}

function download(name, bytes, type) {
  const url = URL.createObjectURL(new Blob([bytes], { type }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 10000);
}

function stem(name) {
  const dot = name.lastIndexOf('.');
  return dot > 0 ? name.slice(0, dot) : name;
}

function isDrawing(name) {
  return /\.(pic|cut)$/i.test(name);
}

function fileButton(label, title, action) {
  const button = document.createElement('button');
  button.type = 'button';
  button.textContent = label;
  button.title = title;
  button.addEventListener('click', () => {
    try {
      action();
    } catch (error) {
      say(error.message);
    }
    // The keys go back to the editor.
    pageHost.term.focus();
  });
  return button;
}

function showFiles() {
  const files = store() ? store().list() : [];
  const list = document.getElementById('file-list');
  list.replaceChildren(...files.map((file) => {
    const item = document.createElement('li');
    const name = document.createElement('span');
    name.className = 'name';
    name.textContent = file.name;
    item.append(name);
    item.append(fileButton(isDrawing(file.name) ? 'PIC' : 'File', 'Download ' + file.name + ' as it is',
                           () => download(file.name, store().read(file.name), 'application/octet-stream')));
    if (isDrawing(file.name)) {
      item.append(fileButton('Text', 'Download ' + file.name + ' as UTF-8 text', () =>
        download(stem(file.name) + '.txt', store().exportFile(file.name, 'utf8'), 'text/plain;charset=utf-8')));
      item.append(fileButton('SVG', 'Download ' + file.name + ' as an SVG picture', () =>
        download(stem(file.name) + '.svg', store().exportFile(file.name, 'svg'), 'image/svg+xml')));
    }
    return item;
  }));
  document.getElementById('no-files').hidden = files.length > 0;
}

// The name a file from outside gets in the data directory, or why it gets none. Only a plain
// name is taken: no folder, nothing hidden, no control characters. Anything but a PIC or CUT file
// is a text drawing, which loads as a PIC file.
function nameForIncoming(name) {
  const base = name.split(/[\\/]/).pop().replace(/[\u0000-\u001f\u007f]/g, '').trim();
  if (base === '' || base.startsWith('.')) return { refused: 'not a plain file name' };
  const kept = isDrawing(base) ? base : stem(base) + '.pic';
  if (kept.length > 64) return { refused: 'the name is too long' };
  return { name: kept };
}

// Drops are taken one after another, in the order they came, and each says all it did: a
// refusal is not hidden by what a later file or drop added.
let adding = Promise.resolve();

function addFiles(files) {
  const taken = [...files];  // a drop's files can be read only while its event lasts
  adding = adding.then(() => addFilesInTurn(taken));
  return adding;
}

async function addFilesInTurn(files) {
  if (!store() || !store().dataDirectory) {
    say('The editor is still starting; try again in a moment.');
    return;
  }
  const added = [];
  const notes = [];
  for (const file of files) {
    const target = nameForIncoming(file.name);
    if (file.size > kLargestFile) target.refused = 'larger than a drawing can be';
    if (target.refused) {
      notes.push(file.name + ' was not added: ' + target.refused + '.');
      continue;
    }
    try {
      store().write(target.name, new Uint8Array(await file.arrayBuffer()));
      added.push(target.name);
    } catch (error) {
      notes.push(file.name + ' was not added: ' + error.message);
    }
  }
  if (added.length > 0) notes.unshift('Added ' + added.join(', ') + ': F10, F2 loads it.');
  if (notes.length > 0) say(notes.join(' '));
  showFiles();
}

function acceptDrops(term) {
  const carriesFiles = (event) => event.dataTransfer && [...event.dataTransfer.types].includes('Files');
  document.addEventListener('dragover', (event) => {
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.dataTransfer.dropEffect = 'copy';
    document.body.classList.add('dragging');
  }, true);
  document.addEventListener('dragleave', (event) => {
    if (event.relatedTarget === null) document.body.classList.remove('dragging');
  }, true);
  document.addEventListener('drop', (event) => {
    document.body.classList.remove('dragging');
    if (!carriesFiles(event)) return;
    event.preventDefault();
    event.stopPropagation();
    addFiles(event.dataTransfer.files).then(() => term.focus());
  }, true);
  const picker = document.getElementById('add-files');
  picker.addEventListener('change', () => {
    addFiles(picker.files).then(() => {
      picker.value = '';
      term.focus();
    });
  });
}

// --- Clipboard and bell ------------------------------------------------------------------------

// OSC 52 from the editor: its text goes to the browser's clipboard. Queries are never answered.
function acceptClipboard(term) {
  term.parser.registerOscHandler(52, (data) => {
    const encoded = data.slice(data.indexOf(';') + 1);
    if (encoded === '?') return true;
    let text;
    try {
      text = new TextDecoder().decode(Uint8Array.from(atob(encoded), (c) => c.charCodeAt(0)));
    } catch {
      return true;
    }
    navigator.clipboard.writeText(text).then(
      () => say('Copied to the clipboard.'),
      () => say('The browser did not let the page use the clipboard.'));
    return true;
  });
}

function flashOnBell(term) {
  let timer = 0;
  term.onBell(() => {
    screenElement.classList.add('bell');
    clearTimeout(timer);
    timer = setTimeout(() => screenElement.classList.remove('bell'), 120);
  });
}

// --- Start -------------------------------------------------------------------------------------

async function start() {
  await document.fonts.load(kMeasureFont + 'px "TIVA Mono"');
  const term = new Terminal({
    cols: kColumns,
    rows: kRows,
    fontFamily: '"TIVA Mono", monospace',
    fontSize: kMeasureFont,
    lineHeight: 1,
    letterSpacing: 0,
    cursorStyle: 'underline',
    // xterm.js blinks its cursor by restyling it every frame, which would cost an idle page 5 %
    // of a core.
    cursorBlink: false,
    scrollback: 0,
    macOptionIsMeta: true,
    drawBoldTextInBrightColors: false,
    minimumContrastRatio: 1,
    theme: {
      background: kPcColours[0],
      foreground: kPcColours[7],
      cursor: kPcColours[7],
      black: kPcColours[0], red: kPcColours[1], green: kPcColours[2], yellow: kPcColours[3],
      blue: kPcColours[4], magenta: kPcColours[5], cyan: kPcColours[6], white: kPcColours[7],
      brightBlack: kPcColours[8], brightRed: kPcColours[9], brightGreen: kPcColours[10],
      brightYellow: kPcColours[11], brightBlue: kPcColours[12], brightMagenta: kPcColours[13],
      brightCyan: kPcColours[14], brightWhite: kPcColours[15],
      // The blinking cells' own entries (console/browser_screen.hpp).
      extendedAnsi: kPcColours,
    },
  });
  term.open(screenElement);
  const host = new Host(term);
  pageHost = host;
  const encoder = new TextEncoder();
  term.onData((text) => host.deliver(encoder.encode(text)));
  term.onBinary((text) => host.deliver(Uint8Array.from(text, (c) => c.charCodeAt(0))));
  // The right button is the editor's Esc, not the browser's menu.
  screenElement.addEventListener('contextmenu', (event) => event.preventDefault());
  window.addEventListener('beforeunload', (event) => {
    if (!host.unsaved && !host.storingFiles) return;
    event.preventDefault();
    event.returnValue = '';
  });
  acceptClipboard(term);
  flashOnBell(term);
  acceptDrops(term);

  const cellPerPixel = measureCell(term);
  fitScreen(term, host, cellPerPixel);
  window.addEventListener('resize', () => fitScreen(term, host, cellPerPixel));
  term.focus();
  window.tivaTerminal = term;
  createTiva({ tivaHost: host });
}

start();
