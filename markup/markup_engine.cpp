// Definition of the tool's one cleaning engine.
#include "markup/markup_engine.h"

cMarkupFilter gMarkupFilter;
