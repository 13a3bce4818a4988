// Server code in templates: a block from "<?" to "?>" or from "<%" to "%>" is the server's
// program, run before any browser sees the page, so no rule of the switches reads or changes
// it. The engine copies it as it stands wherever it meets one: in text, inside tags and their
// values, and inside what a switch removes, so that every block of the source reaches the output.
#include <initializer_list>
#include <new>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/server_code_end.h"
#include "markup/special_tags.h"
#include "markup/tag_handler.h"
#include "markup/tag_table.h"

namespace {

// A code block standing where a tag may begin: written as it stands, with the whitespace before
// it kept as before an inline tag.
class cServerCodeTag : public cTagHandler {
 public:
  void StartTag(cMarkupFilter& engine) override {
    if (engine.LexMode() == kLexNormal) engine.FlushSpace();
    engine.CopyServerCode(name[0]);
  }
};

cTagHandler* NewServerCodeTag(void* place) { return MakeTagHandler<cServerCodeTag>(place); }

}  // namespace

const TagInfo ServerCodeTagInfo = {"", kTagEmpty, NewServerCodeTag};

void cMarkupFilter::CopyServerCode(int opener) {
  PutCodeChar('<');
  PutCodeChar(opener);
  cServerCodeEnd end(opener);
  for (int c; (c = GetChar()) != EOF;) {
    PutCodeChar(c);
    if (end.Take(c)) return;
  }
}

int cMarkupFilter::ServerCodeOpener(int c) {
  if (c != '<' || documentKind != DocumentKind::kServerTemplate) return 0;
  int next = GetChar();
  if (next == '?' || next == '%') return next;
  UngetChar(next);
  return 0;
}

int cMarkupFilter::StoreServerCode(int opener, char* buffer, int stored, int size) {
  for (int c : {int{'<'}, opener}) {
    if (stored < size - 1) buffer[stored++] = static_cast<char>(c);
  }
  cServerCodeEnd end(opener);
  for (int c; stored < size - 1 && (c = GetChar()) != EOF;) {
    buffer[stored++] = static_cast<char>(c);
    if (end.Take(c)) break;
  }
  return stored;
}
