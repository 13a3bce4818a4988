// The PE image: the DOS header's pointer to the PE header, the COFF header, the optional header
// with its data directories (the third one is the resource table), and the section table that
// maps addresses in the image to offsets in the file. The resource table is a tree of three
// levels (type, name, language) of directories whose entries point, with their top bit set, at
// the next directory, and otherwise at a data entry (address and size of the bytes).
#include "resources/pe_resources.h"

#include <string>
#include <vector>

#include "platform/utf16_text.h"

namespace {

// Reads little-endian numbers of an image, answering false past its end.
class cBytes {
 public:
  explicit cBytes(const std::string& bytes) : bytes_(bytes) {}
  bool U16(size_t at, uint32_t& value) const { return Read(at, 2, value); }
  bool U32(size_t at, uint32_t& value) const { return Read(at, 4, value); }
  size_t Size() const { return bytes_.size(); }

 private:
  bool Read(size_t at, size_t width, uint32_t& value) const {
    if (at > bytes_.size() || bytes_.size() - at < width) return false;
    value = 0;
    for (size_t i = width; i-- > 0;)
      value = (value << 8) | static_cast<unsigned char>(bytes_[at + i]);
    return true;
  }
  const std::string& bytes_;
};

struct Section {
  uint32_t address, virtualSize, rawSize, rawOffset;
};

// The file offset of an address of the image; false when no section holds it.
bool OffsetOf(const std::vector<Section>& sections, uint32_t address, size_t& offset) {
  for (const Section& s : sections) {
    uint32_t size = s.virtualSize > s.rawSize ? s.virtualSize : s.rawSize;
    if (address >= s.address && address - s.address < size) {
      offset = s.rawOffset + (address - s.address);
      return true;
    }
  }
  return false;
}

// The entry of directory (at offset root + directory) whose number is id, or with id ~0 the
// first entry; its second word goes to target.
bool FindEntry(const cBytes& image, size_t root, uint32_t directory, uint32_t id,
               uint32_t& target) {
  uint32_t named = 0, numbered = 0;
  if (!image.U16(root + directory + 12, named) || !image.U16(root + directory + 14, numbered))
    return false;
  for (uint32_t i = 0; i < named + numbered; ++i) {
    size_t entry = root + directory + 16 + 8 * i;
    uint32_t name = 0;
    if (!image.U32(entry, name) || !image.U32(entry + 4, target)) return false;
    if (id == ~0u || (!(name & 0x80000000u) && name == id)) return true;
  }
  return false;
}

}  // namespace

bool FindPeResource(const std::string& bytes, uint32_t type, uint32_t id, std::string& data) {
  cBytes image(bytes);
  uint32_t magic = 0, peOffset = 0, signature = 0;
  if (!image.U16(0, magic) || magic != 0x5A4D || !image.U32(0x3C, peOffset) ||
      !image.U32(peOffset, signature) || signature != 0x00004550)
    return false;
  size_t coff = peOffset + 4;
  uint32_t sectionCount = 0, optionalSize = 0, optionalMagic = 0;
  if (!image.U16(coff + 2, sectionCount) || !image.U16(coff + 16, optionalSize) ||
      !image.U16(coff + 20, optionalMagic))
    return false;
  size_t optional = coff + 20;
  // PE32 and PE32+ differ in where the directories begin.
  size_t directories = optional + (optionalMagic == 0x20B ? 112 : 96);
  size_t directoryCount = optional + (optionalMagic == 0x20B ? 108 : 92);
  uint32_t count = 0, resourceAddress = 0;
  if (!image.U32(directoryCount, count) || count < 3 ||
      !image.U32(directories + 2 * 8, resourceAddress) || resourceAddress == 0)
    return false;
  std::vector<Section> sections;
  for (uint32_t i = 0; i < sectionCount; ++i) {
    size_t header = optional + optionalSize + 40 * i;
    Section s;
    if (!image.U32(header + 8, s.virtualSize) || !image.U32(header + 12, s.address) ||
        !image.U32(header + 16, s.rawSize) || !image.U32(header + 20, s.rawOffset))
      return false;
    sections.push_back(s);
  }
  size_t root = 0;
  if (!OffsetOf(sections, resourceAddress, root)) return false;
  // Three levels: type, number, then the first language.
  uint32_t names = 0, languages = 0, entry = 0;
  if (!FindEntry(image, root, 0, type, names) || !(names & 0x80000000u) ||
      !FindEntry(image, root, names & 0x7FFFFFFFu, id, languages) ||
      !(languages & 0x80000000u) ||
      !FindEntry(image, root, languages & 0x7FFFFFFFu, ~0u, entry) || (entry & 0x80000000u))
    return false;
  uint32_t address = 0, size = 0;
  size_t offset = 0;
  if (!image.U32(root + entry, address) || !image.U32(root + entry + 4, size) ||
      !OffsetOf(sections, address, offset) || offset > image.Size() ||
      image.Size() - offset < size)
    return false;
  data = bytes.substr(offset, size);
  return true;
}

namespace {

// One node of a version resource: length, value length, type (1 for text), key, value,
// children, each part aligned to four bytes from the start of the resource.
struct Node {
  std::string key;
  size_t value = 0, valueLength = 0;  // offset and length in bytes of the value
  bool text = false;
  size_t children = 0, end = 0;  // where the children begin and the node ends
};

size_t Align(size_t at) { return (at + 3) & ~static_cast<size_t>(3); }

// The UTF-8 of the UTF-16 text at offset, up to its terminator or end; next is past it.
std::string TextAt(const cBytes& bytes, size_t at, size_t end, size_t& next) {
  std::wstring units;
  uint32_t unit = 0;
  while (at + 2 <= end && bytes.U16(at, unit) && unit != 0) {
    units += static_cast<wchar_t>(unit);
    at += 2;
  }
  next = at + 2;
  std::string text;
  AppendUtf8(units.data(), units.size(), text);
  return text;
}

bool ReadNode(const cBytes& bytes, size_t at, size_t limit, Node& node) {
  uint32_t length = 0, valueLength = 0, type = 0;
  if (!bytes.U16(at, length) || !bytes.U16(at + 2, valueLength) || !bytes.U16(at + 4, type) ||
      length < 6 || at + length > limit)
    return false;
  node.end = at + length;
  size_t next = 0;
  node.key = TextAt(bytes, at + 6, node.end, next);
  node.text = type == 1;
  node.value = Align(next);
  // A text's value length counts its UTF-16 units, terminator included.
  node.valueLength = node.text ? 2 * valueLength : valueLength;
  node.children = Align(node.value + node.valueLength);
  return node.value + node.valueLength <= node.end;
}

// Calls visit for every child of parent; false when one is broken.
template <typename Visit>
bool EachChild(const cBytes& bytes, const Node& parent, Visit visit) {
  for (size_t at = parent.children; at < parent.end;) {
    Node child;
    if (!ReadNode(bytes, at, parent.end, child) || !visit(child)) return false;
    at = Align(child.end);
  }
  return true;
}

}  // namespace

bool ParseVersionInfo(const std::string& data, VersionInfo& info) {
  cBytes bytes(data);
  Node root;
  uint32_t signature = 0;
  if (!ReadNode(bytes, 0, data.size(), root) || root.key != "VS_VERSION_INFO" ||
      root.valueLength < 52 || !bytes.U32(root.value, signature) || signature != 0xFEEF04BDu)
    return false;
  uint32_t words[4] = {};
  for (int i = 0; i < 4; ++i) bytes.U32(root.value + 8 + 4 * i, words[i]);
  for (int i = 0; i < 2; ++i) {
    info.fileVersion[2 * i] = static_cast<uint16_t>(words[i] >> 16);
    info.fileVersion[2 * i + 1] = static_cast<uint16_t>(words[i]);
    info.productVersion[2 * i] = static_cast<uint16_t>(words[2 + i] >> 16);
    info.productVersion[2 * i + 1] = static_cast<uint16_t>(words[2 + i]);
  }
  bytes.U32(root.value + 32, info.fileOs);
  bytes.U32(root.value + 36, info.fileType);
  return EachChild(bytes, root, [&](const Node& block) {
    return EachChild(bytes, block, [&](const Node& table) {
      if (block.key == "VarFileInfo") {
        if (table.key == "Translation") info.translation = data.substr(table.value, table.valueLength);
        return true;
      }
      return EachChild(bytes, table, [&](const Node& string) {
        size_t next = 0;
        info.strings[table.key + "/" + string.key] =
            TextAt(bytes, string.value, string.value + string.valueLength, next);
        return true;
      });
    });
  });
}
