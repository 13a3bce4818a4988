// The shared pieces of the handlers that read an element's content through a nested run.
#include "markup/nested_section.h"

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/tag_handler.h"
#include "markup/tag_table.h"

bool MayOpenSection(const cMarkupFilter& engine) { return engine.RunDepth() < kMaxRunDepth; }

cSectionStateGuard::cSectionStateGuard(cMarkupFilter& engine)
    : engine_(engine),
      lexMode_(engine.LexMode()),
      cleanFlags_(engine.CleanFlags()),
      keepFlags_(engine.KeepFlags()) {}

cSectionStateGuard::~cSectionStateGuard() {
  engine_.SetLexMode(lexMode_);
  engine_.ReplaceCleanFlags(cleanFlags_);
  engine_.ReplaceKeepFlags(keepFlags_);
}

void RemoveSection(cMarkupFilter& engine, cTagHandler& h) {
  {
    cSectionStateGuard guard(engine);
    engine.SetLexMode(kLexSkip);
    engine.SetCleanFlags(kCleanComments);
    engine.ProcessTag(h);
    engine.Run(&h);
  }
  engine.SetLineStart(h.HasTagFlag(kTagBlock));
}

void ReadKeptSection(cMarkupFilter& engine, cTagHandler& h) {
  cSectionStateGuard guard(engine);
  if (engine.LexMode() == kLexNormal) {
    engine.ClearCleanFlags(kCleanComments);
    engine.SetKeepFlags(kKeepLineBreaks);
  } else if (engine.LexMode() == kLexVerbatim) {
    // NOTE: in skip mode nothing changes: the content is discarded, and every element that
    // skips its content has comment removal on, so comments there stay silent.
    engine.ClearCleanFlags(kCleanComments);
  }
  engine.Run(&h);
}
