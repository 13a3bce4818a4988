// The look at a destination and its attributes through the Win32 calls, for the clean-and-copy
// walker.
#include "walk/file_operations.h"

#include "platform/link_attributes.h"
#include "platform/same_file.h"
#include "walk/file_identity.h"

namespace {

// True when the file has more than one name (hard links), or when that cannot be read.
bool HasOtherNames(const char* path) {
  HANDLE file = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return true;
  BY_HANDLE_FILE_INFORMATION info;
  bool ok = GetFileInformationByHandle(file, &info) != FALSE;
  CloseHandle(file);
  return !ok || info.nNumberOfLinks > 1;
}

}  // namespace

DestinationLook LookAtDestination(const char* source, const WIN32_FIND_DATA& entry,
                                  const char* destination) {
  DestinationLook look;
  BY_HANDLE_FILE_INFORMATION target, original;
  if (!QueryFileStatus(destination, target, true)) return look;
  look.exists = true;
  FILETIME sourceTime = entry.ftLastWriteTime;
  // Where links do not show (under Wine), any destination may be the source's link target.
  bool linked = ((entry.dwFileAttributes | target.dwFileAttributes) &
                 FILE_ATTRIBUTE_REPARSE_POINT) != 0 ||
                target.nNumberOfLinks > 1 || !LinksShowInAttributes();
  if (linked) {
    // A link whose target is gone stands in no move's way.
    if (!QueryFileStatus(destination, target)) return look;
    look.isDirectory = (target.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (!QueryFileStatus(source, original)) return look;
    look.isSource = IsSameIdentity(original, target) && ConfirmSameFile(destination, source);
    sourceTime = original.ftLastWriteTime;
  }
  look.isDirectory = (target.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
  // A directory has no last-write time to go by: the file is processed, and finds it in the way.
  if (!look.isDirectory)
    look.sourceIsNewer = CompareFileTime(&sourceTime, &target.ftLastWriteTime) > 0;
  return look;
}

bool MakeReplaceable(const char* destination) {
  DWORD attributes = GetFileAttributesA(destination);
  const DWORD blocking = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM;
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) ||
      !(attributes & blocking) || HasOtherNames(destination))
    return false;
  return SetFileAttributesA(destination, FILE_ATTRIBUTE_NORMAL) != FALSE;
}
