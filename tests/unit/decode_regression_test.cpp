// Inputs with which the fuzzers once broke the picture loader, kept so that it never breaks on them again; and
// unusual but well-formed JPEGs, which the check in front of stb_image must still let through.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/decode.h"
#include "platform/core/jpeg_check.h"

namespace {

std::vector<uint8_t> Fixture(const std::string& relative) {
    std::ifstream in(std::string(KF_FIXTURES_DIR) + "/" + relative, std::ios::binary);
    EXPECT_TRUE(in) << relative;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each of these makes stb_image write or read outside its tables (seen under the sanitizers); they are refused
// whole, before stb_image sees them. New findings go here, their input in tests/fixtures/fuzz/.
TEST(DecodeRegression, FuzzFindingsAreRefused) {
    const char* findings[] = {
        "fuzz/image-huffman-table-overflow.jpg",    // a Huffman table of 425 codes, where stb_image has room for 256
        "fuzz/image-huffman-table-257-codes.jpg",   // a whole picture that stb_image alone decodes, one code past
        "fuzz/image-undefined-huffman-table.jpg",   // a progressive scan decoded with a table the file never defines
    };
    for (const char* finding : findings) {
        const std::vector<uint8_t> bytes = Fixture(finding);
        ASSERT_FALSE(bytes.empty()) << finding;
        EXPECT_FALSE(JpegSafeForStbImage(bytes.data(), bytes.size())) << finding;
        EXPECT_FALSE(DecodeImageMemory(bytes.data(), bytes.size())) << finding;
    }
}

TEST(DecodeRegression, UnusualWellFormedJpegsStillDecode) {
    struct Case {
        const char* file;
        int32_t width;
        int32_t height;
    };
    const Case cases[] = {
        // Progressive files name an AC table in their first (DC only) scan before defining it, which is fine.
        {"jpeg/progressive-restarts.jpg", 64, 48},   // progressive, 2x1 chroma sampling, restart markers
        {"jpeg/gray-progressive.jpg", 40, 30},       // progressive, one component
        {"jpeg/restarts.jpg", 64, 48},               // baseline with a restart marker after every block row
        {"jpeg/cmyk.jpg", 40, 30},                   // four components
    };
    for (const Case& c : cases) {
        const std::vector<uint8_t> bytes = Fixture(c.file);
        const auto image = DecodeImageMemory(bytes.data(), bytes.size());
        ASSERT_TRUE(image) << c.file;
        EXPECT_EQ(image->width, c.width) << c.file;
        EXPECT_EQ(image->height, c.height) << c.file;
        EXPECT_EQ(image->rgba[3], 255) << c.file;
    }
}

}  // namespace
