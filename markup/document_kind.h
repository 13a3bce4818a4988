// What a document is, as the walk learns it from the file's extension: the engine reads each
// kind by the rules of its readers (browsers, servers, XML parsers, script and style engines).
#pragma once

enum class DocumentKind {
  kHtml,            // a page: cleaned by every rule of the switches
  kServerTemplate,  // a page holding server code blocks, which are copied as they stand
  kXml,             // an XML document: only the rules that keep it well-formed apply
  kScript,          // a script file: the text of one SCRIPT element, copied unchanged
  kStyle,           // a style sheet: the text of one STYLE element, copied unchanged
};

// True for the kinds whose bytes come through unchanged under every switch set.
constexpr bool IsRawTextKind(DocumentKind kind) {
  return kind == DocumentKind::kScript || kind == DocumentKind::kStyle;
}

// A short name of kind for messages: "page", "server template", "XML document", "script file",
// "style sheet".
constexpr const char* KindName(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::kServerTemplate: return "server template";
    case DocumentKind::kXml: return "XML document";
    case DocumentKind::kScript: return "script file";
    case DocumentKind::kStyle: return "style sheet";
    case DocumentKind::kHtml: break;
  }
  return "page";
}
