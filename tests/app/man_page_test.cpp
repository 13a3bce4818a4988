// The man page: roff's special characters escaped, and a tagged paragraph for every row of the
// usage table, letters inside their switch's indented block.
#include "app/man_page.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/usage_text.h"

namespace {

// What write(file) put into a temporary file.
template <typename tWrite>
std::string Written(tWrite write) {
  FILE* file = tmpfile();
  EXPECT_NE(file, nullptr);
  if (!file) return "";
  write(file);
  std::string text;
  rewind(file);
  for (int c; (c = fgetc(file)) != EOF;) text += static_cast<char>(c);
  fclose(file);
  return text;
}

TEST(WriteRoffText, EscapesWhatRoffWouldReadOtherwise) {
  struct Case {
    const char* text;
    const char* roff;
  } cases[] = {
      {"plain words", "plain words"},
      {"--help, -h", "\\-\\-help, \\-h"},
      {"C:\\out", "C:\\eout"},
      {".output", "\\&.output"},
      {"'quoted'", "\\&'quoted'"},
      {"a .b", "a .b"},
      {"one\n.two", "one\n\\&.two"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Written([&](FILE* f) { WriteRoffText(f, c.text); }), c.roff) << c.text;
}

TEST(WriteManPage, HasATaggedParagraphForEveryUsageRow) {
  std::string page = Written(WriteManPage);
  EXPECT_EQ(page.compare(0, 15, ".TH QUILLET 1 \""), 0) << page;
  size_t count = 0;
  const UsageRow* rows = UsageRows(count);
  ASSERT_GT(count, 0u);
  size_t at = 0;
  for (size_t i = 0; i < count; ++i) {
    std::string name = rows[i].name;
    if (name.compare(0, 2, "  ") == 0) name = name.substr(2);
    std::string tag = Written([&](FILE* f) { WriteRoffText(f, name.c_str()); });
    std::string text = Written([&](FILE* f) { WriteRoffText(f, rows[i].text); });
    std::string paragraph = ".TP\n\\fB" + tag + "\\fR\n" + text + "\n";
    size_t found = page.find(paragraph, at);
    ASSERT_NE(found, std::string::npos) << "row " << i << " (" << rows[i].name << ") missing";
    at = found + paragraph.size();
  }
  // Every indented block of letters is closed again.
  size_t opened = 0, closed = 0;
  for (size_t p = page.find(".RS\n"); p != std::string::npos; p = page.find(".RS\n", p + 1))
    ++opened;
  for (size_t p = page.find(".RE\n"); p != std::string::npos; p = page.find(".RE\n", p + 1))
    ++closed;
  EXPECT_GT(opened, 0u);
  EXPECT_EQ(opened, closed);
}

}  // namespace
