// Text between the tool's UTF-8 and the UTF-16 of Windows' wide calls. Windows names may hold a
// lone surrogate, which no UTF-8 can spell: such a unit gets the three bytes its number would
// have (the generalised form of UTF-8), so that every name found can be named again.
#pragma once

#include <cstddef>
#include <string>

// Appends the UTF-16 units of length bytes of text to out, one unit to each wchar_t (also where
// wchar_t is wider). False, with out as it was, when the bytes are no UTF-8 in that form: a stray
// continuation byte, a cut or overlong sequence, or a number beyond U+10FFFF.
bool AppendUtf16(const char* text, size_t length, std::wstring& out);

// Appends the UTF-8 of count UTF-16 units to out; a surrogate without its partner is written in
// three bytes.
void AppendUtf8(const wchar_t* units, size_t count, std::string& out);

// The length of the longest start of text, at most limit bytes, that ends at a character's end:
// where a text that must be cut is cut.
size_t Utf8CutLength(const char* text, size_t limit);
