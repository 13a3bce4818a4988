// The per-file decision of a run, its run-log lines, and the accounting of processed files,
// one file after another or by the workers of the walk.
#include "walk/clean_walker.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>

#include "fs/cstring.h"
#include "fs/make_directory_path.h"
#include "fs/path_utils.h"
#include "markup/markup_filter.h"
#include "platform/console_stream.h"
#include "platform/thread_handles.h"
#include "support/diagnostics_log.h"
#include "support/exception.h"
#include "support/held_output.h"
#include "support/source_location.h"
#include "support/system_error_text.h"
#include "walk/exclude_patterns.h"
#include "walk/extension_lists.h"
#include "platform/interrupt_handler.h"
#include "walk/file_access.h"
#include "walk/progress_line.h"
#include "walk/size_change.h"
#include "walk/written_destinations.h"

namespace {

// This module's tag for the location of its reports.
const char kModuleTag[] = "MA003241017";
// Line reported with a failed copy.
const int kCopyFileLine = 291;
// The separator line of the walk blocks: 78 hyphens.
const char kSeparatorLine[] =
    "------------------------------------------------------------------------------";

// The run-log line of a file that goes through the engine, with the source path for the %s.
const char* CleaningLine(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::kXml: return "%s: XML file; cleaning as XML...\n";
    case DocumentKind::kScript: return "%s: script file, the text of one SCRIPT; copying unchanged...\n";
    case DocumentKind::kStyle: return "%s: style sheet, the text of one STYLE; copying unchanged...\n";
    case DocumentKind::kHtml:
    case DocumentKind::kServerTemplate: break;
  }
  return "%s: HTML file; cleaning...\n";
}

// Holds what the thread writes in held for as long as it lives: lines of a file that must wait
// for the files before it, which workers still have.
class cHold {
 public:
  explicit cHold(cHeldOutput& held) { HoldThreadOutput(&held); }
  ~cHold() { HoldThreadOutput(nullptr); }
  cHold(const cHold&) = delete;
  cHold& operator=(const cHold&) = delete;
};
// The write of job's destination from its source, opened already or null.
DestinationWrite WriteOf(const cFileJob& job, std::unique_ptr<cSourceFile> opened) {
  DestinationWrite write;
  write.source = job.source.Str();
  write.destination = job.destination.Str();
  write.opened = std::move(opened);
  write.listed = &job.entry;
  write.besideOthers = job.besideOthers;
  return write;
}

// The text of a printf-style format and its arguments, however long.
std::string FormattedText(const char* format, va_list arguments) {
  va_list measure;
  va_copy(measure, arguments);
  int length = vsnprintf(nullptr, 0, format, measure);
  va_end(measure);
  if (length <= 0) return std::string();
  std::string text(static_cast<size_t>(length) + 1, '\0');
  vsnprintf(&text[0], text.size(), format, arguments);
  text.resize(static_cast<size_t>(length));
  return text;
}

// The line of a dry run in place of CleaningLine's: what would be done, and where (the second %s).
const char* WouldCleanLine(DocumentKind kind) {
  switch (kind) {
    case DocumentKind::kXml: return "%s: XML file; would be cleaned as XML into %s\n";
    case DocumentKind::kScript:
      return "%s: script file, the text of one SCRIPT; would be copied unchanged to %s\n";
    case DocumentKind::kStyle:
      return "%s: style sheet, the text of one STYLE; would be copied unchanged to %s\n";
    case DocumentKind::kHtml:
    case DocumentKind::kServerTemplate: break;
  }
  return "%s: HTML file; would be cleaned into %s\n";
}

}  // namespace

cCleanWalker::cCleanWalker(const WalkSettings& settings) : settings_(settings) {}

cCleanWalker::~cCleanWalker() {}

void cCleanWalker::BeginWalk(cWalkContext& walk) {
  PrintText(settings_.runLog, "%s\nStarting directory walk: %s in [%s]=[%s]\n\n", kSeparatorLine,
            walk.spec.Str(), walk.root.Str(), walk.fullRoot.Str());
  // Without subdirectories every destination lies in the output directory itself, which is a
  // source directory only when it is the walked one: each directory is asked that anyway.
  if (walk.recursive)
    overlap_ = settings_.files->FindTreeOverlap(walk.fullRoot.Str(), settings_.outputDirectory);
  // The sources of the run's other walks are as safe from this one as its own are from itself;
  // a tree with this walk's root is this walk's own.
  if (settings_.inputs) {
    for (const cRunInputs::Overlap& other : settings_.inputs->OverlapsWith(
             settings_.outputDirectory, *walk.finder->FileSystem(), *settings_.files))
      if (other.tree->fullRoot != walk.fullRoot.Str()) otherTrees_.push_back(other);
  }
  // Files written into the walked tree would be read or enumerated later in the same walk, so
  // they must go one after another.
  bool writesIntoWalk =
      overlap_.kind == TreeOverlap::kSame || overlap_.kind == TreeOverlap::kRootInOutput;
  if (settings_.workers > 1 && !NamesOneFile(walk) && !writesIntoWalk) {
    // A pipe or file takes the size lines of files finished together in one write; a terminal
    // shows each as it comes, beside the progress line.
    FILE* gathered =
        settings_.console && !StreamIsTerminal(settings_.console) ? settings_.console : nullptr;
    pool_.reset(new cWorkerPool(settings_.workers, *settings_.engine, *this, gathered));
  }
}

bool cCleanWalker::NamesOneFile(const cWalkContext& walk) const {
  return !walk.everyFile && !walk.recursive && !walk.finder->HasWildcards(walk.spec.Str());
}

int cCleanWalker::EndWalk(cWalkContext& walk) {
  FinishFiles();
  PrintText(settings_.runLog, "\nFinished directory walk: %d directories, %d files seen\n%s\n",
            walk.dirCount, walk.fileCount, kSeparatorLine);
  return kHookGoOn;
}

void cCleanWalker::FinishFiles() {
  if (pool_) pool_->Drain();
}

bool cCleanWalker::MirrorLiesIn(const TreeOverlap& overlap, const char* relative,
                                cString& inTree) {
  switch (overlap.kind) {
    case TreeOverlap::kSame:
      inTree.Assign(relative);
      return true;
    case TreeOverlap::kOutputInRoot:
      if (!overlap.reached) return false;
      JoinPath(overlap.below.c_str(), relative, inTree, kPathSeparator);
      return true;
    case TreeOverlap::kRootInOutput: {
      // The mirror of relative lies in the tree when it begins with the root's names.
      const std::string& below = overlap.below;
      size_t length = below.size();
      if (strncmp(relative, below.c_str(), length) != 0) return false;
      if (relative[length] != '\0' && !IsPathSeparator(relative[length])) return false;
      inTree.Assign(relative[length] ? relative + length + 1 : "");
      return true;
    }
    default:
      return false;
  }
}

bool cCleanWalker::InWalkedTree(const char* relative, const char* name) const {
  cString inTree;
  // In the walked tree itself, the same directory is the same-file refusal's to find.
  if (overlap_.kind != TreeOverlap::kSame && MirrorLiesIn(overlap_, relative, inTree)) {
    // A file that --exclude leaves out of the walk is no source of it.
    if (!settings_.excludes || !ExcludingPattern(*settings_.excludes, inTree.Str(), name))
      return true;
  }
  for (const cRunInputs::Overlap& other : otherTrees_) {
    if (!MirrorLiesIn(other.overlap, relative, inTree)) continue;
    // NOTE: another input path is taken as walked with this walk's /S, which the switches
    // before it give it in every run but one that changes /S between its paths.
    if (!settings_.recursive && !inTree.IsEmpty()) continue;
    if (!cRunInputs::Takes(*other.tree, name)) continue;
    if (!settings_.excludes || !ExcludingPattern(*settings_.excludes, inTree.Str(), name))
      return true;
  }
  return false;
}

std::string cCleanWalker::WrittenKey(const char* directory, const char* name) const {
  cString path;
  JoinPath(directory, name, path, kPathSeparator);
  return MirrorKey(path.Str());
}

void cCleanWalker::NoteWritten(const cFileJob& job) {
  if (overlap_.kind == TreeOverlap::kApart) return;
  std::lock_guard<std::mutex> lock(writtenGuard_);
  written_.insert(WrittenKey(job.destinationDir.Str(), job.name.Str()));
}

bool cCleanWalker::WasWritten(const char* directory, const char* name) {
  cString path;
  JoinPath(directory, name, path, kPathSeparator);
  {
    std::lock_guard<std::mutex> lock(writtenGuard_);
    if (written_.count(MirrorKey(path.Str())) != 0) return true;
  }
  // What an earlier walk of the run wrote is no source of this one either.
  cWrittenDestinations::Written first;
  return settings_.written && settings_.written->FindFolded(path.Str(), first);
}

int cCleanWalker::OnDirectory(cWalkContext& walk, const WIN32_FIND_DATA& entry) {
  if (entry.cFileName[0] == '.' || (entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN))
    return kHookGoOn;
  // A link to a directory may lead back into the tree, and the walk would never end; it is
  // skipped as an exclusion is, with a line, so that its files are not missing unseen.
  if (entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) {
    std::unique_ptr<cFileJob> job(new cFileJob);
    JoinPath(walk.current.Str(), entry.cFileName, job->source, kPathSeparator);
    job->reason = "link to a directory -- skipped";
    const char* link = job->source.Str();
    WriteInWalkOrder(std::move(job), [&] {
      SayDecision("%s: link to a directory -- skipped\n", link);
    });
    return kHookGoOn;
  }
  // A name holding a separator (Linux allows a backslash) names another place once joined, as
  // x\..\.. names the walked tree's parent; it can never be one component of the mirror.
  if (strpbrk(entry.cFileName, "/\\") != nullptr) return kHookGoOn;
  // The output tree inside the walked tree would be copied into itself on every run.
  cString path;
  JoinPath(walk.current.Str(), entry.cFileName, path, kPathSeparator);
  if (settings_.files->IsSameFile(path.Str(), settings_.outputDirectory)) return kHookGoOn;
  return kHookDescend;
}

int cCleanWalker::OnFile(cWalkContext& walk, const WIN32_FIND_DATA& entry) {
  if (settings_.progress) settings_.progress->FileFound();
  std::unique_ptr<cFileJob> job(new cFileJob);
  job->name.Assign(entry.cFileName);
  job->entry = entry;
  // A bare name or pattern is walked in the current directory, whose name is empty: the look
  // at it needs a name that opens.
  job->sourceDir.Assign(walk.current.IsEmpty() ? "." : walk.current.Str());
  job->relativeDir.Assign(walk.relative.Str());
  JoinPath(walk.current.Str(), entry.cFileName, job->source, kPathSeparator);
  JoinPath(settings_.outputDirectory, walk.relative.Str(), job->destinationDir, kPathSeparator);
  JoinPath(job->destinationDir.Str(), entry.cFileName, job->destination, kPathSeparator);
  job->destinationInWalk = InWalkedTree(walk.relative.Str(), entry.cFileName);
  if (overlap_.kind == TreeOverlap::kRootInOutput) {
    // Where the file lies, spelled as a destination is: the output directory, the root's
    // names below it, the file's own directory below the root.
    cString below, directory;
    JoinPath(overlap_.below.c_str(), walk.relative.Str(), below, kPathSeparator);
    JoinPath(settings_.outputDirectory, below.Str(), directory, kPathSeparator);
    job->writtenByRun = WasWritten(directory.Str(), entry.cFileName);
  }
  if (!pool_ || pool_->Idle()) {
    // Nothing under way: the decision writes straight, and the look sees what every file before
    // it left, as serially; an up-to-date file then costs no hand-over.
    bool settled = IsSettledByWalk(*job) || IsSettledAtDestination(*job);
    if (pool_ && !settled) {
      HandOver(std::move(job));
      return kHookGoOn;
    }
    if (!settled) ProcessFile(*job, *settings_.engine);
    FinishFile(*job);
    return kHookGoOn;
  }
  bool settled;
  {
    // Held, since files before it are under way.
    cHold hold(job->output);
    settled = IsSettledByWalk(*job);
  }
  if (settled)
    pool_->Submit(std::move(job), false);
  else
    HandOver(std::move(job));
  return kHookGoOn;
}

std::string cCleanWalker::NameUnreachable(const WalkSettings& settings, const char* path,
                                          DWORD error) {
  char reason[256];
  GetSystemErrorText(error, reason, sizeof reason);
  PrintText(settings.runLog, "%s: cannot be read: %s\n", path, reason);
  PrintText(settings.errors, "%s: cannot be read: %s\n", path, reason);
  return std::string("cannot be read: ") + reason;
}

void cCleanWalker::OnUnreachable(cWalkContext&, const char* path, DWORD error) {
  std::unique_ptr<cFileJob> job(new cFileJob);
  job->failed = true;
  job->source.Assign(path);
  cFileJob& unreachable = *job;
  WriteInWalkOrder(std::move(job), [&] { unreachable.reason = NameUnreachable(settings_, path, error); });
}

void cCleanWalker::WriteInWalkOrder(std::unique_ptr<cFileJob> job,
                                    const std::function<void()>& write) {
  bool held = pool_ && !pool_->Idle();
  {
    std::unique_ptr<cHold> hold(held ? new cHold(job->output) : nullptr);
    write();
  }
  // Counted in walk order with the files before it, as a file settled by the walk is.
  if (held)
    pool_->Submit(std::move(job), false);
  else
    FinishFile(*job);
}

bool cCleanWalker::OnOutOfHandles(cWalkContext&) {
  ReleaseThreadHandles();
  if (!pool_) return false;
  pool_->MakeRoom();
  return true;
}

void cCleanWalker::HandOver(std::unique_ptr<cFileJob> job) {
  job->mirrorKey = MirrorKey(job->destination.Str());
  job->exceptionCount = ExceptionObjectCount();
  pool_->Submit(std::move(job), true);
}

bool cCleanWalker::IsSettledByWalk(cFileJob& job) {
  const char* name = job.name.Str();
  if (name[0] == '.') {
    Decide(job, FileOutcome::kExcluded, "excluded (dotted name)");
  } else if (job.entry.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) {
    Decide(job, FileOutcome::kExcluded, "excluded (hidden)");
  } else if (ExtensionInList(name, ExcludedExtensions)) {
    Decide(job, FileOutcome::kExcluded, "excluded (extension)");
  } else if (const char* pattern = ExcludedByPattern(job)) {
    Decide(job, FileOutcome::kExcluded, "excluded (pattern %s)", pattern);
  } else if (job.writtenByRun) {
    // A destination of this run that the walk came upon: never input of the run that made it.
    Decide(job, FileOutcome::kSkipped, "written by this run -- skipped");
  } else if (DestinationDirIsSourceDir(job.sourceDir.Str(), job.destinationDir.Str())) {
    // The same name in the same directory: the destination is the source's own entry, and
    // cleaning or copying a file onto itself would destroy it.
    Decide(job, FileOutcome::kSkipped, "destination is the source file -- skipped");
  } else {
    return false;
  }
  return true;
}

const char* cCleanWalker::ExcludedByPattern(const cFileJob& job) const {
  if (!settings_.excludes) return nullptr;
  return ExcludingPattern(*settings_.excludes, job.relativeDir.Str(), job.name.Str());
}

bool cCleanWalker::IsSettledAtDestination(cFileJob& job) {
  const char* source = job.source.Str();
  job.look = settings_.files->LookAtDestination(source, job.entry, job.destination.Str());
  job.looked = true;
  const char* destination = job.destination.Str();
  if (job.look.isSource) {
    Decide(job, FileOutcome::kSkipped, "destination is the source file -- skipped");
  } else if (job.destinationInWalk && job.look.exists && !job.look.isDirectory &&
             !WasWritten(job.destinationDir.Str(), job.name.Str())) {
    // The output tree and the walked one overlap, and another file of the walk stands there.
    SayDecision("%s: destination %s is a source file -- skipped\n", source, destination);
    ReportFailedFile(job, "%s: destination %s is a source file -- skipped", source, destination);
  } else if (settings_.updateOnly && !job.look.sourceIsNewer) {
    Decide(job, FileOutcome::kUpToDate, "up to date");
  } else {
    return false;
  }
  return true;
}

void cCleanWalker::WorkOnFile(cFileJob& job, cMarkupFilter& engine) {
  if (job.looked || !IsSettledAtDestination(job)) ProcessFile(job, engine);
}

void cCleanWalker::ProcessFile(cFileJob& job, cMarkupFilter& engine) {
  const char* name = job.name.Str();
  const char* source = job.source.Str();
  const char* destinationDir = job.destinationDir.Str();
  const char* destination = job.destination.Str();
  cFileAccess& files = *settings_.files;

  NoteWritten(job);
  // A directory that cannot be made is tried again by the next file of it.
  if (files.MakeDirectoryPath(destinationDir) == kDirectoryNotMade) {
    SayDecision("%s: cannot create destination directory %s\n", source, destinationDir);
    ReportFailedFile(job, "%s: cannot create destination directory %s", source, destinationDir);
  } else if (WrittenFromAnotherSource(job)) {
    // Refused and named already.
  } else if (job.look.isDirectory) {
    SayDecision("%s: Cannot replace destination file %s\n", source, destination);
    ReportFailedFile(job, "%s: Cannot replace destination file %s", source, destination);
  } else if (ExtensionInList(name, HtmlExtensions)) {
    DocumentKind kind = HtmlDocumentKind(name);
    // The engine reads bytes and UTF-16; UTF-32 it would destroy, so such a page is copied. A
    // script or style sheet goes through unchanged in any encoding.
    SourceLook look;
    if (!IsRawTextKind(kind)) look = files.LookAtSource(source, job.entry);
    if (look.utf32)
      CopyOne(job, "HTML file in UTF-32, not cleaned", std::move(look.opened));
    else
      CleanOne(job, engine, kind, std::move(look.opened));
  } else {
    CopyOne(job, "non-HTML file", nullptr);
  }
}

bool cCleanWalker::DestinationDirIsSourceDir(const char* sourceDir, const char* destinationDir) {
  if (strcmp(lookedDirectory_.Str(), destinationDir) != 0) {
    destinationDirIsSourceDir_ = settings_.files->IsSameFile(sourceDir, destinationDir);
    lookedDirectory_.Assign(destinationDir);
  }
  return destinationDirIsSourceDir_;
}

void cCleanWalker::Decide(cFileJob& job, FileOutcome outcome, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  job.reason = FormattedText(format, arguments);
  va_end(arguments);
  SayDecision("%s: %s\n", job.source.Str(), job.reason.c_str());
  job.outcome = outcome;
}

void cCleanWalker::TellRecord(const cFileJob& job) {
  FileRecord file;
  file.outcome = job.failed ? FileOutcome::kFailed : job.outcome;
  file.source = job.source.Str();
  // The destination directory is the output directory joined with the file's relative one.
  const char* destinationDir = job.destinationDir.Str();
  size_t outputLength = strlen(settings_.outputDirectory);
  file.relative = "";
  if (strncmp(destinationDir, settings_.outputDirectory, outputLength) == 0) {
    file.relative = destinationDir + outputLength;
    while (*file.relative == '/' || *file.relative == '\\') ++file.relative;
  }
  file.sourceSize = job.sourceSize;
  file.resultSize = job.resultSize;
  file.reason = job.reason.c_str();
  file.reports = job.reports;
  settings_.record->FileFinished(file);
}

void cCleanWalker::FinishFile(cFileJob& job) {
  // A console that lost its reader (| head) ends the run as an interruption does; on Linux the
  // write's SIGPIPE has usually done so already.
  if (settings_.console && ferror(settings_.console)) EndRunWithClosedOutput();
  RunTotals& totals = *settings_.totals;
  if (settings_.record) TellRecord(job);
  if (settings_.progress)
    settings_.progress->FileDone(job.processed ? job.sourceSize : 0,
                                 job.processed ? job.resultSize : 0);
  if (job.failed) ++totals.filesFailed;
  if (!job.processed) return;
  ++totals.filesProcessed;
  totals.originalBytes += job.sourceSize;
  totals.resultBytes += job.resultSize;
}

bool cCleanWalker::CleanOne(cFileJob& job, cMarkupFilter& engine, DocumentKind kind,
                            std::unique_ptr<cSourceFile> opened) {
  const char* source = job.source.Str();
  const char* destination = job.destination.Str();
  if (settings_.dryRun)
    SayDecision(WouldCleanLine(kind), source, destination);
  else
    PrintText(settings_.runLog, CleaningLine(kind), source);
  WrittenSizes sizes;
  bool cleaned = settings_.files->Clean(engine, kind, job.name.Str(),
                                        WriteOf(job, std::move(opened)), sizes);
  job.reports = engine.Reports();
  if (!cleaned) {
    // The error line on standard error left its error number behind.
    char words[256];
    GetFileErrorText(errno, words, sizeof words);
    job.reason = std::string("cannot clean to ") + destination + ": " + words;
    PrintText(settings_.runLog, "\tError occurred; please check output\n");
    // The file that failed, and why, has been named on standard error.
    job.failed = true;
    return false;
  }
  // A script file or style sheet comes through unchanged, as its run-log line says: a copy.
  bool unchanged = kind == DocumentKind::kScript || kind == DocumentKind::kStyle;
  job.outcome = unchanged ? FileOutcome::kCopied : FileOutcome::kCleaned;
  Account(job, sizes);
  return true;
}

bool cCleanWalker::CopyOne(cFileJob& job, const char* kind, std::unique_ptr<cSourceFile> opened) {
  const char* source = job.source.Str();
  const char* destination = job.destination.Str();
  if (settings_.dryRun)
    SayDecision("%s: %s; would be copied to %s\n", source, kind, destination);
  else
    PrintText(settings_.runLog, "%s: %s; copying...\n", source, kind);
  WrittenSizes sizes;
  if (!settings_.files->Copy(WriteOf(job, std::move(opened)), sizes)) {
    DWORD error = GetLastError();
    gSourceLocation.module = kModuleTag;
    gSourceLocation.line = kCopyFileLine;
    // Reaching the thread-local location may clear the last error (TlsGetValue on Windows).
    SetLastError(error);
    ReportWin32Error("CopyFile(%s, %s)", source, destination);
    PrintText(settings_.runLog, "\tError %lu occurred; please check output\n",
              static_cast<unsigned long>(error));
    // In the system's own words, as every reason on the error stream.
    char reason[256];
    GetSystemErrorText(error, reason, sizeof reason);
    ReportFailedFile(job, "%s: cannot copy to %s: %s", source, destination, reason);
    return false;
  }
  job.outcome = FileOutcome::kCopied;
  Account(job, sizes);
  return true;
}

bool cCleanWalker::WrittenFromAnotherSource(cFileJob& job) {
  cWrittenDestinations::Written first;
  const char* source = job.source.Str();
  const char* destination = job.destination.Str();
  if (!settings_.written || !settings_.written->FindFolded(destination, first)) return false;
  // NOTE: the same spelling is the same place on purpose (a later input tree mirrored onto the
  // same output updates it, as it always has); only another spelling that the output folds
  // together with the first is a second file's name lost.
  if (first.source == source || first.destination == destination) return false;
  if (!settings_.files->IsSameFile(destination, first.destination.c_str())) return false;
  const char kRefused[] = "%s: destination %s was written from %s by this run -- not replaced";
  PrintText(settings_.runLog, kRefused, source, destination, first.source.c_str());
  WriteText(settings_.runLog, "\n");
  ReportFailedFile(job, kRefused, source, destination, first.source.c_str());
  return true;
}

void cCleanWalker::Account(cFileJob& job, const WrittenSizes& sizes) {
  if (settings_.written) settings_.written->Note(job.destination.Str(), job.source.Str());
  const char* source = job.source.Str();
  job.processed = true;
  job.sourceSize = sizes.source;
  job.resultSize = sizes.result;
  if (settings_.dryRun) return;  // nothing was written: its decision line says it all
  WriteSizeChange(settings_.console, settings_.runLog, job.sourceSize, job.resultSize);
  if (settings_.console) PrintText(settings_.console, "  %s\n", source);
  WriteText(settings_.runLog, "\n");
}

void cCleanWalker::SayDecision(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  PrintTextV(settings_.runLog, format, arguments);
  va_end(arguments);
  if (!settings_.dryRun || !settings_.console) return;
  va_start(arguments, format);
  PrintTextV(settings_.console, format, arguments);
  va_end(arguments);
}

void cCleanWalker::ReportFailedFile(cFileJob& job, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::string line = FormattedText(format, arguments);
  va_end(arguments);
  PrintText(settings_.errors, "%s\n", line.c_str());
  // The line names the source first; the record keeps what follows it as the reason.
  std::string prefix = std::string(job.source.Str()) + ": ";
  job.reason = line.compare(0, prefix.size(), prefix) == 0 ? line.substr(prefix.size()) : line;
  job.failed = true;
}
