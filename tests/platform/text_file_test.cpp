// Text-mode files read and write alike on both targets.
#include "platform/text_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "test_support/temp_dir.h"

namespace {

std::string ReadAllText(const std::string& path) {
  FILE* stream = OpenTextFile(path.c_str(), "rt");
  EXPECT_NE(stream, nullptr);
  std::string text;
  for (int c; (c = fgetc(stream)) != EOF;) text += static_cast<char>(c);
  fclose(stream);
  return text;
}

// The Windows runtime's own text mode would fold CR LF and end the input at a Ctrl-Z byte.
TEST(TextFile, ReadingGivesTheBytesAsTheyAreCtrlZToo) {
  struct Case {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"crlf", "a\r\nb\r\n"},
      {"lone cr", "a\rb"},
      {"cr cr lf", "a\r\r\nb"},
      {"cr at end", "a\r"},
      {"ctrl-z is a byte", std::string("a\x1A" "b\r\n", 5)},
      {"empty", ""},
  };
  ScopedTempDir dir;
  for (const Case& c : cases) {
    std::string path = dir.File("in.txt");
    WriteBytes(path, c.bytes);
    EXPECT_EQ(ReadAllText(path), c.bytes) << c.name;
  }
}

TEST(TextFile, WritingTurnsEveryLfIntoCrLf) {
  ScopedTempDir dir;
  std::string path = dir.File("out.txt");
  FILE* stream = OpenTextFile(path.c_str(), "wt");
  ASSERT_NE(stream, nullptr);
  fprintf(stream, "one\ntwo\n\n%s", "\x1A" "end");
  ASSERT_EQ(fclose(stream), 0);
  EXPECT_EQ(ReadBytes(path), "one\r\ntwo\r\n\r\n\x1A" "end");

  stream = OpenTextFile(path.c_str(), "at");
  ASSERT_NE(stream, nullptr);
  fputs("\nmore\n", stream);
  fclose(stream);
  EXPECT_EQ(ReadBytes(path), "one\r\ntwo\r\n\r\n\x1A" "end\r\nmore\r\n");
}

TEST(TextFile, ByteWriterKeepsLineEndsAsTheyAre) {
  ScopedTempDir dir;
  std::string path = dir.File("out.bin");
  WriteBytes(path, "old contents that are longer");
  FILE* stream = OpenTextFile(path.c_str(), "wb");
  ASSERT_NE(stream, nullptr);
  fputs("one\ntwo\r\n\x1A", stream);
  ASSERT_EQ(fclose(stream), 0);
  EXPECT_EQ(ReadBytes(path), "one\ntwo\r\n\x1A");
}

TEST(TextFile, LongOutputCrossesBufferBoundaries) {
  ScopedTempDir dir;
  std::string path = dir.File("long.txt");
  FILE* stream = OpenTextFile(path.c_str(), "wt");
  ASSERT_NE(stream, nullptr);
  std::string expected;
  for (int i = 0; i < 100000; ++i) {
    fputc(i % 7 == 0 ? '\n' : 'x', stream);
    expected += i % 7 == 0 ? "\r\n" : "x";
  }
  fclose(stream);
  EXPECT_EQ(ReadBytes(path), expected);
  EXPECT_EQ(ReadAllText(path), expected);
}

// A full disk: writes fail while the buffer drains and in the final flush. The error must
// reach the stream's error flag (and the final flush's result), so that callers can tell a cut
// file from a whole one. Whether fclose then reports it differs between runtimes; Wine's does not.
TEST(TextFile, WriteErrorsOnAFullDiskReachTheStream) {
  const char* const kFullDevice = "/dev/full";
  struct Case {
    size_t length;    // bytes written before the flush
    bool flushFails;  // false where the failed writes emptied the buffer already
  } cases[] = {{200000, false}, {7, true}};
  std::string text(200000, 'x');
  for (size_t i = 0; i < text.size(); i += 50) text[i] = '\n';
  for (const char* mode : {"wt", "at"}) {
    FILE* probe = OpenTextFile(kFullDevice, mode);
    if (!probe) GTEST_SKIP() << kFullDevice << " cannot be opened here";
    fclose(probe);
    for (const Case& c : cases) {
      FILE* stream = OpenTextFile(kFullDevice, mode);
      ASSERT_NE(stream, nullptr);
      fwrite(text.data(), 1, c.length, stream);
      int flushed = fflush(stream);
      if (c.flushFails) {
        EXPECT_EQ(flushed, EOF) << mode << ": the final flush failed";
      }
      EXPECT_NE(ferror(stream), 0) << mode << ", " << c.length << " bytes";
      fclose(stream);
    }
  }
}

TEST(TextFile, MissingFileCannotBeOpened) {
  ScopedTempDir dir;
  EXPECT_EQ(OpenTextFile(dir.File("missing/x.txt").c_str(), "rt"), nullptr);
  EXPECT_EQ(OpenTextFile(dir.File("missing/x.txt").c_str(), "wt"), nullptr);
}

}  // namespace
