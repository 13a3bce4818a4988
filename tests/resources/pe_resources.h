// A reader of the resources of a Windows executable, for the tests that check what the build put
// into quillet.exe: the resource section of a PE image, and the version information in it.
#pragma once

#include <cstdint>
#include <map>
#include <string>

// The bytes of the resource of the given type and number (the first language of it), from the
// bytes of a PE image. False when image is no PE image or holds no such resource.
bool FindPeResource(const std::string& image, uint32_t type, uint32_t id, std::string& data);

// What a version resource (VS_VERSIONINFO) says.
struct VersionInfo {
  uint16_t fileVersion[4] = {};     // FILEVERSION, highest part first
  uint16_t productVersion[4] = {};  // PRODUCTVERSION
  uint32_t fileOs = 0;              // FILEOS
  uint32_t fileType = 0;            // FILETYPE
  // The texts of every string table, by "table/key" ("040904B0/ProductName"), in UTF-8.
  std::map<std::string, std::string> strings;
  // The Translation value: language and code page pairs, as 32-bit words.
  std::string translation;
};

// Reads a version resource; false when its layout is broken.
bool ParseVersionInfo(const std::string& data, VersionInfo& info);
