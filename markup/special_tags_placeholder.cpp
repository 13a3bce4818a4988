// Stand-ins for the special handler classes until they exist: every factory makes a base
// handler, so special elements are written back like ordinary ones.
#include "markup/special_tags.h"

#include "markup/tag_handler.h"

cTagHandler* NewAnchorTag() { return NewTagHandler(); }
cTagHandler* NewImageTag() { return NewTagHandler(); }
cTagHandler* NewMapTag() { return NewTagHandler(); }
cTagHandler* NewAreaTag() { return NewTagHandler(); }
cTagHandler* NewCommentTag() { return NewTagHandler(); }
cTagHandler* NewDeclarationTag() { return NewTagHandler(); }
cTagHandler* NewMarkedSectionTag() { return NewTagHandler(); }
cTagHandler* NewProcessingTag() { return NewTagHandler(); }
cTagHandler* NewVerbatimTag() { return NewTagHandler(); }
cTagHandler* NewScriptTag() { return NewTagHandler(); }
cTagHandler* NewSpanTag() { return NewTagHandler(); }
cTagHandler* NewStyleTag() { return NewTagHandler(); }
