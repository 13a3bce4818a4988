// What a thread keeps open between calls of the file layer, given back when it has no work: a
// pool short of file handles goes on with fewer threads, and those that wait must hold none.
#pragma once

// Closes every handle that the calling thread keeps open for calls still to come (over POSIX, the
// directory that status lookups are made from); the next call opens what it needs again.
void ReleaseThreadHandles();
