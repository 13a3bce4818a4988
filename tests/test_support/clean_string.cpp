// Cleans a document held in a string with an engine of its own, so that tests neither depend on
// nor disturb the tool's global engine.
#include "test_support/clean_string.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>

#include "markup/markup_filter.h"
#include "test_support/byte_ends.h"
#include "test_support/line_ends.h"
#include "test_support/temp_dir.h"

namespace {

constexpr size_t kNeverFull = SIZE_MAX;

// Gives engine the option words of options.
void SetOptions(cMarkupFilter& engine, const CleanOptions& options) {
  engine.SetCleanFlags(options.clean);
  engine.SetKeepFlags(options.keep);
  engine.SetFixFlags(options.fix);
}

// Cleans source handed over in pieces of at most piece bytes with engine (its reports dropped);
// what was written.
std::string CleanInPieces(cMarkupFilter& engine, const std::string& source, const CleanOptions& options,
                          size_t piece) {
  cStringSource bytes(source, piece);
  cFillingSink sink(kNeverFull);
  if (!engine.CleanBytes(bytes, sink, "dest.htm", options.kind)) return "<failed>";
  return sink.bytes;
}

}  // namespace

CleanResult CleanString(const std::string& source, const CleanOptions& options) {
  ScopedTempDir dir;
  std::string reportPath = dir.File("report.log");

  CleanResult result;
  FILE* report = fopen(reportPath.c_str(), "wb");
  {
    cMarkupFilter engine;
    SetOptions(engine, options);
    engine.SetReportStream(report);
    cStringSource bytes(source);
    cFillingSink sink(kNeverFull);
    result.cleaned = engine.CleanBytes(bytes, sink, "dest.htm", options.kind);
    result.output = sink.bytes;
  }
  if (report) fclose(report);
  result.report = ReadBytes(reportPath);
  if (!result.cleaned || source.size() > kLongestDocumentInPieces) return result;
  // One engine for every piece size, as a worker keeps one from file to file.
  cMarkupFilter engine;
  SetOptions(engine, options);
  for (size_t piece = 1; piece <= kLongestPieceChecked && piece < source.size(); ++piece)
    EXPECT_EQ(CleanInPieces(engine, source, options, piece), result.output) << "in pieces of " << piece;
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
  // EXPECT_EQ lets the remaining rows run after a failure. The fix word stays at its default of 0.
  for (const CleanCase& c : cases) EXPECT_EQ(CleanText(c.source, c.clean, c.keep), c.expected) << c.name;
}

OpenedEngine::OpenedEngine(const std::string& source, const CleanOptions& options)
    : source_(source), sink_(kNeverFull), report_(nullptr) {
  report_ = fopen(dir_.File("report.log").c_str(), "wb");
  SetOptions(engine_, options);
  engine_.SetReportStream(report_);
  EXPECT_TRUE(engine_.Begin(source_, sink_, "dest.htm"));
  engine_.Reset();
}

// The engine is closed before its report stream. The directory is the first member and so is
// destroyed last, after the engine.
OpenedEngine::~OpenedEngine() {
  engine_.Close();
  if (report_) fclose(report_);
}

std::string OpenedEngine::Output() {
  engine_.Close();
  return sink_.bytes;
}

std::string OpenedEngine::Report() {
  // The engine lets go of the stream before it is closed. Setting report_ to null then keeps the
  // destructor, or a second Report, from closing it twice.
  engine_.SetReportStream(nullptr);
  if (report_) fclose(report_);
  report_ = nullptr;
  return ReadBytes(dir_.File("report.log"));
}
