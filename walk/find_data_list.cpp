// Growth and ownership of the collected subdirectory records.
#include "walk/find_data_list.h"

#include <new>

#include "support/raise.h"

namespace {

// This module's tag for the location of its reports.
const char kModuleTag[] = "MA003291702";
// Lines reported when a record copy, or a grown array, cannot be allocated.
const int kRecordLine = 71;
const int kArrayLine = 137;
// The array starts with this many slots.
const int kInitialCapacity = 16;

}  // namespace

cFindDataList::~cFindDataList() {
  for (int i = 0; i < count; ++i) delete records[i];
  delete[] records;
}

void cFindDataList::Add(const WIN32_FIND_DATA& record) {
  if (count == capacity) Grow();
  WIN32_FIND_DATA* copy = new (std::nothrow) WIN32_FIND_DATA(record);
  if (copy == nullptr) {
    SourceLocation where = {kModuleTag, kRecordLine};
    RaiseMemoryError(where, static_cast<int>(sizeof(WIN32_FIND_DATA)));
  }
  records[count++] = copy;
}

void cFindDataList::Grow() {
  int newCapacity = capacity == 0 ? kInitialCapacity : capacity * 2;
  WIN32_FIND_DATA** grown = new (std::nothrow) WIN32_FIND_DATA*[newCapacity];
  if (grown == nullptr) {
    SourceLocation where = {kModuleTag, kArrayLine};
    RaiseMemoryError(where, static_cast<int>(newCapacity * sizeof(WIN32_FIND_DATA*)));
  }
  for (int i = 0; i < newCapacity; ++i) grown[i] = i < count ? records[i] : nullptr;
  delete[] records;
  records = grown;
  capacity = newCapacity;
}
