// Reads JavaScript as an engine does (acorn): its tokens and comments as written, each marked when
// a line break stands before it, since a line break decides where a semicolon is inserted and
// where a line comment ends. Comments count because a joined line can hide code in one.
import * as acorn from 'acorn';

// The tokens of CODE, or null when it parses neither as a script nor as a module. With
// inHandler, CODE is read as the body of an event handler, where a return may stand.
export function ScriptTokens(code, { inHandler = false } = {}) {
  for (const sourceType of ['script', 'module']) {
    const options = { ecmaVersion: 'latest', sourceType, allowHashBang: true, allowReturnOutsideFunction: inHandler };
    try {
      acorn.parse(code, options);
    } catch (e) {
      continue;
    }
    const spans = [];
    options.onComment = (block, text, start, end) => spans.push({ start, end });
    for (const token of acorn.tokenizer(code, options)) spans.push({ start: token.start, end: token.end });
    spans.sort((a, b) => a.start - b.start);
    let last = 0;
    return spans.map(({ start, end }) => {
      const lineBreak = /[\n\r\u2028\u2029]/.test(code.slice(last, start));
      last = end;
      return (lineBreak ? '\n' : '') + code.slice(start, end);
    });
  }
  return null;
}
