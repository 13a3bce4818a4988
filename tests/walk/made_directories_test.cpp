// The record of what a walk made: which destinations it answers as vacant, and which names it
// leaves to a look.
#include "walk/made_directories.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(IsPlainName, OnlyNamesThatNameTheirOwnEntryEverywhere) {
  struct Case {
    const char* name;
    bool plain;
  } cases[] = {
      // plain
      {"page.htm", true},
      {"My Page (1) & more.htm", true},
      {"a", true},
      {"conx.htm", true},
      {"com10.htm", true},
      // dotted, or what Windows drops or reads otherwise
      {"", false},
      {".htaccess", false},
      {"a.htm.", false},
      {"a.htm ", false},
      {"PROGRA~1", false},
      {"caf\xc3\xa9.htm", false},
      {"a:b.htm", false},
      {"a\\b.htm", false},
      {"a*b.htm", false},
      {"tab\there", false},
      // devices, with or without an extension
      {"nul", false},
      {"NUL.txt", false},
      {"con .htm", false},
      {"com1.htm", false},
      {"Lpt9", false},
      {"CONIN$", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsPlainName(c.name), c.plain) << c.name;
}

// out and out/d were created empty; out/d/sub/deep too, with out/d/sub made on the way; out/crowd
// got a name that Windows reads as another.
class MadeDirectoriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Make("out");
    Make("out/d/");
    made.NoteEntry("out/d/Page.htm");
    made.NoteEntry("out/D/shared.htm");
    Make("out/d/sub/deep");
    Make("out/crowd");
    made.NoteEntry("out/crowd/a.htm.");
  }
  // Makes path as the disk's file access does when its creation succeeds.
  void Make(const char* path) { cMadeDirectories::cMaking(made, path).Finish(true, true); }

  cMadeDirectories made;
};

TEST_F(MadeDirectoriesTest, VacantOnlyWhereNothingCanStand) {
  struct Case {
    const char* destination;
    const char* name;
    bool vacant;
  } cases[] = {
      // never made in a directory made empty
      {"out/d/other.htm", "other.htm", true},
      {"out/d//other.htm", "other.htm", true},
      {"out/x.htm", "x.htm", true},
      {"out/d/sub/deep/x.htm", "x.htm", true},
      // made, under any case, or through a spelling of the directory that folds alike
      {"out/d/Page.htm", "Page.htm", false},
      {"out/d/PAGE.HTM", "PAGE.HTM", false},
      {"out/d/shared.htm", "shared.htm", false},
      // a directory made there, also on the way to a deeper one
      {"out/D", "D", false},
      {"out/d/SUB", "SUB", false},
      // a directory made on the way, one that was not made, another spelling of one that was
      {"out/d/sub/x.htm", "x.htm", false},
      {"out/other/x.htm", "x.htm", false},
      {"out/D/other.htm", "other.htm", false},
      {"out\\d\\other.htm", "other.htm", false},
      // names that are not plain, a directory with one made in it, a name not the destination's
      {"out/d/.hidden", ".hidden", false},
      {"out/d/nul.htm", "nul.htm", false},
      {"out/crowd/b.htm", "b.htm", false},
      {"out/d/other.htm", "x.htm", false},
      {"other.htm", "other.htm", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(made.IsVacant(c.destination, c.name), c.vacant) << c.destination << " " << c.name;
}

// A directory path that was there already was not created by the walk: every look is made.
TEST(MadeDirectories, DirectoryPathFoundThereLeavesEveryLook) {
  cMadeDirectories made;
  cMadeDirectories::cMaking(made, "out/d").Finish(true, false);
  EXPECT_FALSE(made.IsVacant("out/d/x.htm", "x.htm"));
  EXPECT_FALSE(made.IsVacant("out/x.htm", "x.htm"));
}

// A making that failed noted its names where nothing was made yet; the next try notes them again,
// where its parent may have been made empty meanwhile.
TEST(MadeDirectories, MakingThatFailedNotesItsNamesAgainOnTheNextTry) {
  cMadeDirectories made;
  cMadeDirectories::cMaking(made, "out/a").Finish(false, false);
  cMadeDirectories::cMaking(made, "out").Finish(true, true);
  cMadeDirectories::cMaking(made, "out/a").Finish(true, false);
  EXPECT_FALSE(made.IsVacant("out/a", "a"));
  EXPECT_TRUE(made.IsVacant("out/b", "b"));
}

// Only the directories used last are kept, so that a run of any size keeps about the same: one
// used long ago has every look made (never vacant again), the one in use keeps all its names.
TEST(MadeDirectories, DirectoriesUsedLongAgoHaveEveryLookMade) {
  cMadeDirectories made;
  auto make = [&made](const std::string& path) {
    cMadeDirectories::cMaking(made, path.c_str()).Finish(true, true);
  };
  make("out");
  make("out/first");
  made.NoteEntry("out/first/Page.htm");
  for (int i = 0; i < 3000; ++i) make("out/d" + std::to_string(i));
  EXPECT_FALSE(made.IsVacant("out/first/Page.htm", "Page.htm"));
  EXPECT_FALSE(made.IsVacant("out/first/other.htm", "other.htm"));
  EXPECT_FALSE(made.IsVacant("out/d0/x.htm", "x.htm"));
  EXPECT_TRUE(made.IsVacant("out/d2999/x.htm", "x.htm"));

  make("out/big");
  const int kNames = 200000;
  for (int i = 0; i < kNames; ++i) made.NoteEntry(("out/big/p" + std::to_string(i) + ".htm").c_str());
  for (int i = 0; i < kNames; i += 997) {
    std::string name = "P" + std::to_string(i) + ".HTM";
    EXPECT_FALSE(made.IsVacant(("out/big/" + name).c_str(), name.c_str())) << name;
  }
  EXPECT_TRUE(made.IsVacant("out/big/other.htm", "other.htm"));
  EXPECT_FALSE(made.IsVacant("out/d2999/x.htm", "x.htm"));
}

}  // namespace
