// Declarations ('<!'), marked sections ('<![') and processing instructions ('<?'): their insides
// are not attributes, so each is copied by its own scanner of the lexer, in every mode.
#include <new>

#include "markup/markup_filter.h"
#include "markup/special_tags.h"
#include "markup/tag_handler.h"

namespace {

class cDeclarationTag : public cTagHandler {
 public:
  void StartTag(cMarkupFilter& engine) override { engine.ScanDeclaration(*this); }
};

class cMarkedSectionTag : public cTagHandler {
 public:
  void StartTag(cMarkupFilter& engine) override { engine.ScanMarkedSection(*this); }
};

class cProcessingTag : public cTagHandler {
 public:
  void StartTag(cMarkupFilter& engine) override { engine.ScanProcessingInstruction(*this); }
};

}  // namespace

cTagHandler* NewDeclarationTag(void* place) { return MakeTagHandler<cDeclarationTag>(place); }
cTagHandler* NewMarkedSectionTag(void* place) { return MakeTagHandler<cMarkedSectionTag>(place); }
cTagHandler* NewProcessingTag(void* place) { return MakeTagHandler<cProcessingTag>(place); }
