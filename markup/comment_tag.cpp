// Comments: a '<!--' comment is copied or, when comments are removed, consumed whole (a
// server-side include directive, '<!--#', is always copied); a COMMENT element has its content
// read in verbatim mode, or skipped with it when comments are removed.
#include <new>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/nested_section.h"
#include "markup/special_tags.h"
#include "markup/tag_handler.h"
#include "markup/tag_table.h"

namespace {

class cCommentTag : public cTagHandler {
 public:
  void StartTag(cMarkupFilter& engine) override {
    bool remove = (engine.CleanFlags() & kCleanComments) != 0;
    if (name[0] == '!') {
      // NOTE: "<!--#" opens a server-side include directive, an instruction to the server
      // that only looks like a comment: it stays.
      engine.ScanComment(*this, remove && !engine.NextCharIs('#'));
      return;
    }
    // The COMMENT element. Outside normal mode a kept one is an ordinary tag and the enclosing
    // run reads its content.
    if ((!remove && engine.LexMode() != kLexNormal) || !MayOpenSection(engine)) {
      cTagHandler::StartTag(engine);
      return;
    }
    cSectionStateGuard guard(engine);
    engine.SetLexMode(remove ? kLexSkip : kLexVerbatim);
    engine.ProcessTag(*this);
    if (!HasTagFlag(kTagEmpty)) engine.Run(this);
  }
};

}  // namespace

cTagHandler* NewCommentTag(void* place) { return MakeTagHandler<cCommentTag>(place); }
