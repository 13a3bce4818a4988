// What a web server reads in a page before the browser does: SSI directives in any page, and the
// code blocks of a server-template page (PHP, ASP and the like), each up to its first end mark.
// The page test wants each of them through byte for byte (but for the CR LF line ends the cleaner
// writes everywhere), and reads the page around them.

// The extensions whose pages hold server code blocks.
export const kServerTemplateExtensions = new Set(['.shtm', '.shtml', '.jhtml', '.cfm', '.cfml', '.asp', '.php']);

const kDirective = /<!--#[\s\S]*?-->/g;
const kCodeBlock = /<\?[\s\S]*?(\?>|$)|<%[\s\S]*?(%>|$)/g;

const FoldLineEnds = (text) => text.replace(/\r\n/g, '\n');

export function Directives(page) {
  return (page.match(kDirective) || []).map(FoldLineEnds);
}

export function CodeBlocks(page) {
  return (page.match(kCodeBlock) || []).map(FoldLineEnds);
}

// The page as the browser gets it, for the comparison of what it reads: each code block stands as
// one mark, since what the server writes in its place is not known here, only where it goes.
export function WithoutCodeBlocks(page) {
  return page.replace(kCodeBlock, '\u0003');
}
