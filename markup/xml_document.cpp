// XML documents: a parser reads every tag, attribute and character of text, so only what keeps
// them the same may change. Every element is an ordinary tag (no HTML element rule applies),
// only B and C of the cleaning letters act, and B drops no more than the whitespace-only text
// between tags; the rest of the text is copied as it stands.
#include <cstdio>
#include <cstring>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/tag_table.h"

namespace {

// Whitespace-only text longer than this is kept whole: it is held until the next character
// says whether it is text.
constexpr size_t kHeldSpaceSize = 4096;

bool IsXmlSpace(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

uint32_t XmlCleanFlags(uint32_t clean) { return clean & (kCleanNormalize | kCleanComments); }


bool cMarkupFilter::ReadXmlText() {
  DropSpace();
  // Without B the text is copied whole; with it, a run of whitespace alone goes.
  const bool dropSpaceOnly = lexMode == kLexNormal;
  const bool keepLineBreaks = (keepFlags & kKeepLineBreaks) != 0;
  char held[kHeldSpaceSize];
  size_t heldCount = 0;
  bool text = !dropSpaceOnly;  // a character other than whitespace has come (or B is off)
  for (;;) {
    int c = GetChar();
    if (c == EOF || c == '<') {
      if (!text && keepLineBreaks) {
        for (size_t i = 0; i < heldCount; ++i)
          if (held[i] == '\n') PutChar('\n');
      }
      return c == '<';
    }
    if (!text && IsXmlSpace(c) && heldCount < sizeof held) {
      held[heldCount++] = static_cast<char>(c);
      continue;
    }
    if (!text) {
      for (size_t i = 0; i < heldCount; ++i) PutXmlChar(held[i]);
      text = true;
    }
    PutXmlChar(c);
  }
}
