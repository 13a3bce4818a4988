// The table of switches and letters behind the usage text. A letter's row is indented below its
// switch; the full story of each is in the help document.
#include "app/usage_text.h"

#include <cstring>

#include "support/held_output.h"

namespace {

// Rows print in this order, and a letter belongs to the nearest unindented switch above it, so a
// switch and its letters must move together. The leading blanks are part of the name and count
// towards its width in PrintUsageText.
const UsageRow kUsageRows[] = {
    {"/O:dir", "output directory: the input trees are mirrored below it (default .output)"},
    {"/S", "walk subdirectories too"},
    {"/U", "update only: skip files whose output copy is not older than the source"},
    {"/J:n", "work on n files at once (1 to 64); /J:1 one after another, /J:0 one per processor"},
    {"/Z[letters]", "cleaning; /Z alone is /ZBCQE"},
    {"  B", "normalise whitespace, tags and attributes"},
    {"  C", "remove comments"},
    {"  Q", "unquote simple attribute values"},
    {"  E", "drop optional end tags"},
    {"  S", "remove scripts"},
    {"  A", "the same as S"},
    {"  Y", "remove styles and STYLE attributes"},
    {"  I", "turn images and image-map areas into text"},
    {"  F", "no effect"},
    {"  Z", "all of the above, and take out SPAN tags"},
    {"  +", "aggressive: more end tags, CLASS and ID attributes and SPAN tags go"},
    {"  -", "not aggressive"},
    {"  on .xml", "only B (whitespace-only text between tags goes) and C act"},
    {"/K[letters]", "keep; /K alone changes nothing"},
    {"  L", "keep line breaks"},
    {"  Z", "keep everything that can be kept"},
    {"/F[letters]", "fixes in normalised documents; /F alone is /FA"},
    {"  A", "add ALT=\"\" to images without one"},
    {"  X", "add TARGET=\"_blank\" to links to http: pages"},
    {"  Z", "every fix"},
    {"/Q, --quiet", "no banner and no per-file lines; errors, warnings and the summary stay"},
    {"--progress", "on a terminal, one line on standard error with how far the run has got"},
    {"--report=FILE", "at the end, write a page about the run to FILE (HTML, self-contained)"},
    {"/?", "open the help document and end the run"},
    {"/R", "refused: restore is no longer supported"},
    {"--exclude=PATTERN", "leave out files matching PATTERN (a name, or a path below the input)"},
    {"--dry-run", "say every decision, write and make nothing"},
    {"-", "clean standard input to standard output, with the switches before it"},
    {"--type=TYPE", "the type of standard input: html (the default), xml, css, js, php, ..."},
    {"--help, -h", "print this text"},
    {"--version", "print the version"},
};

}  // namespace

// A const at namespace scope would be local to its source file; the extern declaration in the
// included header is what makes this one visible to other modules.
const char kUsageLine[] = "Usage: quillet [switches] path [[switches] path ...]";

// Hands out the static table itself, so the caller must not free it, and the pointer stays valid
// for the whole run.
const UsageRow* UsageRows(size_t& count) {
  // Derived from the array, so adding or removing a row needs no change here.
  count = sizeof kUsageRows / sizeof kUsageRows[0];
  return kUsageRows;
}

void PrintUsageText(FILE* out, const char* helpDocument) {
  fprintf(out, "%s\n", kUsageLine);
  fputs("Switches begin with / or -, in either case; several may share one argument.\n", out);
  // Both forms start the meaning at the same column: two blanks, twelve for the name and one more.
  // "/Z[letters]" has 11 characters and shares its line with the meaning, while "--report=FILE"
  // has 13 and gets its own, followed by an empty name padded to twelve. A name of exactly 12
  // still fits. The rows are passed as arguments, never as the format, so a percent sign in one
  // would print as it is.
  for (const UsageRow& row : kUsageRows) {
    // A name wider than its column stands on a line of its own.
    if (strlen(row.name) > 12)
      fprintf(out, "  %s\n  %-12s %s\n", row.name, "", row.text);
    else
      fprintf(out, "  %-12s %s\n", row.name, row.text);
  }
  // A null path leaves this line out, and the text then ends with the last row of the table.
  if (helpDocument) PrintText(out, "Help document: %s\n", helpDocument);
}
