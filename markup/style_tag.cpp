// The STYLE element: its contents are raw text, removed with the element or kept as they stand.
#include <new>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/raw_text_element.h"
#include "markup/special_tags.h"
#include "markup/tag_handler.h"

namespace {

class cStyleTag : public cTagHandler {
 public:
  void StartTag(cMarkupFilter& engine) override {
    HandleRawTextElement(engine, *this, (engine.CleanFlags() & kCleanStyles) != 0, false);
  }
};

}  // namespace

cTagHandler* NewStyleTag(void* place) { return MakeTagHandler<cStyleTag>(place); }
