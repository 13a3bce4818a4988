// Line ends of the tool's text files and consoles, for tests that compare them with texts
// written with LF alone.
#pragma once

#include <string>

// text with every CR LF pair folded to LF; a lone CR or LF stays.
std::string FoldLineEnds(const std::string& text);
// text with every LF written as CR LF, as the tool writes its text files.
std::string WithCrLf(const std::string& text);
