/*
 * Checks when the spawner places an enemy, what it places and how its bots are tied to entities.
 * The clock is cut into slots whose length shrinks as the level rises, and an enemy is due once
 * the current slot is two past lastSlot. Each spawn takes random draws in a fixed order, so the
 * tests seed the generator, run Update, then seed again and repeat the draws to get the expected
 * values. A bot shares its entity with the entity manager until Kill releases it, after which the
 * bot can be taken again.
 */
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

// Indexed by kind - 1, since kinds run from 1 to 11; kind 10 is therefore the fighter at index 9.
// The order must match the kinds the spawner picks.
constexpr std::array<const char*, 11> kKindKeys = {
    "meteoroid1", "asteroid1", "vesta", "hVirus", "opensuseLg", "redHat",
    "sccm", "windowsCircle", "missle1", "Ship3GreyFighter1", "bactVirusGrn",
};
constexpr int32_t kFighterKind = 10;

// The play field as the spawner sees it: the registries, both entity managers, the player and the spawner,
// made with the clock at 0.
class BotMgrTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        MakePlayFieldManagers();
    }

    // A seed whose second draw of a spawn picks that kind.
    static int32_t SeedForKind(int32_t kind) {
        for (int32_t seed = 1; seed < 100000; ++seed) {
            RandomSeed(seed);
            // The result is dropped, but the draw must be made: a spawn draws its x first, and the
            // kind comes from the second draw.
            RandomUpTo(static_cast<float>(ScreenWidth()));
            // Truncation turns the range from 1 to 12 into whole kinds, so a draw of 3.7 gives
            // kind 3, the vesta.
            if (static_cast<int32_t>(AbsoluteValue(RandomBetween(1.0f, 12.0f))) == kind) {
                return seed;
            }
        }
        ADD_FAILURE() << "no seed picks kind " << kind;
        return 0;
    }

    // Makes a spawn due at the current clock and runs the spawner with the generator at that seed.
    static void SpawnWithSeed(int32_t level, int32_t seed) {
        // Two slots back is exactly the gap that makes a spawn due, whatever the clock says. At
        // 7340 ms on level 1 the slot is 7, so lastSlot becomes 5.
        gBotMgr->lastSlot = gBotMgr->SpawnSlot(level) - 2;
        // Seeded right before Update, so that the spawn's x is the first draw after the seed.
        RandomSeed(seed);
        gBotMgr->Update(level);
    }

    // Steps the clock one millisecond at a time from `from` to `to`, with an update at each, and gives the
    // clock readings at which an enemy was placed.
    static std::vector<int32_t> SpawnTimes(int32_t level, int32_t from, int32_t to) {
        std::vector<int32_t> times;
        for (int32_t ms = from; ms <= to; ++ms) {
            headless::SetClock(ms);
            const size_t before = gEntityMgr->entities.size();
            gBotMgr->Update(level);
            // A spawn is noticed by the growth of the entity list. One that took over a dead
            // entity would leave the size unchanged and be missed, so callers clear the entities
            // first.
            if (gEntityMgr->entities.size() != before) {
                times.push_back(ms);
            }
        }
        return times;
    }

    static int32_t ChannelOf(const std::string& key) {
        for (const CSound& sound : gSoundMgr->sounds) {
            if (sound.key == key) {
                return sound.channel;
            }
        }
        return -1;
    }
};

TEST_F(BotMgrTest, SpawnSlotCountsInSinglePrecision) {
    struct Case {
        int32_t level;
        int32_t ms;
        int32_t slot;
    };
    // The first slot ends at 950 ms on level 1 and at 95 ms on level 10. On level 4 slot 2 begins
    // at 1330 ms, which makes a slot about 665 ms long.
    const Case cases[] = {
        {1, 0, 0},          {1, 949, 0},      {1, 950, 1},         {1, 1900, 2},
        {4, 1329, 1},       {4, 1330, 2},
        // A slot of 664.99994 ms, not 665: by then the count is one slot ahead.
        {4, 13299999, 20000},
        {10, 94, 0},        {10, 95, 1},      {10, 190, 2},
    };
    for (const Case& c : cases) {
        headless::SetClock(c.ms);
        EXPECT_EQ(gBotMgr->SpawnSlot(c.level), c.slot) << "level " << c.level << " at " << c.ms << " ms";
    }
}

TEST_F(BotMgrTest, InitCountsWholeSecondsAndSpawnsEverySecondSlot) {
    headless::SetClock(5300);
    CBotMgr spawner;
    spawner.Init();
    EXPECT_EQ(spawner.lastSlot, 5);
    EXPECT_EQ(spawner.slotsPerSpawn, 2);
    EXPECT_TRUE(spawner.bots.empty());
}

TEST_F(BotMgrTest, PaceFollowsTheLevel) {
    struct Case {
        int32_t level;
        int32_t until;
        std::vector<int32_t> spawns;
    };
    // Enemies come two slots apart: 2 x 950 = 1900 ms on level 1, 2 x 665 = 1330 ms on level 4 and
    // 2 x 95 = 190 ms on level 10.
    const Case cases[] = {
        {1, 7700, {1900, 3800, 5700, 7600}},
        {4, 5400, {1330, 2660, 3990, 5320}},
        {10, 800, {190, 380, 570, 760}},
    };
    for (const Case& c : cases) {
        gEntityMgr->Clear();
        // The clock must go back before SetLevel, which recounts lastSlot from the current time.
        // Left at 7700 ms, level 4 would start from slot 11 and place nothing before slot 13, past
        // the end of the run.
        headless::SetClock(0);
        gBotMgr->SetLevel(c.level);
        EXPECT_EQ(SpawnTimes(c.level, 0, c.until), c.spawns) << "level " << c.level;
    }
}

TEST_F(BotMgrTest, NoSpawnDueLeavesTheGeneratorAlone) {
    headless::SetClock(1899);  // slot 1 at level 1: one slot past the last spawn
    RandomSeed(42);
    gBotMgr->Update(1);
    // If Update had taken a draw, this value would differ from the first one after the same seed.
    const float next = RandomUnit();
    RandomSeed(42);
    EXPECT_EQ(next, RandomUnit());
    EXPECT_TRUE(gEntityMgr->entities.empty());
    EXPECT_TRUE(gBotMgr->bots.empty());
    // An update that places nothing must not move lastSlot, or the gap of two slots would never
    // build up.
    EXPECT_EQ(gBotMgr->lastSlot, 0);

    headless::SetClock(1900);
    gBotMgr->Update(1);
    EXPECT_EQ(gEntityMgr->entities.size(), 1u);
    EXPECT_EQ(gBotMgr->lastSlot, 2);
}

TEST_F(BotMgrTest, NextEnemyAfterARecountComesAtTheSecondSlot) {
    struct Case {
        const char* what;
        bool viaInit;
        int32_t clock;
        int32_t level;
        int32_t firstSpawn;
    };
    // SetLevel counts in slots of the new level: at 3250 ms level 1 is in slot 3, so the next
    // enemy comes at slot 5, 5 x 950 = 4750 ms. Init counts seconds instead: at 20 s lastSlot is
    // 20, so level 1 waits for slot 22 at 20900 ms, while level 10 is already at slot 210 and
    // spawns at once.
    const Case cases[] = {
        {"SetLevel(1) in the middle of slot 3", false, 3250, 1, 4750},
        {"SetLevel(4) in the middle of slot 4", false, 3250, 4, 3990},
        {"SetLevel(10) in the middle of slot 34", false, 3250, 10, 3420},
        {"Init at 20 s, level 1: seconds count as slots", true, 20000, 1, 20900},
        {"Init at 20 s, level 10: due at once", true, 20000, 10, 20000},
    };
    for (const Case& c : cases) {
        gEntityMgr->Clear();
        gBotMgr->lastSlot = 0;  // a spawn would be long due without the recount
        headless::SetClock(c.clock);
        if (c.viaInit) {
            gBotMgr->Init();
        } else {
            gBotMgr->SetLevel(c.level);
        }
        // The 2000 ms window is longer than the widest gap between spawns, 1900 ms on level 1, so
        // at least one enemy must fall inside it.
        const std::vector<int32_t> times = SpawnTimes(c.level, c.clock, c.clock + 2000);
        ASSERT_FALSE(times.empty()) << c.what;
        EXPECT_EQ(times.front(), c.firstSpawn) << c.what;
    }
}

TEST_F(BotMgrTest, EverySpawnDrawsInItsOrderAndPlacesItsKind) {
    headless::SetClock(7340);
    for (int32_t level : {1, 10}) {
        for (int32_t kind = 1; kind <= 11; ++kind) {
            const std::string key = kKindKeys[kind - 1];
            SCOPED_TRACE("level " + std::to_string(level) + ", kind " + key);
            const int32_t seed = SeedForKind(kind);
            // Emptied for each spawn, so that the log checked below holds the sounds of this enemy
            // alone.
            headless::ClearSoundLog();
            SpawnWithSeed(level, seed);
            // The first draw after the spawn. Comparing it with the same position in the replay
            // shows that the spawn took exactly the expected number of draws.
            const float drawAfter = RandomUnit();

            ASSERT_FALSE(gBotMgr->bots.empty());
            const CBot& bot = gBotMgr->bots.back();
            ASSERT_NE(bot.entity, nullptr);
            EXPECT_FALSE(bot.dead);
            const Entity& enemy = *bot.entity;
            // No bot or entity dies in this test, so the newest of both is at the end of its list.
            EXPECT_EQ(bot.entity, gEntityMgr->entities.back());
            EXPECT_EQ(gBotMgr->lastSlot, gBotMgr->SpawnSlot(level));

            RandomSeed(seed);
            // The replay begins here and must keep the spawner's order: x, kind, speed, then the
            // draws that depend on the kind. The x is cut to a whole pixel.
            const float x = static_cast<float>(static_cast<int32_t>(RandomUpTo(static_cast<float>(ScreenWidth()))));
            RandomBetween(1.0f, 12.0f);
            // The upper limit grows with the level: 4.75 on level 1 and 11.5 on level 10.
            const float speed = RandomBetween(0.5f, static_cast<float>(level) * 0.75f + 4.0f);
            EXPECT_EQ(enemy.name, key);
            EXPECT_EQ(enemy.image, gImageMgr->ByKey(key));
            EXPECT_EQ(enemy.speed, speed);
            EXPECT_FALSE(enemy.dead);
            EXPECT_EQ(enemy.ownerId, 0);

            if (kind != kFighterKind) {
                const float spin = RandomBetween(-4.0f, 5.0f);
                const float angle = RandomBetween(0.0f, 360.0f);
                EXPECT_EQ(drawAfter, RandomUnit()) << "five draws";
                EXPECT_EQ(enemy.x, x);
                EXPECT_EQ(enemy.y, -50.0f);
                EXPECT_EQ(enemy.direction, 180.0f);
                EXPECT_EQ(enemy.spin, spin);
                EXPECT_EQ(enemy.angle, angle);
                EXPECT_FALSE(enemy.canShoot);
                EXPECT_EQ(enemy.weaponType, 0);
                EXPECT_EQ(enemy.lastShot, 0);
                EXPECT_TRUE(headless::SoundLog().empty());
                continue;
            }

            const float p = enemy.image->PivotY();
            // The fighter enters from the left, so the x drawn earlier goes unused and its fourth
            // draw is the height. The band starts at the picture's pivot and is 10 pixels deep on
            // level 1 and 100 on level 10.
            const float y = RandomBetween(p, static_cast<float>(level * 10) + p);
            EXPECT_EQ(drawAfter, RandomUnit()) << "four draws";
            EXPECT_EQ(enemy.x, -50.0f);
            EXPECT_EQ(enemy.y, y);
            EXPECT_GE(enemy.y, p);
            EXPECT_LT(enemy.y, p + static_cast<float>(level * 10));
            EXPECT_EQ(enemy.direction, 90.0f);
            EXPECT_EQ(enemy.spin, 0.0f);
            EXPECT_EQ(enemy.angle, 180.0f);
            EXPECT_TRUE(enemy.canShoot);
            EXPECT_EQ(enemy.weaponType, 5);
            EXPECT_EQ(enemy.lastShot, 7);  // whole seconds
            ASSERT_EQ(headless::SoundLog().size(), 1u);
            const headless::SoundEvent& engine = headless::SoundLog().front();
            EXPECT_EQ(engine.kind, headless::SoundEvent::Kind::Play);
            EXPECT_EQ(engine.channel, ChannelOf("ship3"));
            EXPECT_TRUE(engine.loop);
        }
    }
}

TEST_F(BotMgrTest, KillFreesTheBotOfThatVeryEntity) {
    headless::SetClock(5000);
    for (int32_t seed : {1, 2, 3}) {
        SpawnWithSeed(1, seed);
    }
    ASSERT_EQ(gBotMgr->bots.size(), 3u);
    // A copy of the reference, not an alias of the bot's field, because Kill sets that field to
    // null and the entity is needed again below.
    const EntityRef second = gBotMgr->bots[1].entity;

    // An equal copy and an entity no bot refers to (the ship) free nothing.
    gBotMgr->Kill(std::make_shared<Entity>(*second));
    gBotMgr->Kill(gEntityMgr->Add(gImageMgr->ByKey("spaceship2"), "spaceship2", 400.0f, 550.0f));
    EXPECT_EQ(gBotMgr->FindFree(), nullptr);

    gBotMgr->Kill(second);
    EXPECT_TRUE(gBotMgr->bots[1].dead);
    EXPECT_EQ(gBotMgr->bots[1].entity, nullptr);
    // Killing the same entity twice finds no bot the second time and must not free one of its
    // neighbours.
    gBotMgr->Kill(second);
    EXPECT_FALSE(gBotMgr->bots[0].dead);
    EXPECT_FALSE(gBotMgr->bots[2].dead);
    EXPECT_EQ(gBotMgr->FindFree(), &gBotMgr->bots[1]);

    // The freed bot is taken before the list grows.
    SpawnWithSeed(1, 4);
    ASSERT_EQ(gBotMgr->bots.size(), 3u);
    EXPECT_FALSE(gBotMgr->bots[1].dead);
    EXPECT_EQ(gBotMgr->bots[1].entity, gEntityMgr->entities.back());
    SpawnWithSeed(1, 5);
    EXPECT_EQ(gBotMgr->bots.size(), 4u);
}

TEST_F(BotMgrTest, KillFreesTheFirstOfTwoBotsSharingAReusedEntity) {
    headless::SetClock(5000);
    SpawnWithSeed(1, 1);
    gBotMgr->bots[0].entity->dead = true;  // it left the screen: its bot keeps the reference
    // The first bot is not free, so the list grows, but the dead entity is reused. Both bots now
    // hold the same entity, as the assertions below confirm.
    SpawnWithSeed(1, 2);
    ASSERT_EQ(gBotMgr->bots.size(), 2u);
    const EntityRef shared = gBotMgr->bots[1].entity;
    ASSERT_EQ(gBotMgr->bots[0].entity, shared);

    gBotMgr->Kill(shared);
    EXPECT_TRUE(gBotMgr->bots[0].dead);
    EXPECT_FALSE(gBotMgr->bots[1].dead);
    // The first Kill stopped at the first match and cleared its reference, so the second call
    // reaches the other bot.
    gBotMgr->Kill(shared);
    EXPECT_TRUE(gBotMgr->bots[1].dead);
}

TEST_F(BotMgrTest, EnemiesWithoutPicturesArePlacedWithoutCrashing) {
    DataFolderWithout folder({"germs/bacteriaTS.jpg", "germs/Ship3GreyFighter1.png"});
    ReloadImagesFrom(folder.Path());
    MakePlayFieldManagers();
    headless::SetClock(7340);

    // Kind 3 is the vesta, one of the kinds whose picture is left out of this folder.
    SpawnWithSeed(10, SeedForKind(3));
    const Entity& vesta = *gBotMgr->bots.back().entity;
    EXPECT_EQ(vesta.image, nullptr);
    EXPECT_EQ(vesta.name, "vesta");

    // Without a picture the fighter's band starts at 0.
    const int32_t seed = SeedForKind(kFighterKind);
    SpawnWithSeed(10, seed);
    const Entity& fighter = *gBotMgr->bots.back().entity;
    EXPECT_EQ(fighter.image, nullptr);
    EXPECT_EQ(fighter.name, "Ship3GreyFighter1");
    RandomSeed(seed);
    RandomUpTo(static_cast<float>(ScreenWidth()));
    RandomBetween(1.0f, 12.0f);
    // 11.5 is the top speed on level 10, 10 x 0.75 + 4. This third draw is dropped to reach the
    // fourth, the fighter's height.
    RandomBetween(0.5f, 11.5f);
    EXPECT_EQ(fighter.y, RandomBetween(0.0f, 100.0f));
}

}  // namespace
