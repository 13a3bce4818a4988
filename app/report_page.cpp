// Renders a run's report as HTML. The page states a policy that forbids every script and every
// load, so a hostile file name can do nothing even where escaping were to miss it.
#include "app/report_page.h"

#include <cinttypes>
#include <cstdio>

namespace {

// The widest bar of a chart, in pixels.
const int kBarWidth = 360;

// The inline style block below shows only because style-src allows 'unsafe-inline'; default-src
// 'none' would block it otherwise. The class names n, meta, path, saved and grown are used by the
// functions further down, so a renamed rule must be renamed there too. The text ends with body
// open, and RenderReportPage closes it.
const char kPageHead[] =
    "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
    "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; "
    "style-src 'unsafe-inline'\">\n"
    "<title>Quillet run report</title>\n<style>\n"
    "body{font:14px/1.4 system-ui,sans-serif;margin:2em;color:#222;max-width:70em}\n"
    "h1{font-size:1.5em;margin-bottom:.2em}h2{font-size:1.15em;margin-top:1.8em;"
    "border-bottom:1px solid #ccc}\n"
    "table{border-collapse:collapse}td,th{padding:.2em .8em .2em 0;text-align:left;"
    "vertical-align:top}\n"
    "td.n,th.n{text-align:right;font-variant-numeric:tabular-nums}\n"
    ".meta{color:#666}.path{font-family:ui-monospace,monospace;word-break:break-all}\n"
    "svg rect.saved{fill:#2a7ab0}svg rect.grown{fill:#c0504d}\n"
    "</style>\n</head>\n<body>\n";

// A number with thousands separated by commas.
std::string Grouped(uint64_t value) {
  std::string digits = std::to_string(value);
  std::string text;
  for (size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in wherever the count of digits still to come is a multiple of three: 1234567
    // gets one with 6 left and one with 3 left, giving 1,234,567. The test on i keeps 123456 from
    // starting with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

// The sign is set apart before grouping, since Grouped takes only unsigned values: -1234 becomes
// "-" and "1,234".
std::string GroupedSigned(int64_t value) {
  return value < 0 ? "-" + Grouped(static_cast<uint64_t>(-value)) : Grouped(value);
}

// The per cent saved of bytesIn, rounded half up; 0 for an empty input.
std::string PercentSaved(uint64_t bytesIn, uint64_t bytesOut) {
  // Guards the division below; a directory or file of zero bytes is a normal case, and so are the
  // totals of a dry run.
  if (bytesIn == 0) return "0%";
  // The division is done in double, so a saving of 500 out of 2000 bytes gives 25.0%. Output that
  // grew gives a negative figure.
  double percent = 100.0 * static_cast<double>(BytesSaved(bytesIn, bytesOut)) / bytesIn;
  char text[32];
  snprintf(text, sizeof text, "%.1f%%", percent);
  return text;
}

// A table cell holding a figure, with its raw value for readers of the page's data.
std::string FigureCell(const char* name, uint64_t value) {
  // The name goes into the attribute unescaped, so it must be a plain literal, as the ones passed
  // through TotalRow are. The data-value attribute keeps the digits without commas, so that a
  // script reading the page need not undo the grouping.
  return "<td class=\"n\" data-figure=\"" + std::string(name) + "\" data-value=\"" +
         std::to_string(value) + "\">" + Grouped(value) + "</td>";
}

// One row of the totals table.
std::string TotalRow(const char* label, const char* name, uint64_t value) {
  return "<tr><th>" + std::string(label) + "</th>" + FigureCell(name, value) + "</tr>\n";
}

// An inline SVG bar of saved bytes against the largest saving of the chart.
std::string Bar(int64_t saved, int64_t largest) {
  // The length shows the size of the change and the colour its direction, so the sign is dropped
  // here and looked at again for the class.
  int64_t magnitude = saved < 0 ? -saved : saved;
  // Multiplying before dividing keeps the integer arithmetic from falling to 0: 500 against 2000
  // gives 360 * 500 / 2000 = 90 pixels. When largest is 0 nothing changed anywhere, and the test
  // avoids dividing by it.
  int width = largest > 0 ? static_cast<int>(kBarWidth * magnitude / largest) : 0;
  // A change too small for a whole pixel still gets one, so it can be told from no change: 1
  // against 2000 would otherwise round down to 0.
  if (width == 0 && magnitude > 0) width = 1;
  if (width > kBarWidth) width = kBarWidth;
  return "<svg width=\"" + std::to_string(kBarWidth) + "\" height=\"14\" role=\"img\">" +
         "<rect class=\"" + (saved < 0 ? "grown" : "saved") + "\" width=\"" +
         std::to_string(width) + "\" height=\"14\"/></svg>";
}

// Files seen, time and workers come from facts, which the run driver fills in; the other figures
// come from the report's own totals.
void AppendTotals(std::string& page, const cRunReport& report, const ReportFacts& facts) {
  const cRunReport::Totals& totals = report.totals();
  page += "<h2>Totals</h2>\n<table id=\"totals\">\n";
  page += TotalRow("Files seen", "files-seen", facts.filesSeen);
  page += TotalRow("Cleaned", "cleaned", totals.cleaned);
  page += TotalRow("Copied", "copied", totals.copied);
  page += TotalRow("Up to date", "up-to-date", totals.upToDate);
  page += TotalRow("Excluded", "excluded", totals.excluded);
  page += TotalRow("Skipped", "skipped", totals.skipped);
  page += TotalRow("Failed", "failed", totals.failed);
  page += TotalRow("Bytes in", "bytes-in", totals.bytesIn);
  page += TotalRow("Bytes out", "bytes-out", totals.bytesOut);
  // Written out by hand because FigureCell takes an unsigned value, and the saving is negative
  // when the output grew.
  page += "<tr><th>Saved</th><td class=\"n\" data-figure=\"saved\">" +
          GroupedSigned(BytesSaved(totals.bytesIn, totals.bytesOut)) + " bytes (" +
          PercentSaved(totals.bytesIn, totals.bytesOut) + ")</td></tr>\n";
  char seconds[32];
  snprintf(seconds, sizeof seconds, "%.2f s", facts.seconds);
  page += "<tr><th>Time</th><td class=\"n\" data-figure=\"seconds\">" + std::string(seconds) +
          "</td></tr>\n";
  page += TotalRow("Workers", "workers", static_cast<uint64_t>(facts.workers));
  page += "</table>\n";
}

void AppendDirectories(std::string& page, const cRunReport& report) {
  std::vector<cRunReport::Directory> directories = report.LargestDirectories(20);
  page += "<h2>Bytes saved per directory</h2>\n";
  if (directories.empty()) {
    page += "<p class=\"meta\">No file was cleaned or copied.</p>\n";
    return;
  }
  // The scale of the bars is the largest change in either direction, so a directory that grew can
  // set it. Savings of 300 and -1200 give a scale of 1200 and bars of 90 and 360 pixels.
  int64_t largest = 0;
  for (const cRunReport::Directory& d : directories) {
    int64_t saved = BytesSaved(d.bytesIn, d.bytesOut);
    if (saved < 0) saved = -saved;
    if (saved > largest) largest = saved;
  }
  page += "<table id=\"directories\">\n<tr><th>Directory</th><th class=\"n\">Files</th>"
          "<th class=\"n\">Saved</th><th></th></tr>\n";
  for (const cRunReport::Directory& d : directories) {
    int64_t saved = BytesSaved(d.bytesIn, d.bytesOut);
    page += "<tr><td class=\"path\">" + EscapeHtml(d.name) + "</td><td class=\"n\">" +
            Grouped(d.files) + "</td><td class=\"n\">" + GroupedSigned(saved) + " (" +
            PercentSaved(d.bytesIn, d.bytesOut) + ")</td><td>" + Bar(saved, largest) +
            "</td></tr>\n";
  }
  page += "</table>\n";
}

void AppendTopFiles(std::string& page, const cRunReport& report) {
  std::vector<cRunReport::FileSaving> files = report.TopFiles();
  page += "<h2>The files that saved most</h2>\n";
  // With no files the table is left out altogether, so its id is on the page only when it has
  // rows.
  if (files.empty()) {
    page += "<p class=\"meta\">No file was cleaned or copied.</p>\n";
    return;
  }
  page += "<table id=\"top-files\">\n<tr><th>File</th><th class=\"n\">Before</th>"
          "<th class=\"n\">After</th><th class=\"n\">Saved</th></tr>\n";
  for (const cRunReport::FileSaving& f : files) {
    page += "<tr><td class=\"path\">" + EscapeHtml(f.path) + "</td><td class=\"n\">" +
            Grouped(f.bytesIn) + "</td><td class=\"n\">" + Grouped(f.bytesOut) +
            "</td><td class=\"n\">" + GroupedSigned(BytesSaved(f.bytesIn, f.bytesOut)) + " (" +
            PercentSaved(f.bytesIn, f.bytesOut) + ")</td></tr>\n";
  }
  page += "</table>\n";
}

void AppendFailures(std::string& page, const cRunReport& report) {
  page += "<h2>Failures</h2>\n";
  if (report.failures().empty()) {
    page += "<p class=\"meta\" id=\"no-failures\">Nothing failed.</p>\n";
    return;
  }
  page += "<table id=\"failures\">\n<tr><th>File</th><th>Reason</th></tr>\n";
  for (const cRunReport::Failure& f : report.failures())
    page += "<tr><td class=\"path\">" + EscapeHtml(f.path) + "</td><td>" + EscapeHtml(f.reason) +
            "</td></tr>\n";
  page += "</table>\n";
  // The report lists only some of the failures when there are many; this line accounts for the
  // others, so the table is not taken for the full list.
  if (report.failuresNotListed() > 0)
    page += "<p id=\"failures-not-listed\" data-value=\"" +
            std::to_string(report.failuresNotListed()) + "\">and " +
            Grouped(report.failuresNotListed()) + " more failures not listed here</p>\n";
}

// The kinds of engine reports (fromEngine) or of skips, with their counts and first files.
void AppendKinds(std::string& page, const cRunReport& report, bool fromEngine) {
  const char* id = fromEngine ? "fixes" : "skips";
  page += fromEngine ? "<h2>Fixes and warnings</h2>\n" : "<h2>Excluded and skipped</h2>\n";
  // The table is opened at the first kind that passes the filter, since the list mixes both sorts
  // and may hold none of the one wanted. The flag also decides below whether there is a table to
  // close.
  bool any = false;
  for (const cRunReport::Kind& kind : report.kinds()) {
    if (kind.fromEngine != fromEngine) continue;
    if (!any) {
      page += "<table id=\"" + std::string(id) +
              "\">\n<tr><th>Kind</th><th class=\"n\">Count</th><th>First files</th></tr>\n";
      any = true;
    }
    page += "<tr><td>" + EscapeHtml(kind.text) + "</td><td class=\"n\" data-value=\"" +
            std::to_string(kind.count) + "\">" + Grouped(kind.count) + "</td><td class=\"path\">";
    // The break goes between names and not before the first; it is markup, so it stays outside the
    // escaping.
    for (size_t i = 0; i < kind.files.size(); ++i)
      page += (i ? "<br>" : "") + EscapeHtml(kind.files[i]);
    page += "</td></tr>\n";
  }
  if (any)
    page += "</table>\n";
  else
    page += fromEngine ? "<p class=\"meta\">No fix was made and nothing was warned about.</p>\n"
                       : "<p class=\"meta\">No file was excluded or skipped.</p>\n";
}

// Needs no text for an empty list: the run driver ends a run without input paths before it renders
// the report.
void AppendInputs(std::string& page, const cRunReport& report) {
  page += "<h2>Input paths and their switches</h2>\n<table id=\"inputs\">\n"
          "<tr><th>Input path</th><th>Switches in force</th></tr>\n";
  for (const cRunReport::Input& input : report.inputs())
    page += "<tr><td class=\"path\">" + EscapeHtml(input.argument) + "</td><td class=\"path\">" +
            EscapeHtml(input.switches) + "</td></tr>\n";
  page += "</table>\n";
}

}  // namespace

// Escaping both quote characters makes the result fit for quoted attributes as well as element
// text. It must be applied just once to a text, as a second pass would turn "&lt;" into
// "&amp;lt;".
std::string EscapeHtml(const std::string& text) {
  std::string escaped;
  escaped.reserve(text.size());
  // Each character is looked at once and the references go to a separate string, so their own
  // ampersands are not escaped again.
  for (char c : text) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// Only builds the string; WriteReportFile puts it on disk. The driver calls this after the last
// walk, once seen files, workers and seconds are filled in, as facts holds only defaults for them
// before that.
std::string RenderReportPage(const cRunReport& report, const ReportFacts& facts) {
  std::string page = kPageHead;
  page += "<h1>Quillet run report</h1>\n<p class=\"meta\">" + EscapeHtml(facts.banner) +
          "<br>Run of " + EscapeHtml(facts.started) + "<br>Command line: <span class=\"path\">" +
          EscapeHtml(facts.commandLine) + "</span></p>\n";
  // The figures of a dry run's files are of what it would have done: said before any of them.
  if (report.AnyDryRun())
    page += "<p id=\"dry-run\"><strong>Dry run: nothing was written.</strong> The files counted "
            "as cleaned or copied would have been; their sizes are 0.</p>\n";
  AppendTotals(page, report, facts);
  AppendDirectories(page, report);
  AppendTopFiles(page, report);
  AppendFailures(page, report);
  // The two calls split the same list of kinds by origin: first what the engine reported, then
  // exclusions and skips.
  AppendKinds(page, report, true);
  AppendKinds(page, report, false);
  AppendInputs(page, report);
  page += "</body>\n</html>\n";
  return page;
}
