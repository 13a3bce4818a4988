// SCRIPT and STYLE elements, whose contents are raw text: the two handlers share how the element
// is removed or kept and how the whitespace around it is treated.
#pragma once

class cMarkupFilter;
class cTagHandler;

// Handles the element whose start tag h has just been named. Removed: the start tag, the
// contents and the end tag vanish, and the whitespace on either side merges into one run, as
// around a dropped tag. Kept: the start tag and the end tag are written as tags are in the mode
// in force, the contents as they stand; in normal mode the whitespace between the element and
// text or inline tags survives as around an inline tag. scriptData: the contents follow the
// script data states (SCRIPT); otherwise they are plain raw text (STYLE).
void HandleRawTextElement(cMarkupFilter& engine, cTagHandler& h, bool remove, bool scriptData);
