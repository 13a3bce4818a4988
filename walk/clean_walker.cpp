// The per-file decision of a run, its run-log lines, and the accounting of processed files.
#include "walk/clean_walker.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "fs/cstring.h"
#include "fs/make_directory_path.h"
#include "fs/path_utils.h"
#include "support/diagnostics_log.h"
#include "support/source_location.h"
#include "support/win32_error_text.h"
#include "walk/extension_lists.h"
#include "walk/file_access.h"
#include "walk/size_change.h"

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
  fprintf(settings_.runLog, "%s\nStarting directory walk: %s in [%s]=[%s]\n\n", kSeparatorLine,
          walk.spec.Str(), walk.root.Str(), walk.fullRoot.Str());
}

int cCleanWalker::EndWalk(cWalkContext& walk) {
  fprintf(settings_.runLog, "\nFinished directory walk: %d directories, %d files seen\n%s\n",
          walk.dirCount, walk.fileCount, kSeparatorLine);
  return kHookGoOn;
}

int cCleanWalker::OnDirectory(cWalkContext& walk, const WIN32_FIND_DATA& entry) {
  if (entry.cFileName[0] == '.' || (entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN))
    return kHookGoOn;
  // A link to a directory may lead back into the tree, and the walk would never end.
  if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return kHookGoOn;
  // A name holding a separator (Linux allows a backslash) names another place once joined, as
  // x\..\.. names the walked tree's parent; it can never be one component of the mirror.
  if (strpbrk(entry.cFileName, "/\\") != nullptr) return kHookGoOn;
  // The output tree inside the walked tree would be copied into itself on every run.
  cString path;
  JoinPath(walk.current.Str(), entry.cFileName, path, kPathSeparator);
  if (settings_.files->IsSameFile(path.Str(), settings_.outputDirectory)) return kHookGoOn;
  return kHookDescend;
}

int cCleanWalker::OnFile(cWalkContext& walk, const WIN32_FIND_DATA& entry) {
  const char* name = entry.cFileName;
  cString source, destinationDir, destination;
  JoinPath(walk.current.Str(), name, source, kPathSeparator);
  JoinPath(settings_.outputDirectory, walk.relative.Str(), destinationDir, kPathSeparator);
  JoinPath(destinationDir.Str(), name, destination, kPathSeparator);
  cFileAccess& files = *settings_.files;
  DestinationLook look;

  if (name[0] == '.') {
    fprintf(settings_.runLog, "%s: excluded (dotted name)\n", source.Str());
  } else if (entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) {
    fprintf(settings_.runLog, "%s: excluded (hidden)\n", source.Str());
  } else if (ExtensionInList(name, ExcludedExtensions)) {
    fprintf(settings_.runLog, "%s: excluded (extension)\n", source.Str());
  } else if ((look = LookAtDestination(walk.current.Str(), source.Str(), entry, destinationDir.Str(),
                                        destination.Str()))
                 .isSource) {
    // Cleaning or copying a file onto itself would destroy it.
    fprintf(settings_.runLog, "%s: destination is the source file -- skipped\n", source.Str());
  } else if (settings_.updateOnly && !look.sourceIsNewer) {
    fprintf(settings_.runLog, "%s: up to date\n", source.Str());
  } else if (!MakeDestinationDirectory(destinationDir.Str())) {
    fprintf(settings_.runLog, "%s: cannot create destination directory %s\n", source.Str(),
            destinationDir.Str());
    ReportFailedFile("%s: cannot create destination directory %s", source.Str(),
                     destinationDir.Str());
  } else if (look.isDirectory) {
    fprintf(settings_.runLog, "%s: Cannot replace destination file %s\n", source.Str(),
            destination.Str());
    ReportFailedFile("%s: Cannot replace destination file %s", source.Str(), destination.Str());
  } else if (ExtensionInList(name, HtmlExtensions)) {
    // The engine reads bytes and UTF-16; UTF-32 it would destroy, so such a page is copied.
    if (files.HasUtf32Mark(source.Str()))
      CopyOne(source.Str(), destination.Str(), "HTML file in UTF-32, not cleaned");
    else
      CleanOne(name, source.Str(), destination.Str());
  } else {
    CopyOne(source.Str(), destination.Str(), "non-HTML file");
  }
  return kHookGoOn;
}

DestinationLook cCleanWalker::LookAtDestination(const char* sourceDir, const char* source,
                                                const WIN32_FIND_DATA& entry,
                                                const char* destinationDir,
                                                const char* destination) {
  {
    std::lock_guard<std::mutex> lock(lookedDirectoryGuard_);
    if (strcmp(lookedDirectory_.Str(), destinationDir) != 0) {
      destinationDirIsSourceDir_ = settings_.files->IsSameFile(sourceDir, destinationDir);
      lookedDirectory_.Assign(destinationDir);
    }
    if (destinationDirIsSourceDir_) {
      // The same name in the same directory: the destination is the source's own entry.
      DestinationLook look;
      look.isSource = true;
      return look;
    }
  }
  return settings_.files->LookAtDestination(source, entry, destination);
}

bool cCleanWalker::MakeDestinationDirectory(const char* path) {
  std::lock_guard<std::mutex> lock(madeDirectoryGuard_);
  if (strcmp(madeDirectory_.Str(), path) == 0) return true;
  if (settings_.files->MakeDirectoryPath(path) == kDirectoryNotMade) return false;
  madeDirectory_.Assign(path);
  return true;
}

bool cCleanWalker::CleanOne(const char* name, const char* source, const char* destination) {
  fprintf(settings_.runLog, "%s: HTML file; cleaning...\n", source);
  WrittenSizes sizes;
  if (!settings_.files->Clean(*settings_.engine, name, source, destination, sizes)) {
    fprintf(settings_.runLog, "\tError occurred; please check output\n");
    // The file that failed, and why, has been named on standard error.
    CountFailedFile();
    return false;
  }
  Account(source, sizes);
  return true;
}

bool cCleanWalker::CopyOne(const char* source, const char* destination, const char* kind) {
  fprintf(settings_.runLog, "%s: %s; copying...\n", source, kind);
  WrittenSizes sizes;
  if (!settings_.files->Copy(source, destination, sizes)) {
    DWORD error = GetLastError();
    gSourceLocation.module = kModuleTag;
    gSourceLocation.line = kCopyFileLine;
    ReportWin32Error("CopyFile(%s, %s)", source, destination);
    fprintf(settings_.runLog, "\tError %lu occurred; please check output\n",
            static_cast<unsigned long>(error));
    char reason[256];
    GetWin32ErrorText(error, reason, sizeof reason);
    ReportFailedFile("%s: cannot copy to %s: %s", source, destination, reason);
    return false;
  }
  Account(source, sizes);
  return true;
}

void cCleanWalker::Account(const char* source, const WrittenSizes& sizes) {
  RunTotals& totals = *settings_.totals;
  ++totals.filesProcessed;
  totals.originalBytes += sizes.source;
  totals.resultBytes += sizes.result;
  WriteSizeChange(settings_.console, settings_.runLog, sizes.source, sizes.result);
  fprintf(settings_.console, "  %s\n", source);
  fprintf(settings_.runLog, "\n");
}

void cCleanWalker::CountFailedFile() { ++settings_.totals->filesFailed; }

void cCleanWalker::ReportFailedFile(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  vfprintf(settings_.errors, format, arguments);
  va_end(arguments);
  fputc('\n', settings_.errors);
  CountFailedFile();
}
