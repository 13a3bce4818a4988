// An argument that a Windows command line split in the wrong place: "C:\my site\" /O:out
// arrives as the one argument C:\my site" /O:out, because the runtime reads \" as a quote.
#pragma once

// On a platform whose paths cannot hold '"', says on standard error how to quote a directory
// that ends in a backslash and returns true when any argument holds one; the run then ends
// before anything is walked. False, and nothing said, otherwise.
bool RefuseStrayQuote(int argc, char** argv);
