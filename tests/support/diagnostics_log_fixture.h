// A diagnostics log of its own in a scoped temporary directory for each test, and its text
// with the CR LF line ends folded to LF.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "support/diagnostics_log.h"
#include "test_support/line_ends.h"
#include "test_support/temp_dir.h"

// text with the log's CR LF line ends read as LF.
inline std::string Unix(const std::string& text) { return FoldLineEnds(text); }

class DiagnosticsLogTest : public ::testing::Test {
 protected:
  void TearDown() override { CloseDiagnosticsLog(); }

  void Open() { OpenDiagnosticsLogIn(dir.Path().c_str(), "Quillet", "Test banner"); }
  std::string LogPath() const { return dir.File("Quillet.log"); }
  std::string BackupPath() const { return dir.File("Quillet.bak"); }

  // The log's text with line ends folded; "<missing>" when there is no log.
  std::string LogText() const { return Unix(ReadBytes(LogPath())); }

  // The text of the log after the last header (the entries and closing lines of this run).
  std::string Entries() const {
    std::string text = LogText();
    const std::string opened = "Diagnostics log file opened on ";
    size_t at = text.rfind(opened);
    if (at == std::string::npos) return text;
    return text.substr(text.find('\n', at) + 1);
  }

  ScopedTempDir dir;
};
