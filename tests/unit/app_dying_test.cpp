// Losing the ship: dying until the bursts are over, the respawn, game over and the restart.
#include "app_session.h"

namespace {

class Dying : public GameSession {
protected:
    void SetUp() override {
        GameSession::SetUp();
        headless::SetClock(500);
        StartGame();
        headless::ClearSoundLog();
    }

    // An enemy placed on the ship destroys it at the next update.
    static void LoseShip() {
        ASSERT_NE(gEntityMgr->player, nullptr);
        const EntityRef ship = gEntityMgr->player;
        gEntityMgr->Add(gImageMgr->ByKey("hVirus"), "hVirus", ship->x, ship->y);
        headless::RunUpdate();
        ASSERT_EQ(Game().state, STATE_DYING);
    }

    // Runs the dying state to its end; every update but the last still had a burst going.
    static void DieOut() {
        for (int32_t i = 0; i < 200 && Game().state == STATE_DYING; ++i) {
            headless::RunUpdate();
            if (Game().state == STATE_DYING) {
                ASSERT_NE(gParticleSysMgr->ActiveCount(), 0);
            }
        }
        ASSERT_NE(Game().state, STATE_DYING);
        EXPECT_EQ(gParticleSysMgr->ActiveCount(), 0);
    }
};

}  // namespace

TEST_F(Dying, TheShipLostPlaysTheExplosionAndDyingLastsUntilTheBurstsAreOver) {
    LoseShip();
    EXPECT_EQ(PlaysOf("playerExplode"), 1);
    EXPECT_EQ(gEntityMgr->player, nullptr);
    EXPECT_NE(gParticleSysMgr->ActiveCount(), 0);

    // While dying no key but Escape does anything.
    headless::KeyDown(KeyCodeControl);
    headless::KeyDown(KeyCodeLeft);
    headless::TapKey(KeyCodeF12);
    headless::TapKey(KeyCodeS);
    headless::SetClock(5000);   // enemies would be due, but none comes while dying
    headless::RunUpdate();
    headless::KeyUp(KeyCodeControl);
    headless::KeyUp(KeyCodeLeft);
    EXPECT_TRUE(gBulletMgr->entities.empty());
    EXPECT_EQ(gPlayerMgr->GetScore(gPlayerId), 0);
    EXPECT_TRUE(gSoundMgr->IsEnabled());
    EXPECT_TRUE(gBotMgr->bots.empty());
    EXPECT_EQ(gPlayerMgr->GetLives(gPlayerId), 3);

    DieOut();
    EXPECT_EQ(Game().state, STATE_PLAYING);
    EXPECT_EQ(gPlayerMgr->GetLives(gPlayerId), 2);
    EXPECT_EQ(gPlayerMgr->GetScore(gPlayerId), -100);
    // An empty play field with a new ship at the bottom centre.
    ASSERT_EQ(gEntityMgr->entities.size(), 1u);
    EXPECT_EQ(gEntityMgr->player, gEntityMgr->entities[0]);
    EXPECT_EQ(gEntityMgr->player->x, 400.0f);
    EXPECT_TRUE(gBulletMgr->entities.empty());
    EXPECT_FALSE(gBackGroundMgr->tiles.empty());   // the background is not touched
}

TEST_F(Dying, TheLastLifeLostShowsGameOverAndALeftClickRestartsAtLevelOne) {
    for (int32_t life = 0; life < 3; ++life) {
        LoseShip();
        DieOut();
    }
    EXPECT_EQ(Game().state, STATE_GAME_OVER);
    EXPECT_EQ(gPlayerMgr->GetLives(gPlayerId), 0);
    EXPECT_EQ(gPlayerMgr->GetScore(gPlayerId), -300);

    gLevel = 7;   // as if the game had reached it
    headless::ClickButton(KeyCodeMouseRight);
    headless::RunUpdate();
    EXPECT_EQ(Game().state, STATE_GAME_OVER);

    // At 1.5 s an enemy of level 7 comes in slot 3 just before the click; told of level 1, the spawner then
    // counts from slot 1 of level 1's pace.
    headless::SetClock(1500);
    headless::SetPointer(13.0f, 17.0f);   // anywhere
    headless::ClickButton(KeyCodeMouseLeft);
    headless::RunUpdate();
    EXPECT_EQ(Game().state, STATE_INIT);
    EXPECT_EQ(gLevel, 1);
    EXPECT_EQ(gBotMgr->SpawnSlot(7), 3);
    EXPECT_EQ(gBotMgr->lastSlot, 1);
    EXPECT_EQ(gPlayerMgr->GetScore(gPlayerId), 0);
    EXPECT_EQ(gPlayerMgr->GetLives(gPlayerId), 3);
    EXPECT_TRUE(gEntityMgr->entities.empty());
    EXPECT_TRUE(gBulletMgr->entities.empty());
    EXPECT_TRUE(gBackGroundMgr->tiles.empty());

    headless::RunUpdate();
    EXPECT_EQ(Game().state, STATE_TITLE);
    EXPECT_EQ(gEntityMgr->entities.size(), 4u);
    StartGame();
    EXPECT_EQ(gLevel, 1);
    EXPECT_NE(gEntityMgr->player, nullptr);
    EXPECT_FALSE(gBackGroundMgr->tiles.empty());
}

TEST_F(Dying, EnemiesKeepComingOnTheGameOverScreen) {
    for (int32_t life = 0; life < 3; ++life) {
        LoseShip();
        DieOut();
    }
    ASSERT_EQ(Game().state, STATE_GAME_OVER);
    EXPECT_TRUE(gBotMgr->bots.empty());
    headless::SetClock(60000);
    headless::RunUpdate();
    EXPECT_EQ(gBotMgr->bots.size(), 1u);
    EXPECT_EQ(Game().state, STATE_GAME_OVER);
}
