// The tool's one cleaning engine, shared by the option parser (which sets its option words), the
// run log (its report stream) and the clean-and-copy walker (which cleans every HTML file).
#pragma once

#include "markup/markup_filter.h"

// Lives from static initialisation to process exit.
extern cMarkupFilter gMarkupFilter;
