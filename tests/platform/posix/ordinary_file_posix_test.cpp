// Opening a file to be read whole on Linux: a named pipe is refused at once, never waited on.
#include "platform/ordinary_file.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "test_support/temp_dir.h"

namespace {

TEST(OrdinaryFilePosix, RefusesAPipeWithoutWaiting) {
  ScopedTempDir temp;
  ASSERT_EQ(mkfifo(temp.File("pipe.htm").c_str(), 0644), 0);
  BY_HANDLE_FILE_INFORMATION status;
  EXPECT_EQ(OpenOrdinaryFile(temp.File("pipe.htm").c_str(), status), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

}  // namespace
