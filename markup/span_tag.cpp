// The SPAN element: its start and end tags vanish when spans are removed, or when styles are
// removed aggressively; the content stays.
#include <new>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/nested_section.h"
#include "markup/special_tags.h"
#include "markup/tag_handler.h"

namespace {

class cSpanTag : public cTagHandler {
 public:
  void StartTag(cMarkupFilter& engine) override { HandleTag(engine); }
  void EndTag(cMarkupFilter& engine) override { HandleTag(engine); }

 private:
  void HandleTag(cMarkupFilter& engine) {
    if (!RemovesSpans(engine.CleanFlags())) {
      cTagHandler::StartTag(engine);
      return;
    }
    cSectionStateGuard guard(engine);
    engine.SetLexMode(kLexSkip);
    engine.ProcessTag(*this);
  }
};

}  // namespace

cTagHandler* NewSpanTag(void* place) { return MakeTagHandler<cSpanTag>(place); }
