// The time and size of an open file, on both targets: what GetFileInformationByHandle gives for
// them, also after another handle has written the file.
#include "platform/write_time_and_size.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support/temp_dir.h"

namespace {

// ReadWriteTimeAndSize of file agrees with its full status.
void ExpectAsTheStatusSays(HANDLE file, const std::string& when) {
  BY_HANDLE_FILE_INFORMATION status;
  WriteTimeAndSize found;
  ASSERT_TRUE(GetFileInformationByHandle(file, &status)) << when;
  ASSERT_TRUE(ReadWriteTimeAndSize(file, found)) << when;
  EXPECT_EQ(CompareFileTime(&found.lastWrite, &status.ftLastWriteTime), 0) << when;
  EXPECT_EQ(found.size, (static_cast<uint64_t>(status.nFileSizeHigh) << 32) | status.nFileSizeLow) << when;
}

TEST(WriteTimeAndSize, FollowsWritesThroughAnotherHandle) {
  ScopedTempDir temp;
  std::string path = temp.File("page.htm");
  WriteBytes(path, "12345");
  HANDLE reader = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(reader, INVALID_HANDLE_VALUE);
  WriteTimeAndSize before;
  ASSERT_TRUE(ReadWriteTimeAndSize(reader, before));
  EXPECT_EQ(before.size, 5u);
  ExpectAsTheStatusSays(reader, "as opened");

  HANDLE writer = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(writer, INVALID_HANDLE_VALUE);
  // the same size with another time, as a rewrite in place leaves it
  FILETIME later = before.lastWrite;
  later.dwHighDateTime += 1;
  ASSERT_TRUE(SetFileTime(writer, nullptr, nullptr, &later));
  WriteTimeAndSize retimed;
  ASSERT_TRUE(ReadWriteTimeAndSize(reader, retimed));
  EXPECT_EQ(CompareFileTime(&retimed.lastWrite, &later), 0);
  EXPECT_EQ(retimed.size, 5u);
  ExpectAsTheStatusSays(reader, "retimed");
  ASSERT_TRUE(CloseHandle(writer));
  // more bytes, written over the old in place
  WriteBytes(path, "12345678");
  WriteTimeAndSize grown;
  ASSERT_TRUE(ReadWriteTimeAndSize(reader, grown));
  EXPECT_EQ(grown.size, 8u);
  ExpectAsTheStatusSays(reader, "grown");
  EXPECT_TRUE(CloseHandle(reader));
}

}  // namespace
