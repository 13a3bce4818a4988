// libFuzzer target for the path tools on arbitrary bytes: the first byte picks the separator,
// the rest is a path and, after the first NUL, a second text (a name or a pattern). Every text
// sits in a heap block of exactly its size, so that a read past its end is caught.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "fs/cstring.h"
#include "fs/path_utils.h"

namespace {

// A terminated copy of bytes in a block of exactly size + 1 + spare bytes.
std::unique_ptr<char[]> CopyText(const char* bytes, size_t size, size_t spare = 0) {
  std::unique_ptr<char[]> text(new char[size + 1 + spare]);
  memcpy(text.get(), bytes, size);
  text[size] = '\0';
  return text;
}

void Check(bool condition, const char* what) {
  if (condition) return;
  fprintf(stderr, "broken: %s\n", what);
  abort();
}

bool HasWildcard(const char* text) { return strchr(text, '*') || strchr(text, '?'); }

void FuzzQueries(const char* path, size_t length) {
  const char* extension = FindExtension(path);
  Check(extension >= path && extension <= path + length, "FindExtension points into the path");
  Check(*extension == '\0' || *extension == '.', "FindExtension points at a dot or the end");
  const char* last = LastComponent(path);
  // A root alone ("/") has an empty last component: the terminator.
  Check(length == 0 ? last == nullptr : last >= path && last <= path + length,
        "LastComponent points into a non-empty path");
  static const char* const kList[] = {".htm", ".HTML", "", nullptr};
  ExtensionInList(path, kList);
  EndsWithSeparator(path);
  // A name without wildcards is a pattern that matches it.
  if (!HasWildcard(path)) Check(WildcardMatch(path, path), "a plain name matches itself");
}

void FuzzEdits(const char* path, size_t length, char sep) {
  std::unique_ptr<char[]> parent = CopyText(path, length);
  ParentDirectory(parent.get());
  size_t parentLength = strlen(parent.get());
  Check(parentLength <= length && memcmp(parent.get(), path, parentLength) == 0,
        "ParentDirectory keeps a prefix");

  std::unique_ptr<char[]> stripped = CopyText(path, length);
  StripTrailingSeparator(stripped.get());
  Check(strlen(stripped.get()) + 1 >= length, "StripTrailingSeparator removes at most one");

  std::unique_ptr<char[]> allStripped = CopyText(path, length);
  StripTrailingSeparators(allStripped.get());
  size_t allStrippedLength = strlen(allStripped.get());
  Check(allStrippedLength <= length && memcmp(allStripped.get(), path, allStrippedLength) == 0,
        "StripTrailingSeparators keeps a prefix");
  Check(allStrippedLength == length ||
            (allStrippedLength > 0 && !IsPathSeparator(allStripped[allStrippedLength - 1])),
        "StripTrailingSeparators leaves no separator at the end, or the root as it was");

  std::unique_ptr<char[]> appended = CopyText(path, length, 1);
  AppendSeparator(appended.get(), sep);
  Check(strlen(appended.get()) <= length + 1, "AppendSeparator adds at most one");
}

void FuzzJoin(const char* dir, size_t dirLength, const char* name, char sep) {
  cString joined;
  JoinPath(dir, name, joined, sep);
  size_t nameLength = name ? strlen(name) : 0;
  size_t joinedLength = strlen(joined.Str());
  Check(joinedLength == dirLength + nameLength ||
            (joinedLength == dirLength + nameLength + 1 && dirLength > 0 && nameLength > 0),
        "JoinPath adds at most one separator, and only at a seam");
  Check(memcmp(joined.Str(), dir, dirLength) == 0, "JoinPath begins with dir");
  Check(!name || memcmp(joined.Str() + joinedLength - nameLength, name, nameLength) == 0,
        "JoinPath ends with name");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  char sep = (data[0] & 1) ? '/' : '\\';
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  size_t rest = size - 1;
  const char* nul = static_cast<const char*>(memchr(bytes, '\0', rest));
  size_t firstLength = nul ? static_cast<size_t>(nul - bytes) : rest;
  std::unique_ptr<char[]> first = CopyText(bytes, firstLength);
  // Without a NUL there is no second text: JoinPath gets a null name.
  std::unique_ptr<char[]> second;
  if (nul) second = CopyText(nul + 1, rest - firstLength - 1);

  FuzzQueries(first.get(), firstLength);
  FuzzEdits(first.get(), firstLength, sep);
  FuzzJoin(first.get(), firstLength, second.get(), sep);
  if (second) {
    WildcardMatch(first.get(), second.get());
    WildcardMatch(second.get(), first.get());
  }
  return 0;
}
