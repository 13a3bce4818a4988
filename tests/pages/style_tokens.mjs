// Reads a style sheet as a browser does: its CSS tokens (css-tree's tokenizer, which follows the
// CSS syntax standard). Comments are left out and each run of whitespace stands as one blank, as
// the rules read them; strings, URLs and every other token count as written.
import { tokenize, tokenTypes } from 'css-tree';

export function StyleTokens(css) {
  const tokens = [];
  tokenize(css, (type, start, end) => {
    if (type === tokenTypes.Comment) return;
    const text = type === tokenTypes.WhiteSpace ? ' ' : css.slice(start, end);
    if (text !== ' ' || tokens[tokens.length - 1] !== ' ') tokens.push(text);
  });
  return tokens;
}
