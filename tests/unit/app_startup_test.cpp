// Start-up: what the create handler leaves behind, the seed taken from the date, and the first frames.
#include <array>
#include <vector>

#include "app_session.h"

namespace {

// Checks what a boot sets up and what the first update and frames make of it. The fixture has
// already booted once, so a test that needs another desktop, clock or date resets the backend,
// sets these values and only then runs the create handler, which reads them. Draws takes its
// numbers from the same generator as the game, so each call moves the sequence on, and the place
// of a call among the other steps matters.
std::vector<float> Draws(int32_t count) {
    std::vector<float> draws;
    for (int32_t i = 0; i < count; ++i) {
        draws.push_back(RandomUnit());
    }
    return draws;
}

}  // namespace

TEST_F(GameSession, CreateOpensTheDesktopFullScreenAndSetsEveryGlobal) {
    headless::Reset(800, 600);
    // Differs from the size given to Reset, so the checks below prove that the screen takes the
    // desktop's size.
    headless::SetDesktopSize(1024, 768);
    // 4321 ms is 4 whole seconds, the slot expected of the spawner below.
    headless::SetClock(4321);
    InitGlobals();
    headless::RunCreate();

    EXPECT_EQ(headless::WindowCaption(), "Kelpfrazzle");
    EXPECT_EQ(ScreenWidth(), 1024);
    EXPECT_EQ(ScreenHeight(), 768);
    EXPECT_EQ(Game().state, STATE_INIT);
    EXPECT_EQ(gLevel, 1);
    EXPECT_EQ(gPlayerId, 1);

    // Stops the test here on a null manager, as the checks below dereference them.
    ASSERT_TRUE(gImageMgr && gBackGroundMgr && gSoundMgr && gEntityMgr && gBulletMgr && gBotMgr &&
                gParticleSysMgr && gPlayerMgr && gWeaponTypeMgr);
    // Ships and enemies are kept apart from bullets, so these must be two objects and not one
    // shared.
    EXPECT_NE(gEntityMgr.get(), gBulletMgr.get());
    EXPECT_EQ(gImageMgr->images.size(), 22u);
    EXPECT_EQ(gSoundMgr->sounds.size(), 7u);
    EXPECT_TRUE(gSoundMgr->IsEnabled());
    EXPECT_EQ(gWeaponTypeMgr->types.size(), 5u);
    EXPECT_EQ(gBotMgr->slotsPerSpawn, 2);
    EXPECT_EQ(gBotMgr->lastSlot, 4);   // whole seconds at start-up
    EXPECT_TRUE(gEntityMgr->entities.empty());
    EXPECT_TRUE(gBulletMgr->entities.empty());
    EXPECT_TRUE(gParticleSysMgr->systems.empty());
    EXPECT_TRUE(gBackGroundMgr->tiles.empty());
    ASSERT_EQ(gPlayerMgr->players.size(), 1u);
    EXPECT_EQ(gPlayerMgr->players[0].name, "SinglePlayer");
    EXPECT_EQ(gPlayerMgr->GetScore(gPlayerId), 0);
    EXPECT_EQ(gPlayerMgr->GetLives(gPlayerId), 3);
    EXPECT_TRUE(headless::Output().empty());   // every picture of the generated data loads
}

// The seed is the sum of the date's seven values and is the last thing the start-up does: the run's random
// numbers are exactly those of a generator seeded with that sum.
TEST_F(GameSession, TheRandomSequenceFollowsFromTheSumOfTheDate) {
    struct Case {
        std::array<int32_t, 7> date;
        int32_t sum;
    };
    const Case cases[] = {
        {{2026, 12, 18, 22, 40, 5, 0}, 2123},
        {{2026, 12, 18, 22, 41, 4, 0}, 2123},   // another time, the same sum
        {{2027, 1, 1, 0, 0, 0, 0}, 2029},
        {{2030, 6, 30, 23, 59, 59, 0}, 2207},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sum);
        headless::Reset(800, 600);
        headless::SetLocalDate(c.date);
        InitGlobals();
        headless::RunCreate();
        // Drawn before the reseeding below, which restarts the one generator. A random number used
        // after the seeding in the create handler would shift this run and fail the comparison.
        const std::vector<float> run = Draws(8);
        RandomSeed(c.sum);
        EXPECT_EQ(run, Draws(8));
    }
}

TEST_F(GameSession, TheFirstFrameIsBlackAndTheTitleMenuFollows) {
    // No update has run yet, so the state is still the initial one and the frame holds nothing but
    // the clear.
    headless::RunRender();
    ASSERT_EQ(headless::DrawLog().size(), 1u);
    EXPECT_EQ(headless::DrawLog()[0].kind, headless::DrawCall::Kind::Clear);
    EXPECT_EQ(headless::DrawLog()[0].color, (std::array<float, 3>{0.0f, 0.0f, 0.0f}));

    headless::RunUpdate();
    EXPECT_EQ(Game().state, STATE_TITLE);
    headless::RunRender();
    // The positions are centres, so half the height puts the logo on the bottom edge. The division
    // is of integers: a height of 45 would give 600 - 22 = 578.
    const float logoY = static_cast<float>(600 - gImageMgr->ByKey("zuLatLogo")->FrameHeight() / 2);
    struct Item {
        const char* key;
        float y;
    };
    // Listed in the order of placing, which is also the order of drawing; the loop below compares
    // both by index.
    const Item items[] = {{"gameTitle", 75.0f}, {"startGame", 200.0f}, {"exit", 286.0f}, {"zuLatLogo", logoY}};
    std::vector<headless::DrawCall> images;
    for (const headless::DrawCall& call : headless::DrawLog()) {
        if (call.kind == headless::DrawCall::Kind::Image) {
            images.push_back(call);
        }
    }
    EXPECT_EQ(headless::DrawLog()[0].kind, headless::DrawCall::Kind::Clear);
    // The loop below indexes the four items by the number of images, so a wrong count must stop
    // the test here.
    ASSERT_EQ(images.size(), 4u);
    for (size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(items[i].key);
        EXPECT_EQ(images[i].image, gImageMgr->ByKey(items[i].key).get());
        EXPECT_EQ(images[i].x, 400.0f);
        EXPECT_EQ(images[i].y, items[i].y);
        EXPECT_EQ(gEntityMgr->entities[i]->name, items[i].key);
    }
    EXPECT_TRUE(TextsDrawn().empty());
}
