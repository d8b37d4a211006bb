// UTF-8 text as code points, shared by the font metrics, the string length and the text drawing. Both read the
// text where it is, so measuring or drawing a text asks for no memory.
#pragma once

#include <cstddef>
#include <string>

// The code point that starts at byte `at`, and `at` moved past it; a byte that does not start a well-formed
// sequence counts as one U+FFFD and moves `at` by one.
char32_t NextCodePoint(const std::string& text, size_t& at);

// The number of code points NextCodePoint finds in the text.
size_t CodePointCount(const std::string& text);
