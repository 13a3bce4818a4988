// The walk's one record of the directories it made: every path made or found (so that each is
// made once however many files it receives), the ones it created itself, empty, and the names it
// has made in those since, so that the look at a destination that can only find nothing is
// answered without a system call. Of those it keeps the ones used last, so that its size does
// not grow with the run's files. Knows nothing of the disk: its owner tells it what it makes.
// Safe for several threads, with plain mutexes, which cost no call while nobody else holds them;
// the one that looks take is never held while the disk is asked.
#pragma once

#include <cstdint>
#include <list>
#include <mutex>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "walk/hash_set64.h"

class cMadeDirectories {
 public:
  // One making of the directory path, which no other making overlaps: between the note of a
  // parent's name and its creation, no other thread can create that parent empty. Notes the
  // name of path and of each of its parents in its own parent before they are made, unless an
  // earlier making of the same path succeeded (MadeBefore): each of them was there then, and
  // names are never forgotten.
  class cMaking {
   public:
    cMaking(cMadeDirectories& made, const char* path);
    // True when an earlier making of the same path succeeded: there is nothing to make, and
    // Finish is not called.
    bool MadeBefore() const { return madeBefore_; }
    // Records how the making ended: made, when path is a directory now; createdEmpty, when
    // this thread's own creation of path succeeded, so that it was empty then.
    void Finish(bool made, bool createdEmpty);

   private:
    cMadeDirectories& made_;            // the record being written
    std::lock_guard<std::mutex> lock_;  // holds makingGuard_ while the path is made
    const char* path_;                  // the path being made
    bool madeBefore_ = false;           // an earlier making of path succeeded
  };

  // Notes that path (a file or directory) is about to be made, so that its name is taken in
  // its directory.
  void NoteEntry(const char* path);
  // True when nothing can stand at destination, which is its directory joined with name: that
  // directory was created empty by this walk and no name that may be the same entry on some
  // file system (A-Z folded, both separators alike) has been made in it since.
  bool IsVacant(const char* destination, const char* name);

 private:
  // What noting a name in a directory takes, worked out before the lock is taken.
  struct NameNote {
    std::string folded;  // the directory's folded key
    bool plain = false;  // the name is plain
    uint64_t hash = 0;   // the hash of the name, A to Z folded, for a plain name
  };
  // A directory this walk created empty, under its folded key: names made through any spelling
  // that folds alike are noted, since on Windows and under Wine it may be the same directory.
  struct Created {
    // Its spellings as they were made (trailing separators cut); a look through another
    // spelling is made as before.
    std::vector<std::string> spellings;
    // A name was made in it that could be another spelling of a plain one (a trailing dot, a
    // short name, a byte above 127): every look there is made.
    bool crowded = false;
    // Hashes of the names made in it since; a hash that two names share only costs a look.
    cHashSet64 names;
    // Its place in recent_.
    std::list<std::string>::iterator recent;
  };
  // The note of name in directory (as SplitEntry cuts them).
  static NameNote MakeNote(const std::string& directory, const char* name);
  // Notes it, when its directory is one this walk created; with guard_ held.
  void Note(NameNote& note);
  // Forgets the directories used longest ago while more names or directories are kept than
  // kMostNamesKept or kMostDirectoriesKept, the last one used never: a directory forgotten has
  // every look made, so a run of any number of files keeps about the same; with guard_ held.
  void ForgetOldest();

  // Held by each making of a directory path, for the whole of it.
  std::mutex makingGuard_;
  // The paths, as given, of the makings that succeeded; under makingGuard_.
  std::unordered_set<std::string> madePaths_;
  // Guards everything below, for a moment at a time.
  std::mutex guard_;
  // The directories this walk created empty and still keeps, by folded key.
  std::unordered_map<std::string, Created> created_;
  // Their folded keys, the one a name was noted in or that was created last at the back.
  std::list<std::string> recent_;
  // The names kept in all of them.
  size_t namesKept_ = 0;
};

// True when name can only be the entry of that name, A to Z folded, on every file system the
// tool runs on: not dotted, ASCII letters, digits and the marks Windows allows except '~' (a
// short name's mark), not ending in a dot or a space (Windows drops them), and no device name.
bool IsPlainName(const char* name);
