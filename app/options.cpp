// Placeholder until the switch parser lands: every argument starting with '/' or '-' is a
// switch and changes nothing.
#include "app/options.h"

char OutputDirectory[MAX_PATH];
bool RecurseSubdirectories = false;
bool UpdateOnly = false;

bool IsSwitchArgument(const char* argument) { return argument[0] == '/' || argument[0] == '-'; }

bool ParseSwitch(const char*) { return true; }

void EnsureOutputDirectory() {}

void ShowHelpDocument() {}
