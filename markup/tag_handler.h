// The base of the handler object made for every tag: it writes the tag back through the engine,
// drops optional end tags on request and filters attributes. Elements with special behaviour
// derive from it (special_tags.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <new>

#include "markup/attribute_view.h"
#include "markup/clean_flags.h"
#include "markup/tag_table.h"
#include "markup/tag_view.h"
#include "platform/ascii_case.h"

class cMarkupFilter;

// The room every handler object is made in: the engine keeps blocks of this size, one per
// nesting level, and makes each tag's handler afresh in one (MakeTagHandler checks the fit).
constexpr size_t kTagHandlerSize = 320;

class cTagHandler {
 public:
  cTagHandler() : nameLength(0), info(nullptr) { name[0] = '\0'; }
  virtual ~cTagHandler();
  cTagHandler(const cTagHandler&) = delete;
  cTagHandler& operator=(const cTagHandler&) = delete;

  // A start tag (or any tag that is not an end tag): writes it back with ProcessTag.
  virtual void StartTag(cMarkupFilter& engine);
  // An end tag: written back with ProcessEndTag, read in skip mode and so dropped when it is an
  // optional end tag and the engine's options ask for that.
  virtual void EndTag(cMarkupFilter& engine);
  // Called for each attribute of a normal-mode tag; true when the attribute is to be written.
  virtual bool FilterAttribute(cMarkupFilter& engine, const cAttributeView& attribute);
  // Called after the last attribute of a normal-mode tag, before its '>'; may write more.
  virtual void EndAttributes(cMarkupFilter& engine);

  // The attributes the base class leaves out under the cleaning options clean, as kDrops* bits:
  // the one place that says so, for KeepsAttribute and KeepsEveryAttribute alike.
  static constexpr uint32_t kDropsStyle = 0x1;       // STYLE
  static constexpr uint32_t kDropsBackground = 0x2;  // BACKGROUND
  static constexpr uint32_t kDropsClassAndId = 0x4;  // CLASS and ID
  static uint32_t DroppedAttributes(uint32_t clean) {
    uint32_t dropped = 0;
    if (clean & kCleanStyles) dropped |= kDropsStyle;
    if (clean & kCleanImages) dropped |= kDropsBackground;
    if ((clean & (kCleanScripts | kCleanStyles)) && (clean & kCleanAggressive)) dropped |= kDropsClassAndId;
    return dropped;
  }
  // The base class's FilterAttribute under the cleaning options clean, for an attribute named
  // by the length characters at name.
  static bool KeepsAttribute(uint32_t clean, const char* name, size_t length) {
    uint32_t dropped = DroppedAttributes(clean);
    if (dropped == 0) return true;
    if ((dropped & kDropsStyle) && EqualIgnoringAsciiCase(name, length, "STYLE")) return false;
    if ((dropped & kDropsBackground) && EqualIgnoringAsciiCase(name, length, "BACKGROUND")) return false;
    if (!(dropped & kDropsClassAndId)) return true;
    return !EqualIgnoringAsciiCase(name, length, "CLASS") && !EqualIgnoringAsciiCase(name, length, "ID");
  }
  // True when KeepsAttribute keeps every attribute under clean.
  static bool KeepsEveryAttribute(uint32_t clean) { return DroppedAttributes(clean) == 0; }
  // True when the base class's EndTag reads the end tag of row (null: none) in skip mode,
  // dropping it, under the cleaning options clean.
  static bool DropsEndTag(const TagInfo* row, uint32_t clean) {
    // An end tag without a row is never dropped: the default row requires its end tag.
    if (!row || !(clean & kCleanOptionalEnds)) return false;
    bool optional = !(row->flags & kTagEmpty) && !(row->flags & kTagEndRequired);
    bool allowed = !(row->flags & kTagGuardedEnd) || (clean & kCleanAggressive);
    return optional && allowed;
  }

  // Copies at most 255 characters of name; a null name takes the row's name ("" without a row).
  void SetName(const char* name);
  // Copies at most 255 of the length characters at name (not null). readable: how many bytes
  // may be read at name, which lets a short name be copied as one fixed piece.
  void SetName(const char* newName, size_t length, size_t readable = 0) {
    if (length < kShortName && readable >= kShortName) {
      memcpy(name, newName, kShortName);
    } else {
      if (length > sizeof name - 1) length = sizeof name - 1;
      memcpy(name, newName, length);
    }
    name[length] = '\0';
    nameLength = length;
  }
  // True for an end tag (the name as read begins with '/').
  bool IsEndTag() const { return name[0] == '/'; }
  // The handler's tag as the engine writes it: its name and row.
  cTagView View() const { return cTagView{name, nameLength, sizeof name, info}; }
  // True when the handler's row has every bit of flag (false without a row).
  bool HasTagFlag(uint32_t flag) const { return info && (info->flags & flag) == flag; }

  // A handler made in a heap block of kTagHandlerSize bytes, whatever its class, is deleted
  // with delete, which gives back that block.
  static void operator delete(void* block) { ::operator delete(block); }

  static constexpr size_t kShortName = 16;  // SetName's fixed piece

  char name[256];        // the tag name as read, '/' included for an end tag; terminated
  size_t nameLength;     // characters in name; set with it
  const TagInfo* info;   // the row the handler was made from; set by TagInfo::CreateHandlerAt
};

// Makes a handler of class T in place, a block of kTagHandlerSize bytes, for a factory.
template <class T>
cTagHandler* MakeTagHandler(void* place) {
  static_assert(sizeof(T) <= kTagHandlerSize, "every handler class fits the engine's handler blocks");
  return new (place) T;
}

// Factory of the base class for the table's ordinary rows: the handler is made in place.
cTagHandler* NewTagHandler(void* place);
