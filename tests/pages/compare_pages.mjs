// Compares the files of a site with their cleaned copies as their readers read both, and reports
// every difference, apart from what the switch set removes or turns into text:
// - a page (parse5, the HTML standard's algorithm) keeps its scripts (JavaScript by its tokens,
//   JSON by its data, other scripts as text), its visible words in order, its style contents, its
//   links, the attributes of each tag it keeps, the text of each element that keeps whitespace,
//   its event handlers by their tokens, its SSI directives, and in a server template its server
//   code blocks byte for byte;
// - a script file keeps its JavaScript tokens (acorn), a style sheet its CSS tokens (css-tree);
// - an XML document stays well-formed (saxes), with the same elements, attributes, text and
//   comments.
//
// Usage: node compare_pages.mjs MANIFEST
// MANIFEST is JSON: { "sets": [{ "name", "normalizes", "removesScripts", "removesStyles",
// "imagesToText", "removesComments", "removesSpans", "removesClassAndId", "fixes", "outputRoot" }],
// "sourceRoot", "files": [relative paths] }.
// Prints one line of figures per set and one line per difference; exits 1 on any difference.
import { readFileSync } from 'node:fs';
import { extname, join } from 'node:path';
import { Collect, Read, ScriptKind, Words } from './page_reading.mjs';
import { ScriptTokens } from './script_tokens.mjs';
import { StyleTokens } from './style_tokens.mjs';
import { ExpectedXml, ReadXml } from './xml_reading.mjs';
import { CodeBlocks, Directives, kServerTemplateExtensions, WithoutCodeBlocks } from './server_code.mjs';

function FirstDifference(a, b) {
  let i = 0;
  while (i < a.length && i < b.length && a[i] === b[i]) ++i;
  const show = (list) => JSON.stringify(list.slice(Math.max(0, i - 3), i + 3)).slice(0, 300);
  return `at ${i}: ${show(a)} vs ${show(b)}`;
}

// Compares two lists whose items are compared as JSON; reports the first difference.
function CompareLists(what, before, after, report) {
  const a = before.map((item) => JSON.stringify(item));
  const b = after.map((item) => JSON.stringify(item));
  if (a.join('\u0000') !== b.join('\u0000')) report(`${what} differ (${a.length} vs ${b.length}) ${FirstDifference(a, b)}`);
}

// A script element's contents as its reader takes them: tokens, data or text, null when unread.
function ScriptReading(script) {
  const kind = ScriptKind(script);
  if (kind === 'javascript') return ScriptTokens(script.code);
  if (kind === 'text') return [script.code];
  try {
    return [JSON.stringify(JSON.parse(script.code))];
  } catch (e) {
    return null;
  }
}

function CompareScripts(before, after, set, figures, report) {
  if (set.removesScripts) {
    if (after.length !== 0) report(`${after.length} scripts left`);
    return;
  }
  if (after.length !== before.length) {
    report(`${before.length} scripts became ${after.length}`);
    return;
  }
  before.forEach((script, i) => {
    if (script.code.trim() === '') return;
    ++figures.scripts;
    const reading = ScriptReading(script);
    if (!reading) return;
    ++figures.parsed;
    const kept = ScriptReading(after[i]);
    if (!kept) report(`script ${i} no longer parses`);
    else if (kept.join('\u0000') !== reading.join('\u0000')) report(`script ${i} differs ${FirstDifference(reading, kept)}`);
    else ++figures.sameTokens;
  });
}

function CompareHandlers(before, after, figures, report) {
  if (after.length !== before.length) {
    report(`${before.length} event handlers became ${after.length}`);
    return;
  }
  before.forEach((handler, i) => {
    const tokens = ScriptTokens(handler.code, { inHandler: true });
    if (!tokens) return;
    ++figures.handlers;
    const kept = ScriptTokens(after[i].code, { inHandler: true });
    const where = `${handler.element} ${handler.attribute} (handler ${i})`;
    if (!kept) report(`${where} no longer parses`);
    else if (kept.join('\u0000') !== tokens.join('\u0000')) report(`${where} tokens differ ${FirstDifference(tokens, kept)}`);
  });
}

// The attributes the switch set takes out of a tag (only where tags are rewritten), and those its
// fixes may add.
function TakenAttributes(element, set) {
  const taken = [];
  if (set.normalizes && set.removesStyles) taken.push('style');
  if (set.normalizes && set.removesClassAndId) taken.push('class', 'id');
  if (set.normalizes && set.imagesToText) taken.push('background');
  return taken;
}
function AddedAttributes(element, set) {
  if (!set.fixes) return [];
  return element === 'a' ? ['target'] : element === 'img' ? ['alt'] : [];
}

function CompareAttributes(before, after, set, report) {
  if (after.length !== before.length) {
    report(`${before.length} tags with attributes became ${after.length}`);
    return;
  }
  before.forEach((tag, i) => {
    const taken = TakenAttributes(tag.element, set);
    const had = new Set(tag.values.map(([name]) => name));
    const added = AddedAttributes(tag.element, set).filter((name) => !had.has(name));
    const expected = tag.values.filter(([name]) => !taken.includes(name));
    const kept = after[i].values.filter(([name]) => !added.includes(name));
    const a = JSON.stringify([tag.element, expected]);
    const b = JSON.stringify([after[i].element, kept]);
    if (a !== b) report(`tag ${i} attributes differ: ${a.slice(0, 300)} vs ${b.slice(0, 300)}`);
  });
}

function ComparePage(path, source, cleaned, set, figures, report) {
  ++figures.pages;
  CompareLists('SSI directives', Directives(source), Directives(cleaned), report);
  const serverTemplate = kServerTemplateExtensions.has(extname(path).toLowerCase());
  if (serverTemplate) CompareLists('server code blocks', CodeBlocks(source), CodeBlocks(cleaned), report);
  const original = Read(serverTemplate ? WithoutCodeBlocks(source) : source);
  const before = Collect(original.document, original.page, set);
  const copy = Read(serverTemplate ? WithoutCodeBlocks(cleaned) : cleaned);
  const after = Collect(copy.document, copy.page, {});

  CompareScripts(before.scripts, after.scripts, set, figures, report);
  const wordsBefore = Words(before.text);
  figures.words += wordsBefore.length;
  CompareLists('words', wordsBefore, Words(after.text), report);
  if (set.removesStyles) {
    if (after.styles.length !== 0) report(`${after.styles.length} styles left`);
  } else {
    figures.styles += before.styles.length;
    CompareLists('style contents', before.styles, after.styles, report);
  }
  figures.links += before.links.length;
  CompareLists('links', before.links, after.links, report);
  CompareLists('texts that keep their whitespace', before.preserved, after.preserved, report);
  CompareHandlers(before.handlers, after.handlers, figures, report);
  figures.attributes += before.attributes.reduce((sum, tag) => sum + tag.values.length, 0);
  CompareAttributes(before.attributes, after.attributes, set, report);
}

function CompareScriptFile(source, cleaned, figures, report) {
  const tokens = ScriptTokens(source);
  if (!tokens) return;
  ++figures.scriptFiles;
  const kept = ScriptTokens(cleaned);
  if (!kept) report('no longer parses');
  else CompareLists('tokens', tokens, kept, report);
}

function CompareStyleFile(source, cleaned, figures, report) {
  ++figures.styleFiles;
  CompareLists('tokens', StyleTokens(source), StyleTokens(cleaned), report);
}

function CompareXml(source, cleaned, set, figures, report) {
  const original = ReadXml(source);
  if (original.error) return;
  ++figures.xmlFiles;
  const copy = ReadXml(cleaned);
  if (copy.error) report(`no longer well-formed: ${copy.error}`);
  else CompareLists('events', ExpectedXml(original.events, set), ExpectedXml(copy.events, set), report);
}

function CompareFile(path, source, cleaned, set, figures, report) {
  const extension = extname(path).toLowerCase();
  if (extension === '.js') CompareScriptFile(source, cleaned, figures, report);
  else if (extension === '.css') CompareStyleFile(source, cleaned, figures, report);
  else if (extension === '.xml') CompareXml(source, cleaned, set, figures, report);
  else ComparePage(path, source, cleaned, set, figures, report);
}

// latin1 keeps every byte as one character, so both copies are read alike whatever they hold.
const ReadBytes = (path) => readFileSync(path, 'latin1');

const manifest = JSON.parse(readFileSync(process.argv[2], 'utf8'));
const sources = new Map(manifest.files.map((path) => [path, ReadBytes(join(manifest.sourceRoot, path))]));

let differences = 0;
for (const set of manifest.sets) {
  const figures = { pages: 0, scripts: 0, parsed: 0, sameTokens: 0, words: 0, styles: 0, links: 0, handlers: 0,
    attributes: 0, scriptFiles: 0, styleFiles: 0, xmlFiles: 0 };
  for (const path of manifest.files) {
    const report = (what) => {
      ++differences;
      console.log(`DIFFERENCE [${set.name}] ${path}: ${what}`);
    };
    CompareFile(path, sources.get(path), ReadBytes(join(set.outputRoot, path)), set, figures, report);
  }
  console.log(`[${set.name}] pages ${figures.pages}, inline scripts ${figures.scripts}, read ${figures.parsed}, ` +
    `same ${figures.sameTokens}, words ${figures.words}, styles ${figures.styles}, links ${figures.links}, ` +
    `handlers ${figures.handlers}, attributes ${figures.attributes}, script files ${figures.scriptFiles}, style files ${figures.styleFiles}, ` +
    `XML files ${figures.xmlFiles}`);
}
process.exit(differences === 0 ? 0 : 1);
