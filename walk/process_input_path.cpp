// Sets up and runs the walk of one input path: file system, finder, walker and walk context
// live for this one path and are released also while an exception passes.
#include "walk/process_input_path.h"

#include <memory>

#include "app/options.h"
#include "app/run_log.h"
#include "fs/file_finder.h"
#include "fs/win32_file_system.h"
#include "walk/clean_walker.h"
#include "walk/walk_context.h"

bool ProcessInputPath(const char* path) {
  cWin32FileSystem fileSystem;
  std::unique_ptr<cFileFinder> finder(fileSystem.NewFinder());
  cCleanWalker walker;
  cWalkContext walk;
  walk.Walk(*finder, path, RecurseSubdirectories, walker);
  FilesSeen += walk.fileCount;
  return true;
}
