// The bounded value copy behind the image and area texts.
#include "markup/copy_value.h"

#include "markup/character_classes.h"

// The opening quote is skipped before copying, but the closing one is looked for in the copy,
// before close is added: "cat" with brackets gives [cat]. A cut value simply ends without its
// quote.
void CopyValue(char* dst, const char* src, int size, bool unquote, char open, char close) {
  dst[0] = '\0';
  if (!src || size < 3) return;
  if (unquote && IsQuote(*src)) ++src;
  int length = 0;
  if (open && *src != open) dst[length++] = open;
  for (int copied = 0; src[copied] && copied < size - 3; ++copied) dst[length++] = src[copied];
  dst[length] = '\0';
  if (unquote) {
    if (length == 0) return;
    if (IsQuote(dst[length - 1])) dst[--length] = '\0';
  }
  if (length > 0 && close && dst[length - 1] != close) {
    dst[length++] = close;
    dst[length] = '\0';
  }
}
