// Runs a fresh cleaning engine over a document held in a string, through real files in a
// temporary directory, and hands back the destination's bytes and the report lines.
#pragma once

#include <cstdint>
#include <string>

// Option words of the engine for one run.
struct CleanOptions {
  uint32_t clean = 0;  // cleanFlags
  uint32_t keep = 0;   // keepFlags
  uint32_t fix = 0;    // fixFlags
};

// What one run produced.
struct CleanResult {
  bool cleaned = false;  // CleanFile's result
  std::string output;    // the destination's bytes as written (line ends CR LF)
  std::string report;    // the bytes written to the report stream
};

// Cleans source (written byte for byte) with the given options.
CleanResult CleanString(const std::string& source, const CleanOptions& options);

// The destination's bytes with every CR LF folded to LF, for tables that read better without
// the CRs; "<failed>" when CleanFile returned false.
std::string CleanText(const std::string& source, uint32_t clean, uint32_t keep = 0, uint32_t fix = 0);
