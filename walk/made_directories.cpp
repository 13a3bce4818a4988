// The record of the directories a walk made and the names made in them. A name is noted only
// in a directory already recorded: one that existed when its name was noted cannot be created
// empty later (the walk removes no directory), and no two directory paths are made at once.
// Temporaries need no note: their names are dotted, and no dotted name is ever vacant.
#include "walk/made_directories.h"

#include <cstring>
#include <utility>
#include <vector>

#include "fs/cstring.h"
#include "fs/path_utils.h"
#include "platform/ascii_case.h"
#include "walk/file_job.h"

namespace {

// path with its trailing separators cut, a root's kept.
std::string DirectoryKey(const std::string& path) {
  cString copy(path.c_str());
  StripTrailingSeparators(copy.Str());
  return copy.Str();
}

// path cut into its directory (as DirectoryKey gives it) and its last name; false for a path
// without a name (empty, or a root).
bool SplitEntry(const char* path, std::string& directory, std::string& name) {
  cString copy(path);
  StripTrailingSeparators(copy.Str());
  const char* text = copy.Str();
  size_t length = strlen(text);
  size_t cut = length;
  while (cut > 0 && !IsPathSeparator(text[cut - 1])) --cut;
  if (cut == length) return false;
  name.assign(text + cut);
  directory = DirectoryKey(std::string(text, cut));
  return true;
}

// The hash (64-bit FNV-1a) of name, A to Z folded.
uint64_t NameHash(const char* name) {
  uint64_t hash = 14695981039346656037ull;
  for (const char* p = name; *p; ++p) {
    hash ^= static_cast<unsigned char>(FoldAsciiCase(*p));
    hash *= 1099511628211ull;
  }
  return hash;
}

// At most this many names and directories are kept besides those of the directory used last: a
// few megabytes, and far more than the few directories that the workers write in at once.
constexpr size_t kMostNamesKept = 1 << 16;
constexpr size_t kMostDirectoriesKept = 1024;

// True for the names that Windows gives to devices in every directory (CON, NUL, COM1 ...),
// with or without an extension, as it reads them: spaces before the extension dropped.
bool IsDeviceName(const char* name) {
  size_t length = strcspn(name, ".");
  while (length > 0 && name[length - 1] == ' ') --length;
  std::string base;
  for (size_t i = 0; i < length; ++i) base += UpperAsciiCase(name[i]);
  for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
    if (base == device) return true;
  return base.size() == 4 && (base.compare(0, 3, "COM") == 0 || base.compare(0, 3, "LPT") == 0) &&
         base[3] >= '0' && base[3] <= '9';
}

}  // namespace

bool IsPlainName(const char* name) {
  size_t length = strlen(name);
  if (length == 0 || name[0] == '.' || name[length - 1] == '.' || name[length - 1] == ' ')
    return false;
  for (const char* p = name; *p; ++p) {
    char c = *p;
    bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!alphanumeric && !strchr(" !#$%&'()+,-.;=@[]^_`{}", c)) return false;
  }
  return !IsDeviceName(name);
}

cMadeDirectories::NameNote cMadeDirectories::MakeNote(const std::string& directory,
                                                      const char* name) {
  NameNote note;
  note.folded = MirrorKey(directory.c_str());
  note.plain = IsPlainName(name);
  if (note.plain) note.hash = NameHash(name);
  return note;
}

void cMadeDirectories::Note(NameNote& note) {
  auto found = created_.find(note.folded);
  if (found == created_.end()) return;
  Created& directory = found->second;
  recent_.splice(recent_.end(), recent_, directory.recent);
  if (!note.plain)
    directory.crowded = true;
  else if (directory.names.Insert(note.hash))
    ++namesKept_;
  ForgetOldest();
}

void cMadeDirectories::ForgetOldest() {
  while ((namesKept_ > kMostNamesKept || created_.size() > kMostDirectoriesKept) &&
         recent_.size() > 1) {
    auto oldest = created_.find(recent_.front());
    namesKept_ -= oldest->second.names.Size();
    created_.erase(oldest);
    recent_.pop_front();
  }
}

cMadeDirectories::cMaking::cMaking(cMadeDirectories& made, const char* path)
    : made_(made), lock_(made.makingGuard_), path_(path) {
  madeBefore_ = made_.madePaths_.count(path) != 0;
  if (madeBefore_) return;
  std::vector<NameNote> notes;
  std::string current(path);
  std::string directory, name;
  while (SplitEntry(current.c_str(), directory, name)) {
    // "." and ".." are never made.
    if (name != "." && name != "..") notes.push_back(MakeNote(directory, name.c_str()));
    current.swap(directory);
  }
  std::lock_guard<std::mutex> lock(made_.guard_);
  for (NameNote& note : notes) made_.Note(note);
}

void cMadeDirectories::cMaking::Finish(bool made, bool createdEmpty) {
  if (made) made_.madePaths_.insert(path_);
  if (!createdEmpty) return;
  std::string key = DirectoryKey(path_);
  std::string folded = MirrorKey(key.c_str());
  std::lock_guard<std::mutex> lock(made_.guard_);
  auto added = made_.created_.emplace(folded, Created());
  Created& directory = added.first->second;
  if (added.second)
    directory.recent = made_.recent_.insert(made_.recent_.end(), std::move(folded));
  else
    made_.recent_.splice(made_.recent_.end(), made_.recent_, directory.recent);
  directory.spellings.push_back(std::move(key));
  made_.ForgetOldest();
}

void cMadeDirectories::NoteEntry(const char* path) {
  std::string directory, name;
  if (!SplitEntry(path, directory, name)) return;
  NameNote note = MakeNote(directory, name.c_str());
  std::lock_guard<std::mutex> lock(guard_);
  Note(note);
}

bool cMadeDirectories::IsVacant(const char* destination, const char* name) {
  if (!IsPlainName(name)) return false;
  size_t length = strlen(destination);
  size_t nameLength = strlen(name);
  if (length <= nameLength || strcmp(destination + length - nameLength, name) != 0 ||
      !IsPathSeparator(destination[length - nameLength - 1]))
    return false;
  std::string directory = DirectoryKey(std::string(destination, length - nameLength));
  NameNote note = MakeNote(directory, name);
  std::lock_guard<std::mutex> lock(guard_);
  auto found = created_.find(note.folded);
  if (found == created_.end()) return false;
  const Created& created = found->second;
  bool madeEmpty = false;
  for (const std::string& spelling : created.spellings) madeEmpty |= spelling == directory;
  return madeEmpty && !created.crowded && !created.names.Contains(note.hash);
}
