// The two extension lists that decide what happens to a file of the walk: never touched, or
// cleaned by the markup engine (every other file is copied).
#pragma once

#include "markup/document_kind.h"

// Null-terminated, with leading dots: files with these extensions are neither cleaned nor copied.
extern const char* const ExcludedExtensions[];
// Null-terminated, with leading dots: files with these extensions go through the markup engine.
extern const char* const HtmlExtensions[];

// The kind of document a file whose extension is in HtmlExtensions is, by that extension: script
// files, style sheets, XML documents, server templates, and kHtml for the rest.
DocumentKind HtmlDocumentKind(const char* name);
