// The tag and attribute lexer: tag names, attribute tokens with their quoting, the written form
// of tags, the four scanners, end of input inside a tag, and names and tokens cut to their room.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/tag_handler.h"
#include "markup/tag_table.h"
#include "test_support/clean_string.h"
#include "test_support/tag_rows.h"

namespace {

// Normalising alone rewrites the spacing of a tag but leaves its quotes; the second set differs in
// the unquoting bit only, so a pair of cases shows what that bit does.
constexpr uint32_t kNormal = kCleanNormalize;
constexpr uint32_t kUnquote = kCleanNormalize | kCleanUnquote;

std::string Repeat(char c, size_t count) { return std::string(count, c); }

// The name and the value of an attribute the engine read, as strings.
std::string NameOf(const cAttributeView& read) { return std::string(read.name, read.nameLength); }
// The value includes its quotes as long as they are kept: "x y" in double quotes is five
// characters long, not three.
std::string ValueOf(const cAttributeView& read) { return std::string(read.value, read.valueLength); }

// A rewritten tag has one blank before each attribute and none around '='. Anything that ends a
// token therefore shows as a blank in the result: the closing quote in b="x"c, or the slash in
// <BR/>, which is written as an attribute of its own. In href=x/ the slash belongs to the value
// and stays attached.
TEST(Lexer, AttributesAreRewritten) {
  // The third column is the line-break word, not the fix word of ExpectSpecialCases. Inside quotes
  // a CR LF counts as one line end and gives one blank, while two tabs give two.
  ExpectCleanCases({
      // spacing
      {"blanks around names and '='", kNormal, 0, "<p  class = x   id = y >", "<p class=x id=y>"},
      {"line breaks between attributes", kNormal, 0, "<p\nclass=x\r\n\tid=y\n>", "<p class=x id=y>"},
      {"attribute without value", kNormal, 0, "<INPUT DISABLED>", "<INPUT DISABLED>"},
      {"'=' before '>' gives no value", kNormal, 0, "<a b= >", "<a b>"},
      {"name case kept", kNormal, 0, "<Td VAlign=Top>", "<Td VAlign=Top>"},
      // quoting without the unquoting bit
      {"double-quoted value with a blank", kNormal, 0, "<p title=\"a b\">", "<p title=\"a b\">"},
      {"single quotes", kNormal, 0, "<p title='a'>", "<p title='a'>"},
      {"simple value keeps its quotes", kNormal, 0, "<a href=\"index.htm\">", "<a href=\"index.htm\">"},
      {"closing quote ends the token", kNormal, 0, "<a b=\"x\"c>", "<a b=\"x\" c>"},
      {"other quote inside", kNormal, 0, "<a b=\"it's\">", "<a b=\"it's\">"},
      {"'>' inside quotes", kNormal, 0, "<a b=\"x>y\">z", "<a b=\"x>y\">z"},
      // '/' is a token of its own
      {"empty-element slash", kNormal, 0, "<BR/>", "<BR />"},
      {"slash after a blank", kNormal, 0, "<br />", "<br />"},
      {"slash in an unquoted value", kNormal, 0, "<a href=x/>", "<a href=x/>"},
      // values over two lines
      {"lf inside quotes", kNormal, 0, "<p title=\"a\nb\">", "<p title=\"a b\">"},
      {"crlf inside quotes", kNormal, 0, "<p title=\"a\r\nb\">", "<p title=\"a b\">"},
      {"tab inside quotes", kNormal, 0, "<p title=\"a\t\tb\">", "<p title=\"a  b\">"},
  });
}

// Quotes go only when the value is not empty and holds no blank, '&', '<' or '>'. A line break
// becomes a blank first and so keeps the quotes as well. The other kind of quote does not matter:
// "it's" is written as it's.
TEST(Lexer, SimpleQuotedValuesLoseTheirQuotes) {
  // Whether a value is simple is known only at its closing quote. At the end of input b="abc
  // without one keeps its opening quote, while b="abc" loses both, though the tag is cut off in
  // either case.
  ExpectCleanCases({
      {"double quotes", kUnquote, 0, "<a href=\"index.htm\">", "<a href=index.htm>"},
      {"single quotes", kUnquote, 0, "<a href='index.htm'>", "<a href=index.htm>"},
      {"quoted name", kUnquote, 0, "<a \"x\">", "<a x>"},
      {"closing quote ends the token", kUnquote, 0, "<a b=\"x\"c>", "<a b=x c>"},
      {"other quote inside is simple", kUnquote, 0, "<a b=\"it's\">", "<a b=it's>"},
      // the exceptions
      {"blank", kUnquote, 0, "<a b=\"x y\">", "<a b=\"x y\">"},
      {"ampersand", kUnquote, 0, "<a b=\"x&amp;y\">", "<a b=\"x&amp;y\">"},
      {"less-than", kUnquote, 0, "<a b=\"x<y\">", "<a b=\"x<y\">"},
      {"greater-than", kUnquote, 0, "<a b=\"x>y\">", "<a b=\"x>y\">"},
      {"line break", kUnquote, 0, "<a b=\"x\ny\">", "<a b=\"x y\">"},
      {"empty value", kUnquote, 0, "<a b=\"\">", "<a b=\"\">"},
      {"empty single-quoted value", kUnquote, 0, "<a b=''>", "<a b=''>"},
      // end of input inside the quotes: the tag as it stood, nothing added
      {"unclosed value keeps its opening quote", kUnquote, 0, "<a b=\"abc", "<a b=\"abc"},
      {"unclosed value without the bit", kNormal, 0, "<a b=\"abc", "<a b=\"abc"},
      {"lone quote at the end", kUnquote, 0, "<a b=\"", "<a b=\""},
      {"closed value at the end", kUnquote, 0, "<a b=\"abc\"", "<a b=abc"},
  });
}

// A '<' opens a tag only before a character that can begin one; before a digit, '>', '=', a blank
// or another '<' it is text. In "<<b>" the first is text and the second still opens the tag b.
// After "</" a missing name gives an end tag named "/", and what follows is read as attributes,
// which is where the blank in "</ 3>" comes from.
TEST(Lexer, OddTagsPassAsText) {
  ExpectCleanCases({
      // '<' before whitespace is text
      {"blank", kNormal, 0, "a < b >", "a < b >"},
      {"line break, kept or not", kNormal, kKeepLineBreaks, "a <\nb", "a <\nb"},
      // a '<' that cannot begin a tag is text, written as it stands
      {"digit", kNormal, 0, "I <3 apples>", "I <3 apples>"},
      {"nothing", kNormal, 0, "a<>b", "a<>b"},
      {"operator", kNormal, 0, "a <= b", "a <= b"},
      {"two in a row", kNormal, 0, "a <<b>", "a <<b>"},
      {"at the end", kNormal, 0, "x <", "x <"},
      // end tags named "/"
      {"blank after the slash", kNormal, 0, "</ P>", "</ P>"},
      {"nothing after the slash", kNormal, 0, "</>", "</>"},
      {"digit after the slash", kNormal, 0, "</3>", "</ 3>"},
      {"slash at the end", kNormal, 0, "a</", "a</"},
      // cut off by end of input: written as it stood, nothing added
      {"inside the attributes", kNormal, 0, "<p class=x", "<p class=x"},
      {"after the name", kNormal, 0, "x <b", "x <b"},
      {"after '<' and a letter", kNormal, 0, "<p", "<p"},
  });
}

// An event handler's value is a script: its line breaks end line comments, so they stay.
TEST(Lexer, EventHandlerValuesKeepTheirLineBreaks) {
  // The name must go on after "on": an attribute called just "on" gets blanks like title does. In
  // a handler's value CR LF and a lone CR both become one "\n", but a tab still becomes a blank,
  // so "a()", CR LF, tab, "b()" ends up as "a()", line end, blank, "b()". Line breaks inside a
  // name are blanked even if the name holds "onx".
  ExpectCleanCases({
      {"kept", kUnquote, 0, "<b onclick=\"go(); // run\nstop()\">", "<b onclick=\"go(); // run\nstop()\">"},
      {"any case, single quotes", kNormal, 0, "<b OnLoad='a()\r\n\tb()'>", "<b OnLoad='a()\n b()'>"},
      {"a lone CR is a line end", kNormal, 0, "<b onclick=\"a()\rb()\">", "<b onclick=\"a()\nb()\">"},
      {"other values get blanks", kNormal, 0, "<b title=\"a\nb\" on=\"c\nd\">", "<b title=\"a b\" on=\"c d\">"},
      {"a name of its own", kNormal, 0, "<b \"onx\n\"=y>", "<b \"onx \"=y>"},
      {"in an image's tag", kNormal | kCleanImages, 0, "<img onerror=\"a\nb\" alt=x>", "[x]"},
  });
}

// A tag ends at its first '>' outside a quoted token whether it is rewritten (normal mode),
// copied (verbatim) or removed (skip mode, here a SPAN removed).
TEST(Lexer, TagsEndAtTheirFirstGreaterThanOutsideQuotes) {
  // Used without kNormal this bit leaves the document verbatim, so the removal of a tag is tried
  // in both kinds of document.
  constexpr uint32_t kSpansOut = kCleanSpans;
  // A quote counts only at the start of a token. In a=b="x>t"> the value b ends at the second '=',
  // which begins a new name; the quote after it lies inside that name and quotes nothing, so the
  // tag ends after x and t"> is left as text. In title="a><!--" the quoted value hides both the
  // '>' and the comment opening, which would otherwise swallow the text up to the next comment's
  // end.
  ExpectCleanCases({
      // '>' inside a quoted value
      {"rewritten", kNormal, 0, "<p title=\"a>b\">t", "<p title=\"a>b\">t"},
      {"copied", 0, 0, "<p title=\"a>b\"><!-- c -->t", "<p title=\"a>b\"><!-- c -->t"},
      {"copied, comments removed", kCleanComments, 0, "<p title=\"a><!--\">t<!-- c -->", "<p title=\"a><!--\">t"},
      {"removed", kNormal | kSpansOut, 0, "<span title=\"x>y\">t</span>", "t"},
      {"removed in a verbatim document", kSpansOut, 0, "<span title='x>y'>t</span x=\">\">!", "t!"},
      {"whitespace around '='", kSpansOut, 0, "<span a = \"x>y\" >t", "t"},
      // quotes that quote nothing: the tag ends at its first '>'
      {"quote inside an unquoted value", kSpansOut, 0, "<span a=b\"c>t\">", "t\">"},
      {"'=' after a value begins a name", kSpansOut, 0, "<span a=b=\"x>t\">", "t\">"},
      {"quoted name", kSpansOut, 0, "<span \"x>y\" a>t", "t"},
      // cut short by the end of the document inside the quotes
      {"unclosed quote, copied", 0, 0, "<p title=\"a>b", "<p title=\"a>b"},
      {"unclosed quote, removed", kSpansOut, 0, "x<span title=\"a>b", "x"},
  });
}

// What does not fit is not lost: the rest is read as the next attribute, which puts a blank at the
// cut. A tag name holds 255 characters, and the slash of an end tag is one of them, so 300 letters
// split into 254 and 46. A token holds 4095, and an opening quote is one of them, so 5000
// characters split into 4094 and 906. A verbatim tag is copied without any cut.
TEST(Lexer, LongNamesAndTokensAreCut) {
  // Both lengths lie beyond the room they test, 300 over 255 and 5000 over 4095, but below twice
  // that room, so there is one cut in each.
  std::string letters = Repeat('n', 300);
  std::string longValue = Repeat('v', 5000);
  ExpectCleanCases({
      {"start-tag name", kNormal, 0, "<" + letters + ">", "<" + Repeat('n', 255) + " " + Repeat('n', 45) + ">"},
      {"end-tag name", kNormal, 0, "</" + letters + ">", "</" + Repeat('n', 254) + " " + Repeat('n', 46) + ">"},
      {"verbatim start-tag name", 0, 0, "<" + letters + ">", "<" + letters + ">"},
      {"unquoted value", kNormal, 0, "<a b=" + longValue + ">",
       "<a b=" + Repeat('v', 4095) + " " + Repeat('v', 905) + ">"},
      {"quoted value", kNormal, 0, "<a b=\"" + longValue + "\">",
       "<a b=\"" + Repeat('v', 4094) + " " + Repeat('v', 906) + "\">"},
      {"name", kNormal, 0, "<a " + longValue + "=x>", "<a " + Repeat('v', 4095) + " " + Repeat('v', 905) + "=x>"},
  });
}

// The whole token is still consumed from the input, so the characters after the NUL vanish from
// the output and the next attribute begins where it should: a, NUL, b="c" style names give a, and
// the following d=e is untouched.
TEST(Lexer, ATokenIsWrittenUpToANulItHolds) {
  // Built by count, because a NUL written inside a literal would end the string when it is joined
  // to the others.
  std::string nul(1, '\0');
  ExpectCleanCases({
      {"inside quotes", kUnquote, 0, "<p title=\"a" + nul + "b\">x", "<p title=a>x"},
      {"at the end of a quoted value", kUnquote, 0, "<p a='x" + nul + "' b>", "<p a=x b>"},
      {"inside a name", kUnquote, 0, "<p a" + nul + "b=c d=e>", "<p a=c d=e>"},
      {"inside a quoted name", kUnquote, 0, "<p \"a" + nul + "b\" c>", "<p a c>"},
      {"an unquoted value begins with it", kUnquote, 0, "<p a=" + nul + "b c>w", "<p a c>w"},
      {"a name begins with it", kUnquote, 0, "<p " + nul + "x=y z>w", "<p=y z>w"},
  });
}

// ReadTagName after a consumed '<', then the scanner that the tag's row uses, on an opened engine:
// the scanners are reached here without the special handlers.
enum class Scanner { kComment, kSilentComment, kDeclaration, kMarkedSection, kProcessing };

// Many sources go on with "rest" after the construct. It is missing from expected, so a scanner
// that copies past its end is caught.
struct ScanCase {
  const char* name;
  std::string source;     // what follows the '<'
  const char* tagName;    // the name ReadTagName gives
  Scanner scanner;        // run after ReadTagName
  std::string expected;   // the destination's bytes
};

// An opening "!--" is consumed as the tag's name, so the comment scanner starts after it and must
// accept an end right there: ">" and "->" both close the comment at once. Later a single dash is
// not enough: in "!---x->-->" the "->" after x is content and the "-->" ends it.
TEST(Lexer, ScannersCopyWhatIsNotAttributes) {
  // A marked section waits for "]]>" only if it begins with exactly "CDATA["; "![CDAT>a]]>"
  // already stops at its first '>'. Expected strings hold bytes as written to the destination, so
  // the lone "\n" in the line-break case comes out as CR LF.
  ScanCase cases[] = {
      // declarations end at the first '>' outside quotes
      {"doctype", "!DOCTYPE html>rest", "!", Scanner::kDeclaration, "<!DOCTYPE html>"},
      {"quoted '>'", "!DOCTYPE a \"x>y\" 'p>q'>rest", "!", Scanner::kDeclaration, "<!DOCTYPE a \"x>y\" 'p>q'>"},
      {"single dash is lost", "!-x>rest", "!", Scanner::kDeclaration, "<!x>"},
      {"empty declaration", "!>rest", "!", Scanner::kDeclaration, "<!>"},
      {"'!' at the end", "!", "!", Scanner::kDeclaration, "<!"},
      {"'!-' at the end", "!-", "!", Scanner::kDeclaration, "<!"},
      {"cut off", "!DOCTYPE \"a>", "!", Scanner::kDeclaration, "<!DOCTYPE \"a>"},
      // comments end where a browser's tokenizer ends them
      {"comment", "!-- c -->rest", "!--", Scanner::kComment, "<!-- c -->"},
      {"three dashes", "!-- c --->rest", "!--", Scanner::kComment, "<!-- c --->"},
      {"blank before '>'", "!-- c -- >x-->rest", "!--", Scanner::kComment, "<!-- c -- >x-->"},
      {"'>' after one dash", "!-- a->b -->rest", "!--", Scanner::kComment, "<!-- a->b -->"},
      {"text between dashes and '>'", "!-- -- x > -->rest", "!--", Scanner::kComment, "<!-- -- x > -->"},
      {"'>' at once", "!-->rest", "!--", Scanner::kComment, "<!-->"},
      {"one dash and '>'", "!--->rest", "!--", Scanner::kComment, "<!--->"},
      {"no more dashes at the start", "!---->rest", "!--", Scanner::kComment, "<!---->"},
      {"a dash, then text", "!---x->-->rest", "!--", Scanner::kComment, "<!---x->-->"},
      {"'--!>'", "!-- c --!>rest", "!--", Scanner::kComment, "<!-- c --!>"},
      {"'--!' then text", "!-- c --!x-->rest", "!--", Scanner::kComment, "<!-- c --!x-->"},
      {"'!>' right after the opening", "!--!>x-->rest", "!--", Scanner::kComment, "<!--!>x-->"},
      {"line breaks copied", "!--\r\na\n-->rest", "!--", Scanner::kComment, "<!--\r\na\r\n-->"},
      {"cut off", "!-- a -", "!--", Scanner::kComment, "<!-- a -"},
      {"silent", "!-- c -->rest", "!--", Scanner::kSilentComment, ""},
      // marked sections and processing instructions
      {"marked section", "![CDATA[a>b]]>rest", "![", Scanner::kMarkedSection, "<![CDATA[a>b]]>"},
      {"marked section cut off", "![CDATA[a]", "![", Scanner::kMarkedSection, "<![CDATA[a]"},
      // any other marked section ends at its first '>', as browsers end it
      {"conditional section", "![if !IE]>rest", "![", Scanner::kMarkedSection, "<![if !IE]>"},
      {"end of a comment that ended early", "![endif]--><p>rest", "![", Scanner::kMarkedSection, "<![endif]-->"},
      {"not quite CDATA", "![CDAT>a]]>rest", "![", Scanner::kMarkedSection, "<![CDAT>"},
      {"'>' at once", "![>a]>rest", "![", Scanner::kMarkedSection, "<![>"},
      {"processing instruction", "?xml version=\"1\"?>rest", "?", Scanner::kProcessing, "<?xml version=\"1\"?>"},
      {"processing instruction cut off", "?php", "?", Scanner::kProcessing, "<?php"},
  };
  for (const ScanCase& c : cases) {
    // Each case gets an engine of its own, since reading the name and scanning both move on in the
    // input.
    OpenedEngine opened(c.source, CleanOptions{kNormal, 0, 0});
    cMarkupFilter& engine = opened.Engine();
    std::unique_ptr<cTagHandler> tag = ReadTagOnHeap(engine);
    // This has to be an ASSERT: the lines below dereference the handler.
    ASSERT_NE(tag, nullptr) << c.name;
    EXPECT_STREQ(tag->name, c.tagName) << c.name;
    switch (c.scanner) {
      case Scanner::kComment: engine.ScanComment(*tag, false); break;
      // With true the comment is read to its end but nothing is written, not even the "<!--" of
      // its name.
      case Scanner::kSilentComment: engine.ScanComment(*tag, true); break;
      case Scanner::kDeclaration: engine.ScanDeclaration(*tag); break;
      case Scanner::kMarkedSection: engine.ScanMarkedSection(*tag); break;
      case Scanner::kProcessing: engine.ScanProcessingInstruction(*tag); break;
    }
    EXPECT_EQ(opened.Output(), c.expected) << c.name;
  }
}

// The slash is part of an end tag's name, yet "/Td" finds the same row as TD, so the lookup passes
// over the slash and ignores case. Names may hold digits, '-', '.', ':' and '_'. A name that is
// unknown, empty or just "/" gets the default row, never a null one.
TEST(Lexer, ReadTagNamesWhatFollowsTheLessThan) {
  struct Case {
    std::string source;
    const char* tagName;
    // Compared by address below, so it must be the table's own row and not an equal copy.
    const TagInfo* row;
  } cases[] = {
      {"p class=x>", "p", RowNamed("P")},
      {"/Td>", "/Td", RowNamed("TD")},
      {"/ P>", "/", &DefaultTagInfo},
      {"/", "/", &DefaultTagInfo},
      {"h7>", "h7", &DefaultTagInfo},
      {"x-y.z:w_v>", "x-y.z:w_v", &DefaultTagInfo},
      {"3>", "", &DefaultTagInfo},
      {"", "", &DefaultTagInfo},
      {"![if]>", "![", RowNamed("![")},
  };
  for (const Case& c : cases) {
    OpenedEngine opened(c.source, CleanOptions{kNormal, 0, 0});
    std::unique_ptr<cTagHandler> tag = ReadTagOnHeap(opened.Engine());
    ASSERT_NE(tag, nullptr) << c.source;
    EXPECT_STREQ(tag->name, c.tagName) << c.source;
    EXPECT_EQ(tag->info, c.row) << c.source;
  }
}

TEST(Lexer, ReadAttributeSplitsNameAndValue) {
  // The tab in the first value turns into a blank, and that blank makes the value keep its quotes
  // although unquoting is on. After "c=" comes the '>', so c is read with an empty value.
  OpenedEngine opened(" a = \"x\ty\" b c= >rest", CleanOptions{kUnquote, 0, 0});
  cMarkupFilter& engine = opened.Engine();
  struct Expected {
    const char* name;
    const char* value;
  } expected[] = {{"a", "\"x y\""}, {"b", ""}, {"c", ""}};
  for (const Expected& e : expected) {
    ASSERT_TRUE(engine.ReadAttribute()) << e.name;
    EXPECT_EQ(NameOf(engine.Attribute()), e.name);
    EXPECT_EQ(ValueOf(engine.Attribute()), e.value) << e.name;
  }
  // The '>' ends the attributes, and asking again does not run on into the text behind the tag.
  EXPECT_FALSE(engine.ReadAttribute());
  engine.SkipToTagEnd();
  engine.SkipToTagEnd();  // no second '>': "rest" stays
  // With the tag over, the reader takes whatever comes next as an attribute: "rest" up to the end
  // of input, after which there is none.
  EXPECT_TRUE(engine.ReadAttribute());
  EXPECT_EQ(NameOf(engine.Attribute()), "rest");
  EXPECT_FALSE(engine.ReadAttribute());
}

// An attribute shows the same whether it was read within the block (something follows it
// there) or a token at a time (it runs to the end of what was read).
TEST(Lexer, AnAttributeShowsTheSameInTheBlockAndTokenByToken) {
  // quote is the quote character the value still carries, and '\0' when it had none or lost it.
  // The same source a="x" therefore expects '\0' with unquoting and '"' without, while the empty
  // value keeps '"' in spite of unquoting.
  struct Case {
    const char* source;
    uint32_t clean;
    const char* name;
    const char* value;
    char quote;
  } cases[] = {
      {"a=\"x\"", kUnquote, "a", "x", '\0'},
      {"a=\"x\"", kNormal, "a", "\"x\"", '"'},
      {"a='x y'", kUnquote, "a", "'x y'", '\''},
      {"a=\"x\ty\"", kNormal, "a", "\"x y\"", '"'},
      {"a=\"\"", kUnquote, "a", "\"\"", '"'},
      {"a=x", kUnquote, "a", "x", '\0'},
      {"data-a", kUnquote, "data-a", "", '\0'},
  };
  for (const Case& c : cases) {
    for (const char* after : {"", " >rest"}) {
      // The leading blank stands for the one after a tag name; the engine is opened in the middle
      // of a tag, with no name read before.
      std::string source = std::string(" ") + c.source + after;
      OpenedEngine opened(source, CleanOptions{c.clean, 0, 0});
      cMarkupFilter& engine = opened.Engine();
      ASSERT_TRUE(engine.ReadAttribute()) << source;
      const cAttributeView& read = engine.Attribute();
      EXPECT_EQ(NameOf(read), c.name) << source;
      EXPECT_EQ(ValueOf(read), c.value) << source;
      EXPECT_EQ(read.quote, c.quote) << source;
      // All three stay false for a short attribute; a tab that became a blank does not count as a
      // line break.
      EXPECT_FALSE(read.heldCode || read.continues || read.lineBreak) << source;
    }
  }
}

// The name is written with a blank before it and the value with '=' before it, each only if it is
// not empty. The second and third calls thus join up as " ALT" and "=v", and the fourth writes
// nothing. Quotes are not added: the caller passes them as part of the value, as for TARGET.
TEST(Lexer, WriteAttributeLeavesOutEmptyParts) {
  OpenedEngine opened("", CleanOptions{kNormal, 0, 0});
  cMarkupFilter& engine = opened.Engine();
  cTagHandler tag;
  engine.WriteAttribute(tag, "TARGET", "\"_blank\"");
  engine.WriteAttribute(tag, "ALT", "");
  engine.WriteAttribute(tag, "", "v");
  engine.WriteAttribute(tag, "", "");
  EXPECT_EQ(opened.Output(), " TARGET=\"_blank\" ALT=v");
}

}  // namespace
