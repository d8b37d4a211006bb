// Inputs with which the fuzzers once broke the picture loader, kept so that it never breaks on them again; and
// unusual but well-formed pictures, which the checks in front of stb_image must still let through.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/decode.h"
#include "platform/core/jpeg_check.h"
#include "platform/core/png_check.h"

namespace {

std::vector<uint8_t> Fixture(const std::string& relative) {
    std::ifstream in(std::string(KF_FIXTURES_DIR) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in) << relative;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each of these makes stb_image write or read outside its tables, or ask for memory far beyond the picture (seen
// under the sanitizers); they are turned away by the checks in front of stb_image. New findings go here, their
// input in tests/fixtures/fuzz/.
TEST(DecodeRegression, FuzzFindingsAreRefused) {
    struct Finding {
        const char* file;
        bool (*check)(const uint8_t*, size_t);
    };
    const Finding findings[] = {
        // A Huffman table of 425 codes, where stb_image has room for 256.
        {"fuzz/image-huffman-table-overflow.jpg", JpegSafeForStbImage},
        // A whole picture with a table of 257 codes, which stb_image alone decodes after writing past its table.
        {"fuzz/image-huffman-table-257-codes.jpg", JpegSafeForStbImage},
        // A progressive scan decoded with a table the file never defines.
        {"fuzz/image-undefined-huffman-table.jpg", JpegSafeForStbImage},
        // 601 bytes whose second IDAT chunk claims 1.6 GB: stb_image asked for 2 GB before reading it.
        {"fuzz/image-png-chunk-longer-than-file.png", PngSafeForStbImage},
        // A 1 x 1 picture whose pixel data unpacks to 20 MB, all of which stb_image alone unpacks and keeps.
        {"fuzz/image-png-pixel-data-beyond-picture.png", PngSafeForStbImage},
        // A chunk header in the file's last 8 bytes, without its check bytes: the chunk walk itself once read on
        // past the end of the file here.
        {"fuzz/image-png-chunk-header-at-end.png", PngSafeForStbImage},
    };
    for (const Finding& finding : findings) {
        const std::vector<uint8_t> bytes = Fixture(finding.file);
        ASSERT_FALSE(bytes.empty()) << finding.file;
        EXPECT_FALSE(finding.check(bytes.data(), bytes.size())) << finding.file;
        EXPECT_FALSE(DecodeImageMemory(bytes.data(), bytes.size())) << finding.file;
    }
}

TEST(DecodeRegression, UnusualWellFormedPicturesStillDecode) {
    struct Case {
        const char* file;
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        // Progressive files name an AC table in their first (DC only) scan before defining it, which is fine.
        {"pictures/progressive-restarts.jpg", 64, 48},   // progressive, 2x1 chroma sampling, restart markers
        {"pictures/gray-progressive.jpg", 40, 30},       // progressive, one component
        {"pictures/restarts.jpg", 64, 48},               // baseline with a restart marker after every block row
        {"pictures/cmyk.jpg", 40, 30},                   // four components
        {"pictures/interlaced.png", 37, 23},             // Adam7 passes, the pixel data over three IDAT chunks
        {"pictures/palette.png", 37, 23},                // two colours at one bit per pixel
        {"pictures/gray-alpha-16bit.png", 21, 13},       // grey and alpha at 16 bits each
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = Fixture(c.file);
        const auto image = DecodeImageMemory(bytes.data(), bytes.size());
        ASSERT_TRUE(image) << c.file;
        EXPECT_EQ(image->width, c.width) << c.file;
        EXPECT_EQ(image->height, c.height) << c.file;
    }
}

}  // namespace
