// A scoped temporary directory and byte-exact file helpers for the unit and end-to-end tests
// that need the real disk, on std::filesystem. Works on both targets (the Windows unit tests run
// under Wine).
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
  // The same, in the form the end-to-end cases write paths: dir / "site/index.htm".
  std::string operator/(const std::string& relative) const { return File(relative); }

 private:
  std::string path_;
};

// Removes path with everything below it, giving the owner back the access that fixtures take
// away first. True when nothing is left there (also when nothing was).
bool RemoveTree(const std::string& path);

// Writes bytes unchanged, creating missing parent directories.
void WriteBytes(const std::string& path, const std::string& bytes);
// The file's bytes, or "<missing>" when it cannot be read.
std::string ReadBytes(const std::string& path);
