// The extension lists, in the order in which they are searched.
#include "walk/extension_lists.h"

// Editor templates and library items, backups, temporaries, build by-products, batch files,
// validation results, shortcuts and image-editor caches.
const char* const ExcludedExtensions[] = {
    ".dwt", ".lbi", ".bak", ".$$$", ".tmp", ".obj", ".res", ".ilk", ".idb",
    ".pdb", ".pch", ".bat", ".btm", ".val", ".lnk", ".psp", ".jbf", nullptr};

// Style sheets and scripts go through the engine too.
const char* const HtmlExtensions[] = {
    ".htm", ".html", ".shtm", ".shtml", ".jhtml", ".cfm", ".cfml",
    ".css", ".xml",  ".asp",  ".js",    ".php",   nullptr};
