// The command line in UTF-8 on both targets. On Windows the runtime's narrow arguments are in the
// system's code page, which cannot spell every name; they are made again from the wide command
// line. Elsewhere the arguments are the bytes typed.
#pragma once

// The arguments of the process in UTF-8; argc may be changed to their count. The array and its
// texts live as long as the process. Called once, by main, before anything reads argv.
char** Utf8Arguments(int& argc, char** argv);
