// The byte ends on open streams, through which the tool's filter mode and the walk's temporary
// files meet the engine: every byte read and written as it is, a failed read seen as the end, a
// failed write as false and the stream's error, and no stream read as empty and never written.
#include "markup/byte_stream.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "test_support/temp_dir.h"

namespace {

// What a source hands out when asked for pieces of at most piece bytes, to its end.
std::string ReadAll(cByteSource& source, size_t piece) {
  std::string bytes;
  char buffer[64];
  for (size_t got; (got = source.Read(buffer, piece)) > 0;) bytes.append(buffer, got);
  return bytes;
}

const std::string kBytes = std::string("a\r\nb\rc\n\0d\x1A\xFF", 11) + std::string(100, 'e');

TEST(FileByteSource, HandsOutEveryByteInPiecesOfAnySize) {
  ScopedTempDir dir;
  WriteBytes(dir.File("in"), kBytes);
  for (size_t piece : {1u, 2u, 7u, 64u}) {
    FILE* file = fopen(dir.File("in").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    cFileByteSource source(file);
    EXPECT_EQ(ReadAll(source, piece), kBytes) << "pieces of " << piece;
    char byte;
    EXPECT_EQ(source.Read(&byte, 1), 0u) << "after the end, pieces of " << piece;
    EXPECT_FALSE(ferror(file));
    fclose(file);
  }
}

TEST(FileByteSource, ReadThatFailsEndsTheBytes) {
  ScopedTempDir dir;
  FILE* file = fopen(dir.File("out").c_str(), "wb");  // open for writing only
  ASSERT_NE(file, nullptr);
  cFileByteSource source(file);
  char buffer[16];
  EXPECT_EQ(source.Read(buffer, sizeof buffer), 0u);
  fclose(file);
}

TEST(FileByteSink, WritesEveryByteAsItIs) {
  ScopedTempDir dir;
  FILE* file = fopen(dir.File("out").c_str(), "wb");
  ASSERT_NE(file, nullptr);
  cFileByteSink sink(file);
  EXPECT_TRUE(sink.Write(kBytes.data(), 5));
  EXPECT_TRUE(sink.Write(kBytes.data() + 5, 0));
  EXPECT_TRUE(sink.Write(kBytes.data() + 5, kBytes.size() - 5));
  ASSERT_EQ(fclose(file), 0);
  EXPECT_EQ(ReadBytes(dir.File("out")), kBytes);
}

TEST(FileByteSink, WriteThatFailsIsFalseAndStaysOnTheStream) {
  ScopedTempDir dir;
  WriteBytes(dir.File("in"), "text");
  FILE* file = fopen(dir.File("in").c_str(), "rb");  // open for reading only
  ASSERT_NE(file, nullptr);
  setvbuf(file, nullptr, _IONBF, 0);  // as the filter mode's standard output
  cFileByteSink sink(file);
  EXPECT_FALSE(sink.Write("more", 4));
  EXPECT_TRUE(ferror(file));
  fclose(file);
  EXPECT_EQ(ReadBytes(dir.File("in")), "text");
}

TEST(ByteEndsWithoutStream, ReadNothingAndFailEveryWrite) {
  cFileByteSource source;
  char byte;
  EXPECT_EQ(source.Read(&byte, 1), 0u);
  cFileByteSink sink;
  EXPECT_FALSE(sink.Write("x", 1));
}

}  // namespace
