// Factories of the handler classes of the elements with special behaviour, one per class; the
// tag table's rows point at them. Each returns a new object owned by the caller, null when there
// is no memory.
#pragma once

class cTagHandler;

cTagHandler* NewAnchorTag();          // A
cTagHandler* NewImageTag();           // IMG
cTagHandler* NewMapTag();             // MAP
cTagHandler* NewAreaTag();            // AREA
cTagHandler* NewCommentTag();         // !-- and COMMENT
cTagHandler* NewDeclarationTag();     // !
cTagHandler* NewMarkedSectionTag();   // ![
cTagHandler* NewProcessingTag();      // ?
cTagHandler* NewVerbatimTag();        // PLAINTEXT, PRE, XMP
cTagHandler* NewScriptTag();          // SCRIPT
cTagHandler* NewSpanTag();            // SPAN
cTagHandler* NewStyleTag();           // STYLE
