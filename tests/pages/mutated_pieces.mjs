// Writes COUNT pieces of the given pages, each cut at a random place and damaged a few times
// (spans dropped or doubled, markup fragments put in, bytes changed), so that two builds of the
// engine can be compared on input no page author wrote. The same SEED gives the same pieces.
// Usage: node mutated_pieces.mjs OUT_DIR COUNT SEED PAGE...
import { readFileSync, writeFileSync, mkdirSync } from "node:fs";

const [outDir, countText, seedText, ...pages] = process.argv.slice(2);
if (!outDir || pages.length === 0) {
  console.error("usage: node mutated_pieces.mjs OUT_DIR COUNT SEED PAGE...");
  process.exit(2);
}

// mulberry32: small, fast and the same on every machine.
let state = Number(seedText) >>> 0;
function random() {
  state = (state + 0x6d2b79f5) >>> 0;
  let t = state;
  t = Math.imul(t ^ (t >>> 15), t | 1);
  t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
  return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
}
const below = (n) => Math.floor(random() * n);
const pick = (list) => list[below(list.length)];

const fragments = [
  "<", ">", "\"", "'", "=", "/", "&", "&amp;", "&#", " ", "\t", "\r\n", "\r", "\n", "\0", "\xff",
  "<!--", "-->", "--!>", "<!-->", "<!DOCTYPE html>", "<![CDATA[", "]]>", "<?xml", "?>", "<?php",
  "<%", "%>", "<%=", "{{", "}}", "<!--#include virtual=\"x.htm\" -->", "<script>", "</script>",
  "<script type=\"text/template\">", "<style>", "</style>", "<textarea>", "</textarea>",
  "<title>", "</title>", "<xmp>", "</xmp>", "<plaintext>", "<pre>", "</pre>", "<listing>",
  "<svg>", "</svg>", "<math>", "<script/>", "<style/>", "<img src=a.gif>", "<img alt=\"\">",
  "<a href=\"x.htm\">", "</a>", "<area href=x>", "<map name=m>", "</map>", "<p>", "</p>",
  "<li>", "</li>", "<br/>", "<b>", "</b>", "<font face=x>", "</font>", "<span>", "</span>",
  " onclick=\"a\nb\"", " style=\"x:y\"", " class=c", " target=_blank", "=\"", "='",
];
const kinds = [".htm", ".htm", ".htm", ".html", ".html", ".shtml", ".php", ".asp", ".xml",
  ".js", ".css"];

function mutate(bytes) {
  let text = bytes.toString("latin1");
  const changes = 1 + below(8);
  for (let i = 0; i < changes; i++) {
    const at = below(text.length + 1);
    const span = 1 + below(Math.min(64, text.length + 1));
    switch (below(4)) {
      case 0: text = text.slice(0, at) + text.slice(at + span); break;
      case 1: text = text.slice(0, at) + text.slice(at, at + span) + text.slice(at); break;
      case 2: text = text.slice(0, at) + pick(fragments) + text.slice(at); break;
      default: text = text.slice(0, at) + String.fromCharCode(below(256)) + text.slice(at + 1);
    }
  }
  return Buffer.from(text, "latin1");
}

const sources = pages.map((page) => readFileSync(page));
mkdirSync(outDir, { recursive: true });
for (let n = 0; n < Number(countText); n++) {
  const page = pick(sources);
  const length = Math.min(page.length, 64 + below(16384));
  const start = below(page.length - length + 1);
  const piece = mutate(page.subarray(start, start + length));
  writeFileSync(`${outDir}/m${String(n).padStart(4, "0")}${pick(kinds)}`, piece);
}
