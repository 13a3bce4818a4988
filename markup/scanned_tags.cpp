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

cTagHandler* NewDeclarationTag() { return new (std::nothrow) cDeclarationTag; }
cTagHandler* NewMarkedSectionTag() { return new (std::nothrow) cMarkedSectionTag; }
cTagHandler* NewProcessingTag() { return new (std::nothrow) cProcessingTag; }
