// PRE and LISTING: the content is copied as it stands up to the element's own end tag,
// while the tags inside still go to their handlers.
#include <new>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/nested_section.h"
#include "markup/special_tags.h"
#include "markup/tag_handler.h"
#include "markup/tag_table.h"

namespace {

class cVerbatimTag : public cTagHandler {
 public:
  void StartTag(cMarkupFilter& engine) override {
    if (!MayOpenSection(engine)) {
      cTagHandler::StartTag(engine);
      return;
    }
    engine.ProcessTag(*this);
    {
      cSectionStateGuard guard(engine);
      engine.SetLexMode(kLexVerbatim);
      engine.Run(this);
    }
    engine.SetLineStart(HasTagFlag(kTagBlock));
  }
};

}  // namespace

cTagHandler* NewVerbatimTag(void* place) { return MakeTagHandler<cVerbatimTag>(place); }
