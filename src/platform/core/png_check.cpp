#include "platform/core/png_check.h"

#include <stb_image.h>

#include <array>
#include <climits>
#include <memory>
#include <vector>

namespace {

constexpr size_t SignatureBytes = 8;

uint32_t Word(const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
}

constexpr uint32_t ChunkType(const char (&name)[5]) {
    return (uint32_t(uint8_t(name[0])) << 24) | (uint32_t(uint8_t(name[1])) << 16) |
           (uint32_t(uint8_t(name[2])) << 8) | uint32_t(uint8_t(name[3]));
}

struct Header {
    bool present = false;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bitsPerPixel = 0;
    bool interlaced = false;
};

// The header chunk's fields; bitsPerPixel stays 0 for a depth or colour type that stb_image refuses.
Header ReadHeader(const uint8_t* data) {
    Header header;
    header.present = true;
    header.width = Word(data);
    header.height = Word(data + 4);
    const uint32_t depth = data[8];
    const uint32_t colour = data[9];
    static constexpr std::array<uint32_t, 7> ChannelsOfColour = {1, 0, 3, 1, 2, 0, 4};
    const bool depthKnown = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
    if (depthKnown && colour < ChannelsOfColour.size() && !(colour == 3 && depth == 16)) {
        header.bitsPerPixel = ChannelsOfColour[colour] * depth;
    }
    header.interlaced = data[12] == 1;
    return header;
}

// Bytes of filtered rows that the pixel data must unpack to: one filter byte in front of every row, of every
// pass when the picture is interlaced.
uint64_t FilteredSize(const Header& header) {
    const auto rows = [&](uint64_t width, uint64_t height) {
        return width == 0 || height == 0 ? 0 : height * (1 + (width * header.bitsPerPixel + 7) / 8);
    };
    if (!header.interlaced) {
        return rows(header.width, header.height);
    }
    struct Pass {
        uint64_t x0, y0, dx, dy;
    };
    static constexpr std::array<Pass, 7> Passes = {
        {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4}, {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}}};
    uint64_t total = 0;
    for (const Pass& pass : Passes) {
        const uint64_t width = header.width > pass.x0 ? (header.width - pass.x0 + pass.dx - 1) / pass.dx : 0;
        const uint64_t height = header.height > pass.y0 ? (header.height - pass.y0 + pass.dy - 1) / pass.dy : 0;
        total += rows(width, height);
    }
    return total;
}

}  // namespace

bool PngSafeForStbImage(const uint8_t* bytes, size_t size) {
    Header header;
    bool rawDeflate = false;   // Apple's CgBI variant leaves out the zlib header
    std::vector<char> compressed;
    size_t position = SignatureBytes;
    for (;;) {
        if (size - position < 8) {
            return false;   // no IEND
        }
        const uint32_t length = Word(bytes + position);
        const uint32_t type = Word(bytes + position + 4);
        if (type == ChunkType("IEND")) {
            break;   // stb_image stops here, before the chunk's data and check bytes
        }
        if (size - position < 12 || length > size - position - 12) {
            return false;   // the chunk runs past the end of the file
        }
        const uint8_t* data = bytes + position + 8;
        if (type == ChunkType("IHDR") && length == 13) {
            header = ReadHeader(data);
        } else if (type == ChunkType("CgBI")) {
            rawDeflate = true;
        } else if (type == ChunkType("IDAT")) {
            compressed.insert(compressed.end(), data, data + length);
        }
        position += 12 + size_t{length};
    }
    if (!header.present || header.bitsPerPixel == 0 || compressed.empty() || compressed.size() > INT_MAX) {
        return false;
    }
    const uint64_t expected = FilteredSize(header);
    if (expected == 0 || expected > INT_MAX) {
        return false;
    }
    // Unpacked into a buffer of exactly the expected size, which cannot grow: more data than that is refused. The
    // buffer is left uninitialised, so that a short stream claiming a large picture touches little of it.
    const auto filtered = std::make_unique_for_overwrite<char[]>(static_cast<size_t>(expected));
    const int length = static_cast<int>(expected);
    const int unpacked =
        rawDeflate ? stbi_zlib_decode_noheader_buffer(filtered.get(), length, compressed.data(),
                                                      static_cast<int>(compressed.size()))
                   : stbi_zlib_decode_buffer(filtered.get(), length, compressed.data(),
                                             static_cast<int>(compressed.size()));
    return unpacked == length;
}
