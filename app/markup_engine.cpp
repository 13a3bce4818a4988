// Definition of the tool's one cleaning engine.
#include "app/markup_engine.h"

cMarkupFilter gMarkupFilter;
