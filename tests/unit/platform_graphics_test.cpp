// Pictures loaded through the headless backend, and what drawing logs: the corners, the colour in effect.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform_fixtures.h"

namespace {

class PlatformGraphics : public testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        // A width of 65 divides evenly into 5 frames of 13 but not into 2, which lets the tests
        // see the truncation.
        folder.Write("germs/picture.png", PngBytes(65, 40));
        folder.Write("germs/photo.jpg", JpegBytes(30, 20));
        // Only the first half of the PNG signature is right, so the file has the proper extension
        // and start but cannot be decoded.
        folder.Write("germs/broken.png", {0x89, 'P', 'N', 'G', 1, 2, 3});
        headless::SetDataFolder(folder.Path());
    }

    // The corners come in the picture's own order: top left, top right, bottom right, bottom left.
    // They keep that order when the picture turns, so a rotation shows as the same four places in
    // a different sequence. The tolerance absorbs rounding in the sine and cosine.
    void ExpectCorners(const headless::DrawCall& call, const std::array<headless::Point, 4>& expected) {
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_NEAR(call.corners[i].x, expected[i].x, 1e-3f) << "corner " << i;
            EXPECT_NEAR(call.corners[i].y, expected[i].y, 1e-3f) << "corner " << i;
        }
    }

    TempFolder folder;
};

TEST_F(PlatformGraphics, FrameSizeAndPivotFollowTheFramesAndTheFlag) {
    struct Case {
        const char* path;
        int32_t frames;
        int32_t flags;
        int32_t frameWidth;
        int32_t frameHeight;
        float pivotX;
        float pivotY;
    };
    // The pivot is half the frame and not half the picture, and it is taken after truncation: 65 /
    // 2 gives a 32-pixel frame and a pivot of 16, not 16.25. Without the flag the pivot is the
    // top-left corner.
    const Case cases[] = {
        {"germs/picture.png", 1, ImageFlagCenterPivot, 65, 40, 32.5f, 20.0f},
        {"germs/picture.png", 1, 0, 65, 40, 0.0f, 0.0f},
        {"germs/picture.png", 5, ImageFlagCenterPivot, 13, 40, 6.5f, 20.0f},
        {"germs/picture.png", 2, ImageFlagCenterPivot, 32, 40, 16.0f, 20.0f},   // 65 / 2, truncated
        {"germs/picture.png", 0, ImageFlagCenterPivot, 65, 40, 32.5f, 20.0f},   // fewer than one frame: one
        {"germs/picture.png", -3, ImageFlagCenterPivot, 65, 40, 32.5f, 20.0f},
        {"germs/photo.jpg", 1, ImageFlagCenterPivot, 30, 20, 15.0f, 10.0f},
    };
    for (const Case& c : cases) {
        const ImageRef image = LoadImageFile(c.path, c.frames, c.flags);
        ASSERT_TRUE(image) << c.path << " frames " << c.frames;
        EXPECT_EQ(image->FrameWidth(), c.frameWidth) << c.path << " frames " << c.frames;
        EXPECT_EQ(image->FrameHeight(), c.frameHeight);
        EXPECT_EQ(image->PivotX(), c.pivotX) << c.path << " frames " << c.frames;
        EXPECT_EQ(image->PivotY(), c.pivotY);
    }
}

TEST_F(PlatformGraphics, MissingOrBadPicturesGiveNothing) {
    EXPECT_FALSE(LoadImageFile("germs/absent.png", 1, ImageFlagCenterPivot));
    EXPECT_FALSE(LoadImageFile("germs/broken.png", 1, ImageFlagCenterPivot));
    // This name is an existing folder, which must fail like a missing file.
    EXPECT_FALSE(LoadImageFile("germs", 1, ImageFlagCenterPivot));
    EXPECT_FALSE(LoadImageFile("germs/picture.png", 66, ImageFlagCenterPivot));   // frames narrower than a pixel
    EXPECT_FALSE(LoadImageFile(folder.Path() + "/germs/picture.png", 1, 0));      // absolute: not in the folder
}

TEST_F(PlatformGraphics, EachLoadIsItsOwnPicture) {
    const ImageRef first = LoadImageFile("germs/picture.png", 1, ImageFlagCenterPivot);
    const ImageRef second = LoadImageFile("germs/picture.png", 1, ImageFlagCenterPivot);
    // Both references are still held, so the addresses can differ only if the second load made a
    // new object instead of sharing the first.
    EXPECT_NE(first.get(), second.get());
}

TEST_F(PlatformGraphics, APictureTurnsAnticlockwiseOnScreenAboutItsPivot) {
    const ImageRef image = LoadImageFile("germs/picture.png", 1, ImageFlagCenterPivot);
    DrawImageTransformed(image, 100.0f, 50.0f, 0.0f, 1.0f, 1.0f, 0);
    // With y growing downwards, a turn of 90 takes an offset (x, y) from the pivot to (y, -x). The
    // top-left corner at (-32.5, -20) goes to (-20, 32.5) and lands on (80, 82.5).
    DrawImageTransformed(image, 100.0f, 50.0f, 90.0f, 1.0f, 1.0f, 0);
    DrawImageTransformed(image, 100.0f, 50.0f, 0.0f, 2.0f, 0.5f, 0);
    DrawImageTransformed(image, 100.0f, 50.0f, -90.0f, 1.0f, 1.0f, 0);
    const auto& log = headless::DrawLog();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].kind, headless::DrawCall::Kind::Image);
    EXPECT_EQ(log[0].image, image.get());
    // Unturned: the pivot (32.5, 20) lands on (100, 50).
    ExpectCorners(log[0], {{{67.5f, 30.0f}, {132.5f, 30.0f}, {132.5f, 70.0f}, {67.5f, 70.0f}}});
    // A quarter turn anticlockwise: the top edge now faces left, so the top-left corner is at the bottom left.
    ExpectCorners(log[1], {{{80.0f, 82.5f}, {80.0f, 17.5f}, {120.0f, 17.5f}, {120.0f, 82.5f}}});
    // Scaling also works about the pivot: 65 * 2 = 130 wide and 40 * 0.5 = 20 high around (100,
    // 50) gives x from 35 to 165 and y from 40 to 60.
    ExpectCorners(log[2], {{{35.0f, 40.0f}, {165.0f, 40.0f}, {165.0f, 60.0f}, {35.0f, 60.0f}}});
    // A quarter turn clockwise: the top-left corner goes to the top right.
    ExpectCorners(log[3], {{{120.0f, 17.5f}, {120.0f, 82.5f}, {80.0f, 82.5f}, {80.0f, 17.5f}}});
    EXPECT_EQ(log[1].rotation, 90.0f);
    EXPECT_EQ(log[2].scaleX, 2.0f);
    EXPECT_EQ(log[2].scaleY, 0.5f);
}

TEST_F(PlatformGraphics, ATopLeftPivotPlacesTheCornerOnThePoint) {
    // Five frames make each 13 wide, so the drawn corners span x from 10 to 23. The frame number
    // picks the part of the picture and does not move the corners.
    const ImageRef image = LoadImageFile("germs/picture.png", 5, 0);
    DrawImageTransformed(image, 10.0f, 20.0f, 0.0f, 1.0f, 1.0f, 3);
    ASSERT_EQ(headless::DrawLog().size(), 1u);
    EXPECT_EQ(headless::DrawLog()[0].frame, 3);
    ExpectCorners(headless::DrawLog()[0], {{{10.0f, 20.0f}, {23.0f, 20.0f}, {23.0f, 60.0f}, {10.0f, 60.0f}}});
}

TEST_F(PlatformGraphics, DrawsCarryTheColourInEffectAndEveryFrameStartsWhite) {
    class Painter : public App {
    public:
        void Render() override {
            ClearScreen(0.0f, 0.0f, 0.0f);
            // Drawn before any colour is set, so it shows the colour the frame began with.
            FillRectangle(1.0f, 2.0f, 3.0f, 4.0f);
            SetDrawColor(10.0f, 20.0f, 30.0f);
            FillRectangle(5.0f, 6.0f, 7.0f, 8.0f);
            DrawImageTransformed(image, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0);
            DrawImageTransformed(nullptr, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0);
        }
        ImageRef image;
    } painter;
    painter.image = LoadImageFile("germs/picture.png", 1, ImageFlagCenterPivot);
    // The app is registered by address, so the painter has to stay alive while frames are
    // rendered.
    App::Register(&painter);
    using Kind = headless::DrawCall::Kind;
    // The second pass is the one that proves the reset to white, since the first leaves (10, 20,
    // 30) in effect.
    for (int frame = 0; frame < 2; ++frame) {
        headless::RunRender();
        const auto& log = headless::DrawLog();
        // Setting the colour is not logged itself. The four entries are the clear, two rectangles
        // and one picture.
        ASSERT_EQ(log.size(), 4u) << "the log starts afresh each frame; a null picture draws nothing";
        EXPECT_EQ(log[0].kind, Kind::Clear);
        EXPECT_EQ(log[0].color, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));
        EXPECT_EQ(log[1].kind, Kind::Rectangle);
        EXPECT_EQ(log[1].color, (std::array<float, 3>{255.0f, 255.0f, 255.0f}));
        EXPECT_EQ(log[2].color, (std::array<float, 3>{10.0f, 20.0f, 30.0f}));
        EXPECT_EQ(log[3].kind, Kind::Image);
        EXPECT_EQ(log[3].color, (std::array<float, 3>{10.0f, 20.0f, 30.0f}));
        // The rectangle is given as corner and size, so (5, 6) with 7 x 8 ends at (12, 14).
        ExpectCorners(log[2], {{{5.0f, 6.0f}, {12.0f, 6.0f}, {12.0f, 14.0f}, {5.0f, 14.0f}}});
        EXPECT_EQ(log[2].width, 7.0f);
        EXPECT_EQ(log[2].height, 8.0f);
    }
    // The colour returns to white when a frame starts, not when it ends, so the last one set is
    // still in effect here.
    EXPECT_EQ(GetDrawColor(), (std::array<float, 3>{10.0f, 20.0f, 30.0f}));
}

}  // namespace
