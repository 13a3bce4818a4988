// Names for the engine's lexer modes and for the bits of its three option words, so that the
// engine and its handlers read as what they test. The option parser sets the words; the engine
// and the tag handlers consult them.
#pragma once

#include <cstdint>

// Lexer modes (cMarkupFilter::LexMode).
constexpr int kLexNormal = 0;    // text collapsed, tags rewritten
constexpr int kLexVerbatim = 1;  // text and tags copied as they stand
constexpr int kLexSkip = 2;      // text and tags discarded

// cleanFlags, word 0.
constexpr uint32_t kCleanInert1 = 0x1;             // set by /ZA and /ZZ; nothing consults it
constexpr uint32_t kCleanNormalize = 0x2;          // normal lexer mode at document start
constexpr uint32_t kCleanComments = 0x4;           // remove comments and COMMENT elements
constexpr uint32_t kCleanInert8 = 0x8;             // set by /ZF and /ZZ; nothing consults it
constexpr uint32_t kCleanImages = 0x10;            // images and areas to text, no BACKGROUND
constexpr uint32_t kCleanSpans = 0x20;             // remove SPAN tags
constexpr uint32_t kCleanScripts = 0x40;           // remove SCRIPT elements
constexpr uint32_t kCleanStyles = 0x80;            // remove STYLE elements and attributes
constexpr uint32_t kCleanUnquote = 0x100;          // take the quotes off simple values
constexpr uint32_t kCleanOptionalEnds = 0x200;     // drop optional end tags
constexpr uint32_t kCleanAggressive = 0x80000000;  // widen several of the bits above
constexpr uint32_t kCleanEvery = 0x0FFFFFFF;       // /ZZ: every bit but the top four
// A bare /Z: normalise, remove comments, unquote simple values, drop optional end tags.
constexpr uint32_t kCleanDefault =
    kCleanNormalize | kCleanComments | kCleanUnquote | kCleanOptionalEnds;

// keepFlags, word 1.
constexpr uint32_t kKeepLineBreaks = 0x1;    // an LF in normal-mode text is text
constexpr uint32_t kKeepEvery = 0xFFFFFFFF;  // /KZ

// fixFlags, word 2.
constexpr uint32_t kFixAlt = 0x1;           // add ALT="" to images without one
constexpr uint32_t kFixTarget = 0x2;        // add TARGET="_blank" to http: links without one
constexpr uint32_t kFixEvery = 0xFFFFFFFF;  // /FZ
