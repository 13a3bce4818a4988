// The switch letters: which option state and which engine flag words each argument sets, and
// the forms of the output directory.
#include "app/options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "markup/markup_engine.h"
#include "test_support/temp_dir.h"

namespace {

// Every test starts from the state of a fresh run: no switch seen yet.
class OptionsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetRunState(); }
  void TearDown() override { ResetRunState(); }

  static void ResetRunState() {
    gMarkupFilter.ReplaceCleanFlags(0);
    gMarkupFilter.ReplaceKeepFlags(0);
    gMarkupFilter.ReplaceFixFlags(0);
    OutputDirectory[0] = '\0';
    RecurseSubdirectories = false;
    UpdateOnly = false;
    WorkerCount = 0;
    QuietRun = false;
  }
};

TEST_F(OptionsTest, LettersSetTheFlagWordsAndTheWalkFlags) {
  struct Case {
    std::vector<const char*> arguments;  // switch arguments without their leading '/' or '-'
    uint32_t clean, keep, fix;
    bool recurse, update;
  } cases[] = {
      // walk flags, either case, combined in one argument
      {{"S"}, 0, 0, 0, true, false},
      {{"s"}, 0, 0, 0, true, false},
      {{"U"}, 0, 0, 0, false, true},
      {{"SU"}, 0, 0, 0, true, true},
      {{"us"}, 0, 0, 0, true, true},
      // unknown letters are passed over and the rest is still read
      {{"X"}, 0, 0, 0, false, false},
      {{"h"}, 0, 0, 0, false, false},
      {{"XS"}, 0, 0, 0, true, false},
      {{""}, 0, 0, 0, false, false},
      // an O without a colon is passed over
      {{"OS"}, 0, 0, 0, true, false},
      // /Z: the default set without a counted letter
      {{"Z"}, 0x306, 0, 0, false, false},
      {{"ZB"}, 0x2, 0, 0, false, false},
      {{"zb"}, 0x2, 0, 0, false, false},
      {{"ZA"}, 0x41, 0, 0, false, false},
      {{"ZBCEFIQSY"}, 0x3DE, 0, 0, false, false},
      {{"ZZ"}, 0x0FFFFFFF, 0, 0, false, false},
      {{"ZZ+"}, 0x8FFFFFFF, 0, 0, false, false},
      // '+' and '-' are not counted, so the default set comes with them
      {{"Z+"}, 0x80000306, 0, 0, false, false},
      {{"Z-"}, 0x306, 0, 0, false, false},
      {{"Z+-"}, 0x306, 0, 0, false, false},
      {{"Z+", "ZY-"}, 0x386, 0, 0, false, false},
      // characters that are not Z-letters are passed over but still leave the default out
      {{"ZX"}, 0x306, 0, 0, false, false},
      {{"ZXC"}, 0x4, 0, 0, false, false},
      // Z, K and F end the argument: the letters after them are their own
      {{"ZBS"}, 0x42, 0, 0, false, false},
      {{"ZU"}, 0x306, 0, 0, false, false},
      {{"SZ"}, 0x306, 0, 0, true, false},
      {{"KS"}, 0, 0, 0, false, false},
      {{"FS"}, 0, 0, 0x1, false, false},
      {{"FZ"}, 0, 0, 0xFFFFFFFF, false, false},
      {{"ZF"}, 0x8, 0, 0, false, false},
      // /K: only L and Z count; a bare /K changes nothing
      {{"K"}, 0, 0, 0, false, false},
      {{"KL"}, 0, 0x1, 0, false, false},
      {{"kl"}, 0, 0x1, 0, false, false},
      {{"KZ"}, 0, 0xFFFFFFFF, 0, false, false},
      // /F: A, X and Z; without any of them the ALT fix
      {{"F"}, 0, 0, 0x1, false, false},
      {{"FA"}, 0, 0, 0x1, false, false},
      {{"FX"}, 0, 0, 0x2, false, false},
      {{"fx"}, 0, 0, 0x2, false, false},
      {{"FQ"}, 0, 0, 0x1, false, false},
      {{"FAX"}, 0, 0, 0x3, false, false},
      // settings accumulate across arguments
      {{"ZB", "ZC"}, 0x6, 0, 0, false, false},
      {{"FX", "F"}, 0, 0, 0x3, false, false},
      {{"S", "U", "KL", "Z"}, 0x306, 0x1, 0, true, true},
  };
  for (const Case& c : cases) {
    ResetRunState();
    std::string shown;
    for (const char* argument : c.arguments) {
      shown += std::string("/") + argument + " ";
      EXPECT_TRUE(ParseSwitch(argument)) << shown;
    }
    EXPECT_EQ(gMarkupFilter.CleanFlags(), c.clean) << shown;
    EXPECT_EQ(gMarkupFilter.KeepFlags(), c.keep) << shown;
    EXPECT_EQ(gMarkupFilter.FixFlags(), c.fix) << shown;
    EXPECT_EQ(RecurseSubdirectories, c.recurse) << shown;
    EXPECT_EQ(UpdateOnly, c.update) << shown;
    EXPECT_STREQ(OutputDirectory, "") << shown;
  }
}

// A letter that means nothing is said on standard error, naming the letter and the switch as
// typed; the letters around it still count.
TEST_F(OptionsTest, MeaninglessLettersAreWarnedAbout) {
  const std::string ignored = "; ignored\n";
  struct Case {
    const char* letters;  // without the introducer
    char introducer;
    std::string warnings;  // standard error
    bool recurse;          // RecurseSubdirectories afterwards
  } cases[] = {
      {"S", '/', "", true},
      {"v", '-', "Warning: v means nothing in -v" + ignored, false},
      {"XS", '/', "Warning: X means nothing in /XS" + ignored, true},
      {"ZX", '/', "Warning: X means nothing in /ZX" + ignored, false},
      {"Z+B-", '/', "", false},
      {"FQ", '/', "Warning: Q means nothing in /FQ" + ignored, false},
      {"KLx", '-', "Warning: x means nothing in -KLx" + ignored, false},
      {"OS", '/', "Warning: O means nothing in /OS without a colon after it" + ignored, true},
      {"J4", '/', "Warning: J means nothing in /J4 without a colon after it" + ignored +
                      "Warning: 4 means nothing in /J4" + ignored, false},
      {"O=o", '/', "Warning: O means nothing in /O=o without a colon after it" + ignored +
                       "Warning: = means nothing in /O=o" + ignored +
                       "Warning: o means nothing in /O=o without a colon after it" + ignored,
       false},
      // the directory after /O: and the count after /J: are not letters
      {"O:x?y", '/', "", false},
      {"J:2", '/', "", false},
      // the quiet letter is a switch of its own
      {"Q", '/', "", false},
  };
  for (const Case& c : cases) {
    ResetRunState();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(ParseSwitch(c.letters, c.introducer)) << c.letters;
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warnings) << c.letters;
    EXPECT_EQ(RecurseSubdirectories, c.recurse) << c.letters;
  }
}

// The quiet letter is looked for before the banner, where only switch letters of their own
// count; a switch after the last path is named unless it acts wherever it stands.
TEST(SwitchLetters, QuietAndLaterPaths) {
  struct Case {
    const char* letters;
    bool quiet, actsOnLaterPaths;
  } cases[] = {
      {"Q", true, false},      {"q", true, false},    {"SQ", true, true},
      {"ZQ", false, true},     {"FQ", false, true},   {"KQ", false, true},
      {"O:Q", false, true},    {"J:Q", false, true},  {"OQ", true, true},
      {"?", false, false},     {"R", false, false},   {"", false, false},
      {"S", false, true},      {"X", false, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SwitchAsksQuiet(c.letters), c.quiet) << c.letters;
    EXPECT_EQ(SwitchActsOnLaterPaths(c.letters), c.actsOnLaterPaths) << c.letters;
  }
}

TEST_F(OptionsTest, HelpAndRestoreEndTheRunAfterTheLettersBeforeThem) {
  EXPECT_FALSE(ParseSwitch("SR"));
  EXPECT_TRUE(RecurseSubdirectories);
  EXPECT_FALSE(UpdateOnly);
  ResetRunState();
  EXPECT_FALSE(ParseSwitch("r"));
  // Letters after the R are never read.
  EXPECT_FALSE(ParseSwitch("RU"));
  EXPECT_FALSE(UpdateOnly);
}

TEST_F(OptionsTest, WorkerCountOfJ) {
  struct Case {
    const char* argument;  // without the leading '/'
    bool goesOn;           // ParseSwitch's result
    int workers;           // WorkerCount afterwards
    bool recurse;          // RecurseSubdirectories afterwards
  } cases[] = {
      {"J:1", true, 1, false},
      {"j:12", true, 12, false},
      {"J:0", true, 0, false},         // one per processor, as without /J
      {"J:", true, 0, false},
      {"J:064", true, 64, false},
      {"J:65", true, kMaxWorkerCount, false},  // cut to the most there may be
      {"J:99999999999999999999", true, kMaxWorkerCount, false},
      {"SJ:4", true, 4, true},
      {"J:4S", false, 0, false},       // the count is the rest of the argument
      {"J:-1", false, 0, false},
      {"J:two", false, 0, false},
      {"JS", true, 0, true},           // a J without a colon is passed over, as an O is
  };
  for (const Case& c : cases) {
    ResetRunState();
    EXPECT_EQ(ParseSwitch(c.argument), c.goesOn) << c.argument;
    EXPECT_EQ(WorkerCount, c.workers) << c.argument;
    EXPECT_EQ(RecurseSubdirectories, c.recurse) << c.argument;
  }
}

// Arguments read alike on every target; an absolute POSIX path is covered end to end.
TEST(IsSwitchArgument, SwitchCharactersAndPaths) {
  struct Case {
    const char* argument;
    bool isSwitch;
  } cases[] = {
      {"/S", true},        {"-S", true},     {"/", true},         {"-", true},
      {"/?", true},        {"-?", true},     {"/ZB+", true},      {"/O:out", true},
      {"/O:/tmp/out", true}, {"-O:/tmp/out", true}, {"-var/www", true},
      {"site", false},     {"site/-S", false}, {"*.htm", false},  {"", false},
      {".", false},        {"C:\\site", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSwitchArgument(c.argument), c.isSwitch) << c.argument;
}

// Runs a test body with the current directory set to a fresh temporary directory.
class OutputDirectoryTest : public OptionsTest {
 protected:
  void SetUp() override {
    OptionsTest::SetUp();
    saved_ = std::filesystem::current_path();
    std::filesystem::current_path(dir_.Path());
    // The full form of the working directory as the tool's path calls see it.
    char full[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(sizeof full, full);
    ASSERT_GT(length, 0u);
    ASSERT_LT(length, sizeof full);
    cwd_ = full;
  }
  void TearDown() override {
    std::filesystem::current_path(saved_);
    OptionsTest::TearDown();
  }
  // cwd_ with the relative parts appended, each followed by the separator.
  std::string Below(const std::vector<std::string>& parts) const {
    std::string path = cwd_;
    if (path.back() != '/' && path.back() != '\\') path += kPathSeparator;
    for (const std::string& part : parts) path += part + kPathSeparator;
    return path;
  }

  ScopedTempDir dir_;
  std::filesystem::path saved_;
  std::string cwd_;
};

TEST_F(OutputDirectoryTest, RelativeAndEmptyFormsBecomeFullPathsWithOneSeparator) {
  EXPECT_TRUE(ParseSwitch("O:out"));
  EXPECT_EQ(OutputDirectory, Below({"out"}));
  EXPECT_TRUE(ParseSwitch("o:"));
  EXPECT_EQ(OutputDirectory, Below({}));
  EXPECT_TRUE(ParseSwitch("O:out/"));
  EXPECT_EQ(OutputDirectory, Below({"out"}));
  // Nothing after the colon is read as a switch.
  EXPECT_TRUE(ParseSwitch("O:dir/S"));
  EXPECT_EQ(OutputDirectory, Below({"dir", "S"}));
  EXPECT_FALSE(RecurseSubdirectories);
  EXPECT_EQ(gMarkupFilter.CleanFlags(), 0u);
  // Letters before the O still count.
  EXPECT_TRUE(ParseSwitch("SO:later"));
  EXPECT_TRUE(RecurseSubdirectories);
  EXPECT_EQ(OutputDirectory, Below({"later"}));
}

TEST_F(OutputDirectoryTest, AbsoluteRootKeepsItsOnlySeparator) {
  std::string root = cwd_.substr(0, cwd_.find_first_of("/\\") + 1);  // "/" or "Z:\"
  EXPECT_TRUE(ParseSwitch(("O:" + root).c_str()));
  EXPECT_EQ(OutputDirectory, root);
  EXPECT_TRUE(ParseSwitch(("O:" + cwd_).c_str()));
  EXPECT_EQ(OutputDirectory, Below({}));
}

TEST_F(OutputDirectoryTest, APathTooLongForTheBufferEndsTheRunAndKeepsTheOldDirectory) {
  ASSERT_TRUE(ParseSwitch("O:kept"));
  std::string kept = OutputDirectory;
  // The longest relative name that still fits with its separator, then one more character.
  size_t room = MAX_PATH - 1 - Below({}).size() - 1;
  std::string fits(room, 'a');
  EXPECT_TRUE(ParseSwitch(("O:" + fits).c_str()));
  EXPECT_EQ(OutputDirectory, Below({fits}));
  EXPECT_EQ(strlen(OutputDirectory), static_cast<size_t>(MAX_PATH - 1));
  ASSERT_TRUE(ParseSwitch("O:kept"));
  EXPECT_FALSE(ParseSwitch(("O:" + fits + "b").c_str()));
  EXPECT_EQ(OutputDirectory, kept);
  // A full path that fits only without its separator is refused as well, and so is a text
  // that would have to be cut before it is resolved.
  EXPECT_FALSE(ParseSwitch(("O:" + fits + "bb").c_str()));
  EXPECT_FALSE(ParseSwitch(("O:" + std::string(300, 'c')).c_str()));
  EXPECT_EQ(OutputDirectory, kept);
}

TEST_F(OutputDirectoryTest, UnresolvableDirectoryEndsTheRun) {
  ASSERT_TRUE(ParseSwitch("O:kept"));
  std::string kept = OutputDirectory;
  // A relative directory cannot be resolved once the current directory is gone.
  std::error_code error;
  if (!std::filesystem::remove(dir_.Path(), error) || error)
    GTEST_SKIP() << "this system does not let the current directory be removed";
  EXPECT_FALSE(ParseSwitch("O:out"));
  EXPECT_EQ(OutputDirectory, kept);
}

TEST_F(OutputDirectoryTest, DefaultIsSetOnlyWhenNoneWasGiven) {
  EnsureOutputDirectory();
  EXPECT_STREQ(OutputDirectory, ".output");
  EnsureOutputDirectory();
  EXPECT_STREQ(OutputDirectory, ".output");
  ResetRunState();
  ASSERT_TRUE(ParseSwitch("O:given"));
  EnsureOutputDirectory();
  EXPECT_EQ(OutputDirectory, Below({"given"}));
}

}  // namespace
