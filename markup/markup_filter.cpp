// The engine object: option words, the per-document lifecycle, the main loop, the reading of text
// in the three lexer modes and the output primitives with their whitespace model. Tags are read
// and written by the lexer (lexer.cpp).
#include "markup/markup_filter.h"

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "markup/clean_flags.h"
#include "markup/tag_handler.h"
#include "markup/tag_table.h"
#include "markup/text_scan.h"
#include "markup/unchanged_copy.h"
#include "support/held_output.h"

namespace {

constexpr int kAttributeBufferSize = 4096;  // a token holds at most 4095 characters

// Counts a call of Run for as long as it is active, also while an exception leaves it.
class cRunDepthGuard {
 public:
  explicit cRunDepthGuard(int& depth) : depth_(depth) { ++depth_; }
  ~cRunDepthGuard() { --depth_; }
  cRunDepthGuard(const cRunDepthGuard&) = delete;
  cRunDepthGuard& operator=(const cRunDepthGuard&) = delete;

 private:
  int& depth_;  // the engine's counter
};

// Narrows the option words to those that act on a document of its kind, and puts them back when
// the document is done, also while an exception passes.
class cKindOptions {
 public:
  cKindOptions(cMarkupFilter& engine, DocumentKind kind)
      : engine_(engine), clean_(engine.CleanFlags()), fix_(engine.FixFlags()) {
    if (kind != DocumentKind::kXml) return;
    // NOTE: an XML parser reads every attribute and end tag: no fix adds one to it.
    engine.ReplaceCleanFlags(XmlCleanFlags(clean_));
    engine.ReplaceFixFlags(0);
  }
  ~cKindOptions() {
    engine_.ReplaceCleanFlags(clean_);
    engine_.ReplaceFixFlags(fix_);
  }
  cKindOptions(const cKindOptions&) = delete;
  cKindOptions& operator=(const cKindOptions&) = delete;

 private:
  cMarkupFilter& engine_;  // the engine cleaning the document
  uint32_t clean_;         // its cleanFlags before the document
  uint32_t fix_;           // its fixFlags before the document
};

// What ends a run of normal-mode text copied as it stands: whitespace and a possible tag.
constexpr cByteSet kWordStops(" \t\r\n<");
// Whitespace of normal-mode text: blank, tab, CR, and LF unless line breaks are kept.
constexpr cByteSet kSpaces(" \t\r\n");
constexpr cByteSet kSpacesButLineBreak(" \t\r");
// What ends a run of verbatim or skipped text: a tag, and a CR, which is dropped.
constexpr cByteSet kTextStops("<\r");

// The longest report prefix that Report puts in front of its line itself (a longer one is
// formatted with the line).
constexpr size_t kReportPrefixRoom = 256;

// What may follow a '<' that begins a tag; EOF is none of them. In a server template '%' too
// (server code).
bool IsTagStart(int c, DocumentKind kind) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '/' || c == '!' || c == '?' ||
         (c == '%' && kind == DocumentKind::kServerTemplate);
}

}  // namespace

cMarkupFilter::cMarkupFilter(size_t ioBufferSize)
    : cleanFlags(0),
      keepFlags(0),
      fixFlags(0),
      lexMode(kLexVerbatim),
      spacePending(false),
      lineStart(false),
      reportStream(nullptr),
      reportPrefix("\t"),
      nameBuffer(nullptr),
      valueBuffer(nullptr),
      nameBufferSize(0),
      valueBufferSize(0),
      runDepth(0),
      tokenHeldCode(false),
      tokenKeepsLineBreaks(false),
      valueHasLineBreak(false),
      continuedQuote(0),
      tokenContinues(false),
      attribute(),
      documentKind(DocumentKind::kHtml),
      rawSource(nullptr),
      rawSink(nullptr),
      rawCopyError(0),
      tagSelfClosing(false),
      foreignDepth(0),
      mapEndWritten(SIZE_MAX),
      xmlSpace(),
      xmlSpaceLength(0),
      xmlSpaceHeld(false),
      xmlTextFollows(false),
      reader(ioBufferSize),
      writer(ioBufferSize),
      handlerBlocks() {
  Reset();
}

cMarkupFilter::~cMarkupFilter() {
  Close();
  for (void* block : handlerBlocks) ::operator delete(block);
}

// Every setter hands back the value it replaces, so that a caller can put it back.
uint32_t cMarkupFilter::SetCleanFlags(uint32_t bits) { return std::exchange(cleanFlags, cleanFlags | bits); }
uint32_t cMarkupFilter::ClearCleanFlags(uint32_t bits) { return std::exchange(cleanFlags, cleanFlags & ~bits); }
uint32_t cMarkupFilter::SetKeepFlags(uint32_t bits) { return std::exchange(keepFlags, keepFlags | bits); }
uint32_t cMarkupFilter::SetFixFlags(uint32_t bits) { return std::exchange(fixFlags, fixFlags | bits); }
uint32_t cMarkupFilter::ReplaceCleanFlags(uint32_t word) { return std::exchange(cleanFlags, word); }
uint32_t cMarkupFilter::ReplaceKeepFlags(uint32_t word) { return std::exchange(keepFlags, word); }
uint32_t cMarkupFilter::ReplaceFixFlags(uint32_t word) { return std::exchange(fixFlags, word); }

void cMarkupFilter::SetReportStream(FILE* stream) { reportStream = stream; }

void cMarkupFilter::SetReportPrefix(const char* prefix) { reportPrefix = prefix ? prefix : "\t"; }

void cMarkupFilter::CopyOptions(const cMarkupFilter& other) {
  cleanFlags = other.cleanFlags;
  keepFlags = other.keepFlags;
  fixFlags = other.fixFlags;
  reportStream = other.reportStream;
  reportPrefix = other.reportPrefix;
}

bool cMarkupFilter::CleanBytes(cByteSource& source, cByteSink& destination, const char* destName,
                               DocumentKind kind) {
  documentKind = kind;
  cKindOptions options(*this, kind);
  if (!Begin(source, destination, destName)) return false;
  Reset();
  struct cStopper {
    cMarkupFilter& engine;  // lets go of the byte ends when the run ends, also by an exception
    ~cStopper() { engine.Close(); }
  } stopper{*this};
  RunDocument();
  return StreamsIntact(destName);
}

bool cMarkupFilter::StreamsIntact(const char* destName) {
  int error = rawCopyError ? rawCopyError : writer.Flush(reader.TrailingByte());
  if (error != 0) {
    WriteErrorLine(destName, error);
    return false;
  }
  return true;
}

bool cMarkupFilter::Begin(cByteSource& source, cByteSink& destination, const char* destName) {
  Close();
  if (!AllocateBuffers()) {
    WriteErrorLine(destName, ENOMEM);
    return false;
  }
  StartDocument(&source, &destination);
  return true;
}

bool cMarkupFilter::AllocateBuffers() {
  nameBuffer = static_cast<char*>(malloc(kAttributeBufferSize));
  valueBuffer = static_cast<char*>(malloc(kAttributeBufferSize));
  if (!nameBuffer || !valueBuffer || !reader.Allocate() || !writer.Allocate()) {
    Close();
    return false;
  }
  nameBuffer[0] = valueBuffer[0] = '\0';
  nameBufferSize = valueBufferSize = kAttributeBufferSize;
  return true;
}

void cMarkupFilter::StartDocument(cByteSource* source, cByteSink* destination) {
  rawCopyError = 0;
  if (IsRawTextKind(documentKind)) {
    // NOTE: the reader is not started: it would take the first bytes to learn the encoding.
    rawSource = source;
    rawSink = destination;
    return;
  }
  reader.Start(source);
  writer.Start(destination, reader.Encoding());
}

void cMarkupFilter::RunDocument() {
  if (!rawSource || !rawSink) {
    Run(nullptr);
    return;
  }
  rawCopyError = CopyUnchanged(*rawSource, *rawSink);
}

void cMarkupFilter::Close() {
  writer.Flush();  // what a caller left unflushed still reaches the file; errors are its business
  writer.Stop();
  reader.Stop();
  rawSource = nullptr;
  rawSink = nullptr;
  free(nameBuffer);
  free(valueBuffer);
  nameBuffer = valueBuffer = nullptr;
  nameBufferSize = valueBufferSize = 0;
  attribute = cAttributeView{};
}

void cMarkupFilter::Reset() {
  lexMode = (cleanFlags & kCleanNormalize) ? kLexNormal : kLexVerbatim;
  spacePending = false;
  lineStart = false;
  foreignDepth = 0;
  continuedQuote = 0;
  mapEndWritten = SIZE_MAX;
  xmlSpaceLength = 0;
  xmlSpaceHeld = false;
  xmlTextFollows = false;
  reportTally.Clear();
}

void cMarkupFilter::Run(const cTagHandler* until) {
  cRunDepthGuard depth(runDepth);
  void* block = HandlerBlock();
  // Normal-mode text straight away, the mode of nearly every tag of a cleaned page.
  const bool xml = documentKind == DocumentKind::kXml;
  while (lexMode == kLexNormal && !xml ? ReadNormalText() : ReadText()) {
    if (!block) return;
    if (TakeTag(block, until)) return;
  }
}

void* cMarkupFilter::HandlerBlock() {
  if (runDepth < 1 || runDepth > kMaxRunDepth) return nullptr;
  void*& block = handlerBlocks[runDepth - 1];
  if (!block) block = ::operator new(kTagHandlerSize, std::nothrow);
  return block;
}

bool cMarkupFilter::ReadText() {
  if (documentKind == DocumentKind::kXml && lexMode != kLexSkip) return ReadXmlText();
  if (lexMode == kLexNormal) return ReadNormalText();
  DropSpace();
  bool copy = lexMode == kLexVerbatim;
  for (;;) {
    TakeRun(kTextStops, copy);
    int c = GetChar();
    if (c == EOF) return false;
    if (c == '<' && TagFollows()) return true;
    if (copy) PutChar(c);
  }
}

bool cMarkupFilter::TagFollows() { return IsTagStart(PeekChar(), documentKind); }

__attribute__((always_inline)) inline bool cMarkupFilter::ReadNormalText() {
  const cByteSet& spaces = (keepFlags & kKeepLineBreaks) ? kSpacesButLineBreak : kSpaces;
  for (;;) {
    // Within the block at hand: whitespace runs, tags, and words with the single blanks
    // between them copied as one span. What needs a look past the block's end, and a line
    // break kept as text, takes the character-wise step below.
    const char* p = reader.Next();
    const char* const end = reader.End();
    while (p < end) {
      unsigned char c = static_cast<unsigned char>(*p);
      if (spaces.Has(c)) {
        spacePending = true;
        ++p;
        continue;
      }
      if (c == '\n') break;
      if (c == '<') {
        if (p + 1 == end) break;
        if (IsTagStart(static_cast<unsigned char>(p[1]), documentKind)) {
          reader.Skip(p + 1);
          return true;
        }
      }
      const char* stop = FindTextStop(p + 1, end);
      FlushSpace();
      PutText(p, static_cast<size_t>(stop - p), static_cast<size_t>(end - p));
      p = stop;  // the span ends in neither a blank nor a line break
    }
    reader.Skip(p);
    int c = GetChar();
    if (c >= 0 && spaces.Has(static_cast<unsigned char>(c))) {
      spacePending = true;
      continue;
    }
    if (c == EOF) return false;
    if (c == '<' && TagFollows()) return true;
    FlushSpace();
    PutChar(c);
    TakeRun(kWordStops, true);
  }
}

bool cMarkupFilter::TakeRun(const cByteSet& stops, bool copy) {
  const char* start = reader.Next();
  const char* end = stops.Searched() != 0 ? FindEither(start, reader.End(), stops.Searched(), '\r')
                                          : stops.FindFirst(start, reader.End());
  if (end == start) return false;
  reader.Skip(end);
  if (copy) PutRun(start, end);
  return true;
}

void cMarkupFilter::PutRunWithoutCr(const char* start, const char* end) {
  if (!reader.BlockMayHoldCr()) return PutRun(start, end);
  while (start < end) {
    const char* cr = FindByte(start, end, '\r');
    PutRun(start, cr);
    if (cr == end) return;
    start = cr + 1;
  }
}

void cMarkupFilter::PutString(const char* s) {
  if (!s || !writer.Started()) return;
  writer.PutSpan(s, strlen(s));
}

void cMarkupFilter::Report(const char* format, ...) {
  if (!format) return;
  reportTally.Add(format);
  if (!reportStream) return;
  // The line is put together here, the prefix, the text (cut at 1023 characters) and the line
  // break: one formatting a report and no allocation, which a page of many reports feels.
  constexpr size_t kTextRoom = 1024;
  char line[kReportPrefixRoom + kTextRoom + 1];
  size_t prefixLength = strlen(reportPrefix);
  if (prefixLength > kReportPrefixRoom) prefixLength = 0;  // written in front, below
  char* text = line + prefixLength;
  memcpy(line, reportPrefix, prefixLength);
  va_list arguments;
  va_start(arguments, format);
  int length = vsnprintf(text, kTextRoom, format, arguments);
  va_end(arguments);
  if (length < 0) text[0] = '\0';
  text[kTextRoom - 1] = '\0';  // some runtimes leave a cut text unterminated
  size_t textLength = strlen(text);
  text[textLength] = '\n';
  text[textLength + 1] = '\0';
  if (prefixLength == 0 && reportPrefix[0] != '\0') {
    PrintText(reportStream, "%s%s", reportPrefix, text);
    return;
  }
  WriteText(reportStream, line);
}
