/*
 * Checks the picture registry against a hand-written table of its entries. Each entry must carry
 * the table's key, path, points and scale, and a picture found by key must lead back to the same
 * values. Other tests remove or replace files in a data folder, reload the global registry from
 * it, and compare the printed lines and the entries left behind. The file changes have to come
 * before the reload, because the assertions look at the registry as that reload leaves it.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

struct Row {
    const char* key;
    const char* path;
    int32_t points;
    float scale;
};

// Order matters as much as content, since row i is compared with images[i]. The missing-file cases
// name rows by number, so inserting or moving a row changes which files they remove.
const Row kRows[] = {
    {"gameTitle", "menu/kelpfrazzle50.png", 0, 1.0f},
    {"startGame", "menu/startGame30.png", 0, 1.0f},
    {"gameOptions", "menu/options30.png", 0, 1.0f},
    {"exit", "menu/exit30.png", 0, 1.0f},
    {"zuLatLogo", "menu/Vantorellworks30p44bx.png", 0, 1.0f},
    {"spaceship2", "germs/Ship2Grey.png", 30, 1.0f},
    {"bullet4", "germs/bullet4.png", 0, 1.0f},
    {"asteroid1", "germs/bacteriacellOval.jpg", 10, 0.13f},
    {"meteoroid1", "germs/bacteria3a.png", 10, 0.18f},
    {"vesta", "germs/bacteriaTS.jpg", 5, 0.18f},
    {"hVirus", "germs/hVirus.jpg", 15, 1.0f},
    {"opensuseLg", "germs/enterococcus.jpg", 5, 0.13f},
    {"redHat", "germs/cancerDividing.jpg", 15, 0.12f},
    {"sccm", "germs/extragonadal.jpg", 15, 0.13f},
    {"windowsCircle", "germs/tenticleVirus.jpg", 5, 0.33f},
    {"missle1", "germs/viral_cell_4_1.jpg", 20, 0.13f},
    {"Ship3GreyFighter1", "germs/Ship3GreyFighter1.png", 50, 0.5f},
    {"Bullet5", "germs/Bullet5.png", 0, 1.0f},
    {"particle1", "germs/particle1.png", 0, 1.0f},
    {"particle2", "germs/particle2.png", 0, 1.0f},
    {"bactVirusGrn", "germs/bacteria-virus-green.jpg", 15, 0.32f},
    {"bkgrndL1", "germs/bkgrnd1.jpg", 0, 1.0f},
};
constexpr size_t kRowCount = std::size(kRows);

std::string FailureLine(const std::string& path) { return "Image '" + path + "' failed to load!"; }

using ImageMgrTest = GameTest;

TEST_F(ImageMgrTest, LoadsEveryRowInTableOrderSilentlyAndAnswersByItsOwnPicture) {
    EXPECT_TRUE(headless::Output().empty());
    ASSERT_EQ(gImageMgr->images.size(), kRowCount);
    // The registry keeps its pictures alive while this set is in use, so raw pointers tell them
    // apart. Two entries sharing one picture would leave the set smaller than the table.
    std::set<const Image*> distinct;
    for (size_t i = 0; i < kRowCount; ++i) {
        SCOPED_TRACE(kRows[i].key);
        const CImageData& entry = gImageMgr->images[i];
        EXPECT_EQ(entry.key, kRows[i].key);
        EXPECT_EQ(entry.path, kRows[i].path);
        EXPECT_EQ(entry.points, kRows[i].points);
        EXPECT_EQ(entry.scale, kRows[i].scale);
        ASSERT_NE(entry.image, nullptr);
        distinct.insert(entry.image.get());

        const ImageRef image = gImageMgr->ByKey(kRows[i].key);
        EXPECT_EQ(image, entry.image);
        EXPECT_EQ(gImageMgr->ScaleOf(image), kRows[i].scale);
        EXPECT_EQ(gImageMgr->KeyOf(image), kRows[i].key);
        EXPECT_EQ(gImageMgr->PointsOf(image), kRows[i].points);
    }
    EXPECT_EQ(distinct.size(), kRowCount);
}

// The candidates miss real keys by case, a stray space or a last character: bullet5 fails although
// Bullet5 exists, and bullet fails although bullet4 begins with it.
TEST_F(ImageMgrTest, KeysMatchWholeAndCaseSensitively) {
    for (const char* key : {"bullet5", "Bullet4", "BULLET4", "bullet4 ", " bullet4", "bullet", "ship3GreyFighter1",
                            "", "noSuchPicture"}) {
        SCOPED_TRACE(std::string("'") + key + "'");
        EXPECT_EQ(gImageMgr->ByKey(key), nullptr);
    }
}

TEST_F(ImageMgrTest, PictureNoEntryHoldsIsNotFound) {
    // The same size as a registry picture but another object: lookups go by identity.
    const ImageRef bullet = gImageMgr->ByKey("bullet4");
    const ImageRef stranger =
        std::make_shared<Image>(bullet->FrameWidth(), bullet->FrameHeight(), bullet->PivotX(), bullet->PivotY());
    // Null is unknown here because every entry has loaded, so no entry holds a null picture; after
    // a failed load the same calls find the failed entry instead.
    for (const ImageRef& image : {stranger, ImageRef()}) {
        EXPECT_EQ(gImageMgr->ScaleOf(image), 0.0f);
        EXPECT_EQ(gImageMgr->KeyOf(image), "");
        EXPECT_EQ(gImageMgr->PointsOf(image), 0);
    }
}

TEST_F(ImageMgrTest, UninitialisedRegistryFindsNothing) {
    const CImageMgr empty;
    // The global registry does know this picture, so its 30 points and scale 1.0 would show up if
    // the fresh object shared state with it.
    const ImageRef loaded = gImageMgr->ByKey("spaceship2");
    EXPECT_TRUE(empty.images.empty());
    EXPECT_EQ(empty.ByKey("spaceship2"), nullptr);
    for (const ImageRef& image : {loaded, ImageRef()}) {
        EXPECT_EQ(empty.ScaleOf(image), 0.0f);
        EXPECT_EQ(empty.KeyOf(image), "");
        EXPECT_EQ(empty.PointsOf(image), 0);
    }
}

// The row list must not be empty, since the test reads its front.
struct MissingCase {
    const char* name;
    std::vector<int> rows;   // 1-based rows of the table whose files are taken away, in table order
};

class ImageMgrMissingTest : public GameTest, public testing::WithParamInterface<MissingCase> {};

TEST_P(ImageMgrMissingTest, EachMissingPictureIsOneLineAndAnEmptyEntry) {
    const std::vector<int>& rows = GetParam().rows;
    const DataFolderWithout folder;
    std::vector<std::string> expectedLines;
    for (int row : rows) {
        // Rows count from 1 and indexes from 0: row 3 is kRows[2], menu/options30.png.
        std::filesystem::remove(folder.FilePath(kRows[row - 1].path));
        expectedLines.push_back(FailureLine(kRows[row - 1].path));
    }
    ReloadImagesFrom(folder.Path());

    EXPECT_EQ(headless::Output(), expectedLines);
    ASSERT_EQ(gImageMgr->images.size(), kRowCount);
    for (size_t i = 0; i < kRowCount; ++i) {
        SCOPED_TRACE(kRows[i].key);
        const CImageData& entry = gImageMgr->images[i];
        const bool missing = std::find(rows.begin(), rows.end(), static_cast<int>(i) + 1) != rows.end();
        EXPECT_EQ(entry.key, kRows[i].key);
        EXPECT_EQ(entry.path, kRows[i].path);
        EXPECT_EQ(entry.points, kRows[i].points);
        EXPECT_EQ(entry.scale, kRows[i].scale);
        EXPECT_EQ(entry.image == nullptr, missing);
        EXPECT_EQ(gImageMgr->ByKey(kRows[i].key) == nullptr, missing);
    }
    // A null picture is held by the first entry that failed.
    const Row& first = kRows[rows.front() - 1];
    EXPECT_EQ(gImageMgr->ScaleOf(nullptr), first.scale);
    EXPECT_EQ(gImageMgr->KeyOf(nullptr), first.key);
    EXPECT_EQ(gImageMgr->PointsOf(nullptr), first.points);
}

INSTANTIATE_TEST_SUITE_P(Rows, ImageMgrMissingTest,
                         testing::Values(MissingCase{"Particle2", {20}},
                                         MissingCase{"OptionsAndBacteria", {3, 8}},
                                         MissingCase{"CancerAndFighter", {13, 17}},
                                         MissingCase{"FirstAndLast", {1, 22}}),
                         [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

TEST_F(ImageMgrTest, UndecodableFileCountsAsMissing) {
    const DataFolderWithout folder;
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the reload reads it.
    std::ofstream(folder.FilePath("germs/bullet4.png"), std::ios::binary | std::ios::trunc) << "not a picture";
    ReloadImagesFrom(folder.Path());

    EXPECT_EQ(headless::Output(), std::vector<std::string>{FailureLine("germs/bullet4.png")});
    EXPECT_EQ(gImageMgr->ByKey("bullet4"), nullptr);
    // Bullet5 comes later in the table, so one bad file must not end the loading.
    EXPECT_NE(gImageMgr->ByKey("Bullet5"), nullptr);
}

TEST_F(ImageMgrTest, PictureIsOneFrameWithItsPivotAtTheCentre) {
    const DataFolderWithout folder;
    const int width = 65;
    const int height = 40;
    const std::vector<uint8_t> pixels(width * height * 4, 255);
    // The stride is 65 * 4 = 260 bytes a row. The writer returns 0 on failure, and the test stops
    // then rather than measure some other picture.
    ASSERT_NE(stbi_write_png(folder.FilePath("germs/bullet4.png").c_str(), width, height, 4, pixels.data(),
                             width * 4),
              0);
    ReloadImagesFrom(folder.Path());

    const ImageRef image = gImageMgr->ByKey("bullet4");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->FrameWidth(), 65);
    EXPECT_EQ(image->FrameHeight(), 40);
    // The odd width shows that the pivot is worked out in floating point: 65 / 2 is 32.5, where
    // integer division would give 32.
    EXPECT_EQ(image->PivotX(), 32.5f);
    EXPECT_EQ(image->PivotY(), 20.0f);
}

}  // namespace
