// LinksShowInAttributes on Windows: true but under Wine, whose ntdll exports wine_get_version.
#include "platform/link_attributes.h"

#include "platform/win32_api.h"

namespace {

bool RunsUnderWine() {
  HMODULE ntdll = GetModuleHandleA("ntdll.dll");
  return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

}  // namespace

bool LinksShowInAttributes() {
  static const bool shown = !RunsUnderWine();
  return shown;
}
