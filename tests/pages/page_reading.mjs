// Reads a page as a browser does, with the HTML standard's algorithm (parse5), and collects what
// the page test compares: its scripts, its visible words in order, its style contents, its links,
// the texts that keep their whitespace and its event handlers, with images and areas counted as
// the text the cleaner turns them into where asked.
import { parse, parseFragment } from 'parse5';

// The elements around which the cleaner drops whitespace (its block tags), where a browser
// breaks the line anyway; SCRIPT and STYLE are left out, since words run on across them.
const kBlockElements = new Set(('bgsound body colgroup dd dt head html li option plaintext tbody tfoot th ' +
  'thead tr base br col frame hr isindex link meta param address blockquote button caption center dir ' +
  'div dl fieldset form frameset h1 h2 h3 h4 h5 h6 layer legend listing map marquee menu multicol ' +
  'noembed noframes nolayer noscript ol optgroup pre select table textarea title ul xmp p td').split(' '));
// Elements whose text is not shown.
const kHiddenText = new Set(['script', 'style', 'noscript', 'template']);
const kJavaScriptTypes = new Set(['', 'text/javascript', 'application/javascript', 'text/ecmascript',
  'application/ecmascript', 'application/x-javascript', 'text/jscript', 'text/livescript', 'module']);

function Attribute(node, name) {
  const found = (node.attrs || []).find((a) => a.name === name);
  return found ? found.value : null;
}

function TextOf(node) {
  return (node.childNodes || []).map((c) => (c.nodeName === '#text' ? c.value : '')).join('');
}

// The text a browser shows for markup the cleaner writes as text (its entities decoded).
function ShownText(markup) {
  const all = (node) => (node.nodeName === '#text' ? node.value : (node.childNodes || []).map(all).join(''));
  return all(parseFragment(markup));
}

// Stand where the cleaner drops all whitespace of the text on either side: at the end and the
// start of a MAP element whose tags vanish; but whitespace alone between two such maps stays a
// blank, so that their links stay apart. The dropping stops at a tag the cleaner writes. A block
// boundary stands apart from that whitespace: it separates words in any case.
const kGlueAtEnd = '\u0001';
const kGlueAtStart = '\u0004';
const kWrittenTag = '\u0005';
const kBoundary = '\u0002';

// Elements whose tags the cleaner leaves out under OPTIONS, besides MAP.
function TagsVanish(name, options) {
  return (name === 'span' && options.removesSpans) || (name === 'script' && options.removesScripts) ||
    (name === 'style' && options.removesStyles) || (name === 'comment' && options.removesComments) ||
    (options.imagesToText && (name === 'img' || name === 'area'));
}

// The values of a tag's attributes as the cleaner's lexer reads them from the page: quotes kept,
// whitespace inside quotes made blanks, an unquoted value cut at '='. Null without a location.
function RawValues(page, node) {
  const location = node.sourceCodeLocation;
  if (!location || !location.attrs) return null;
  const values = [];
  for (const attribute of node.attrs) {
    const where = location.attrs[attribute.name];
    if (!where) continue;
    const raw = page.slice(where.startOffset, where.endOffset);
    const equals = raw.indexOf('=');
    let value = equals < 0 ? '' : raw.slice(equals + 1).replace(/^[ \t\r\n]+/, '');
    const quote = value[0] === '"' || value[0] === "'" ? value[0] : '';
    if (quote) {
      const end = value.indexOf(quote, 1);
      value = (end < 0 ? value : value.slice(0, end + 1)).replace(/[ \t\r\n]/g, ' ');
    } else {
      value = value.split(/[=> \t\r\n]/)[0];
    }
    values.push({ name: attribute.name, value });
  }
  return values;
}

// An attribute's value as a browser reads it from the cleaned page: with normalizes, each tab and
// line break in the value made the blank the cleaner makes of it (a CR LF pair one blank, a lone CR
// nothing), before its character references are decoded.
function AttributeValue(page, node, attribute, normalizes) {
  const where = node.sourceCodeLocation.attrs && node.sourceCodeLocation.attrs[attribute.name];
  if (!normalizes || !where) return attribute.value;
  const raw = page.slice(where.startOffset, where.endOffset);
  if (!/[\t\r\n]/.test(raw)) return attribute.value;
  const blanked = raw.replace(/\r\n/g, '\n').replace(/\r/g, '').replace(/[\t\n]/g, ' ');
  const read = parseFragment(`<x ${blanked}>`).childNodes[0];
  return read && read.attrs.length === 1 ? read.attrs[0].value : attribute.value;
}

// The cleaner's bounded copy of a value, with its quotes taken off and brackets put round it.
function CopyValue(source, size, unquote, open, close) {
  let s = source;
  if (unquote && (s[0] === '"' || s[0] === "'")) s = s.slice(1);
  let copy = (open && s[0] !== open ? open : '') + s.slice(0, size - 3);
  if (unquote) {
    if (copy === '') return '';
    if (copy.endsWith('"') || copy.endsWith("'")) copy = copy.slice(0, -1);
  }
  if (copy !== '' && close && !copy.endsWith(close)) copy += close;
  return copy;
}

// The text an image becomes: its first ALT, else its first TITLE, else its first SRC.
function ImageText(values) {
  const rank = { src: 1, title: 2, alt: 3 };
  let taken = 0;
  let text = '';
  for (const { name, value } of values) {
    if (value === '' || !rank[name] || rank[name] <= taken) continue;
    text = CopyValue(value, 256, true, '[', ']');
    taken = rank[name];
  }
  return taken ? text : '[IMAGE]';
}

// The link an image-map area becomes: its target and its text.
function AreaLink(values) {
  let text = '';
  let target = '';
  let shape = '';
  let coordinates = '';
  for (const { name, value } of values) {
    if (value === '') continue;
    if (name === 'alt') text = CopyValue(value, 256, true, '[', ']');
    else if (name === 'title') { if (text === '') text = CopyValue(value, 256, true, '[', ']'); }
    else if (name === 'href') target = CopyValue(value, 512, false, '', '');
    else if (name === 'shape') shape = CopyValue(value, 80, true, '', '');
    else if (name === 'coords') coordinates = CopyValue(value, 80, true, '(', ')');
  }
  if (text === '') text = `AREA ${shape || '(no shape)'} ${coordinates || '(x1,y1,x2,y2)'}`;
  const decoded = parse(`<a href=${target || 'missing.htm'}>`).childNodes[0].childNodes[1].childNodes[0];
  return { text, href: Attribute(decoded, 'href') };
}

// Elements whose text a browser shows with its whitespace as written.
const kPreservedText = new Set(['pre', 'textarea', 'listing', 'xmp', 'plaintext']);

// The text that stands for a stretch of collected texts: its words' markers taken out.
function PlainText(texts) {
  return texts.join('').replace(/[\u0001\u0002\u0004\u0005]/g, '');
}

// Walks the document in order, collecting what the comparison needs: each script, its visible
// text (with block boundaries marked), style contents, links, the text of each element that keeps
// its whitespace, and the event handlers and other attributes of the tags the cleaner writes. With
// imagesToText, each image and area of the page counts with the text and link the cleaner turns it
// into (an area a link with its HREF alone); the tags of elements that vanish under OPTIONS go with
// their attributes.
export function Collect(document, page, options) {
  const found = { text: [], scripts: [], styles: [], links: [], preserved: [], handlers: [], attributes: [] };
  const visit = (node, hidden) => {
    const name = node.nodeName;
    if (name === '#text') {
      if (!hidden) found.text.push(node.value);
      return;
    }
    if (name === 'script') found.scripts.push({ type: Attribute(node, 'type'), code: TextOf(node) });
    if (name === 'style') found.styles.push(TextOf(node));
    const values = options.imagesToText && (name === 'img' || name === 'area') ? RawValues(page, node) : null;
    // NOTE: parse5 makes an IMG of an IMAGE tag, which the cleaner leaves alone.
    const asWritten = values && /^<(img|area)/i.test(page.slice(node.sourceCodeLocation.startOffset));
    if (asWritten && name === 'img' && !hidden) found.text.push(ShownText(ImageText(values)));
    if (asWritten && name === 'area') {
      const link = AreaLink(values);
      if (!hidden) found.text.push(ShownText(link.text));
      found.links.push(link.href);
      found.attributes.push({ element: 'a', values: [['href', link.href]] });
    } else if ((name === 'a' || name === 'area' || name === 'link') && Attribute(node, 'href') !== null) {
      found.links.push(Attribute(node, 'href'));
    }
    const written = name === 'img' || name === 'area' ? !asWritten :
      !TagsVanish(name, options) && !(name === 'map' && options.imagesToText);
    if (written && node.sourceCodeLocation && node.sourceCodeLocation.startTag) {
      const values = [];
      for (const attribute of node.attrs) {
        if (attribute.name.startsWith('on')) found.handlers.push({ element: name, attribute: attribute.name, code: attribute.value });
        else values.push([attribute.name, AttributeValue(page, node, attribute, options.normalizes)]);
      }
      found.attributes.push({ element: name, values });
    }
    const hides = hidden || kHiddenText.has(name) || (options.removesComments && name === 'comment');
    // NOTE: with images to text MAP tags vanish, and in normalised pages the whitespace on
    // either side of them with them (the block rule of MAP): the words there join, but for the
    // blank between two maps.
    const glued = name === 'map' && options.imagesToText && options.normalizes;
    const block = kBlockElements.has(name);
    const boundary = block ? kBoundary : name.startsWith('#') || TagsVanish(name, options) ? '' : kWrittenTag;
    found.text.push(glued ? kGlueAtStart : boundary);
    const first = found.text.length;
    // A template's contents lie apart from its children; they are inert, so shown nowhere.
    const children = [...(node.childNodes || []), ...(node.content ? node.content.childNodes : [])];
    for (const child of children) visit(child, hides || node.content !== undefined);
    if (kPreservedText.has(name) && !hides) found.preserved.push(PlainText(found.text.slice(first)));
    found.text.push(glued ? kGlueAtEnd : boundary);
  };
  visit(document, false);
  return found;
}

// Visible words in order.
export function Words(texts) {
  const text = texts.join('')
    .replace(/\u0001[ \t\n\f\r]+\u0004/g, ' ')
    .replace(/[ \t\n\f\r]*[\u0001\u0004][ \t\n\f\r\u0001\u0004]*/g, '')
    .replace(/\u0005/g, '');
  return text.split(/[ \t\n\f\r\u0002]+/).filter((w) => w.length > 0);
}

// How a browser reads a script element: as JavaScript, as JSON data, or as text another script
// reads (a template, a shader).
export function ScriptKind(script) {
  const type = script.type === null ? '' : script.type.trim().toLowerCase();
  if (kJavaScriptTypes.has(type)) return 'javascript';
  if (type === 'importmap' || type === 'speculationrules' || /[/+]json$/.test(type)) return 'json';
  return 'text';
}

// The page's text and its document.
export function Read(page) {
  return { page, document: parse(page, { sourceCodeLocationInfo: true }) };
}
