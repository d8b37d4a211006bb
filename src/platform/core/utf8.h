// UTF-8 text as code points, shared by the font metrics, the string length and the text drawing.
#pragma once

#include <string>

// The code points of the text; a byte that does not start a well-formed sequence counts as one U+FFFD.
std::u32string CodePointsOf(const std::string& text);
