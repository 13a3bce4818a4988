// Path editing in place: separators, joining, parent directories, components and extensions.
#include "fs/path_utils.h"

#include <cstring>

#include "platform/ascii_case.h"

namespace {

// True when path[i] (a separator) is a root separator: the first character, or after ':' or
// another separator.
bool IsRootSeparatorAt(const char* path, size_t i) {
  return i == 0 || path[i - 1] == ':' || IsPathSeparator(path[i - 1]);
}

}  // namespace

void AppendSeparator(char* path, char sep) {
  if (!path || !path[0]) return;
  size_t length = strlen(path);
  char last = path[length - 1];
  if (IsPathSeparator(last) || last == ':') return;
  path[length] = sep;
  path[length + 1] = '\0';
}

void StripTrailingSeparator(char* path) {
  if (!path) return;
  size_t length = strlen(path);
  if (length < 2) return;
  if (!IsPathSeparator(path[length - 1])) return;
  if (IsRootSeparatorAt(path, length - 1)) return;
  path[length - 1] = '\0';
}

void StripTrailingSeparators(char* path) {
  if (!path) return;
  size_t end = strlen(path);
  while (end > 0 && IsPathSeparator(path[end - 1])) --end;
  if (end == 0 || path[end - 1] == ':') return;
  path[end] = '\0';
}

bool EndsWithSeparator(const char* path) {
  if (!path || !path[0]) return false;
  return IsPathSeparator(path[strlen(path) - 1]);
}

void JoinPath(const char* dir, const char* name, cString& out, char sep) {
  out.Clear();
  if (dir && dir[0]) {
    out.Assign(dir);
    if (!name) return;
    if (name[0] && !EndsWithSeparator(out.Str()) && !IsPathSeparator(name[0])) out.Append(sep);
  }
  if (name && name[0]) out.Append(name);
}

void ParentDirectory(char* path) {
  if (!path || !path[0]) return;
  size_t i = strlen(path) - 1;
  // Trailing separators go, but never the first character.
  while (i > 0 && IsPathSeparator(path[i])) path[i--] = '\0';
  // Back across the last component to a separator or the first character.
  while (i > 0 && !IsPathSeparator(path[i])) --i;
  if (!IsPathSeparator(path[i])) {
    path[0] = '\0';
  } else if (IsRootSeparatorAt(path, i)) {
    // A root alone has no parent; below a root the separator stays.
    if (path[i + 1])
      path[i + 1] = '\0';
    else
      path[0] = '\0';
  } else {
    path[i] = '\0';
  }
}

const char* LastComponent(const char* path) {
  if (!path || !path[0]) return nullptr;
  size_t i = strlen(path) - 1;
  while (i > 0 && IsPathSeparator(path[i])) --i;
  while (i > 0 && !IsPathSeparator(path[i])) --i;
  return IsPathSeparator(path[i]) ? path + i + 1 : path;
}

const char* FindExtension(const char* path) {
  if (!path) return nullptr;
  size_t length = strlen(path);
  for (size_t i = length; i > 0; --i) {
    char c = path[i - 1];
    if (c == '.') return path + i - 1;
    if (IsPathSeparator(c) || c == ':') break;
  }
  return path + length;
}

bool ExtensionInList(const char* path, const char* const* list) {
  if (!path || !list) return false;
  const char* extension = FindExtension(path);
  for (; *list; ++list)
    if (EqualIgnoringAsciiCase(extension, *list)) return true;
  return false;
}
