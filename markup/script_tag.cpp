// The SCRIPT element: removed with its content, or kept with its line breaks and comments.
#include <new>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/nested_section.h"
#include "markup/special_tags.h"
#include "markup/tag_handler.h"

namespace {

class cScriptTag : public cTagHandler {
 public:
  void StartTag(cMarkupFilter& engine) override {
    if (!MayOpenSection(engine)) {
      cTagHandler::StartTag(engine);
    } else if (engine.CleanFlags() & kCleanScripts) {
      RemoveSection(engine, *this);
    } else {
      engine.ProcessTag(*this);
      ReadKeptSection(engine, *this);
    }
  }
};

}  // namespace

cTagHandler* NewScriptTag() { return new (std::nothrow) cScriptTag; }
