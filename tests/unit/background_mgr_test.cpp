/*
 * Drives the scrolling tile grid through its public fields and checks the layout, the scroll step,
 * the wrap at the bottom edge and what happens on bad input. Create puts column c at c times the
 * tile width and row r at (r - 1) times the tile height, so the first row starts just above the
 * screen. Update then moves the tiles down one pixel, and Clear empties the grid so that a later
 * Create can start afresh. The tests read tile positions directly, because rendering the grid is
 * expected to draw nothing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "playfield/background_mgr.h"
#include "test_support.h"

namespace {

class BackGroundMgrTest : public FrameTest {
protected:

    static ImageRef Tile(int32_t width, int32_t height) {
        return std::make_shared<Image>(width, height, width / 2.0f, height / 2.0f);
    }

    // The tile positions row by row, to compare whole grids at once.
    static std::vector<std::vector<std::pair<int32_t, int32_t>>> Positions(const CBackGroundMgr& mgr) {
        std::vector<std::vector<std::pair<int32_t, int32_t>>> positions;
        for (const std::vector<CTile>& row : mgr.tiles) {
            // The row is added before its tiles, so back() refers to it in the inner loop and an
            // empty grid gives an empty result.
            positions.emplace_back();
            for (const CTile& tile : row) {
                positions.back().emplace_back(tile.x, tile.y);
            }
        }
        return positions;
    }
};

TEST_F(BackGroundMgrTest, OneByOneGridIsOneTileAboveTheScreen) {
    CBackGroundMgr mgr;
    const ImageRef image = Tile(64, 48);
    mgr.Create(1, 1, image);
    EXPECT_EQ(mgr.rows, 1);
    EXPECT_EQ(mgr.cols, 1);
    EXPECT_EQ(mgr.image, image);
    ASSERT_EQ(mgr.tiles.size(), 1u);
    ASSERT_EQ(mgr.tiles[0].size(), 1u);
    EXPECT_EQ(mgr.tiles[0][0].x, 0);
    EXPECT_EQ(mgr.tiles[0][0].y, -48);
}

// With a 1080-pixel screen and 256-pixel tiles the caller asks for 1080 / 256 + 2 rows and 1920 / 256 + 1 columns.
TEST_F(BackGroundMgrTest, FullScreenGridScrollsAndTheLastRowWrapsAfter57Updates) {
    OpenDisplay(1920, 1080, DisplayFlagFullscreen);
    CBackGroundMgr mgr;
    const ImageRef image = Tile(256, 256);
    const int32_t rows = ScreenHeight() / image->FrameHeight() + 2;
    const int32_t cols = ScreenWidth() / image->FrameWidth() + 1;
    mgr.Create(rows, cols, image);
    // Fatal, because the loops below index rows 0 to 5. 1080 / 256 is 4 in whole numbers, plus 2
    // gives 6 rows; 1920 / 256 is 7, plus 1 gives 8 columns.
    ASSERT_EQ(mgr.tiles.size(), 6u);
    const std::vector<int32_t> startY{-256, 0, 256, 512, 768, 1024};
    for (int32_t r = 0; r < 6; r++) {
        ASSERT_EQ(mgr.tiles[r].size(), 8u);
        for (int32_t c = 0; c < 8; c++) {
            EXPECT_EQ(mgr.tiles[r][c].x, 256 * c);
            EXPECT_EQ(mgr.tiles[r][c].y, startY[r]);
        }
    }

    // The last row starts at 1024, so 56 steps bring it to 1080, which equals the screen height
    // and must not wrap yet.
    for (int i = 0; i < 56; i++) {
        mgr.Update();
    }
    EXPECT_EQ(mgr.tiles[5][0].y, 1080);  // at the edge, not yet past it
    mgr.Update();
    // Step 57 would take the last row to 1081, so it goes back to minus the tile height. The other
    // rows have simply moved 57 pixels, for example -256 + 57 = -199.
    const std::vector<int32_t> afterY{-199, 57, 313, 569, 825, -256};
    for (int32_t r = 0; r < 6; r++) {
        for (int32_t c = 0; c < 8; c++) {
            EXPECT_EQ(mgr.tiles[r][c].x, 256 * c);
            EXPECT_EQ(mgr.tiles[r][c].y, afterY[r]);
        }
    }
}

TEST_F(BackGroundMgrTest, TileWrapsOnlyOncePastTheBottomEdge) {
    // The literals 599 and 600 below only test the edge if the fixture's screen is 600 pixels
    // high.
    ASSERT_EQ(ScreenHeight(), 600);
    CBackGroundMgr mgr;
    mgr.Create(1, 2, Tile(100, 40));
    // Setting y by hand puts one tile a pixel before the edge and one on it. After one step the
    // first sits at 600 and stays, while the second would reach 601 and wraps to -40, keeping its
    // x.
    mgr.tiles[0][0].y = 599;
    mgr.tiles[0][1].y = 600;
    mgr.Update();
    EXPECT_EQ(mgr.tiles[0][0].y, 600);
    EXPECT_EQ(mgr.tiles[0][1].y, -40);
    EXPECT_EQ(mgr.tiles[0][1].x, 100);
}

struct IgnoredCreate {
    const char* name;
    int32_t rows;
    int32_t cols;
    bool withImage;
};

// WithParamInterface adds the parameter to the existing fixture, so Tile and Positions stay
// available.
class IgnoredCreateTest : public BackGroundMgrTest, public testing::WithParamInterface<IgnoredCreate> {};

TEST_P(IgnoredCreateTest, ChangesNothingOnALaidOutOrAnEmptyGrid) {
    const IgnoredCreate& c = GetParam();
    const ImageRef other = c.withImage ? Tile(32, 32) : nullptr;

    CBackGroundMgr empty;
    empty.Create(c.rows, c.cols, other);
    EXPECT_EQ(empty.rows, 0);
    EXPECT_EQ(empty.cols, 0);
    EXPECT_EQ(empty.image, nullptr);
    EXPECT_TRUE(empty.tiles.empty());
    empty.Update();
    EXPECT_TRUE(empty.tiles.empty());

    CBackGroundMgr mgr;
    const ImageRef image = Tile(64, 64);
    mgr.Create(2, 3, image);
    // One step moves the rows off their starting places, to -63 and 1, so a Create that wrongly
    // laid out the same grid again would show up in the comparison.
    mgr.Update();
    const auto before = Positions(mgr);
    mgr.Create(c.rows, c.cols, other);
    EXPECT_EQ(mgr.rows, 2);
    EXPECT_EQ(mgr.cols, 3);
    EXPECT_EQ(mgr.image, image);
    EXPECT_EQ(Positions(mgr), before);
}

INSTANTIATE_TEST_SUITE_P(
    BadLayouts, IgnoredCreateTest,
    testing::Values(IgnoredCreate{"NoRows", 0, 5, true}, IgnoredCreate{"NoColumns", 5, 0, true},
                    IgnoredCreate{"NegativeRows", -1, 3, true}, IgnoredCreate{"AbsentPicture", 4, 4, false}),
    [](const testing::TestParamInfo<IgnoredCreate>& info) { return std::string(info.param.name); });

TEST_F(BackGroundMgrTest, CreateReplacesAnEarlierGrid) {
    CBackGroundMgr mgr;
    mgr.Create(3, 3, Tile(10, 10));
    mgr.Update();
    const ImageRef image = Tile(20, 30);
    mgr.Create(2, 1, image);
    EXPECT_EQ(mgr.image, image);
    // Tiles are 30 pixels high, so the two rows start at -30 and 0, with nothing left of the
    // earlier 3 by 3 grid or its scroll.
    EXPECT_EQ(Positions(mgr), (std::vector<std::vector<std::pair<int32_t, int32_t>>>{{{0, -30}}, {{0, 0}}}));
}

TEST_F(BackGroundMgrTest, ClearEmptiesTheGridAndCreateLaysOutAFreshOne) {
    CBackGroundMgr mgr;
    mgr.Create(4, 5, Tile(50, 50));
    mgr.Update();
    mgr.Clear();
    EXPECT_TRUE(mgr.tiles.empty());
    // Scrolling and clearing must both cope with a grid that is already empty.
    mgr.Update();
    mgr.Clear();
    EXPECT_TRUE(mgr.tiles.empty());

    const ImageRef image = Tile(40, 25);
    mgr.Create(2, 2, image);
    EXPECT_EQ(mgr.rows, 2);
    EXPECT_EQ(mgr.cols, 2);
    EXPECT_EQ(mgr.image, image);
    EXPECT_EQ(Positions(mgr), (std::vector<std::vector<std::pair<int32_t, int32_t>>>{{{0, -25}, {40, -25}},
                                                                                        {{0, 0}, {40, 0}}}));
}

TEST_F(BackGroundMgrTest, RenderNeverDrawsAnything) {
    CBackGroundMgr mgr;
    // The manager is captured by reference, so the same lambda renders the untouched, the filled
    // and the cleared grid in turn.
    const auto render = [&mgr] { mgr.Render(); };
    EXPECT_TRUE(Frame(render).empty());

    const ImageRef image = gImageMgr->ByKey("bkgrndL1");
    ASSERT_NE(image, nullptr);
    mgr.Create(ScreenHeight() / image->FrameHeight() + 2, ScreenWidth() / image->FrameWidth() + 1, image);
    ASSERT_FALSE(mgr.tiles.empty());
    mgr.Update();
    EXPECT_TRUE(Frame(render).empty());

    mgr.Clear();
    EXPECT_TRUE(Frame(render).empty());
}

// What the level set-up does when the tile picture failed to load: the grid stays empty and scrolling is a no-op.
TEST_F(BackGroundMgrTest, LayingOutWithAnAbsentPictureLeavesTheGridEmpty) {
    const DataFolderWithout data({"germs/bkgrnd1.jpg"});
    ReloadImagesFrom(data.Path());
    const ImageRef absent = gImageMgr->ByKey("bkgrndL1");
    // The test depends on the lookup giving null for a picture whose file is absent; otherwise
    // Create would lay out a real grid.
    ASSERT_EQ(absent, nullptr);
    CBackGroundMgr mgr;
    mgr.Create(6, 8, absent);
    EXPECT_EQ(mgr.rows, 0);
    EXPECT_EQ(mgr.cols, 0);
    EXPECT_TRUE(mgr.tiles.empty());
    mgr.Update();
    mgr.Clear();
    EXPECT_TRUE(mgr.tiles.empty());
}

}  // namespace
