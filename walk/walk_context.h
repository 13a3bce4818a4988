// One directory walk in progress: the path argument split into root and pattern, the directory
// being walked in three forms, the counters, and the depth-first walk that calls the hooks.
#pragma once

#include "fs/cstring.h"
#include "fs/file_finder.h"
#include "platform/win32_api.h"
#include "walk/tree_walker.h"

class cWalkContext {
 public:
  cWalkContext();
  cWalkContext(const cWalkContext&) = delete;
  cWalkContext& operator=(const cWalkContext&) = delete;

  // Walks the tree named by pathArg (a directory, a single file or a wildcard pattern) with the
  // one finder, calling walker's hooks. A path that names nothing calls no hook; one that cannot
  // be reached only OnUnreachable. A directory may
  // be given with trailing separators; a file may not. Exceptions of
  // the finder or the hooks leave at once; the context is then fit only to be destroyed.
  void Walk(cFileFinder& finder, const char* pathArg, bool recursive, cTreeWalker& walker);
  // The first half of Walk: splits pathArg into root and spec with the finder, which it keeps.
  // False, with no hook called, when pathArg names nothing.
  bool Locate(cFileFinder& finder, const char* pathArg);
  // The second half of Walk, after a Locate that found pathArg: walks root with spec.
  void WalkLocated(bool recursive, cTreeWalker& walker);

  // Directory part of the path argument as given (no trailing separator unless a root); empty
  // means the current directory.
  cString root;
  // Full path of root.
  cString fullRoot;
  // fullRoot joined with relative.
  cString currentFull;
  // root joined with relative: the directory being walked, as enumerated and as source paths use.
  cString current;
  // Path of the current directory below the root, joined with the finder's separator; empty at
  // the root.
  cString relative;
  // Pattern that file names must match.
  cString spec;
  // A directory argument: every file name matches, whatever its dots ("*.*" alone would take
  // only names with exactly one dot). Set by Locate.
  bool everyFile;
  // Whether subdirectories are walked.
  bool recursive;
  // Files whose names matched spec, counted before OnFile is called.
  int fileCount;
  // Directories entered, the root included.
  int dirCount;
  // Why the path argument could not be looked up: ERROR_SUCCESS when it was found or named
  // nothing, otherwise the error already handed to the walker's OnUnreachable.
  DWORD rootFailure;
  // The finder of the whole walk; not owned.
  cFileFinder* finder;
  // The walker that receives the hooks; not owned.
  cTreeWalker* walker;
  // The record being reported: the finder's record during OnFile, the stored copy during
  // OnDirectory.
  const WIN32_FIND_DATA* entry;

 private:
  // Sets up the walk of dir with the pattern spec and walks it from the root; returns the
  // result of the walker's EndWalk. A root without a full path the system can give is handed
  // to OnUnreachable instead, and nothing is walked.
  int RunWalk(cFileFinder& finder, const char* dir, const char* spec, bool recursive,
              cTreeWalker& walker);
  // Enters the directory name below the current one, scans it, and leaves it; returns the
  // scan's result (0, or 3 or 4 when the whole walk ends).
  int WalkDirectory(const char* name);
  // Reports the matching files of the current directory, then offers its subdirectories and
  // walks those accepted. Returns 0, or 3 or 4 when the whole walk ends.
  int ScanDirectory();
  // Makes name, a subdirectory of the current directory, the current directory.
  void Descend(const char* name);
  // Makes the parent of the current directory the current directory.
  void Ascend();
  // Rebuilds current and currentFull from relative.
  void UpdateCurrentPaths();
};
