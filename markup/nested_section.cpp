// The shared pieces of the handlers that read an element's content through a nested run.
#include "markup/nested_section.h"

#include "markup/markup_filter.h"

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
