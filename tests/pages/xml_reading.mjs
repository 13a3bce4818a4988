// Reads an XML document as an XML reader does (saxes, a strict parser that checks namespaces):
// its declaration, document type, processing instructions, elements with their attributes in
// order, comments and character data (CDATA sections count as the text they hold), one event each.
import { SaxesParser } from 'saxes';

// { events } for a well-formed document, { error } with the parser's first complaint otherwise.
export function ReadXml(text) {
  const events = [];
  const addText = (value) => {
    const last = events[events.length - 1];
    if (last && last[0] === 'text') last[1] += value;
    else events.push(['text', value]);
  };
  const parser = new SaxesParser({ xmlns: true });
  let error = null;
  parser.on('error', (e) => { error = error || e.message; });
  parser.on('xmldecl', (d) => events.push(['declaration', d.version, d.encoding, d.standalone]));
  parser.on('doctype', (d) => events.push(['doctype', d]));
  parser.on('processinginstruction', (p) => events.push(['instruction', p.target, p.body]));
  parser.on('opentag', (t) => events.push(['open', t.name, Object.values(t.attributes).map((a) => [a.name, a.value])]));
  parser.on('closetag', (t) => events.push(['close', t.name]));
  parser.on('comment', (c) => events.push(['comment', c]));
  parser.on('text', addText);
  parser.on('cdata', addText);
  try {
    parser.write(text).close();
  } catch (e) {
    error = error || e.message;
  }
  return error ? { error } : { events };
}

// The events a cleaned copy must show: comments left out where the switches remove them (the text
// on either side then joins), and whitespace-only text left out where they normalise whitespace.
export function ExpectedXml(events, { removesComments, normalizes }) {
  const kept = [];
  for (const event of events) {
    if (event[0] === 'comment' && removesComments) continue;
    const last = kept[kept.length - 1];
    if (event[0] === 'text' && last && last[0] === 'text') last[1] += event[1];
    else kept.push([...event]);
  }
  return normalizes ? kept.filter((e) => e[0] !== 'text' || /[^ \t\r\n]/.test(e[1])) : kept;
}
