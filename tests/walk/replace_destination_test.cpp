// A whole write's stamp: the destination of a source written while it was read, cleaned or
// copied, is one tick older than the source was when opened, so that the next /U run takes it up
// again; an unchanged source gives its own time.
#include "walk/replace_destination.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "markup/markup_filter.h"
#include "test_support/temp_dir.h"
#include "walk/file_identity.h"
#include "walk/source_file.h"

namespace {

// 2020-01-01 as a file time.
constexpr unsigned long long kOpenedTime = 132223104000000000ULL;

FILETIME AsFileTime(unsigned long long ticks) {
  FILETIME time;
  time.dwLowDateTime = static_cast<DWORD>(ticks & 0xFFFFFFFFu);
  time.dwHighDateTime = static_cast<DWORD>(ticks >> 32);
  return time;
}

unsigned long long TicksOf(const FILETIME& time) {
  return (static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

void SetWriteTime(const std::string& path, unsigned long long ticks) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  ASSERT_NE(file, INVALID_HANDLE_VALUE) << path;
  FILETIME time = AsFileTime(ticks);
  EXPECT_TRUE(SetFileTime(file, nullptr, nullptr, &time)) << path;
  CloseHandle(file);
}

unsigned long long WriteTicksOf(const std::string& path) {
  BY_HANDLE_FILE_INFORMATION status = {};
  EXPECT_TRUE(QueryFileStatus(path.c_str(), status)) << path;
  return TicksOf(status.ftLastWriteTime);
}

enum class Change { kNone, kRetimed, kGrown };

TEST(ReplaceDestination, ASourceWrittenWhileReadGetsItsDestinationOneTickOlder) {
  const struct Case {
    const char* what;
    bool copy;      // copied byte for byte, else cleaned
    Change change;  // what happened to the source after it was opened
  } cases[] = {
      {"cleaned, unchanged", false, Change::kNone},
      {"cleaned, written with a new time", false, Change::kRetimed},
      {"cleaned, grown under the same time", false, Change::kGrown},
      {"copied, unchanged", true, Change::kNone},
      {"copied, written with a new time", true, Change::kRetimed},
      {"copied, grown under the same time", true, Change::kGrown},
  };
  for (const Case& c : cases) {
    ScopedTempDir temp;
    std::string source = temp.File("page.htm"), destination = temp.File("out.htm");
    WriteBytes(source, "<P>one</P>");
    SetWriteTime(source, kOpenedTime);
    DestinationWrite write;
    write.source = source.c_str();
    write.destination = destination.c_str();
    write.opened.reset(new cSourceFile);
    ASSERT_TRUE(write.opened->Open(source.c_str())) << c.what;
    if (c.change == Change::kRetimed) SetWriteTime(source, kOpenedTime + 10000000);
    if (c.change == Change::kGrown) {
      WriteBytes(source, "<P>one</P><P>two</P>");
      SetWriteTime(source, kOpenedTime);
    }
    WrittenSizes sizes;
    bool done;
    if (c.copy) {
      DWORD error = ERROR_SUCCESS;
      done = CopyIntoDestination(std::move(write), sizes, error);
    } else {
      cMarkupFilter engine;
      done = CleanIntoDestination(engine, DocumentKind::kHtml, std::move(write), sizes);
    }
    ASSERT_TRUE(done) << c.what;
    unsigned long long expected = c.change == Change::kNone ? kOpenedTime : kOpenedTime - 1;
    EXPECT_EQ(WriteTicksOf(destination), expected) << c.what;
  }
}

}  // namespace
