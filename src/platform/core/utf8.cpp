/*
 * Decodes UTF-8 strictly, one code point per call, and counts by running the same decoder, so a
 * count equals the number of steps a loop over NextCodePoint takes. Malformed bytes cannot stall
 * such a loop, since each call moves forward.
 */
#include "platform/core/utf8.h"

#include <cstdint>

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

// The caller keeps at below text.size(), as CodePointCount does.
char32_t NextCodePoint(const std::string& text, size_t& at) {
    const size_t i = at;
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t length = 0;
    char32_t point = 0;
    // The smallest value that needs this length: C0 80 decodes to 0, below 0x80, and is rejected
    // as overlong.
    char32_t lowest = 0;
    if (lead < 0x80) {
        length = 1;
        point = lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        point = lead & 0x1F;
        lowest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        point = lead & 0x0F;
        lowest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        point = lead & 0x07;
        lowest = 0x10000;
    }
    bool wellFormed = length > 0 && i + length <= text.size();
    for (size_t k = 1; wellFormed && k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        wellFormed = IsContinuation(next);
        point = (point << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not characters.
    wellFormed = wellFormed && point >= lowest && point <= 0x10FFFF && !(point >= 0xD800 && point <= 0xDFFF);
    if (wellFormed) {
        at = i + length;
        return point;
    }
    // Only the lead byte is consumed, so E2 82 41 gives two replacements and then the letter A.
    at = i + 1;
    return Replacement;
}

size_t CodePointCount(const std::string& text) {
    size_t count = 0;
    for (size_t at = 0; at < text.size(); ++count) {
        NextCodePoint(text, at);
    }
    return count;
}
