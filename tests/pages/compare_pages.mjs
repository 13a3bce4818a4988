// Compares real pages with their cleaned copies as a browser would read both: each is parsed with
// the HTML standard's algorithm (parse5), and the cleaned page must keep its scripts (each inline
// script that parses keeps its token sequence), its visible words in order, its style contents
// and its links, except for what the switch set removes or turns into text.
//
// Usage: node compare_pages.mjs MANIFEST
// MANIFEST is JSON: { "sets": [{ "name", "normalizes", "removesScripts", "removesStyles",
// "imagesToText", "removesCommentElements", "outputRoot" }], "sourceRoot", "pages": [relative
// paths] }.
// Prints one line of figures per set and one line per difference; exits 1 on any difference.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { Collect, IsJavaScript, Read, Tokens, Words } from './page_reading.mjs';

function FirstDifference(a, b) {
  let i = 0;
  while (i < a.length && i < b.length && a[i] === b[i]) ++i;
  const show = (list) => JSON.stringify(list.slice(Math.max(0, i - 3), i + 3)).slice(0, 300);
  return `at ${i}: ${show(a)} vs ${show(b)}`;
}

const manifest = JSON.parse(readFileSync(process.argv[2], 'utf8'));
const sources = new Map();
for (const page of manifest.pages) sources.set(page, Read(join(manifest.sourceRoot, page)));

let differences = 0;
for (const set of manifest.sets) {
  const figures = { pages: 0, scripts: 0, parsed: 0, sameTokens: 0, words: 0, styles: 0, links: 0 };
  const report = (page, what) => {
    ++differences;
    console.log(`DIFFERENCE [${set.name}] ${page}: ${what}`);
  };
  for (const page of manifest.pages) {
    ++figures.pages;
    const source = sources.get(page);
    const before = Collect(source.document, source.page, set);
    const cleaned = Read(join(set.outputRoot, page));
    const after = Collect(cleaned.document, cleaned.page, {});

    if (set.removesScripts) {
      if (after.scripts.length !== 0) report(page, `${after.scripts.length} scripts left`);
    } else if (after.scripts.length !== before.scripts.length) {
      report(page, `${before.scripts.length} scripts became ${after.scripts.length}`);
    } else {
      before.scripts.forEach((script, i) => {
        if (!IsJavaScript(script) || script.code.trim() === '') return;
        ++figures.scripts;
        const tokens = Tokens(script.code);
        if (!tokens) return;
        ++figures.parsed;
        const kept = Tokens(after.scripts[i].code);
        if (!kept) report(page, `script ${i} no longer parses`);
        else if (kept.join('\u0000') !== tokens.join('\u0000'))
          report(page, `script ${i} tokens differ ${FirstDifference(tokens, kept)}`);
        else ++figures.sameTokens;
      });
    }

    const wordsBefore = Words(before.text);
    const wordsAfter = Words(after.text);
    figures.words += wordsBefore.length;
    if (wordsBefore.join(' ') !== wordsAfter.join(' '))
      report(page, `words differ (${wordsBefore.length} vs ${wordsAfter.length}) ${FirstDifference(wordsBefore, wordsAfter)}`);

    if (set.removesStyles) {
      if (after.styles.length !== 0) report(page, `${after.styles.length} styles left`);
    } else {
      figures.styles += before.styles.length;
      if (JSON.stringify(before.styles) !== JSON.stringify(after.styles))
        report(page, `style contents differ ${FirstDifference(before.styles, after.styles)}`);
    }

    figures.links += before.links.length;
    if (JSON.stringify(before.links) !== JSON.stringify(after.links))
      report(page, `links differ (${before.links.length} vs ${after.links.length}) ${FirstDifference(before.links, after.links)}`);
  }
  console.log(`[${set.name}] pages ${figures.pages}, inline scripts ${figures.scripts}, parsing ${figures.parsed}, ` +
    `same tokens ${figures.sameTokens}, words ${figures.words}, styles ${figures.styles}, links ${figures.links}`);
}
process.exit(differences === 0 ? 0 : 1);
