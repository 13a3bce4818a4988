// A tag that a handler reads without writing it (an image or area turned into text) may hold
// server code in a template; then the tag is written after all, as a kept tag would be, so that
// the code stands where it stood.
#pragma once

#include <string>

#include "markup/attribute_view.h"
#include "markup/document_kind.h"

class cMarkupFilter;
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
