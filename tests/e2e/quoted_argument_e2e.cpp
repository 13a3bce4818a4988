// An argument holding '"'. On Windows no path can hold one: it comes from a quoted directory that
// ends in a backslash ("C:\my site\" /O:out arrives as the one argument C:\my site" /O:out), and
// the run ends at once with a line that says how to quote it. On Linux '"' is a character of
// names like any other.
#include <gtest/gtest.h>

#include "e2e/walk_e2e_support.h"

namespace {

using namespace walk_e2e;

class QuotedArgument : public WalkCase {
 protected:
  void SetUp() override {
    WriteFile(dir / "site/index.htm", "<P>x</P>");
    Seal({"site"});
  }
};

TEST_F(QuotedArgument, IsRefusedOnWindowsBeforeAnythingIsWalked) {
  struct Case {
    const char* what;
    std::vector<std::string> args;  // as the C runtime splits the typed command line
    const char* refused;            // the argument named in the Windows line
  } cases[] = {
      {"quillet /S \"site\\\" /O:out", {"/S", "site\" /O:out"}, "site\" /O:out"},
      {"quillet /O:\"out\\\" site", {"/O:out\" site"}, "/O:out\" site"},
      {"a good path before it", {"/O:out", "site", "other\"x"}, "other\"x"},
  };
  for (const Case& c : cases) {
    ToolRun run = Run(c.args);
    if (CurrentTarget() == Target::kWin32) {
      EXPECT_EQ(run.exitCode, 1) << c.what;
      EXPECT_EQ(run.err, std::string("Error: ") + c.refused +
                             ": a path cannot hold '\"'; a quoted directory that ends in a "
                             "backslash needs it doubled (\"C:\\www\\my site\\\\\") or left off "
                             "(\"C:\\www\\my site\") -- aborting\n")
          << c.what;
      EXPECT_FALSE(PathExists(dir / "out")) << c.what;
      EXPECT_FALSE(PathExists(dir / ".output")) << c.what;
      EXPECT_FALSE(PathExists(dir / ".qlet.log")) << c.what;
    } else {
      // A path like any other, here one that names nothing.
      EXPECT_NE(run.exitCode, 1) << c.what;
      EXPECT_EQ(run.err.find("a path cannot hold"), std::string::npos) << c.what << run.err;
    }
    RemoveTree(dir / "out");
    RemoveTree(dir / ".output");
  }
}

// The two spellings the line offers reach the directory (both targets read a backslash as a
// separator).
TEST_F(QuotedArgument, TheOfferedSpellingsWalkTheDirectory) {
  for (const char* typed : {"site\\", "site"}) {
    ToolRun run = Run({"/O:out", typed});
    EXPECT_EQ(run.exitCode, 0) << typed << run.err;
    EXPECT_EQ(ReadFile(dir / "out/index.htm"), "<P>x</P>") << typed;
    RemoveTree(dir / "out");
  }
}

}  // namespace
