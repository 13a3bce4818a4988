// The help document: the tool's own name with ".htm", in the tool's own directory, opened with
// the shell's "open" verb.
#pragma once

#include <cstddef>

// Writes into out (size bytes) the module path with its extension, if any, replaced by ".htm";
// only the last component's extension counts. False, with out cut, when the result does not fit.
bool HelpDocumentPath(const char* modulePath, char* out, size_t size);

// Writes into out (size bytes) the full path of the help document beside the running tool.
// False when the tool's path or the document's does not fit; out then holds the tool's path,
// cut to fit.
bool FindHelpDocument(char* out, size_t size);

// Opens the help document beside the tool with the shell. When that fails, the failure goes to
// the console, followed by the usage text with the document's path, so that help is always
// given. Never ends the run by itself.
void ShowHelpDocument();
