// Play: the ship at the bottom centre, the keys, firing and scoring, and the level that follows the score.
#include "app_session.h"

namespace {

// A game started at 0.5 s: the ship may fire at once, and no enemy comes before 1.9 s unless a test places one.
class Play : public GameSession {
protected:
    void SetUp() override {
        GameSession::SetUp();
        headless::SetClock(500);
        StartGame();
    }

    static EntityRef Ship() { return gEntityMgr->player; }

    static EntityRef PlaceEnemy(const std::string& key, float x, float y) {
        return gEntityMgr->Add(gImageMgr->ByKey(key), key, x, y);
    }
};

}  // namespace

TEST_F(Play, TheLevelSetUpPlacesTheShipAtTheBottomCentreAndLaysTheBackgroundOut) {
    const ImageRef shipImage = gImageMgr->ByKey("spaceship2");
    ASSERT_NE(Ship(), nullptr);
    EXPECT_EQ(Ship()->image, shipImage);
    EXPECT_EQ(Ship()->x, 400.0f);
    EXPECT_EQ(Ship()->y, static_cast<float>(600 - shipImage->FrameHeight() / 2));
    EXPECT_EQ(Ship()->weaponType, 4);
    EXPECT_EQ(Ship()->ownerId, 1);
    EXPECT_FALSE(Ship()->canShoot);

    const ImageRef tile = gImageMgr->ByKey("bkgrndL1");
    EXPECT_EQ(gBackGroundMgr->image, tile);
    EXPECT_EQ(gBackGroundMgr->rows, 600 / tile->FrameHeight() + 2);
    EXPECT_EQ(gBackGroundMgr->cols, 800 / tile->FrameWidth() + 1);
}

TEST_F(Play, TheArrowKeysMoveTheShipByTheLevelPlusFive) {
    struct Case {
        bool left;
        bool right;
        int32_t level;
        float moved;
    };
    const Case cases[] = {
        {true, false, 1, -6.0f},
        {false, true, 1, 6.0f},
        {true, true, 1, 0.0f},   // both apply, left first
        {false, true, 3, 8.0f},
        {true, false, 10, -15.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.left << c.right << " level " << c.level);
        gLevel = c.level;   // a score of 0 leaves the level alone
        const float before = Ship()->x;
        if (c.left) headless::KeyDown(KeyCodeLeft);
        if (c.right) headless::KeyDown(KeyCodeRight);
        headless::RunUpdate();
        headless::KeyUp(KeyCodeLeft);
        headless::KeyUp(KeyCodeRight);
        EXPECT_EQ(Ship()->x - before, c.moved);
    }
}

// One session: a shot destroys an enemy and scores its points, F12 brings the 1000th point with an extra life
// and level 2, and the spawner is told of the new level.
TEST_F(Play, AShotScoresAndTheLevelAndTheSpawnerFollowTheScore) {
    const EntityRef enemy = PlaceEnemy("hVirus", 400.0f, 300.0f);   // 15 points, straight above the ship
    headless::KeyDown(KeyCodeControl);
    headless::RunUpdate();
    headless::KeyUp(KeyCodeControl);
    ASSERT_EQ(gBulletMgr->entities.size(), 1u);
    EXPECT_EQ(gBulletMgr->entities[0]->name, "playerBullet");

    for (int32_t i = 0; i < 60 && !enemy->dead; ++i) {
        headless::RunUpdate();
    }
    EXPECT_TRUE(enemy->dead);
    EXPECT_EQ(gPlayerMgr->GetScore(gPlayerId), 15);
    EXPECT_EQ(PlaysOf("asteroidExp"), 1);
    EXPECT_EQ(gParticleSysMgr->systems.size(), 1u);
    EXPECT_EQ(gLevel, 1);
    EXPECT_EQ(Game().state, STATE_PLAYING);

    headless::SetClock(1800);   // 1800 ms: slot 1 of level 1, slot 2 of level 2
    headless::TapKey(KeyCodeF12);
    headless::TapKey(KeyCodeF12);   // two presses between two updates count once
    headless::RunUpdate();
    EXPECT_EQ(gPlayerMgr->GetScore(gPlayerId), 1015);
    EXPECT_EQ(gPlayerMgr->GetLives(gPlayerId), 4);
    EXPECT_EQ(gLevel, 2);
    // Told of level 2, the spawner counts from slot 2 and places nothing yet; left at level 1's count it
    // would have placed an enemy.
    EXPECT_EQ(gBotMgr->lastSlot, 2);
    EXPECT_TRUE(gBotMgr->bots.empty());
}

TEST_F(Play, TheLevelIsWorkedOutFromTheScoreWithinOneToTen) {
    struct Case {
        int32_t score;
        int32_t level;
    };
    const Case cases[] = {
        {999, 1}, {1000, 2}, {3500, 4}, {9999, 10}, {10500, 4}, {0, 4}, {-50, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        SetUp();
        headless::SetClock(1000);
        gLevel = 4;
        gPlayerMgr->players[0].score = c.score;
        headless::RunUpdate();
        EXPECT_EQ(gLevel, c.level);
        // The spawner is told only of a change, and then counts from the current slot of the new level.
        EXPECT_EQ(gBotMgr->lastSlot, c.level == 4 ? 0 : gBotMgr->SpawnSlot(c.level));
    }
}

TEST_F(Play, F12AddsAThousandPointsUpToLevelFive) {
    struct Case {
        int32_t score;
        int32_t levelBefore;
        int32_t scoreAfter;
        int32_t levelAfter;
    };
    const Case cases[] = {
        {0, 1, 1000, 2},
        {4500, 5, 5500, 6},   // the level step of the same update already follows the new score
        {5500, 6, 5500, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        SetUp();
        gPlayerMgr->players[0].score = c.score;
        gLevel = c.levelBefore;
        headless::TapKey(KeyCodeF12);
        headless::RunUpdate();
        EXPECT_EQ(gPlayerMgr->GetScore(gPlayerId), c.scoreAfter);
        EXPECT_EQ(gLevel, c.levelAfter);
    }
}

TEST_F(Play, STogglesTheSoundDuringPlayOnly) {
    headless::TapKey(KeyCodeS);
    headless::RunUpdate();
    EXPECT_FALSE(gSoundMgr->IsEnabled());
    headless::TapKey(KeyCodeS);
    headless::TapKey(KeyCodeS);
    headless::RunUpdate();
    EXPECT_TRUE(gSoundMgr->IsEnabled());

    GameSession::SetUp();   // back on the title menu
    headless::RunUpdate();
    headless::TapKey(KeyCodeS);
    headless::RunUpdate();
    EXPECT_TRUE(gSoundMgr->IsEnabled());
}

TEST_F(Play, EscapeEndsTheGameInTheMiddleOfPlay) {
    headless::KeyDown(KeyCodeControl);
    headless::TapKey(KeyCodeEscape);
    headless::RunUpdate();
    EXPECT_TRUE(headless::QuitRequested());
    EXPECT_TRUE(gEntityMgr->entities.empty());
    EXPECT_TRUE(gBulletMgr->entities.empty());
}

TEST_F(Play, EnemiesComeAtTheLevelsPace) {
    headless::SetClock(1900);   // slot 2 of level 1: the first enemy
    headless::RunUpdate();
    EXPECT_EQ(gBotMgr->bots.size(), 1u);
    EXPECT_EQ(gEntityMgr->entities.size(), 2u);
    headless::SetClock(2849);   // still slot 2
    headless::RunUpdate();
    EXPECT_EQ(gEntityMgr->entities.size(), 2u);
}
