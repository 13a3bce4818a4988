// Folding CR LF to LF and back.
#include "test_support/line_ends.h"

std::string FoldLineEnds(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  // Only a CR directly before an LF is dropped, so CR CR LF becomes CR LF.
  for (size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

std::string WithCrLf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (char c : text) {
    // An existing CR is not noticed: CR LF would become CR CR LF, so the text should hold LF
    // alone.
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}
