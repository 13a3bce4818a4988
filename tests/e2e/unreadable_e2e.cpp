// Directories that an ordinary user may not read: one that cannot be listed and one that can be
// listed but not entered each fail alone, named on standard error and in the run log, and the
// files around them are done.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "e2e/walk_e2e_support.h"

namespace {

using namespace walk_e2e;

const char kPage[] = "<P>  page  </P>\n";

class Unreadable : public WalkCase {};

TEST_F(Unreadable, DirectoriesThatCannotBeListedOrEnteredFailAlone) {
  if (!OrdinaryRightsAvailable()) GTEST_SKIP() << "root here cannot give up its capabilities";
  WriteFile(dir / "src/a.htm", kPage);
  WriteFile(dir / "src/nolist/hidden.htm", kPage);
  WriteFile(dir / "src/noenter/inside.htm", kPage);
  WriteFile(dir / "src/zz/b.htm", kPage);
  ASSERT_EQ(chmod((dir / "src/nolist").c_str(), 0311), 0);   // may be entered, not listed
  ASSERT_EQ(chmod((dir / "src/noenter").c_str(), 0644), 0);  // may be listed, not entered
  Seal({"src"});
  // NOTE: the suite may run as root, whom permission bits do not stop.
  ToolRun run = RunToolWithOrdinaryRights({"/S", "/Z", "/O:out", "src"}, dir.Path());
  EXPECT_EQ(run.exitCode, 3) << run.out << run.err;
  // The C library's text for EACCES, or Wine's message for ERROR_ACCESS_DENIED.
  const std::string denied = CurrentTarget() == Target::kWin32 ? "Access denied." : strerror(EACCES);
  const std::string reason = ": cannot be read: " + denied + "\n";
  EXPECT_EQ(run.err, Native("src/noenter") + reason + Native("src/nolist") + reason);
  EXPECT_EQ(ListFiles(dir / "out"), (std::vector<std::string>{"a.htm", "zz/b.htm"}));
  std::string log = RunLogOf(dir);
  EXPECT_NE(log.find(Native("src/noenter") + reason), std::string::npos) << log;
  EXPECT_NE(log.find(Native("src/nolist") + reason), std::string::npos) << log;
  EXPECT_NE(log.find("\n2 file(s) cleaned:\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\n2 file(s) could not be processed"), std::string::npos) << log;
  // Listed before it was found not to be entered: no name of it reached the walk.
  EXPECT_EQ(log.find("inside.htm"), std::string::npos) << log;
}

}  // namespace
