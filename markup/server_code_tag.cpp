// The tag of an image or area that holds server code, noted while its handler reads it, and
// written as a kept tag when the code has to stand where it stood.
#include "markup/server_code_tag.h"

#include "markup/markup_filter.h"
#include "markup/tag_handler.h"

void cServerCodeInTag::Add(DocumentKind kind, const cAttributeView& attribute) {
  // Only a template's attributes can hold code; a page's tags are not noted.
  if (kind != DocumentKind::kServerTemplate) return;
  heldCode_ = heldCode_ || attribute.heldCode;
  if (attribute.nameLength > 0) attributes_.append(" ").append(attribute.name, attribute.nameLength);
  if (attribute.valueLength > 0) attributes_.append("=").append(attribute.value, attribute.valueLength);
}

void cServerCodeInTag::WriteTag(cMarkupFilter& engine, const cTagHandler& h) const {
  engine.PutChar('<');
  engine.PutString(h.name);
  engine.PutString(attributes_.c_str());
  engine.PutChar('>');
}
