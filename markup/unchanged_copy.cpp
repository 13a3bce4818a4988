// A block at a time through one buffer, so that a copy takes no more memory than the engine's
// reading of a page.
#include "markup/unchanged_copy.h"

#include <cerrno>
#include <memory>
#include <new>

namespace {

constexpr size_t kCopyBlockSize = 65536;  // bytes moved at once

}  // namespace

int CopyUnchanged(cByteSource& source, cByteSink& destination) {
  std::unique_ptr<char[]> block(new (std::nothrow) char[kCopyBlockSize]);
  if (!block) return ENOMEM;
  for (;;) {
    size_t got = source.Read(block.get(), kCopyBlockSize);
    if (got == 0) return 0;
    errno = 0;
    if (!destination.Write(block.get(), got)) return errno ? errno : EIO;
  }
}
