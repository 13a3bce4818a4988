// The help document: the tool's own name with ".htm", in the tool's own directory, opened with
// the shell's "open" verb.
#pragma once

#include <cstddef>

// Writes into out (size bytes) the module path with its extension, if any, replaced by ".htm";
// only the last component's extension counts. False, with out cut, when the result does not fit.
bool HelpDocumentPath(const char* modulePath, char* out, size_t size);

// Writes into out (size bytes) where an installation keeps the help document of the tool at
// modulePath: from the tool's directory (bin) up one, then share/doc/quillet/ and the tool's
// name with ".htm", written with the separator the module path uses. False when the tool's
// directory has no parent in the path or the result does not fit.
bool InstalledHelpDocumentPath(const char* modulePath, char* out, size_t size);

// Writes into out (size bytes) the full path of the help document: beside the running tool, or
// where an installation keeps it when it is not beside the tool and is there; the place beside
// the tool when it is in neither. False when the tool's path or the document's does not fit; out
// then holds the tool's path, cut to fit.
bool FindHelpDocument(char* out, size_t size);

// Opens the help document beside the tool with the shell. When that fails, the failure goes to
// the console, followed by the usage text with the document's path, so that help is always
// given. Never ends the run by itself.
void ShowHelpDocument();
