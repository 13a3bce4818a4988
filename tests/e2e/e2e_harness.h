// Runs the real tool as a subprocess for the end-to-end cases. The suite runs once per target:
// the native binary, or the Windows binary under Wine; each case is written once for both.
#pragma once

#include <functional>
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
// RunTool with the file rights of an ordinary user also for root, whom permission bits do not
// stop: the run has none of the capabilities that pass over them (under Wine, with a copy of the
// suite's prefix and a server of its own). For any other user just RunTool.
ToolRun RunToolWithOrdinaryRights(const std::vector<std::string>& args, const std::string& cwd);
// False where the suite runs as root without the right to give up those capabilities (a
// container may withhold it): the cases that need an ordinary user's rights then skip.
bool OrdinaryRightsAvailable();
// Runs the tool on a pseudo-terminal that is its standard input, output and error; out holds
// every byte the terminal received, unfolded (on Wine, as its console draws them).
ToolRun RunToolOnTerminal(const std::vector<std::string>& args, const std::string& cwd);
// What a run of the tool over a stream left: its document output was handed on, not kept.
struct StreamedRun {
  int exitCode = -1000;            // as in ToolRun
  std::string err;                 // standard error, line ends folded
  unsigned long long outBytes = 0;  // the bytes of standard output
  long peakKiB = 0;                // the run's peak resident memory (Wine's process of it)
};
// Runs the tool with standard input fed from produce (which fills up to size bytes at buffer and
// says how many; 0 ends the input) and every piece of standard output handed to consume, as it
// comes, so that neither needs to be held whole; a null consume closes standard output's reading
// end at once, as a reader that has gone. Fails the test on a time-out of timeoutSeconds.
StreamedRun RunToolOnStream(const std::vector<std::string>& args, const std::string& cwd,
                            const std::function<size_t(char*, size_t)>& produce,
                            const std::function<void(const char*, size_t)>& consume,
                            int timeoutSeconds = 120);
// RunToolOnStream with input given whole; out holds standard output's bytes unfolded (the
// document), err standard error folded.
ToolRun RunToolWithInput(const std::vector<std::string>& args, const std::string& cwd,
                         const std::string& input);
// Runs the tool with standard input read from the file inPath and standard output written to the
// file outPath (such as /dev/full), both opened as a shell's redirections open them; err holds
// standard error, out nothing.
ToolRun RunToolRedirected(const std::vector<std::string>& args, const std::string& cwd,
                          const std::string& inPath, const std::string& outPath);
// A run of the tool that goes on while the case acts on it (signals it, runs another beside it).
// Its output is collected by Wait; a run still going when the object ends is killed.
class cToolProcess {
 public:
  cToolProcess(const std::vector<std::string>& args, const std::string& cwd);
  ~cToolProcess();
  cToolProcess(const cToolProcess&) = delete;
  cToolProcess& operator=(const cToolProcess&) = delete;
  // True until the run has ended (and been waited for).
  bool Running() const;
  // Sends signal to the run (to Wine's process of it for the Windows binary).
  void Signal(int signal);
  // Reads standard output up to and with the next line break (less at its end).
  std::string ReadOutputLine();
  // Closes the reading end of standard output, as "| head" does once it has its lines; what
  // Wait gives has the output read after this left out.
  void CloseOutput();
  // Waits up to seconds for the run to end by itself, reading nothing meanwhile: true when it
  // ended.
  bool EndsWithin(int seconds);
  // Waits for the end of the run, with the time-out of RunTool, and gives what it left.
  ToolRun Wait();

 private:
  int pid_ = -1;     // the run's process, -1 once waited for
  int out_ = -1;     // read end of its standard output
  int err_ = -1;     // read end of its standard error
};

// The binary under test (build/quillet or build-win32/quillet.exe).
const std::string& ToolPath();

// Where the tool's diagnostics log lies for this target ("Quillet.log" in its Windows directory).
std::string DiagnosticsLogPath();
// Where it lies when the Windows directory cannot be written: "Quillet\Quillet.log" in the
// user's local application-data folder under Wine; empty for the native target, which has none.
std::string FallbackDiagnosticsLogPath();

// File helpers for fixtures; parents are created as needed. Bytes are written unchanged.
void WriteFile(const std::string& path, const std::string& bytes);
std::string ReadFile(const std::string& path);
bool PathExists(const std::string& path);
void MakeDirs(const std::string& path);
// A digest of every file below dir: relative names, sizes, bytes and permission bits.
std::string TreeChecksum(const std::string& dir);
// Every regular file below dir, relative and sorted, written with '/'.
std::vector<std::string> ListFiles(const std::string& dir);
