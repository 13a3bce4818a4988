// ShellExecuteA for the one use the tool has: opening a document with the desktop's viewer.
// The desktop's own opener, xdg-open, is started directly (no shell reads the path) and waited
// for, so its result can be answered as ShellExecuteA would.
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/win32_api.h"

extern char** environ;

namespace {

// ShellExecuteA answers a value above 32 for success and an error code up to 32 otherwise.
constexpr intptr_t kOpened = 33;

HINSTANCE Answer(intptr_t value) { return reinterpret_cast<HINSTANCE>(value); }

// Runs "xdg-open document", found on the search path; true when it ran and exited with 0.
// Its complaints on standard error are dropped: the caller reports a failure in its own words.
// Standard input and output stay, so that a browser in the terminal still works.
bool RunOpener(const char* document) {
  char program[] = "xdg-open";
  char* arguments[] = {program, const_cast<char*>(document), nullptr};
  posix_spawn_file_actions_t actions;
  if (posix_spawn_file_actions_init(&actions) != 0) return false;
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  pid_t child;
  int spawned = posix_spawnp(&child, program, &actions, nullptr, arguments, environ);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return false;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// Only the "open" verb (or none, which means the same) is known; window, parameters, directory
// and show state have no meaning for a document handed to xdg-open.
HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR file, LPCSTR, LPCSTR, INT) {
  if (!file || !*file) return Answer(ERROR_FILE_NOT_FOUND);
  if (verb && strcmp(verb, "open") != 0) return Answer(SE_ERR_NOASSOC);
  struct stat info;
  if (stat(file, &info) != 0) return Answer(ERROR_FILE_NOT_FOUND);
  return Answer(RunOpener(file) ? kOpened : SE_ERR_NOASSOC);
}
