// The STYLE element: removed with its content, or kept; a kept one is read as a section of its
// own (comments and line breaks kept) only when documents are normalised.
#include <new>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/nested_section.h"
#include "markup/special_tags.h"
#include "markup/tag_handler.h"

namespace {

class cStyleTag : public cTagHandler {
 public:
  void StartTag(cMarkupFilter& engine) override {
    uint32_t clean = engine.CleanFlags();
    if (!MayOpenSection(engine)) {
      cTagHandler::StartTag(engine);
    } else if (clean & kCleanStyles) {
      RemoveSection(engine, *this);
    } else {
      engine.ProcessTag(*this);
      // Without normalising, the enclosing run reads the content.
      if (clean & kCleanNormalize) ReadKeptSection(engine, *this);
    }
  }
};

}  // namespace

cTagHandler* NewStyleTag() { return new (std::nothrow) cStyleTag; }
