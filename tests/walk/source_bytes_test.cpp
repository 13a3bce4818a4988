// The source's bytes for the engine: every byte in order however much the engine asks for at a
// time (never more than a read's worth from the system), after a look ahead or not; and a read
// that fails ends the bytes as a failure, never as the end of a complete file.
#include "walk/source_bytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "test_support/temp_dir.h"

namespace {

// The bytes of size n, each telling its place.
std::string Bytes(size_t n) {
  std::string bytes(n, '\0');
  for (size_t i = 0; i < n; ++i) bytes[i] = static_cast<char>('a' + i % 23);
  return bytes;
}

TEST(SourceBytes, EveryByteInOrderInReadsOfAnySize) {
  const size_t most = cSourceBytes::kMostPerRead;
  const size_t sizes[] = {0, 1, 4095, most - 1, most, most + 1, 3 * most + 7};
  const size_t asks[] = {1, 7, 4096, most - 1, most, most + 1, 5 * most};
  ScopedTempDir temp;
  for (size_t size : sizes) {
    const std::string path = temp.File("page" + std::to_string(size) + ".htm");
    WriteBytes(path, Bytes(size));
    for (size_t ask : asks) {
      if (size > 10000 && ask < 4000) continue;  // long enough already in bigger reads
      for (bool ahead : {false, true}) {
        cSourceFile file;
        ASSERT_TRUE(file.Open(path.c_str()));
        if (ahead) {
          ASSERT_TRUE(file.ReadFirstBlock());  // the look at the source comes first
        }
        cSourceBytes source(file);
        std::vector<char> buffer(ask);
        std::string all;
        size_t got;
        while ((got = source.Read(buffer.data(), ask)) > 0) {
          EXPECT_LE(got, most) << "one read of the system at most";
          all.append(buffer.data(), got);
        }
        EXPECT_EQ(all, Bytes(size)) << size << " bytes in reads of " << ask
                                    << (ahead ? ", read ahead" : "");
        EXPECT_FALSE(source.Failed());
        EXPECT_EQ(source.Read(buffer.data(), ask), 0u) << "the end stays the end";
      }
    }
  }
}

// A source whose handle is gone part way fails as a read error does: the engine sees the bytes
// end, and the failure stays, so that the cut-short result is never taken for the whole file.
TEST(SourceBytes, AReadThatFailsEndsTheBytesAsAFailure) {
  const size_t most = cSourceBytes::kMostPerRead;
  ScopedTempDir temp;
  const std::string path = temp.File("page.htm");
  WriteBytes(path, Bytes(3 * most));
  for (size_t before : {size_t(0), most}) {
    cSourceFile file;
    ASSERT_TRUE(file.Open(path.c_str()));
    cSourceBytes source(file);
    std::vector<char> buffer(most);
    if (before > 0) {
      ASSERT_EQ(source.Read(buffer.data(), before), before);
    }
    file.Close();
    EXPECT_EQ(source.Read(buffer.data(), most), 0u) << "after " << before << " bytes";
    EXPECT_TRUE(source.Failed()) << "after " << before << " bytes";
    EXPECT_EQ(source.Read(buffer.data(), most), 0u);
    EXPECT_TRUE(source.Failed());
  }
}

}  // namespace
