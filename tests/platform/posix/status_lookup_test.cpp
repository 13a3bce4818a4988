// Status lookups from a held directory answer as a lookup of the whole path does: the same
// status or the same error, whichever directory was held before.
#include "platform/posix/status_lookup.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "test_support/temp_dir.h"

namespace {

// Compares LookUpStatus with plain stat or lstat on the same full path, so the system's own answer
// is the expected value. The cases share one small tree of files, directories and links and run in
// the order listed, since a directory held from one lookup must not affect the next.
struct LookupCase {
  const char* what;
  std::string path;  // relative to the temporary directory unless it starts with '/'
  bool ofLink;
};

TEST(StatusLookup, AnswersAsTheWholePathDoes) {
  ScopedTempDir temp;
  const std::string root = temp.File("");
  ASSERT_EQ(mkdir((root + "d").c_str(), 0755), 0);
  ASSERT_EQ(mkdir((root + "e").c_str(), 0755), 0);
  // The two files share a name but differ in size, 1 and 2 bytes, so an answer taken from the
  // wrong directory shows. Each temporary stream closes at the end of its statement, which puts
  // the bytes in the file before any lookup.
  std::ofstream(root + "d/page.htm") << "x";
  std::ofstream(root + "e/page.htm") << "yy";
  ASSERT_EQ(symlink("page.htm", (root + "d/link.htm").c_str()), 0);
  ASSERT_EQ(symlink("gone.htm", (root + "d/dangling.htm").c_str()), 0);
  ASSERT_EQ(symlink("d", (root + "to_d").c_str()), 0);

  // The order matters: d, e, then d again changes directory between equal names, and the failing
  // lookups are followed by ones that must succeed.
  const LookupCase cases[] = {
      {"a file", "d/page.htm", false},
      {"the same name in another directory", "e/page.htm", false},
      {"back in the first directory", "d/page.htm", true},
      {"a link, followed", "d/link.htm", false},
      {"a link itself", "d/link.htm", true},
      {"a dangling link, followed", "d/dangling.htm", false},
      {"a dangling link itself", "d/dangling.htm", true},
      {"a missing name", "d/none.htm", false},
      {"a name below a missing directory", "none/page.htm", false},
      {"a name below a file", "d/page.htm/x", false},
      {"a directory through a linked directory", "to_d/page.htm", false},
      {"a trailing separator", "d/", false},
      {"a file with a trailing separator", "d/page.htm/", false},
      {"dot", "d/.", false},
      {"dot dot", "d/..", true},
      {"a directory", "d", false},
      {"the root", "/", false},
  };
  for (const LookupCase& c : cases) {
    const std::string path = c.path[0] == '/' ? c.path : root + c.path;
    struct stat expected, got;
    errno = 0;
    const bool expectedOk =
        (c.ofLink ? lstat(path.c_str(), &expected) : stat(path.c_str(), &expected)) == 0;
    // Saved at once, because errno is cleared and set again by the lookup under test.
    const int expectedErrno = errno;
    errno = 0;
    const bool ok = LookUpStatus(path, c.ofLink, &got);
    // Stops the test on a mismatch, since the fields below mean something only when both lookups
    // succeeded.
    ASSERT_EQ(ok, expectedOk) << c.what;
    if (ok) {
      EXPECT_EQ(got.st_ino, expected.st_ino) << c.what;
      EXPECT_EQ(got.st_mode, expected.st_mode) << c.what;
      EXPECT_EQ(got.st_size, expected.st_size) << c.what;
    } else {
      EXPECT_EQ(errno, expectedErrno) << c.what;
    }
  }
}

}  // namespace
