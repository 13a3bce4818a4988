// The extension lists, in the order in which they are searched.
#include "walk/extension_lists.h"

#include "fs/path_utils.h"

// Editor templates and library items, backups, temporaries, build by-products, batch files,
// validation results, shortcuts and image-editor caches.
const char* const ExcludedExtensions[] = {
    ".dwt", ".lbi", ".bak", ".$$$", ".tmp", ".obj", ".res", ".ilk", ".idb",
    ".pdb", ".pch", ".bat", ".btm", ".val", ".lnk", ".psp", ".jbf", nullptr};

// Style sheets and scripts go through the engine too.
const char* const HtmlExtensions[] = {
    ".htm", ".html", ".shtm", ".shtml", ".jhtml", ".cfm", ".cfml",
    ".css", ".xml",  ".asp",  ".js",    ".php",   nullptr};

namespace {

// The extensions of HtmlExtensions whose documents are not plain pages, with their kinds.
struct KindOfExtension {
  const char* extension;  // with its leading dot
  DocumentKind kind;      // what a document with it is
};

// NOTE: .htm and .html are pages, whatever a server may make of them. The others of the list
// that are neither scripts, style sheets nor XML are the types a server runs its code in: SSI
// (.shtm, .shtml), JHTML, ColdFusion, ASP and PHP.
const KindOfExtension kKinds[] = {
    {".css", DocumentKind::kStyle},           {".js", DocumentKind::kScript},
    {".xml", DocumentKind::kXml},             {".shtm", DocumentKind::kServerTemplate},
    {".shtml", DocumentKind::kServerTemplate}, {".jhtml", DocumentKind::kServerTemplate},
    {".cfm", DocumentKind::kServerTemplate},  {".cfml", DocumentKind::kServerTemplate},
    {".asp", DocumentKind::kServerTemplate},  {".php", DocumentKind::kServerTemplate},
};

}  // namespace

DocumentKind HtmlDocumentKind(const char* name) {
  for (const KindOfExtension& entry : kKinds) {
    const char* const list[] = {entry.extension, nullptr};
    if (ExtensionInList(name, list)) return entry.kind;
  }
  return DocumentKind::kHtml;
}
