// Finds the help document beside the tool and hands it to the shell, which is loaded at run
// time so that the tool does not link the shell library.
#include "app/help_document.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/usage_text.h"
#include "platform/win32_api.h"
#include "support/held_output.h"

namespace {

constexpr char kShellModule[] = "Shell32.dll";
constexpr char kShellExecute[] = "ShellExecuteA";

// Start of the extension of the last component ('.' included), or the end of the text.
const char* ExtensionStart(const char* path) {
  const char* component = path;
  for (const char* p = path; *p; ++p)
    if (*p == '/' || *p == '\\' || *p == ':') component = p + 1;
  const char* dot = strrchr(component, '.');
  return dot ? dot : component + strlen(component);
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// True when a file or directory stands at path.
bool Exists(const char* path) { return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES; }

// Hands document to the shell's "open" verb; false, after the console line, when that fails.
bool OpenWithShell(HMODULE shell, const char* document) {
  FARPROC found = GetProcAddress(shell, kShellExecute);
  if (!found) {
    fprintf(stderr, "Module %s does not contain %s\n", kShellModule, kShellExecute);
    return false;
  }
  // The generic function pointer type lets the found entry point take its real signature.
  auto execute = reinterpret_cast<ShellExecuteAFunction>(reinterpret_cast<void (*)()>(found));
  HINSTANCE result = execute(nullptr, "open", document, nullptr, nullptr, SW_SHOWNORMAL);
  unsigned long code = static_cast<unsigned long>(reinterpret_cast<uintptr_t>(result));
  if (code > 32) return true;
  PrintText(stderr, "Error %lu opening %s\n", code, document);
  return false;
}

}  // namespace

bool HelpDocumentPath(const char* modulePath, char* out, size_t size) {
  size_t stem = static_cast<size_t>(ExtensionStart(modulePath) - modulePath);
  int written = snprintf(out, size, "%.*s.htm", static_cast<int>(stem), modulePath);
  return written >= 0 && static_cast<size_t>(written) < size;
}

bool InstalledHelpDocumentPath(const char* modulePath, char* out, size_t size) {
  // The tool's name starts after the last separator; its directory's name after the one before.
  const char* name = modulePath;
  const char* directory = nullptr;
  for (const char* p = modulePath; *p; ++p) {
    if (!IsSeparator(*p)) continue;
    directory = name;
    name = p + 1;
  }
  // No directory, or an empty one (a root): nothing above it to hold share/.
  if (!directory || directory == name - 1) return false;
  char separator = name[-1];
  size_t parent = static_cast<size_t>(directory - modulePath);
  size_t stem = static_cast<size_t>(ExtensionStart(name) - name);
  int written = snprintf(out, size, "%.*sshare%cdoc%cquillet%c%.*s.htm", static_cast<int>(parent),
                         modulePath, separator, separator, separator, static_cast<int>(stem), name);
  return written >= 0 && static_cast<size_t>(written) < size;
}

bool FindHelpDocument(char* out, size_t size) {
  char modulePath[MAX_PATH] = "";
  DWORD length = GetModuleFileNameA(nullptr, modulePath, sizeof modulePath);
  // A cut module path would name some other file.
  bool found = length > 0 && length < sizeof modulePath && HelpDocumentPath(modulePath, out, size);
  modulePath[sizeof modulePath - 1] = '\0';
  if (!found) {
    snprintf(out, size, "%s", modulePath);
    return false;
  }
  char installed[MAX_PATH];
  if (!Exists(out) && InstalledHelpDocumentPath(modulePath, installed, sizeof installed) &&
      Exists(installed))
    snprintf(out, size, "%s", installed);
  return true;
}

void ShowHelpDocument() {
  char document[MAX_PATH];
  if (!FindHelpDocument(document, sizeof document)) {
    // The tool's path stands in for the document's: report it as the name being too long.
    PrintText(stderr, "Error %lu opening %s\n",
            static_cast<unsigned long>(ERROR_FILENAME_EXCED_RANGE), document);
    PrintUsageText(stdout, nullptr);
    return;
  }
  HMODULE shell = LoadLibraryA(kShellModule);
  if (!shell) {
    fprintf(stderr, "Could not load module %s\n", kShellModule);
    PrintUsageText(stdout, document);
    return;
  }
  if (!OpenWithShell(shell, document)) PrintUsageText(stdout, document);
  FreeLibrary(shell);
}
