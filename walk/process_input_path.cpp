// Placeholder until the walkers land.
#include "walk/process_input_path.h"

bool ProcessInputPath(const char*) { return true; }
