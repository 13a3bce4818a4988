// SCRIPT and STYLE elements: removed with their content (a comment inside consumed whole), or
// kept with their line breaks and comments; the option words they change are put back.
#include <gtest/gtest.h>

#include "markup/clean_flags.h"
#include "special_case_fixture.h"

namespace {

constexpr uint32_t kNormal = kCleanNormalize;
constexpr uint32_t kRemoveComments = kCleanNormalize | kCleanComments;

TEST(ScriptTag, RemovedScripts) {
  ExpectSpecialCases({
      {"vanishes with its content", kNormal | kCleanScripts, 0, "a <script> if (a) x(); </script> b", "ab", ""},
      {"a comment holding the end tag", kNormal | kCleanScripts, 0,
       "a<script><!-- document.write('</SCRIPT>'); --> x </SCRIPT>b", "ab", ""},
      {"end tag in any case", kNormal | kCleanScripts, 0, "<SCRIPT>x</script>b", "b", ""},
      {"end of input inside it", kNormal | kCleanScripts, 0, "a<script> x", "a", ""},
      // NOTE: the '<' begins a tag that runs to the end tag's '>', so the element never ends.
      {"a '<' inside swallows the rest", kNormal | kCleanScripts, 0, "a<script>if (a < b) x();</script>b<p>c", "a",
       ""},
      {"in a verbatim document", kCleanScripts, 0, "a\n<script>\nx\n</script>\nb", "a\n\nb", ""},
      {"no report for links inside", kNormal | kCleanScripts, 0, "<script><a href=http://x></script>", "", ""},
      // comment removal is put back after the element
      {"comments after it kept", kNormal | kCleanScripts, 0, "<script>x</script><!--c-->", "<!--c-->", ""},
  });
}

TEST(ScriptTag, KeptScripts) {
  ExpectSpecialCases({
      {"keeps line breaks, drops indentation", kNormal, 0, "<script>\n  a();\n\n  b();\n</script>\n x",
       "<script>\na();\n\nb();\n</script>x", ""},
      {"keeps a comment with comment removal on", kRemoveComments, 0, "<script><!--\n a();\n// --></script>",
       "<script><!--\n a();\n// --></script>", ""},
      {"comment removal back on after it", kRemoveComments, 0, "<script></script><!-- c -->x", "<script></script>x", ""},
      {"line breaks collapse again after it", kNormal, 0, "<script>a\nb</script>c\nd", "<script>a\nb</script>c d", ""},
      {"tag-like content is processed as tags", kNormal, 0, "<script>if (a<b  &&  c>d) x</script>",
       "<script>if (a<b && c>d) x</script>", ""},
      {"in a verbatim document", kCleanComments, 0, "<script>\n <!-- x -->\n</script>",
       "<script>\n <!-- x -->\n</script>", ""},
      {"end of input inside it", kNormal, 0, "<script>\na(", "<script>\na(", ""},
  });
}

TEST(StyleTag, Styles) {
  ExpectSpecialCases({
      {"removed with its content", kNormal | kCleanStyles, 0, "a <style> p { x: y } </style> b", "ab", ""},
      {"removed, a comment inside consumed whole", kNormal | kCleanStyles, 0,
       "<style><!-- </style> --></style>b", "b", ""},
      {"removed in a verbatim document", kCleanStyles, 0, "a<style>\nx\n</style>b", "ab", ""},
      {"kept with line breaks and comments", kRemoveComments, 0, "<style>\n  <!--\n p {}\n  -->\n</style>",
       "<style>\n<!--\n p {}\n  -->\n</style>", ""},
      {"kept without normalising: the document's own mode", kCleanComments, 0, "<style>\n<!-- x -->\n</style>",
       "<style>\n\n</style>", ""},
  });
}

}  // namespace
