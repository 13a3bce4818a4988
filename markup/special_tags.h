// Factories of the handler classes of the elements with special behaviour, one per class; the
// tag table's rows point at them. Each makes a new object in place, a block of kTagHandlerSize
// bytes (tag_handler.h).
#pragma once

class cTagHandler;

cTagHandler* NewAnchorTag(void* place);          // A
cTagHandler* NewImageTag(void* place);           // IMG
cTagHandler* NewMapTag(void* place);             // MAP
cTagHandler* NewAreaTag(void* place);            // AREA
cTagHandler* NewCommentTag(void* place);         // !-- and COMMENT
cTagHandler* NewDeclarationTag(void* place);     // !
cTagHandler* NewMarkedSectionTag(void* place);   // ![
cTagHandler* NewProcessingTag(void* place);      // ?
cTagHandler* NewVerbatimTag(void* place);        // PLAINTEXT, PRE, XMP
cTagHandler* NewScriptTag(void* place);          // SCRIPT
cTagHandler* NewSpanTag(void* place);            // SPAN
cTagHandler* NewStyleTag(void* place);           // STYLE
