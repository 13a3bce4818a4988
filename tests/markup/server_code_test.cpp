// Server code in templates: every block from "<?" to "?>" and from "<%" to "%>" comes through
// as it stands wherever it stands (text, tags, values, comments, scripts, what a switch removes),
// under every option word; pages of other kinds read "<?" and "<%" as before.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "test_support/byte_ends.h"
#include "test_support/clean_string.h"
#include "test_support/line_ends.h"

namespace {

constexpr uint32_t kEvery = kCleanEvery | kCleanAggressive;

std::string CleanTemplate(const std::string& source, uint32_t clean, DocumentKind kind = DocumentKind::kServerTemplate) {
  CleanResult result = CleanString(source, CleanOptions{clean, 0, 0, kind});
  return result.cleaned ? FoldLineEnds(result.output) : "<failed>";
}

struct CodeCase {
  const char* name;      // names the case in a failure message
  uint32_t clean;        // cleanFlags
  std::string source;    // the template
  std::string expected;  // the cleaned text, CR LF folded to LF
};

TEST(ServerCode, StandsWholeWhereverItStands) {
  const std::vector<CodeCase> cases = {
      // in text: no blank collapsed, no line joined, nothing read as a tag
      {"ASP block, /Z", kCleanDefault, "<p>a</p>\n<%\n// asp\nResponse.Write(\"a\")\n%>\n<p>b</p>",
       "<p>a</p><%\n// asp\nResponse.Write(\"a\")\n%><p>b</p>"},
      {"'>' inside PHP, /Z", kCleanDefault, "<?php if ($a > $b) { ?>\n<p>x  y</p>\n<?php } ?>",
       "<?php if ($a > $b) { ?><p>x y</p><?php } ?>"},
      {"echo between words", kCleanDefault, "a  <?= $x ?>  b", "a <?= $x ?> b"},
      {"short tag and expression", kEvery, "<? echo '<b>  </b>' ?><%= '<i>' %>", "<? echo '<b>  </b>' ?><%= '<i>' %>"},
      {"a lone CR in code", kEvery, "<% a\rb %>", "<% a\rb %>"},
      {"cut off by the end", kEvery, "<p>x<?php echo 1;", "<p>x<?php echo 1;"},
      // PHP ends a block at a "?>" outside its strings and block comments; ASP at its first "%>"
      {"'?>' in a PHP string", kEvery, "<?php echo '<?xml version=\"1.0\"?>'; ?>\n<p>  a</p>",
       "<?php echo '<?xml version=\"1.0\"?>'; ?><p>a"},
      {"escaped quotes", kEvery, "<?php echo \"a\\\"?>\", 'b\\\\'; ?>  x", "<?php echo \"a\\\"?>\", 'b\\\\'; ?> x"},
      {"'?>' in a block comment", kEvery, "<?php /* ?> */ f(); ?>  x", "<?php /* ?> */ f(); ?> x"},
      {"'?>' ends a line comment's block", kEvery, "<?php // note ?>  x  'y", "<?php // note ?> x 'y"},
      {"'%>' in an ASP string ends it", kEvery, "<% s = \"%>\" %>", "<% s = \"%>\" %>"},
      // inside tags and their values
      {"quoted value, /Z", kCleanDefault, "<a href=\"<?= $u ?>\" title=\"a\">l</a>", "<a href=\"<?= $u ?>\" title=a>l</a>"},
      {"value with a line break", kCleanDefault, "<a href=\"<?php\n// x\necho $u ?>\">l</a>",
       "<a href=\"<?php\n// x\necho $u ?>\">l</a>"},
      {"between attributes", kCleanDefault, "<input <?php if ($c) echo 'checked'; ?> name=\"n\">",
       "<input <?php if ($c) echo 'checked'; ?> name=n>"},
      {"after a quoted value", kCleanDefault, "<option value=\"1\"<?= $s ?>>o", "<option value=1 <?= $s ?>>o"},
      {"unquoted value", kCleanDefault, "<td width=<?= $w ?>>x", "<td width=<?= $w ?>>x"},
      {"an attribute Y removes stays", kCleanNormalize | kCleanStyles, "<p style=\"color: <?= $c ?>\" style=\"x\">a",
       "<p style=\"color: <?= $c ?>\">a"},
      {"a verbatim tag", 0, "<p title=\"<?= '>' ?>\">a</p>", "<p title=\"<?= '>' ?>\">a</p>"},
      {"a verbatim tag ends outside quotes", 0, "<p title=\"x>y\" <?= $a ?> z=\"'\">a</p>",
       "<p title=\"x>y\" <?= $a ?> z=\"'\">a</p>"},
      {"a removed SPAN ends outside quotes", kEvery, "<span title=\"x>y\" id=<?= $i ?>>t</span>", "<?= $i ?>t"},
      {"a quote inside a token is text", kEvery, "<span a=b\"c>t</span>d\"", "td\""},
      // inside what a switch removes
      {"a removed comment", kCleanDefault, "a<!-- x <?php echo '-->'; ?> y -->b", "a<?php echo '-->'; ?>b"},
      {"a removed SPAN tag", kEvery, "<span class=\"<?= $k ?>\">t</span>", "<?= $k ?>t"},
      {"a dropped end tag", kCleanDefault, "<li>x</li <?= $e ?>>", "<li>x<?= $e ?>"},
      {"a kept script", kCleanDefault, "<script>var x = <?= json_encode($a) ?>;</script>",
       "<script>var x = <?= json_encode($a) ?>;</script>"},
      {"a removed script", kEvery, "<script>var x = <?= \"</script>\" ?>;</script>b", "<?= \"</script>\" ?>b"},
      {"a removed style", kEvery, "<style>p { color: <?= $c ?> }</style>", "<?= $c ?>"},
      {"an image with code stays a tag", kCleanImages, "<img src=\"<?= $s ?>\"\n alt=\"a\"><img src=\"b.png\">",
       "<img src=\"<?= $s ?>\" alt=\"a\">[b.png]"},
      {"an area with code stays a tag", kCleanImages, "<area href=\"<% =h %>\" alt=\"c\">", "<area href=\"<% =h %>\" alt=\"c\">"},
  };
  for (const CodeCase& c : cases) EXPECT_EQ(CleanTemplate(c.source, c.clean), c.expected) << c.name;
}

TEST(ServerCode, OtherKindsReadItAsBefore) {
  // A page is no template: "<?" is a processing instruction to its first '>', "<%" text.
  EXPECT_EQ(CleanTemplate("<?php if ($a > $b) ?>", kCleanDefault, DocumentKind::kHtml), "<?php if ($a > $b) ?>");
  EXPECT_EQ(CleanTemplate("<p>a</p>\n<%\nx\n%>", kCleanDefault, DocumentKind::kHtml), "<p>a</p><% x %>");
}

// The code blocks of text, in order, as a template's reader finds them.
std::vector<std::string> CodeBlocks(const std::string& text) {
  std::vector<std::string> blocks;
  for (size_t at = 0; (at = text.find('<', at)) != std::string::npos;) {
    char opener = at + 1 < text.size() ? text[at + 1] : '\0';
    if (opener != '?' && opener != '%') {
      ++at;
      continue;
    }
    size_t end = text.find(std::string(1, opener) + ">", at + 2);
    end = end == std::string::npos ? text.size() : end + 2;
    blocks.push_back(text.substr(at, end - at));
    at = end;
  }
  return blocks;
}

// Every block of the source reaches the output, in order, under every option word and across
// every block edge of the engine's reading.
TEST(ServerCode, EveryBlockComesThrough) {
  const std::string page =
      "<html><head><title><?= $title ?></title><style>a{b:<?= $c ?>}</style>\n"
      "<script><!-- var s = '<?php echo \"</script>\"; ?>'; --></script></head>\n"
      "<body class=\"<?= $body ?>\"><!-- <%-- old --%> --><span id=\"<%= id %>\">x</span>\n"
      "<ul><li <?php if ($on) { ?>class=on<?php } ?>>a</li></ul><img src=\"<?= $i ?>\">\n"
      "<p style=\"<?= $st ?>\">t<br/></p><?php\n// end\n?>\n";
  for (uint32_t clean : {uint32_t{0}, kCleanDefault, kCleanEvery, kEvery}) {
    for (size_t block : {size_t{4}, size_t{5}, size_t{16}, size_t{4096}}) {
      cMarkupFilter engine(block);
      engine.SetCleanFlags(clean);
      cStringSource source(page, 3);
      cFillingSink sink(std::string::npos);
      ASSERT_TRUE(engine.CleanBytes(source, sink, "page.php", DocumentKind::kServerTemplate));
      EXPECT_EQ(CodeBlocks(FoldLineEnds(sink.bytes)), CodeBlocks(page)) << "clean " << clean << ", block " << block;
    }
  }
}

}  // namespace
