// The MAP element: its start and end tags vanish when images are turned into text (the areas
// inside become text links), and the whitespace after either tag is dropped.
#include <new>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/nested_section.h"
#include "markup/special_tags.h"
#include "markup/tag_handler.h"
#include "markup/tag_table.h"

namespace {

class cMapTag : public cTagHandler {
 public:
  void StartTag(cMarkupFilter& engine) override { HandleTag(engine); }
  void EndTag(cMarkupFilter& engine) override { HandleTag(engine); }

 private:
  void HandleTag(cMarkupFilter& engine) {
    const bool vanishes = (engine.CleanFlags() & kCleanImages) != 0;
    {
      cSectionStateGuard guard(engine);
      if (vanishes) engine.SetLexMode(kLexSkip);
      engine.ProcessTag(*this);
    }
    if (vanishes && IsEndTag()) engine.NoteMapEnd();
    // The links of two maps in a row stay apart: the blank between them is written before the
    // first link of the second.
    if (vanishes && !IsEndTag() && engine.SpacePending() && engine.NothingWrittenSinceMapEnd()) {
      engine.SetLineStart(false);
      return;
    }
    // NOTE: also when the tag itself vanished.
    engine.SetLineStart(HasTagFlag(kTagBlock));
  }
};

}  // namespace

cTagHandler* NewMapTag(void* place) { return MakeTagHandler<cMapTag>(place); }
