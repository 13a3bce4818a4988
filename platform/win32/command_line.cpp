// Windows switches: '/' and '-' always introduce one, since no path begins with either.
#include "platform/command_line.h"

bool ArgumentIsSwitch(const char* argument) { return argument[0] == '/' || argument[0] == '-'; }

const char* HelpCommand() { return "Quillet /?"; }
