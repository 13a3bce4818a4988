// Removing or keeping a SCRIPT or STYLE element: the tags go through the lexer, the contents
// through the raw text reader, so that nothing in them is taken for markup.
#include "markup/raw_text_element.h"

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/nested_section.h"
#include "markup/raw_text_reader.h"
#include "markup/tag_handler.h"

namespace {

constexpr int kTagNameSize = 256;  // 255 characters and the terminator, as every tag name

// The element's name in lower case, as the reader looks for it in the end tag.
const char* EndName(bool scriptData) { return scriptData ? "script" : "style"; }

}  // namespace

void HandleRawTextElement(cMarkupFilter& engine, cTagHandler& h, bool remove, bool scriptData) {
  const bool normal = engine.LexMode() == kLexNormal;
  // NOTE: SCRIPT and STYLE rows keep their block flag, but whitespace is not dropped around the
  // element where that would join the words on either side: before it a pending run is written
  // unless a block tag or line end came last, and after it the line-start state comes back.
  const bool lineStart = engine.LineStart();
  {
    cSectionStateGuard guard(engine);
    if (remove)
      engine.SetLexMode(kLexSkip);
    else if (normal)
      engine.FlushSpace();
    engine.ProcessTag(h);
    char endName[kTagNameSize];
    cRawTextReader reader(engine, EndName(scriptData), scriptData);
    // NOTE: in SVG and MathML "<script/>" is a whole element; in HTML the '/' means nothing.
    const bool hasContents = !(engine.InForeignContent() && engine.TagSelfClosing());
    if (hasContents && reader.ReadContents(engine.LexMode() != kLexSkip, endName, sizeof endName)) {
      cTagHandler end;  // the end tag's handler: the row's, made without an allocation
      end.info = h.info;
      end.SetName(endName);
      end.EndTag(engine);
    }
  }
  if (!remove && normal) engine.SetLineStart(lineStart);
}
