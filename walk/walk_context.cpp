// The depth-first walk: each directory's enumeration is finished and closed before any of its
// subdirectories is entered, so one finder with one open enumeration serves the whole tree.
#include "walk/walk_context.h"

#include <cstring>

#include "fs/file_system.h"
#include "fs/path_utils.h"
#include "platform/shell_pattern.h"
#include "walk/find_data_list.h"

namespace {

bool IsDotOrDotDot(const char* name) {
  return strcmp(name, ".") == 0 || strcmp(name, "..") == 0;
}

// Looks path up with the finder, closing it again: false when it names nothing. A root ("/",
// "C:\\"), which has no entry of its own to find, is a directory when it can be enumerated.
bool FindDirectoryOrFile(cFileFinder& finder, const char* path, bool& isDirectory) {
  bool found;
  if (EndsWithSeparator(path)) {
    found = isDirectory = finder.FindFirstIn(path, nullptr);
  } else {
    found = finder.FindFirst(path);
    isDirectory = found && (finder.Record().dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  }
  finder.Close();
  return found;
}

}  // namespace

cWalkContext::cWalkContext()
    : everyFile(false), recursive(false), fileCount(0), dirCount(0), rootFailure(ERROR_SUCCESS),
      finder(nullptr),
      walker(nullptr), entry(nullptr) {}

void cWalkContext::Walk(cFileFinder& finder, const char* pathArg, bool recursive,
                        cTreeWalker& walker) {
  if (Locate(finder, pathArg))
    WalkLocated(recursive, walker);
  else if (rootFailure != ERROR_SUCCESS)
    walker.OnUnreachable(*this, pathArg, rootFailure);
}

bool cWalkContext::Locate(cFileFinder& finder, const char* pathArg) {
  this->finder = &finder;
  const bool typedPattern = finder.HasWildcards(pathArg);
  bool patternPath = typedPattern;
  cString dir(pathArg);
  if (!patternPath) {
    // "site/" (as shell completion writes it) names the directory site, so it is looked up
    // without its separators, and only a directory may carry them: "index.htm/" names nothing.
    bool typedAsDirectory = EndsWithSeparator(pathArg);
    StripTrailingSeparators(dir.Str());
    bool isDirectory = false;
    if (!FindDirectoryOrFile(finder, dir.Str(), isDirectory)) {
      rootFailure = finder.Failure();
      return false;
    }
    if (typedAsDirectory && !isDirectory) return false;
    patternPath = !isDirectory;
  }
  cString pattern;
  if (patternPath) {
    pattern.Assign(LastComponent(dir.Str()));
    ParentDirectory(dir.Str());
    // A pattern in a directory that is not there names nothing, as a misspelled path does.
    bool isDirectory = false;
    if (typedPattern && !dir.IsEmpty() &&
        (!FindDirectoryOrFile(finder, dir.Str(), isDirectory) || !isDirectory)) {
      rootFailure = finder.Failure();
      return false;
    }
  } else {
    pattern.Assign(finder.AllFilesSpec());
  }
  // A typed pattern matches as the platform's shells match it; a directory is mirrored whole.
  everyFile = !patternPath;
  root.Assign(dir.Str());
  spec.Assign(pattern.Str());
  return true;
}

void cWalkContext::WalkLocated(bool recursive, cTreeWalker& walker) {
  // RunWalk takes root and spec in again; assigning a string its own text changes nothing.
  RunWalk(*finder, root.Str(), spec.Str(), recursive, walker);
}

int cWalkContext::RunWalk(cFileFinder& finder, const char* dir, const char* spec,
                          bool recursive, cTreeWalker& walker) {
  this->finder = &finder;
  this->walker = &walker;
  root.Assign(dir);
  if (!finder.FileSystem()->QueryFullPath(root.Str(), fullRoot)) {
    rootFailure = GetLastError();
    walker.OnUnreachable(*this, root.IsEmpty() ? "." : root.Str(), rootFailure);
    return kHookGoOn;
  }
  StripTrailingSeparator(root.Str());
  StripTrailingSeparator(fullRoot.Str());
  this->spec.Assign(spec);
  this->recursive = recursive;
  fileCount = 0;
  dirCount = 0;
  walker.BeginWalk(*this);
  WalkDirectory("");
  return walker.EndWalk(*this);
}

int cWalkContext::WalkDirectory(const char* name) {
  ++dirCount;
  Descend(name);
  walker->EnterDirectory(*this, name);
  int result = ScanDirectory();
  walker->LeaveDirectory(*this, name);
  Ascend();
  return result;
}

int cWalkContext::ScanDirectory() {
  cFindDataList subdirectories;
  entry = &finder->Record();
  bool ok = finder->FindFirstIn(current.Str(), nullptr);
  if (!ok && finder->Failure() == ERROR_TOO_MANY_OPEN_FILES && walker->OnOutOfHandles(*this))
    ok = finder->FindFirstIn(current.Str(), nullptr);
  if (!ok && finder->Failure() != ERROR_SUCCESS)
    walker->OnUnreachable(*this, current.IsEmpty() ? "." : current.Str(), finder->Failure());
  while (ok) {
    const WIN32_FIND_DATA& record = finder->Record();
    if (record.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      if (!IsDotOrDotDot(record.cFileName)) subdirectories.Add(record);
    } else if (everyFile || MatchesLikeShell(record.cFileName, spec.Str())) {
      ++fileCount;
      int result = walker->OnFile(*this, record);
      if (result == kHookStopDirectory) {
        finder->Close();
        return kHookGoOn;
      }
      if (result == kHookEndWalk || result == kHookAbortWalk) {
        finder->Close();
        return result;
      }
    }
    ok = finder->FindNext();
  }
  finder->Close();
  if (!recursive) return kHookGoOn;

  for (int i = 0; i < subdirectories.Count(); ++i) {
    const WIN32_FIND_DATA& stored = subdirectories.At(i);
    entry = &stored;
    int result = walker->OnDirectory(*this, stored);
    if (result == kHookDescend) {
      result = WalkDirectory(stored.cFileName);
      entry = &finder->Record();
    }
    if (result == kHookStopDirectory) return kHookGoOn;
    if (result == kHookEndWalk || result == kHookAbortWalk) return result;
  }
  return kHookGoOn;
}

void cWalkContext::Descend(const char* name) {
  if (!relative.IsEmpty()) relative.Append(finder->Separator());
  relative.Append(name);
  UpdateCurrentPaths();
}

void cWalkContext::Ascend() {
  char* cut = strrchr(relative.Str(), finder->Separator());
  if (cut != nullptr) {
    *cut = '\0';
  } else {
    relative.Clear();
  }
  UpdateCurrentPaths();
}

void cWalkContext::UpdateCurrentPaths() {
  char separator = finder->Separator();
  JoinPath(fullRoot.Str(), relative.Str(), currentFull, separator);
  JoinPath(root.Str(), relative.Str(), current, separator);
}
