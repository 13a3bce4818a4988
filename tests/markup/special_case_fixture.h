// Tables of cleaning cases that also check the report lines, and a switch that makes the heap
// copies of attribute values fail, for the tests of the special element handlers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// One row: option words, source, the cleaned text (CR LF folded to LF) and the report bytes.
struct SpecialCase {
  const char* name;      // names the case in a failure message
  uint32_t clean;        // cleanFlags
  uint32_t fix;          // fixFlags
  std::string source;    // the document's bytes
  std::string expected;  // the cleaned text, CR LF folded to LF
  std::string report;    // every report line, each a tab, the text and a newline
};

// Cleans every case with a fresh engine and checks its text and its report, naming each case.
void ExpectSpecialCases(const std::vector<SpecialCase>& cases);

// While an object lives, every non-throwing array allocation of exactly size bytes fails, as the
// heap copy of a text of size - 1 characters does when memory runs out.
class cFailingCopies {
 public:
  explicit cFailingCopies(std::size_t size);
  ~cFailingCopies();
  cFailingCopies(const cFailingCopies&) = delete;
  cFailingCopies& operator=(const cFailingCopies&) = delete;
};
