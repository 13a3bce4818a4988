// POSIX switches: '-' always introduces one; '/' does as on Windows unless the argument reads as
// an absolute path, so that both /S and /var/www/site can be given.
#include "platform/command_line.h"

#include <sys/stat.h>

#include <cstring>

namespace {

// A second '/' before the first ':' (or anywhere, without a ':'): /var/www is a path, while
// /O:/tmp/out is the output-directory switch.
bool HasSecondSlashBeforeColon(const char* argument) {
  const char* colon = strchr(argument, ':');
  const char* slash = strchr(argument + 1, '/');
  return slash && (!colon || slash < colon);
}

bool NameExists(const char* path) {
  struct stat info;
  return lstat(path, &info) == 0;
}

}  // namespace

const char* HelpCommand() { return "quillet --help"; }

bool ArgumentIsSwitch(const char* argument) {
  if (argument[0] == '-') return true;
  if (argument[0] != '/') return false;
  // NOTE: a lone '/' stays the empty switch, as on Windows, although it names the root: walking
  // the whole file system by accident is never what was meant.
  if (argument[1] == '\0') return true;
  return !HasSecondSlashBeforeColon(argument) && !NameExists(argument);
}
