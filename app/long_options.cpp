// The long options: the usage text, the version, the run settings, the settings that apply to the
// paths after them, and the refusal of every other "--" argument.
#include "app/long_options.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/help_document.h"
#include "app/options.h"
#include "app/run_driver.h"
#include "app/usage_text.h"
#include "fs/path_utils.h"
#include "walk/extension_lists.h"
#include "platform/win32_api.h"
#include "support/held_output.h"
#include "support/product.h"

namespace {

// A long option that sets something for the whole run and lets it go on.
struct RunSetting {
  const char* name;  // the whole argument
  bool* flag;        // set to true by it
};

const RunSetting kRunSettings[] = {
    {"--quiet", &QuietRun},
    {"--progress", &ShowProgress},
};

// Sets the flag of a run setting; false when the argument is none.
// --report=FILE: keeps FILE; false when the argument is no report option.
bool TakeReportPath(const char* argument) {
  const char kPrefix[] = "--report=";
  if (strncmp(argument, kPrefix, sizeof kPrefix - 1) != 0 || argument[sizeof kPrefix - 1] == '\0')
    return false;
  ReportPath = argument + sizeof kPrefix - 1;
  return true;
}

bool TakeRunSetting(const char* argument) {
  if (TakeReportPath(argument)) return true;
  for (const RunSetting& setting : kRunSettings) {
    if (strcmp(argument, setting.name) != 0) continue;
    *setting.flag = true;
    return true;
  }
  return false;
}

// A setting option: its name with the '=' of a value, if it takes one, what takes it in, and
// where it means something.
struct SettingOption {
  const char* name;                  // as typed up to the value ("--exclude=")
  bool (*take)(const char* value);   // false: the value is refused (after its line on stderr)
  bool forFilter;                    // it sets how standard input (-) is cleaned, not a walk
};

bool TakeExclude(const char* pattern) {
  if (*pattern == '\0') {
    fprintf(stderr, "Error: --exclude= needs a pattern -- aborting\n");
    return false;
  }
  ExcludePatterns.push_back(pattern);
  return true;
}

bool TakeDryRun(const char*) {
  DryRun = true;
  return true;
}

// --type=TYPE: "html", or an extension of the HTML list without its dot ("xml", "css", "js",
// "php", ...), whose kind the document of standard input then is.
bool TakeType(const char* type) {
  std::string name = std::string(".") + type;
  const char* const asPage[] = {".html", nullptr};
  if (*type == '\0' || strchr(type, '.') ||
      (!ExtensionInList(name.c_str(), HtmlExtensions) && !ExtensionInList(name.c_str(), asPage))) {
    fprintf(stderr,
            "Error: --type=%s is not a type (html, xml, css, js, or a server template's "
            "extension such as php) -- aborting\n",
            type);
    return false;
  }
  FilterKind = HtmlDocumentKind(name.c_str());
  return true;
}

const SettingOption kSettingOptions[] = {
    {"--exclude=", TakeExclude, false},
    {"--dry-run", TakeDryRun, false},
    {"--type=", TakeType, true},
};

// The row of argument, or null: a name ending in '=' takes the rest as its value, any other
// must be the whole argument.
const SettingOption* FindSettingOption(const char* argument) {
  for (const SettingOption& option : kSettingOptions) {
    size_t length = strlen(option.name);
    bool takesValue = option.name[length - 1] == '=';
    if (takesValue ? strncmp(argument, option.name, length) == 0
                   : strcmp(argument, option.name) == 0)
      return &option;
  }
  return nullptr;
}

void PrintHelp() {
  char document[MAX_PATH];
  // On false the buffer holds the tool's own path, so null is passed to leave out the help
  // document line.
  PrintUsageText(stdout, FindHelpDocument(document, sizeof document) ? document : nullptr);
}

}  // namespace

// The prefix test also takes a bare "--", which TakeLongOption then refuses, while -h has to match
// whole, so "-help" is no long option.
bool IsLongOption(const char* argument) {
  return strncmp(argument, "--", 2) == 0 || strcmp(argument, "-h") == 0;
}

bool TakeLongOption(int argc, char** argv, int& exitCode) {
  for (int i = 1; i < argc; ++i) {
    const char* argument = argv[i];
    if (!IsLongOption(argument) || TakeRunSetting(argument) || IsSettingOption(argument)) continue;
    if (strcmp(argument, "--help") == 0 || strcmp(argument, "-h") == 0) {
      PrintHelp();
      exitCode = kExitComplete;
    } else if (strcmp(argument, "--report") == 0 || strcmp(argument, "--report=") == 0) {
      fputs("Error: --report needs the file of the report after an equals sign: --report=FILE\n",
            stderr);
      exitCode = kExitEndedEarly;
    } else if (strcmp(argument, "--version") == 0) {
      printf("%s\n", kBanner);
      exitCode = kExitComplete;
    } else {
      PrintText(stderr, "Error: unknown option %s; quillet --help lists the switches\n", argument);
      exitCode = kExitEndedEarly;
    }
    return true;
  }
  return false;
}

bool IsSettingOption(const char* argument) { return FindSettingOption(argument) != nullptr; }

bool ParseSettingOption(const char* argument, bool filtering) {
  const SettingOption* option = FindSettingOption(argument);
  if (!option) return true;
  if (option->forFilter != filtering) {
    fprintf(stderr, "Warning: %s has no effect %s\n", argument,
            filtering ? "on standard input (-)" : "on a walk: it names the type of standard input (-)");
    return true;
  }
  size_t length = strlen(option->name);
  return option->take(option->name[length - 1] == '=' ? argument + length : "");
}
