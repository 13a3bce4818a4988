// The bounded figures of a run's report, gathered one finished file at a time.
#include "app/run_report.h"

#include <algorithm>
#include <cstring>

namespace {

// Orders a min-heap of files by bytes saved: the least saving on top.
bool SavesMore(const cRunReport::FileSaving& a, const cRunReport::FileSaving& b) {
  // Works on signed savings, so a file that grew from 100 to 120 bytes counts as -20 and ranks
  // below one that stayed the same size. The comparison is strict, as the heap and sort algorithms
  // require; in a sort the same order puts the largest saving first.
  return BytesSaved(a.bytesIn, a.bytesOut) > BytesSaved(b.bytesIn, b.bytesOut);
}

// The first component of a relative directory ("" for the walked root itself).
std::string FirstLevel(const char* relative) {
  // Either separator ends the component: "docs/api" gives "docs". Without a separator the whole
  // text is returned.
  size_t length = strcspn(relative, "/\\");
  return std::string(relative, length);
}

// The name a page gives an engine report's format: its %s placeholders as an ellipsis.
std::string KindText(const char* format) {
  std::string text;
  for (const char* c = format; *c; ++c) {
    // Reading c[1] stays within the text, because after the last character it is the terminator. A
    // lone % at the end, or a placeholder other than %s, is therefore copied as it stands.
    if (c[0] == '%' && c[1] == 's') {
      text += "\xE2\x80\xA6";
      ++c;
    } else {
      text += *c;
    }
  }
  return text;
}

}  // namespace

// Must come before the FileFinished calls of the input's files, since DirectoryOf names their
// directories after the last input begun.
void cRunReport::BeginInput(const char* argument, const std::string& switches, bool dryRun) {
  inputs_.push_back(Input{argument, switches, dryRun});
}

bool cRunReport::AnyDryRun() const {
  for (const Input& input : inputs_)
    if (input.dryRun) return true;
  return false;
}

void cRunReport::PathMissing(const char* argument) {
  // Counted apart from the failed files, though it shares their list of failures and that list's
  // limit.
  ++totals_.pathsMissing;
  AddFailure(argument, "no such file or directory");
}

void cRunReport::AddFailure(const char* path, const char* reason) {
  if (failures_.size() < kMaxFailures)
    failures_.push_back(Failure{path, reason});
  else
    ++failuresNotListed_;
}

void cRunReport::FileFinished(const FileRecord& file) {
  switch (file.outcome) {
    case FileOutcome::kCleaned: ++totals_.cleaned; break;
    case FileOutcome::kCopied: ++totals_.copied; break;
    case FileOutcome::kUpToDate: ++totals_.upToDate; break;
    case FileOutcome::kExcluded: ++totals_.excluded; break;
    case FileOutcome::kSkipped: ++totals_.skipped; break;
    case FileOutcome::kFailed: ++totals_.failed; break;
  }
  // Reports count whatever the outcome, so a failed file's fixes and warnings appear too. A kind
  // grows by the number of times it was reported, whereas a skip or exclusion below adds one.
  for (int i = 0; i < file.reports.used; ++i)
    CountKind(KindText(file.reports.kinds[i].kind), true, file.source, file.reports.kinds[i].count);
  if (file.outcome == FileOutcome::kExcluded || file.outcome == FileOutcome::kSkipped)
    CountKind(file.reason, false, file.source, 1);
  if (file.outcome == FileOutcome::kFailed) AddFailure(file.source, file.reason);
  // Only cleaned and copied files have a result to compare, so the others stay out of the byte
  // sums, the directories and the top files.
  if (file.outcome != FileOutcome::kCleaned && file.outcome != FileOutcome::kCopied) return;
  totals_.bytesIn += file.sourceSize;
  totals_.bytesOut += file.resultSize;
  Directory& directory = DirectoryOf(file);
  directory.bytesIn += file.sourceSize;
  directory.bytesOut += file.resultSize;
  ++directory.files;
  ConsiderTopFile(file);
}

// With input "site", a file in "docs/api" belongs to "site/docs" and one in the root to "site".
// The reference may dangle once another directory is added to the vector, so use it before the
// next call.
cRunReport::Directory& cRunReport::DirectoryOf(const FileRecord& file) {
  std::string name = inputs_.empty() ? std::string() : inputs_.back().argument;
  std::string level = FirstLevel(file.relative);
  if (!level.empty()) {
    if (!name.empty() && !strchr("/\\", name.back())) name += '/';
    name += level;
  }
  auto found = directoryIndex_.find(name);
  if (found != directoryIndex_.end()) return directories_[found->second];
  // Checked after the lookup, so directories already known keep collecting when the table is full;
  // only new names fall into the shared entry.
  if (directories_.size() == kMaxDirectories) {
    otherDirectories_.name = "(other directories)";
    return otherDirectories_;
  }
  // The size before the push is the index the new entry will have, so this must precede push_back.
  directoryIndex_.emplace(name, directories_.size());
  directories_.push_back(Directory{name, 0, 0, 0});
  return directories_.back();
}

void cRunReport::ConsiderTopFile(const FileRecord& file) {
  FileSaving saving{file.source, file.sourceSize, file.resultSize};
  if (topFiles_.size() == kTopFiles) {
    // The front is the least of the kept files. A file that only equals it is turned away, so the
    // earlier one stays.
    if (!SavesMore(saving, topFiles_.front())) return;
    // pop_heap moves the least saving to the back, where pop_back can remove it.
    std::pop_heap(topFiles_.begin(), topFiles_.end(), SavesMore);
    topFiles_.pop_back();
  }
  topFiles_.push_back(std::move(saving));
  std::push_heap(topFiles_.begin(), topFiles_.end(), SavesMore);
}

void cRunReport::CountKind(const std::string& text, bool fromEngine, const char* path,
                           uint64_t count) {
  auto kind = std::find_if(kinds_.begin(), kinds_.end(), [&](const Kind& k) {
    return k.fromEngine == fromEngine && k.text == text;
  });
  if (kind == kinds_.end()) {
    // The last place is kept for every kind past those told apart.
    bool last = kinds_.size() == kMaxKinds - 1;
    // With 63 kinds present, the next new one takes the 64th place under the collective name;
    // later new kinds find the list full and add nothing.
    if (kinds_.size() < kMaxKinds) kinds_.push_back(Kind{last ? "(other kinds)" : text, fromEngine, 0, {}});
    // Points at the kind just added or, when the list is full, at the collective one. It also
    // replaces the iterator that push_back invalidated.
    kind = kinds_.end() - 1;
  }
  kind->count += count;
  if (kind->files.size() < kFilesPerKind) kind->files.push_back(path);
}

std::vector<cRunReport::Directory> cRunReport::LargestDirectories(size_t count) const {
  std::vector<Directory> sorted = directories_;
  // The collective entry competes by its combined saving and is left out while no file has reached
  // it.
  if (otherDirectories_.files > 0) sorted.push_back(otherDirectories_);
  std::stable_sort(sorted.begin(), sorted.end(), [](const Directory& a, const Directory& b) {
    return BytesSaved(a.bytesIn, a.bytesOut) > BytesSaved(b.bytesIn, b.bytesOut);
  });
  if (sorted.size() > count) sorted.resize(count);
  return sorted;
}

std::vector<cRunReport::FileSaving> cRunReport::TopFiles() const {
  // Sorts a copy, so the member remains a valid heap and more files can still be added afterwards.
  std::vector<FileSaving> sorted = topFiles_;
  std::stable_sort(sorted.begin(), sorted.end(), SavesMore);
  return sorted;
}
