// A scoped temporary directory and byte-exact file helpers for unit tests that need the real
// disk. Works on both targets (the Windows tests run under Wine).
#pragma once

#include <string>

class ScopedTempDir {
 public:
  ScopedTempDir();
  ~ScopedTempDir();
  ScopedTempDir(const ScopedTempDir&) = delete;
  ScopedTempDir& operator=(const ScopedTempDir&) = delete;

  // The directory, without a trailing separator.
  const std::string& Path() const { return path_; }
  // Path() joined with a relative name (written with '/', which both targets accept).
  std::string File(const std::string& relative) const { return path_ + "/" + relative; }

 private:
  std::string path_;
};

// Writes bytes unchanged, creating missing parent directories.
void WriteBytes(const std::string& path, const std::string& bytes);
// The file's bytes, or "<missing>" when it cannot be read.
std::string ReadBytes(const std::string& path);
