// The SCRIPT element: its contents are script data, removed with the element or kept as they
// stand.
#include <new>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/raw_text_element.h"
#include "markup/special_tags.h"
#include "markup/tag_handler.h"

namespace {

class cScriptTag : public cTagHandler {
 public:
  void StartTag(cMarkupFilter& engine) override {
    HandleRawTextElement(engine, *this, (engine.CleanFlags() & kCleanScripts) != 0, true);
  }
};

}  // namespace

cTagHandler* NewScriptTag(void* place) { return MakeTagHandler<cScriptTag>(place); }
