// Whether two paths name the same file or directory, whatever their spelling: the same volume
// and file index, so links, case folding and relative spellings all compare equal, confirmed by
// ConfirmSameFile where that number can be shared by two files.
#pragma once

#include "platform/win32_api.h"

// Reads what the system keeps of path (a link: of its target, or with ofLink of the link itself,
// a reparse point) without reading or changing it: no access rights are asked for and others may
// go on reading and writing, so this never disturbs a file in use. False when it cannot be
// opened; a directory opens too.
bool QueryFileStatus(const char* path, BY_HANDLE_FILE_INFORMATION& info, bool ofLink = false);
// True when both informations may belong to one file or directory: the same volume and file
// index. Only a difference is sure; a match is confirmed with ConfirmSameFile before anything is
// decided on it that would leave a file alone.
bool IsSameIdentity(const BY_HANDLE_FILE_INFORMATION& a, const BY_HANDLE_FILE_INFORMATION& b);
// True when both paths can be opened and name the same file or directory. A path that names
// nothing is never the same as another. On a match second is held for a moment (ConfirmSameFile):
// a directory being listed goes first.
bool IsSameFile(const char* first, const char* second);
