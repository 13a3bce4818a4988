// How the output tree of a walk lies to the tree it walks, found once per walk from where both
// are on the disk: links resolved, and each directory above one compared with the other by
// identity, so that a link, another spelling or a second mount of a directory changes nothing.
#pragma once

#include <string>

struct TreeOverlap {
  enum Kind {
    kApart,         // neither tree holds the other
    kSame,          // one directory: each destination is its own source
    kOutputInRoot,  // the output directory lies in the walked tree
    kRootInOutput,  // the walked tree lies in the output tree
  };
  Kind kind = kApart;
  // The path of the inner directory below the outer one, its names joined with the separator
  // the walk inserts; empty unless one lies in the other.
  std::string below;
  // For kOutputInRoot: a walk of every subdirectory would reach the output directory, since no
  // directory on the way has a dotted name or is hidden. Only then do its files belong to the
  // walked tree.
  bool reached = false;
};

// How output lies to root, both full paths of directories. A directory that does not exist yet
// lies apart: whatever is made there is new.
TreeOverlap FindTreeOverlap(const char* root, const char* output);
