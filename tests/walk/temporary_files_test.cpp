// The temporaries that destinations are written into: their names, their moves, and which of
// them a later run takes for stale.
#include "walk/temporary_files.h"

#include <gtest/gtest.h>

#include <string>

#include "fs/path_utils.h"
#include "platform/process_status.h"
#include "test_support/temp_dir.h"

namespace {

TEST(TemporaryFiles, NamesOfThePatternGiveTheirProcess) {
  struct Case {
    const char* name;
    bool ours;
    uint32_t process;
  };
  const Case cases[] = {
      {".quillet-1234-1.tmp", true, 1234},
      {".quillet-4294967295-77.tmp", true, 4294967295u},
      {".quillet-4294967296-1.tmp", false, 0},  // beyond any process id
      {".quillet-12-.tmp", false, 0},
      {".quillet--1.tmp", false, 0},
      {".quillet-12-1.tmp.bak", false, 0},
      {".quillet-copy-Ab12Cd", false, 0},
      {"quillet-12-1.tmp", false, 0},
      {".quillet-12-1.TMP", false, 0},
  };
  for (const Case& c : cases) {
    uint32_t process = 0;
    EXPECT_EQ(ParseTemporaryName(c.name, process), c.ours) << c.name;
    if (c.ours) { EXPECT_EQ(process, c.process) << c.name; }
  }
}

TEST(TemporaryFiles, EachTemporaryIsNewAndMovesOverItsDestination) {
  ScopedTempDir dir;
  WriteBytes(dir.File("page.htm"), "earlier");
  cString first, second;
  HANDLE a = CreateTemporary(dir.Path().c_str(), first);
  HANDLE b = CreateTemporary(dir.Path().c_str(), second);
  ASSERT_NE(a, INVALID_HANDLE_VALUE);
  ASSERT_NE(b, INVALID_HANDLE_VALUE);
  EXPECT_STRNE(first.Str(), second.Str());
  uint32_t process = 0;
  ASSERT_TRUE(ParseTemporaryName(LastComponent(first.Str()), process)) << first.Str();
  EXPECT_EQ(process, CurrentProcessId());
  DWORD written = 0;
  EXPECT_TRUE(WriteFile(a, "new", 3, &written, nullptr));
  CloseHandle(a);
  CloseHandle(b);

  ASSERT_TRUE(MoveTemporary(first.Str(), dir.File("page.htm").c_str()));
  EXPECT_EQ(ReadBytes(dir.File("page.htm")), "new");
  DiscardTemporary(second.Str());
  EXPECT_EQ(GetFileAttributesA(second.Str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesA(first.Str()), INVALID_FILE_ATTRIBUTES);
}

// A temporary of this process's id that it has not open was left by an earlier process of the
// same id (Wine hands ids out again); one it has open is its own and stays.
TEST(TemporaryFiles, StaleOnesGoAndOpenOnesStay) {
  ScopedTempDir dir;
  cString open;
  HANDLE file = CreateTemporary(dir.Path().c_str(), open);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  CloseHandle(file);
  const std::string self = std::to_string(CurrentProcessId());
  const std::string left = dir.File(".quillet-" + self + "-999999.tmp");
  const std::string other = dir.File(".quillet-notes.tmp");
  WriteBytes(left, "left behind");
  WriteBytes(other, "not ours");

  RemoveStaleTemporaries(dir.Path().c_str());
  EXPECT_EQ(GetFileAttributesA(left.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributesA(open.Str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(ReadBytes(other), "not ours");
  DiscardTemporary(open.Str());
}

}  // namespace
