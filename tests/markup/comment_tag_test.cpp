// Comments and COMMENT elements, kept and removed, in normal and verbatim mode, and the three
// markup scanners that write in every mode.
#include <gtest/gtest.h>

#include "markup/clean_flags.h"
#include "special_case_fixture.h"

namespace {

constexpr uint32_t kNormal = kCleanNormalize;
constexpr uint32_t kRemove = kCleanNormalize | kCleanComments;

TEST(CommentTag, Comments) {
  ExpectSpecialCases({
      {"kept as it stands", kNormal, 0, "a<!--  x  <b>  -->b", "a<!--  x  <b>  -->b", ""},
      // NOTE: the run before a kept comment stays pending and is written after it.
      {"whitespace before it moves after it", kNormal, 0, "a <!-- x -->b", "a<!-- x --> b", ""},
      {"removed with its dashes", kRemove, 0, "a<!-- x -->b", "ab", ""},
      {"removed, whitespace around merged", kRemove, 0, "a <!-- x --> b", "a b", ""},
      {"'>' inside does not end it", kRemove, 0, "a<!-- x > y -->b", "ab", ""},
      // it ends where a browser's tokenizer ends it
      {"'-- >' does not end it", kRemove, 0, "a<!-- x -- >b-->c", "ac", ""},
      {"'<!-->' is a whole comment", kRemove, 0, "<p>one</p><!--><p>two</p><!-- x --><p>three</p>",
       "<p>one</p><p>two</p><p>three</p>", ""},
      {"'<!--->' is a whole comment", kRemove, 0, "a<!--->b<!-- x -->c", "abc", ""},
      {"'--!>' ends it", kRemove, 0, "a<!-- x --!>b<!-- y -->c", "abc", ""},
      {"removed in a verbatim document", kCleanComments, 0, "a\n<!-- x -->\nb", "a\n\nb", ""},
      {"kept in a verbatim document", 0, 0, "a\n<!-- x\n -->\nb", "a\n<!-- x\n -->\nb", ""},
      {"cut off by the end", kRemove, 0, "a<!-- x", "a", ""},
      {"cut off, kept", kNormal, 0, "a<!-- x", "a<!-- x", ""},
      // a server-side include directive is no comment
      {"include directive kept", kRemove, 0, "a<!--#include virtual=\"/header.html\" -->b",
       "a<!--#include virtual=\"/header.html\" -->b", ""},
      {"echo directive kept in a verbatim document", kCleanComments, 0, "<!--#echo var=\"DATE_LOCAL\"  -->\n<!-- x -->",
       "<!--#echo var=\"DATE_LOCAL\"  -->\n", ""},
      {"'<!-- #' is a comment", kRemove, 0, "a<!-- #x -->b", "ab", ""},
  });
}

TEST(CommentTag, CommentElements) {
  ExpectSpecialCases({
      // NOTE: the start tag is written in verbatim mode, which drops the run before it.
      {"content copied verbatim in normal mode", kNormal, 0, "a  <comment>  x  <b>  y  </comment>  b",
       "a<comment>  x  <b>  y  </comment> b", ""},
      {"lower-case end tag ends it", kNormal, 0, "<COMMENT>x</comment>  y", "<COMMENT>x</comment> y", ""},
      {"removed with its content", kRemove, 0, "a <comment> x <b> y </comment> b", "a b", ""},
      {"removed in a verbatim document", kCleanComments, 0, "a\n<comment> x </comment>\nb", "a\n\nb", ""},
      {"kept in a verbatim document: ordinary tags", 0, 0, "<comment> x\n<b> </comment>", "<comment> x\n<b> </comment>", ""},
      {"a comment inside a removed element is consumed whole", kRemove, 0,
       "<comment><!-- </comment> --></comment>b", "b", ""},
      {"end of input inside it", kNormal, 0, "<comment> x <b", "<comment> x <b", ""},
  });
}

TEST(CommentTag, ScannersWriteInEveryMode) {
  ExpectSpecialCases({
      {"declaration", kNormal, 0, "<!DOCTYPE html  \"a>b\">x", "<!DOCTYPE html  \"a>b\">x", ""},
      {"marked section", kNormal, 0, "<![CDATA[ a > b ]]>x", "<![CDATA[ a > b ]]>x", ""},
      {"processing instruction", kNormal, 0, "<?xml  version=1 ?>x", "<?xml  version=1 ?>x", ""},
      // the contents of scripts and styles are raw text, with no scanner run inside them
      {"declaration inside a removed script", kNormal | kCleanScripts, 0, "<script><!DOCTYPE x></script>", "", ""},
      {"marked section inside a removed style", kNormal | kCleanStyles, 0, "<style> a <![x]> b </style>", "", ""},
      {"processing instruction inside a removed comment element", kRemove, 0, "<comment>a<?p q>b</comment>", "<?p q>", ""},
      // a conditional comment cut short by a comment inside it: the scripts after it still go
      {"'<![endif]-->' swallows nothing", kNormal | kCleanScripts, 0,
       "<!--[if IE]><style><!-- a --></style><![endif]--><script>x</script><p>b",
       "<!--[if IE]><style><!-- a --></style><![endif]--><p>b", ""},
  });
}

}  // namespace
