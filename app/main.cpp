// Process entry: prepares the diagnostics machinery and guards the whole run.
#include "app/run_driver.h"

int main(int argc, char** argv) { return usrmain(argc, argv); }
