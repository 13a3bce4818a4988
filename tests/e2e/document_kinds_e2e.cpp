// Files of every kind of the extension list through the real tool: script files and style
// sheets come through byte for byte, XML documents stay well-formed with their elements,
// attributes and text, and the server code of templates is copied as it stands. One row per
// input, with the exact bytes the tool writes under the row's switches.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "e2e/walk_e2e_support.h"

namespace {

using walk_e2e::SwitchArguments;
using walk_e2e::WalkCase;

struct KindCase {
  const char* name;      // names the case in a failure message
  const char* file;      // the file's name, whose extension names its kind
  const char* switches;  // the tool's switches, separated by blanks
  std::string source;    // the file's bytes
  std::string expected;  // the bytes the tool writes, exactly
};

// --- script files and style sheets: the text of one SCRIPT or STYLE element ---
const std::string kLessThan = "if (a < b) f();\nfor (k=0; k<items.length; k++) g(k);\n";
const std::string kLineComments = "#!/usr/bin/env node\n// note\nf();\r\nvar s = 'a  b';\n";
const std::string kOperators = "if (x <= y && y >= z) go();\n";
const std::string kMarkupInStrings =
    "var c = '<!-- x -->', s = '<script>x()</script>';\nvar g = \"Features<Map, T>\", h = '<span>0</span>';\n";
const std::string kSheetComment = "/* a < b */\np { color: red }\n";
const std::string kSheetIcon =
    "i { background: url('data:image/svg+xml;utf8,<svg xmlns=\"http://www.w3.org/2000/svg\" "
    "width=\"8\"><path d=\"M0 0\"/></svg>') }\n";
const std::string kSheetContent = "q::before { content: \"a  b\" }\n";
const std::string kSheetHtmlComment = "<!--\np { margin: 0 }\n-->\n";

// --- XML documents: well-formed, with their elements, attributes and text ---
const std::string kSitemap =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\n"
    "  <url>\n    <loc>http://example.org/a.html?x=1&amp;y=2</loc>\n  </url>\n"
    "</urlset>\n";
const std::string kSitemapJoined =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
    "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">"
    "<url><loc>http://example.org/a.html?x=1&amp;y=2</loc></url></urlset>";
const std::string kFeed =
    "<?xml version=\"1.0\"?>\r\n<rss version=\"2.0\">\r\n<channel>\r\n"
    "<!-- generated -->\r\n<title>News  of the day</title>\r\n"
    "<item><title>One</title><description><![CDATA[<p>a <b>b</b></p>]]></description></item>\r\n"
    "</channel>\r\n</rss>\r\n";
const std::string kFeedJoined =
    "<?xml version=\"1.0\"?><rss version=\"2.0\"><channel><title>News  of the day</title>"
    "<item><title>One</title><description><![CDATA[<p>a <b>b</b></p>]]></description></item></channel></rss>";
// the whitespace beside a CDATA section is part of its element's text
const std::string kFeedCdata =
    "<rss><channel><item>\n<title><![CDATA[ News ]]> </title>\n"
    "<description>\n<![CDATA[<p>a</p>]]>\n</description>\n</item></channel></rss>\n";
// the blank before a removed comment joins the text after it
const std::string kCommentInText = "<r><a> <!-- x --> y</a>\n</r>\n";
const std::string kXhtmlList =
    "<ul class=\"menu\" id=\"m\"><li style=\"x\">a</li><li><span>b</span> <img src=\"c.png\"/></li></ul>"
    "<p>c</p>";
// elements an HTML page would lose under S, Y and I
const std::string kXmlScripts =
    "<?xml version=\"1.0\"?>\n<page><script type=\"text/javascript\">if (a &lt; b) go();</script>"
    "<style>p { }</style><!-- c --><img src=\"x\"/></page>\n";
// a value longer than a token's room, its blanks doubled: an icon's path in a vector drawing
std::string Vector(const char* tagEnd) {
  std::string path = "M0 0";
  for (int i = 0; i < 800; ++i) path += " L1  1";
  return "<vector><path d=\"" + path + "\"" + tagEnd + "</vector>";
}

// --- server-side include directives: instructions, not comments ---
const std::string kIncludes =
    "<body>\n<!--#include virtual=\"/header.html\" -->\n<!-- note -->\n<p>text</p>\n<!--#echo var=\"DATE_LOCAL\" -->\n</body>\n";

// --- server templates: the server's code stands whole ---
const std::string kAsp = "<p>a</p>\n<%\n// asp\nResponse.Write(\"a\")\n%>\n<p>b</p>\n";
const std::string kPhp =
    "<?php if ($a > $b) { ?>\n<a href=\"<?= $url ?>\" style=\"color: <?= $c ?>\" class=\"k\">l</a>\n<?php } ?>\n"
    "<script>var d = <?= json_encode($d) ?>;</script>\n<!-- <?php echo 'x'; ?> -->\n";
// short and echo blocks, and code standing in a tag where an attribute would
const std::string kCodeInTags =
    "<p>Hi <? echo $n ?>, <%= user %>.</p>\n"
    "<input type=\"checkbox\" <?php if ($on) echo \"checked\"; ?> name=\"x\">\n"
    "<span title=\"a\" <% if k %>class=\"k\"<% end %>>t</span> <img src=\"<?= $i ?>\" alt=\"p\">\n";
// a PHP block's '?>' in a string and in a block comment does not end it
const std::string kPhpStrings = "<p><?php $s = \"a ?>  b\"; /* ?>  */ echo $s; ?>  x</p>\n";

const KindCase kCases[] = {
    // a '<' with no '>' after it is no unfinished tag
    {"script '<', no switches", "search.js", "", kLessThan, kLessThan},
    {"script '<', /Z", "search.js", "/Z", kLessThan, kLessThan},
    // lines, blanks and operators stay as they are
    {"line comments and a hashbang, /Z", "cli.js", "/Z", kLineComments, kLineComments},
    {"line comments and a hashbang, /ZB /KL", "cli.js", "/ZB /KL", kLineComments, kLineComments},
    {"'<=', /Z", "cmp.js", "/Z", kOperators, kOperators},
    // markup in strings is text, and S never empties a script file
    {"markup in strings, /ZC", "strings.js", "/ZC", kMarkupInStrings, kMarkupInStrings},
    {"markup in strings, /ZS", "strings.js", "/ZS", kMarkupInStrings, kMarkupInStrings},
    {"markup in strings, /ZI", "strings.js", "/ZI", kMarkupInStrings, kMarkupInStrings},
    {"markup in strings, /ZZ", "strings.js", "/ZZ", kMarkupInStrings, kMarkupInStrings},
    {"markup in strings, /ZZ+ /FZ", "strings.js", "/ZZ+ /FZ", kMarkupInStrings, kMarkupInStrings},
    // style sheets
    {"'<' in a sheet's comment, no switches", "site.css", "", kSheetComment, kSheetComment},
    {"an inline SVG icon, /Z", "icons.css", "/Z", kSheetIcon, kSheetIcon},
    {"a quoted content value, /ZB", "quotes.css", "/ZB", kSheetContent, kSheetContent},
    {"a rule between '<!--' and '-->', /ZC", "old.css", "/ZC", kSheetHtmlComment, kSheetHtmlComment},
    {"a rule between '<!--' and '-->', /ZY", "old.css", "/ZY", kSheetHtmlComment, kSheetHtmlComment},
    {"a whole sheet, /ZZ+ /FZ", "site.CSS", "/ZZ+ /FZ", kSheetIcon + kSheetContent, kSheetIcon + kSheetContent},
    // a sitemap: quotes, end tags and text stay, the indentation goes with B
    {"sitemap, no switches", "sitemap.xml", "", kSitemap, WithCrLf(kSitemap)},
    {"sitemap, /Z", "sitemap.xml", "/Z", kSitemap, kSitemapJoined},
    {"sitemap, /ZZ+ /FZ", "sitemap.xml", "/ZZ+ /FZ", kSitemap, kSitemapJoined},
    {"sitemap, /ZB /KL", "sitemap.xml", "/ZB /KL", kSitemap,
     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
     "<urlset xmlns=\"http://www.sitemaps.org/schemas/sitemap/0.9\">\r\n"
     "<url>\r\n<loc>http://example.org/a.html?x=1&amp;y=2</loc>\r\n</url>\r\n</urlset>\r\n"},
    // an RSS feed: its comment goes with C, its title keeps both blanks
    {"feed, /ZC", "feed.xml", "/ZC", kFeed,
     "<?xml version=\"1.0\"?>\r\n<rss version=\"2.0\">\r\n<channel>\r\n\r\n<title>News  of the day</title>\r\n"
     "<item><title>One</title><description><![CDATA[<p>a <b>b</b></p>]]></description></item>\r\n"
     "</channel>\r\n</rss>\r\n"},
    {"feed, /Z", "feed.xml", "/Z", kFeed, kFeedJoined},
    {"feed, /ZZ+ /FZ", "feed.xml", "/ZZ+ /FZ", kFeed, kFeedJoined},
    {"feed with CDATA, /Z", "cdata.xml", "/Z", kFeedCdata,
     "<rss><channel><item><title><![CDATA[ News ]]> </title>"
     "<description>\r\n<![CDATA[<p>a</p>]]>\r\n</description></item></channel></rss>"},
    {"feed with CDATA, /ZB /KL", "cdata.xml", "/ZB /KL", kFeedCdata,
     "<rss><channel><item>\r\n<title><![CDATA[ News ]]> </title>\r\n"
     "<description>\r\n<![CDATA[<p>a</p>]]>\r\n</description>\r\n</item></channel></rss>\r\n"},
    {"a comment beside text, /Z", "note.xml", "/Z", kCommentInText, "<r><a>  y</a></r>"},
    {"a comment beside text, /ZB", "note.xml", "/ZB", kCommentInText, "<r><a><!-- x --> y</a></r>"},
    // C keeps a server-side include directive in every HTML-type file
    {"include directives, /ZC", "index.shtml", "/ZC", kIncludes,
     "<body>\r\n<!--#include virtual=\"/header.html\" -->\r\n\r\n<p>text</p>\r\n<!--#echo var=\"DATE_LOCAL\" -->\r\n</body>\r\n"},
    {"include directives, /Z", "index.shtml", "/Z", kIncludes,
     "<body><!--#include virtual=\"/header.html\" --><p>text</p><!--#echo var=\"DATE_LOCAL\" -->"},
    {"include directives in a page, /ZZ+ /FZ", "index.htm", "/ZZ+ /FZ", kIncludes,
     "<body><!--#include virtual=\"/header.html\" --><p>text<!--#echo var=\"DATE_LOCAL\" -->"},
    // server code in text, tags, values, comments and scripts
    {"ASP block, no switches", "page.asp", "", kAsp, WithCrLf(kAsp)},
    {"ASP block, /Z", "page.asp", "/Z", kAsp, "<p>a</p><%\r\n// asp\r\nResponse.Write(\"a\")\r\n%><p>b</p>"},
    {"ASP block in a ColdFusion page, /ZZ+ /FZ", "page.cfm", "/ZZ+ /FZ", kAsp,
     "<p>a <%\r\n// asp\r\nResponse.Write(\"a\")\r\n%><p>b"},
    {"PHP, /Z", "page.php", "/Z", kPhp,
     "<?php if ($a > $b) { ?> <a href=\"<?= $url ?>\" style=\"color: <?= $c ?>\" class=k>l</a> <?php } ?> "
     "<script>var d = <?= json_encode($d) ?>;</script><?php echo 'x'; ?>"},
    {"PHP, /ZZ+ /FZ", "page.php", "/ZZ+ /FZ", kPhp,
     "<?php if ($a > $b) { ?> <a href=\"<?= $url ?>\" style=\"color: <?= $c ?>\">l</a> <?php } ?>"
     "<?= json_encode($d) ?><?php echo 'x'; ?>"},
    {"PHP, /ZB /KL", "page.php", "/ZB /KL", kPhp,
     "<?php if ($a > $b) { ?>\r\n<a href=\"<?= $url ?>\" style=\"color: <?= $c ?>\" class=\"k\">l</a>\r\n<?php } ?>\r\n"
     "<script>var d = <?= json_encode($d) ?>;</script>\r\n<!-- <?php echo 'x'; ?> -->\r\n"},
    {"code in tags, no switches", "form.php", "", kCodeInTags, WithCrLf(kCodeInTags)},
    {"code in tags, /Z", "form.php", "/Z", kCodeInTags,
     "<p>Hi <? echo $n ?>, <%= user %>.</p>"
     "<input type=checkbox <?php if ($on) echo \"checked\"; ?> name=x> "
     "<span title=a <% if k %>class=k <% end %>>t</span> <img src=\"<?= $i ?>\" alt=p>"},
    {"code in tags, /ZZ+ /FZ", "form.php", "/ZZ+ /FZ", kCodeInTags,
     "<p>Hi <? echo $n ?>, <%= user %>. "
     "<input type=checkbox <?php if ($on) echo \"checked\"; ?> name=x>"
     "<% if k %><% end %> t <img src=\"<?= $i ?>\" alt=p>"},
    {"'?>' in PHP strings and comments, /Z", "echo.php", "/Z", kPhpStrings,
     "<p><?php $s = \"a ?>  b\"; /* ?>  */ echo $s; ?> x</p>"},
    // names of HTML elements: no end tag, attribute, SPAN or image goes
    {"XHTML list, /ZE", "menu.xml", "/ZE", kXhtmlList, kXhtmlList},
    {"XHTML list, /ZZ+ /FZ", "menu.xml", "/ZZ+ /FZ", kXhtmlList,
     "<ul class=\"menu\" id=\"m\"><li style=\"x\">a</li><li><span>b</span><img src=\"c.png\" /></li></ul>"
     "<p>c</p>"},
    {"XML script, style and image, /ZSY", "page.xml", "/ZSY", kXmlScripts, WithCrLf(kXmlScripts)},
    {"XML script, style and image, /ZZ+ /FZ", "page.xml", "/ZZ+ /FZ", kXmlScripts,
     "<?xml version=\"1.0\"?><page><script type=\"text/javascript\">if (a &lt; b) go();</script>"
     "<style>p { }</style><img src=\"x\" /></page>"},
    {"a value longer than a token, /ZB", "icon.xml", "/ZB", Vector("/>") + "\n", Vector(" />")},
    // the same list in a page: end tags, attributes, the SPAN and the image go
    {"HTML list, /ZZ+ /FZ", "menu.htm", "/ZZ+ /FZ", kXhtmlList, "<ul><li>a<li>b [c.png]</ul><p>c"},
};

using DocumentKinds = WalkCase;

TEST_F(DocumentKinds, EveryKindComesThroughAsItsReadersReadIt) {
  // One run of the tool for each set of switches, over a tree with one folder per case.
  std::map<std::string, std::vector<int>> groups;
  for (int i = 0; i < static_cast<int>(std::size(kCases)); ++i) groups[kCases[i].switches].push_back(i);
  std::map<std::string, std::string> treeOf;
  std::vector<std::string> trees;
  for (const auto& entry : groups) {
    std::string tree = "site" + std::to_string(trees.size());
    trees.push_back(tree);
    treeOf[entry.first] = tree;
    for (int i : entry.second)
      WriteFile(dir / (tree + "/case" + std::to_string(i) + "/" + kCases[i].file), kCases[i].source);
  }
  Seal(trees);
  for (const auto& entry : groups) {
    const std::string& tree = treeOf[entry.first];
    std::vector<std::string> args = SwitchArguments(entry.first);
    args.push_back("/S");
    args.push_back("/O:out-" + tree);
    args.push_back(tree);
    ToolRun run = Run(args);
    ASSERT_EQ(run.exitCode, 0) << entry.first << run.out << run.err;
    for (int i : entry.second) {
      const KindCase& c = kCases[i];
      EXPECT_EQ(ReadFile(dir / ("out-" + tree + "/case" + std::to_string(i) + "/" + c.file)), c.expected)
          << c.name;
    }
  }
}

// The run log names what each file was read as.
TEST_F(DocumentKinds, TheRunLogNamesTheKind) {
  WriteFile(dir / "site/app.js", kLessThan);
  WriteFile(dir / "site/site.css", kSheetComment);
  WriteFile(dir / "site/sitemap.xml", kSitemap);
  Seal({"site"});
  ToolRun run = Run({"/Z", "/O:out", "site"});
  ASSERT_EQ(run.exitCode, 0) << run.out << run.err;
  std::string log = walk_e2e::RunLogOf(dir);
  EXPECT_NE(log.find(walk_e2e::Native("site/app.js") + ": script file, the text of one SCRIPT; copying unchanged...\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find(walk_e2e::Native("site/site.css") + ": style sheet, the text of one STYLE; copying unchanged...\n"),
            std::string::npos)
      << log;
  EXPECT_NE(log.find(walk_e2e::Native("site/sitemap.xml") + ": XML file; cleaning as XML...\n"), std::string::npos)
      << log;
}

}  // namespace
