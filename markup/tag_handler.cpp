// Default behaviour of every tag: write it back, drop optional end tags when asked to, and leave
// out the attributes that the cleaning options remove.
#include "markup/tag_handler.h"

#include <cstring>
#include <new>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/tag_table.h"

namespace {

bool IsNamed(const char* attributeName, const char* name) {
  return CompareTagNames(attributeName, name) == 0;
}

}  // namespace

cTagHandler::~cTagHandler() {}

void cTagHandler::StartTag(cMarkupFilter& engine) { engine.ProcessTag(*this); }

void cTagHandler::EndTag(cMarkupFilter& engine) {
  uint32_t clean = engine.CleanFlags();
  bool optional = !HasTagFlag(kTagEmpty) && !HasTagFlag(kTagEndRequired);
  bool allowed = !HasTagFlag(kTagGuardedEnd) || (clean & kCleanAggressive);
  // An end tag without a row is never dropped: the default row requires its end tag.
  int mode = engine.LexMode();
  if ((clean & kCleanOptionalEnds) && info && optional && allowed) engine.SetLexMode(kLexSkip);
  engine.ProcessTag(*this);
  engine.SetLexMode(mode);
}

bool cTagHandler::FilterAttribute(cMarkupFilter& engine, const char* attributeName) {
  uint32_t clean = engine.CleanFlags();
  if ((clean & kCleanStyles) && IsNamed(attributeName, "STYLE")) return false;
  if ((clean & kCleanImages) && IsNamed(attributeName, "BACKGROUND")) return false;
  if (!(clean & (kCleanScripts | kCleanStyles))) return true;
  if (!(clean & kCleanAggressive)) return true;
  return !IsNamed(attributeName, "CLASS") && !IsNamed(attributeName, "ID");
}

void cTagHandler::EndAttributes(cMarkupFilter&) {}

void cTagHandler::SetName(const char* newName) {
  if (!newName) newName = info ? info->name : "";
  SetName(newName, strnlen(newName, sizeof name - 1));
}


cTagHandler* NewTagHandler(void* place) { return MakeTagHandler<cTagHandler>(place); }
