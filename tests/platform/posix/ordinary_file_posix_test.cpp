// Opening a file to be read whole on Linux: a named pipe is refused at once, never waited on; an
// entry opened as its listing showed it spares the status call, and whatever took its place since
// (a pipe, a link) is still found out before a byte of it is used.
#include "platform/ordinary_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "test_support/find_record.h"
#include "test_support/temp_dir.h"

namespace {

TEST(OrdinaryFilePosix, RefusesAPipeWithoutWaiting) {
  ScopedTempDir temp;
  ASSERT_EQ(mkfifo(temp.File("pipe.htm").c_str(), 0644), 0);
  BY_HANDLE_FILE_INFORMATION status;
  EXPECT_EQ(OpenOrdinaryFile(temp.File("pipe.htm").c_str(), status), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
  // Listed as what it is, it is refused the same way when opened.
  bool confirmed = false;
  EXPECT_EQ(OpenListedFile(temp.File("pipe.htm").c_str(), Found(temp.File("pipe.htm")), status,
                           confirmed),
            INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

// What stands at a listed name when it is opened, and what the open and the confirming status say.
TEST(OrdinaryFilePosix, AListedFileIsConfirmedWhateverTookItsPlace) {
  enum class Then { kSame, kPipe, kLink, kOtherFile };
  struct Case {
    const char* what;
    Then then;       // what is put at the name after the listing
    bool confirmed;  // the open asked for the status itself
    bool ordinary;   // ReadOrdinaryStatus takes what opened
  } cases[] = {
      {"the file listed", Then::kSame, false, true},
      {"a pipe put in its place", Then::kPipe, false, false},
      {"a link put in its place", Then::kLink, true, true},
      {"another file put in its place", Then::kOtherFile, false, true},
  };
  for (const Case& c : cases) {
    ScopedTempDir temp;
    const std::string page = temp.File("page.htm"), other = temp.File("other.htm");
    WriteBytes(page, "<p>listed\n");
    WriteBytes(other, "<p>the other one, longer\n");
    WIN32_FIND_DATA listed = Found(page);
    int put = 0;
    if (c.then != Then::kSame) put = remove(page.c_str());
    if (c.then == Then::kPipe) put |= mkfifo(page.c_str(), 0644);
    if (c.then == Then::kLink) put |= symlink(other.c_str(), page.c_str());
    if (c.then == Then::kOtherFile) put |= rename(other.c_str(), page.c_str());
    ASSERT_EQ(put, 0) << c.what;

    BY_HANDLE_FILE_INFORMATION status = {}, now = {};
    bool confirmed = !c.confirmed;
    HANDLE file = OpenListedFile(page.c_str(), listed, status, confirmed);
    ASSERT_NE(file, INVALID_HANDLE_VALUE) << c.what;
    EXPECT_EQ(confirmed, c.confirmed) << c.what;
    if (!c.confirmed) {
      // The listed status, as the listing gave it.
      EXPECT_EQ(status.nFileSizeLow, listed.nFileSizeLow) << c.what;
      EXPECT_EQ(CompareFileTime(&status.ftLastWriteTime, &listed.ftLastWriteTime), 0) << c.what;
    }
    // Nothing put there makes a read wait.
    char buffer[64];
    DWORD got = 0;
    ReadFile(file, buffer, sizeof buffer, &got, nullptr);
    EXPECT_EQ(ReadOrdinaryStatus(file, now), c.ordinary) << c.what;
    if (c.ordinary) {
      // The identity of the file that opened, as a handle of one's own has it.
      HANDLE own = CreateFileA(page.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
      ASSERT_NE(own, INVALID_HANDLE_VALUE) << c.what;
      BY_HANDLE_FILE_INFORMATION mine = {};
      EXPECT_TRUE(GetFileInformationByHandle(own, &mine));
      EXPECT_EQ(now.nFileIndexLow, mine.nFileIndexLow) << c.what;
      EXPECT_EQ(now.nFileIndexHigh, mine.nFileIndexHigh) << c.what;
      EXPECT_EQ(now.dwVolumeSerialNumber, mine.dwVolumeSerialNumber) << c.what;
      EXPECT_EQ(now.nFileSizeLow, mine.nFileSizeLow) << c.what;
      CloseHandle(own);
    } else {
      EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED)) << c.what;
    }
    CloseHandle(file);
  }
}

}  // namespace
