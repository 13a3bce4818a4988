// Internal to the POSIX file calls: the status of a path, looked up from its directory kept open
// on the calling thread. A walk asks for many names in one directory, and a name found from an
// open directory costs the kernel one lookup instead of one per component of the whole path.
#pragma once

#include <string>
#include <sys/stat.h>

// The status of posixPath as stat(2) gives it, or lstat(2) with ofLink. False with errno set on
// failure. The path's directory stays open for the next call on this thread; a directory that is
// renamed or replaced while it is held is still the one looked in, until another is asked for.
bool LookUpStatus(const std::string& posixPath, bool ofLink, struct stat* status);
// Closes the directory this thread holds open, if any.
void ReleaseHeldDirectory();
