// Whether the system marks a symbolic link as one: a file that is a link to another can then be
// told from its find record and its status alone.
#pragma once

// True when find records and the status of a link opened as itself carry
// FILE_ATTRIBUTE_REPARSE_POINT: on Windows and on Linux. Wine shows a Unix link as its target,
// with nothing to tell it by, so there a file may be a link whatever its attributes say.
bool LinksShowInAttributes();
