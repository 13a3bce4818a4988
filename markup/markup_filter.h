// The streaming cleaning engine: reads one document from its byte source in blocks, copies its
// text with the whitespace model of the lexer mode in force (a run of text within the block as
// one span, a character at a time only where a run needs a look past it), and hands every tag to
// a handler made from the tag table (or writes it as that handler would, where it behaves as the
// base class). The lexer operations (lexer.cpp) and the output primitives serve the handlers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "markup/attribute_view.h"
#include "markup/byte_set.h"
#include "markup/byte_stream.h"
#include "markup/document_kind.h"
#include "markup/document_reader.h"
#include "markup/document_writer.h"
#include "markup/nested_section.h"
#include "markup/report_tally.h"
#include "markup/tag_view.h"
#include "markup/text_scan.h"

class cTagHandler;
struct TagInfo;

// The cleaning options that act on an XML document, out of clean: B and C (xml_document.cpp).
uint32_t XmlCleanFlags(uint32_t clean);
// The row of a server code block that stands where a tag may begin (server_code.cpp).
extern const TagInfo ServerCodeTagInfo;

class cMarkupFilter {
 public:
  // All option words 0, no report stream, no document open. Documents are read and written in
  // blocks of ioBufferSize bytes (tests choose small ones to cross the block edges often).
  explicit cMarkupFilter(size_t ioBufferSize = cDocumentReader::kDefaultBufferSize);
  // Closes a document still open.
  ~cMarkupFilter();
  cMarkupFilter(const cMarkupFilter&) = delete;
  cMarkupFilter& operator=(const cMarkupFilter&) = delete;

  // Option words. Each setter returns the word as it was before.
  uint32_t SetCleanFlags(uint32_t bits);    // cleanFlags |= bits
  uint32_t ClearCleanFlags(uint32_t bits);  // cleanFlags &= ~bits
  uint32_t SetKeepFlags(uint32_t bits);     // keepFlags |= bits
  uint32_t SetFixFlags(uint32_t bits);      // fixFlags |= bits
  uint32_t ReplaceCleanFlags(uint32_t word);
  uint32_t ReplaceKeepFlags(uint32_t word);
  uint32_t ReplaceFixFlags(uint32_t word);
  uint32_t CleanFlags() const { return cleanFlags; }
  uint32_t KeepFlags() const { return keepFlags; }
  uint32_t FixFlags() const { return fixFlags; }

  // Where Report lines go (the run log); not owned. Null: reports are dropped.
  void SetReportStream(FILE* stream);
  // The kinds of report made while the last document was cleaned, and how often.
  const ReportTally& Reports() const { return reportTally; }
  // What every Report line begins with (not owned, must outlive the engine): a tab, as the run
  // log indents them below their file's line, until set; "-: " names standard input on
  // standard error, where each line stands alone.
  void SetReportPrefix(const char* prefix);
  // Takes over the option words and the report stream of other: an engine of its own for a
  // worker thread that cleans as other would.
  void CopyOptions(const cMarkupFilter& other);

  // Cleans the bytes of source into destination (neither owned), the one way into the engine
  // for the tool and its tests; false, with an error line naming destName on standard error,
  // when the buffers cannot be had or a write fails. A source that fails simply ends; its
  // caller, which knows the file, says so.
  bool CleanBytes(cByteSource& source, cByteSink& destination, const char* destName,
                  DocumentKind kind = DocumentKind::kHtml);
  // The kind of the document being cleaned, or of the last one (kHtml before the first).
  DocumentKind Kind() const { return documentKind; }

  // --- Main loop, text and output, used by the tag handlers ---

  // Processes text and tags until end of input or, when until is given, until an end tag of
  // until's row has been processed. Nested runs follow the nesting of special elements.
  void Run(const cTagHandler* until);
  // How many calls of Run are active (0 outside a document).
  int RunDepth() const { return runDepth; }
  // Reads text in the current mode up to the next tag; true when a '<' beginning a tag has been
  // consumed, false at end of input.
  bool ReadText();
  // Writes c, except CR, which is dropped; after an LF the next whitespace run is dropped.
  void PutChar(int c) {
    if (c == '\r') return;  // NOTE: deliberate; every LF is written as CR LF
    if (writer.Started()) writer.Put(static_cast<char>(c));
    if (c == '\n') spacePending = false;
    lineStart = c == '\n';
  }
  // True when the next input character is c; nothing is consumed.
  bool NextCharIs(int c) {
    int next = GetChar();
    UngetChar(next);
    return next == c;
  }
  // Writes c of server code as it stands: a lone CR too, which PutChar drops.
  void PutCodeChar(int c) {
    if (c == '\r') {
      if (writer.Started()) writer.Put('\r');
      lineStart = false;
      return;
    }
    PutChar(c);
  }
  // Writes '<', opener and the rest of a server code block (server_code.cpp) up to and including
  // opener followed by '>', or to the end of the document, as it stands; the caller has read the
  // '<' and opener.
  void CopyServerCode(int opener);
  // In a server template, when c is a '<' read just now and a code opener ('?' or '%') follows:
  // the opener, read; else 0, with nothing more read.
  int ServerCodeOpener(int c);
  // Stores '<', opener and the rest of its code block at buffer + stored, as CopyServerCode
  // writes them, within size - 1 characters; returns the characters stored then.
  int StoreServerCode(int opener, char* buffer, int stored, int size);
  // Writes every character of s (null writes nothing); changes no other state.
  void PutString(const char* s);
  // Writes the length characters at s, which hold no LF (names, tokens and normal-mode words),
  // as PutString does. readable: how many bytes may be read at s, which lets a short text be
  // copied as one fixed piece.
  void PutText(const char* s, size_t length, size_t readable = 0) {
    if (writer.Started()) writer.PutPlainSpan(s, length, readable);
  }
  // Writes one blank for a pending whitespace run unless at a line start; clears both states.
  void FlushSpace() {
    if (spacePending && !lineStart) PutChar(' ');
    DropSpace();
  }
  // Forgets a pending whitespace run and the line start.
  void DropSpace() {
    spacePending = false;
    lineStart = false;
  }
  // Writes the report prefix, the formatted text (cut at 1023 characters) and a newline to the
  // report stream; nothing without one.
  void Report(const char* format, ...) __attribute__((format(printf, 2, 3)));

  int LexMode() const { return lexMode; }
  // True while the next pending whitespace run is to be dropped (after a block tag or a line end).
  bool LineStart() const { return lineStart; }
  // Each returns the previous value so that the caller can put it back.
  int SetLexMode(int mode) {
    int previous = lexMode;
    lexMode = mode;
    return previous;
  }
  bool SetLineStart(bool value) {
    bool previous = lineStart;
    lineStart = value;
    return previous;
  }

  // --- Lexer (lexer.cpp) ---

  // Reads the tag name after a consumed '<' (within the block at hand where it lies there, else
  // a character at a time into the engine's name buffer) and looks up its row. The view stays
  // valid until the engine reads on: make the handler or write the name first.
  cTagView ReadTagName();
  // Writes h's tag back according to the lexer mode: name, the attributes h keeps, what h adds
  // to them, '>'.
  void ProcessTag(cTagHandler& h);
  // ProcessTag for an end tag as the base class writes it: read in skip mode, and so dropped,
  // when it is an optional end tag and the options ask for that.
  void ProcessEndTag(cTagHandler& h);
  // Reads the next attribute of the tag, which Attribute() then shows; false when the list is
  // over. The one way to take the next attribute, for the engine's own writing and the handlers
  // alike. The view stays valid until the engine reads on.
  bool ReadAttribute();
  // The attribute ReadAttribute read last.
  const cAttributeView& Attribute() const { return attribute; }
  // Consumes the '>' ending the tag when it is next.
  void SkipToTagEnd();
  // SVG and MathML elements open around the text being read: inside them an element that
  // closes itself has no contents. Leaving counts down to 0 at most.
  bool InForeignContent() const { return foreignDepth > 0; }
  void EnterForeignContent() { ++foreignDepth; }
  void LeaveForeignContent() {
    if (foreignDepth > 0) --foreignDepth;
  }
  // A MAP end tag that vanished (its areas turned into links) marks where the output stood; a
  // MAP start tag that vanishes with nothing written since keeps the whitespace between the
  // two maps as a blank.
  void NoteMapEnd() { mapEndWritten = writer.Written(); }
  bool NothingWrittenSinceMapEnd() const { return mapEndWritten == writer.Written(); }
  // A whitespace run has been read and not yet written.
  bool SpacePending() const { return spacePending; }
  // True when the tag ProcessTag wrote last closed itself: its last attribute is a name ending
  // in '/' without a value ("<x/>", "<x a=\"b\" />").
  bool TagSelfClosing() const { return tagSelfClosing; }
  // Writes ' ' and name when name is not empty, then '=' and value when value is not empty.
  void WriteAttribute(cTagHandler& h, const char* name, const char* value);
  // Copies (or, when silent, consumes) a comment after '<!--' up to where a browser ends it:
  // "-->" (more dashes before it too), "--!>", or at once for "<!-->" and "<!--->"; in XML at
  // "-->" only. The end of the document ends it as well.
  void ScanComment(cTagHandler& h, bool silent);
  // Copies a declaration after '<!' up to the first '>' outside quotes.
  void ScanDeclaration(cTagHandler& h);
  // Copies a marked section after '<![' up to "]>" for "<![CDATA[", else up to the first '>'.
  void ScanMarkedSection(cTagHandler& h);
  // Copies a processing instruction after '<?' up to its first '>'.
  void ScanProcessingInstruction(cTagHandler& h);

  // --- The steps of CleanBytes, open to tests that drive single operations ---

  // Opens the attribute buffers and begins the document read from source and written to
  // destination (neither owned), of the kind Kind() names; false (with an error line naming
  // destName on standard error) when the buffers cannot be had, leaving nothing open.
  bool Begin(cByteSource& source, cByteSink& destination, const char* destName);
  // Closes the documents and frees the buffers; harmless when nothing is open.
  void Close();
  // Lexer mode and whitespace state for a new document.
  void Reset();

 private:
  // Reads the contents of SCRIPT and STYLE elements with GetChar and UngetChar.
  friend class cRawTextReader;

  // Allocates the attribute buffers and the block buffers of reader and writer; false, with
  // nothing allocated, when one cannot be had.
  bool AllocateBuffers();
  // Begins the document read from source and written to destination (neither owned): through
  // reader and writer, or, for a raw-text kind, kept for the unchanged copy.
  void StartDocument(cByteSource* source, cByteSink* destination);
  // The whole document: the main loop, or every byte copied unchanged for a raw-text kind.
  void RunDocument();
  // After a run: false, with an error line naming destName, when writing the destination
  // failed. Flushes the destination.
  bool StreamsIntact(const char* destName);
  // Next input character; EOF at end of input or with no document.
  int GetChar() { return reader.Get(); }
  // The next input character, left to be read; EOF at the end.
  int PeekChar() {
    if (reader.Next() < reader.End()) return static_cast<unsigned char>(*reader.Next());
    int c = GetChar();
    UngetChar(c);
    return c;
  }
  // ReadText in normal mode; inline in Run, whose loop takes nearly every text run through it.
  bool ReadNormalText();
  // ReadText in an XML document (xml_document.cpp): text copied as it stands, or with B a run of
  // whitespace alone dropped (its line breaks kept with the keep-line-breaks option).
  bool ReadXmlText();
  // After ReadXmlText held a run of whitespace alone before "<!": writes it whole when the
  // markup is a CDATA section, whose text it joins; else what B leaves of it (its line breaks
  // with the keep-line-breaks option). Does nothing when no run is held. A removed comment
  // leaves the run held, for the text after it to take on.
  void SettleXmlSpace(bool cdataFollows);
  // Writes a character of XML text: a lone CR as the line end a parser reads it as.
  void PutXmlChar(int c) { PutChar(c == '\r' ? '\n' : c); }
  // The row of a tag name as read (length characters, kTagNameReach bytes readable): in an XML
  // document every element gets the default row, as an element of no HTML rule; in a server
  // template "?" and "%" get the row of server code.
  const TagInfo& RowOfTag(const char* nameAsRead, size_t length) const;
  // Reads a run of name characters beginning with first into buffer (at most size - 1, then
  // terminated) and returns how many; the character that stops it is pushed back.
  int ReadName(char* buffer, int size, int first);
  // Reads one name or value token into buffer (at most size - 1 characters, terminated) and
  // returns the next character after it and any whitespace (read; the caller pushes it back).
  // length, when given, gets the length of the token as a string (up to a NUL it holds).
  int ReadToken(char* buffer, int size, int* length = nullptr);
  // ReadTagName, inline where the engine takes a tag.
  cTagView TakeTagName();
  // Reads the tag after a consumed '<' and hands it to the handler its row makes in block, or
  // writes it without one where that handler would write it as the base class does; true when
  // it was an end tag of until's row (null: none).
  bool TakeTag(void* block, const cTagHandler* until);
  // The block for the handler of the innermost Run, made when that depth is first reached and
  // kept for the documents to come; null when there is no memory.
  void* HandlerBlock();
  // Takes the characters from the next one up to the first in stops, within the input block
  // at hand, as one span, writing them as PutChar would when copy is set; false when there were
  // none. stops holds CR, which PutChar drops.
  bool TakeRun(const cByteSet& stops, bool copy);
  // ReadAttribute, inline where the engine writes a tag: within the block at hand where the
  // attribute lies there whole, else a token at a time.
  bool TakeAttribute();
  // The attribute read a token at a time, into the attribute buffers.
  bool ReadAttributeTokens();
  // ReadAttribute for the attribute of every page, read within the block at hand: an unquoted
  // name, and a value without a NUL if any; false, with nothing read, for any other. The name
  // and an unquoted value are shown where they lie in the block, a quoted value in valueBuffer.
  bool ReadAttributeInBlock();
  // Store at out the characters of a token inside quotes up to the closing quote, or of an
  // unquoted one up to '>', '=' or whitespace, within the block at hand and at most room of
  // them, as ReadToken stores them one by one (inside quotes a tab, CR or LF as a blank); how
  // many. The lexer's token bits of the characters stored are added to seen.
  int TakeQuotedRun(char quote, char* out, int room, unsigned& seen);
  int TakeUnquotedRun(char* out, int room, unsigned& seen);
  // end, or in a server template the first '<' in [start, end), which may open server code.
  const char* CodeOrEnd(const char* start, const char* end) const {
    if (documentKind != DocumentKind::kServerTemplate) return end;
    return FindByte(start, end, '<');
  }
  // Pushes c back so that GetChar returns it next; EOF is never pushed back. c is the character
  // GetChar returned last, so pushing back is a step back in the input block, which keeps the
  // next run a span.
  void UngetChar(int c) {
    if (c != EOF) reader.StepBack();
  }
  // Copies (when copy is set) or skips the rest of a tag after its name up to its first '>'
  // outside a quoted token, which is consumed; false when the document ended first.
  bool CopyTagRest(bool copy);
  // CopyTagRest for a tag that the quick look leaves to the full scan, block by block.
  bool CopyTagRestInSteps(bool copy);
  // CopyTagRest in a server template: up to the first '>' outside server code, quotes or not.
  bool CopyTemplateTagRest(bool copy);
  // Writes [start, end) as PutChar would, one character after the other, CRs dropped.
  void PutRunWithoutCr(const char* start, const char* end);
  // Writes [start, end), which holds no CR, as PutChar would.
  void PutRun(const char* start, const char* end) {
    if (end == start) return;
    size_t length = static_cast<size_t>(end - start);
    if (writer.Started()) writer.PutSpan(start, length);
    // As PutChar leaves it after the run's last character.
    if (end[-1] == '\n') {
      spacePending = false;
      lineStart = true;
    } else {
      if (spacePending && FindByte(start, end, '\n') != end) spacePending = false;
      lineStart = false;
    }
  }
  // The writing behind ProcessTag, of the tag named by tag: handler, when there is one, filters
  // the attributes and may add to them; without one the tag is written as the base class
  // writes it, every attribute the options keep as it is read. Inline where it is called, so
  // that the tags written without a handler take no step for one.
  void WriteTag(const cTagView& tag, cTagHandler* handler);
  // The mode an end tag of row is written in: skip mode, which drops it, for an optional end
  // tag that the options drop; else the mode in force.
  int EndTagMode(const TagInfo* row) const;
  // Writes an attribute read by ReadAttribute as the tag it came from is written: ' ' (unless
  // the name continues a cut one), the name, then '=' and the value when there is one.
  void WriteAttribute(const cAttributeView& read);
  // '<' and the name, with the whitespace rule of block tags.
  void WriteTagOpen(const cTagView& tag);
  // '>' and the line-start rule of block tags.
  void WriteTagClose(const cTagView& tag);
  // True when the character after a consumed '<' lets it begin a tag: a letter, '/', '!' or
  // '?'. Anything else, and the end of the document, leaves the '<' text.
  bool TagFollows();

  uint32_t cleanFlags;   // cleaning options (/Z); survives from one document to the next
  uint32_t keepFlags;    // keep options (/K)
  uint32_t fixFlags;     // fix options (/F)
  int lexMode;           // kLexNormal, kLexVerbatim or kLexSkip; set by Reset and the handlers
  bool spacePending;     // a whitespace run has been read from text and not yet written
  bool lineStart;        // the next pending whitespace run is dropped rather than written
  FILE* reportStream;    // where Report lines go; not owned; null until set
  ReportTally reportTally;  // the reports of the document being cleaned; cleared at its start
  const char* reportPrefix;  // what begins every Report line; not owned; a tab until set
  char* nameBuffer;      // the current attribute name; owned (malloc) while a document is open
  char* valueBuffer;     // the current attribute value; owned (malloc) while a document is open
  int nameBufferSize;    // size of nameBuffer: 4096 while allocated, else 0
  int valueBufferSize;   // size of valueBuffer: 4096 while allocated, else 0
  int runDepth;          // active calls of Run
  bool tokenHeldCode;      // the token ReadToken read last held server code
  bool tokenKeepsLineBreaks;  // ReadToken reads an event handler's value: line breaks stay
  bool valueHasLineBreak;  // a value token read since ReadAttributeTokens began kept a line break
  int continuedQuote;      // XML: the quote of a token cut at its room, whose rest comes next
  bool tokenContinues;     // the token ReadToken read last is the rest of a cut one
  cAttributeView attribute;  // what ReadAttribute read last
  DocumentKind documentKind;  // the kind of the document; set by CleanBytes
  cByteSource* rawSource;     // a raw-text document's bytes, between StartDocument and Close
  cByteSink* rawSink;         // where they go, likewise
  int rawCopyError;           // the errno of a failed unchanged copy, 0 otherwise
  bool tagSelfClosing;   // the tag ProcessTag wrote last ended in "/>"; set by ProcessTag
  int foreignDepth;      // SVG and MATH elements open; set by their handlers, 0 after Reset
  size_t mapEndWritten;  // writer.Written() at the last vanished MAP end tag; SIZE_MAX after Reset
  // XML: whitespace alone read before "<!", kept until the markup's kind is known
  static constexpr size_t kXmlSpaceSize = 4096;
  char xmlSpace[kXmlSpaceSize];
  size_t xmlSpaceLength;  // characters held in xmlSpace
  bool xmlSpaceHeld;      // xmlSpace waits for SettleXmlSpace
  bool xmlTextFollows;    // XML: a CDATA section ended, so the text after it is text whole
  cDocumentReader reader;       // input in blocks, CR LF folded; its buffer kept for the next document
  cDocumentWriter writer;       // output in blocks, LF written as CR LF; kept likewise
  static constexpr int kTagNameSize = 256;  // 255 characters and the terminator
  char tagName[kTagNameSize];   // a tag name ReadTagName read a character at a time
  void* handlerBlocks[kMaxRunDepth];  // [d]: where Run at depth d + 1 makes its handlers; owned
};
