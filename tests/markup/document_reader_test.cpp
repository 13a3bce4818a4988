// Block reads of a document: the same bytes, handed over in pieces of every size and read through
// buffers of every size, give the same characters, a CR LF pair split at an edge included.
#include "markup/document_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "test_support/byte_ends.h"
#include "test_support/line_ends.h"

namespace {

// Every character the reader gives for bytes.
std::string ReadAll(const std::string& bytes, size_t bufferSize, size_t piece) {
  // The source gives at most piece bytes a call and the reader blocks them by bufferSize, so the
  // two sizes move the edges independently of each other.
  cStringSource source(bytes, piece);
  cDocumentReader reader(bufferSize);
  // A failed allocation is only recorded here; the loop below still ends, because a reader without
  // a buffer gives EOF at once.
  EXPECT_TRUE(reader.Allocate());
  reader.Start(&source);
  std::string text;
  // The character stays an int until it has been compared, so that the byte 0xFF in the cases
  // below is not taken for EOF.
  for (int c; (c = reader.Get()) != EOF;) text += static_cast<char>(c);
  EXPECT_EQ(reader.Get(), EOF) << "the end stays the end";
  return text;
}

TEST(DocumentReader, FoldsCrLfAcrossEveryBlockEdge) {
  // Bytes that hold a NUL are built with an explicit length, since a plain literal would end at
  // the NUL.
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
  } cases[] = {
      {"crlf", "a\r\nb\r\n", "a\nb\n"},
      {"lone cr kept", "a\rb", "a\rb"},
      {"cr cr lf", "a\r\r\nb", "a\r\nb"},
      {"lf cr", "a\n\rb", "a\n\rb"},
      {"cr at the end", "a\r", "a\r"},
      {"only a cr", "\r", "\r"},
      {"crlf runs", "\r\n\r\n\r\r\n\n", "\n\n\r\n\n"},
      {"ctrl-z and nul are bytes", std::string("a\x1A\0b\r\n", 6), std::string("a\x1A\0b\n", 5)},
      {"bytes beyond ascii", "\xE4\r\n\xFF\r", "\xE4\n\xFF\r"},
      {"empty", "", ""},
  };
  for (const Case& c : cases) {
    // A buffer of one byte can never hold a CR and its LF together, so every pair is split there.
    for (size_t bufferSize : {1u, 2u, 3u, 4u, 7u, 65536u}) {
      for (size_t piece : {1u, 2u, 3u, 5u, 100u}) {
        EXPECT_EQ(ReadAll(c.bytes, bufferSize, piece), c.text)
            << c.name << ", buffer " << bufferSize << ", pieces of " << piece;
      }
    }
  }
}

TEST(DocumentReader, LongDocumentReadsTheSameThroughEveryBufferSize) {
  std::string bytes;
  // The pattern puts line ends next to each other too: i = 14 gives a lone CR and i = 15 a CR LF,
  // and "\r\r\n" must fold to "\r\n".
  for (int i = 0; i < 20000; ++i) bytes += i % 5 == 0 ? "\r\n" : i % 7 == 0 ? "\r" : i % 11 == 0 ? "\n" : "x";
  std::string text = FoldLineEnds(bytes);
  for (size_t bufferSize : {2u, 3u, 4096u, 65536u})
    EXPECT_EQ(ReadAll(bytes, bufferSize, 4093), text) << bufferSize;
}

// A UTF-16 document is decoded whatever the edges cut: units, surrogate pairs, CR LF pairs.
TEST(DocumentReader, DecodesUtf16AcrossEveryBlockEdge) {
  // trailingByte is the last byte of a document whose units do not come out even: after the mark,
  // "x\0\r\0y" gives x, a CR and the left-over 'y'.
  struct Case {
    const char* name;
    std::string bytes;
    std::string text;
    int trailingByte;
  } cases[] = {
      {"little-endian", std::string("\xFF\xFE" "a\0\r\0\n\0\xE4\0", 10), "a\n\xC3\xA4", cDocumentReader::kNoTrailingByte},
      {"big-endian", std::string("\xFE\xFF\0a\0\r\0\r\0\n\x20\xAC", 12), "a\r\n\xE2\x82\xAC", cDocumentReader::kNoTrailingByte},
      {"surrogate pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80", cDocumentReader::kNoTrailingByte},
      {"unpaired at the end", std::string("\xFF\xFE\x3D\xD8", 4), "\xED\xA0\xBD", cDocumentReader::kNoTrailingByte},
      {"odd byte", std::string("\xFF\xFEx\0\r\0y", 7), "x\r", 'y'},
      {"mark only", "\xFF\xFE", "", cDocumentReader::kNoTrailingByte},
      {"mark and one byte", "\xFE\xFFz", "", 'z'},
      {"utf-32 is read as bytes", std::string("\xFF\xFE\0\0a\0\0\0", 8), std::string("\xFF\xFE\0\0a\0\0\0", 8), cDocumentReader::kNoTrailingByte},
  };
  for (const Case& c : cases) {
    for (size_t bufferSize : {1u, 4u, 5u, 7u, 65536u}) {
      for (size_t piece : {1u, 2u, 3u, 100u}) {
        cStringSource source(c.bytes, piece);
        cDocumentReader reader(bufferSize);
        ASSERT_TRUE(reader.Allocate());
        reader.Start(&source);
        std::string text;
        for (int ch; (ch = reader.Get()) != EOF;) text += static_cast<char>(ch);
        EXPECT_EQ(text, c.text) << c.name << ", buffer " << bufferSize << ", pieces of " << piece;
        // The trailing byte is asked for after EOF, since before the end a single byte may still
        // be the first half of a unit.
        EXPECT_EQ(reader.TrailingByte(), c.trailingByte) << c.name << ", buffer " << bufferSize;
      }
    }
  }
}

TEST(DocumentReader, NothingToReadBetweenDocumentsOrWithoutABuffer) {
  cDocumentReader reader(16);
  cStringSource unbuffered("text", 4);
  reader.Start(&unbuffered);
  EXPECT_EQ(reader.Get(), EOF) << "no buffer allocated";

  ASSERT_TRUE(reader.Allocate());
  // 'b' and the CR are still unread when Stop comes, so anything kept would show up ahead of the
  // second document's line end.
  cStringSource first("ab\r", 16);
  reader.Start(&first);
  EXPECT_EQ(reader.Get(), 'a');
  reader.Stop();
  EXPECT_EQ(reader.Get(), EOF);
  cStringSource second("\ncd", 16);
  // The buffer outlives Stop: a second Start needs no new Allocate.
  reader.Start(&second);
  EXPECT_EQ(reader.Get(), '\n') << "nothing of the last document is left over";
  EXPECT_EQ(reader.Get(), 'c');
}

}  // namespace
