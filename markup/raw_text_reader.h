// The contents of SCRIPT and STYLE elements are raw text: nothing in them is a tag, and they end
// where a browser's tokenizer ends them. This reader takes the plain contents up to the next '<'
// or CR as one span of the engine's input block, steps the tokenizer's states character by
// character only from there, and copies or discards everything before the end tag.
#pragma once

class cMarkupFilter;

class cRawTextReader {
 public:
  // endName: the element's name in lower case ("script" or "style"). scriptData: the contents
  // are script data, in which "<!--" opens an escaped stretch where a "<script" begins a
  // double-escaped one that its "</script" does not end; otherwise they are plain raw text.
  // collapse: the contents are written with the whitespace model of normal-mode text (a TITLE's
  // under B), every run of whitespace one pending blank; otherwise as they stand.
  cRawTextReader(cMarkupFilter& engine, const char* endName, bool scriptData, bool collapse = false);
  cRawTextReader(const cRawTextReader&) = delete;
  cRawTextReader& operator=(const cRawTextReader&) = delete;

  // Reads the contents after the start tag, writing them with the engine's PutChar when copy is
  // set (a lone CR as a line end), up to the first end tag: '<', '/', endName in any case, then
  // a blank, tab, CR, LF, '/' or '>'. True when it came: endTag holds its name as read with the
  // '/' in front (cut to size - 1 characters, terminated), and the character after the name is
  // pushed back. False at end of input, with every character read and, if copying, written.
  bool ReadContents(bool copy, char* endTag, int size);

 private:
  // The states of the standard's tokenizer that raw text and script data need.
  enum eState {
    kData,                     // contents
    kLessThan,                 // after a '<' (held)
    kEndTagOpen,               // after "</" (held)
    kEndTagName,               // after "</" and a part of endName (held)
    kEscapeStart,              // script data after "<!"
    kEscapeStartDash,          // after "<!-"
    kEscaped,                  // inside "<!--"
    kEscapedDash,              // escaped, after '-'
    kEscapedDashDash,          // escaped, after "--"
    kEscapedLessThan,          // escaped, after a '<' (held)
    kDoubleEscapeStart,        // escaped, after '<' and letters
    kDoubleEscaped,            // inside "<!--" after "<script"
    kDoubleEscapedDash,        // double-escaped, after '-'
    kDoubleEscapedDashDash,    // double-escaped, after "--"
    kDoubleEscapedLessThan,    // double-escaped, after '<'
    kDoubleEscapeEnd,          // double-escaped, after "</" and letters
  };
  static constexpr int kHeldSize = 16;  // "</" and the longest endName

  // What one step of the state machine did with its character.
  enum eStep {
    kConsumed,    // the character is used up
    kReconsume,   // the state changed; the same character goes to the new state
    kEndTagDone,  // the character ends the end tag and is not used
  };

  // Moves the state machine on by c; true when c ends the end tag (c is not used).
  bool Take(int c);
  // One step in the states of plain raw text and the end tag, shared by script data.
  eStep StepPlain(int c);
  // One step in the escaped and double-escaped states of script data.
  eStep StepEscaped(int c);
  eStep StepDoubleEscaped(int c);
  // Writes c as contents when copying.
  void Emit(int c);
  // Keeps c back until it is known whether it begins the end tag.
  void Hold(int c);
  // Writes the held characters as contents and forgets them.
  void Release();
  // Adds a letter to the name after '<' or "</" in an escaped stretch.
  void AppendTemporary(int c);
  // True when the letters after '<' or "</" were "script" in any case.
  bool TemporaryIsScript() const;

  cMarkupFilter& engine_;  // where the characters come from and go to
  const char* endName_;    // the element's name, lower case; not owned
  int endNameLength_;      // its length, at most kHeldSize - 2
  bool scriptData_;        // the escaped states apply
  bool collapse_;          // whitespace is written as in normal-mode text
  bool copy_;              // contents are written, not discarded
  eState state_;           // the tokenizer state
  eState fallback_;        // where a "</" that is no end tag goes back to: kData or kEscaped
  char held_[kHeldSize];   // the '<', "</" and name letters that may begin the end tag
  int heldCount_;          // characters in held_
  int temporaryLength_;    // letters after '<' or "</" in an escaped stretch (counted to 7)
  bool temporaryMatches_;  // those letters so far spell the beginning of "script"
};
