// The run's input trees: each path argument split into its directory and pattern as its own walk
// splits it, the arguments of one directory kept together.
#include "walk/run_inputs.h"

#include <memory>
#include <utility>

#include "fs/cstring.h"
#include "fs/file_finder.h"
#include "fs/file_system.h"
#include "fs/path_utils.h"
#include "platform/shell_pattern.h"
#include "walk/file_access.h"
#include "walk/walk_context.h"

// Turns the run's path arguments into trees, one per distinct full root, and reports which of them
// touch a given output directory. The first OverlapsWith call fills trees_ through LocateTrees;
// each answer is then kept in overlaps_. Those answers point into trees_, so trees_ must not grow
// or be reordered once one exists.
cRunInputs::cRunInputs(std::vector<std::string> paths) : paths_(std::move(paths)) {}

void cRunInputs::LocateTrees(cFileSystem& fileSystem) {
  located_ = true;
  std::unique_ptr<cFileFinder> finder(fileSystem.NewFinder());
  if (!finder) return;
  std::map<std::string, size_t> byRoot;
  for (const std::string& path : paths_) {
    cWalkContext walk;
    cString fullRoot;
    if (!walk.Locate(*finder, path.c_str())) continue;
    if (!fileSystem.QueryFullPath(walk.root.Str(), fullRoot)) continue;
    StripTrailingSeparator(fullRoot.Str());
    // The index is stored only for a new root. Two patterns in one directory both get index 0: the
    // first adds the tree, the second only adds its spec.
    auto found = byRoot.emplace(fullRoot.Str(), trees_.size());
    if (found.second) {
      trees_.emplace_back();
      trees_.back().fullRoot = fullRoot.Str();
    }
    Tree& tree = trees_[found.first->second];
    if (walk.everyFile)
      tree.everyFile = true;
    else
      tree.specs.emplace_back(walk.spec.Str());
  }
}

const std::vector<cRunInputs::Overlap>& cRunInputs::OverlapsWith(const char* output,
                                                                 cFileSystem& fileSystem,
                                                                 cFileAccess& files) {
  auto known = overlaps_.find(output);
  if (known != overlaps_.end()) return known->second;
  if (!located_) LocateTrees(fileSystem);
  // The entry is made before any comparison, so an output with no overlap is remembered as an
  // empty list. Map references survive later insertions.
  std::vector<Overlap>& overlaps = overlaps_[output];
  for (const Tree& tree : trees_) {
    TreeOverlap overlap = files.FindTreeOverlap(tree.fullRoot.c_str(), output);
    if (overlap.kind != TreeOverlap::kApart) overlaps.push_back(Overlap{&tree, overlap});
  }
  return overlaps;
}

bool cRunInputs::Takes(const Tree& tree, const char* name) {
  // One directory argument outweighs any patterns gathered for the same root.
  if (tree.everyFile) return true;
  for (const std::string& spec : tree.specs)
    if (MatchesLikeShell(name, spec.c_str())) return true;
  return false;
}
