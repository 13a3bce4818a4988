// The in-memory tree behind cFakeFileSystem and the finder that enumerates it.
#include "test_support/fake_file_system.h"

#include <algorithm>
#include <cstring>

#include "fs/path_utils.h"
#include "platform/find_pattern.h"

namespace {

// Keeps the tree as a flat list of normalised paths, where a directory's children are the entries
// whose text before the last '/' equals its path. FindFirst takes a snapshot of the matching
// records, and FindNext then only moves an index through it, so entries added meanwhile do not
// show up. The finders write their calls and open counts into the file system that made them,
// which therefore has to outlive them.
std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Zeroing the record leaves its times and sizes 0 and, as the copy stops one byte short of the
// buffer, keeps a terminator after a name that is cut.
WIN32_FIND_DATA MakeRecord(const char* name, DWORD attributes) {
  WIN32_FIND_DATA record;
  memset(&record, 0, sizeof record);
  record.dwFileAttributes = attributes;
  strncpy(record.cFileName, name, sizeof record.cFileName - 1);
  return record;
}

}  // namespace

cFakeFileSystem::cFakeFileSystem(char separatorToInsert) : cFileSystem(separatorToInsert) {}

// Works on the text alone: ".\site\docs\" becomes "site/docs", and "." becomes "", the current
// directory. Inner "." and ".." parts stay, and so does letter case.
std::string cFakeFileSystem::Normalise(const std::string& path) {
  std::string out = path;
  std::replace(out.begin(), out.end(), '\\', '/');
  while (out.rfind("./", 0) == 0) out.erase(0, 2);
  if (out == ".") out.clear();
  while (!out.empty() && out.back() == '/') out.pop_back();
  return out;
}

// Recurses through AddDirectory until a parent exists or the path has no '/', so "a/b/c" adds "a",
// "a/b", then "a/b/c". A path already present keeps its first attributes; a directory with special
// ones must be added before the files below it.
void cFakeFileSystem::Add(const std::string& path, DWORD attributes) {
  std::string normal = Normalise(path);
  std::string parent = ParentOf(normal);
  if (!parent.empty() && Find(parent) == nullptr) AddDirectory(parent);
  if (Find(normal) == nullptr) nodes_.push_back({normal, attributes});
}

void cFakeFileSystem::AddFile(const std::string& path, DWORD attributes) {
  Add(path, attributes == 0 ? FILE_ATTRIBUTE_NORMAL : attributes);
}

void cFakeFileSystem::AddDirectory(const std::string& path, DWORD attributes) {
  Add(path, FILE_ATTRIBUTE_DIRECTORY | attributes);
}

// The result points into nodes_, so adding an entry can leave it dangling.
const cFakeFileSystem::Node* cFakeFileSystem::Find(const std::string& path) const {
  for (const Node& node : nodes_)
    if (node.path == path) return &node;
  return nullptr;
}

std::vector<const cFakeFileSystem::Node*> cFakeFileSystem::Children(const std::string& dir) const {
  std::vector<const Node*> children;
  for (const Node& node : nodes_)
    if (ParentOf(node.path) == dir) children.push_back(&node);
  return children;
}

void cFakeFileSystem::GetCurDir(cString& out) { out.Assign(currentDirectory.c_str()); }
void cFakeFileSystem::SetCurDir(const char* path) { currentDirectory = path; }

// Gives 1 when an entry already stands at path and 2 when it was added. The flag is not read: Add
// makes missing parents either way.
int cFakeFileSystem::MakeDir(const char* path, bool) {
  if (Find(Normalise(path)) != nullptr) return 1;
  AddDirectory(path);
  return 2;
}

void cFakeFileSystem::RemoveDir(const char*) {}

// A path that starts with a separator or a drive passes through unchanged; "site" becomes
// "C:\cwd\site" with the default settings.
void cFakeFileSystem::FullPath(const char* path, cString& out) {
  std::string text = path;
  if (text.empty() || text == ".") {
    out.Assign(currentDirectory.c_str());
  } else if (IsPathSeparator(text[0]) || (text.size() > 1 && text[1] == ':')) {
    out.Assign(path);
  } else {
    out.Assign((currentDirectory + separator + text).c_str());
  }
}

bool cFakeFileSystem::QueryFullPath(const char* path, cString& out) {
  FullPath(path, out);
  return true;
}

void cFakeFileSystem::JoinPath(const char* dir, const char* name, cString& out) {
  ::JoinPath(dir, name, out, separator);
}

void cFakeFileSystem::FullJoinPath(const char* dir, const char* name, cString& out) {
  cString joined;
  JoinPath(dir, name, joined);
  FullPath(joined.Str(), out);
}

cFileFinder* cFakeFileSystem::NewFinder() {
  return failNewFinder ? nullptr : new cFakeFileFinder(this);
}

bool cFakeFileSystem::HasWildcards(const char* text) { return strpbrk(text, "*?") != nullptr; }

cFakeFileFinder::cFakeFileFinder(cFakeFileSystem* owner) : cFileFinder(owner), fake_(owner) {}

cFakeFileFinder::~cFakeFileFinder() { Close(); }

bool cFakeFileFinder::FindFirst(const char* pattern) {
  // Has to come before Close, which clears open_.
  if (open_) ++fake_->implicitCloses;
  Close();
  fake_->calls.push_back(std::string("FindFirst ") + pattern);
  std::string text = pattern;
  size_t cut = text.find_last_of("/\\");
  std::string dir = cut == std::string::npos ? std::string() : text.substr(0, cut + 1);
  std::string last = cut == std::string::npos ? text : text.substr(cut + 1);

  results_.clear();
  failure = ERROR_SUCCESS;
  // A wildcard search is refused by the directory it lists, a plain one by the path itself. Only
  // an equal path matches, not one below it.
  std::string looked = cFakeFileSystem::Normalise(fake_->HasWildcards(last.c_str()) ? dir : text);
  for (const auto& refused : fake_->unreachable) {
    if (refused.first == looked) {
      failure = refused.second;
      return false;
    }
  }
  if (fake_->HasWildcards(last.c_str())) {
    std::string normalDir = cFakeFileSystem::Normalise(dir);
    const cFakeFileSystem::Node* node = fake_->Find(normalDir);
    // The current directory has no node of its own, so "" is let through. For a missing directory
    // failure stays ERROR_SUCCESS, which tells it from a refused one.
    if (!normalDir.empty() && (node == nullptr || !(node->attributes & FILE_ATTRIBUTE_DIRECTORY)))
      return false;
    // Added without a look at the pattern, so a wildcard search that gets this far has at least
    // two records.
    results_.push_back(MakeRecord(".", FILE_ATTRIBUTE_DIRECTORY));
    results_.push_back(MakeRecord("..", FILE_ATTRIBUTE_DIRECTORY));
    for (const cFakeFileSystem::Node* child : fake_->Children(normalDir)) {
      std::string name = child->path.substr(child->path.find_last_of('/') + 1);
      if (MatchesLikeWindows(name.c_str(), last.c_str()))
        results_.push_back(MakeRecord(name.c_str(), child->attributes));
    }
  } else {
    const cFakeFileSystem::Node* node = fake_->Find(cFakeFileSystem::Normalise(text));
    if (node == nullptr) return false;
    results_.push_back(MakeRecord(last.c_str(), node->attributes));
  }

  searchDir.Assign(pattern);
  ParentDirectory(searchDir.Str());
  fake_->FullPath(searchDir.Str(), searchDirFull);
  position_ = 0;
  open_ = true;
  // Reached only by a successful search, so the early returns above leave nothing to close or
  // count down.
  fake_->mostOpenEnumerations = std::max(fake_->mostOpenEnumerations, ++fake_->openEnumerations);
  Load();
  return true;
}

bool cFakeFileFinder::FindFirstIn(const char* dir, const char* pattern) {
  cString joined;
  ::JoinPath(dir, pattern ? pattern : AllFilesSpec(), joined, Separator());
  return FindFirst(joined.Str());
}

bool cFakeFileFinder::FindNext() {
  fake_->calls.push_back("FindNext");
  // Adding to position_ avoids the wrap of size() - 1 on an empty list. At the end the record
  // keeps the last entry and the enumeration stays open until Close.
  if (!open_ || position_ + 1 >= results_.size()) return false;
  ++position_;
  Load();
  return true;
}

void cFakeFileFinder::Close() {
  // Leaving before the record is made keeps a second Close, such as the destructor's, out of calls
  // and openEnumerations.
  if (!open_) return;
  fake_->calls.push_back("Close");
  open_ = false;
  --fake_->openEnumerations;
}

void cFakeFileFinder::Load() {
  record = results_[position_];
  UpdateFoundPaths();
}
