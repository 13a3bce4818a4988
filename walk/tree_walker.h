// The hooks through which a directory walk reports what it finds. A walker overrides the hooks
// it cares about; the defaults visit everything and do nothing, so the walk itself stays free of
// any idea of what is done with the files.
#pragma once

#include "platform/win32_api.h"

class cWalkContext;

// Hook results of OnFile and OnDirectory; any other value goes on without descending.
constexpr int kHookGoOn = 0;           // next entry (OnDirectory: do not descend)
constexpr int kHookDescend = 1;        // next entry (OnDirectory: descend into it)
constexpr int kHookStopDirectory = 2;  // no further entries of the current directory
constexpr int kHookEndWalk = 3;        // end the whole walk
constexpr int kHookAbortWalk = 4;      // end the whole walk, as kHookEndWalk

class cTreeWalker {
 public:
  virtual ~cTreeWalker() {}
  // Called once before the root is entered; root, fullRoot, spec and recursive are set.
  virtual void BeginWalk(cWalkContext&) {}
  // Called once after the root has been left; the walk passes the result on and nobody reads it.
  virtual int EndWalk(cWalkContext&) { return kHookGoOn; }
  // A file whose name matched the pattern; entry is the finder's record, valid for this call.
  virtual int OnFile(cWalkContext&, const WIN32_FIND_DATA&) { return kHookGoOn; }
  // A subdirectory of the directory just scanned (never "." or ".."), offered after the scan.
  virtual int OnDirectory(cWalkContext&, const WIN32_FIND_DATA&) { return kHookDescend; }
  // A directory has been entered; name is its own name, empty for the root.
  virtual void EnterDirectory(cWalkContext&, const char*) {}
  // A directory is being left; the context still names it.
  virtual void LeaveDirectory(cWalkContext&, const char*) {}
  // An entry that cannot be reached: a directory of the walk that may not be listed or entered
  // (then walked as empty), or the path argument itself (then nothing is walked). path names it
  // as the walk spells it, error is the Win32 code of why. The walk goes on without it.
  virtual void OnUnreachable(cWalkContext&, const char* /*path*/, DWORD /*error*/) {}
  // No file handle was free to list a directory with: the walker gives back what it can and
  // answers true for the directory to be tried once more, false to let it be unreachable.
  virtual bool OnOutOfHandles(cWalkContext&) { return false; }
};
