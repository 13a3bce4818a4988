// On POSIX systems the arguments are the bytes typed; a name is those same bytes.
#include "platform/utf8_arguments.h"

char** Utf8Arguments(int&, char** argv) { return argv; }
