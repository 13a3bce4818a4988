// Writes the man page to standard output; run by the build, which keeps it as quillet.1.
#include "app/man_page.h"

int main() {
  WriteManPage(stdout);
  return fflush(stdout) == 0 ? 0 : 1;
}
