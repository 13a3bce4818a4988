// Sets up and runs the walk of one input path: file system, finder, walker and walk context
// live for this one path and are released also while an exception passes.
#include "walk/process_input_path.h"

#include <memory>

#include "app/options.h"
#include "app/run_log.h"
#include "fs/file_finder.h"
#include "fs/win32_file_finder.h"
#include "fs/win32_file_system.h"
#include "support/raise.h"
#include "walk/clean_walker.h"
#include "walk/walk_context.h"

namespace {

// This module's tag for the location of its reports.
const char kModuleTag[] = "MA003241017";

}  // namespace

bool ProcessInputPath(const char* path) {
  cWin32FileSystem fileSystem;
  WalkInputPath(fileSystem, path);
  return true;
}

void WalkInputPath(cFileSystem& fileSystem, const char* path) {
  std::unique_ptr<cFileFinder> finder(fileSystem.NewFinder());
  if (!finder) {
    // Walking without a finder would crash; running out of memory ends the run as elsewhere.
    SourceLocation where = {kModuleTag, __LINE__};
    RaiseMemoryError(where, static_cast<int>(sizeof(cWin32FileFinder)));
  }
  cCleanWalker walker;
  cWalkContext walk;
  walk.Walk(*finder, path, RecurseSubdirectories, walker);
  FilesSeen += walk.fileCount;
}
