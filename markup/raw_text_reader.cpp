// The tokenizer states of the contents of SCRIPT and STYLE elements. Every character is contents
// except the end tag, so the reader only has to hold back what may begin the end tag ('<', '/'
// and up to the element's name) until the character after it settles the question.
#include "markup/raw_text_reader.h"

#include <cstdio>
#include <cstring>

#include "markup/clean_flags.h"
#include "markup/markup_filter.h"
#include "platform/ascii_case.h"

namespace {

const char kScriptName[] = "script";  // the name that opens and closes a double-escaped stretch
constexpr int kScriptNameLength = 6;

bool IsLetter(int c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

// What ends a run of contents in the data state: a '<' that may begin the end tag, and a CR,
// which is written as a line end.
constexpr cByteSet kDataStops("<\r");

// What may follow the element's name in its end tag: lexer whitespace, '/' or '>'.
bool EndsEndTagName(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '/' || c == '>'; }

// What ends "script" after '<' or "</" inside an escaped stretch: the standard's whitespace
// (form feed included), '/' or '>'.
bool EndsEscapedName(int c) { return EndsEndTagName(c) || c == '\f'; }

}  // namespace

cRawTextReader::cRawTextReader(cMarkupFilter& engine, const char* endName, bool scriptData, bool collapse)
    : engine_(engine),
      endName_(endName),
      endNameLength_(static_cast<int>(strnlen(endName, kHeldSize - 2))),
      scriptData_(scriptData),
      collapse_(collapse),
      copy_(false),
      state_(kData),
      fallback_(kData),
      held_(),
      heldCount_(0),
      temporaryLength_(0),
      temporaryMatches_(false) {}

bool cRawTextReader::ReadContents(bool copy, char* endTag, int size) {
  copy_ = copy;
  state_ = kData;
  heldCount_ = 0;
  int c;
  for (;;) {
    if (state_ == kData && !collapse_) engine_.TakeRun(kDataStops, copy_);  // contents taken as one span
    c = engine_.GetChar();
    if (c == EOF) {
      Release();
      return false;
    }
    // Server code in a template's script or style stands whole, also in one that is removed;
    // it is looked for where a character of the contents keeps the state as it is.
    bool contents = state_ == kData || state_ == kEscaped || state_ == kDoubleEscaped;
    int opener = contents ? engine_.ServerCodeOpener(c) : 0;
    if (opener)
      engine_.CopyServerCode(opener);
    else if (Take(c))
      break;
  }
  // held_ is "</" and the name: the end tag's name as read is all of it but the '<'.
  int length = 0;
  for (int i = 1; i < heldCount_ && length < size - 1; ++i) endTag[length++] = held_[i];
  if (size > 0) endTag[length] = '\0';
  heldCount_ = 0;
  engine_.UngetChar(c);
  return true;
}

bool cRawTextReader::Take(int c) {
  for (;;) {
    eStep step;
    if (state_ <= kEndTagName)
      step = StepPlain(c);
    else if (state_ <= kEscapedLessThan)
      step = StepEscaped(c);
    else
      step = StepDoubleEscaped(c);
    if (step != kReconsume) return step == kEndTagDone;
  }
}

cRawTextReader::eStep cRawTextReader::StepPlain(int c) {
  switch (state_) {
    case kData:
      if (c == '<') {
        Hold(c);
        state_ = kLessThan;
      } else {
        Emit(c);
      }
      return kConsumed;
    case kLessThan:
      if (c == '/') {
        Hold(c);
        fallback_ = kData;
        state_ = kEndTagOpen;
        return kConsumed;
      }
      Release();
      if (c == '!' && scriptData_) {
        Emit(c);
        state_ = kEscapeStart;
        return kConsumed;
      }
      state_ = kData;
      return kReconsume;
    case kEndTagOpen:
      if (IsLetter(c)) {
        state_ = kEndTagName;
      } else {
        Release();
        state_ = fallback_;
      }
      return kReconsume;
    default: {  // kEndTagName
      int matched = heldCount_ - 2;
      if (matched < endNameLength_ && FoldAsciiCase(c) == endName_[matched]) {
        Hold(c);
        return kConsumed;
      }
      if (matched == endNameLength_ && EndsEndTagName(c)) return kEndTagDone;
      // NOTE: no end tag after all; the letters that follow are contents in either fallback
      // state, so giving up at the first letter that does not fit changes nothing.
      Release();
      state_ = fallback_;
      return kReconsume;
    }
  }
}

cRawTextReader::eStep cRawTextReader::StepEscaped(int c) {
  switch (state_) {
    case kEscapeStart:
    case kEscapeStartDash:
      if (c != '-') {
        state_ = kData;
        return kReconsume;
      }
      Emit(c);
      state_ = state_ == kEscapeStart ? kEscapeStartDash : kEscapedDashDash;
      return kConsumed;
    case kEscaped:
    case kEscapedDash:
    case kEscapedDashDash:
      if (c == '<') {
        Hold(c);
        state_ = kEscapedLessThan;
        return kConsumed;
      }
      Emit(c);
      if (c == '-')
        state_ = state_ == kEscaped ? kEscapedDash : kEscapedDashDash;
      else if (c == '>' && state_ == kEscapedDashDash)
        state_ = kData;
      else
        state_ = kEscaped;
      return kConsumed;
    default:  // kEscapedLessThan
      if (c == '/') {
        Hold(c);
        fallback_ = kEscaped;
        state_ = kEndTagOpen;
        return kConsumed;
      }
      Release();
      if (IsLetter(c)) {
        temporaryLength_ = 0;
        temporaryMatches_ = true;
        state_ = kDoubleEscapeStart;
      } else {
        state_ = kEscaped;
      }
      return kReconsume;
  }
}

cRawTextReader::eStep cRawTextReader::StepDoubleEscaped(int c) {
  switch (state_) {
    case kDoubleEscapeStart:
    case kDoubleEscapeEnd: {
      bool opening = state_ == kDoubleEscapeStart;
      if (IsLetter(c)) {
        AppendTemporary(c);
        Emit(c);
        return kConsumed;
      }
      if (!EndsEscapedName(c)) {
        state_ = opening ? kEscaped : kDoubleEscaped;
        return kReconsume;
      }
      Emit(c);
      if (TemporaryIsScript())
        state_ = opening ? kDoubleEscaped : kEscaped;
      else
        state_ = opening ? kEscaped : kDoubleEscaped;
      return kConsumed;
    }
    case kDoubleEscapedLessThan:
      if (c != '/') {
        state_ = kDoubleEscaped;
        return kReconsume;
      }
      Emit(c);
      temporaryLength_ = 0;
      temporaryMatches_ = true;
      state_ = kDoubleEscapeEnd;
      return kConsumed;
    default:  // kDoubleEscaped, kDoubleEscapedDash, kDoubleEscapedDashDash
      Emit(c);
      if (c == '<')
        state_ = kDoubleEscapedLessThan;
      else if (c == '-')
        state_ = state_ == kDoubleEscaped ? kDoubleEscapedDash : kDoubleEscapedDashDash;
      else if (c == '>' && state_ == kDoubleEscapedDashDash)
        state_ = kData;
      else
        state_ = kDoubleEscaped;
      return kConsumed;
  }
}

void cRawTextReader::Emit(int c) {
  if (!copy_) return;
  if (collapse_) {
    bool lineBreakKept = (engine_.KeepFlags() & kKeepLineBreaks) && c == '\n';
    if ((c == ' ' || c == '\t' || c == '\r' || c == '\n') && !lineBreakKept) {
      engine_.spacePending = true;
      return;
    }
    engine_.FlushSpace();
  }
  // A lone CR ends a line in a browser as well: it is written as the tool writes a line end.
  engine_.PutChar(c == '\r' ? '\n' : c);
}

void cRawTextReader::Hold(int c) {
  if (heldCount_ < kHeldSize) held_[heldCount_++] = static_cast<char>(c);
}

void cRawTextReader::Release() {
  for (int i = 0; i < heldCount_; ++i) Emit(static_cast<unsigned char>(held_[i]));
  heldCount_ = 0;
}

void cRawTextReader::AppendTemporary(int c) {
  if (temporaryLength_ >= kScriptNameLength || FoldAsciiCase(c) != kScriptName[temporaryLength_])
    temporaryMatches_ = false;
  if (temporaryLength_ <= kScriptNameLength) ++temporaryLength_;
}

bool cRawTextReader::TemporaryIsScript() const {
  return temporaryMatches_ && temporaryLength_ == kScriptNameLength;
}
