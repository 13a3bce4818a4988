// Reading an element's content through a nested run of the engine: the limit on how deep such
// runs may nest, and the guard that puts the engine's mode and option words back however a run
// ends.
#pragma once

#include <cstdint>

class cMarkupFilter;
class cTagHandler;

// The deepest the engine's Run may recurse: the document's own run and up to 999 nested sections.
// Real pages nest PRE, XMP, PLAINTEXT, SCRIPT, STYLE or COMMENT sections a few levels deep, so
// none comes near it. A level (Run, a handler's StartTag, the state guard) takes 100 to 180 bytes
// of stack on 64-bit Linux and about 160 on 32-bit Windows, optimised or not, so 1000 levels use
// about 0.2 MB: well inside the 1 MB that Windows gives a main thread by default (our executables
// reserve 2 MB) and Linux's 8 MB, with room for the handler working at the deepest level.
constexpr int kMaxRunDepth = 1000;

// True while a special element may open one more nested run. Beyond the limit the element's
// start tag is handled as an ordinary tag in the mode in force.
bool MayOpenSection(const cMarkupFilter& engine);

// Remembers the engine's lexer mode and its clean and keep words, and puts all three back when
// it goes out of scope, also at end of input and while an exception passes.
class cSectionStateGuard {
 public:
  explicit cSectionStateGuard(cMarkupFilter& engine);
  ~cSectionStateGuard();
  cSectionStateGuard(const cSectionStateGuard&) = delete;
  cSectionStateGuard& operator=(const cSectionStateGuard&) = delete;

 private:
  cMarkupFilter& engine_;  // the engine whose state is put back
  int lexMode_;            // the mode in force when the guard was made
  uint32_t cleanFlags_;    // cleanFlags when the guard was made
  uint32_t keepFlags_;     // keepFlags when the guard was made
};
