// What the Windows build carries for Windows to read: the version information shown in the
// file's properties, agreeing with the banner, and the application manifest with its settings
// (no elevation, the supported Windows versions, UTF-8 and long paths). Read back from the built
// quillet.exe, named by --exe=PATH.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "resources/pe_resources.h"
#include "support/product.h"

namespace {

// Filled by main before the tests run. Without --exe it stays empty, and the tests that need the
// image fail.
std::string gExe;

constexpr uint32_t kVersionType = 16;   // RT_VERSION
constexpr uint32_t kManifestType = 24;  // RT_MANIFEST
constexpr uint32_t kProcessManifest = 1;

// Binary mode keeps every byte, so the file offsets that FindPeResource computes stay true on
// Windows too. A file that cannot be opened gives an empty string.
std::string ReadImage() {
  std::ifstream file(gExe, std::ios::binary);
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}

// "1.20.015" from the banner "Quillet 1.20.015 (build ...)".
std::string BannerVersion() {
  // For that banner the first space is at 7, so the version starts at 8 and runs 8 characters to
  // the space at 16.
  std::string banner = kBanner;
  size_t start = banner.find(' ') + 1;
  return banner.substr(start, banner.find(' ', start) - start);
}

TEST(ExeResources, VersionInformationNamesTheProductAndItsVersion) {
  std::string image = ReadImage();
  ASSERT_FALSE(image.empty()) << "cannot read " << gExe;
  std::string data;
  ASSERT_TRUE(FindPeResource(image, kVersionType, 1, data)) << gExe;
  VersionInfo info;
  ASSERT_TRUE(ParseVersionInfo(data, info));
  // 1.20.015 is the version 1.20.15.0.
  const uint16_t version[4] = {1, 20, 15, 0};
  // ParseVersionInfo stores the highest part first, in the order of this array, so one memcmp
  // covers all four parts. The number drops the leading zero of 015; the version strings below
  // keep it.
  EXPECT_EQ(memcmp(info.fileVersion, version, sizeof version), 0);
  EXPECT_EQ(memcmp(info.productVersion, version, sizeof version), 0);
  EXPECT_EQ(info.fileOs, 0x40004u) << "VOS_NT_WINDOWS32";
  EXPECT_EQ(info.fileType, 1u) << "VFT_APP";
  // ParseVersionInfo joins table and key with a slash. Looking up an absent key in the map creates
  // an empty string, so a missing entry shows up as a mismatch.
  const std::string table = "040904B0/";
  EXPECT_EQ(info.strings[table + "ProductName"], kProductName);
  EXPECT_EQ(info.strings[table + "ProductVersion"], BannerVersion());
  EXPECT_EQ(info.strings[table + "FileVersion"], BannerVersion());
  EXPECT_EQ(info.strings[table + "FileDescription"], "Quillet: cleans HTML documents in bulk");
  EXPECT_EQ(info.strings[table + "OriginalFilename"], "quillet.exe");
  EXPECT_EQ(info.strings[table + "LegalCopyright"], kCopyright);
  EXPECT_EQ(info.translation, std::string("\x09\x04\xB0\x04", 4)) << "U.S. English, UTF-16";
}

TEST(ExeResources, ManifestAsksNoElevationAndSetsUtf8AndLongPaths) {
  std::string manifest;
  ASSERT_TRUE(FindPeResource(ReadImage(), kManifestType, kProcessManifest, manifest)) << gExe;
  struct Setting {
    const char* what;
    const char* pattern;
  } settings[] = {
      {"runs as the user who starts it", "<requestedExecutionLevel level=\"asInvoker\""},
      {"Windows Vista", "<supportedOS Id=\"\\{e2011457-1546-43c5-a5fe-008deee3d3f0\\}\"/>"},
      {"Windows 7", "<supportedOS Id=\"\\{35138b9a-5d96-4fbd-8e2d-a2440225f93a\\}\"/>"},
      {"Windows 8", "<supportedOS Id=\"\\{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38\\}\"/>"},
      {"Windows 8.1", "<supportedOS Id=\"\\{1f676c76-80e1-4239-95bb-83d0f6d0da78\\}\"/>"},
      {"Windows 10 and 11", "<supportedOS Id=\"\\{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a\\}\"/>"},
      {"long paths",
       "<longPathAware xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">true"
       "</longPathAware>"},
      {"UTF-8 code page",
       "<activeCodePage xmlns=\"http://schemas.microsoft.com/SMI/2019/WindowsSettings\">UTF-8"
       "</activeCodePage>"},
      {"version", "<assemblyIdentity [^>]*version=\"1\\.20\\.15\\.0\""},
  };
  // The patterns are regular expressions, hence the escaped braces around each Id. Each is
  // searched for on its own, so the order of the settings in the manifest does not matter, and one
  // run reports every missing one.
  for (const Setting& s : settings)
    EXPECT_TRUE(std::regex_search(manifest, std::regex(s.pattern))) << s.what << "\n" << manifest;
  // With position 0, rfind can match only at the very start, so nothing may precede the XML
  // declaration.
  EXPECT_EQ(manifest.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"", 0), 0u);
  EXPECT_NE(manifest.find("</assembly>"), std::string::npos) << "the manifest is whole";
}

TEST(ExeResources, ImagesWithoutResourcesAreRefused) {
  std::string data;
  EXPECT_FALSE(FindPeResource("", kVersionType, 1, data));
  // The zeros make the PE header offset at 0x3C read as 0, so the signature is read from "MZ"
  // itself, gives 0x5A4D and is refused.
  EXPECT_FALSE(FindPeResource("MZ" + std::string(100, '\0'), kVersionType, 1, data));
  EXPECT_FALSE(FindPeResource(std::string("\x7F" "ELF") + std::string(200, '\0'), 16, 1, data));
  std::string image = ReadImage();
  // The type is found at the first level of the resource tree, but the number is not at the
  // second.
  EXPECT_FALSE(FindPeResource(image, kVersionType, 99, data)) << "no version resource 99";
  // An image cut inside the manifest's bytes.
  size_t manifest = image.find("<?xml version=");
  ASSERT_NE(manifest, std::string::npos);
  // substr would quietly clip a resource to the bytes that remain, so FindPeResource has to
  // compare the size in the data entry with them before it copies.
  EXPECT_FALSE(FindPeResource(image.substr(0, manifest + 10), kManifestType, 1, data))
      << "a cut image";
  VersionInfo info;
  // The node's length field reads 0, less than the 6 bytes of its three leading fields, so
  // ReadNode refuses it.
  EXPECT_FALSE(ParseVersionInfo(std::string(8, '\0'), info));
}

}  // namespace

int main(int argc, char** argv) {
  // Runs first because it takes GoogleTest's own flags out of argv and leaves the rest for the
  // loop. If --exe= is given more than once, the last one wins.
  testing::InitGoogleTest(&argc, argv);
  for (int i = 1; i < argc; ++i)
    if (strncmp(argv[i], "--exe=", 6) == 0) gExe = argv[i] + 6;
  return RUN_ALL_TESTS();
}
