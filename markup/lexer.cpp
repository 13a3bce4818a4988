// The tag and attribute lexer of the engine: reads the tag name after a '<' and each attribute,
// and hands them over as views (tag_view.h, attribute_view.h), out of the input block wherever
// they lie there whole; writes tags back in the form the lexer mode asks for; and copies or skips
// comments, declarations, marked sections and processing instructions, whose insides are not
// attributes.
#include <cstdio>
#include <cstring>
#include <initializer_list>

#include "markup/character_classes.h"
#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/special_tags.h"
#include "markup/tag_handler.h"
#include "markup/tag_lookup.h"
#include "markup/tag_end_scan.h"
#include "markup/tag_table.h"
#include "markup/text_scan.h"

namespace {

constexpr int kAttributeTokenRoom = 4095;  // the characters of an attribute buffer's token
// How far into the block ReadAttributeInBlock looks for an attribute's end: within it every token
// is far from its cut.
constexpr ptrdiff_t kInBlockReach = 2048;
static_assert(kInBlockReach < kAttributeTokenRoom, "no token of the reach is cut");

// Character classes on single bytes; EOF and bytes beyond 7-bit ASCII belong to none.
constexpr cByteSet kLexerSpaces(" \t\r\n");
bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsNameChar(int c) { return c >= 0 && kTagNameChars.Has(static_cast<unsigned char>(c)); }
bool IsLexerSpace(int c) { return c >= 0 && kLexerSpaces.Has(static_cast<unsigned char>(c)); }

// What ends a run that the lexer's loops may take as one span; each holds CR, which PutChar
// drops, and the characters that change the loop's state.
constexpr cByteSet kCommentOrCodeStops("-\r<");                  // a template's comment
constexpr cByteSet kCommentStops("-\r");                         // a comment: its dashes
constexpr cByteSet kDeclarationStops("\"'>\r");                 // a declaration: quotes
constexpr cByteSet kXmlDeclarationStops("\"'>[]\r");            // and an XML internal subset

// What the characters of a token were, as bits that ReadToken collects; CopyQuotedText and the
// class table of unquoted runs give each byte its bits.
constexpr unsigned kTokenNotSimple = kQuotedNotSimple;  // a blank, tab, CR, LF, '<', '>' or '&' inside quotes
constexpr unsigned kTokenNul = kQuotedNul;  // a NUL: the token is written up to it, as a string
constexpr unsigned kTokenStop = 8;          // ends an unquoted token: '>', '=' or whitespace

struct TokenClassTable {
  unsigned char of[256];  // of[b]: the kToken* bits of byte b
};

constexpr TokenClassTable MakeUnquotedClasses() {
  TokenClassTable table{};
  for (char c : {'>', '=', ' ', '\t', '\r', '\n'}) table.of[static_cast<unsigned char>(c)] = kTokenStop;
  table.of[0] = kTokenNul;
  return table;
}

constexpr TokenClassTable kUnquotedClasses = MakeUnquotedClasses();

// True for the name of an event handler ("on" and more, any case), whose value is a script:
// its line breaks end its line comments, so they are kept.
bool IsEventHandlerName(const char* name, size_t length) {
  return length > 2 && (name[0] | 0x20) == 'o' && (name[1] | 0x20) == 'n';
}

// Copies a literal of a few characters, terminated, into a name buffer; returns its length.
int SetLiteral(char* buffer, const char* text) {
  size_t length = strlen(text);
  memcpy(buffer, text, length + 1);
  return static_cast<int>(length);
}

}  // namespace

namespace {

// Where a start or end tag's short name lies in the block at hand.
struct cShortName {
  const char* nameAsRead;  // the '/' of an end tag, else the name's first letter
  size_t slash;            // 1 for an end tag, else 0
  size_t length;           // letters and name characters after the '/'
};

// The short name at p, the block at hand ending at end; false for a tag that is read a
// character at a time.
inline bool FindShortName(const char* p, const char* end, cShortName& found) {
  // The '/' and 16 bytes to look at, which also covers what the row's lookup reads.
  if (end - p < 17) return false;
  static_assert(kTagNameReach <= 17, "the row is looked up in what was looked at");
  // NOTE: no branch on the '/': start and end tags come in no order a predictor could learn.
  size_t slash = *p == '/';
  const char* name = p + slash;
  if (!IsLetter(static_cast<unsigned char>(*name))) return false;
  size_t length = TagNameLength16(name);
  if (length == 16) return false;
  found = cShortName{p, slash, length};
  return true;
}

// A handler made in one of the engine's blocks: destroyed when the tag is done, also when an
// exception passes, and its block kept.
class cHandlerInBlock {
 public:
  explicit cHandlerInBlock(cTagHandler* handler) : handler_(handler) {}
  ~cHandlerInBlock() { handler_->~cTagHandler(); }
  cHandlerInBlock(const cHandlerInBlock&) = delete;
  cHandlerInBlock& operator=(const cHandlerInBlock&) = delete;
  cTagHandler* operator->() const { return handler_; }

 private:
  cTagHandler* handler_;  // the tag's handler, never null
};

}  // namespace

inline const TagInfo& cMarkupFilter::RowOfTag(const char* nameAsRead, size_t length) const {
  // NOTE: in XML "script", "p" or "comment" name elements of the document's own vocabulary.
  bool element = nameAsRead[0] != '!' && nameAsRead[0] != '?';
  if (documentKind == DocumentKind::kXml && element) return DefaultTagInfo;
  bool code = length == 1 && (nameAsRead[0] == '?' || nameAsRead[0] == '%');
  if (documentKind == DocumentKind::kServerTemplate && code) return ServerCodeTagInfo;
  return TagRowAt(nameAsRead, length);
}

cTagView cMarkupFilter::ReadTagName() { return TakeTagName(); }

__attribute__((always_inline)) inline cTagView cMarkupFilter::TakeTagName() {
  // Nearly every tag: a start or end tag whose name of up to 15 characters and the character
  // after it are in the block at hand, read there.
  cShortName found;
  const char* end = reader.End();
  if (FindShortName(reader.Next(), end, found)) {
    size_t length = found.slash + found.length;
    reader.Skip(found.nameAsRead + length);
    return cTagView{found.nameAsRead, length, static_cast<size_t>(end - found.nameAsRead),
                    &RowOfTag(found.nameAsRead, length)};
  }
  char* name = tagName;
  memset(name, 0, kTagNameReach);  // read whole by the lookup and the name's copy
  int length = 0;
  int c = GetChar();
  if (IsLetter(c)) {
    length = ReadName(name, kTagNameSize, c);
  } else if (c == '/') {
    int next = GetChar();
    if (IsLetter(next)) {
      name[0] = '/';
      length = 1 + ReadName(name + 1, kTagNameSize - 1, next);
    } else {
      UngetChar(next);
      length = SetLiteral(name, "/");
    }
  } else if (c == '!') {
    length = SetLiteral(name, "!");
    int d = GetChar();
    if (d == '-') {
      int e = GetChar();
      // NOTE: a single '-' after '<!' is not kept: "<!-x>" becomes "<!x>".
      if (e == '-')
        length = SetLiteral(name, "!--");
      else
        UngetChar(e);
    } else if (d == '[') {
      length = SetLiteral(name, "![");
    } else {
      UngetChar(d);  // a letter begins the declaration's text
    }
  } else if (c == '?') {
    length = SetLiteral(name, "?");
  } else if (c == '%' && documentKind == DocumentKind::kServerTemplate) {
    length = SetLiteral(name, "%");  // server code
  } else {
    name[0] = '\0';
    UngetChar(c);
  }
  // A comment settles the whitespace before it itself: a removed one leaves the run to go on.
  bool comment = length == 3 && name[0] == '!' && name[1] == '-';
  if (!comment) SettleXmlSpace(length == 2 && name[0] == '!' && name[1] == '[');
  size_t read = static_cast<size_t>(length);
  return cTagView{name, read, sizeof tagName, &RowOfTag(name, read)};
}

inline int cMarkupFilter::EndTagMode(const TagInfo* row) const {
  return cTagHandler::DropsEndTag(row, cleanFlags) ? kLexSkip : lexMode;
}

bool cMarkupFilter::TakeTag(void* block, const cTagHandler* until) {
  cTagView tag = TakeTagName();
  const bool endTag = tag.IsEndTag();
  const TagInfo* row = tag.row;
  if (WritesAsBaseHandler(*row, cleanFlags, endTag)) {
    // Written without making the handler, which would write it the same way.
    int mode = SetLexMode(endTag ? EndTagMode(row) : lexMode);
    WriteTag(tag, nullptr);
    lexMode = mode;
  } else {
    cHandlerInBlock handler(row->CreateHandlerAt(block, tag.name, tag.length, tag.readable));
    if (endTag)
      handler->EndTag(*this);
    else
      handler->StartTag(*this);
  }
  return endTag && until && row == until->info;
}

int cMarkupFilter::ReadName(char* buffer, int size, int first) {
  if (size < 1) return 0;
  int stored = 0;
  int c = first;
  while (IsNameChar(c) && stored < size - 1) {
    buffer[stored++] = static_cast<char>(c);
    // The rest of the name in the block at hand, without a call per character.
    const char* p = reader.Next();
    const char* end = reader.End();
    if (end - p > size - 1 - stored) end = p + (size - 1 - stored);
    while (p < end && kTagNameChars.Has(static_cast<unsigned char>(*p))) buffer[stored++] = *p++;
    reader.Skip(p);
    c = GetChar();
  }
  buffer[stored] = '\0';
  UngetChar(c);  // the rest of a name cut here is read as the first attribute
  return stored;
}

__attribute__((always_inline)) inline void cMarkupFilter::WriteTag(const cTagView& tag, cTagHandler* handler) {
  // NOTE: most tags end right after their name.
  bool atEnd = reader.Next() < reader.End() && *reader.Next() == '>';
  tagSelfClosing = false;
  if (atEnd && lexMode == kLexSkip) {
    reader.Skip(reader.Next() + 1);  // a dropped end tag: nothing is written for it
    return;
  }
  // NOTE: the name is written before anything after it is read, as it may lie in the block.
  WriteTagOpen(tag);
  bool cut;  // the end of the document came before the tag's '>'
  if (lexMode == kLexNormal) {
    // Without a handler, and with options that drop no attribute, each is written as it is read.
    const bool keepsEvery = !handler && cTagHandler::KeepsEveryAttribute(cleanFlags);
    while (!atEnd && TakeAttribute()) {
      const cAttributeView& read = attribute;
      tagSelfClosing = read.valueLength == 0 && read.nameLength > 0 && read.name[read.nameLength - 1] == '/';
      // The handler sees every attribute, also one the options keep anyway.
      bool kept = keepsEvery || (handler ? handler->FilterAttribute(*this, read)
                                         : cTagHandler::KeepsAttribute(cleanFlags, read.name, read.nameLength));
      // NOTE: an attribute that holds server code stays, whatever the filter says of its name.
      if (!kept && !read.heldCode) continue;
      WriteAttribute(read);
    }
    int c = GetChar();
    cut = c == EOF;
    if (c != '>') UngetChar(c);
    // NOTE: a tag cut short is written as it stood: nothing is added to it, not even its '>'.
    if (!cut && handler) handler->EndAttributes(*this);
  } else {
    if (documentKind == DocumentKind::kServerTemplate) {
      cut = !CopyTemplateTagRest(lexMode == kLexVerbatim);
    } else {
      cut = !CopyTagRest(lexMode == kLexVerbatim);
    }
  }
  if (!cut) WriteTagClose(tag);
}

void cMarkupFilter::ProcessTag(cTagHandler& h) { WriteTag(h.View(), &h); }

void cMarkupFilter::ProcessEndTag(cTagHandler& h) {
  int mode = SetLexMode(EndTagMode(h.info));
  ProcessTag(h);
  lexMode = mode;
}

inline bool cMarkupFilter::CopyTagRest(bool copy) {
  cTagEndScan scan;
  const char* gt = scan.FindPlainEnd(reader.Next(), reader.End());
  if (!gt) return CopyTagRestInSteps(copy);
  if (copy) {
    if (reader.BlockMayHoldCr())
      PutRunWithoutCr(reader.Next(), gt);
    else
      PutRun(reader.Next(), gt);
  }
  reader.Skip(gt + 1);
  tagSelfClosing = scan.SelfClosing();
  return true;
}

bool cMarkupFilter::CopyTagRestInSteps(bool copy) {
  cTagEndScan scan;
  for (;;) {
    const char* start = reader.Next();
    const char* end = reader.End();
    const char* stop = scan.Find(start, end);
    if (copy) PutRunWithoutCr(start, stop);
    reader.Skip(stop);
    int c = GetChar();  // the '>' found, or the first character of the next block
    if (c == EOF) return false;
    if (stop != end) break;
    UngetChar(c);
  }
  tagSelfClosing = scan.SelfClosing();
  return true;
}

bool cMarkupFilter::CopyTemplateTagRest(bool copy) {
  // The tokens as cTagEndScan splits them: a quote opens a quoted token only where a token
  // begins, and a '>' inside one does not end the tag.
  int quote = 0;             // the quote of the quoted token being read, 0 outside one
  bool tokenStart = true;    // the next character would begin a token
  bool slash = false;        // the last character outside quotes was a '/'
  for (;;) {
    int c = GetChar();
    if (c == EOF) return false;
    // Server code in a tag stands whole, also in one that is dropped.
    if (int opener = ServerCodeOpener(c)) {
      CopyServerCode(opener);
      tokenStart = slash = false;
      continue;
    }
    if (quote) {
      if (c == quote) {
        quote = 0;
        tokenStart = true;
      }
    } else if (c == '>') {
      tagSelfClosing = slash;
      return true;
    } else {
      bool space = IsLexerSpace(c);
      if (tokenStart && IsQuote(c)) quote = c;
      tokenStart = space || c == '=';
      if (!space) slash = c == '/';
    }
    if (copy) PutChar(c);
  }
}

namespace {

// True when the row of tag has every bit of flag (false without a row).
bool HasTagFlag(const cTagView& tag, uint32_t flag) { return tag.row && (tag.row->flags & flag) == flag; }

}  // namespace

inline void cMarkupFilter::WriteTagOpen(const cTagView& tag) {
  if (lexMode == kLexSkip) return;
  if (lexMode == kLexNormal) {
    if (HasTagFlag(tag, kTagBlock))
      DropSpace();
    else
      FlushSpace();
  }
  PutChar('<');
  PutText(tag.name, tag.length, tag.readable);
}

inline void cMarkupFilter::WriteTagClose(const cTagView& tag) {
  if (lexMode == kLexSkip) return;
  PutChar('>');
  if (lexMode == kLexNormal) {
    DropSpace();
    lineStart = HasTagFlag(tag, kTagBlock);
  }
}

bool cMarkupFilter::ReadAttribute() { return TakeAttribute(); }

__attribute__((always_inline)) inline bool cMarkupFilter::TakeAttribute() {
  // Without buffers (no document open) there is nothing to read into: the list is over.
  if (!nameBuffer || !valueBuffer) return false;
  return ReadAttributeInBlock() || ReadAttributeTokens();
}

bool cMarkupFilter::ReadAttributeTokens() {
  tokenHeldCode = valueHasLineBreak = false;
  nameBuffer[0] = valueBuffer[0] = '\0';
  int nameLength = 0;
  int valueLength = 0;
  int c = ReadToken(nameBuffer, nameBufferSize, &nameLength);
  const bool continues = tokenContinues;
  bool code = tokenHeldCode;
  if (c == '=') {
    tokenKeepsLineBreaks = IsEventHandlerName(nameBuffer, static_cast<size_t>(nameLength));
    c = ReadToken(valueBuffer, valueBufferSize, &valueLength);
    tokenKeepsLineBreaks = false;
  }
  UngetChar(c);
  char quote = IsQuote(valueBuffer[0]) ? valueBuffer[0] : '\0';
  attribute = cAttributeView{nameBuffer, static_cast<size_t>(nameLength), valueBuffer,
                             static_cast<size_t>(valueLength), quote, code || tokenHeldCode,
                             continues, valueHasLineBreak};
  return nameLength != 0 || valueLength != 0;  // neither begins with a NUL
}

__attribute__((always_inline)) inline bool cMarkupFilter::ReadAttributeInBlock() {
  // A template's attributes may hold server code, which only ReadToken keeps whole; the rest of
  // a cut XML value is for ReadToken too.
  if (documentKind == DocumentKind::kServerTemplate || continuedQuote) return false;
  const char* p = reader.Next();
  const char* end = reader.End();
  if (end - p > kInBlockReach) end = p + kInBlockReach;
  while (p < end && kLexerSpaces.Has(static_cast<unsigned char>(*p))) ++p;
  // The name: unquoted, beginning with neither '=' nor '>', without a NUL.
  const char* name = p;
  for (; p < end; ++p) {
    unsigned kind = kUnquotedClasses.of[static_cast<unsigned char>(*p)];
    if (kind & kTokenNul) return false;
    if (kind & kTokenStop) break;
  }
  if (p == name || p == end || IsQuote(*name)) return false;
  const size_t nameLength = static_cast<size_t>(p - name);
  while (p < end && kLexerSpaces.Has(static_cast<unsigned char>(*p))) ++p;
  if (p == end) return false;
  const char* value = p;
  size_t valueLength = 0;
  char quote = '\0';
  if (*p == '=') {
    ++p;
    while (p < end && kLexerSpaces.Has(static_cast<unsigned char>(*p))) ++p;
    if (p == end) return false;
    if (IsQuote(*p)) {
      // Copied as ReadToken stores it: inside the quotes a tab, CR or LF as a blank, and the
      // quotes dropped from a simple value when the options ask for that.
      quote = *p;
      const bool unquote = (cleanFlags & kCleanUnquote) != 0;
      unsigned seen = 0;
      size_t inner = CopyQuotedText(p + 1, end, quote, valueBuffer + (unquote ? 0 : 1), seen);
      const char* close = p + 1 + inner;
      if (close == end || (seen & kTokenNul)) return false;
      // An event handler's line breaks are kept, which only ReadToken does.
      if ((seen & kTokenNotSimple) && IsEventHandlerName(name, nameLength)) return false;
      if (unquote && (inner == 0 || (seen & kTokenNotSimple))) {
        memmove(valueBuffer + 1, valueBuffer, inner);
        valueLength = inner + 2;
      } else {
        valueLength = unquote ? inner : inner + 2;
      }
      if (valueLength == inner + 2) {
        valueBuffer[0] = quote;
        valueBuffer[inner + 1] = quote;
      } else {
        quote = '\0';
      }
      value = valueBuffer;
      p = close + 1;
    } else if (*p != '>') {
      value = p;
      for (; p < end; ++p) {
        unsigned kind = kUnquotedClasses.of[static_cast<unsigned char>(*p)];
        if (kind & kTokenNul) return false;
        if (kind & kTokenStop) break;
      }
      // A value beginning with '=' keeps it (ReadToken stores a first character as it is).
      if (p == value || p == end || *value == '=') return false;
      valueLength = static_cast<size_t>(p - value);
    }
    while (p < end && kLexerSpaces.Has(static_cast<unsigned char>(*p))) ++p;
    if (p == end) return false;
  }
  attribute = cAttributeView{name, nameLength, value, valueLength, quote, false, false, false};
  reader.Skip(p);  // the character after the attribute and its whitespace comes next
  return true;
}

__attribute__((always_inline)) inline void cMarkupFilter::WriteAttribute(const cAttributeView& read) {
  // An attribute read within the block is put together in place: ' ', the name, '=', the value.
  const size_t size = 2 + read.nameLength + read.valueLength;
  char* room = read.nameLength > 0 && !read.continues && !read.lineBreak ? writer.Room(size) : nullptr;
  if (room) {
    room[0] = ' ';
    CopySpan(room + 1, read.name, read.nameLength);
    room[1 + read.nameLength] = '=';
    CopySpan(room + 2 + read.nameLength, read.value, read.valueLength);
    writer.Commit(read.valueLength > 0 ? size : size - 1);
    lineStart = false;  // as PutChar leaves it
    return;
  }
  // As WriteAttribute of a name and a value; the rest of a cut value joins it.
  if (read.nameLength > 0) {
    if (!read.continues) PutChar(' ');
    PutText(read.name, read.nameLength);
  }
  if (read.valueLength > 0) {
    PutChar('=');
    if (read.lineBreak)
      PutRun(read.value, read.value + read.valueLength);
    else
      PutText(read.value, read.valueLength);
  }
}

int cMarkupFilter::ReadToken(char* buffer, int size, int* length) {
  if (length) *length = 0;
  tokenHeldCode = false;
  if (!buffer || size < 2) return EOF;
  buffer[0] = '\0';
  // The rest of an XML quoted token that the last one was cut from: no whitespace is skipped.
  const int continued = continuedQuote;
  continuedQuote = 0;
  tokenContinues = continued != 0;
  int c;
  if (continued) {
    c = GetChar();
  } else {
    do c = GetChar();
    while (IsLexerSpace(c));
  }
  if (c == EOF || (c == '>' && !continued)) return c;

  int stored = 0;
  int quote = 0;
  unsigned seen = 0;  // kToken* bits of the characters stored
  if (continued) {
    quote = continued;
    UngetChar(c);
  } else if (int opener = ServerCodeOpener(c)) {
    // NOTE: a token that begins with server code is unquoted, whatever the code writes.
    stored = StoreServerCode(opener, buffer, stored, size);
    seen = kTokenNotSimple;
    tokenHeldCode = true;
  } else {
    buffer[stored++] = static_cast<char>(c);
    quote = IsQuote(c) ? c : 0;
    seen = c == 0 ? kTokenNul : 0;
  }
  int inner = 0;  // characters between the quotes
  bool open = quote != 0;  // the closing quote has not been read yet
  const bool keepBreaks = quote && tokenKeepsLineBreaks;  // line breaks inside stay line breaks
  for (;;) {
    // Characters that only get stored (inside quotes, also those that are stored as a blank or
    // make the value other than simple) are taken as a span first.
    int run = keepBreaks ? 0
              : quote    ? TakeQuotedRun(static_cast<char>(quote), buffer + stored, size - 1 - stored, seen)
                         : TakeUnquotedRun(buffer + stored, size - 1 - stored, seen);
    stored += run;
    if (quote) inner += run;
    c = GetChar();
    if (c != EOF && stored >= size - 1 && quote && documentKind == DocumentKind::kXml) {
      // NOTE: an XML parser reads every character of a value: the next token goes on with it.
      continuedQuote = quote;
      buffer[stored] = '\0';
      if (length) *length = (seen & kTokenNul) ? static_cast<int>(strlen(buffer)) : stored;
      return c;
    }
    if (c == EOF || stored >= size - 1) break;  // a cut token's next character stops it
    if (c == 0) seen |= kTokenNul;
    if (int opener = ServerCodeOpener(c)) {
      int before = stored;
      stored = StoreServerCode(opener, buffer, stored, size);
      if (quote) inner += stored - before;
      seen |= kTokenNotSimple;
      tokenHeldCode = true;
      continue;
    }
    if (!quote) {
      if (c == '>' || c == '=' || IsLexerSpace(c)) break;
      buffer[stored++] = static_cast<char>(c);
      continue;
    }
    if (c == quote) {
      buffer[stored++] = static_cast<char>(c);
      open = false;
      c = GetChar();
      break;
    }
    ++inner;
    if (IsLexerSpace(c) || c == '<' || c == '>' || c == '&') seen |= kTokenNotSimple;
    if (keepBreaks && (c == '\n' || c == '\r')) {
      buffer[stored++] = '\n';  // a lone CR ends a script's line as well
      valueHasLineBreak = true;
      continue;
    }
    buffer[stored++] = static_cast<char>(IsLexerSpace(c) ? ' ' : c);
  }
  buffer[stored] = '\0';

  // Simple: no blank, line break, tab, '<', '>' or '&' between the quotes. NOTE: a value cut
  // short by the end of the document keeps its quote, as the tag is written as it stood.
  const bool cutByEnd = open && c == EOF;
  if (quote && !(seen & kTokenNotSimple) && inner > 0 && (cleanFlags & kCleanUnquote) && !cutByEnd) {
    // Drop the opening quote by moving the token down, then the closing one when present. A
    // short token and its terminator move as one piece (the buffer holds 16 bytes after it).
    if (stored < 16 && size >= 17) {
      char piece[16];
      memcpy(piece, buffer + 1, sizeof piece);
      memcpy(buffer, piece, sizeof piece);
    } else {
      memmove(buffer, buffer + 1, static_cast<size_t>(stored));
    }
    --stored;
    if (stored > 0 && buffer[stored - 1] == quote) buffer[--stored] = '\0';
  }
  // NOTE: a token is a string to its users, so it ends at a NUL it holds.
  if (length) *length = (seen & kTokenNul) ? static_cast<int>(strlen(buffer)) : stored;
  while (IsLexerSpace(c)) c = GetChar();
  return c;
}

int cMarkupFilter::TakeQuotedRun(char quote, char* out, int room, unsigned& seen) {
  if (room <= 0) return 0;
  const char* start = reader.Next();
  const char* end = CodeOrEnd(start, reader.End());
  if (end - start > room) end = start + room;
  size_t copied = CopyQuotedText(start, end, quote, out, seen);
  reader.Skip(start + copied);
  return static_cast<int>(copied);
}

int cMarkupFilter::TakeUnquotedRun(char* out, int room, unsigned& seen) {
  if (room <= 0) return 0;
  const char* start = reader.Next();
  const char* end = CodeOrEnd(start, reader.End());
  if (end - start > room) end = start + room;
  const char* p = start;
  for (; p < end; ++p, ++out) {
    unsigned kind = kUnquotedClasses.of[static_cast<unsigned char>(*p)];
    if (kind & kTokenStop) break;
    seen |= kind;
    *out = *p;
  }
  reader.Skip(p);
  return static_cast<int>(p - start);
}

void cMarkupFilter::SkipToTagEnd() {
  int c = GetChar();
  if (c != '>') UngetChar(c);
}

void cMarkupFilter::WriteAttribute(cTagHandler&, const char* name, const char* value) {
  if (name && *name) {
    PutChar(' ');
    PutString(name);
  }
  if (value && *value) {
    PutChar('=');
    PutString(value);
  }
}

void cMarkupFilter::ScanComment(cTagHandler& h, bool silent) {
  // Pending whitespace stays pending: it is written after the comment if text follows. In XML
  // the whitespace alone before a removed comment joins the text after it.
  if (!silent) {
    SettleXmlSpace(false);
    PutChar('<');
    PutText(h.name, h.nameLength);
  }
  // The states of the standard's tokenizer after "<!--", as far as they decide the end.
  enum { kStart, kStartDash, kText, kEndDash, kEnd, kEndBang } state = kStart;
  // NOTE: an XML comment ends at "-->" alone; "<!-->" and "--!>" end only an HTML one.
  const bool xml = documentKind == DocumentKind::kXml;
  if (xml) state = kText;
  const bool templateComment = documentKind == DocumentKind::kServerTemplate;
  for (;;) {
    if (state == kText) TakeRun(templateComment ? kCommentOrCodeStops : kCommentStops, !silent);
    int c = GetChar();
    if (c == EOF) return;
    if (int opener = templateComment ? ServerCodeOpener(c) : 0) {
      // Server code stands whole, also in a comment that is removed.
      CopyServerCode(opener);
      state = kText;
      continue;
    }
    if (!silent) PutChar(c);
    switch (state) {
      case kStart:
      case kStartDash:
        if (c == '>') return;  // "<!-->" and "<!--->" are whole, empty comments
        state = c != '-' ? kText : state == kStart ? kStartDash : kEnd;
        break;
      case kText:
        if (c == '-') state = kEndDash;
        break;
      case kEndDash:
        state = c == '-' ? kEnd : kText;
        break;
      case kEnd:
        if (c == '>') return;
        if (c == '!' && !xml)
          state = kEndBang;
        else if (c != '-')
          state = kText;
        break;
      case kEndBang:
        if (c == '>') return;
        state = c == '-' ? kEndDash : kText;
        break;
    }
  }
}

void cMarkupFilter::ScanDeclaration(cTagHandler& h) {
  PutChar('<');
  PutText(h.name, h.nameLength);
  int openQuote = 0;  // the quote the declaration is inside, 0 outside quotes
  // An XML document type's internal subset, between '[' and ']', holds declarations of its own.
  const bool subsets = documentKind == DocumentKind::kXml;
  int subsetDepth = 0;  // '[' outside quotes not yet closed
  bool end = true;      // a '>' now would end the scan
  for (;;) {
    // Other characters change nothing outside quotes.
    TakeRun(subsets ? kXmlDeclarationStops : kDeclarationStops, true);
    int c = GetChar();
    if (c == EOF) return;
    PutChar(c);
    if (end && c == '>') return;
    if (openQuote && c == openQuote) {
      openQuote = 0;
      end = subsetDepth == 0;
    } else if (openQuote && subsets) {
      // An XML parser reads the other quote inside quotes as text; a browser opens a new quote.
    } else if (IsQuote(c)) {
      openQuote = c;
      end = false;
    } else if (subsets && (c == '[' || (c == ']' && subsetDepth > 0))) {
      subsetDepth += c == '[' ? 1 : -1;
      end = subsetDepth == 0;
    }
  }
}

void cMarkupFilter::ScanMarkedSection(cTagHandler&) {
  static const char kCdata[] = "CDATA[";
  // An XML parser ends a CDATA section at "]]>" only.
  const int closing = documentKind == DocumentKind::kXml ? 2 : 1;
  PutChar('<');
  PutString("![");
  int matched = 0;   // characters of "CDATA[" read so far; -1 once it is not a CDATA section
  int brackets = 0;  // ']' in a row just before this character
  for (int c; (c = GetChar()) != EOF; brackets = c == ']' ? brackets + 1 : 0) {
    PutChar(c);
    if (matched >= 0 && matched < 6) matched = c == kCdata[matched] ? matched + 1 : -1;
    // NOTE: only a CDATA section runs to "]>"; any other "<![" ends at its first '>', as in
    // browsers, so that "<![endif]-->" left by a comment that ended early swallows nothing.
    if (c == '>' && (brackets >= closing || matched < 0)) {
      xmlTextFollows = matched == 6 && documentKind == DocumentKind::kXml;
      return;
    }
  }
}

void cMarkupFilter::ScanProcessingInstruction(cTagHandler&) {
  // An XML parser ends a processing instruction at "?>"; a browser at its first '>'.
  const bool xml = documentKind == DocumentKind::kXml;
  PutChar('<');
  PutString("?");
  for (int c, previous = 0; (c = GetChar()) != EOF; previous = c) {
    PutChar(c);
    if (c == '>' && (!xml || previous == '?')) return;
  }
}
