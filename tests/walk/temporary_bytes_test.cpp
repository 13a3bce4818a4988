// The engine's output into the temporary: pieces of every size reach the file whole and in order
// (the large ones in several writes), a write the system refuses fails with the reason the
// engine's error line names, and nothing is written once the source has failed.
#include "walk/temporary_bytes.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "test_support/temp_dir.h"

namespace {

// The bytes of size n, each telling its place, starting at from.
std::string Bytes(size_t n, size_t from = 0) {
  std::string bytes(n, '\0');
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>('a' + (from + i) % 23);
  return bytes;
}

HANDLE OpenForWriting(const std::string& path) {
  return CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                     FILE_ATTRIBUTE_NORMAL, nullptr);
}

// A source that has not failed, and one whose read failed.
class TemporaryBytesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WriteBytes(temp.File("page.htm"), "<p>page\n");
    ASSERT_TRUE(file.Open(temp.File("page.htm").c_str()));
  }
  // Makes source's next read fail.
  void FailSource() {
    file.Close();
    char byte;
    ASSERT_EQ(source.Read(&byte, 1), 0u);
    ASSERT_TRUE(source.Failed());
  }

  ScopedTempDir temp;
  cSourceFile file;
  cSourceBytes source{file};
};

TEST_F(TemporaryBytesTest, PiecesOfEverySizeReachTheFileInOrder) {
  const size_t most = cTemporaryBytes::kMostPerWrite;
  const std::vector<size_t> pieces = {0, 1, 2, 4095, most - 1, most, most + 1, 3 * most + 5, 7};
  const std::string path = temp.File("out.tmp");
  HANDLE handle = OpenForWriting(path);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  cTemporaryBytes sink(handle, source);
  std::string wanted;
  for (size_t piece : pieces) {
    std::string bytes = Bytes(piece, wanted.size());
    EXPECT_TRUE(sink.Write(bytes.data(), bytes.size())) << piece;
    wanted += bytes;
  }
  CloseHandle(handle);
  EXPECT_EQ(ReadBytes(path), wanted);
}

TEST_F(TemporaryBytesTest, AWriteTheSystemRefusesFailsWithAReason) {
  const std::string path = temp.File("read-only.tmp");
  WriteBytes(path, "");
  // Open for reading only: the system refuses every write.
  HANDLE handle = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  cTemporaryBytes sink(handle, source);
  errno = 0;
  EXPECT_FALSE(sink.Write("<p>", 3));
  EXPECT_TRUE(errno == EACCES || errno == EIO) << errno;
  CloseHandle(handle);
  EXPECT_EQ(ReadBytes(path), "");
}

// A full disk is named as one, not as an input/output error.
TEST_F(TemporaryBytesTest, AFullDiskFailsWithENOSPC) {
#ifdef _WIN32
  const char* full = "Z:\\dev\\full";  // the device as Wine shows it
#else
  const char* full = "/dev/full";
#endif
  HANDLE handle = CreateFileA(full, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) GTEST_SKIP() << "no " << full << " here";
  cTemporaryBytes sink(handle, source);
  std::string bytes = Bytes(cTemporaryBytes::kMostPerWrite + 1);
  errno = 0;
  EXPECT_FALSE(sink.Write(bytes.data(), bytes.size()));
  EXPECT_EQ(errno, ENOSPC);
  CloseHandle(handle);
}

TEST_F(TemporaryBytesTest, NothingIsWrittenOnceTheSourceFailed) {
  FailSource();
  const std::string path = temp.File("out.tmp");
  HANDLE handle = OpenForWriting(path);
  ASSERT_NE(handle, INVALID_HANDLE_VALUE);
  cTemporaryBytes sink(handle, source);
  EXPECT_TRUE(sink.Write("<p>cut short", 12));
  CloseHandle(handle);
  EXPECT_EQ(ReadBytes(path), "");
}

}  // namespace
