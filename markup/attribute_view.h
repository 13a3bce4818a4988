// An attribute as the lexer hands it over: its name and its value as they are written, each a
// span of the input block where it could be read there whole, else of the engine's attribute
// buffers. The engine's writing of a tag and the handlers read attributes through one.
#pragma once

#include <cstddef>

struct cAttributeView {
  const char* name;    // the name; not terminated
  size_t nameLength;   // characters in name; 0 for a value without a name
  const char* value;   // the value as written: its quotes kept unless they were dropped
  size_t valueLength;  // characters in value; 0 for an attribute without one
  char quote;          // the quote value begins with, 0 for none
  bool heldCode;       // the name or the value held server code
  bool continues;      // the name is the rest of a token cut at its room: no blank before it
  bool lineBreak;      // the value holds a line break (an event handler's, kept)
};
