/*
 * Gives tests a directory of their own on the real disk and moves whole files in and out of it as
 * bytes. The constructor creates a randomly named directory and the destructor passes it to
 * RemoveTree, so files inside it must be closed before the object goes. Setup failures throw,
 * while a failed removal is printed and returned as false, which the destructor ignores.
 */
#include "test_support/temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

ScopedTempDir::ScopedTempDir() {
  std::random_device seed;
  std::mt19937 random(seed());
  fs::path base = fs::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    fs::path candidate = base / ("quillet-test-" + std::to_string(random()));
    std::error_code error;
    // Returns false when the name is already taken, so an existing directory is never adopted and
    // the next attempt draws another number.
    if (fs::create_directory(candidate, error)) {
      path_ = candidate.generic_string();
      return;
    }
  }
  throw std::runtime_error("cannot create a temporary directory");
}

ScopedTempDir::~ScopedTempDir() { RemoveTree(path_); }

bool RemoveTree(const std::string& path) {
  std::error_code error, ignored;
  // Tests make files read-only and directories unreadable; give the owner access back so that
  // removal works everywhere. A directory is fixed before the iterator enters it; links are
  // passed over, so nothing outside the tree is touched.
  if (!fs::is_symlink(path, ignored)) {
    fs::permissions(path, fs::perms::owner_all, fs::perm_options::add, ignored);
    for (auto it = fs::recursive_directory_iterator(path, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      if (!it->is_symlink(ignored))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  // This overwrites any error from the walk above, so only the removal decides the result. A path
  // that does not exist counts as removed.
  fs::remove_all(path, error);
  if (!error) return true;
  fprintf(stderr, "could not remove %s: %s\n", path.c_str(), error.message().c_str());
  return false;
}

void WriteBytes(const std::string& path, const std::string& bytes) {
  fs::path target(path);
  // A bare file name has no parent path, and create_directories would report an error for an empty
  // one.
  if (target.has_parent_path()) fs::create_directories(target.parent_path());
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) throw std::runtime_error("cannot write " + path);
  file << bytes;
}

std::string ReadBytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // The marker tells a file that cannot be opened from an empty one, which gives "".
  if (!file) return "<missing>";
  std::ostringstream bytes;
  bytes << file.rdbuf();
  return bytes.str();
}
