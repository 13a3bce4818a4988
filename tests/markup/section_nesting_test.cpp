// Deeply nested special sections: a document of a million nested start tags is cleaned without
// running out of stack, sections up to the depth limit nest as usual, and the modes and option
// words are put back however a section ends.
#include <gtest/gtest.h>

#include <string>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "markup/nested_section.h"
#include "test_support/byte_ends.h"
#include "test_support/clean_string.h"

namespace {

constexpr uint32_t kNormal = kCleanNormalize;
constexpr int kMillion = 1000000;

std::string Repeat(const std::string& text, int count) {
  std::string result;
  result.reserve(text.size() * count);
  for (int i = 0; i < count; ++i) result += text;
  return result;
}

TEST(SectionNesting, MillionNestedStartTags) {
  struct Case {
    const char* tag;     // the start tag repeated
    uint32_t clean;      // cleanFlags
    bool copied;         // the output is the document itself; else it is empty
  };
  const Case cases[] = {
      {"<pre>", kNormal, true},
      {"<XMP>", 0, true},
      {"<script>", kNormal, true},
      {"<script>", kNormal | kCleanScripts, false},
      {"<style>", kNormal | kCleanStyles, false},
      {"<comment>", kNormal | kCleanComments, false},
  };
  for (const Case& c : cases) {
    std::string document = Repeat(c.tag, kMillion);
    CleanOptions options;
    options.clean = c.clean;
    CleanResult result = CleanString(document, options);
    EXPECT_TRUE(result.cleaned) << c.tag;
    EXPECT_EQ(result.output.size(), c.copied ? document.size() : 0u) << c.tag;
    EXPECT_TRUE(result.output == (c.copied ? document : std::string())) << c.tag;
  }
}

TEST(SectionNesting, SectionsNestUpToTheLimit) {
  // The document's own run is one level, so kMaxRunDepth - 1 sections nest.
  const int nested = kMaxRunDepth - 1;
  uint32_t remove = kNormal | kCleanComments;
  EXPECT_EQ(CleanText(Repeat("<comment>", nested) + Repeat("</comment>", nested) + "b", remove), "b");
  // One more start tag is an ordinary tag in skip mode, so the last end tag is left for the
  // document's own run.
  EXPECT_EQ(CleanText(Repeat("<comment>", nested + 1) + Repeat("</comment>", nested + 1) + "b", remove),
            "</comment>b");
  // A script's contents are raw text: its start tags do not nest, the first end tag ends it.
  EXPECT_EQ(CleanText(Repeat("<script>", nested + 1) + Repeat("</script>", 2) + "b", kNormal | kCleanScripts),
            "</script>b");
  // Beyond the limit a PRE start tag is still copied in the mode in force.
  EXPECT_EQ(CleanText(Repeat("<pre>", nested + 2) + "\n x", kNormal), Repeat("<pre>", nested + 2) + "\n x");
}

TEST(SectionNesting, OptionWordsSurviveSectionsCutOffByTheEnd) {
  // The option words live on from one document to the next, so every change a section makes
  // must be undone also when the document ends inside it.
  const char* const documents[] = {
      "<script>a<!-- b",
      "<script><pre>a",
      "<style><comment>",
      "<comment><xmp><span>",
      "<map><area",
  };
  const uint32_t words[] = {kNormal, kNormal | kCleanScripts | kCleanStyles | kCleanComments | kCleanImages,
                            kCleanComments | kCleanSpans};
  for (uint32_t clean : words) {
    for (const char* document : documents) {
      cStringSource source(document);
      cFillingSink dest(std::string::npos);
      cMarkupFilter engine;
      engine.SetCleanFlags(clean);
      EXPECT_TRUE(engine.CleanBytes(source, dest, "out.htm"));
      EXPECT_EQ(engine.CleanFlags(), clean) << document;
      EXPECT_EQ(engine.KeepFlags(), 0u) << document;
    }
  }
}

TEST(SectionNesting, GuardPutsStateBackWhileAnExceptionPasses) {
  cMarkupFilter engine;
  engine.SetCleanFlags(kCleanComments);
  int mode = engine.LexMode();
  try {
    cSectionStateGuard guard(engine);
    engine.SetLexMode(kLexSkip);
    engine.ClearCleanFlags(kCleanComments);
    engine.SetKeepFlags(kKeepLineBreaks);
    throw 1;
  } catch (int) {
  }
  EXPECT_EQ(engine.LexMode(), mode);
  EXPECT_EQ(engine.CleanFlags(), kCleanComments);
  EXPECT_EQ(engine.KeepFlags(), 0u);
}

}  // namespace
