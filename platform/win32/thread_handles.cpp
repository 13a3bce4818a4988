// Windows keeps nothing open for a thread between the tool's calls.
#include "platform/thread_handles.h"

void ReleaseThreadHandles() {}
