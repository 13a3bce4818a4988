// A tag as the lexer hands it over after its '<': the name as read and the row it names. Both
// the engine's writing of a tag and the handlers read a tag through one.
#pragma once

#include <cstddef>

struct TagInfo;

struct cTagView {
  const char* name;     // the name as read, '/' first for an end tag; not terminated
  size_t length;        // characters in name
  size_t readable;      // bytes that may be read at name, at least length
  const TagInfo* row;   // the row the name looks up; null for a handler made without one

  // True for an end tag (the name as read begins with '/').
  bool IsEndTag() const { return length > 0 && name[0] == '/'; }
};
