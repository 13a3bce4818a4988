// The report goes through a temporary like every destination, so that a full disk or an
// interruption never leaves half a page over the previous one.
#include "app/report_file.h"

#include <cstdio>

#include "fs/cstring.h"
#include "fs/path_utils.h"
#include "platform/win32_api.h"
#include "support/system_error_text.h"
#include "walk/temporary_files.h"

namespace {

// Names the report and the reason for the last error on standard error; false.
bool ReportNotWritten(const char* path) {
  char reason[256];
  GetSystemErrorText(GetLastError(), reason, sizeof reason);
  fprintf(stderr, "Error: cannot write report %s: %s\n", path, reason);
  return false;
}

// Writes every byte of text to file; false, last error set, when the system takes fewer.
bool WriteWhole(HANDLE file, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    size_t rest = text.size() - done;
    DWORD piece = rest > (1u << 30) ? (1u << 30) : static_cast<DWORD>(rest);
    DWORD written = 0;
    if (!WriteFile(file, text.data() + done, piece, &written, nullptr)) return false;
    if (written == 0) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    done += written;
  }
  return true;
}

}  // namespace

bool WriteReportFile(const char* path, const std::string& page) {
  cString directory(path);
  ParentDirectory(directory.Str());
  cString temporary;
  HANDLE file = CreateTemporary(directory.Str(), temporary);
  if (file == INVALID_HANDLE_VALUE) return ReportNotWritten(path);
  bool written = WriteWhole(file, page);
  DWORD error = GetLastError();
  if (!CloseHandle(file) && written) {
    written = false;
    error = GetLastError();
  }
  if (!written) {
    DiscardTemporary(temporary.Str());
    SetLastError(error);
    return ReportNotWritten(path);
  }
  if (!MoveTemporary(temporary.Str(), path)) {
    error = GetLastError();
    DiscardTemporary(temporary.Str());
    SetLastError(error);
    return ReportNotWritten(path);
  }
  return true;
}
