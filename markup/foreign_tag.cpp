// SVG and MATH: the elements of foreign content, written as any tag, but counted, since in them
// an element that closes itself ("<script/>") has no contents.
#include <new>

#include "markup/markup_filter.h"
#include "markup/special_tags.h"
#include "markup/tag_handler.h"

namespace {

class cForeignTag : public cTagHandler {
 public:
  void StartTag(cMarkupFilter& engine) override {
    engine.ProcessTag(*this);
    if (!engine.TagSelfClosing()) engine.EnterForeignContent();
  }
  void EndTag(cMarkupFilter& engine) override {
    cTagHandler::EndTag(engine);
    engine.LeaveForeignContent();
  }
};

}  // namespace

cTagHandler* NewForeignTag(void* place) { return MakeTagHandler<cForeignTag>(place); }
