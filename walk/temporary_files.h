// The temporaries that destinations are written into before they are moved over them: their
// names (".quillet-<process id>-<number>.tmp" in the destination's directory), the registry of
// those open now, which an interruption removes, and the removal of those that runs killed
// outright left behind. Safe to call from several threads.
#pragma once

#include <cstdint>

#include "fs/cstring.h"
#include "platform/win32_api.h"

// Creates a new, empty temporary in directory ("" for the current one), open for reading and
// writing, registers it and puts its path in path. Others may delete it while it is open, so
// that an interruption can remove it. INVALID_HANDLE_VALUE, last error set, when no new name
// can be made there.
HANDLE CreateTemporary(const char* directory, cString& path);
// Moves the closed temporary over destination, replacing the entry there (a link is replaced,
// never followed), and forgets it. False, last error set, when it cannot be moved; it then
// stays registered, for another try or DiscardTemporary.
bool MoveTemporary(const char* path, const char* destination);
// Deletes a closed temporary that is not to be moved, and forgets it.
void DiscardTemporary(const char* path);
// Forgets a temporary without touching its name, which is no longer ours to delete.
void ForgetTemporary(const char* path);
// Deletes every registered temporary, open or not, and holds the registry for good: creations
// and moves wait from then on for the end of the process. For an interruption.
void RemoveTemporariesForGood();
// Deletes the temporaries of our pattern in directory that no live run is writing: their process
// is gone (or is this one, which does not have them open). Each directory once per process.
void RemoveStaleTemporaries(const char* directory);

// True when name has the pattern of a temporary; processId receives the id in it.
bool ParseTemporaryName(const char* name, uint32_t& processId);
