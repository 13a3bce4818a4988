// Helpers for the end-to-end cases of the walk: paths as the tool of each target writes them,
// the run log, file times, and a fixture whose source tree must come through every run unchanged.
#pragma once

#include <sys/stat.h>
#include <utime.h>

#include <algorithm>
#include <string>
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

}  // namespace walk_e2e
