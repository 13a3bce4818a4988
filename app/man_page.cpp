// The man page: a fixed frame (name, synopsis, description, files, exit status) around the rows
// of the usage table, one tagged paragraph a switch, its letters indented below it.
#include "app/man_page.h"

#include <cstring>

#include "app/usage_text.h"
#include "support/product.h"

namespace {

// A letter's row is indented by two blanks below its switch.
bool IsLetterRow(const UsageRow& row) { return strncmp(row.name, "  ", 2) == 0; }

// One tagged paragraph: the name in bold, the text below it.
void WriteTaggedRow(FILE* out, const char* name, const char* text) {
  // The macro takes the next output line as the tag, so a name has to stay on one line; a newline
  // in it would push the rest into the paragraph's body.
  fputs(".TP\n\\fB", out);
  WriteRoffText(out, name);
  fputs("\\fR\n", out);
  WriteRoffText(out, text);
  fputs("\n", out);
}

// Indentation changes only where the kind of row changes: a switch, two letters and another switch
// give one .RS before the first letter and one .RE before the second switch. Letter rows must
// therefore directly follow their switch in the table.
void WriteRows(FILE* out) {
  size_t count = 0;
  const UsageRow* rows = UsageRows(count);
  bool inLetters = false;
  for (size_t i = 0; i < count; ++i) {
    bool letter = IsLetterRow(rows[i]);
    if (letter != inLetters) fputs(letter ? ".RS\n" : ".RE\n", out);
    inLetters = letter;
    WriteTaggedRow(out, letter ? rows[i].name + 2 : rows[i].name, rows[i].text);
  }
  // The loop closes an indent only on meeting a switch row, so a table that ends in letters leaves
  // one open.
  if (inLetters) fputs(".RE\n", out);
}

}  // namespace

void WriteRoffText(FILE* out, const char* text) {
  bool lineStart = true;
  for (const char* p = text; *p; ++p) {
    // The zero-width \& keeps roff from reading the line as a request, and prints nothing: ".htm"
    // goes out as "\&.htm".
    if (lineStart && (*p == '.' || *p == '\'')) fputs("\\&", out);
    if (*p == '\\')
      fputs("\\e", out);
    else if (*p == '-')
      fputs("\\-", out);
    else
      fputc(*p, out);
    lineStart = *p == '\n';
  }
}

// The fixed text here is already roff and bypasses WriteRoffText, so hyphens and backslashes meant
// literally are escaped by hand. Each piece ends in a newline, because the next macro must begin a
// line.
void WriteManPage(FILE* out) {
  // The banner goes in unescaped as a quoted argument, which a double quote inside it would end
  // early.
  fprintf(out, ".TH QUILLET 1 \"\" \"%s\" \"User Commands\"\n", kBanner);
  fputs(".SH NAME\nquillet \\- clean HTML documents in bulk\n", out);
  fputs(".SH SYNOPSIS\n.B quillet\n[\\fIswitches\\fR] \\fIpath\\fR "
        "[[\\fIswitches\\fR] \\fIpath\\fR ...]\n.br\n.B quillet\n[\\fIswitches\\fR] \\fB\\-\\fR\n",
        out);
  fputs(".SH DESCRIPTION\n"
        "Quillet mirrors each input tree (a directory, a file or a wildcard pattern) below one "
        "output directory: HTML-type files are cleaned by a streaming markup engine, other files "
        "are copied, and every decision goes to the run log \\fI.qlet.log\\fR in the current "
        "directory. A switch applies to the paths after it.\n"
        ".PP\n"
        "With the argument \\fB\\-\\fR, standard input is cleaned to standard output as one "
        "document, with the switches before it: \\fBquillet /Z \\- < in.html > out.html\\fR, or "
        "\\fB:%!quillet /Z \\-\\fR in Vim.\n",
        out);
  fputs(".SH OPTIONS\n", out);
  WriteRows(out);
  fputs(".SH EXIT STATUS\n"
        ".TP\n.B 0\nthe run is complete and nothing failed\n"
        ".TP\n.B 1\na switch ended the run, or one was refused\n"
        ".TP\n.B 2\nno input path was given\n"
        ".TP\n.B 3\na file or an input path failed; with \\fB\\-\\fR, standard input could not "
        "be read or standard output written\n"
        ".TP\n.B 130\nthe run was stopped by SIGINT, SIGTERM or SIGHUP\n",
        out);
  fputs(".SH FILES\n"
        ".TP\n.I .qlet.log\nthe run log, in the current directory\n"
        ".TP\n.I share/doc/quillet/quillet.htm\nthe help document, beside the tool's \\fIbin\\fR "
        "directory; \\fBquillet \\-\\-help\\fR names it\n",
        out);
}
