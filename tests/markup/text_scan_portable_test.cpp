// The tables of text_scan_test.cpp over the byte-wise scans, compiled here beside the SSE2 ones
// that both builds use: a compiler that offers no SSE2 builds these.
#define QUILLET_PORTABLE_SCANS
#define TEXT_SCAN_SUITE PortableTextScan
#include "text_scan_test.cpp"
