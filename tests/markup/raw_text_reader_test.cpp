// Where the contents of SCRIPT and STYLE elements end, as a browser's tokenizer ends them: the
// end tag in any case with what may follow its name, the escaped and double-escaped stretches of
// script data, held characters at the end of input, and line ends.
#include <gtest/gtest.h>

#include "markup/clean_flags.h"
#include "test_support/clean_string.h"

namespace {

// Cleans small documents with a SCRIPT or STYLE element and checks which end tag closes the
// contents. Up to that tag the characters are copied as contents; from it on ordinary lexing
// resumes, so the end tag is rewritten like other tags. The rows have the name, clean flags, keep
// flags, source and expected output.
constexpr uint32_t kNormal = kCleanNormalize;

// The whole element name must match, in any case, and be followed by whitespace, '/' or '>'. The
// end tag is then lexed as usual, so normal mode drops a blank before '>' and writes "/>" as "
// />". After a failed match the characters stay contents and a new '<' starts a fresh match, as in
// "a<</script>".
TEST(RawTextReader, EndTags) {
  ExpectCleanCases({
      {"upper case", kNormal, 0, "<script>a</SCRIPT>b", "<script>a</SCRIPT>b"},
      {"mixed case", kNormal, 0, "<style>a</StYlE>b", "<style>a</StYlE>b"},
      {"a blank after the name", kNormal, 0, "<script>a</script >b", "<script>a</script>b"},
      {"a line end after the name", kNormal, 0, "<script>a</script\n>b", "<script>a</script>b"},
      {"a '/' after the name", kNormal, 0, "<script>a</script/>b", "<script>a</script />b"},
      {"a '/' after the name, verbatim", 0, 0, "<script>a</script/>b", "<script>a</script/>b"},
      {"a longer name is contents", kNormal, 0, "<script>a</scripts>b</script>", "<script>a</scripts>b</script>"},
      {"a shorter name is contents", kNormal, 0, "<script>a</scrip>b</script>", "<script>a</scrip>b</script>"},
      {"a name character after it is contents", kNormal, 0, "<script>a</script-x>b</script>",
       "<script>a</script-x>b</script>"},
      {"a form feed after the name is contents", kNormal, 0, "<script>a</script\f>b</script>",
       "<script>a</script\f>b</script>"},
      {"'<' '<' '/'", kNormal, 0, "<script>a<</script>b", "<script>a<</script>b"},
      {"'</' '</'", kNormal, 0, "<script>a</</script>b", "<script>a</</script>b"},
      {"the other element's end tag is contents", kNormal, 0, "<style>a</script>b</style>",
       "<style>a</script>b</style>"},
      {"a second end tag is an ordinary tag", kNormal, 0, "<script>a</script></script>b",
       "<script>a</script></script>b"},
  });
}

// Script contents have three states. "<!--" leads from plain to escaped, and "<script" with a stop
// behind it from escaped to double-escaped. There "</script" only leads back to escaped, so in
// <!--<script>a</script>b--></script> the second end tag closes the element. "-->" returns to
// plain from either state, and in "<!-->" the opening dashes already serve for it. Style contents
// have no such states.
TEST(RawTextReader, EscapedScriptData) {
  ExpectCleanCases({
      {"an escaped stretch ends at the end tag", kNormal, 0, "<script><!-- a </script> -->", "<script><!-- a </script> -->"},
      {"a script inside it protects the end tag", kNormal, 0, "<script><!--<script>a</script>b--></script>c",
       "<script><!--<script>a</script>b--></script>c"},
      {"any case, any stop after the name", kNormal, 0, "<script><!--<SCRIPT/>a</Script\tb--></script>c",
       "<script><!--<SCRIPT/>a</Script\tb--></script>c"},
      {"the stretch ends at '-->'", kNormal, 0, "<script><!--<script>--></script>c", "<script><!--<script>--></script>c"},
      {"after </script> the stretch is only escaped", kNormal, 0,
       "<script><!--<script></script></script>c", "<script><!--<script></script></script>c"},
      {"'<!-->' ends at once", kNormal, 0, "<script><!--><script></script>c", "<script><!--><script></script>c"},
      {"a longer name opens nothing", kNormal, 0, "<script><!--<scripts></script>c", "<script><!--<scripts></script>c"},
      {"'<!-' alone opens nothing", kNormal, 0, "<script><!-<script></script>c", "<script><!-<script></script>c"},
      {"no escape in style contents", kNormal, 0, "<style><!--<script></style>c", "<style><!--<script></style>c"},
      {"a dash before '<'", kNormal, 0, "<script><!-- -<script>a</script>--></script>c",
       "<script><!-- -<script>a</script>--></script>c"},
      {"the document ends in it", kNormal, 0, "<script><!--<script>a</script", "<script><!--<script>a</script"},
  });
}

// Characters that might begin an end tag are held until the match is decided; if input ends first,
// they are written unchanged and without an added '>'. Whitespace is not collapsed inside the
// element, though a lone CR or a CR LF becomes one line end. Around the element it is dropped, as
// the last row shows. The byte 0xFF must pass as data, although as a signed char it equals the
// usual EOF value, -1.
TEST(RawTextReader, ContentsAsTheyStand) {
  ExpectCleanCases({
      {"held characters at the end", kNormal, 0, "<script>a</scr", "<script>a</scr"},
      {"a lone '<' at the end", kNormal, 0, "<style>a<", "<style>a<"},
      {"whitespace stays", kNormal, 0, "<script>\n\t a  =  \"x  y\" \n</script>", "<script>\n\t a  =  \"x  y\" \n</script>"},
      {"line breaks kept: the same", kNormal, kKeepLineBreaks, "<script>\n  a\n</script>", "<script>\n  a\n</script>"},
      {"a lone CR is a line end", kNormal, 0, "<script>a=1\rb=2</script>", "<script>a=1\nb=2</script>"},
      {"CR LF is one line end", kNormal, 0, "<script>a=1\r\nb=2</script>", "<script>a=1\nb=2</script>"},
      {"bytes beyond ASCII", kNormal, 0, "<script>'\x80\xff\xe4'</script>", "<script>'\x80\xff\xe4'</script>"},
      {"empty", kNormal, 0, "<script></script>", "<script></script>"},
      {"line breaks kept around it", kNormal, kKeepLineBreaks, "a\n  <script>x</script>  b",
       "a\n<script>x</script>b"},
  });
}

}  // namespace
