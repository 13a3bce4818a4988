// XML documents: a parser reads every tag, attribute and character of text, so only what keeps
// them the same may change. Every element is an ordinary tag (no HTML element rule applies),
// only B and C of the cleaning letters act, and B drops no more than the whitespace-only text
// between tags (a CDATA section is text, not a tag); the rest of the text is copied as it stands.
#include <cstdio>
#include <cstring>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/tag_table.h"

namespace {

bool IsXmlSpace(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

uint32_t XmlCleanFlags(uint32_t clean) { return clean & (kCleanNormalize | kCleanComments); }

bool cMarkupFilter::ReadXmlText() {
  DropSpace();
  // Without B the text is copied whole; with it, a run of whitespace alone goes. The run after
  // a CDATA section joins the section's text, so it is text whole; one held before a removed
  // comment goes on here.
  const bool dropSpaceOnly = lexMode == kLexNormal;
  bool text = !dropSpaceOnly || xmlTextFollows;  // a character other than whitespace has come
  xmlTextFollows = false;
  if (!xmlSpaceHeld || text) xmlSpaceLength = 0;
  xmlSpaceHeld = false;
  for (;;) {
    int c = GetChar();
    if (c == EOF || c == '<') {
      if (!text) {
        // Only "<![" may open a CDATA section, whose text the run joins; any other markup
        // settles the run now.
        xmlSpaceHeld = true;
        if (c == EOF || PeekChar() != '!') SettleXmlSpace(false);
      }
      return c == '<';
    }
    // Whitespace longer than the room is kept whole.
    if (!text && IsXmlSpace(c) && xmlSpaceLength < kXmlSpaceSize) {
      xmlSpace[xmlSpaceLength++] = static_cast<char>(c);
      continue;
    }
    if (!text) {
      for (size_t i = 0; i < xmlSpaceLength; ++i) PutXmlChar(xmlSpace[i]);
      text = true;
    }
    PutXmlChar(c);
  }
}

void cMarkupFilter::SettleXmlSpace(bool cdataFollows) {
  if (!xmlSpaceHeld) return;
  xmlSpaceHeld = false;
  const bool keepLineBreaks = (keepFlags & kKeepLineBreaks) != 0;
  for (size_t i = 0; i < xmlSpaceLength; ++i) {
    if (cdataFollows)
      PutXmlChar(xmlSpace[i]);
    else if (keepLineBreaks && xmlSpace[i] == '\n')
      PutChar('\n');
  }
}
