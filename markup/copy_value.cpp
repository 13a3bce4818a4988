// The bounded value copy behind the image and area texts.
#include "markup/copy_value.h"

#include "markup/character_classes.h"

void CopyValue(char* dst, int size, const char* src, size_t srcLength, bool unquote, char open, char close) {
  dst[0] = '\0';
  if (size < 3) return;
  const char* const srcEnd = src + srcLength;
  if (unquote && src < srcEnd && IsQuote(*src)) ++src;
  int length = 0;
  // src is already past any leading quote, so a quoted "[x]" is seen to begin with '[' and gets no
  // second one.
  if (open && (src == srcEnd || *src != open)) dst[length++] = open;
  for (int copied = 0; src + copied < srcEnd && copied < size - 3; ++copied) dst[length++] = src[copied];
  dst[length] = '\0';
  if (unquote) {
    if (length == 0) return;
    if (IsQuote(dst[length - 1])) dst[--length] = '\0';
  }
  // An open written above counts as content, so an empty value with '[' and ']' becomes "[]";
  // without an open it stays empty.
  if (length > 0 && close && dst[length - 1] != close) {
    dst[length++] = close;
    dst[length] = '\0';
  }
}
