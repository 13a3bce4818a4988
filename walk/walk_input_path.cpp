// Sets up and runs the walk of one input path: finder, walker and walk context live for this one
// path and are released also while an exception passes.
#include "walk/walk_input_path.h"

#include <cstdio>
#include <memory>
#include <string>

#include "fs/cstring.h"
#include "fs/file_finder.h"
#include "fs/file_system.h"
#include "fs/make_directory_path.h"
#include "fs/path_utils.h"
#include "fs/win32_file_finder.h"
#include "support/held_output.h"
#include "support/raise.h"
#include "support/system_error_text.h"
#include "walk/clean_walker.h"
#include "walk/file_access.h"
#include "walk/file_record.h"
#include "walk/walk_context.h"

namespace {

// This module's tag for the location of its reports.
const char kModuleTag[] = "MA003241017";

// Makes the output directory, or finds it one, before anything is written below it: a directory
// that cannot be used is said once, in the system's words, rather than by every file.
bool MakeOutputDirectory(const WalkSettings& settings) {
  if (settings.files->MakeDirectoryPath(settings.outputDirectory) != kDirectoryNotMade)
    return true;
  DWORD error = GetLastError();
  char reason[256];
  GetSystemErrorText(error, reason, sizeof reason);
  cString shown(settings.outputDirectory);
  StripTrailingSeparator(shown.Str());
  const char kFormat[] = "Error: cannot use output directory %s: %s\n";
  PrintText(settings.errors, kFormat, shown.Str(), reason);
  PrintText(settings.runLog, kFormat, shown.Str(), reason);
  return false;
}

}  // namespace

void WalkInputPath(cFileSystem& fileSystem, const char* path, const WalkSettings& settings) {
  std::unique_ptr<cFileFinder> finder(fileSystem.NewFinder());
  if (!finder) {
    // Walking without a finder would crash; running out of memory ends the run as elsewhere.
    SourceLocation where = {kModuleTag, __LINE__};
    RaiseMemoryError(where, static_cast<int>(sizeof(cWin32FileFinder)));
  }
  cWalkContext walk;
  if (!walk.Locate(*finder, path)) {
    if (walk.rootFailure != ERROR_SUCCESS) {
      // There but not to be reached: one failed entry, as a directory of the walk would be.
      std::string reason = cCleanWalker::NameUnreachable(settings, path, walk.rootFailure);
      ++settings.totals->filesFailed;
      if (settings.record) {
        FileRecord root;
        root.outcome = FileOutcome::kFailed;
        root.source = path;
        root.reason = reason.c_str();
        settings.record->FileFinished(root);
      }
      return;
    }
    PrintText(settings.errors, "%s: no such file or directory\n", path);
    fprintf(settings.runLog, "%s: no such file or directory\n", path);
    ++settings.totals->pathsMissing;
    return;
  }
  if (!MakeOutputDirectory(settings)) {
    settings.totals->outputUnusable = true;
    return;
  }
  cCleanWalker walker(settings);
  try {
    walk.WalkLocated(settings.recursive, walker);
  } catch (...) {
    // The files handed to workers before the exception come first, as they would serially;
    // an exception of one of them ends the run in its place.
    walker.FinishFiles();
    throw;
  }
  settings.totals->filesSeen += walk.fileCount;
}
