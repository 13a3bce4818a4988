// An in-memory file system and finder for tests of the directory walk: a tree of names with
// attributes, enumerated in the order the names were added and matched as the real finder
// matches them (MatchesLikeWindows), which also records every finder call and how many
// enumerations are open at once.
#pragma once

#include <string>
#include <vector>

#include "fs/file_finder.h"
#include "fs/file_system.h"
#include "platform/win32_api.h"

class cFakeFileSystem : public cFileSystem {
 public:
  // The separator inserted into paths; the fake reads '/' and '\' alike.
  explicit cFakeFileSystem(char separatorToInsert = '\\');

  // Adds a file at path (components separated by '/' or '\'); missing parent directories are
  // added first. attributes are stored as given (FILE_ATTRIBUTE_NORMAL when 0).
  void AddFile(const std::string& path, DWORD attributes = 0);
  // Adds a directory at path, with its missing parents; extra attributes join the directory bit.
  void AddDirectory(const std::string& path, DWORD attributes = 0);

  // Finder calls in order, such as "FindFirst site\*.*", "FindNext", "Close".
  std::vector<std::string> calls;
  // Enumerations open now, and the most that were open at one time.
  int openEnumerations = 0;
  int mostOpenEnumerations = 0;
  // FindFirst calls that had to end an enumeration still open on the same finder (the walk
  // is meant to close each directory's enumeration before it starts another).
  int implicitCloses = 0;
  // When set, NewFinder answers null, as when its allocation fails.
  bool failNewFinder = false;
  // Normalised paths that cannot be reached, with the Win32 error a look at them or into them
  // fails with (a directory that may not be listed, a path too long).
  std::vector<std::pair<std::string, DWORD>> unreachable;
  // The full path of the current directory; relative paths are resolved against it.
  std::string currentDirectory = "C:\\cwd";

  void GetCurDir(cString& out) override;
  void SetCurDir(const char* path) override;
  int MakeDir(const char* path, bool createParents) override;
  void RemoveDir(const char* path) override;
  void FullPath(const char* path, cString& out) override;
  bool QueryFullPath(const char* path, cString& out) override;
  void JoinPath(const char* dir, const char* name, cString& out) override;
  void FullJoinPath(const char* dir, const char* name, cString& out) override;
  cFileFinder* NewFinder() override;
  const char* AllFilesSpec() override { return "*.*"; }
  bool HasWildcards(const char* text) override;

  // One entry of the tree, found by its normalised path.
  struct Node {
    std::string path;  // components joined with '/'; "" is the current directory
    DWORD attributes;  // as a find record holds them
  };
  // The entries directly inside the directory dir (a normalised path), in the order added.
  std::vector<const Node*> Children(const std::string& dir) const;
  // The entry at a normalised path, or null.
  const Node* Find(const std::string& path) const;
  // A path with both separators as '/' and no trailing separator after a name.
  static std::string Normalise(const std::string& path);

 private:
  void Add(const std::string& path, DWORD attributes);

  // Every entry, in the order added.
  std::vector<Node> nodes_;
};

class cFakeFileFinder : public cFileFinder {
 public:
  explicit cFakeFileFinder(cFakeFileSystem* owner);
  // Closes an open enumeration, as the real finder does.
  ~cFakeFileFinder() override;

  bool FindFirst(const char* pattern) override;
  bool FindFirstIn(const char* dir, const char* pattern) override;
  bool FindNext() override;
  void Close() override;

 private:
  // Copies the entry at position_ into the record.
  void Load();

  // The file system that holds the tree; the same object as fileSystem.
  cFakeFileSystem* fake_;
  // The records of the open enumeration ("." and ".." first for a wildcard pattern).
  std::vector<WIN32_FIND_DATA> results_;
  // Index of the entry now in the record.
  size_t position_ = 0;
  // Whether an enumeration is open.
  bool open_ = false;
};
