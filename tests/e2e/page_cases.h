// Tables of pages run through the real tool: one run per set of switches over a tree with one
// page per case, each cleaned page checked byte for byte.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "e2e/walk_e2e_support.h"

namespace walk_e2e {

struct PageCase {
  const char* name;      // names the case in a failure message
  const char* switches;  // the tool's switches, separated by blanks
  std::string source;    // the page's bytes
  std::string expected;  // the cleaned page, LF standing for the CR LF the tool writes
};

// A fixture that cleans a table of pages, each page named by its case in a failure.
class PageCases : public WalkCase {
 protected:
  void ExpectPages(const std::vector<PageCase>& cases) {
    std::map<std::string, std::vector<size_t>> groups;
    for (size_t i = 0; i < cases.size(); ++i) groups[cases[i].switches].push_back(i);
    std::vector<std::string> trees;
    std::map<std::string, std::string> treeOf;
    for (const auto& entry : groups) {
      std::string tree = "site" + std::to_string(trees.size());
      trees.push_back(tree);
      treeOf[entry.first] = tree;
      for (size_t i : entry.second) WriteFile(dir / (tree + "/case" + std::to_string(i) + ".htm"), cases[i].source);
    }
    Seal(trees);
    for (const auto& entry : groups) {
      const std::string& tree = treeOf[entry.first];
      std::vector<std::string> args = SwitchArguments(entry.first);
      args.push_back("/O:out-" + tree);
      args.push_back(tree);
      ToolRun run = Run(args);
      ASSERT_EQ(run.exitCode, 0) << entry.first << run.out << run.err;
      for (size_t i : entry.second) {
        const PageCase& c = cases[i];
        EXPECT_EQ(ReadFile(dir / ("out-" + tree + "/case" + std::to_string(i) + ".htm")), WithCrLf(c.expected))
            << c.name << " (" << c.switches << ")";
      }
    }
  }
};

}  // namespace walk_e2e
