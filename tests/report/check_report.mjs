// Reads a report page as Chromium left it after loading (its DOM, serialised) and holds its
// figures against the run log of the same run. Usage:
//   node check_report.mjs DOM RUNLOG EXITCODE [--exit=N] [--failed=N] [--seen=N] [--text=T]...
// No packages: the DOM is Chromium's own serialisation, whose form is fixed.
import { readFileSync } from 'node:fs';

const [domPath, logPath, exitCode, ...options] = process.argv.slice(2);
const dom = readFileSync(domPath, 'utf8');
const log = readFileSync(logPath, 'latin1').split(/\r?\n/);
const failures = [];
const expect = (what, actual, wanted) => {
  if (actual !== wanted) failures.push(`${what}: the page says ${actual}, expected ${wanted}`);
};

const decode = (html) =>
  html.replace(/<[^>]*>/g, '').replace(/&lt;/g, '<').replace(/&gt;/g, '>').replace(/&quot;/g, '"')
    .replace(/&#39;/g, "'").replace(/&nbsp;/g, ' ').replace(/&amp;/g, '&');

// The figures of the totals table, by name.
const figure = (name) => {
  const m = dom.match(new RegExp(`data-figure="${name}" data-value="(\\d+)"`));
  return m ? Number(m[1]) : 0;
};
// The rows of one table of the page, each as the decoded texts of its cells.
const rows = (id) => {
  const table = dom.match(new RegExp(`<table id="${id}">([\\s\\S]*?)</table>`));
  if (!table) return [];
  return [...table[1].matchAll(/<tr>([\s\S]*?)<\/tr>/g)].slice(1).map((row) => {
    const cells = [...row[1].matchAll(/<td[^>]*>([\s\S]*?)<\/td>/g)];
    return { texts: cells.map((c) => decode(c[1])), value: Number((row[1].match(/data-value="(\d+)"/) || [])[1]) };
  });
};
const count = (pattern) => log.filter((line) => pattern.test(line)).length;
const summaryNumber = (pattern) => {
  for (const line of log) {
    const m = line.match(pattern);
    if (m) return Number(m[1]);
  }
  return 0;
};

// Nothing ran and nothing could: the title is the page's own, and no element can load or run
// anything (only the page's own tags are there).
const title = (dom.match(/<title>([\s\S]*?)<\/title>/) || [])[1];
expect('title', title, 'Quillet run report');
const allowed = new Set(['html', 'head', 'meta', 'title', 'style', 'body', 'h1', 'h2', 'p', 'br',
  'span', 'table', 'tbody', 'tr', 'th', 'td', 'svg', 'rect']);
for (const m of dom.matchAll(/<([a-zA-Z][a-zA-Z0-9]*)/g)) {
  if (!allowed.has(m[1].toLowerCase())) failures.push(`the page holds a <${m[1]}> element`);
}
if (/\son[a-z]+=/i.test(dom.replace(/>[^<]*</g, '><'))) failures.push('an element has an event handler');

// The totals against the run log's lines and summary.
const processed = summaryNumber(/^(\d+) file\(s\) cleaned:$/);
const failed = summaryNumber(/^(\d+) file\(s\) could not be processed/);
expect('files seen', figure('files-seen'), summaryNumber(/^(\d+) file\(s\) seen overall$/));
expect('cleaned and copied', figure('cleaned') + figure('copied'), processed);
expect('cleaned', figure('cleaned'), count(/: (HTML file; cleaning|XML file; cleaning)/) - count(/^\tError occurred; please check output$/));
expect('failed', figure('failed'), failed);
expect('excluded', figure('excluded'), count(/: excluded \(/));
expect('up to date', figure('up-to-date'), count(/: up to date$/));
const sizes = log[log.findIndex((line) => /^\d+ file\(s\) cleaned:$/.test(line)) + 1] || '';
const bytes = sizes.match(/Original: +(\d+), cleaned: +(\d+)/);
expect('bytes in', figure('bytes-in'), bytes ? Number(bytes[1]) : 0);
expect('bytes out', figure('bytes-out'), bytes ? Number(bytes[2]) : 0);

// Every failure is listed with a reason, the missing input paths with them.
const listed = rows('failures');
expect('failures listed', listed.length, failed + count(/: no such file or directory$/));
for (const row of listed) if (!row.texts[1]) failures.push(`failure ${row.texts[0]} has no reason`);

// Each kind of fix or warning counted as often as the run log has its lines.
for (const row of rows('fixes')) {
  const prefix = row.texts[0].split('\u2026')[0];
  expect(`count of "${row.texts[0]}"`, row.value, log.filter((line) => line.startsWith(`\t${prefix}`)).length);
}
expect('kinds of fix', rows('fixes').length > 0 || count(/^\t(FIX|WARNING): /) === 0, true);

for (const option of options) {
  const [name, value] = [option.slice(2, option.indexOf('=')), option.slice(option.indexOf('=') + 1)];
  if (name === 'exit') expect('exit code', Number(exitCode), Number(value));
  if (name === 'failed') expect('failed files', figure('failed'), Number(value));
  if (name === 'seen') expect('files seen (as generated)', figure('files-seen'), Number(value));
  if (name === 'text') {
    const escaped = value.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
    if (!dom.includes(escaped)) failures.push(`the page does not show ${value} as text`);
  }
}

if (failures.length) {
  console.error(`report check of ${domPath}:\n  ${failures.join('\n  ')}`);
  process.exit(1);
}
console.log(`report check of ${domPath}: passed`);
