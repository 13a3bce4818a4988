// The find record of a file on the real disk, as the walk hands it to the per-file decision, for
// the tests that look at destinations.
#pragma once

#include <string>

#include "platform/win32_api.h"

// The find record of path; the test fails when path cannot be found.
WIN32_FIND_DATA Found(const std::string& path);
