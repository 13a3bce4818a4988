// A document cleaned by the real tool: the switches reach the engine, its output lands in the
// mirrored tree with CR LF line ends, and its fix lines land in the run log.
#include <gtest/gtest.h>

#include <string>

#include "e2e/e2e_harness.h"
#include "e2e/walk_e2e_support.h"

namespace {

using walk_e2e::RunLogOf;
using walk_e2e::WalkCase;

using Markup = WalkCase;

TEST_F(Markup, DefaultCleaningWithTheTargetFix) {
  WriteFile(dir / "site/index.htm",
            "<HTML>\r\n  <BODY>\r\n<!-- note -->\r\n<P CLASS=\"x\">Hello   "
            "<A HREF=\"http://x.org/\">x</A></P>\r\n<UL><LI>one</LI></UL>\n<PRE>a\r\n b</PRE>\n</BODY>\r\n</HTML>\r\n");
  Seal({"site"});
  ToolRun run = Run({"/Z", "/FX", "/O:out", "site"});
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_EQ(ReadFile(dir / "out/index.htm"),
            "<HTML><BODY><P CLASS=x>Hello <A HREF=http://x.org/ TARGET=\"_blank\">x</A></P>"
            "<UL><LI>one</UL><PRE>a\r\n b</PRE>");
  std::string log = RunLogOf(dir);
  EXPECT_NE(log.find("\n\tFIX: Added TARGET=\"_blank\" for <A HREF=http://x.org/>\n"),
            std::string::npos)
      << log;
  EXPECT_EQ(run.err, "");
}

}  // namespace
