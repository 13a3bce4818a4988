// Script files and style sheets: whatever the switches, the engine hands their bytes on as they
// were read, line ends, encoding marks and what looks like markup included.
#include "markup/unchanged_copy.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "test_support/byte_ends.h"
#include "test_support/clean_string.h"

namespace {

// Every option word full: the most any switch set can ask for.
CleanOptions EveryOption(DocumentKind kind) {
  CleanOptions options;
  options.clean = kCleanEvery | kCleanAggressive;
  options.keep = kKeepEvery;
  options.fix = kFixEvery;
  options.kind = kind;
  return options;
}

TEST(UnchangedCopy, ScriptFilesAndStyleSheetsKeepEveryByte) {
  const std::string kSources[] = {
      "",
      "#!/usr/bin/env node\n// note\nf();\n",
      "if (a < b) f(); k<items.length",
      "x <= y; s = 'a  b'; t = '<!-- x -->'; u = '<script>x</script>';",
      "var m = \"Features<Map, T>\", h = '<span>0</span>';\r\n\r\n",
      "a { content: \"a  b\" } /* < */\n<!--\np { color: red }\n-->\n",
      "i { background: url('data:image/svg+xml;utf8,<svg xmlns=\"http://www.w3.org/2000/svg\"></svg>') }",
      "lone\rcr\r\n\n\tend",
      std::string("\xFF\xFE<\0a\0>\0", 8),   // a UTF-16 mark and what follows it
      std::string("\0\0\xFE\xFF", 4),          // a UTF-32 mark
      std::string("nul\0inside", 10),
  };
  for (DocumentKind kind : {DocumentKind::kScript, DocumentKind::kStyle}) {
    for (const std::string& source : kSources) {
      for (const CleanOptions& options : {CleanOptions{0, 0, 0, kind}, EveryOption(kind)}) {
        CleanResult result = CleanString(source, options);
        EXPECT_TRUE(result.cleaned) << KindName(kind) << ": " << source;
        EXPECT_EQ(result.output, source) << KindName(kind) << ", clean " << options.clean;
        EXPECT_EQ(result.report, "") << source;
      }
    }
  }
}

TEST(UnchangedCopy, ComesInPiecesAndFailsWithTheDisk) {
  const std::string script = "a<b\r\nc  d\n";
  cMarkupFilter engine;
  engine.SetCleanFlags(kCleanEvery);
  cStringSource pieces(script, 3);
  cFillingSink roomy(1000);
  EXPECT_TRUE(engine.CleanBytes(pieces, roomy, "app.js", DocumentKind::kScript));
  EXPECT_EQ(roomy.bytes, script);
  EXPECT_EQ(engine.Kind(), DocumentKind::kScript);

  // A failed write fails the document with the disk's reason, and the next page is cleaned.
  cStringSource again(script, 3);
  cFillingSink full(2);
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(engine.CleanBytes(again, full, "app.js", DocumentKind::kScript));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), std::string("app.js: ") + DiskFullWords() + "\n");
  cStringSource page("a  b");
  cFillingSink pageSink(1000);
  EXPECT_TRUE(engine.CleanBytes(page, pageSink, "page.htm"));
  EXPECT_EQ(pageSink.bytes, "a b");
}

}  // namespace
