// The tag table's rows and handlers for tests: a row by its name, and handlers made in heap
// blocks of the size the engine makes them in, so that delete gives each block back.
#pragma once

#include <memory>
#include <new>
#include <string>

#include "markup/markup_filter.h"
#include "markup/tag_handler.h"
#include "markup/tag_lookup.h"
#include "markup/tag_table.h"

// The row of name (A-Z folded; a leading '/' is passed over as for an end tag), null when the
// table has none.
inline const TagInfo* RowNamed(const std::string& name) {
  std::string padded = name + std::string(kTagNameReach, '\0');  // the bytes the lookup reads
  const TagInfo& row = TagRowAt(padded.data(), name.size());
  return &row == &DefaultTagInfo ? nullptr : &row;
}

// A handler for a tag name as read, of its row's class, as the engine makes one.
inline std::unique_ptr<cTagHandler> MakeHandler(const std::string& nameAsRead) {
  std::string padded = nameAsRead + std::string(kTagNameReach, '\0');
  const TagInfo& row = TagRowAt(padded.data(), nameAsRead.size());
  void* block = ::operator new(kTagHandlerSize);
  return std::unique_ptr<cTagHandler>(row.CreateHandlerAt(block, padded.data(), nameAsRead.size(), kTagNameReach));
}

// The tag engine reads after a consumed '<', with the handler its row makes, as the engine makes
// one.
inline std::unique_ptr<cTagHandler> ReadTagOnHeap(cMarkupFilter& engine) {
  cTagView tag = engine.ReadTagName();
  void* block = ::operator new(kTagHandlerSize);
  return std::unique_ptr<cTagHandler>(tag.row->CreateHandlerAt(block, tag.name, tag.length, tag.readable));
}
