// The arguments on Windows, split from the wide command line by the runtime's own wide splitter,
// so that they are split exactly as the narrow ones are, and then written in UTF-8.
#include "platform/utf8_arguments.h"

#include <string>
#include <vector>

#include "platform/utf16_text.h"
#include "platform/win32_api.h"

namespace {

// What the C runtime's argument splitter takes beside the arguments: the new-handler mode.
struct StartupInfo {
  int newMode;
};

}  // namespace

// The C runtime's wide splitter (msvcrt.dll); 0 on success. A 0 for doWildCard leaves patterns
// as typed, as the narrow arguments have them.
extern "C" int __wgetmainargs(int* argc, wchar_t*** argv, wchar_t*** environment, int doWildCard,
                              StartupInfo* startInfo);

char** Utf8Arguments(int& argc, char** argv) {
  static std::vector<std::string> texts;
  static std::vector<char*> pointers;
  int count = 0;
  wchar_t** wide = nullptr;
  wchar_t** environment = nullptr;
  StartupInfo startInfo = {0};
  if (__wgetmainargs(&count, &wide, &environment, 0, &startInfo) != 0 || !wide) return argv;
  texts.resize(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    size_t length = 0;
    while (wide[i][length]) ++length;
    AppendUtf8(wide[i], length, texts[static_cast<size_t>(i)]);
  }
  for (std::string& text : texts) pointers.push_back(&text[0]);
  pointers.push_back(nullptr);
  argc = count;
  return pointers.data();
}
