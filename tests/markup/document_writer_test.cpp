// Block writes of a document: the same characters, collected through buffers of every size, give
// the same bytes with CR LF line ends; a sink that fails at any write ends the writing there and
// the failure is reported.
#include "markup/document_writer.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

namespace {

// Keeps what it is given; the write numbered failAt (from 1) and every later one fail.
class cRecordingSink : public cByteSink {
 public:
  explicit cRecordingSink(int failAt = 0) : failAt_(failAt) {}
  bool Write(const char* data, size_t size) override {
    ++writes;
    if (failAt_ != 0 && writes >= failAt_) {
      errno = ENOSPC;
      return false;
    }
    bytes.append(data, size);
    return true;
  }
  std::string bytes;  // everything written
  int writes = 0;     // calls of Write, failed ones included

 private:
  int failAt_;  // the first write to fail; 0 for none
};

// Writes text with Put for the odd characters and PutSpan for runs, as the engine mixes them.
void WriteMixed(cDocumentWriter& writer, const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    if (i % 3 == 0) {
      writer.Put(text[i++]);
    } else {
      size_t run = std::min<size_t>(i % 7 + 1, text.size() - i);
      writer.PutSpan(text.data() + i, run);
      i += run;
    }
  }
}

std::string Translated(const std::string& text) {
  std::string bytes;
  for (char c : text) bytes += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return bytes;
}

std::string SampleText() {
  std::string text;
  for (int i = 0; i < 3000; ++i) text += i % 9 == 0 ? "\n" : i % 13 == 0 ? "\r" : "y";
  return text + "\n\n";
}

TEST(DocumentWriter, TranslatesLineEndsThroughEveryBufferSize) {
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"no line end", "abc"},
      {"only line ends", "\n\n\n"},
      {"a cr is written as it is", "a\r\nb\r"},
      {"long", SampleText()},
  };
  for (const Case& c : cases) {
    for (size_t bufferSize : {1u, 2u, 3u, 8u, 4096u, 65536u}) {
      cRecordingSink sink;
      cDocumentWriter writer(bufferSize);
      ASSERT_TRUE(writer.Allocate());
      writer.Start(&sink);
      WriteMixed(writer, c.text);
      EXPECT_EQ(writer.Flush(), 0) << c.name;
      EXPECT_EQ(sink.bytes, Translated(c.text)) << c.name << ", buffer " << bufferSize;
    }
  }
}

TEST(DocumentWriter, SinkFailingAtEveryWriteIsReportedAndEndsTheWriting) {
  const std::string text = SampleText();
  const size_t kBufferSize = 256;
  cRecordingSink whole;
  cDocumentWriter counter(kBufferSize);
  ASSERT_TRUE(counter.Allocate());
  counter.Start(&whole);
  WriteMixed(counter, text);
  ASSERT_EQ(counter.Flush(), 0);
  ASSERT_GT(whole.writes, 5);

  for (int failAt = 1; failAt <= whole.writes; ++failAt) {
    cRecordingSink sink(failAt);
    cDocumentWriter writer(kBufferSize);
    ASSERT_TRUE(writer.Allocate());
    writer.Start(&sink);
    WriteMixed(writer, text);
    EXPECT_EQ(writer.Flush(), ENOSPC) << "failing write " << failAt;
    EXPECT_EQ(writer.Flush(), ENOSPC) << "the failure stays for the document";
    EXPECT_EQ(sink.writes, failAt) << "nothing is written after the failure";
    EXPECT_EQ(sink.bytes, whole.bytes.substr(0, sink.bytes.size())) << "what was written is whole";
    EXPECT_LT(sink.bytes.size(), whole.bytes.size());

    // The next document starts clean.
    cRecordingSink next;
    writer.Start(&next);
    writer.Put('\n');
    EXPECT_EQ(writer.Flush(), 0);
    EXPECT_EQ(next.bytes, "\r\n");
  }
}

// UTF-8 collected for a UTF-16 document is written as units after the mark, whatever the edges
// cut; a trailing byte follows as it is.
TEST(DocumentWriter, EncodesUtf16ThroughEveryBufferSize) {
  struct Case {
    const char* name;
    DocumentEncoding encoding;
    std::string text;
    int trailingByte;
    std::string bytes;
  } cases[] = {
      {"empty document keeps its mark", DocumentEncoding::kUtf16Le, "", cDocumentWriter::kNoTrailingByte, "\xFF\xFE"},
      {"line ends in units", DocumentEncoding::kUtf16Le, "a\nb", cDocumentWriter::kNoTrailingByte,
       std::string("\xFF\xFE" "a\0\r\0\n\0b\0", 10)},
      {"big-endian sequences", DocumentEncoding::kUtf16Be, "\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80\xED\xA0\x80",
       cDocumentWriter::kNoTrailingByte, std::string("\xFE\xFF\0\xE4\x20\xAC\xD8\x3D\xDE\x00\xD8\x00", 12)},
      {"trailing byte", DocumentEncoding::kUtf16Be, "x", 'q', std::string("\xFE\xFF\0xq", 5)},
      {"utf-32 is written as bytes", DocumentEncoding::kUtf32, "a\n", cDocumentWriter::kNoTrailingByte, "a\r\n"},
  };
  for (const Case& c : cases) {
    for (size_t bufferSize : {1u, 4u, 5u, 7u, 65536u}) {
      cRecordingSink sink;
      cDocumentWriter writer(bufferSize);
      ASSERT_TRUE(writer.Allocate());
      writer.Start(&sink, c.encoding);
      WriteMixed(writer, c.text);
      EXPECT_EQ(writer.Flush(c.trailingByte), 0) << c.name;
      EXPECT_EQ(writer.Flush(), 0) << c.name;
      EXPECT_EQ(sink.bytes, c.bytes) << c.name << ", buffer " << bufferSize;
    }
  }
}

TEST(DocumentWriter, NothingIsWrittenWithoutASinkOrAfterStop) {
  cRecordingSink sink;
  cDocumentWriter writer(4);
  ASSERT_TRUE(writer.Allocate());
  writer.Start(&sink);
  writer.PutSpan("abc", 3);
  writer.Stop();  // what was collected is dropped
  writer.Put('x');
  EXPECT_EQ(writer.Flush(), 0);
  EXPECT_EQ(sink.writes, 0);
}

}  // namespace
