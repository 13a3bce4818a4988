// System settings without a meaning on POSIX.
#include "platform/win32_api.h"

// There are no critical-error dialogs to switch off: a missing device simply fails the call.
UINT SetErrorMode(UINT mode) {
  static UINT current = 0;
  UINT previous = current;
  current = mode;
  return previous;
}
