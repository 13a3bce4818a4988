#include "walk/written_destinations.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Every key one hash: each key after the first is kept whole beside the hashed one.
uint64_t OneHash(const std::string&) { return 7; }

struct Lookup {
  const char* destination;  // asked for
  const char* written;      // the destination found; null: none
  const char* source;       // its source
};

void ExpectLookups(const cWrittenDestinations& written, const char* hashes) {
  const Lookup kLookups[] = {
      {"out/site/a.htm", "out/site/a.htm", "site/a.htm"},
      {"OUT\\Site\\A.HTM", "out/site/a.htm", "site/a.htm"},      // another spelling, folded
      {"out/site/b.htm", "out/site/b.htm", "site/B.htm"},        // a name the source spelt apart
      {"out/other/a.htm", "out/other/a.htm", "elsewhere/a.htm"},  // the same name elsewhere
      {"out/Other/A.htm", "out/other/a.htm", "elsewhere/a.htm"},
      {"out/site/c.htm", nullptr, nullptr},
      {"out/site", nullptr, nullptr},
      {"a.htm", nullptr, nullptr},
      {"bare", "bare", "src"},  // no separator at all
  };
  for (const Lookup& lookup : kLookups) {
    cWrittenDestinations::Written found;
    bool known = written.FindFolded(lookup.destination, found);
    EXPECT_EQ(known, lookup.written != nullptr) << hashes << " " << lookup.destination;
    if (!known || !lookup.written) continue;
    EXPECT_EQ(found.destination, lookup.written) << hashes << " " << lookup.destination;
    EXPECT_EQ(found.source, lookup.source) << hashes << " " << lookup.destination;
  }
}

TEST(WrittenDestinations, FindsEachDestinationUnderEverySpellingThatFoldsToIt) {
  for (bool collide : {false, true}) {
    cWrittenDestinations written = collide ? cWrittenDestinations(OneHash) : cWrittenDestinations();
    written.Note("out/site/a.htm", "site/a.htm");
    written.Note("out/site/b.htm", "site/B.htm");
    written.Note("out/other/a.htm", "elsewhere/a.htm");
    written.Note("bare", "src");
    // A destination noted again keeps the source it was first written from.
    written.Note("out/SITE/a.htm", "later/a.htm");
    ExpectLookups(written, collide ? "one hash" : "own hashes");
  }
}

}  // namespace
