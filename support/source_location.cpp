// The one global location record of the diagnostics facility.
#include "support/source_location.h"

thread_local SourceLocation gSourceLocation;
