// Where a server code block ends: ASP's "<%" at the first "%>", as ASP itself ends it; PHP's
// "<?" at the first "?>" outside its strings and block comments (a "?>" in a line comment ends
// it too, as in PHP), so that '<?php echo "<?xml version=\"1.0\"?>"; ?>' stays one block.
#pragma once

class cServerCodeEnd {
 public:
  // opener: '?' or '%', the character after the block's '<'.
  explicit cServerCodeEnd(int opener) : opener_(opener) {}

  // Takes the next character of the block; true when it ends the block.
  bool Take(int c) {
    int previous = previous_;
    previous_ = c;
    if (opener_ != '?') return c == '>' && previous == opener_;
    switch (state_) {
      case kCode:
        if (c == '>' && previous == '?') return true;
        if (c == '\'' || c == '"' || c == '`') {
          quote_ = c;
          state_ = kString;
        } else if (c == '#' || (c == '/' && previous == '/')) {
          state_ = kLineComment;
        } else if (c == '*' && previous == '/') {
          state_ = kBlockComment;
          previous_ = 0;  // the '*' of "/*" begins no "*/"
        }
        return false;
      case kString:
        if (c == '\\') {
          state_ = kEscape;
        } else if (c == quote_) {
          state_ = kCode;
          previous_ = 0;  // a quote closed begins no "?>"
        }
        return false;
      case kEscape:
        state_ = kString;
        previous_ = 0;  // an escaped backslash escapes nothing more
        return false;
      case kBlockComment:
        if (c == '/' && previous == '*') {
          state_ = kCode;
          previous_ = 0;
        }
        return false;
      case kLineComment:
        if (c == '>' && previous == '?') return true;
        if (c == '\n' || c == '\r') state_ = kCode;
        return false;
    }
    return false;
  }

 private:
  enum eState { kCode, kString, kEscape, kBlockComment, kLineComment };

  int opener_;             // '?' or '%'
  eState state_ = kCode;   // where in the PHP code the last character stood
  int quote_ = 0;          // the quote of the string being read
  int previous_ = 0;       // the character taken last, 0 where it can begin nothing
};
