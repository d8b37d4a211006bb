// The default font's metrics and the placement of aligned text, with a generated 10 x 16 font.
#include <gtest/gtest.h>

#include "platform/core/sprite_geometry.h"
#include "platform/headless/headless.h"
#include "platform_fixtures.h"

namespace {

// Each test gets its own temporary data folder, which as a member of the fixture lasts for the
// whole test body.
class PlatformText : public testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        // The picture is in place before the data folder is pointed at it, so the font is there
        // for the first lookup.
        folder.Write("vesk_font.png", FontPngBytes(10, 16));
        headless::SetDataFolder(folder.Path());
    }

    TempFolder folder;
};

TEST_F(PlatformText, TheFontMeasuresCellsPerCharacterAndOneLineHeight) {
    const Font* font = CurrentFont();
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->CellWidth(), 10);
    EXPECT_EQ(font->CellHeight(), 16);
    struct Case {
        const char* text;
        float width;
    };
    const Case cases[] = {
        {"", 0.0f}, {"Score: ", 70.0f}, {"Lives: : ", 90.0f}, {"-40", 30.0f},
        {"\xC3\xA9t\xC3\xA9", 30.0f},   // characters, not bytes
        {"\x7F\x01", 20.0f},            // outside the font's cells: still one advance each
    };
    for (const Case& c : cases) {
        // Width is 10 per code point, so the seven characters of "Score: " give 70. Height does
        // not depend on the text: an empty string still measures 16.
        EXPECT_EQ(font->MeasureWidth(c.text), c.width) << c.text;
        EXPECT_EQ(font->MeasureHeight(c.text), 16.0f) << c.text;
    }
}

TEST_F(PlatformText, AlignedTextLandsWhereTheHeadsUpDisplayExpects) {
    struct Case {
        const char* text;
        int32_t x;
        int32_t y;
        float alignX;
        float alignY;
        int32_t left;
        int32_t top;
    };
    // The alignment is the share of the text's size taken off the position. "Level: 3" is 80 wide
    // and 16 high, so at 0.5 its left is 400 - 40 = 360 and its top 584 - 8 = 576.
    const Case cases[] = {
        {"Score: ", 0, 584, 0.0f, 0.0f, 0, 584},
        {"Level: 3", 400, 584, 0.5f, 0.5f, 360, 576},
        {"Game Over", 400, 300, 0.5f, 0.5f, 355, 292},
        {"Score: 250", 400, 316, 0.5f, 0.5f, 350, 308},
        {"Click to Restart", 400, 584, 0.5f, 0.5f, 320, 576},
        {"abc", 0, 10, 0.25f, 0.3f, -7, 5},   // -7.5 and 5.2 truncate toward zero
        {"", 50, 50, 1.0f, 1.0f, 50, 34},     // no width, still a line high
    };
    // Set once before the loop: each logged call must carry this colour, so drawing text may not
    // change it.
    SetDrawColor(1.0f, 2.0f, 3.0f);
    for (const Case& c : cases) {
        DrawTextAligned(c.text, c.x, c.y, c.alignX, c.alignY);
    }
    const auto& log = headless::DrawLog();
    // One entry per call, the empty text included. The check is fatal because the loop below uses
    // the log's index for the cases.
    ASSERT_EQ(log.size(), std::size(cases));
    for (size_t i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].kind, headless::DrawCall::Kind::Text);
        EXPECT_EQ(log[i].text, cases[i].text);
        EXPECT_EQ(log[i].left, cases[i].left) << cases[i].text;
        EXPECT_EQ(log[i].top, cases[i].top) << cases[i].text;
        EXPECT_EQ(log[i].color, (std::array<float, 3>{1.0f, 2.0f, 3.0f}));
    }
}

TEST_F(PlatformText, WithoutAUsableFontPictureThereIsNoFontAndTextDrawsNothing) {
    // Empty bytes mean that no file is written. A width of 965 leaves a remainder of 5 when
    // divided by 96, and 48 would give cells of zero width.
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"missing", {}},
        {"not a row of 96 cells", PngBytes(965, 16)},
        {"narrower than 96 cells", PngBytes(48, 16)},
        {"not a picture", {'x', 'y', 'z'}},
    };
    for (const auto& [name, bytes] : cases) {
        TempFolder other;
        if (!bytes.empty()) {
            other.Write("vesk_font.png", bytes);
        }
        headless::SetDataFolder(other.Path());
        EXPECT_EQ(CurrentFont(), nullptr) << name;
        DrawTextAligned("Game Over", 400, 300, 0.5f, 0.5f);
        // The log is not cleared between cases, so it has to stay empty through all of them.
        EXPECT_TRUE(headless::DrawLog().empty()) << name;
    }
    headless::SetDataFolder(folder.Path());
    // A failed load is not remembered: pointing back to the good folder brings the font back.
    EXPECT_NE(CurrentFont(), nullptr);
}

TEST(PlatformFontCells, CharactersOutsideTheFontDrawTheBlankCell) {
    struct Case {
        char32_t character;
        int32_t cell;
    };
    // Cells count from the space, 0x20: 'A' is 65 - 32 = 33 and 0x7F is the last, 127 - 32 = 95.
    // Anything below or above that range falls back to cell 0.
    const Case cases[] = {{U' ', 0}, {U'!', 1}, {U'A', 33}, {U'~', 94}, {0x7F, 95},
                          {0x1F, 0}, {0, 0},    {0x80, 0},  {0xE9, 0},  {0x1F419, 0}};
    for (const Case& c : cases) {
        // The cast makes a failure print the code as a number; C++20 deletes stream output of
        // char32_t.
        EXPECT_EQ(FontCellOf(c.character), c.cell) << static_cast<uint32_t>(c.character);
    }
}

}  // namespace
