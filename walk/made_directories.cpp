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

// The hash (64-bit FNV-1a) of a folded directory key joined with name, A to Z folded.
uint64_t NameHash(const std::string& folded, const char* name) {
  uint64_t hash = 14695981039346656037ull;
  auto add = [&hash](char c) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  };
  for (char c : folded) add(c);
  add('\\');
  for (const char* p = name; *p; ++p) add(FoldAsciiCase(*p));
  return hash;
}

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
  if (note.plain) note.hash = NameHash(note.folded, name);
  return note;
}

void cMadeDirectories::Note(NameNote& note) {
  if (createdFolded_.count(note.folded) == 0) return;
  if (note.plain)
    names_.insert(note.hash);
  else
    crowded_.insert(std::move(note.folded));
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
  made_.createdFolded_.insert(std::move(folded));
  made_.createdEmpty_.insert(std::move(key));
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
  return createdEmpty_.count(directory) != 0 && crowded_.count(note.folded) == 0 &&
         names_.count(note.hash) == 0;
}
