// The one global location record of the diagnostics facility.
#include "support/source_location.h"

SourceLocation gSourceLocation;
