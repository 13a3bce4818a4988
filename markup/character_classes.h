// The classes of characters that more than one part of the engine tests for.
#pragma once

// True for the two characters that quote an attribute value: '"' and '\''.
constexpr bool IsQuote(int c) { return c == '"' || c == '\''; }
