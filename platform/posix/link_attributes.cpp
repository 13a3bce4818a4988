// LinksShowInAttributes on Linux: our find records and status mark every link.
#include "platform/link_attributes.h"

bool LinksShowInAttributes() { return true; }
