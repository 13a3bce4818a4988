// libFuzzer target for the switch parser: the input is an argument list (arguments separated
// by NUL bytes) taken as the run driver takes it, from a fresh run state every time. Beyond the
// sanitizers' findings, the output directory must stay a terminated text inside its buffer.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "markup/markup_engine.h"
#include "app/options.h"

namespace {

// The state of a run before its first switch.
void ResetRunState() {
  gMarkupFilter.ReplaceCleanFlags(0);
  gMarkupFilter.ReplaceKeepFlags(0);
  gMarkupFilter.ReplaceFixFlags(0);
  memset(OutputDirectory, 0, sizeof OutputDirectory);
  RecurseSubdirectories = false;
  UpdateOnly = false;
}

// Splits the input at NUL bytes; the last argument ends with the input.
std::vector<std::string> SplitArguments(const uint8_t* data, size_t size) {
  std::vector<std::string> arguments(1);
  for (size_t i = 0; i < size; ++i) {
    if (data[i] == '\0')
      arguments.emplace_back();
    else
      arguments.back().push_back(static_cast<char>(data[i]));
  }
  return arguments;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  // The warnings and help messages of millions of runs are noise. Warnings are on standard
  // error, so libFuzzer is asked to close it for the target: its own reports and the
  // sanitizers' go to a copy it keeps.
  if (!freopen("/dev/null", "w", stdout)) perror("stdout");
  static std::vector<char*> arguments(*argv, *argv + *argc);
  static char closeStderr[] = "-close_fd_mask=2";
  arguments.insert(arguments.begin() + 1, closeStderr);
  arguments.push_back(nullptr);
  *argc += 1;
  *argv = arguments.data();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ResetRunState();
  // NOTE: /? looks for a help document beside this program; the fuzz build puts none there,
  // so the shell's viewer is never started.
  for (const std::string& argument : SplitArguments(data, size)) {
    if (IsSwitchArgument(argument.c_str())) {
      if (!ParseSwitch(argument.c_str() + 1)) break;
    } else {
      EnsureOutputDirectory();
    }
    if (!memchr(OutputDirectory, '\0', sizeof OutputDirectory)) {
      fprintf(stderr, "OutputDirectory lost its terminator\n");
      abort();
    }
  }
  return 0;
}
