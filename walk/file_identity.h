// Whether two paths name the same file or directory, whatever their spelling: the same volume
// and file index, so links, case folding and relative spellings all compare equal.
#pragma once

#include "platform/win32_api.h"

// Reads what the system keeps of path (a link: of its target, or with ofLink of the link itself,
// a reparse point) without reading or changing it: no access rights are asked for and others may
// go on reading and writing, so this never disturbs a file in use. False when it cannot be
// opened; a directory opens too.
bool QueryFileStatus(const char* path, BY_HANDLE_FILE_INFORMATION& info, bool ofLink = false);
// True when both informations belong to one file or directory: the same volume and file index.
bool IsSameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b);
// True when both paths can be opened and name the same file or directory. A path that names
// nothing is never the same as another.
bool IsSameFile(const char* first, const char* second);
