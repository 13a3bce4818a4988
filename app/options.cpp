// The switch parser: reads a switch's letters from left to right and applies each at once to
// the run-wide option state or to the engine's flag words.
#include "app/options.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "app/help_document.h"
#include "fs/path_utils.h"
#include "markup/clean_flags.h"
#include "markup/markup_engine.h"
#include "platform/ascii_case.h"
#include "platform/command_line.h"
#include "support/held_output.h"

char OutputDirectory[MAX_PATH];
bool RecurseSubdirectories = false;
bool UpdateOnly = false;
int WorkerCount = 0;
bool QuietRun = false;
bool ShowProgress = false;
std::vector<std::string> ExcludePatterns;
const char* ReportPath = nullptr;
bool DryRun = false;
DocumentKind FilterKind = DocumentKind::kHtml;

namespace {

constexpr char kDefaultOutputDirectory[] = ".output";
// The text after /O: is copied into a MAX_PATH buffer with room left for the separator.
constexpr size_t kMaxOutputText = MAX_PATH - 2;

// One letter of /Z, /K or /F and the bits it adds to its word.
struct OptionLetter {
  char letter;    // upper case
  uint32_t bits;  // passed to the word's setter
};

// The counted Z-letters; '+' and '-' are signs, not letters (what each bit does is the engine's
// business).
constexpr OptionLetter kCleanLetters[] = {
    {'A', kCleanInert1 | kCleanScripts},
    {'B', kCleanNormalize},
    {'C', kCleanComments},
    {'E', kCleanOptionalEnds},
    {'F', kCleanInert8},
    {'I', kCleanImages},
    {'Q', kCleanUnquote},
    {'S', kCleanScripts},
    {'Y', kCleanStyles},
    {'Z', kCleanEvery},
};
constexpr OptionLetter kKeepLetters[] = {{'L', kKeepLineBreaks}, {'Z', kKeepEvery}};
constexpr OptionLetter kFixLetters[] = {{'A', kFixAlt}, {'X', kFixTarget}, {'Z', kFixEvery}};

// The switch being parsed as typed, its introducer ('/' or '-') and its letters, for warnings.
struct SwitchText {
  char introducer;
  const char* letters;
};

// A letter that the switch does not know: said, and the run goes on without it.
void WarnMeaningless(const SwitchText& typed, char letter, const char* why = "") {
  PrintText(stderr, "Warning: %c means nothing in %c%s%s; ignored\n", letter, typed.introducer,
          typed.letters, why);
}

// The bits of letter in the table, or 0 for a character that is not one of its letters.
template <size_t count>
uint32_t BitsOfLetter(const OptionLetter (&table)[count], char letter) {
  for (const OptionLetter& row : table)
    if (row.letter == UpperAsciiCase(letter)) return row.bits;
  return 0;
}

// /Z: every letter is applied in order; without a counted letter the default set is added.
void ParseCleanLetters(const SwitchText& typed, const char* letters) {
  bool counted = false;
  for (; *letters; ++letters) {
    if (*letters == '+') {
      gMarkupFilter.SetCleanFlags(kCleanAggressive);
    } else if (*letters == '-') {
      gMarkupFilter.ClearCleanFlags(kCleanAggressive);
    } else if (uint32_t bits = BitsOfLetter(kCleanLetters, *letters)) {
      gMarkupFilter.SetCleanFlags(bits);
      counted = true;
    } else {
      WarnMeaningless(typed, *letters);
    }
  }
  if (!counted) gMarkupFilter.SetCleanFlags(kCleanDefault);
}

// /K: only its letters mean something; a bare /K changes nothing.
void ParseKeepLetters(const SwitchText& typed, const char* letters) {
  for (; *letters; ++letters) {
    if (uint32_t bits = BitsOfLetter(kKeepLetters, *letters))
      gMarkupFilter.SetKeepFlags(bits);
    else
      WarnMeaningless(typed, *letters);
  }
}

// /F: its letters; without any of them the ALT fix alone.
void ParseFixLetters(const SwitchText& typed, const char* letters) {
  bool counted = false;
  for (; *letters; ++letters) {
    if (uint32_t bits = BitsOfLetter(kFixLetters, *letters)) {
      gMarkupFilter.SetFixFlags(bits);
      counted = true;
    } else {
      WarnMeaningless(typed, *letters);
    }
  }
  if (!counted) gMarkupFilter.SetFixFlags(kFixAlt);
}

// True when the path needs no separator appended: it ends in one or in a drive's colon.
bool EndsInSeparatorOrColon(const char* path) {
  size_t length = strlen(path);
  if (length == 0) return false;
  char last = path[length - 1];
  return last == '/' || last == '\\' || last == ':';
}

// /O:text. The full path goes straight into OutputDirectory; one that does not fit with its
// separator is refused rather than cut, since a cut path names some other directory.
bool SetOutputDirectory(const char* text) {
  if (strlen(text) > kMaxOutputText) {
    fputs("Error: output directory path too long -- aborting\n", stderr);
    return false;
  }
  char directory[MAX_PATH];
  snprintf(directory, sizeof directory, "%s", *text ? text : ".");
  char full[MAX_PATH];
  DWORD length = GetFullPathNameA(directory, sizeof full, full, nullptr);
  // The ANSI call may refuse a result beyond MAX_PATH instead of answering its size.
  if (length == 0 && GetLastError() != ERROR_FILENAME_EXCED_RANGE) {
    PrintText(stderr, "Error: output directory %s cannot be resolved -- aborting\n", directory);
    return false;
  }
  bool needsSeparator = length > 0 && length < sizeof full && !EndsInSeparatorOrColon(full);
  if (length == 0 || length + (needsSeparator ? 1 : 0) >= sizeof full) {
    fputs("Error: output directory path too long -- aborting\n", stderr);
    return false;
  }
  memcpy(OutputDirectory, full, length + 1);
  if (needsSeparator) AppendSeparator(OutputDirectory, kPathSeparator);
  return true;
}

// /J:text. Digits alone, or nothing for the default; anything else is refused, since a
// mistyped count would otherwise quietly change how the run goes.
bool SetWorkerCount(const char* text) {
  long count = 0;
  for (const char* p = text; *p; ++p) {
    if (*p < '0' || *p > '9') {
      fprintf(stderr, "Error: /J:%s is not a number of workers -- aborting\n", text);
      return false;
    }
    if (count <= kMaxWorkerCount) count = count * 10 + (*p - '0');
  }
  WorkerCount = count > kMaxWorkerCount ? kMaxWorkerCount : static_cast<int>(count);
  return true;
}

}  // namespace

bool IsSwitchArgument(const char* argument) { return ArgumentIsSwitch(argument); }

bool SwitchAsksQuiet(const char* letters) {
  for (const char* p = letters; *p; ++p) {
    char letter = UpperAsciiCase(*p);
    if (letter == 'Q') return true;
    // The rest of these is their own: letters, a directory or a count.
    if (strchr("?FKZR", letter) || ((letter == 'O' || letter == 'J') && p[1] == ':')) return false;
  }
  return false;
}

bool SwitchActsOnLaterPaths(const char* letters) {
  for (const char* p = letters; *p; ++p)
    if (!strchr("Q?R", UpperAsciiCase(*p))) return true;
  return false;
}

bool ParseSwitch(const char* letters, char introducer) {
  const SwitchText typed = {introducer, letters};
  for (const char* p = letters; *p; ++p) {
    switch (UpperAsciiCase(*p)) {
      case '?':
        ShowHelpDocument();
        return false;
      case 'F':
        ParseFixLetters(typed, p + 1);
        return true;
      case 'K':
        ParseKeepLetters(typed, p + 1);
        return true;
      case 'Z':
        ParseCleanLetters(typed, p + 1);
        return true;
      case 'O':
        if (p[1] == ':') return SetOutputDirectory(p + 2);
        WarnMeaningless(typed, *p, " without a colon after it");
        break;
      case 'J':
        if (p[1] == ':') return SetWorkerCount(p + 2);
        WarnMeaningless(typed, *p, " without a colon after it");
        break;
      case 'Q':
        QuietRun = true;
        break;
      case 'R':
        fputs("Warning: Restore option no longer supported (use output directory)\n", stderr);
        return false;
      case 'S':
        RecurseSubdirectories = true;
        break;
      case 'U':
        UpdateOnly = true;
        break;
      default:
        WarnMeaningless(typed, *p);
        break;
    }
  }
  return true;
}

void EnsureOutputDirectory() {
  if (OutputDirectory[0] != '\0') return;
  fprintf(stderr, "Warning: no output directory given -- using %s\n", kDefaultOutputDirectory);
  snprintf(OutputDirectory, sizeof OutputDirectory, "%s", kDefaultOutputDirectory);
}
