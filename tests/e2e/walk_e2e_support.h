// Helpers for the end-to-end cases of the walk: paths as the tool of each target writes them,
// the run log, file times, and a fixture whose source tree must come through every run unchanged.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/e2e_harness.h"

namespace walk_e2e {

// The separator the tool inserts on the target under test.
inline char Separator() { return CurrentTarget() == Target::kWin32 ? '\\' : '/'; }

// A relative path written with '/' as the tool of the target writes it.
inline std::string Native(std::string path) {
  std::replace(path.begin(), path.end(), '/', Separator());
  return path;
}

// The full path of dir/relative as the tool sees it (Wine maps the Unix root to drive Z:).
inline std::string Full(const ScopedTempDir& dir, const std::string& relative) {
  std::string path = dir.Path() + "/" + relative;
  if (CurrentTarget() == Target::kWin32) path = "Z:" + path;
  return Native(path);
}

// The run log of a run in dir.
inline std::string RunLogOf(const ScopedTempDir& dir) {
  return FoldLineEnds(ReadFile(dir / ".qlet.log"));
}

// How often needle occurs in text.
inline int Count(const std::string& text, const std::string& needle) {
  int count = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
    ++count;
  return count;
}

// The 78-hyphen separator line of the walk blocks.
inline std::string SeparatorLine() { return std::string(78, '-'); }

// Sets the last-write (and access) time of path, in seconds since 1970.
inline void SetWriteTime(const std::string& path, long seconds) {
  utimbuf times = {seconds, seconds};
  ASSERT_EQ(utime(path.c_str(), &times), 0) << path;
}

inline long WriteTime(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? static_cast<long>(info.st_mtime) : -1;
}

// A page of at least size bytes, many short paragraphs.
inline std::string BigPage(size_t size) {
  std::string page = "<html><body>\n";
  while (page.size() < size) page += "<p>A line of text that fills the page.</p>\n";
  return page;
}

// Runs the tool through run() with writes beyond 16 KiB failing, as on a full disk: the child
// inherits the limit, and SIGXFSZ is ignored so that the write itself fails.
template <typename RunTool>
inline ToolRun WithFileSizeLimit(RunTool run) {
  struct rlimit saved;
  EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
  struct rlimit limit = saved;
  limit.rlim_cur = 16 * 1024;
  void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
  ToolRun result = run();
  setrlimit(RLIMIT_FSIZE, &saved);
  signal(SIGXFSZ, oldHandler);
  return result;
}

// The temporaries in dir (not below it): names of our pattern.
inline std::vector<std::string> TemporariesIn(const std::string& dir) {
  std::vector<std::string> found;
  for (const std::string& name : ListFiles(dir))
    if (name.rfind(".quillet-", 0) == 0 || name.find("/.quillet-") != std::string::npos)
      found.push_back(name);
  return found;
}

// The temporaries in dir once the run that had them open has gone. Wine's server closes a
// process's handles, and so removes a file deleted while open, only after the process has ended;
// on a busy machine a temporary once stood more than 5 seconds after such a run.
inline std::vector<std::string> TemporariesLeftIn(const std::string& dir) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::vector<std::string> found = TemporariesIn(dir);
  while (!found.empty() && CurrentTarget() == Target::kWin32 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    found = TemporariesIn(dir);
  }
  return found;
}

// Waits until a temporary in dir holds at least one byte; false when none did in time.
inline bool AwaitWrittenTemporary(const std::string& dir, const cToolProcess& run) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (std::chrono::steady_clock::now() < deadline && run.Running()) {
    for (const std::string& name : TemporariesIn(dir)) {
      struct stat info;
      if (stat((dir + "/" + name).c_str(), &info) == 0 && info.st_size > 0) return true;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  }
  return false;
}

// The switches of a case, written as one string separated by blanks, as arguments.
inline std::vector<std::string> SwitchArguments(const std::string& switches) {
  std::vector<std::string> args;
  size_t at = 0;
  while (at < switches.size()) {
    size_t end = switches.find(' ', at);
    if (end == std::string::npos) end = switches.size();
    if (end > at) args.push_back(switches.substr(at, end - at));
    at = end + 1;
  }
  return args;
}

// A fixture of source trees below a temporary directory: every tree listed in sources must be
// unchanged, byte for byte and in its permission bits, when the case ends.
class WalkCase : public ::testing::Test {
 protected:
  // Records the checksums of the source trees; call after the fixture files are written.
  void Seal(const std::vector<std::string>& sources) {
    for (const std::string& source : sources)
      sealed_.push_back({source, TreeChecksum(dir / source)});
  }
  void TearDown() override {
    for (const auto& tree : sealed_)
      EXPECT_EQ(TreeChecksum(dir / tree.first), tree.second)
          << "source tree changed: " << tree.first;
  }
  // Runs the tool in the fixture directory.
  ToolRun Run(const std::vector<std::string>& args) { return RunTool(args, dir.Path()); }

  ScopedTempDir dir;

 private:
  std::vector<std::pair<std::string, std::string>> sealed_;
};

// Paths in the expected texts: {n:rel} is rel as the tool writes it, {f:rel} its full path.
inline std::string Expand(const ScopedTempDir& dir, std::string text) {
  for (size_t at; (at = text.find('{')) != std::string::npos;) {
    size_t end = text.find('}', at);
    std::string path = text.substr(at + 3, end - at - 3);
    text.replace(at, end - at + 1, text[at + 1] == 'n' ? Native(path) : Full(dir, path));
  }
  return text;
}

// The console after the banner block (four lines), one string per line.
inline std::vector<std::string> ConsoleAfterBanner(const std::string& out) {
  std::vector<std::string> lines;
  for (size_t at = 0; at < out.size();) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    lines.push_back(out.substr(at, end - at));
    at = end + 1;
  }
  if (lines.size() < 4) return lines;
  return std::vector<std::string>(lines.begin() + 4, lines.end());
}

// A chain of directories below base (an existing directory) whose relative path from base is
// longer than Linux takes in one path: made and removed one level at a time through descriptors.
class cTooDeepChain {
 public:
  // Levels of one 200-character name below base until their path is at least length long, and
  // the page lost.htm at the bottom.
  cTooDeepChain(const std::string& base, size_t length, const std::string& page)
      : base_(base), page_(page) {
    int fd = open(base.c_str(), O_RDONLY | O_DIRECTORY);
    for (size_t made = 0; fd >= 0 && made < length; made += name_.size() + 1) {
      mkdirat(fd, name_.c_str(), 0755);
      int next = openat(fd, name_.c_str(), O_RDONLY | O_DIRECTORY);
      close(fd);
      fd = next;
      ++levels_;
    }
    if (fd >= 0) {
      int file = openat(fd, "lost.htm", O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (file >= 0)
        ok_ = write(file, page_.data(), page_.size()) == static_cast<ssize_t>(page_.size());
      if (file >= 0) close(file);
      close(fd);
    }
  }
  ~cTooDeepChain() {
    // Descriptors of every level, then everything removed from the bottom up.
    std::vector<int> fds = {open(base_.c_str(), O_RDONLY | O_DIRECTORY)};
    for (int i = 0; i < levels_ && fds.back() >= 0; ++i)
      fds.push_back(openat(fds.back(), name_.c_str(), O_RDONLY | O_DIRECTORY));
    if (fds.back() >= 0) unlinkat(fds.back(), "lost.htm", 0);
    for (size_t i = fds.size() - 1; i > 0; --i) {
      if (fds[i] >= 0) close(fds[i]);
      if (fds[i - 1] >= 0) unlinkat(fds[i - 1], name_.c_str(), AT_REMOVEDIR);
    }
    if (fds[0] >= 0) close(fds[0]);
  }
  // Whether the chain and its page were made.
  bool Made() const { return ok_; }
  // The page at the bottom, read through the chain.
  std::string Page() const {
    int fd = open(base_.c_str(), O_RDONLY | O_DIRECTORY);
    for (int i = 0; i < levels_ && fd >= 0; ++i) {
      int next = openat(fd, name_.c_str(), O_RDONLY | O_DIRECTORY);
      close(fd);
      fd = next;
    }
    std::string bytes;
    int file = fd >= 0 ? openat(fd, "lost.htm", O_RDONLY) : -1;
    char block[256];
    for (ssize_t got; file >= 0 && (got = read(file, block, sizeof block)) > 0;)
      bytes.append(block, static_cast<size_t>(got));
    if (file >= 0) close(file);
    if (fd >= 0) close(fd);
    return bytes;
  }

 private:
  std::string base_;                                // the directory the chain hangs from
  std::string page_;                                // the bytes of lost.htm
  const std::string name_ = std::string(200, 'b');  // the name of every level
  int levels_ = 0;                                  // levels made
  bool ok_ = false;                                 // the chain and its page were made
};

}  // namespace walk_e2e
