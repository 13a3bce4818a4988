// The report page of a run: one self-contained HTML document that loads nothing and runs no
// script, its bars drawn with inline SVG, every name and text of the run escaped.
#pragma once

#include <cstdint>
#include <string>

#include "app/run_report.h"

// What the run driver knows of the run beyond the files' figures.
struct ReportFacts {
  std::string banner;        // the product's banner line
  std::string started;       // when the run began, as the run log's header says it
  std::string commandLine;   // the arguments as typed, one blank between them
  uint64_t filesSeen = 0;    // files matched by the walks, excluded ones included
  double seconds = 0;        // how long the run took
  int workers = 1;           // files worked on at once
};

// The page for report and facts.
std::string RenderReportPage(const cRunReport& report, const ReportFacts& facts);

// text with &, <, >, " and ' written as character references.
std::string EscapeHtml(const std::string& text);
