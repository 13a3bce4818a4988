// POSIX systems keep the diagnostics log in the user's state directory, which is the user's own:
// there is no second place to fall back on.
#include "platform/local_app_data.h"

size_t GetLocalAppDataDirectory(char*, size_t) { return 0; }
