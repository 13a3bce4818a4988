// The figures of a run for its report page (--report=FILE): totals, bytes saved per directory,
// the files that saved most, failures, the engine's fixes and warnings and the skips by kind,
// and the switches of each input path. Every list is bounded, so memory stays flat however many
// files the run has.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "walk/file_record.h"

class cRunReport : public cRunRecord {
 public:
  // How many of each list the report keeps.
  static constexpr size_t kMaxDirectories = 4096;  // directories told apart; the rest as one
  static constexpr size_t kTopFiles = 20;          // files that saved most
  static constexpr size_t kMaxFailures = 1000;     // failures listed; the rest counted
  static constexpr size_t kMaxKinds = 64;          // kinds of report or skip told apart
  static constexpr size_t kFilesPerKind = 5;       // files named for each kind

  // The per-file outcome counts and byte sums, as the report shows them.
  struct Totals {
    uint64_t cleaned = 0, copied = 0, upToDate = 0, excluded = 0, skipped = 0, failed = 0;
    uint64_t pathsMissing = 0;  // input paths that named nothing
    uint64_t bytesIn = 0;   // sources of the cleaned and copied files
    uint64_t bytesOut = 0;  // their results
  };
  // The bytes of the files below one directory of the report's chart.
  struct Directory {
    std::string name;      // the input argument, or it joined with a first-level directory
    uint64_t bytesIn = 0;  // sources of the cleaned and copied files below it
    uint64_t bytesOut = 0;
    uint64_t files = 0;    // how many of those
  };
  // A cleaned or copied file with its sizes.
  struct FileSaving {
    std::string path;
    uint64_t bytesIn = 0;
    uint64_t bytesOut = 0;
  };
  // A file that failed and why.
  struct Failure {
    std::string path;
    std::string reason;
  };
  // A kind of engine report, or of skip, with how often it came and its first files.
  struct Kind {
    std::string text;                // the kind as the page names it
    bool fromEngine = false;         // an engine report (a fix or warning), not a skip
    uint64_t count = 0;
    std::vector<std::string> files;  // the first kFilesPerKind files of the kind
  };
  // An input path as typed with the switches in force for it.
  struct Input {
    std::string argument;
    std::string switches;
    bool dryRun = false;  // walked under --dry-run: its files would be cleaned or copied
  };

  // Starts the part of the input path argument, walked with switches (and under --dry-run when
  // dryRun says so).
  void BeginInput(const char* argument, const std::string& switches, bool dryRun = false);
  // Whether any input was walked under --dry-run.
  bool AnyDryRun() const;
  void FileFinished(const FileRecord& file) override;
  // The input path argument named nothing: a failure of its own, with no file.
  void PathMissing(const char* argument);

  const Totals& totals() const { return totals_; }
  const std::vector<Input>& inputs() const { return inputs_; }
  // The directories, most bytes saved first, at most count of them.
  std::vector<Directory> LargestDirectories(size_t count) const;
  // The files that saved most, most first.
  std::vector<FileSaving> TopFiles() const;
  const std::vector<Failure>& failures() const { return failures_; }
  // Failures past the first kMaxFailures, counted only.
  uint64_t failuresNotListed() const { return failuresNotListed_; }
  const std::vector<Kind>& kinds() const { return kinds_; }

 private:
  // The directory of the chart that the file belongs to.
  Directory& DirectoryOf(const FileRecord& file);
  // Lists a failure, or counts it once kMaxFailures are listed.
  void AddFailure(const char* path, const char* reason);
  // Keeps the file among the top ones when it saved more than the least of them.
  void ConsiderTopFile(const FileRecord& file);
  // Counts one file of kind text.
  void CountKind(const std::string& text, bool fromEngine, const char* path, uint64_t count);

  Totals totals_;                         // every file finished so far
  std::vector<Input> inputs_;             // every input path begun, in order
  std::vector<Directory> directories_;    // the chart's directories, in order first met
  std::unordered_map<std::string, size_t> directoryIndex_;  // a directory's place in directories_
  Directory otherDirectories_;            // every file past kMaxDirectories directories
  std::vector<FileSaving> topFiles_;      // a min-heap by bytes saved, at most kTopFiles
  std::vector<Failure> failures_;         // the first kMaxFailures failures
  uint64_t failuresNotListed_ = 0;        // the failures after those
  std::vector<Kind> kinds_;               // report and skip kinds, in order first met
};

// Bytes saved by a file or directory: how much smaller the result is (negative when larger).
inline int64_t BytesSaved(uint64_t bytesIn, uint64_t bytesOut) {
  return static_cast<int64_t>(bytesIn) - static_cast<int64_t>(bytesOut);
}
