// The diagnostics log: framing, rotation, the entry format and the report functions.
#include "support/diagnostics_log.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/win32_api.h"
#include "support/diagnostics_log_fixture.h"
#include "support/product.h"
#include "support/win32_error_text.h"

namespace {

// Runs the diagnostics log against real files in temporary directories and compares what lands
// there, byte for byte or against a pattern built by Section. A typical test opens the log, stores
// a location in gSourceLocation, reports, closes and reads the file back. The open log, its path
// and gSourceLocation are shared by the whole process, so a test sets the location before the
// report that should carry it. The other tests cover the cases around that path: rotation, the
// fallback folder, paths that are too long, reports while closed, and the limits on an entry's
// text.
const std::string kSeparator(77, '=');
// A pattern fragment, so it goes into Section unescaped. The day may be padded with a space: both
// "Mon Jan  5 09:03:07 2015" and "Mon Jan 15 09:03:07 2015" match.
const char kTime[] = "[A-Z][a-z]{2} [A-Z][a-z]{2} [ 0-9]\\d \\d\\d:\\d\\d:\\d\\d \\d{4}";

// Puts a backslash before each character that has a meaning in a pattern, so that literal text
// matches itself: "a.b(1)" becomes "a\.b\(1\)". In the replacement, $& stands for the matched
// character.
std::string Escaped(const std::string& text) {
  static const std::regex special(R"([.^$|()\[\]{}*+?\\])");
  return std::regex_replace(text, special, R"(\$&)");
}

// One framed section, as a pattern: header, opening line, entries, closing line, separator.
std::string Section(const std::string& entries) {
  return kSeparator + "\nTest banner\n" + Escaped(kCopyright) + "\n" + kSeparator +
         "\nDiagnostics log file opened on " + kTime + "\n" + entries +
         "Diagnostics log file closed on " + kTime + "\n" + kSeparator + "\n";
}

TEST_F(DiagnosticsLogTest, TwoRunsLeaveTwoFramedSections) {
  Open();
  gSourceLocation = {"M0001020304", 12};
  ReportError("first %d", 1);
  CloseDiagnosticsLog();
  Open();
  CloseDiagnosticsLog();
  std::string text = LogText();
  // regex_match has to cover the whole text, so two sections in a row prove that the second
  // opening appended to the first and that nothing else was written.
  std::regex expected(Section("\\[Error\\]\tfirst 1 @ M0001020304\\(12\\)\n") + Section(""));
  EXPECT_TRUE(std::regex_match(text, expected)) << text;
}

TEST_F(DiagnosticsLogTest, RotatesOnlyBeyond64KiB) {
  struct Case {
    size_t size;
    // The limit itself still counts as small enough: 65536 bytes are appended to, one byte more
    // rotates.
    bool rotated;
  } cases[] = {{65536, false}, {65537, true}};
  for (const Case& c : cases) {
    ScopedTempDir caseDir;
    std::string log = caseDir.File("Quillet.log"), backup = caseDir.File("Quillet.bak");
    std::string old(c.size, 'x');
    WriteBytes(log, old);
    // A backup that is already there tells the two outcomes apart: rotation must replace it,
    // appending must leave it alone.
    WriteBytes(backup, "older backup");
    OpenDiagnosticsLogIn(caseDir.Path().c_str(), "Quillet", "Test banner");
    CloseDiagnosticsLog();
    std::string text = ReadBytes(log);
    if (c.rotated) {
      EXPECT_EQ(ReadBytes(backup), old) << c.size;
      // rfind with position 0 can match only at the start, so this asks whether the new log begins
      // with the header.
      EXPECT_EQ(text.rfind(kSeparator, 0), 0u) << c.size;
      std::string note = "NOTE: old log file renamed to " + std::string(DiagnosticsLogPath());
      // The note names the backup, whose path is the log's with the last four characters, ".log",
      // exchanged for ".bak".
      note.replace(note.size() - 4, 4, ".bak");
      // Searched in the raw bytes, hence CR LF. With the closing line right behind it, the note is
      // the last thing written before closing.
      EXPECT_NE(text.find("\r\n" + note + "\r\nDiagnostics log file closed"), std::string::npos)
          << text;
    } else {
      EXPECT_EQ(ReadBytes(backup), "older backup") << c.size;
      EXPECT_EQ(text.compare(0, old.size(), old), 0) << c.size;
      EXPECT_EQ(text.find("NOTE:"), std::string::npos) << c.size;
    }
  }
}

// The bytes of a file through the platform's calls, which reach a name in any script (the
// runtime's narrow streams take the system's code page on Windows).
bool WriteThroughCalls(const std::string& path, const std::string& bytes) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  DWORD written = 0;
  bool ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  // CloseHandle comes first in the condition so that the handle is closed even when the write
  // failed. A short write counts as failure too.
  return CloseHandle(file) && ok && written == bytes.size();
}

std::string ReadThroughCalls(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  // A marker instead of an empty string, so that a file that is absent can't pass for an empty
  // one.
  if (file == INVALID_HANDLE_VALUE) return "<missing>";
  std::string bytes;
  char block[4096];
  // ReadFile reports the end of a file as success with no bytes, so the loop has to test the count
  // as well as the result.
  DWORD got = 0;
  while (ReadFile(file, block, sizeof block, &got, nullptr) && got > 0) bytes.append(block, got);
  CloseHandle(file);
  return bytes;
}

// A Windows directory that cannot be written (here a file stands where it should be) sends the
// log to the product's folder in the user's local data folder, made when missing, with the
// same name, backup and framing; a usable one keeps the log and leaves that folder alone.
TEST_F(DiagnosticsLogTest, UnwritableDirectorySendsTheLogToTheFallbackFolder) {
  struct Case {
    const char* what;
    bool directoryUsable;
    size_t oldFallbackLog;  // bytes of a log already in the fallback folder, 0 for none
    const char* profile;    // the user's folder, below which the local data folder lies
  } cases[] = {
      {"usable directory", true, 0, "user"},
      {"unwritable directory", false, 0, "user"},
      {"unwritable directory, old fallback log kept", false, 100, "user"},
      {"unwritable directory, fallback log rotated", false, 65537, "user"},
      {"a profile named in Greek, log rotated", false, 65537,
       "\xCE\x95\xCE\xBB\xCE\xAD\xCE\xBD\xCE\xB7"},
  };
  for (const Case& c : cases) {
    ScopedTempDir windows, temp;
    std::string directory = windows.Path();
    if (!c.directoryUsable) {
      directory = windows.File("file");
      // With a plain file at this path, no log can be created below it.
      WriteBytes(directory, "not a directory");
    }
    const std::string local = temp.File(c.profile);
    // Only the user's folder is made here. The product's folder is added below just for cases with
    // an old log, so the others show that opening creates it.
    ASSERT_TRUE(CreateDirectoryA(local.c_str(), nullptr)) << c.what;
    const std::string folder = local + "/Quillet", log = folder + "/Quillet.log";
    std::string old(c.oldFallbackLog, 'x');
    if (c.oldFallbackLog) {
      ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << c.what;
      ASSERT_TRUE(WriteThroughCalls(log, old)) << c.what;
    }
    OpenDiagnosticsLogIn(directory.c_str(), local.c_str(), "Quillet", "Test banner");
    gSourceLocation = {"M0001020304", 7};
    ReportError("kept");
    CloseDiagnosticsLog();
    if (c.directoryUsable) {
      EXPECT_NE(ReadBytes(windows.File("Quillet.log")).find("kept"), std::string::npos) << c.what;
      // Invalid attributes mean that the folder doesn't exist: a usable directory must not cause
      // it to be made.
      EXPECT_EQ(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES) << c.what;
      continue;
    }
    std::string text = Unix(ReadThroughCalls(log));
    EXPECT_EQ(DiagnosticsLogPath(), local + kPathSeparator + "Quillet" + kPathSeparator +
                                        "Quillet.log")
        << c.what;
    std::string section = Section("\\[Error\\]\tkept @ M0001020304\\(7\\)\n");
    // The same limit as in the main directory: 65537 old bytes move to the backup and the log
    // starts afresh, while 100 stay in front of the new section.
    if (c.oldFallbackLog > 65536) {
      EXPECT_EQ(ReadThroughCalls(folder + "/Quillet.bak"), old) << c.what;
      section = Section("NOTE: old log file renamed to [^\n]+Quillet\\.bak\n"
                        "\\[Error\\]\tkept @ M0001020304\\(7\\)\n");
    } else {
      section = Escaped(old) + section;
    }
    EXPECT_TRUE(std::regex_match(text, std::regex(section))) << c.what << "\n" << text;
  }
}

TEST_F(DiagnosticsLogTest, PathAddsNoSecondSeparator) {
  OpenDiagnosticsLogIn((dir.Path() + "/").c_str(), "Quillet", "Test banner");
  std::string path = DiagnosticsLogPath();
  // A doubled separator would show here as "//Quillet.log".
  EXPECT_EQ(path.substr(dir.Path().size()), "/Quillet.log");
  CloseDiagnosticsLog();
  EXPECT_EQ(DiagnosticsLogPath(), path) << "the path is kept after closing";
}

// A path cut to fit its buffer would name another file ("...\\Quillet" here): no log is kept
// then, and standard error says so once.
TEST_F(DiagnosticsLogTest, PathThatDoesNotFitItsBufferMeansNoLog) {
  // Each "/." added leaves the directory the same, so the path grows long without any deep
  // folders.
  std::string directory = dir.Path();
  while (directory.size() < 512) directory += "/.";
  directory.resize(512);
  if (directory.back() == '/') directory.back() = '.';
  testing::internal::CaptureStderr();
  OpenDiagnosticsLogIn(directory.c_str(), "Quillet", "Test banner");
  std::string said = testing::internal::GetCapturedStderr();
  EXPECT_EQ(said, "Quillet: the diagnostics log path is too long; no diagnostics log is kept\n");
  ReportError("dropped");
  CloseDiagnosticsLog();
  WIN32_FIND_DATA entry;
  // The wildcard also finds a log whose name was cut short, which a check for the full name would
  // miss.
  HANDLE find = FindFirstFileA(dir.File("Q*").c_str(), &entry);
  EXPECT_EQ(find, INVALID_HANDLE_VALUE) << "a log was made under " << entry.cFileName;
  if (find != INVALID_HANDLE_VALUE) FindClose(find);
}

TEST_F(DiagnosticsLogTest, NullNameLeavesTheLogClosed) {
  OpenDiagnosticsLogIn(dir.Path().c_str(), nullptr, "Test banner");
  ReportError("dropped");
  EXPECT_EQ(LogText(), "<missing>");
}

TEST_F(DiagnosticsLogTest, ReportsWhileClosedDoNothing) {
  // A value set beforehand shows whether a report disturbs the caller's last error even when there
  // is nothing to write to.
  SetLastError(ERROR_ACCESS_DENIED);
  ReportError("before opening");
  ReportWin32Error("before opening");
  ReportAt({"M0001020304", 1}, "Info", "before opening");
  // Checked before the log is read, as file calls may change the last error themselves.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(LogText(), "<missing>");

  Open();
  CloseDiagnosticsLog();
  std::string closed = LogText();
  ReportError("after closing");
  ReportWin32Error("after closing");
  EXPECT_EQ(LogText(), closed);
}

TEST_F(DiagnosticsLogTest, OneTrailingNewlineIsDropped) {
  struct Case {
    const char* text;
    const char* entry;
  } cases[] = {
      {"plain", "[Error]\tplain @ M0001020304(7)\n"},
      {"one\n", "[Error]\tone @ M0001020304(7)\n"},
      {"two\n\n", "[Error]\ttwo\n @ M0001020304(7)\n"},
      {"inner\nline", "[Error]\tinner\nline @ M0001020304(7)\n"},
      {"", "[Error]\t @ M0001020304(7)\n"},
  };
  gSourceLocation = {"M0001020304", 7};
  for (const Case& c : cases) {
    Open();
    // The text goes in as an argument, not as the format. Of "two\n\n" one newline must remain
    // ahead of the location, and inner newlines stay.
    ReportError("%s", c.text);
    std::string entries = Entries();
    EXPECT_EQ(entries, c.entry) << c.text;
  }
}

TEST_F(DiagnosticsLogTest, ReportAtUsesItsOwnLocationAndLevel) {
  Open();
  // Differs from the location passed below, so an entry that took the global one would be noticed.
  gSourceLocation = {"M0001020304", 7};
  ReportAt({"M9909221616", 110}, "Retry", "x=%d", 5);
  EXPECT_EQ(Entries(), "[Retry]\tx=5 @ M9909221616(110)\n");
  EXPECT_EQ(gSourceLocation.line, 7);
}

TEST_F(DiagnosticsLogTest, EntryTextIsCutAt1023Characters) {
  Open();
  gSourceLocation = {"M0001020304", 1};
  std::string text(2000, 'a');
  ReportError("%s", text.c_str());
  // The limit applies to the text alone: the level in front and the location behind are still
  // written in full.
  EXPECT_EQ(Entries(), "[Error]\t" + std::string(1023, 'a') + " @ M0001020304(1)\n");
}

// An unknown code sends the lookup through every message source, each of which sets the last
// error on failing; the report still leaves the caller's value.
TEST_F(DiagnosticsLogTest, Win32ErrorEntryNamesTheErrorAndKeepsIt) {
  struct Case {
    DWORD error;
    const char* number;
  } cases[] = {{ERROR_FILE_NOT_FOUND, "2"}, {987654321, "987654321"}};
  gSourceLocation = {"MA003241017", 291};
  for (const Case& c : cases) {
    Open();
    // Set after opening, whose file calls could overwrite it, and directly before the report that
    // reads it.
    SetLastError(c.error);
    ReportWin32Error("CopyFile(%s, %s)", "a.htm", "b.htm");
    // Has to come before the lookup below, which may itself change the last error.
    EXPECT_EQ(GetLastError(), c.error);
    char message[256];
    // The expected wording is fetched at run time because it depends on the system.
    GetWin32ErrorText(c.error, message, sizeof message);
    EXPECT_EQ(Entries(), std::string("[Error]\tCopyFile(a.htm, b.htm) => WinError [") + c.number +
                             "] " + message + " @ MA003241017(291)\n");
  }
}

TEST_F(DiagnosticsLogTest, Win32ErrorTextGetsOnlyTheRoomLeft) {
  Open();
  gSourceLocation = {"M0001020304", 3};
  SetLastError(ERROR_FILE_NOT_FOUND);
  std::string text(1010, 'a');
  ReportWin32Error("%s", text.c_str());
  // The 1010 characters and the 17 of " => WinError [2] " make 1027, four too many. The cut at
  // 1023 leaves " => WinError " at the end, without the number and with no room for the error's
  // text.
  std::string entry = text + " => WinError [2] ";
  EXPECT_EQ(Entries(), "[Error]\t" + entry.substr(0, 1023) + " @ M0001020304(3)\n");
}

}  // namespace
