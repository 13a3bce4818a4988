// The per-file decision of a run, its run-log lines, and the accounting of processed files.
#include "walk/clean_walker.h"

#include <cstdio>
#include <cstring>

#include "markup/markup_engine.h"
#include "app/options.h"
#include "app/run_log.h"
#include "fs/cstring.h"
#include "fs/make_directory_path.h"
#include "fs/path_utils.h"
#include "support/diagnostics_log.h"
#include "support/source_location.h"
#include "walk/extension_lists.h"
#include "walk/file_identity.h"
#include "walk/file_operations.h"

namespace {

// This module's tag for the location of its reports.
const char kModuleTag[] = "MA003241017";
// Line reported with a failed copy.
const int kCopyFileLine = 291;
// The separator line of the walk blocks: 78 hyphens.
const char kSeparatorLine[] =
    "------------------------------------------------------------------------------";

}  // namespace

void cCleanWalker::BeginWalk(cWalkContext& walk) {
  fprintf(RunLog, "%s\nStarting directory walk: %s in [%s]=[%s]\n\n", kSeparatorLine,
          walk.spec.Str(), walk.root.Str(), walk.fullRoot.Str());
}

int cCleanWalker::EndWalk(cWalkContext& walk) {
  fprintf(RunLog, "\nFinished directory walk: %d directories, %d files seen\n%s\n", walk.dirCount,
          walk.fileCount, kSeparatorLine);
  return 0;
}

int cCleanWalker::OnDirectory(cWalkContext& walk, const WIN32_FIND_DATA& entry) {
  if (entry.cFileName[0] == '.' || (entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN)) return 0;
  // A link to a directory may lead back into the tree, and the walk would never end.
  if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return 0;
  // A name holding a separator (Linux allows a backslash) names another place once joined, as
  // x\..\.. names the walked tree's parent; it can never be one component of the mirror.
  if (strpbrk(entry.cFileName, "/\\") != nullptr) return 0;
  // The output tree inside the walked tree would be copied into itself on every run.
  cString path;
  JoinPath(walk.current.Str(), entry.cFileName, path, kPathSeparator);
  if (IsSameFile(path.Str(), OutputDirectory)) return 0;
  return 1;
}

int cCleanWalker::OnFile(cWalkContext& walk, const WIN32_FIND_DATA& entry) {
  const char* name = entry.cFileName;
  cString source, destinationDir, destination;
  JoinPath(walk.current.Str(), name, source, kPathSeparator);
  JoinPath(OutputDirectory, walk.relative.Str(), destinationDir, kPathSeparator);
  JoinPath(destinationDir.Str(), name, destination, kPathSeparator);

  if (name[0] == '.') {
    fprintf(RunLog, "%s: excluded (dotted name)\n", source.Str());
  } else if (entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) {
    fprintf(RunLog, "%s: excluded (hidden)\n", source.Str());
  } else if (ExtensionInList(name, ExcludedExtensions)) {
    fprintf(RunLog, "%s: excluded (extension)\n", source.Str());
  } else if (IsSameFile(source.Str(), destination.Str())) {
    // Cleaning or copying a file onto itself would destroy it.
    fprintf(RunLog, "%s: destination is the source file -- skipped\n", source.Str());
  } else if (UpdateOnly && !SourceIsNewer(source.Str(), destination.Str())) {
    fprintf(RunLog, "%s: up to date\n", source.Str());
  } else if (MakeDirectoryPath(destinationDir.Str(), true) == 0) {
    fprintf(RunLog, "%s: cannot create destination directory %s\n", source.Str(),
            destinationDir.Str());
  } else if (!PrepareDestination(destination.Str())) {
    fprintf(RunLog, "%s: Cannot replace destination file %s\n", source.Str(), destination.Str());
  } else if (ExtensionInList(name, HtmlExtensions)) {
    if (CleanOne(name, source.Str(), destination.Str())) Account(source.Str(), destination.Str());
  } else {
    if (CopyOne(source.Str(), destination.Str())) Account(source.Str(), destination.Str());
  }
  return 0;
}

bool cCleanWalker::CleanOne(const char* name, const char* source, const char* destination) {
  fprintf(RunLog, "%s: HTML file; cleaning...\n", source);
  if (!gMarkupFilter.CleanFile(name, source, destination)) {
    fprintf(RunLog, "\tError occurred; please check output\n");
    return false;
  }
  CopyLastWriteTime(source, destination);
  return true;
}

bool cCleanWalker::CopyOne(const char* source, const char* destination) {
  fprintf(RunLog, "%s: non-HTML file; copying...\n", source);
  if (!CopyFileA(source, destination, FALSE)) {
    DWORD error = GetLastError();
    gSourceLocation.module = kModuleTag;
    gSourceLocation.line = kCopyFileLine;
    ReportWin32Error("CopyFile(%s, %s)", source, destination);
    fprintf(RunLog, "\tError %lu occurred; please check output\n",
            static_cast<unsigned long>(error));
    return false;
  }
  return true;
}

void cCleanWalker::Account(const char* source, const char* destination) {
  unsigned sourceSize = QueryFileSize(source);
  unsigned resultSize = QueryFileSize(destination);
  ++FilesProcessed;
  TotalOriginalBytes += sourceSize;
  TotalResultBytes += resultSize;
  ReportSizeChange(sourceSize, resultSize);
  printf("  %s\n", source);
  fprintf(RunLog, "\n");
}
