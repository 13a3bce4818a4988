// Runs the real tool as a subprocess for the end-to-end cases. The suite runs once per target:
// the native binary, or the Windows binary under Wine; each case is written once for both.
#pragma once

#include <string>
#include <vector>

#include "test_support/line_ends.h"
#include "test_support/temp_dir.h"

enum class Target { kNative, kWin32 };

// What one run of the tool left behind. Console text has its line ends folded to LF. Fixtures
// live in a ScopedTempDir.
struct ToolRun {
  int exitCode = -1000;  // the low 8 bits of the exit status, as a shell sees it
  std::string out;       // standard output
  std::string err;       // standard error
};

// The target this process tests (from --target=native|win32).
Target CurrentTarget();

// Runs the tool with the given arguments in directory cwd, standard input closed. The
// diagnostics log goes to DiagnosticsLogPath(stateDir). Fails the test on a time-out.
ToolRun RunTool(const std::vector<std::string>& args, const std::string& cwd);
// RunTool with another binary of the same target, such as a copy of the tool placed elsewhere.
ToolRun RunBinary(const std::string& binary, const std::vector<std::string>& args,
                  const std::string& cwd);
// The binary under test (build/quillet or build-win32/quillet.exe).
const std::string& ToolPath();

// Where the tool's diagnostics log lies for this target ("Quillet.log" in its Windows directory).
std::string DiagnosticsLogPath();

// File helpers for fixtures; parents are created as needed. Bytes are written unchanged.
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool PathExists(const std::string& path);
void MakeDirs(const std::string& path);
// A digest of every file below dir: relative names, sizes, bytes and permission bits.
std::string TreeChecksum(const std::string& dir);
// Every regular file below dir, relative and sorted, written with '/'.
std::vector<std::string> ListFiles(const std::string& dir);
