// Runs a fresh cleaning engine over a document held in a string, through CleanBytes as the tool
// cleans, and hands back the destination's bytes and the report lines; or opens one on such a
// document for tests that call single operations.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "markup/markup_filter.h"
#include "test_support/byte_ends.h"
#include "test_support/temp_dir.h"

// Option words of the engine for one run.
struct CleanOptions {
  uint32_t clean = 0;  // cleanFlags
  uint32_t keep = 0;   // keepFlags
  uint32_t fix = 0;    // fixFlags
  DocumentKind kind = DocumentKind::kHtml;  // what the document is
};

// What one run produced.
struct CleanResult {
  bool cleaned = false;  // CleanBytes' result
  std::string output;    // the destination's bytes as written (line ends CR LF)
  std::string report;    // the bytes written to the report stream
};

// Cleans source with the given options, handed over whole. A document of up to
// kLongestDocumentInPieces bytes handed over in pieces of every size up to kLongestPieceChecked
// must clean to the same bytes, which is checked as a test failure naming the piece size.
CleanResult CleanString(const std::string& source, const CleanOptions& options);
// The longest piece CleanString tries besides the whole document.
constexpr size_t kLongestPieceChecked = 64;
// The longest document CleanString also cleans in pieces (longer ones are generated stress
// documents, which would take long).
constexpr size_t kLongestDocumentInPieces = 16 * 1024;

// The destination's bytes with every CR LF folded to LF, for tables that read better without
// the CRs; "<failed>" when CleanBytes returned false.
std::string CleanText(const std::string& source, uint32_t clean, uint32_t keep = 0, uint32_t fix = 0);

// One row of a table of cleaning cases: the option words, the source and the expected CleanText.
struct CleanCase {
  const char* name;      // names the case in a failure message
  uint32_t clean;        // cleanFlags
  uint32_t keep;         // keepFlags
  std::string source;    // the document's bytes
  std::string expected;  // the cleaned text, CR LF folded to LF
};

// Checks every case of the table with CleanText, naming each failing case.
void ExpectCleanCases(const std::vector<CleanCase>& cases);

// An engine opened (Begin and Reset) on a source document, for tests that call its operations
// one at a time. Reports go to a file of its own.
class OpenedEngine {
 public:
  OpenedEngine(const std::string& source, const CleanOptions& options);
  ~OpenedEngine();
  OpenedEngine(const OpenedEngine&) = delete;
  OpenedEngine& operator=(const OpenedEngine&) = delete;

  cMarkupFilter& Engine() { return engine_; }
  // Closes the documents; then the destination's bytes as written.
  std::string Output();
  // Closes the report stream; then its bytes.
  std::string Report();

 private:
  ScopedTempDir dir_;     // holds the report
  cStringSource source_;  // the document
  cFillingSink sink_;     // what the engine wrote, never full
  cMarkupFilter engine_;  // the engine under test
  FILE* report_;          // the engine's report stream; owned
};
