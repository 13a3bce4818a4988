// Opening a file to be read whole, on both targets: its status comes with the handle, and
// nothing but an ordinary file opens.
#include "platform/ordinary_file.h"

#include <gtest/gtest.h>

#include <string>

#include "test_support/temp_dir.h"

namespace {

// Checks OpenOrdinaryFile from both sides: a five-byte file opens with a status that matches what
// GetFileInformationByHandle reports for the same handle, while a directory or a missing path
// gives INVALID_HANDLE_VALUE and a specific last error. Each test works in its own temporary
// directory.
TEST(OrdinaryFile, OpensWithTheStatusTheHandleGives) {
  ScopedTempDir temp;
  WriteBytes(temp.File("page.htm"), "12345");
  BY_HANDLE_FILE_INFORMATION opened = {}, asked = {};
  HANDLE file = OpenOrdinaryFile(temp.File("page.htm").c_str(), opened);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  ASSERT_TRUE(GetFileInformationByHandle(file, &asked));
  EXPECT_EQ(opened.nFileSizeLow, 5u);
  EXPECT_EQ(opened.nFileSizeHigh, 0u);
  EXPECT_EQ(CompareFileTime(&opened.ftLastWriteTime, &asked.ftLastWriteTime), 0);
  EXPECT_EQ(opened.dwVolumeSerialNumber, asked.dwVolumeSerialNumber);
  EXPECT_EQ(opened.nFileIndexLow, asked.nFileIndexLow);
  EXPECT_EQ(opened.nFileIndexHigh, asked.nFileIndexHigh);
  EXPECT_EQ(opened.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, 0u);
  char bytes[8];
  DWORD got = 0;
  // The buffer has room for 8 bytes, so got has to come back as 5: the handle must be readable and
  // still stand at the start of the file.
  EXPECT_TRUE(ReadFile(file, bytes, sizeof bytes, &got, nullptr));
  EXPECT_EQ(std::string(bytes, got), "12345");
  EXPECT_TRUE(CloseHandle(file));
}

TEST(OrdinaryFile, RefusesWhatIsNoOrdinaryFile) {
  ScopedTempDir temp;
  ASSERT_TRUE(CreateDirectoryA(temp.File("dir").c_str(), nullptr));
  struct Case {
    const char* what;
    std::string path;
    DWORD error;  // the last error of the refusal
  };
  const Case cases[] = {
      {"directory", temp.File("dir"), ERROR_ACCESS_DENIED},
      {"missing file", temp.File("missing.htm"), ERROR_FILE_NOT_FOUND},
      {"missing directory", temp.File("none/page.htm"), ERROR_PATH_NOT_FOUND},
  };
  for (const Case& c : cases) {
    BY_HANDLE_FILE_INFORMATION status;
    // Reset for each case, so that a refusal which sets no error cannot pass on the code left by
    // the case before.
    SetLastError(ERROR_SUCCESS);
    EXPECT_EQ(OpenOrdinaryFile(c.path.c_str(), status), INVALID_HANDLE_VALUE) << c.what;
    EXPECT_EQ(GetLastError(), c.error) << c.what;
  }
}

}  // namespace
