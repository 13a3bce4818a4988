// The heap string that holds the paths of the directory walk and the file-system layer. It keeps
// no spare capacity: every change allocates a block of exactly the new length, and every empty
// string shares one static empty text, so constructing and clearing cost nothing.
#pragma once

#include <cstddef>

class cString {
 public:
  // Empty; points at the shared empty text and allocates nothing.
  cString();
  // A copy of s; a null s gives an empty string.
  explicit cString(const char* s);
  // Frees the block unless the text is the shared empty text.
  ~cString();

  // Strings are embedded in other objects or passed by reference, never copied.
  cString(const cString&) = delete;
  cString& operator=(const cString&) = delete;

  // The text becomes a copy of s (null gives the empty text). Passing the string's own text
  // changes nothing; s must not point into the middle of it.
  cString& Assign(const char* s);
  // Appends s through a new exact-size block, also when s is empty; a null s changes nothing.
  cString& Append(const char* s);
  // Appends the one character c.
  cString& Append(char c);
  // Releases the block; the text is the shared empty text again.
  void Clear();
  // True when the text is empty.
  bool IsEmpty() const { return text_[0] == '\0'; }
  // The text, never null. The writable form is for shortening in place only (writing a
  // terminator into a non-empty text); it must never be lengthened or written when empty.
  char* Str() { return text_; }
  const char* Str() const { return text_; }

 private:
  // Replaces the text by the concatenation of head and tail in a new exact-size block
  // (or by the shared empty text when both are empty) and frees the old block.
  void Replace(const char* head, const char* tail);
  // Frees the block unless it is the shared empty text.
  void Release();

  // The NUL-terminated text: the shared empty text or a block of exactly length + 1 bytes.
  char* text_;
};

// A new heap copy of s (a null s is taken as the empty text), or null when no memory is left.
// The caller owns the copy and releases it with delete[].
char* DuplicateString(const char* s);
// The same for the length characters at s, which need no terminator; the copy is terminated.
char* DuplicateString(const char* s, size_t length);
