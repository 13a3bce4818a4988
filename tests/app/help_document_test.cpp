// The help document's name: the tool's own path with ".htm" in place of its extension.
#include "app/help_document.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A dot starts an extension only after the last separator, so "/opt/q.d/quillet" gains ".htm"
// whole, while "quillet.old.exe" loses just its final ".exe".
TEST(HelpDocumentPath, ReplacesOnlyTheLastComponentsExtension) {
  struct Case {
    const char* module;
    const char* document;
  } cases[] = {
      {"C:\\Tools\\quillet.exe", "C:\\Tools\\quillet.htm"},
      {"/usr/local/bin/quillet", "/usr/local/bin/quillet.htm"},
      {"/opt/q.d/quillet", "/opt/q.d/quillet.htm"},
      {"C:\\a.b\\tool", "C:\\a.b\\tool.htm"},
      {"C:\\bin\\quillet.old.exe", "C:\\bin\\quillet.old.htm"},
      {"C:quillet.EXE", "C:quillet.htm"},
      {"quillet", "quillet.htm"},
  };
  for (const Case& c : cases) {
    char document[260];
    EXPECT_TRUE(HelpDocumentPath(c.module, document, sizeof document)) << c.module;
    EXPECT_STREQ(document, c.document) << c.module;
  }
}

TEST(HelpDocumentPath, RefusesANameThatDoesNotFit) {
  // Room for eleven characters and the terminator, which "/b/tool.htm" fills exactly.
  char document[12];
  EXPECT_TRUE(HelpDocumentPath("/b/tool.exe", document, sizeof document));
  EXPECT_STREQ(document, "/b/tool.htm");
  // Eight characters plus ".htm" make twelve, one more than fits beside the terminator.
  EXPECT_FALSE(HelpDocumentPath("/b/toolx", document, sizeof document));
  // A refusal still leaves terminated text in the buffer, cut to the eleven characters it can
  // hold.
  EXPECT_EQ(std::string(document).size(), sizeof document - 1);
}

TEST(InstalledHelpDocumentPath, GoesFromBinToShareDocQuillet) {
  struct Case {
    const char* module;
    const char* document;  // null: no installed place
  } cases[] = {
      {"/usr/bin/quillet", "/usr/share/doc/quillet/quillet.htm"},
      {"/opt/q/bin/quillet.exe", "/opt/q/share/doc/quillet/quillet.htm"},
      {"C:\\Program Files\\Quillet\\bin\\quillet.exe",
       "C:\\Program Files\\Quillet\\share\\doc\\quillet\\quillet.htm"},
      {"Z:\\tmp\\q\\bin\\quillet.old.exe", "Z:\\tmp\\q\\share\\doc\\quillet\\quillet.old.htm"},
      {"bin/quillet", "share/doc/quillet/quillet.htm"},
      // the name's own directory has no parent in the path
      {"/quillet", nullptr},
      {"quillet", nullptr},
      {"//quillet", nullptr},
  };
  for (const Case& c : cases) {
    char document[260];
    bool made = InstalledHelpDocumentPath(c.module, document, sizeof document);
    EXPECT_EQ(made, c.document != nullptr) << c.module;
    if (made && c.document) { EXPECT_STREQ(document, c.document) << c.module; }
  }
  char small[20];
  EXPECT_FALSE(InstalledHelpDocumentPath("/usr/bin/quillet", small, sizeof small));
}

}  // namespace
