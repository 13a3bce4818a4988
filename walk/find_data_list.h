// The subdirectories collected while one directory is scanned, kept until the scan's enumeration
// is closed so that a single open enumeration serves the whole walk.
#pragma once

#include "platform/win32_api.h"

class cFindDataList {
 public:
  cFindDataList() : records(nullptr), capacity(0), count(0) {}
  // Frees every stored copy and the array.
  ~cFindDataList();
  cFindDataList(const cFindDataList&) = delete;
  cFindDataList& operator=(const cFindDataList&) = delete;

  // Stores a copy of the whole record. Grows the array from 16 slots by doubling; raises
  // cExMemory when an allocation fails.
  void Add(const WIN32_FIND_DATA& record);
  // The number of stored records.
  int Count() const { return count; }
  // The stored record at index (0 <= index < Count()); owned by the list.
  const WIN32_FIND_DATA& At(int index) const { return *records[index]; }

 private:
  // Replaces the array by one of twice the size (16 at first), copying the stored pointers.
  void Grow();

  // Pointer array of capacity slots; each used slot owns a copy of a find record.
  WIN32_FIND_DATA** records;
  // Number of slots in records; 0 while the list is empty.
  int capacity;
  // Number of stored records.
  int count;
};
