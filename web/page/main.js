// The page: the editor component, the viewer canvas, the buttons and radios, and the file
// commands, around the core (core.js).
import {EditorState, Transaction} from '@codemirror/state';
import {EditorView, keymap, highlightSpecialChars, drawSelection} from '@codemirror/view';
import {defaultKeymap, history, historyKeymap} from '@codemirror/commands';
import {Core} from './core.js';

const GROUND = [0x7f, 0xff, 0xff];
const READINGS = ['romaji', 'jis', 'sjis', 'rawjis'];

const $ = id => document.getElementById(id);
const canvas = $('viewer');
const message = $('message');
const radios = READINGS.map(value => document.querySelector(`input[name=reading][value=${value}]`));

let core = null;
let editor = null;
let docOfCore = null;   // the document the core reads its units from during an update
let fromCore = false;   // the editor's text is being set by the core
let fileName = '';      // the name of the opened or saved file

// Device pixels a dot takes: whole pixels, so that the dot grid stays sharp.
function dotPixels() {
  return Math.max(1, Math.round(window.devicePixelRatio || 1));
}

function drawViewer() {
  const k = dotPixels();
  const w = core.width, h = core.height;
  if (canvas.width !== w * k || canvas.height !== h * k) {
    canvas.width = w * k;
    canvas.height = h * k;
  }
  const ctx = canvas.getContext('2d');
  ctx.putImageData(imageOf(core.dots(), w, h, k, ctx), 0, 0);
}

function imageOf(dots, w, h, k, ctx) {
  const image = ctx.createImageData(w * k, h * k);
  const px = new Uint32Array(image.data.buffer);
  const le = new Uint8Array(new Uint32Array([1]).buffer)[0] === 1;
  const ground = le ? (0xff << 24 | GROUND[2] << 16 | GROUND[1] << 8 | GROUND[0]) >>> 0
                    : (GROUND[0] << 24 | GROUND[1] << 16 | GROUND[2] << 8 | 0xff) >>> 0;
  const black = le ? 0xff000000 : 0x000000ff;
  const rowPixels = w * k;
  for (let y = 0; y < h; ++y) {
    const line = y * k * rowPixels;
    for (let x = 0; x < w; ++x) {
      const colour = dots[y * w + x] ? black : ground;
      for (let i = 0; i < k; ++i) px[line + x * k + i] = colour;
    }
    for (let j = 1; j < k; ++j) px.copyWithin(line + j * rowPixels, line, line + rowPixels);
  }
  return image;
}

// Shows what the core did: the viewer, the buttons, the radios, the editor's text, the
// caption and any message.
function show() {
  if (core.takeViewerChanged()) drawViewer();
  $('up').disabled = !core.upEnabled;
  $('down').disabled = !core.downEnabled;
  const checked = core.checked;
  radios.forEach((radio, i) => { radio.checked = checked === i + 1; });
  const text = core.takeEditorText();
  if (text !== null) setEditorText(text);
  document.title = core.caption().trim() || 'Tobiuo X';
  const said = core.takeMessage();
  if (said) message.textContent = said;
  if (core.takeFocusEditor()) editor.focus();
}

function setEditorText(text) {
  fromCore = true;
  try {
    editor.dispatch({
      changes: {from: 0, to: editor.state.doc.length, insert: text},
      selection: {anchor: 0},
      annotations: Transaction.addToHistory.of(false),
      scrollIntoView: true,
    });
  } finally {
    fromCore = false;
  }
}

// Each change of the editor reaches the core as an edit of its text.
function followEdits(update) {
  if (!update.docChanged || fromCore) return;
  docOfCore = update.state.doc;
  const replacements = [];
  try {
    update.changes.iterChanges((fromA, toA, fromB, toB, inserted) => {
      const removed = update.startState.doc.sliceString(fromA, toA);
      const text = inserted.sliceString(0, inserted.length, '\n');
      const replacement = core.edit(fromB, removed, text);
      if (replacement !== null) replacements.push({from: fromB, to: toB, insert: replacement});
    });
  } finally {
    docOfCore = null;
  }
  show();
  if (replacements.length > 0) {
    // Characters that Shift-JIS cannot hold become '?', as Save would write them; the
    // editor cannot change inside its own update.
    queueMicrotask(() => editor.dispatch({changes: replacements}));
  }
}

function act(call) {
  message.textContent = '';
  call();
  show();
}

async function openFile(file) {
  if (!file) return;
  const bytes = new Uint8Array(await file.arrayBuffer());
  act(() => {
    if (core.open(file.name, bytes, $('encoding').value)) fileName = file.name;
  });
}

function download(bytes, name, type) {
  const url = URL.createObjectURL(new Blob([bytes], {type}));
  const a = document.createElement('a');
  a.href = url;
  a.download = name;
  document.body.appendChild(a);
  a.click();
  a.remove();
  setTimeout(() => URL.revokeObjectURL(url), 1000);
}

function save() {
  const name = fileName || 'untitled.txt';
  let bytes = null;
  act(() => { bytes = core.save(name, $('encoding').value); });
  if (bytes !== null) {
    fileName = name;
    download(bytes, name, 'application/octet-stream');
  }
}

function savePng() {
  // One pixel a dot, as the viewer is, whatever the screen's scale.
  const png = document.createElement('canvas');
  png.width = core.width;
  png.height = core.height;
  const ctx = png.getContext('2d');
  ctx.putImageData(imageOf(core.dots(), core.width, core.height, 1, ctx), 0, 0);
  png.toBlob(blob => {
    const base = (fileName || 'viewer').replace(/\.[^.]*$/, '');
    download(blob, base + '.png', 'image/png');
  }, 'image/png');
}

// A step of the wheel pages as three clicks of UP or DOWN, as in the window; the parts of a
// step that smooth scrolling sends add up to whole steps.
let wheel = 0;
function onWheel(event) {
  event.preventDefault();
  const step = event.deltaMode === WheelEvent.DOM_DELTA_LINE ? 3
             : event.deltaMode === WheelEvent.DOM_DELTA_PAGE ? 1 : 100;
  wheel += event.deltaY;
  const steps = Math.trunc(wheel / step);
  if (steps === 0) return;
  wheel -= steps * step;
  act(() => {
    for (let i = 0; i < 3 * Math.abs(steps); ++i) {
      if (steps > 0) core.down(); else core.up();
    }
  });
}

async function main() {
  core = await Core.load((from, to) => (docOfCore ?? editor.state.doc).sliceString(from, to, '\n'));
  editor = new EditorView({
    parent: $('editor-host'),
    state: EditorState.create({
      doc: '',
      extensions: [
        // Only LF breaks a line: a lone CR is a character of the text, as in the window.
        EditorState.lineSeparator.of('\n'),
        history(),
        drawSelection(),
        highlightSpecialChars({addSpecialChars: /[\uf700-\uf7ff]/}),
        keymap.of([...defaultKeymap, ...historyKeymap]),
        EditorView.lineWrapping,
        EditorView.contentAttributes.of({id: 'editor', 'aria-label': 'Editor'}),
        EditorView.updateListener.of(followEdits),
        EditorView.domEventHandlers({
          focus: () => { core.focus(true); },
          blur: () => { core.focus(false); },
        }),
      ],
    }),
  });
  $('up').addEventListener('click', () => act(() => core.up()));
  $('down').addEventListener('click', () => act(() => core.down()));
  radios.forEach((radio, i) => radio.addEventListener('click', () => act(() => core.radio(i + 1))));
  canvas.addEventListener('wheel', onWheel, {passive: false});
  $('open').addEventListener('change', event => {
    openFile(event.target.files[0]).finally(() => { event.target.value = ''; });
  });
  $('save').addEventListener('click', save);
  $('png').addEventListener('click', savePng);
  document.addEventListener('dragover', event => {
    event.preventDefault();
    document.body.classList.add('dragging');
  });
  document.addEventListener('dragleave', () => document.body.classList.remove('dragging'));
  document.addEventListener('drop', event => {
    event.preventDefault();
    document.body.classList.remove('dragging');
    openFile(event.dataTransfer.files[0]);
  });
  matchMedia(`(resolution: ${window.devicePixelRatio}dppx)`)
      .addEventListener('change', () => drawViewer());
  core.refresh();
  drawViewer();
  show();
  document.body.dataset.ready = '1';
  performance.mark('tobiuox-ready');
}

main().catch(error => {
  message.textContent = `The page could not start: ${error.message}`;
});
