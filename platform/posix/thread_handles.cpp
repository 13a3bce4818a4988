// Over POSIX a thread keeps the directory of its last status lookup open.
#include "platform/thread_handles.h"

#include "platform/posix/status_lookup.h"

void ReleaseThreadHandles() { ReleaseHeldDirectory(); }
