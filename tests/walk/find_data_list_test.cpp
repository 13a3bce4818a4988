// The subdirectory list: stored copies in order, growth by doubling, and the memory error
// raised at each of its two allocations.
#include "walk/find_data_list.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>

#include "support/exception.h"

namespace {

// Allocations through the non-throwing operator new are counted while armed; the one numbered
// failAt answers null, as an exhausted heap would.
int gNothrowCount = 0;
int gFailAt = 0;

// Takes the memory from the throwing form of the same operator, so that the default delete or
// delete[] releases it.
void* CountedAllocate(std::size_t size, bool array) {
  if (gFailAt > 0 && ++gNothrowCount == gFailAt) return nullptr;
  try {
    return array ? ::operator new[](size) : ::operator new(size);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

WIN32_FIND_DATA Named(const std::string& name) {
  WIN32_FIND_DATA record;
  memset(&record, 0, sizeof record);
  record.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
  strncpy(record.cFileName, name.c_str(), sizeof record.cFileName - 1);
  return record;
}

}  // namespace

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAllocate(size, false);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
  return CountedAllocate(size, true);
}

TEST(FindDataList, KeepsCopiesInTheOrderAdded) {
  cFindDataList list;
  EXPECT_EQ(list.Count(), 0);
  WIN32_FIND_DATA record = Named("first");
  list.Add(record);
  strcpy(record.cFileName, "changed");
  for (int i = 1; i < 100; ++i) list.Add(Named("d" + std::to_string(i)));
  ASSERT_EQ(list.Count(), 100);
  EXPECT_STREQ(list.At(0).cFileName, "first");
  EXPECT_STREQ(list.At(16).cFileName, "d16");
  EXPECT_STREQ(list.At(99).cFileName, "d99");
  EXPECT_EQ(list.At(99).dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
}

TEST(FindDataList, FailedAllocationsRaiseMemoryErrors) {
  struct Case {
    const char* name;
    int failAt;        // which non-throwing allocation fails
    int stored;        // records stored before the failing Add
    int line;          // line of the raise
    size_t size;       // bytes asked for
  } cases[] = {
      // allocation 1 is the first array of 16 slots, 2 to 17 the first 16 copies, 18 the array
      // of 32 slots
      {"FirstArray", 1, 0, 137, 16 * sizeof(WIN32_FIND_DATA*)},
      {"FirstCopy", 2, 0, 71, sizeof(WIN32_FIND_DATA)},
      {"GrownArray", 18, 16, 137, 32 * sizeof(WIN32_FIND_DATA*)},
      {"CopyAfterGrowth", 19, 16, 71, sizeof(WIN32_FIND_DATA)},
  };
  // The record holds every name the platform has: Windows names take up to three UTF-8 bytes a
  // unit, so there the record is larger than the wide one.
  EXPECT_GE(sizeof(WIN32_FIND_DATA::cFileName), static_cast<size_t>(MAX_PATH));
  for (const Case& c : cases) {
    cFindDataList list;
    gNothrowCount = 0;
    gFailAt = c.failAt;
    int added = 0;
    try {
      while (added < 100) {
        list.Add(Named("d" + std::to_string(added)));
        ++added;
      }
      ADD_FAILURE() << c.name << ": no exception";
    } catch (const cExMemory& error) {
      EXPECT_STREQ(error.Thrown().module, "MA003291702") << c.name;
      EXPECT_EQ(error.Thrown().line, c.line) << c.name;
      EXPECT_NE(std::string(error.Operation()).find(std::to_string(c.size) + " bytes"),
                std::string::npos)
          << c.name << ": " << error.Operation();
    }
    gFailAt = 0;
    EXPECT_EQ(added, c.stored) << c.name;
    EXPECT_EQ(list.Count(), c.stored) << c.name;  // the list stays whole and is freed as usual
  }
}
