// The end-to-end harness: argument handling, the subprocess runner and the fixture helpers.
#include "e2e/e2e_harness.h"

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <pwd.h>
#include <signal.h>
#include <linux/capability.h>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Set by main from the command line before the tests start and only read afterwards. With
// gToolPath it decides how each run is started and where its log is looked for; forked children
// inherit both.
Target gTarget = Target::kNative;
std::string gToolPath;
constexpr int kRunTimeoutSeconds = 120;

// An empty WINEPREFIX counts as unset. The default lies beside the tool: "/b/tool.exe" gives
// "/b/wineprefix", and a path without a slash gives plain "wineprefix", since npos + 1 is 0.
std::string WinePrefix() {
  const char* prefix = getenv("WINEPREFIX");
  if (prefix && *prefix) return prefix;
  std::string tool = gToolPath;
  return tool.substr(0, tool.find_last_of('/') + 1) + "wineprefix";
}

// One directory serves the whole test program, so the log of one native run is still there for the
// next. The inner object is static because the directory has to outlive the initialiser that
// returns its path.
std::string StateDir() {
  static std::string dir = [] {
    static ScopedTempDir state;
    return state.Path();
  }();
  return dir;
}

// Makes one read of at most 8192 bytes, so callers poll again for the rest. EINTR and EAGAIN leave
// open as it is; end of file or another error clears it. The descriptor itself stays open, for the
// caller to close.
void Drain(int fd, std::string& into, bool& open) {
  char buffer[8192];
  ssize_t n = read(fd, buffer, sizeof buffer);
  if (n > 0) {
    into.append(buffer, static_cast<size_t>(n));
  } else if (n == 0 || (errno != EINTR && errno != EAGAIN)) {
    open = false;
  }
}

}  // namespace

Target CurrentTarget() { return gTarget; }

// The native path matches the XDG_STATE_HOME that ExecTool hands to the tool; change the two
// together.
std::string DiagnosticsLogPath() {
  if (gTarget == Target::kWin32) return WinePrefix() + "/drive_c/windows/Quillet.log";
  return StateDir() + "/Quillet.log";
}

// An empty result means that the target has no second place for the log, and callers test for
// that.
std::string FallbackDiagnosticsLogPath() {
  if (gTarget != Target::kWin32) return "";
  // Wine names the user's profile after the Unix user.
  const passwd* user = getpwuid(getuid());
  return WinePrefix() + "/drive_c/users/" + (user ? user->pw_name : "root") +
         "/AppData/Local/Quillet/Quillet.log";
}

const std::string& ToolPath() { return gToolPath; }

ToolRun RunTool(const std::vector<std::string>& args, const std::string& cwd) {
  return RunBinary(gToolPath, args, cwd);
}

namespace {

// What a run may do otherwise than every run.
struct RunRights {
  bool ordinary = false;   // without the capabilities that pass over permission bits
  std::string winePrefix;  // the Wine prefix, when not the suite's
};

// In the child: the environment of every run, then the tool itself.
[[noreturn]] void ExecTool(const std::vector<std::string>& command, const std::string& cwd,
                           const RunRights& rights = RunRights()) {
  // A child that fails before exec leaves through _exit, so it neither runs the test program's
  // exit handlers nor flushes its copied stdio buffers.
  if (chdir(cwd.c_str()) != 0) _exit(127);
  // Gone from the bounding set, root's programs (a Wine server they start too) never get them.
  if (rights.ordinary && (prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) != 0 ||
                          prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) != 0))
    _exit(126);
  setenv("XDG_STATE_HOME", StateDir().c_str(), 1);
  const std::string prefix = rights.winePrefix.empty() ? WinePrefix() : rights.winePrefix;
  setenv("WINEPREFIX", prefix.c_str(), 1);
  setenv("WINEDEBUG", "-all", 1);
  // Wine spells Windows names in Unix ones through the locale's character set: only a UTF-8
  // locale holds names in every script.
  if (gTarget == Target::kWin32) setenv("LC_ALL", "C.UTF-8", 1);
  unsetenv("DISPLAY");
  // execvp wants a null-terminated array of mutable pointers. They point into command, which stays
  // alive until the new program replaces this one.
  std::vector<char*> argv;
  for (auto& part : command) argv.push_back(const_cast<char*>(part.c_str()));
  argv.push_back(nullptr);
  // Returns only on failure. A name without a slash, such as "wine", is looked up in PATH.
  execvp(argv[0], argv.data());
  _exit(127);
}

// Gives {"wine", binary, args...} for Win32 and {binary, args...} otherwise. No shell reads the
// result, so an argument with blanks or quotes arrives as one piece.
std::vector<std::string> ToolCommand(const std::string& binary,
                                     const std::vector<std::string>& args) {
  std::vector<std::string> command;
  if (gTarget == Target::kWin32) command.push_back("wine");
  command.push_back(binary);
  command.insert(command.end(), args.begin(), args.end());
  return command;
}

// fd while it is open, else -1, which poll passes over.
int OpenOrNone(int fd, bool open) { return open ? fd : -1; }

// Starts binary with args in cwd; its standard output and error come through the two pipes.
pid_t StartBinary(const std::string& binary, const std::vector<std::string>& args,
                  const std::string& cwd, int* out, int* err,
                  const RunRights& rights = RunRights()) {
  std::vector<std::string> command = ToolCommand(binary, args);
  int outPipe[2], errPipe[2];
  if (pipe(outPipe) != 0 || pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
  pid_t child = fork();
  if (child == 0) {
    // A tool that reads its standard input meets end of file at once instead of waiting for the
    // terminal of the test program.
    int devNull = open("/dev/null", O_RDONLY);
    dup2(devNull, 0);
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    close(outPipe[0]);
    close(errPipe[0]);
    ExecTool(command, cwd, rights);
  }
  // While the parent held a write end, its reads would not come to end of file, and FinishBinary
  // would sit there until the time-out.
  close(outPipe[1]);
  close(errPipe[1]);
  *out = outPipe[0];
  *err = errPipe[0];
  return child;
}

// Collects the output of a started run until it ends (killed after the time-out).
ToolRun FinishBinary(pid_t child, int out, int err) {
  ToolRun run;
  // A descriptor of -1 stands for a stream that is not collected: RunToolRedirected passes one,
  // and so does cToolProcess after CloseOutput.
  bool outOpen = out >= 0, errOpen = err >= 0;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kRunTimeoutSeconds);
  // Both streams are read in one loop, because a tool blocked on a full error pipe would not get
  // round to ending its output. The loop waits for the streams to close, not for the process to
  // exit.
  while (outOpen || errOpen) {
    pollfd fds[2] = {{out, POLLIN, 0}, {err, POLLIN, 0}};
    // The wait is cut to a second so that the deadline is also checked while the tool is silent.
    int ready = poll(fds, 2, 1000);
    if (ready > 0) {
      if (outOpen && (fds[0].revents & (POLLIN | POLLHUP))) Drain(out, run.out, outOpen);
      if (errOpen && (fds[1].revents & (POLLIN | POLLHUP))) Drain(err, run.err, errOpen);
    }
    // The failure does not stop the test: what was read so far is still returned, with the exit
    // code of a killed process.
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      ADD_FAILURE() << "the tool did not finish within " << kRunTimeoutSeconds << " s";
      break;
    }
  }
  if (out >= 0) close(out);
  if (err >= 0) close(err);
  int status = 0;
  waitpid(child, &status, 0);
  // A normal exit keeps its code; death by a signal becomes 128 plus its number, so SIGKILL (9)
  // shows as 137.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = FoldLineEnds(run.out);
  run.err = FoldLineEnds(run.err);
  return run;
}

}  // namespace

ToolRun RunBinary(const std::string& binary, const std::vector<std::string>& args,
                  const std::string& cwd) {
  int out = -1, err = -1;
  pid_t child = StartBinary(binary, args, cwd, &out, &err);
  return FinishBinary(child, out, err);
}

bool OrdinaryRightsAvailable() {
  // Without root there is nothing to drop: permission bits bind the process already.
  if (geteuid() != 0) return true;
  // Tried in a child because a capability dropped from the bounding set cannot be put back, and
  // the test program still needs it. The answer is kept for later calls.
  static const bool available = [] {
    pid_t child = fork();
    if (child == 0)
      _exit(prctl(PR_CAPBSET_DROP, CAP_DAC_OVERRIDE, 0, 0, 0) == 0 &&
                    prctl(PR_CAPBSET_DROP, CAP_DAC_READ_SEARCH, 0, 0, 0) == 0
                ? 0
                : 1);
    int status = 0;
    // A failed fork, a death by signal and a refused drop all count as not available.
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) &&
           WEXITSTATUS(status) == 0;
  }();
  return available;
}

ToolRun RunToolWithOrdinaryRights(const std::vector<std::string>& args, const std::string& cwd) {
  if (geteuid() != 0) return RunTool(args, cwd);
  RunRights rights;
  rights.ordinary = true;
  // A native tool opens its files itself, so dropping the capabilities in its own process is
  // enough.
  if (gTarget != Target::kWin32) {
    int out = -1, err = -1;
    pid_t child = StartBinary(gToolPath, args, cwd, &out, &err, rights);
    return FinishBinary(child, out, err);
  }
  // Wine's server opens the files for the tool: a server of its own for a prefix of its own
  // (the suite's is running with root's full rights), started by the run and so bound too.
  ScopedTempDir prefixCopy;
  // The name must not exist yet: cp then makes it the copy itself, where an existing directory
  // would receive the copy inside it.
  rights.winePrefix = prefixCopy.Path() + "/prefix";
  std::string copy = "cp -a '" + WinePrefix() + "' '" + rights.winePrefix + "'";
  if (system(copy.c_str()) != 0) throw std::runtime_error("cannot copy the Wine prefix");
  int out = -1, err = -1;
  pid_t child = StartBinary(gToolPath, args, cwd, &out, &err, rights);
  ToolRun run = FinishBinary(child, out, err);
  // Its server ends before its prefix goes (one that has ended already is as good).
  std::string end = "WINEPREFIX='" + rights.winePrefix + "' wineserver -k 2>/dev/null || true";
  // Because of "|| true" a missing server still gives 0; another status means that the shell
  // itself could not do its work. prefixCopy goes at the return, after this.
  if (system(end.c_str()) != 0) ADD_FAILURE() << "cannot run " << end;
  return run;
}

ToolRun RunToolOnTerminal(const std::vector<std::string>& args, const std::string& cwd) {
  std::vector<std::string> command = ToolCommand(gToolPath, args);
  // O_NOCTTY keeps the new terminal from becoming the controlling terminal of the test program.
  int master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0)
    throw std::runtime_error("no pseudo-terminal");
  // ptsname returns a static buffer, hence the copy.
  std::string slave = ptsname(master);
  pid_t child = fork();
  if (child == 0) {
    // Only a session leader without a controlling terminal can take one with TIOCSCTTY, so setsid
    // comes first.
    setsid();
    int terminal = open(slave.c_str(), O_RDWR);
    ioctl(terminal, TIOCSCTTY, 0);
    // Output and errors share the terminal, so both arrive mingled in run.out and run.err stays
    // empty.
    for (int fd = 0; fd < 3; ++fd) dup2(terminal, fd);
    close(master);
    ExecTool(command, cwd);
  }
  // The terminal's bytes as they came, carriage returns included: no line-end folding.
  ToolRun run;
  bool open = true;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kRunTimeoutSeconds);
  // Once the tool's side is closed, Linux fails the read on the master with EIO, which Drain takes
  // as the end.
  while (open && std::chrono::steady_clock::now() < deadline) {
    pollfd fds[1] = {{master, POLLIN, 0}};
    if (poll(fds, 1, 1000) > 0) Drain(master, run.out, open);
  }
  // Still open here means that the loop was left by the deadline.
  if (open) {
    kill(child, SIGKILL);
    ADD_FAILURE() << "the tool did not finish within " << kRunTimeoutSeconds << " s";
  }
  close(master);
  int status = 0;
  waitpid(child, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return run;
}

// A single poll loop feeds the input from produce, passes the output to consume and gathers the
// errors, so input and output of any length can flow at once. produce returns the count of bytes
// it stored, and 0 ends the input. An empty consume means that nobody reads the output.
StreamedRun RunToolOnStream(const std::vector<std::string>& args, const std::string& cwd,
                            const std::function<size_t(char*, size_t)>& produce,
                            const std::function<void(const char*, size_t)>& consume,
                            int timeoutSeconds) {
  std::vector<std::string> command = ToolCommand(gToolPath, args);
  int inPipe[2], outPipe[2], errPipe[2];
  if (pipe(inPipe) != 0 || pipe(outPipe) != 0 || pipe(errPipe) != 0)
    throw std::runtime_error("pipe failed");
  pid_t child = fork();
  if (child == 0) {
    dup2(inPipe[0], 0);
    dup2(outPipe[1], 1);
    dup2(errPipe[1], 2);
    // inPipe[1] matters most: a tool holding a write end of its own input would not see that input
    // end.
    for (int fd : {inPipe[0], inPipe[1], outPipe[0], outPipe[1], errPipe[0], errPipe[1]}) close(fd);
    ExecTool(command, cwd);
  }
  close(inPipe[0]);
  close(outPipe[1]);
  close(errPipe[1]);
  int in = inPipe[1];
  // A blocking write of a large piece could wait for a tool that is itself waiting for its output
  // to be read, and neither would move.
  fcntl(in, F_SETFL, fcntl(in, F_GETFL) | O_NONBLOCK);
  // A closed reader must show as a failed write here, not end the test program.
  void (*oldPipeHandler)(int) = signal(SIGPIPE, SIG_IGN);
  StreamedRun run;
  std::vector<char> piece(1 << 16), output(1 << 16);
  size_t pending = 0, sent = 0;  // bytes of piece produced, and of those written
  bool inOpen = true, outOpen = true, errOpen = true;
  if (!consume) {
    close(outPipe[0]);  // no reader: the tool's writes fail
    outOpen = false;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  while (outOpen || errOpen) {
    // A new piece is asked for only when the last is fully written. If the pipe takes 4096 of
    // 65536 bytes, sent is 4096 and the next write goes on from there.
    if (inOpen && sent == pending) {
      pending = produce(piece.data(), piece.size());
      sent = 0;
      if (pending == 0) {
        close(in);
        inOpen = false;
      }
    }
    // Closed streams are masked, as their descriptor numbers may already belong to something else.
    pollfd fds[3] = {{OpenOrNone(outPipe[0], outOpen), POLLIN, 0},
                     {OpenOrNone(errPipe[0], errOpen), POLLIN, 0},
                     {OpenOrNone(in, inOpen), POLLOUT, 0}};
    if (poll(fds, 3, 1000) > 0) {
      // POLLHUP can come with bytes still in the pipe, so reading goes on until read returns 0.
      if (fds[0].revents & (POLLIN | POLLHUP)) {
        ssize_t n = read(outPipe[0], output.data(), output.size());
        if (n > 0) {
          run.outBytes += static_cast<unsigned long long>(n);
          consume(output.data(), static_cast<size_t>(n));
        } else if (n == 0 || errno != EINTR) {
          outOpen = false;
        }
      }
      if (fds[1].revents & (POLLIN | POLLHUP)) Drain(errPipe[0], run.err, errOpen);
      // POLLERR is how poll reports a pipe whose reader is gone; the write then fails with EPIPE
      // and the input is closed below.
      if (fds[2].revents & (POLLOUT | POLLERR | POLLHUP)) {
        ssize_t n = write(in, piece.data() + sent, pending - sent);
        if (n > 0) {
          sent += static_cast<size_t>(n);
        } else if (n < 0 && errno != EAGAIN && errno != EINTR) {
          close(in);  // the tool stopped reading
          inOpen = false;
        }
      }
    }
    if (std::chrono::steady_clock::now() > deadline) {
      kill(child, SIGKILL);
      ADD_FAILURE() << "the tool did not finish within " << timeoutSeconds << " s";
      break;
    }
  }
  // The tool may have closed its outputs without reading all its input. Closing before the wait
  // gives end of file to one still reading.
  if (inOpen) close(in);
  if (consume) close(outPipe[0]);
  close(errPipe[0]);
  // The signal was ignored only after the fork. An ignored signal stays ignored across exec, so
  // done earlier it would have changed how the tool meets a closed pipe.
  signal(SIGPIPE, oldPipeHandler);
  int status = 0;
  struct rusage usage = {};
  // wait4 gives the resource use of this child, where RUSAGE_CHILDREN would mix in earlier runs.
  // Linux counts ru_maxrss in KiB.
  wait4(child, &status, 0, &usage);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.err = FoldLineEnds(run.err);
  run.peakKiB = usage.ru_maxrss;
  return run;
}

ToolRun RunToolWithInput(const std::vector<std::string>& args, const std::string& cwd,
                         const std::string& input) {
  size_t given = 0;
  ToolRun run;
  StreamedRun streamed = RunToolOnStream(
      args, cwd,
      [&](char* buffer, size_t size) {
        // An input of 100000 bytes goes out as 65536, then 34464, then 0, which closes the tool's
        // input. An empty input closes it at the first call.
        size_t count = std::min(size, input.size() - given);
        memcpy(buffer, input.data() + given, count);
        given += count;
        return count;
      },
      [&](const char* bytes, size_t size) { run.out.append(bytes, size); });
  // run.out keeps the bytes as they came, while the errors have had their line ends folded.
  run.exitCode = streamed.exitCode;
  run.err = streamed.err;
  return run;
}

ToolRun RunToolRedirected(const std::vector<std::string>& args, const std::string& cwd,
                          const std::string& inPath, const std::string& outPath) {
  std::vector<std::string> command = ToolCommand(gToolPath, args);
  int errPipe[2];
  if (pipe(errPipe) != 0) throw std::runtime_error("pipe failed");
  pid_t child = fork();
  if (child == 0) {
    // Opened before ExecTool changes directory, so relative paths count from the test program's
    // directory, not from cwd.
    int in = open(inPath.c_str(), O_RDONLY);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    if (in < 0 || out < 0) _exit(126);
    dup2(in, 0);
    dup2(out, 1);
    dup2(errPipe[1], 2);
    close(errPipe[0]);
    ExecTool(command, cwd);
  }
  close(errPipe[1]);
  // The output went to the file, so only the errors are collected and run.out stays empty.
  return FinishBinary(child, -1, errPipe[0]);
}

cToolProcess::cToolProcess(const std::vector<std::string>& args, const std::string& cwd) {
  pid_ = StartBinary(gToolPath, args, cwd, &out_, &err_);
}

// A process not yet waited for is killed and reaped, and its remaining output is dropped. After
// Wait there is nothing to do.
cToolProcess::~cToolProcess() {
  if (pid_ < 0) return;
  kill(pid_, SIGKILL);
  Wait();
}

bool cToolProcess::Running() const {
  if (pid_ < 0) return false;
  siginfo_t info = {};
  // WNOWAIT leaves the exit status in place for the later Wait. With WNOHANG a child still running
  // gives success and a zero si_pid, which is why info starts zeroed.
  return waitid(P_PID, static_cast<id_t>(pid_), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == 0;
}

void cToolProcess::Signal(int signal) {
  // After Wait pid_ is -1, and kill with -1 would signal every process the user may reach.
  if (pid_ >= 0) kill(pid_, signal);
}

// Blocks until a line or the end of the output. Reading byte by byte leaves what follows the
// newline in the pipe for later calls and for Wait. The newline is part of the result; at the end
// a partial or empty line comes back.
std::string cToolProcess::ReadOutputLine() {
  std::string line;
  char c;
  while (out_ >= 0 && read(out_, &c, 1) == 1) {
    line += c;
    if (c == '\n') break;
  }
  return line;
}

void cToolProcess::CloseOutput() {
  if (out_ >= 0) close(out_);
  // The -1 makes ReadOutputLine and FinishBinary pass over the output from now on.
  out_ = -1;
}

// Only watches: it neither reaps the process nor reads its pipes, so a tool blocked on a full pipe
// counts as not ended.
bool cToolProcess::EndsWithin(int seconds) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (Running() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  return !Running();
}

ToolRun cToolProcess::Wait() {
  if (pid_ < 0) return ToolRun();
  ToolRun run = FinishBinary(pid_, out_, err_);
  // Marks the process as reaped: its number may be given to another one, so Signal and the
  // destructor must leave it alone.
  pid_ = -1;
  return run;
}

void MakeDirs(const std::string& path) {
  // Starting at 1 skips a leading slash: "/a/b" makes "/a", then "/a/b" when no further slash is
  // found. Parts that exist already are passed over.
  for (size_t slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
    std::string prefix = path.substr(0, slash);
    if (mkdir(prefix.c_str(), 0777) != 0 && errno != EEXIST)
      throw std::runtime_error("mkdir " + prefix + ": " + strerror(errno));
    if (slash == std::string::npos) break;
  }
}

void WriteFile(const std::string& path, const std::string& bytes) {
  size_t slash = path.find_last_of('/');
  // Neither "x" nor "/x" has a parent to make.
  if (slash != std::string::npos && slash > 0) MakeDirs(path.substr(0, slash));
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw std::runtime_error("cannot write " + path);
  file << bytes;
}

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // A missing file gives a marker text instead of an exception, so a comparison fails with the
  // path in its message.
  if (!file) return "<missing " + path + ">";
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

bool PathExists(const std::string& path) {
  struct stat info;
  // lstat does not follow links, so a dangling symbolic link exists too.
  return lstat(path.c_str(), &info) == 0;
}

namespace {

// Lists paths relative to dir, each directory with a trailing slash ahead of its contents: "a/",
// then "a/b.htm". Links are listed but not followed, and a directory that cannot be opened adds
// nothing below its own name.
void CollectFiles(const std::string& dir, const std::string& relative, std::vector<std::string>& out) {
  DIR* handle = opendir((relative.empty() ? dir : dir + "/" + relative).c_str());
  if (!handle) return;
  while (dirent* entry = readdir(handle)) {
    std::string name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::string child = relative.empty() ? name : relative + "/" + name;
    struct stat info;
    if (lstat((dir + "/" + child).c_str(), &info) != 0) continue;
    if (S_ISDIR(info.st_mode)) {
      out.push_back(child + "/");
      CollectFiles(dir, child, out);
    } else {
      out.push_back(child);
    }
  }
  closedir(handle);
}

}  // namespace

std::vector<std::string> ListFiles(const std::string& dir) {
  std::vector<std::string> all, files;
  CollectFiles(dir, "", all);
  for (auto& name : all)
    if (name.back() != '/') files.push_back(name);
  // readdir promises no order; sorting makes lists comparable.
  std::sort(files.begin(), files.end());
  return files;
}

// Describes the tree as text, one line per entry, so that two states can be compared and a
// difference read. Times and owners are not covered. std::hash is only sure to repeat within one
// run of the program, so the text is not for storing.
std::string TreeChecksum(const std::string& dir) {
  std::vector<std::string> all;
  CollectFiles(dir, "", all);
  std::sort(all.begin(), all.end());
  std::ostringstream digest;
  for (auto& name : all) {
    struct stat info;
    lstat((dir + "/" + name).c_str(), &info);
    // 07777 keeps the permission bits with set-user-ID, set-group-ID and sticky, and leaves out
    // the file type.
    digest << name << ' ' << std::oct << (info.st_mode & 07777) << std::dec;
    if (S_ISREG(info.st_mode)) {
      std::string bytes = ReadFile(dir + "/" + name);
      digest << ' ' << bytes.size() << ' ' << std::hash<std::string>{}(bytes);
    }
    digest << '\n';
  }
  return digest.str();
}

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // GoogleTest has taken its own flags out by now. Arguments not known here are ignored, and the
  // last of a repeated one wins.
  for (int i = 1; i < argc; ++i) {
    std::string argument = argv[i];
    if (argument == "--target=win32") gTarget = Target::kWin32;
    else if (argument == "--target=native") gTarget = Target::kNative;
    else if (argument.rfind("--quillet=", 0) == 0) gToolPath = argument.substr(10);
  }
  if (gToolPath.empty() || access(gToolPath.c_str(), R_OK) != 0) {
    fprintf(stderr, "e2e_tests: the tool to test is missing: '%s'\n", gToolPath.c_str());
    return 1;
  }
  // The state directory must exist before the first run: made lazily inside the forked child,
  // it would vanish with it, and each later run would use another one.
  StateDir();
  return RUN_ALL_TESTS();
}
