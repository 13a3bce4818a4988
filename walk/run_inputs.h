// The input paths of a whole run, each located once, so that the walk of one never writes over a
// source of another: an input inside the output tree, or the output inside an input, is
// protected from the other walks of the run as a walk's own tree is protected from itself.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "walk/tree_overlap.h"

class cFileAccess;
class cFileSystem;

class cRunInputs {
 public:
  // One directory the run walks, with the patterns its input paths take there.
  struct Tree {
    std::string fullRoot;            // full path, no trailing separator
    bool everyFile = false;          // a directory argument: every file of it is a source
    std::vector<std::string> specs;  // the patterns (or names) of the other arguments
  };
  // A tree of the run that lies in, around or on one output directory.
  struct Overlap {
    const Tree* tree;
    TreeOverlap overlap;
  };

  explicit cRunInputs(std::vector<std::string> paths);

  // The trees of the run that overlap output (a full path): located on first use, compared with
  // each output directory once. Paths that name nothing or cannot be reached have no tree.
  // On the walking thread only.
  const std::vector<Overlap>& OverlapsWith(const char* output, cFileSystem& fileSystem,
                                           cFileAccess& files);
  // True when a file named name in tree is taken by one of its input paths.
  static bool Takes(const Tree& tree, const char* name);

 private:
  void LocateTrees(cFileSystem& fileSystem);

  std::vector<std::string> paths_;
  bool located_ = false;
  std::vector<Tree> trees_;
  // By output directory.
  std::map<std::string, std::vector<Overlap>> overlaps_;
};
