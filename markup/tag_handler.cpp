// Default behaviour of every tag: write it back, drop optional end tags when asked to, and leave
// out the attributes that the cleaning options remove.
#include "markup/tag_handler.h"

#include <cstring>
#include <new>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/tag_table.h"

cTagHandler::~cTagHandler() {}

void cTagHandler::StartTag(cMarkupFilter& engine) { engine.ProcessTag(*this); }

void cTagHandler::EndTag(cMarkupFilter& engine) { engine.ProcessEndTag(*this); }

bool cTagHandler::FilterAttribute(cMarkupFilter& engine, const cAttributeView& attribute) {
  return KeepsAttribute(engine.CleanFlags(), attribute.name, attribute.nameLength);
}

void cTagHandler::EndAttributes(cMarkupFilter&) {}

void cTagHandler::SetName(const char* newName) {
  if (!newName) newName = info ? info->name : "";
  SetName(newName, strnlen(newName, sizeof name - 1));
}


cTagHandler* NewTagHandler(void* place) { return MakeTagHandler<cTagHandler>(place); }
