// Writes the report page of a run to the file --report names, whole or not at all.
#pragma once

#include <string>

// Writes page to path through a temporary beside it, moved over path when complete. False, with
// the reason on standard error, when it cannot be written; path is then as it was.
bool WriteReportFile(const char* path, const std::string& page);
