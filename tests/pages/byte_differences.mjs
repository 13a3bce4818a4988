// Lists where two trees of cleaned files differ, byte for byte: files on one side only, and for
// each file that differs the changed stretches with their offset in the old file and a little
// context. Files are cut into pieces after each '>' and line end and the pieces compared with
// Myers' difference algorithm, so a change shows at the tag where it lies even in long lines.
//
// Usage: node byte_differences.mjs OLD_ROOT NEW_ROOT
// Prints one block per differing file and a closing line of counts; exits 0 whatever it finds.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import { join } from 'node:path';

const kContext = 40;   // bytes of context shown on either side of a change
const kShown = 240;    // bytes of a changed stretch shown at most
const kMostEdits = 3000;  // past this many changed pieces a file is only said to differ

function Files(root, under = '') {
  const found = [];
  for (const name of readdirSync(join(root, under)).sort()) {
    const path = under ? `${under}/${name}` : name;
    if (statSync(join(root, path)).isDirectory()) found.push(...Files(root, path));
    else found.push(path);
  }
  return found;
}

function Pieces(text) {
  return text.match(/[^>\n]*(?:[>\n]|$)/g).filter((piece) => piece !== '');
}

// The shortest edit script from A to B as runs [aStart, aEnd, bStart, bEnd] of replaced pieces,
// or null when more than kMostEdits pieces change. Each step's frontier is kept for the way back
// as the stretch of diagonals -d..d it reached.
function Edits(a, b) {
  const limit = Math.min(a.length + b.length, kMostEdits);
  const middle = limit + 1;
  const v = new Int32Array(2 * limit + 3);
  const trace = [];
  for (let d = 0; d <= limit; ++d) {
    trace.push(v.slice(middle - d, middle + d + 1));
    for (let k = -d; k <= d; k += 2) {
      const down = k === -d || (k !== d && v[middle + k - 1] < v[middle + k + 1]);
      let x = down ? v[middle + k + 1] : v[middle + k - 1] + 1;
      let y = x - k;
      while (x < a.length && y < b.length && a[x] === b[y]) { ++x; ++y; }
      v[middle + k] = x;
      if (x >= a.length && y >= b.length) return Backtrack(trace, a.length, b.length);
    }
  }
  return null;
}

// Walks the saved frontiers back from the end, collecting the pieces where the path leaves the
// diagonal, and joins neighbouring ones into runs.
function Backtrack(trace, n, m) {
  const steps = [];
  let x = n;
  let y = m;
  for (let d = trace.length - 1; d > 0; --d) {
    // trace[d] holds diagonals -d..d of the frontier before step d, at index k + d.
    const at = (k) => trace[d][k + d];
    const k = x - y;
    const down = k === -d || (k !== d && at(k - 1) < at(k + 1));
    const previousK = down ? k + 1 : k - 1;
    const previousX = at(previousK);
    const previousY = previousX - previousK;
    while (x > previousX && y > previousY) { --x; --y; }
    steps.push(down ? [x, x, y - 1, y] : [x - 1, x, y, y]);
    x = previousX;
    y = previousY;
  }
  const runs = [];
  for (const step of steps.reverse()) {
    const last = runs[runs.length - 1];
    if (last && last[1] === step[0] && last[3] === step[2]) { last[1] = step[1]; last[3] = step[3]; }
    else runs.push(step);
  }
  return runs;
}

const Show = (text) => JSON.stringify(text.length > kShown ? `${text.slice(0, kShown)}...` : text);

function Offsets(pieces) {
  const offsets = [0];
  for (const piece of pieces) offsets.push(offsets[offsets.length - 1] + piece.length);
  return offsets;
}

function ReportFile(path, before, after) {
  const a = Pieces(before);
  const b = Pieces(after);
  const runs = Edits(a, b);
  console.log(`--- ${path}: ${before.length} bytes became ${after.length}`);
  if (!runs) {
    console.log('  more changes than are listed');
    return 1;
  }
  const aAt = Offsets(a);
  const bAt = Offsets(b);
  for (const [aStart, aEnd, bStart, bEnd] of runs) {
    const at = aAt[aStart];
    const end = aAt[aEnd];
    console.log(`  at ${at}: ${Show(before.slice(at, end))} became ${Show(after.slice(bAt[bStart], bAt[bEnd]))}`);
    console.log(`    after ${Show(before.slice(Math.max(0, at - kContext), at))}, before ${Show(before.slice(end, end + kContext))}`);
  }
  return runs.length;
}

const [oldRoot, newRoot] = process.argv.slice(2);
const oldFiles = new Set(Files(oldRoot));
const newFiles = new Set(Files(newRoot));
let same = 0;
let differing = 0;
let stretches = 0;
for (const path of [...new Set([...oldFiles, ...newFiles])].sort()) {
  if (!newFiles.has(path) || !oldFiles.has(path)) {
    console.log(`--- ${path}: only in the ${newFiles.has(path) ? 'new' : 'old'} output`);
    ++differing;
    continue;
  }
  // latin1 keeps every byte as one character.
  const before = readFileSync(join(oldRoot, path), 'latin1');
  const after = readFileSync(join(newRoot, path), 'latin1');
  if (before === after) { ++same; continue; }
  ++differing;
  stretches += ReportFile(path, before, after);
}
console.log(`${same} files the same, ${differing} differing, ${stretches} changed stretches`);
