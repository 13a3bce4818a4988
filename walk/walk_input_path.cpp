// Sets up and runs the walk of one input path: finder, walker and walk context live for this one
// path and are released also while an exception passes.
#include "walk/walk_input_path.h"

#include <cstdio>
#include <memory>

#include "fs/file_finder.h"
#include "fs/file_system.h"
#include "fs/win32_file_finder.h"
#include "support/raise.h"
#include "walk/clean_walker.h"
#include "walk/walk_context.h"

namespace {

// This module's tag for the location of its reports.
const char kModuleTag[] = "MA003241017";

}  // namespace

void WalkInputPath(cFileSystem& fileSystem, const char* path, const WalkSettings& settings) {
  std::unique_ptr<cFileFinder> finder(fileSystem.NewFinder());
  if (!finder) {
    // Walking without a finder would crash; running out of memory ends the run as elsewhere.
    SourceLocation where = {kModuleTag, __LINE__};
    RaiseMemoryError(where, static_cast<int>(sizeof(cWin32FileFinder)));
  }
  cCleanWalker walker(settings);
  cWalkContext walk;
  try {
    walk.Walk(*finder, path, settings.recursive, walker);
  } catch (...) {
    // The files handed to workers before the exception come first, as they would serially;
    // an exception of one of them ends the run in its place.
    walker.FinishFiles();
    throw;
  }
  settings.totals->filesSeen += walk.fileCount;
  // Every walk that starts enters its root; one that never started had nothing to walk.
  if (walk.dirCount == 0) {
    fprintf(settings.errors, "%s: no such file or directory\n", path);
    fprintf(settings.runLog, "%s: no such file or directory\n", path);
    ++settings.totals->pathsMissing;
  }
}
