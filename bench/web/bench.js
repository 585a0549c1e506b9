// JIS to Shift-JIS on one text: the core's decoder in WebAssembly (with the copies into and
// out of its memory) against encoding-japanese's Encoding.convert.
import Encoding from 'encoding-japanese';
import {Core} from '../../web/page/core.js';

const ROUNDS = 5;
const out = document.getElementById('results');

function time(call) {
  const start = performance.now();
  const result = call();
  return {ms: performance.now() - start, result};
}

function summary(times) {
  const sorted = [...times].sort((a, b) => a - b);
  return {best: sorted[0], median: sorted[Math.floor(sorted.length / 2)]};
}

function equal(a, b) {
  if (a.length !== b.length) return false;
  for (let i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
  return true;
}

async function run(bytes) {
  out.textContent = `Running on ${(bytes.length / 1e6).toFixed(1)} MB...`;
  await new Promise(r => setTimeout(r, 0));
  const core = await Core.load(() => '');
  const ours = [], calls = [], theirs = [];
  let ourBytes = null, theirBytes = null;
  for (let i = 0; i < ROUNDS; ++i) {
    const a = time(() => core.jisToSjis(bytes));
    ours.push(a.ms);
    calls.push(core.lastCallMs);
    ourBytes = a.result;
    const b = time(() => Encoding.convert(bytes, {to: 'SJIS', from: 'JIS', type: 'arraybuffer'}));
    theirs.push(b.ms);
    theirBytes = b.result;
  }
  const mb = bytes.length / 1e6;
  const o = summary(ours), t = summary(theirs), c = summary(calls);
  const results = {
    megabytes: mb,
    core: {...o, mbPerS: mb / (o.best / 1000)},
    coreCallOnly: {...c, mbPerS: mb / (c.best / 1000)},
    encodingJapanese: {...t, mbPerS: mb / (t.best / 1000)},
    ratio: t.best / o.best,
    sameBytes: equal(ourBytes, theirBytes),
  };
  out.textContent = [
    `JIS text: ${mb.toFixed(1)} MB, ${ROUNDS} rounds each, side by side`,
    `core (WebAssembly):  best ${o.best.toFixed(1)} ms, median ${o.median.toFixed(1)} ms, ` +
        `${results.core.mbPerS.toFixed(0)} MB/s`,
    `  the call alone:    best ${c.best.toFixed(1)} ms, median ${c.median.toFixed(1)} ms, ` +
        `${results.coreCallOnly.mbPerS.toFixed(0)} MB/s`,
    `encoding-japanese:   best ${t.best.toFixed(1)} ms, median ${t.median.toFixed(1)} ms, ` +
        `${results.encodingJapanese.mbPerS.toFixed(0)} MB/s`,
    `ratio (best): ${results.ratio.toFixed(1)} x; same output bytes: ${results.sameBytes}`,
  ].join('\n');
  window.benchResults = results;
}

document.getElementById('file').addEventListener('change', async event => {
  const file = event.target.files[0];
  if (file) run(new Uint8Array(await file.arrayBuffer()));
});
document.getElementById('run').addEventListener('click', async () => {
  const response = await fetch('jis.txt');
  if (!response.ok) {
    out.textContent = 'No jis.txt beside this page: choose a JIS file instead.';
    return;
  }
  run(new Uint8Array(await response.arrayBuffer()));
});
