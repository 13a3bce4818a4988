// Filter mode: the arguments around "-", then one clean from standard input to standard output.
#include "app/filter_mode.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/long_options.h"
#include "app/options.h"
#include "app/run_driver.h"
#include "markup/byte_stream.h"
#include "markup/document_encoding.h"
#include "markup/document_kind.h"
#include "markup/markup_engine.h"
#include "markup/unchanged_copy.h"
#include "platform/interrupt_handler.h"
#include "platform/text_file.h"
#include "support/held_output.h"

namespace {

// The name of standard input and standard output in error and report lines.
constexpr char kStreamName[] = "-";
constexpr char kReportPrefix[] = "-: ";

bool IsFilterArgument(const char* argument) { return strcmp(argument, kStreamName) == 0; }

// Standard input with its first bytes read ahead, for the mark they may hold, and handed on first.
class cPeekedInput : public cByteSource {
 public:
  explicit cPeekedInput(FILE* file) : file_(file) {
    // A pipe may give the mark's bytes in pieces.
    for (size_t read = 1; size_ < sizeof first_ && read > 0; size_ += read)
      read = file_.Read(first_ + size_, sizeof first_ - size_);
  }
  DocumentEncoding Encoding() const { return DetectDocumentEncoding(first_, size_); }
  size_t Read(char* buffer, size_t size) override {
    if (given_ == size_) return file_.Read(buffer, size);
    size_t count = size_ - given_ < size ? size_ - given_ : size;
    memcpy(buffer, first_ + given_, count);
    given_ += count;
    return count;
  }

 private:
  cFileByteSource file_;
  char first_[4];
  size_t size_ = 0;   // bytes in first_
  size_t given_ = 0;  // of those, handed on
};

// Cleans standard input to standard output, or copies it unchanged when it is in UTF-32, which
// the engine would read as bytes and damage (a walk copies such a page too). False after the
// error line naming "-".
bool FilterStandardInput(DocumentKind kind) {
  // Both streams move whole blocks, which their own buffers would only copy once more.
  setvbuf(stdin, nullptr, _IONBF, 0);
  setvbuf(stdout, nullptr, _IONBF, 0);
  cPeekedInput input(stdin);
  cFileByteSink output(stdout);
  bool written;
  if (!IsRawTextKind(kind) && input.Encoding() == DocumentEncoding::kUtf32) {
    fprintf(stderr, "%sdocument in UTF-32, not cleaned; copied unchanged\n", kReportPrefix);
    int error = CopyUnchanged(input, output);
    if (error != 0) WriteErrorLine(kStreamName, error);
    written = error == 0;
  } else {
    written = gMarkupFilter.CleanBytes(input, output, kStreamName, kind);
  }
  if (!written) return false;
  if (ferror(stdin)) {
    WriteErrorLine(kStreamName, EIO);
    return false;
  }
  errno = 0;
  if (fflush(stdout) != 0 || ferror(stdout)) {
    WriteErrorLine(kStreamName, errno ? errno : EIO);
    return false;
  }
  return true;
}

// What the switches of a walk set, which one document read from standard input has no use for.
struct WalkSwitches {
  std::string outputDirectory;
  bool recurse;
  bool updateOnly;
  int workers;
};

WalkSwitches CurrentWalkSwitches() {
  return {OutputDirectory, RecurseSubdirectories, UpdateOnly, WorkerCount};
}

// Says each letter of the switch argument that set a part of a walk: the user may have meant a
// walk, and a silent /O: would leave them looking for an output tree.
void WarnWalkLetters(const char* argument, const WalkSwitches& before) {
  WalkSwitches after = CurrentWalkSwitches();
  const struct {
    char letter;
    bool changed;
  } letters[] = {{'O', after.outputDirectory != before.outputDirectory},
                 {'S', after.recurse != before.recurse},
                 {'U', after.updateOnly != before.updateOnly},
                 {'J', after.workers != before.workers}};
  for (const auto& row : letters)
    if (row.changed)
      fprintf(stderr, "Warning: %c in %s has no effect on standard input (-)\n", row.letter,
              argument);
}

// --report=FILE and --progress belong to a walk's run: no report page is written and there is
// no progress to show, which is said rather than left to be found out.
void WarnRunSettingWithoutEffect(const char* argument) {
  if (strncmp(argument, "--report=", 9) == 0 || strcmp(argument, "--progress") == 0)
    fprintf(stderr, "Warning: %s has no effect on standard input (-)\n", argument);
}

// Takes in the arguments before the filter argument; false when one ends the run.
bool TakeArgumentsBefore(int filterAt, char** argv) {
  for (int i = 1; i < filterAt; ++i) {
    const char* argument = argv[i];
    if (IsSettingOption(argument)) {
      if (!ParseSettingOption(argument, true)) return false;
    } else if (IsLongOption(argument)) {
      // --quiet changes nothing here: the filter writes no banner and no file lines anyway.
      WarnRunSettingWithoutEffect(argument);
    } else if (IsSwitchArgument(argument)) {
      WalkSwitches before = CurrentWalkSwitches();
      if (!ParseSwitch(argument + 1, argument[0])) return false;
      WarnWalkLetters(argument, before);
    } else {
      fprintf(stderr, "Error: %s: - cleans standard input alone; no input path may be given "
                      "with it -- aborting\n", argument);
      return false;
    }
  }
  return true;
}

// Looks at the arguments after the filter argument: an input path ends the run, a switch or
// setting is said to have no effect.
bool CheckArgumentsAfter(int filterAt, int argc, char** argv) {
  for (int i = filterAt + 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (IsLongOption(argument) && !IsSettingOption(argument)) {
      WarnRunSettingWithoutEffect(argument);
      continue;
    }
    if (IsSettingOption(argument) || IsSwitchArgument(argument)) {
      fprintf(stderr, "Warning: %s has no effect: it follows -\n", argument);
      continue;
    }
    fprintf(stderr, "Error: %s: - cleans standard input alone; no input path may be given "
                    "with it -- aborting\n", argument);
    return false;
  }
  return true;
}

}  // namespace

int FindFilterArgument(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (IsFilterArgument(argv[i])) return i;
  return 0;
}

int RunFilterMode(int argc, char** argv, int filterAt) {
  if (!TakeArgumentsBefore(filterAt, argv) || !CheckArgumentsAfter(filterAt, argc, argv))
    return kExitEndedEarly;
  UseBinaryStandardStreams();
  LetClosedOutputFailWrites();
  gMarkupFilter.SetReportStream(stderr);
  gMarkupFilter.SetReportPrefix(kReportPrefix);
  return FilterStandardInput(FilterKind) ? kExitComplete : kExitFailures;
}
