// A tag that a handler reads without writing it (an image or area turned into text) may hold
// server code in a template; then the tag is written after all, as a kept tag would be, so that
// the code stands where it stood.
#pragma once

#include <string>

#include "markup/attribute_view.h"
#include "markup/document_kind.h"
#include "markup/markup_filter.h"

class cTagHandler;

class cServerCodeInTag {
 public:
  // Notes the attribute the engine has just read, of a document of kind.
  void Add(DocumentKind kind, const cAttributeView& attribute);
  // True when an attribute noted held server code.
  bool HeldCode() const { return heldCode_; }
  // Writes h's tag with the attributes noted: '<', the name, each attribute as ProcessTag writes
  // it, '>'.
  void WriteTag(cMarkupFilter& engine, const cTagHandler& h) const;

 private:
  std::string attributes_;  // ' ', name, '=' and value of each attribute noted
  bool heldCode_ = false;   // an attribute noted held server code
};

// Reads the attributes of h's tag for a handler that writes something else in its place: take
// sees each attribute that has a value, then the rest of the tag is skipped. When an attribute
// held server code the tag is written whole after all, and the result is true: the handler then
// writes nothing of its own.
template <class Take>
bool TakeAttributeValues(cMarkupFilter& engine, const cTagHandler& h, Take take) {
  cServerCodeInTag code;
  engine.FlushSpace();
  while (engine.ReadAttribute()) {
    const cAttributeView& read = engine.Attribute();
    code.Add(engine.Kind(), read);
    if (read.valueLength != 0) take(read);
  }
  engine.SkipToTagEnd();
  if (code.HeldCode()) code.WriteTag(engine, h);
  return code.HeldCode();
}
