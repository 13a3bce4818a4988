// The report's figures stay bounded however many files a run has, and the page escapes
// every text of the run.
#include "app/run_report.h"

#include <gtest/gtest.h>

#include <string>

#include "app/report_page.h"

namespace {

FileRecord Cleaned(const char* source, const char* relative, uint64_t in, uint64_t out) {
  FileRecord file;
  file.outcome = FileOutcome::kCleaned;
  file.source = source;
  file.relative = relative;
  file.sourceSize = in;
  file.resultSize = out;
  return file;
}

TEST(RunReport, KeepsTheTwentyFilesThatSavedMostInOrder) {
  cRunReport report;
  report.BeginInput("site", "/O:out");
  for (int i = 0; i < 500; ++i) {
    std::string name = "site/f" + std::to_string(i);
    // Savings 0..499, met in a scrambled order.
    int saved = (i * 137) % 500;
    report.FileFinished(Cleaned(name.c_str(), "", 1000, 1000 - saved));
  }
  std::vector<cRunReport::FileSaving> top = report.TopFiles();
  ASSERT_EQ(top.size(), cRunReport::kTopFiles);
  for (size_t i = 0; i < top.size(); ++i)
    EXPECT_EQ(BytesSaved(top[i].bytesIn, top[i].bytesOut), 499 - static_cast<int64_t>(i));
  EXPECT_EQ(report.totals().cleaned, 500u);
  EXPECT_EQ(report.totals().bytesIn, 500000u);
}

TEST(RunReport, GroupsFilesByInputAndFirstLevelDirectory) {
  cRunReport report;
  report.BeginInput("site", "/O:out");
  report.FileFinished(Cleaned("site/a.htm", "", 100, 50));
  report.FileFinished(Cleaned("site/docs/b.htm", "docs", 100, 90));
  report.FileFinished(Cleaned("site/docs/deep/c.htm", "docs/deep", 100, 80));
  report.FileFinished(Cleaned("site/img\\d.htm", "img\\x", 10, 10));
  report.BeginInput("other/", "/O:out /S");
  report.FileFinished(Cleaned("other/e.htm", "", 100, 99));
  std::vector<cRunReport::Directory> directories = report.LargestDirectories(20);
  ASSERT_EQ(directories.size(), 4u);
  EXPECT_EQ(directories[0].name, "site");
  EXPECT_EQ(directories[1].name, "site/docs");
  EXPECT_EQ(directories[1].files, 2u);
  EXPECT_EQ(BytesSaved(directories[1].bytesIn, directories[1].bytesOut), 30);
  EXPECT_EQ(directories[2].name, "other/");
  EXPECT_EQ(directories[3].name, "site/img");
}

TEST(RunReport, DirectoriesPastTheLimitCountAsOne) {
  cRunReport report;
  report.BeginInput("site", "");
  for (size_t i = 0; i < cRunReport::kMaxDirectories + 10; ++i) {
    std::string relative = "d" + std::to_string(i);
    report.FileFinished(Cleaned("x", relative.c_str(), 10, 5));
  }
  std::vector<cRunReport::Directory> all = report.LargestDirectories(100000);
  ASSERT_EQ(all.size(), cRunReport::kMaxDirectories + 1);
  bool foundOther = false;
  for (const cRunReport::Directory& d : all)
    if (d.name == "(other directories)") foundOther = d.files == 10;
  EXPECT_TRUE(foundOther);
}

TEST(RunReport, ListsTheFirstFailuresAndCountsTheRest) {
  cRunReport report;
  report.BeginInput("site", "");
  report.PathMissing("nothing");
  FileRecord failed;
  failed.outcome = FileOutcome::kFailed;
  failed.source = "site/x.htm";
  failed.reason = "cannot copy to out/x.htm: No space left on device";
  for (size_t i = 0; i < cRunReport::kMaxFailures + 5; ++i) report.FileFinished(failed);
  EXPECT_EQ(report.failures().size(), cRunReport::kMaxFailures);
  EXPECT_EQ(report.failuresNotListed(), 6u);
  EXPECT_EQ(report.failures()[0].reason, "no such file or directory");
  EXPECT_EQ(report.totals().failed, cRunReport::kMaxFailures + 5);
  EXPECT_EQ(report.totals().pathsMissing, 1u);
}

TEST(RunReport, CountsEngineReportsAndSkipsByKindWithTheirFirstFiles) {
  cRunReport report;
  report.BeginInput("site", "");
  for (int i = 0; i < 8; ++i) {
    std::string name = "site/p" + std::to_string(i) + ".htm";
    FileRecord file = Cleaned(name.c_str(), "", 10, 10);
    file.reports.Add("FIX: Added ALT=\"\" for <IMG SRC=%s>");
    file.reports.Add("FIX: Added ALT=\"\" for <IMG SRC=%s>");
    report.FileFinished(file);
  }
  FileRecord dotted;
  dotted.outcome = FileOutcome::kExcluded;
  dotted.source = "site/.htaccess";
  dotted.reason = "excluded (dotted name)";
  report.FileFinished(dotted);
  ASSERT_EQ(report.kinds().size(), 2u);
  EXPECT_EQ(report.kinds()[0].text, "FIX: Added ALT=\"\" for <IMG SRC=\xE2\x80\xA6>");
  EXPECT_EQ(report.kinds()[0].count, 16u);
  EXPECT_EQ(report.kinds()[0].files.size(), cRunReport::kFilesPerKind);
  EXPECT_FALSE(report.kinds()[1].fromEngine);
  EXPECT_EQ(report.kinds()[1].count, 1u);
}

TEST(RunReport, KindsPastTheLimitShareTheLastPlace) {
  cRunReport report;
  for (size_t i = 0; i < cRunReport::kMaxKinds + 20; ++i) {
    std::string reason = "reason " + std::to_string(i);
    FileRecord file;
    file.outcome = FileOutcome::kSkipped;
    file.source = "f";
    file.reason = reason.c_str();
    report.FileFinished(file);
  }
  ASSERT_EQ(report.kinds().size(), cRunReport::kMaxKinds);
  EXPECT_EQ(report.kinds().back().text, "(other kinds)");
  EXPECT_EQ(report.kinds().back().count, 21u);
}

TEST(ReportPage, EscapesEveryTextOfTheRun) {
  cRunReport report;
  report.BeginInput("<i>in</i>", "/O:\"out\" & 'more'");
  report.FileFinished(Cleaned("<img src=x onerror=alert(1)>.htm", "", 10, 5));
  FileRecord failed;
  failed.outcome = FileOutcome::kFailed;
  failed.source = "<script>a</script>";
  failed.reason = "<b>why</b>";
  report.FileFinished(failed);
  ReportFacts facts;
  facts.commandLine = "<svg onload=x>";
  std::string page = RenderReportPage(report, facts);
  for (const char* raw : {"<img", "<script", "<b>", "<i>", "<svg onload", "\"out\""})
    EXPECT_EQ(page.find(raw), std::string::npos) << raw;
  EXPECT_NE(page.find("&lt;img src=x onerror=alert(1)&gt;.htm"), std::string::npos);
  EXPECT_NE(page.find("/O:&quot;out&quot; &amp; &#39;more&#39;"), std::string::npos);
  EXPECT_NE(page.find("default-src 'none'"), std::string::npos);
}

// A page whose cleaned files were only looked at says so above its figures; a real run's not.
TEST(ReportPage, SaysADryRunBeforeItsFigures) {
  for (bool dryRun : {false, true}) {
    SCOPED_TRACE(dryRun ? "dry run" : "real run");
    cRunReport report;
    report.BeginInput("site", "/O:out");
    report.BeginInput("more", "/O:out --dry-run", dryRun);
    report.FileFinished(Cleaned("more/a.html", "", 0, 0));
    std::string page = RenderReportPage(report, ReportFacts());
    size_t said = page.find("Dry run: nothing was written.");
    EXPECT_EQ(said != std::string::npos, dryRun);
    if (dryRun) { EXPECT_LT(said, page.find("<h2>Totals</h2>")); }
  }
}

}  // namespace
