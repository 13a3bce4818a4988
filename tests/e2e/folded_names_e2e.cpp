// Two sources whose names differ in case alone, from a case-sensitive tree: on an output that
// folds case (Windows, and Wine over Linux) they land on one file, and the second is refused
// with a line naming the first; on Linux's case-sensitive output both are written.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/walk_e2e_support.h"

namespace {

using namespace walk_e2e;
using Files = std::vector<std::string>;

class FoldedNames : public WalkCase {};

TEST_F(FoldedNames, SecondNameThatLandsOnTheFirstsDestinationIsRefused) {
  WriteFile(dir / "src/A.html", "<P>upper</P>\n");
  WriteFile(dir / "src/a.html", "<P>lower</P>\n");
  WriteFile(dir / "src/z.htm", "<P>z</P>\n");
  Seal({"src"});
  const bool folds = CurrentTarget() == Target::kWin32;
  for (const char* workers : {"/J:1", "/J:4"}) {
    ASSERT_TRUE(RemoveTree(dir / "out"));
    ToolRun run = Run({workers, "/O:out", "src"});
    std::string log = RunLogOf(dir);
    if (!folds) {
      EXPECT_EQ(run.exitCode, 0) << workers << run.err;
      EXPECT_EQ(run.err, "") << workers;
      EXPECT_EQ(ListFiles(dir / "out"), (Files{"A.html", "a.html", "z.htm"})) << workers;
      continue;
    }
    // The walk lists A.html first: it is written, a.html is refused and named with it.
    const std::string line = Native("src/a.html") + ": destination " + Full(dir, "out/a.html") +
                             " was written from " + Native("src/A.html") +
                             " by this run -- not replaced\n";
    EXPECT_EQ(run.exitCode, 3) << workers << run.err;
    EXPECT_EQ(run.err, line) << workers;
    EXPECT_NE(log.find(line), std::string::npos) << workers << log;
    EXPECT_NE(log.find("\n2 file(s) cleaned:\n"), std::string::npos) << workers << log;
    EXPECT_NE(log.find("\n1 file(s) could not be processed"), std::string::npos) << workers;
    EXPECT_EQ(ListFiles(dir / "out"), (Files{"A.html", "z.htm"})) << workers;
    EXPECT_EQ(ReadFile(dir / "out/A.html"), "<P>upper</P>\r\n") << workers;
  }
}

}  // namespace
