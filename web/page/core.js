// The core in WebAssembly (core.js, built from web/core.cpp) behind plain functions: the
// editor's edits go in, the viewer's dots and the form's state come out.

// The flags the core keeps for the page (web/core.cpp's Flag).
const CHECKED = 0, UP = 1, DOWN = 2, EDITOR_CHANGED = 3, FOCUS_EDITOR = 4, VIEWER_CHANGED = 5;

// The encodings of the page's #encoding choice, by the numbers the core takes.
export const ENCODINGS = {auto: 0, sjis: 1, 'utf-8': 2};

export class Core {
  // editorUnits(from, to): the page's editor text [from, to) in UTF-16 units.
  static async load(editorUnits) {
    const module = await globalThis.TobiuoxCore({
      txEditorUnits(from, to, ptr) {
        const s = editorUnits(from, to);
        const heap = module.HEAPU16;
        const at = ptr >>> 1;
        for (let i = 0; i < s.length; ++i) heap[at + i] = s.charCodeAt(i);
      },
    });
    return new Core(module);
  }

  constructor(module) {
    this.m = module;
    this.flagsAt = module._tx_start() >>> 2;
    this.width = module._tx_viewer_width();
    this.height = module._tx_viewer_height();
    module.FS.mkdir('/files');
    module.FS.chdir('/files');
  }

  flag(which) {
    return this.m.HEAP32[this.flagsAt + which];
  }
  clearFlag(which) {
    this.m.HEAP32[this.flagsAt + which] = 0;
  }

  // The state the page shows: the checked reading (1-4, 0 for none), UP and DOWN.
  get checked() { return this.flag(CHECKED); }
  get upEnabled() { return this.flag(UP) !== 0; }
  get downEnabled() { return this.flag(DOWN) !== 0; }

  // Whether the viewer was drawn since the last call; clears it.
  takeViewerChanged() {
    const changed = this.flag(VIEWER_CHANGED) !== 0;
    this.clearFlag(VIEWER_CHANGED);
    return changed;
  }
  takeFocusEditor() {
    const focus = this.flag(FOCUS_EDITOR) !== 0;
    this.clearFlag(FOCUS_EDITOR);
    return focus;
  }
  // The editor's new text when the core replaced it (a file opened), else null.
  takeEditorText() {
    if (this.flag(EDITOR_CHANGED) === 0) return null;
    return this.editorText();
  }
  editorText() {
    const at = this.m._tx_editor_text() >>> 1;
    const length = this.m._tx_editor_text_length();
    const text = utf16(this.m.HEAPU16, at, length);
    this.m._tx_release_editor_text();
    return text;
  }

  // The viewer's dots, one byte each (1 = black), row by row: a copy.
  dots() {
    const at = this.m._tx_viewer();
    return this.m.HEAPU8.slice(at, at + this.width * this.height);
  }

  // An edit of the editor at unit offset `at`: `removed` replaced by `inserted`. Returns the
  // text that should stand in place of `inserted` (characters a Shift-JIS text cannot hold
  // as '?'), or null.
  edit(at, removed, inserted) {
    const m = this.m;
    const size = 2 * (removed.length + inserted.length) + 2;
    const buf = m._malloc(size);
    const rAt = buf >>> 1, iAt = rAt + removed.length;
    let heap = m.HEAPU16;
    for (let i = 0; i < removed.length; ++i) heap[rAt + i] = removed.charCodeAt(i);
    for (let i = 0; i < inserted.length; ++i) heap[iAt + i] = inserted.charCodeAt(i);
    const replace = m._tx_edit(at, rAt << 1, removed.length, iAt << 1, inserted.length);
    m._free(buf);
    return replace ? this.editorText() : null;
  }

  refresh() { this.m._tx_refresh(); }
  up() { this.m._tx_up(); }
  down() { this.m._tx_down(); }
  radio(number) { this.m._tx_radio(number); }
  focus(focused) { this.m._tx_focus(focused ? 1 : 0); }

  // Opens a file's bytes as File > Open does; true when it was read.
  open(name, bytes, encoding) {
    const path = fileName(name);
    this.m.FS.writeFile(path, bytes);
    const ok = this.withString(path, p => this.m._tx_open_as(p, ENCODINGS[encoding] ?? 0));
    this.m.FS.unlink(path);
    return ok !== 0;
  }

  // Saves as the window writes: the file's bytes, or null when nothing was written (the
  // message says why).
  save(name, encoding) {
    const path = fileName(name);
    const ok = this.withString(path, p => this.m._tx_save_as(p, ENCODINGS[encoding] ?? 0));
    if (!ok) return null;
    const bytes = this.m.FS.readFile(path);
    this.m.FS.unlink(path);
    return bytes;
  }

  // The last error message, taken ('' when there is none), and the window's caption.
  takeMessage() { return this.m.UTF8ToString(this.m._tx_message()); }
  caption() { return this.m.UTF8ToString(this.m._tx_caption()); }

  // JIS bytes to Shift-JIS as the JIS reading decodes them (for the benchmarks, which also
  // read lastCallMs: the time of the core's call alone, without the copies).
  jisToSjis(bytes) {
    const m = this.m;
    const input = m._malloc(bytes.length);
    m.HEAPU8.set(bytes, input);
    const start = performance.now();
    const output = m._tx_jis_to_sjis(input, bytes.length);
    this.lastCallMs = performance.now() - start;
    const result = m.HEAPU8.slice(output, output + m._tx_result_length());
    m._free(input);
    return result;
  }

  withString(s, call) {
    const size = this.m.lengthBytesUTF8(s) + 1;
    const p = this.m._malloc(size);
    this.m.stringToUTF8(s, p, size);
    const result = call(p);
    this.m._free(p);
    return result;
  }
}

// A file's name as a name in the core's working folder: no folder part.
function fileName(name) {
  const base = String(name).replace(/^.*[\\/]/, '');
  return base === '' || base === '.' || base === '..' ? 'untitled.txt' : base;
}

function utf16(heap, at, length) {
  let s = '';
  const chunk = 8192;
  for (let i = 0; i < length; i += chunk) {
    s += String.fromCharCode.apply(null, heap.subarray(at + i, at + Math.min(length, i + chunk)));
  }
  return s;
}
