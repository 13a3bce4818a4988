// The switches in force at a moment of the run, written as one set that would set them again:
// for the report, which names them for every input path.
#pragma once

#include <string>

// The switches now in force: /O:, /S, /U, /J:, /Z, /K and /F with the letters of their bits.
std::string SwitchesInForce();
