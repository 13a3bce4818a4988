// The hooks through which a directory walk reports what it finds. A walker overrides the hooks
// it cares about; the defaults visit everything and do nothing, so the walk itself stays free of
// any idea of what is done with the files.
#pragma once

#include "platform/win32_api.h"

class cWalkContext;

// Hook results of OnFile and OnDirectory: 0 go on (OnDirectory: do not descend), 1 go on
// (OnDirectory: descend), 2 stop the current directory, 3 or 4 end the whole walk; any other
// value goes on without descending.
class cTreeWalker {
 public:
  virtual ~cTreeWalker() {}
  // Called once before the root is entered; root, fullRoot, spec and recursive are set.
  virtual void BeginWalk(cWalkContext&) {}
  // Called once after the root has been left; the walk passes the result on and nobody reads it.
  virtual int EndWalk(cWalkContext&) { return 0; }
  // A file whose name matched the pattern; entry is the finder's record, valid for this call.
  virtual int OnFile(cWalkContext&, const WIN32_FIND_DATA&) { return 0; }
  // A subdirectory of the directory just scanned (never "." or ".."), offered after the scan.
  virtual int OnDirectory(cWalkContext&, const WIN32_FIND_DATA&) { return 1; }
  // A directory has been entered; name is its own name, empty for the root.
  virtual void EnterDirectory(cWalkContext&, const char*) {}
  // A directory is being left; the context still names it.
  virtual void LeaveDirectory(cWalkContext&, const char*) {}
};
