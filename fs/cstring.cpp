// cString's exact-size blocks and the shared empty text, and DuplicateString.
#include "fs/cstring.h"

#include <cstring>
#include <new>

namespace {

// The one empty text of every empty cString; never freed and never written.
char gSharedEmptyText[1] = {'\0'};

}  // namespace

cString::cString() : text_(gSharedEmptyText) {}

cString::cString(const char* s) : text_(gSharedEmptyText) { Assign(s); }

cString::~cString() { Release(); }

cString& cString::Assign(const char* s) {
  if (s == text_) return *this;
  Replace(s, nullptr);
  return *this;
}

cString& cString::Append(const char* s) {
  if (!s) return *this;
  Replace(text_, s);
  return *this;
}

cString& cString::Append(char c) {
  const char one[2] = {c, '\0'};
  return Append(one);
}

void cString::Clear() {
  Release();
  text_ = gSharedEmptyText;
}

void cString::Replace(const char* head, const char* tail) {
  size_t headLength = head ? strlen(head) : 0;
  size_t tailLength = tail ? strlen(tail) : 0;
  char* block = gSharedEmptyText;
  // An empty result needs no block, but appending an empty text to a non-empty one still
  // moves the text into a new block of the same size.
  if (headLength + tailLength > 0) {
    block = new char[headLength + tailLength + 1];
    if (headLength) memcpy(block, head, headLength);
    if (tailLength) memcpy(block + headLength, tail, tailLength);
    block[headLength + tailLength] = '\0';
  }
  Release();
  text_ = block;
}

void cString::Release() {
  if (text_ != gSharedEmptyText) delete[] text_;
}

char* DuplicateString(const char* s) {
  if (!s) s = "";
  return DuplicateString(s, strlen(s));
}

char* DuplicateString(const char* s, size_t length) {
  char* copy = new (std::nothrow) char[length + 1];
  if (!copy) return nullptr;
  memcpy(copy, s, length);
  copy[length] = '\0';
  return copy;
}
