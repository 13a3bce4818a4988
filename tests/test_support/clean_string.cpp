// Cleans a document held in a string with an engine of its own, so that tests neither depend on
// nor disturb the tool's global engine.
#include "test_support/clean_string.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "markup/markup_filter.h"
#include "test_support/line_ends.h"
#include "test_support/temp_dir.h"

CleanResult CleanString(const std::string& source, const CleanOptions& options) {
  ScopedTempDir dir;
  std::string sourcePath = dir.File("source.htm");
  std::string destPath = dir.File("dest.htm");
  std::string reportPath = dir.File("report.log");
  WriteBytes(sourcePath, source);

  CleanResult result;
  FILE* report = fopen(reportPath.c_str(), "wb");
  {
    cMarkupFilter engine;
    engine.SetCleanFlags(options.clean);
    engine.SetKeepFlags(options.keep);
    engine.SetFixFlags(options.fix);
    engine.SetReportStream(report);
    result.cleaned = engine.CleanFile("source.htm", sourcePath.c_str(), destPath.c_str(), options.kind);
  }
  if (report) fclose(report);
  result.output = ReadBytes(destPath);
  result.report = ReadBytes(reportPath);
  return result;
}

std::string CleanText(const std::string& source, uint32_t clean, uint32_t keep, uint32_t fix) {
  CleanOptions options;
  options.clean = clean;
  options.keep = keep;
  options.fix = fix;
  CleanResult result = CleanString(source, options);
  if (!result.cleaned) return "<failed>";
  return FoldLineEnds(result.output);
}

void ExpectCleanCases(const std::vector<CleanCase>& cases) {
  for (const CleanCase& c : cases) EXPECT_EQ(CleanText(c.source, c.clean, c.keep), c.expected) << c.name;
}

OpenedEngine::OpenedEngine(const std::string& source, const CleanOptions& options) : report_(nullptr) {
  WriteBytes(dir_.File("source.htm"), source);
  report_ = fopen(dir_.File("report.log").c_str(), "wb");
  engine_.SetCleanFlags(options.clean);
  engine_.SetKeepFlags(options.keep);
  engine_.SetFixFlags(options.fix);
  engine_.SetReportStream(report_);
  EXPECT_TRUE(engine_.Open(dir_.File("source.htm").c_str(), dir_.File("dest.htm").c_str()));
  engine_.Reset();
}

OpenedEngine::~OpenedEngine() {
  engine_.Close();
  if (report_) fclose(report_);
}

std::string OpenedEngine::Output() {
  engine_.Close();
  return ReadBytes(dir_.File("dest.htm"));
}

std::string OpenedEngine::Report() {
  engine_.SetReportStream(nullptr);
  if (report_) fclose(report_);
  report_ = nullptr;
  return ReadBytes(dir_.File("report.log"));
}
