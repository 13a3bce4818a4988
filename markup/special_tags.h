// Factories of the handler classes of the elements with special behaviour, one per class; the
// tag table's rows point at them. Each makes a new object in place, a block of kTagHandlerSize
// bytes (tag_handler.h).
#pragma once

#include <cstdint>

#include "markup/clean_flags.h"
#include "markup/tag_handler.h"

cTagHandler* NewAnchorTag(void* place);          // A
cTagHandler* NewImageTag(void* place);           // IMG
cTagHandler* NewMapTag(void* place);             // MAP
cTagHandler* NewAreaTag(void* place);            // AREA
cTagHandler* NewCommentTag(void* place);         // !-- and COMMENT
cTagHandler* NewDeclarationTag(void* place);     // !
cTagHandler* NewMarkedSectionTag(void* place);   // ![
cTagHandler* NewProcessingTag(void* place);      // ?
cTagHandler* NewVerbatimTag(void* place);        // LISTING, PRE
cTagHandler* NewTextareaTag(void* place);        // TEXTAREA
cTagHandler* NewTitleTag(void* place);           // TITLE
cTagHandler* NewXmpTag(void* place);             // XMP
cTagHandler* NewPlaintextTag(void* place);       // PLAINTEXT
cTagHandler* NewScriptTag(void* place);          // SCRIPT
cTagHandler* NewSpanTag(void* place);            // SPAN
cTagHandler* NewStyleTag(void* place);           // STYLE
cTagHandler* NewForeignTag(void* place);         // MATH and SVG

// True when SPAN tags vanish under the cleaning options clean.
inline bool RemovesSpans(uint32_t clean) {
  return (clean & kCleanSpans) || ((clean & kCleanStyles) && (clean & kCleanAggressive));
}

// True when the handler of row writes a tag exactly as one of the base class would under the
// cleaning options clean (endTag: for an end tag), so that the engine may write the tag without
// making it.
inline bool WritesAsBaseHandler(const TagInfo& row, uint32_t clean, bool endTag) {
  if (!(row.flags & (endTag ? kTagPlainEnd : kTagPlainStart))) return false;
  return !(row.flags & kTagPlainWhileSpansStay) || !RemovesSpans(clean);
}
