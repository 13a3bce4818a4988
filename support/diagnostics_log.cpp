// The diagnostics log: opening with rotation and header, the entry format, the report
// functions and closing. The log is a text file shared with readers and closed at exit.
#include "support/diagnostics_log.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>

#include "platform/local_app_data.h"
#include "platform/text_file.h"
#include "platform/win32_api.h"
#include "support/held_output.h"
#include "support/product.h"
#include "support/win32_error_text.h"

namespace {

constexpr char kSeparator[] =
    "=============================================================================\n";
constexpr long kRotationSize = 65536;  // a longer log is set aside as the backup

// The open log, or null while it is closed.
FILE* gLog = nullptr;
// The full path of the log, filled at opening and kept after closing.
char gLogPath[522];

// Closes the log at every normal end of the process.
const int kCloseRegistered = atexit(CloseDiagnosticsLog);

// Appends text to buffer (size bytes, already terminated), cutting what does not fit.
void AppendCut(char* buffer, size_t size, const char* text) {
  size_t used = strlen(buffer);
  if (used + 1 >= size) return;
  size_t room = size - 1 - used;
  size_t length = strlen(text);
  if (length > room) length = room;
  memcpy(buffer + used, text, length);
  buffer[used + length] = '\0';
}

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

// Joins directory, a separator unless it already ends in one, name and extension into out.
// False, with out empty, when that does not fit: a log under a cut name would be another file.
bool JoinPathCut(char* out, size_t size, const char* directory, const char* name,
                 const char* extension) {
  size_t length = strlen(directory);
  bool separator = length > 0 && !IsSeparator(directory[length - 1]);
  out[0] = '\0';
  if (length + (separator ? 1 : 0) + strlen(name) + strlen(extension) >= size) return false;
  AppendCut(out, size, directory);
  if (separator) {
    const char text[] = {kPathSeparator, '\0'};
    AppendCut(out, size, text);
  }
  AppendCut(out, size, name);
  AppendCut(out, size, extension);
  return true;
}

// The log path: directory, name and ".log" (see JoinPathCut).
bool BuildLogPath(const char* directory, const char* name) {
  return JoinPathCut(gLogPath, sizeof gLogPath, directory, name, ".log");
}

// Says once on standard error that no diagnostics log is kept, because its path is too long.
void SayLogPathTooLong() {
  fprintf(stderr, "%s: the diagnostics log path is too long; no diagnostics log is kept\n",
          kProductName);
}

// The backup path: the log path with its extension replaced by ".bak".
void BuildBackupPath(char* backup, size_t size) {
  backup[0] = '\0';
  AppendCut(backup, size, gLogPath);
  char* extension = nullptr;
  for (char* p = backup; *p; ++p) {
    if (*p == '.') extension = p;
    if (IsSeparator(*p)) extension = nullptr;
  }
  if (extension) *extension = '\0';
  AppendCut(backup, size, ".bak");
}

// Length in bytes of the file at path, or -1 when it cannot be opened. The platform's calls,
// not the runtime's narrow ones, so that a path in any script is reached.
long long FileLength(const char* path) {
  HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  DWORD high = 0;
  DWORD low = GetFileSize(file, &high);
  bool known = low != INVALID_FILE_SIZE || GetLastError() == ERROR_SUCCESS;
  CloseHandle(file);
  return known ? (static_cast<long long>(high) << 32) | low : -1;
}

// Moves a log beyond the rotation size to the backup path; true when that was attempted.
// The results of removing the old backup and of the rename are ignored.
bool RotateLog(char* backup, size_t size) {
  if (FileLength(gLogPath) <= kRotationSize) return false;
  BuildBackupPath(backup, size);
  DeleteFileA(backup);
  MoveFileExA(gLogPath, backup, 0);
  return true;
}

const char* CurrentTimeText() {
  time_t now = time(nullptr);
  const char* text = ctime(&now);
  return text ? text : "\n";
}

void RemoveOneTrailingNewline(char* text) {
  size_t length = strlen(text);
  if (length > 0 && text[length - 1] == '\n') text[length - 1] = '\0';
}

// Formats into buffer (size bytes), cut to fit; a null format gives an empty text. Returns the
// length of what was stored.
size_t FormatCut(char* buffer, size_t size, const char* format, va_list args) {
  buffer[0] = '\0';
  if (!format) return 0;
  int written = vsnprintf(buffer, size, format, args);
  if (written < 0) {
    buffer[0] = '\0';
    return 0;
  }
  return static_cast<size_t>(written) < size ? static_cast<size_t>(written) : size - 1;
}

// Writes one entry and flushes it, so that the log is complete even if the process dies. A
// worker thread holds it with the rest of its file's output.
void WriteEntry(const SourceLocation& where, const char* level, const char* text) {
  char entry[2048];
  snprintf(entry, sizeof entry, "[%s]\t%s @ %s(%d)\n", level ? level : "", text,
           where.module ? where.module : "", static_cast<int>(where.line));
  WriteTextFlushed(gLog, entry);
}

void ReportAtV(const SourceLocation& where, const char* level, const char* format,
               va_list args) {
  if (!gLog) return;
  char text[1024];
  FormatCut(text, sizeof text, format, args);
  RemoveOneTrailingNewline(text);
  WriteEntry(where, level, text);
}

// Opens, rotates and heads the log in directory. False when the path does not fit (said once
// on standard error); true when the file was tried, whether or not it could be opened.
bool OpenLogAt(const char* directory, const char* name, const char* banner) {
  CloseDiagnosticsLog();
  if (!name) return false;
  if (!BuildLogPath(directory ? directory : "", name)) {
    SayLogPathTooLong();
    return false;
  }
  char backup[522];
  bool rotated = RotateLog(backup, sizeof backup);
  gLog = OpenTextFileDenyWriters(gLogPath, "at");
  if (!gLog) return true;
  char copyright[sizeof kCopyright + 1];
  snprintf(copyright, sizeof copyright, "%s\n", kCopyright);
  fprintf(gLog, "%s%s\n%s%s", kSeparator, banner ? banner : "", copyright, kSeparator);
  fprintf(gLog, "Diagnostics log file opened on %s", CurrentTimeText());
  if (rotated) fprintf(gLog, "NOTE: old log file renamed to %s\n", backup);
  fflush(gLog);
  return true;
}

}  // namespace

void OpenDiagnosticsLog(const char* name, const char* banner) {
  char directory[522];
  UINT length = GetWindowsDirectoryA(directory, sizeof directory);
  if (length >= sizeof directory) {
    // NOTE: a directory that does not fit its buffer is no reason to log somewhere else.
    CloseDiagnosticsLog();
    if (name) SayLogPathTooLong();
    return;
  }
  if (length == 0) directory[0] = '\0';
  char localData[522];
  bool hasLocalData = GetLocalAppDataDirectory(localData, sizeof localData) > 0;
  OpenDiagnosticsLogIn(directory, hasLocalData ? localData : nullptr, name, banner);
}

void OpenDiagnosticsLogIn(const char* directory, const char* name, const char* banner) {
  OpenDiagnosticsLogIn(directory, nullptr, name, banner);
}

void OpenDiagnosticsLogIn(const char* directory, const char* fallback, const char* name,
                          const char* banner) {
  if (!OpenLogAt(directory, name, banner) || gLog || !fallback) return;
  char folder[522];
  if (!JoinPathCut(folder, sizeof folder, fallback, name, "")) {
    SayLogPathTooLong();
    return;
  }
  // A folder that cannot be made leaves the log closed when it is opened there.
  CreateDirectoryA(folder, nullptr);
  OpenLogAt(folder, name, banner);
}

void CloseDiagnosticsLog() {
  if (!gLog) return;
  fprintf(gLog, "Diagnostics log file closed on %s", CurrentTimeText());
  fputs(kSeparator, gLog);
  fclose(gLog);
  gLog = nullptr;
}

const char* DiagnosticsLogPath() { return gLogPath; }

void ReportAt(const SourceLocation& where, const char* level, const char* format, ...) {
  va_list args;
  va_start(args, format);
  ReportAtV(where, level, format, args);
  va_end(args);
}

void ReportError(const char* format, ...) {
  va_list args;
  va_start(args, format);
  ReportAtV(gSourceLocation, "Error", format, args);
  va_end(args);
}

void ReportWin32Error(const char* format, ...) {
  if (!gLog) return;
  DWORD error = GetLastError();
  char text[1024];
  va_list args;
  va_start(args, format);
  size_t used = FormatCut(text, sizeof text, format, args);
  va_end(args);
  snprintf(text + used, sizeof text - used, " => WinError [%lu] ",
           static_cast<unsigned long>(error));
  used = strlen(text);
  GetWin32ErrorText(error, text + used, static_cast<int>(sizeof text - used));
  RemoveOneTrailingNewline(text);
  WriteEntry(gSourceLocation, "Error", text);
  SetLastError(error);
}
