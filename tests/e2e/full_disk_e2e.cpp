// A full disk under the output: each file that does not fit fails alone with the system's own
// words for a full disk (Linux's, or the Windows message, never the runtime's "Invalid
// argument"), and the files that fit are done.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "e2e/walk_e2e_support.h"

namespace {

using namespace walk_e2e;

// A small tmpfs mounted at a directory for one case, and taken away again.
class cSmallDisk {
 public:
  cSmallDisk(const std::string& at, const char* size) : at_(at) {
    MakeDirs(at);
    mounted_ = mount("tmpfs", at.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
    if (!mounted_) error_ = errno;
  }
  ~cSmallDisk() {
    if (mounted_) umount2(at_.c_str(), MNT_DETACH);
  }
  bool Mounted() const { return mounted_; }
  // Why it could not be mounted.
  const char* Refusal() const { return strerror(error_); }

 private:
  std::string at_;        // the mount point
  bool mounted_ = false;  // the tmpfs is there
  int error_ = 0;         // errno of the mount that failed
};

class FullDisk : public WalkCase {};

TEST_F(FullDisk, FilesThatDoNotFitFailAloneInTheSystemsWords) {
  cSmallDisk disk(dir / "out", "32k");
  // NOTE: a file system that fills up, not a file-size limit (EFBIG) or /dev/full; mounting it
  // where Wine's server also sees it takes root with the right to mount, as the suite has.
  if (!disk.Mounted()) GTEST_SKIP() << "no tmpfs can be mounted here: " << disk.Refusal();
  WriteFile(dir / "src/a.htm", "<P>small</P>\n");
  WriteFile(dir / "src/big.bin", std::string(70000, 'b'));
  WriteFile(dir / "src/page.htm", BigPage(60000));
  Seal({"src"});
  ToolRun run = Run({"--report=report.htm", "/O:out", "src"});
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  // Wine's message for ERROR_DISK_FULL, or the C library's text for ENOSPC.
  const std::string full = CurrentTarget() == Target::kWin32 ? "Disk full." : strerror(ENOSPC);
  EXPECT_EQ(run.err, Native("src/big.bin") + ": cannot copy to " + Full(dir, "out/big.bin") + ": " +
                         full + "\n" + Full(dir, "out/page.htm") + ": " + full + "\n");
  EXPECT_EQ(ListFiles(dir / "out"), (std::vector<std::string>{"a.htm"}));
  std::string log = RunLogOf(dir);
  EXPECT_NE(log.find("\n1 file(s) cleaned:\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\n2 file(s) could not be processed"), std::string::npos) << log;
  // The run's page gives the same reasons.
  std::string page = ReadFile(dir / "report.htm");
  EXPECT_NE(page.find("cannot copy to " + Full(dir, "out/big.bin") + ": " + full), std::string::npos);
  EXPECT_NE(page.find("cannot clean to " + Full(dir, "out/page.htm") + ": " + full), std::string::npos)
      << page;
}

}  // namespace
