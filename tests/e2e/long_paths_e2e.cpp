// Deep trees: directories whose full paths go past the old 260-character buffers are mirrored,
// and one that is still too deep for the system fails alone, named on standard error and in the
// run log, while the rest of the walk is done.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/walk_e2e_support.h"

namespace {

using namespace walk_e2e;

const char kPage[] = "<HTML>  <BODY>  <P>Deep</P>  </BODY>  </HTML>\n";
const char kCleaned[] = "<HTML><BODY><P>Deep</P>";  // /Z drops the optional end tags

// Standard error without the lines a Wine server started by this run writes to it.
std::string ToolErrors(const ToolRun& run) {
  std::string lines;
  for (size_t at = 0; at < run.err.size();) {
    size_t end = run.err.find('\n', at);
    end = end == std::string::npos ? run.err.size() : end + 1;
    if (run.err.compare(at, 11, "wineserver:") != 0) lines += run.err.substr(at, end - at);
    at = end;
  }
  return lines;
}

// A path below dir, written with '/', whose full path as the tool sees it has exactly length
// characters: start, then names of up to 200 characters.
std::string PathOfLength(const ScopedTempDir& dir, const std::string& start, size_t length) {
  std::string relative = start;
  for (;;) {
    size_t now = Full(dir, relative).size();
    if (now >= length) break;
    size_t left = length - now - 1;  // after the separator
    // Leave no remainder that would need a name of nothing.
    size_t name = left > 200 ? (left - 200 < 2 ? 100 : 200) : left;
    relative += "/" + std::string(name, 'd');
  }
  return relative;
}

class LongPaths : public WalkCase {};

// Each directory holds one page, cleaned into the mirror at the same depth: past the 260
// characters of the old buffers and up to the 4,096 bytes Linux takes (which Wine meets too, under
// the Windows build's extended-length paths).
TEST_F(LongPaths, DirectoriesAtEachLengthAreMirrored) {
  for (size_t length : {259u, 260u, 1000u, 4000u}) {
    std::string deep = PathOfLength(dir, "src", length);
    ASSERT_EQ(Full(dir, deep).size(), length);
    WriteFile(dir / (deep + "/page.htm"), kPage);
    WriteFile(dir / "src/top.htm", kPage);
    std::string source = TreeChecksum(dir / "src");
    ToolRun run = Run({"/S", "/Z", "/O:out", "src"});
    EXPECT_EQ(TreeChecksum(dir / "src"), source) << length;
    EXPECT_EQ(run.exitCode, 0) << length << run.err;
    EXPECT_EQ(ToolErrors(run), "") << length;
    EXPECT_EQ(ReadFile(dir / "out/top.htm"), kCleaned) << length;
    EXPECT_EQ(ReadFile(dir / ("out" + deep.substr(3) + "/page.htm")), kCleaned) << length;
    EXPECT_NE(run.out.find(Native(deep + "/page.htm") + "\n"), std::string::npos) << length;
    std::string log = RunLogOf(dir);
    EXPECT_NE(log.find(Native(deep + "/page.htm") + ": HTML file; cleaning...\n"),
              std::string::npos)
        << length;
    EXPECT_NE(log.find("\n2 file(s) cleaned:\n"), std::string::npos) << length << log;
    ASSERT_TRUE(RemoveTree(dir / "src") && RemoveTree(dir / "out")) << length;
  }
}

// A directory deeper than the system takes a path to, between good ones: one line naming it,
// exit 3, every other file done and the source, deep page included, unchanged.
TEST_F(LongPaths, TooDeepDirectoryFailsAloneAmongGoodOnes) {
  WriteFile(dir / "src/a.htm", kPage);
  WriteFile(dir / "src/zz/b.htm", kPage);
  MakeDirs(dir / "src/deep");
  cTooDeepChain chain(dir / "src/deep", 4200, kPage);
  ASSERT_TRUE(chain.Made());
  // Sealed by hand: the chain goes before the fixture would look.
  std::string source = TreeChecksum(dir / "src");
  ToolRun run = Run({"/S", "/Z", "/O:out", "src"});
  std::string err = ToolErrors(run);
  EXPECT_EQ(TreeChecksum(dir / "src"), source);
  EXPECT_EQ(run.exitCode, 3) << run.out << err;
  EXPECT_EQ(ReadFile(dir / "out/a.htm"), kCleaned);
  EXPECT_EQ(ReadFile(dir / "out/zz/b.htm"), kCleaned);
  EXPECT_EQ(Count(err, "\n"), 1) << err;
  EXPECT_EQ(err.rfind(Native("src/deep/bbbb"), 0), 0u) << err;
  EXPECT_NE(err.find(": cannot be read: "), std::string::npos) << err;
  std::string log = RunLogOf(dir);
  EXPECT_NE(log.find(err), std::string::npos) << log;
  EXPECT_NE(log.find("\n2 file(s) cleaned:\n"), std::string::npos) << log;
  EXPECT_NE(log.find("\n1 file(s) could not be processed"), std::string::npos) << log;
  EXPECT_NE(run.out.find("Total 2 files"), std::string::npos) << run.out;
  EXPECT_EQ(chain.Page(), kPage);
}

}  // namespace
