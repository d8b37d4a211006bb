/*
 * Runs single updates of the play field and checks what they leave behind: positions, dead marks,
 * scores, bursts, bots and sounds. Ships and enemies live in gEntityMgr and bullets in gBulletMgr,
 * both managers of the same kind. Update moves the entities of one list, removes those out of
 * bounds and lets fighters shoot, while CheckHits sets a bullet list against the manager's own
 * entities. Much depends on list order, so the order in which a test places its entities is part
 * of the test. Clock and generator are set by hand, which makes firing times and random draws
 * repeatable.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

// A play field in the middle of a game: the registries and every manager made, the player "SinglePlayer"
// current, level 1, the clock at 10 s, and the generator seeded.
class EntityUpdateTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        MakePlayFieldManagers();
        // Shots are timed in ticks of 10 ms, so 10000 ms is tick 1000. A newly added entity has
        // lastShot 0, which leaves its gate wide open at this time.
        headless::SetClock(10000);
        RandomSeed(1234);
    }

    // The key serves as both picture key and name. When the picture is missing the entity is still
    // made, and keeps the name.
    static EntityRef Place(CEntityMgr& mgr, const std::string& key, float x, float y) {
        return mgr.Add(gImageMgr->ByKey(key), key, x, y);
    }
    static EntityRef PlaceEnemy(const std::string& key, float x, float y) { return Place(*gEntityMgr, key, x, y); }

    // The player's ship as the level set-up places it.
    static EntityRef PlaceShip(float x, float y) {
        EntityRef ship = PlaceEnemy("spaceship2", x, y);
        // The owner tells the ship's own bullets from those of others, and the manager's player
        // reference is how touches and escape costs find the ship. Both must be set for the ship
        // to behave as one.
        ship->ownerId = gPlayerId;
        ship->weaponType = 4;
        gEntityMgr->player = ship;
        return ship;
    }

    // Speed is left at 0 and lastShot at 0: the fighter stays where it is put unless a test gives
    // it speed, and it shoots in the first update.
    static EntityRef PlaceFighter(float x, float y) {
        EntityRef fighter = PlaceEnemy("Ship3GreyFighter1", x, y);
        fighter->direction = 90.0f;
        fighter->canShoot = true;
        fighter->weaponType = 5;
        return fighter;
    }

    // An enemy's bullet gets owner 0, the same as an enemy placed without an owner. The bullet has
    // no speed, so it waits where it is put until CheckHits is called.
    static EntityRef PlaceBullet(bool players, float x, float y) {
        EntityRef bullet = players ? Place(*gBulletMgr, "bullet4", x, y) : Place(*gBulletMgr, "Bullet5", x, y);
        bullet->ownerId = players ? gPlayerId : 0;
        return bullet;
    }

    static int32_t Score() { return gPlayerMgr->GetScore(gPlayerId); }
    static int32_t WidthOf(const std::string& key) { return FrameWidthOf(gImageMgr->ByKey(key)); }
    static int32_t HeightOf(const std::string& key) { return FrameHeightOf(gImageMgr->ByKey(key)); }

    // Gives -1 for a key that is not registered.
    static int32_t ChannelOf(const std::string& key) {
        for (const CSound& sound : gSoundMgr->sounds) {
            if (sound.key == key) {
                return sound.channel;
            }
        }
        return -1;
    }

    // The sound log read back by key: "play ship3Exp", "stop ship3", ...
    static std::vector<std::string> SoundsHeard() {
        // Events carry only a channel, so the key is looked up from the registry. A channel that
        // belongs to no sound stays readable as "channel N" instead of being dropped, and the
        // order of events is kept.
        std::vector<std::string> heard;
        for (const headless::SoundEvent& event : headless::SoundLog()) {
            std::string key = "channel " + std::to_string(event.channel);
            for (const CSound& sound : gSoundMgr->sounds) {
                if (sound.channel == event.channel) {
                    key = sound.key;
                }
            }
            heard.push_back((event.kind == headless::SoundEvent::Kind::Play ? "play " : "stop ") + key);
        }
        return heard;
    }

    // A seed with which the draw of Int(RandomBetween(1, 3)) gives n.
    static int32_t SeedForDebris(int32_t n) {
        for (int32_t seed = 1; seed < 1000; ++seed) {
            RandomSeed(seed);
            if (static_cast<int32_t>(RandomBetween(1.0f, 3.0f)) == n) {
                // Trying the seed has used up its first draw, so the generator is seeded again.
                // The code under test must then make the debris draw before any other, or it gets
                // a different number.
                RandomSeed(seed);
                return seed;
            }
        }
        ADD_FAILURE() << "no seed draws " << n;
        return 0;
    }
};

TEST_F(EntityUpdateTest, FireGateFollowsWeaponTypeAndLevel) {
    struct Case {
        int32_t weaponType;
        int32_t level;
        int32_t delay;
    };
    // Each level above the first takes 3 ticks off, down to a floor of 10. For type 4 that is 40 -
    // 4 * 3 = 28 at level 5 and 40 - 9 * 3 = 13 at level 10; for type 5 it is 60 - 27 = 33.
    const Case cases[] = {
        {4, 1, 40}, {4, 5, 28}, {4, 10, 13},  // the player's ship
        {5, 1, 60}, {5, 10, 33},              // the fighter
        {1, 1, 10}, {1, 10, 10},              // a type of delay 0 meets the floor
        {0, 1, 10}, {0, 10, 10},              // no type: 10, less the levels, then the floor
    };
    const EntityRef ship = PlaceShip(400.0f, 550.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE("weapon type " + std::to_string(c.weaponType) + ", level " + std::to_string(c.level));
        gBulletMgr->Clear();
        gLevel = c.level;
        ship->weaponType = c.weaponType;
        ship->lastShot = 500;

        // The last millisecond before the gate opens. With a delay of 40 it is 5399 ms, which is
        // tick 539 and so 39 ticks after the last shot. A refused shot must also leave lastShot
        // alone, or holding fire down would keep pushing the gate back.
        headless::SetClock((500 + c.delay - 1) * 10 + 9);
        gEntityMgr->Fire(ship);
        EXPECT_TRUE(gBulletMgr->entities.empty());
        EXPECT_EQ(ship->lastShot, 500);

        headless::SetClock((500 + c.delay) * 10);
        // At 5400 ms the same gate opens. The second call falls in the same tick and is refused,
        // because the first has already moved lastShot on.
        gEntityMgr->Fire(ship);
        gEntityMgr->Fire(ship);
        EXPECT_EQ(gBulletMgr->entities.size(), 1u);
        EXPECT_EQ(ship->lastShot, 500 + c.delay);
    }
}

TEST_F(EntityUpdateTest, ThePlayersBulletFliesUpSilentlyFromTheShip) {
    const EntityRef ship = PlaceShip(300.0f, 500.0f);
    gEntityMgr->Fire(ship);
    ASSERT_EQ(gBulletMgr->entities.size(), 1u);
    const EntityRef bullet = gBulletMgr->entities[0];
    EXPECT_EQ(bullet->image, gImageMgr->ByKey("bullet4"));
    EXPECT_EQ(bullet->name, "playerBullet");
    EXPECT_EQ(bullet->x, 300.0f);
    EXPECT_EQ(bullet->y, 500.0f);
    EXPECT_EQ(bullet->direction, 0.0f);
    EXPECT_EQ(bullet->speed, 8.0f);
    EXPECT_EQ(bullet->angle, 0.0f);
    EXPECT_EQ(bullet->spin, 0.0f);
    EXPECT_EQ(bullet->ownerId, gPlayerId);
    EXPECT_FALSE(bullet->canShoot);
    EXPECT_TRUE(headless::SoundLog().empty());

    // Only the bullet manager's pass may move the bullet: one step of 8 takes it from 500 to 492.
    gEntityMgr->Update();
    gBulletMgr->Update();
    EXPECT_EQ(bullet->y, 492.0f);
}

TEST_F(EntityUpdateTest, AnEnemyBulletFallsSpinningWithAZap) {
    gLevel = 3;
    const EntityRef shooter = PlaceFighter(123.0f, 45.0f);
    // Seeded just before the shot, so that the same two draws can be repeated below. The check
    // therefore fixes their order too: first the angle, then the spin.
    RandomSeed(9);
    gEntityMgr->Fire(shooter);
    ASSERT_EQ(gBulletMgr->entities.size(), 1u);
    const EntityRef bullet = gBulletMgr->entities[0];

    RandomSeed(9);
    const float angle = RandomBetween(0.0f, 360.0f);
    const float spin = RandomBetween(-4.0f, 5.0f);
    EXPECT_EQ(bullet->image, gImageMgr->ByKey("Bullet5"));
    EXPECT_EQ(bullet->name, "Ship3GreyFighter1Bullet");
    EXPECT_EQ(bullet->x, 123.0f);
    EXPECT_EQ(bullet->y, 45.0f);
    EXPECT_EQ(bullet->direction, 180.0f);
    EXPECT_EQ(bullet->angle, angle);
    EXPECT_EQ(bullet->spin, spin);
    EXPECT_EQ(bullet->speed, 9.0f);
    EXPECT_EQ(bullet->ownerId, 0);
    EXPECT_EQ(SoundsHeard(), std::vector<std::string>{"play ship3shoot"});
}

// The bound lies one whole frame beyond the screen on each side, and lying exactly on it is still
// allowed. On the left the enemy goes from -w + 1 to -w and stays, then to -w - 1 and is removed.
TEST_F(EntityUpdateTest, OnABoundAnEntityStaysAndOneStepBeyondItGoes) {
    const float w = static_cast<float>(WidthOf("vesta"));
    const float h = static_cast<float>(HeightOf("vesta"));
    const float sw = static_cast<float>(ScreenWidth());
    const float sh = static_cast<float>(ScreenHeight());
    struct Case {
        const char* edge;
        float direction;
        float x;
        float y;
    };
    // Each starts one step short of its bound.
    const Case cases[] = {
        {"left", 270.0f, -w + 1.0f, 300.0f},
        {"right", 90.0f, sw + w - 1.0f, 300.0f},
        {"top", 0.0f, 400.0f, -h + 1.0f},
        {"bottom", 180.0f, 400.0f, sh + h - 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edge);
        gEntityMgr->Clear();
        const EntityRef enemy = PlaceEnemy("vesta", c.x, c.y);
        enemy->direction = c.direction;
        enemy->speed = 1.0f;
        gEntityMgr->Update();
        EXPECT_FALSE(enemy->dead);
        gEntityMgr->Update();
        EXPECT_TRUE(enemy->dead);
    }
}

TEST_F(EntityUpdateTest, AnOddDirectionTurnsButNeverMoves) {
    const EntityRef drifter = PlaceEnemy("vesta", 100.0f, 100.0f);
    drifter->direction = 45.0f;
    drifter->speed = 5.0f;
    drifter->spin = 200.0f;
    // Two updates of spin 200 add up to 400, while a speed of 5 changes nothing, since 45 is not
    // one of the four directions that move.
    gEntityMgr->Update();
    gEntityMgr->Update();
    EXPECT_EQ(drifter->x, 100.0f);
    EXPECT_EQ(drifter->y, 100.0f);
    EXPECT_EQ(drifter->angle, 400.0f);  // never brought back into 0 to 360
    EXPECT_FALSE(drifter->dead);

    // The bounds are checked whatever the direction, so an entity that cannot move is still
    // removed when it lies outside.
    const EntityRef outside = PlaceEnemy("vesta", static_cast<float>(-WidthOf("vesta")) - 1.0f, 100.0f);
    outside->direction = 45.0f;
    gEntityMgr->Update();
    EXPECT_TRUE(outside->dead);
}

TEST_F(EntityUpdateTest, AnEscapingEnemyCostsHalfItsPointsTruncated) {
    struct Case {
        const char* key;
        int32_t cost;
        float direction;
    };
    // Half the points, rounded down: vesta is worth 5 and costs 2, hVirus is worth 15 and costs 7.
    const Case cases[] = {
        {"vesta", 2, 180.0f}, {"asteroid1", 5, 270.0f}, {"hVirus", 7, 90.0f},
        {"missle1", 10, 0.0f}, {"Ship3GreyFighter1", 25, 90.0f},
    };
    // The cost is charged only while there is a ship; the next test covers its absence.
    PlaceShip(400.0f, 550.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        gPlayerMgr->players[0].score = 100;
        const float w = static_cast<float>(WidthOf(c.key));
        const float h = static_cast<float>(HeightOf(c.key));
        float x = 400.0f;
        float y = 300.0f;
        // The enemy starts one pixel past the bound on the side it is heading for. It has no
        // speed, so it is the bounds check of this one update that removes it.
        if (c.direction == 270.0f) x = -w - 1.0f;
        if (c.direction == 90.0f) x = static_cast<float>(ScreenWidth()) + w + 1.0f;
        if (c.direction == 0.0f) y = -h - 1.0f;
        if (c.direction == 180.0f) y = static_cast<float>(ScreenHeight()) + h + 1.0f;
        const EntityRef enemy = PlaceEnemy(c.key, x, y);
        enemy->direction = c.direction;
        gEntityMgr->Update();
        EXPECT_TRUE(enemy->dead);
        EXPECT_EQ(Score(), 100 - c.cost);
    }
}

TEST_F(EntityUpdateTest, EscapesCostNothingWithoutAShipOrFromTheBulletList) {
    // Starting above zero makes a deduction visible. With a ship on the field this missle1 would
    // cost 10.
    gPlayerMgr->players[0].score = 100;
    const EntityRef enemy = PlaceEnemy("missle1", 400.0f, static_cast<float>(ScreenHeight() + HeightOf("missle1") + 1));
    gEntityMgr->Update();
    EXPECT_TRUE(enemy->dead);

    const EntityRef bullet = PlaceBullet(true, 400.0f, static_cast<float>(-HeightOf("bullet4") - 1));
    gBulletMgr->Update();
    EXPECT_TRUE(bullet->dead);
    EXPECT_EQ(Score(), 100);
}

TEST_F(EntityUpdateTest, AFighterLeavingSilencesEveryEngineAndStillFires) {
    gSoundMgr->Play("ship3", true);
    // Exactly on the bound, so the step of 3 carries the fighter over it in this update.
    const float edge = static_cast<float>(ScreenWidth() + WidthOf("Ship3GreyFighter1"));
    const EntityRef leaving = PlaceFighter(edge, 40.0f);
    leaving->speed = 3.0f;
    const EntityRef staying = PlaceFighter(200.0f, 60.0f);
    staying->speed = 3.0f;
    // Tick 1000 is the present, so this fighter cannot shoot and the one shot below must come from
    // the one that leaves.
    staying->lastShot = 1000;  // its gate is closed
    headless::ClearSoundLog();

    gEntityMgr->Update();
    EXPECT_TRUE(leaving->dead);
    EXPECT_FALSE(staying->dead);
    // The engine sound has one channel for all fighters, so the one leaving stops it although the
    // other is still there. The stop comes before the shot, which is still fired by a fighter
    // already marked dead, from its position after the step.
    EXPECT_EQ(SoundsHeard(), (std::vector<std::string>{"stop ship3", "play ship3shoot"}));
    EXPECT_FALSE(headless::ChannelPlaying(ChannelOf("ship3")));
    ASSERT_EQ(gBulletMgr->entities.size(), 1u);
    EXPECT_EQ(gBulletMgr->entities[0]->x, edge + 3.0f);  // beyond the edge
    EXPECT_EQ(leaving->lastShot, 1000);
}

TEST_F(EntityUpdateTest, AFighterFreshFromTheSpawnerFiresInItsFirstUpdate) {
    headless::SetClock(7340);
    for (int32_t seed = 1;; ++seed) {  // the first seed whose spawn is the fighter
        // Puts the spawner behind the current slot again on each round, so that it is due however
        // many seeds are tried. The loop has no upper limit and relies on some seed giving a
        // fighter.
        gBotMgr->lastSlot = gBotMgr->SpawnSlot(1) - 2;
        RandomSeed(seed);
        gBotMgr->Update(1);
        // Reading the last entity requires that the update really spawned one, and the Clear below
        // makes sure that it belongs to this round.
        if (gEntityMgr->entities.back()->canShoot) {
            break;
        }
        gEntityMgr->Clear();
    }
    const EntityRef fighter = gEntityMgr->entities.back();
    headless::ClearSoundLog();

    gEntityMgr->Update();
    ASSERT_EQ(gBulletMgr->entities.size(), 1u);
    EXPECT_EQ(gBulletMgr->entities[0]->x, fighter->x);
    // The fighter comes in from beyond the left edge and shoots before it can be seen: at tick 734
    // its lastShot of 0 is long past the delay of 60.
    EXPECT_LT(fighter->x, 0.0f);
    EXPECT_EQ(gBulletMgr->entities[0]->y, fighter->y);
    EXPECT_EQ(SoundsHeard(), std::vector<std::string>{"play ship3shoot"});
}

// The entities are handled in list order. The first enemy takes the ship away, so the second finds
// nothing to touch and makes no second burst, and the last one leaves without a cost. A touch is
// silent and spares the enemy, unlike a hit by a bullet.
TEST_F(EntityUpdateTest, AnEnemyTouchingTheShipDestroysItAndFliesOn) {
    const EntityRef ship = PlaceShip(400.0f, 550.0f);
    const EntityRef first = PlaceEnemy("hVirus", 400.0f, 550.0f);
    const EntityRef second = PlaceEnemy("hVirus", 400.0f, 550.0f);
    const float belowScreen = static_cast<float>(ScreenHeight() + HeightOf("hVirus") + 1);
    const EntityRef escaping = PlaceEnemy("hVirus", 400.0f, belowScreen);

    gEntityMgr->Update();
    EXPECT_TRUE(ship->dead);
    EXPECT_EQ(gEntityMgr->player, nullptr);
    EXPECT_FALSE(first->dead);
    EXPECT_FALSE(second->dead);
    EXPECT_TRUE(escaping->dead);
    EXPECT_EQ(Score(), 0);  // the ship was gone when the last one left
    EXPECT_TRUE(headless::SoundLog().empty());
    ASSERT_EQ(gParticleSysMgr->systems.size(), 1u);  // the second enemy found no ship to touch
    const CParticleSystem& burst = gParticleSysMgr->systems[0];
    EXPECT_EQ(burst.type, 1);
    EXPECT_EQ(burst.image, ship->image);
    EXPECT_EQ(burst.x, 400.0f);
    EXPECT_EQ(burst.y, 550.0f);
}

// Both share one point, so their boxes overlap. The ship survives because leaving the screen is
// settled before touching is tested, and an enemy that has left is not tested any more.
TEST_F(EntityUpdateTest, AnEnemyLeavingTheScreenTouchesNothingOnItsWayOut) {
    const float belowScreen = static_cast<float>(ScreenHeight() + HeightOf("hVirus") + 1);
    const EntityRef enemy = PlaceEnemy("hVirus", 400.0f, belowScreen);
    const EntityRef ship = PlaceShip(400.0f, belowScreen);
    gEntityMgr->Update();
    EXPECT_TRUE(enemy->dead);
    EXPECT_EQ(gEntityMgr->player, ship);
    EXPECT_TRUE(gParticleSysMgr->systems.empty());
}

TEST_F(EntityUpdateTest, ABulletDestroysOnlyTheFirstEnemyItOverlaps) {
    const EntityRef front = PlaceEnemy("hVirus", 300.0f, 200.0f);
    const EntityRef behind = PlaceEnemy("hVirus", 300.0f, 200.0f);
    const EntityRef bullet = PlaceBullet(true, 300.0f, 200.0f);
    gEntityMgr->CheckHits(gBulletMgr->entities);
    EXPECT_TRUE(bullet->dead);
    EXPECT_TRUE(front->dead);
    EXPECT_FALSE(behind->dead);
    EXPECT_EQ(Score(), 15);
}

// The target takes the first bullet and both are spent; the second bullet passes the dead target
// and takes the vesta. The spare finds no live enemy left, and the score is 15 + 5.
TEST_F(EntityUpdateTest, AnEnemyFallsToTheFirstBulletAndTheSecondFliesOn) {
    const EntityRef target = PlaceEnemy("hVirus", 300.0f, 200.0f);
    const EntityRef first = PlaceBullet(true, 300.0f, 200.0f);
    const EntityRef second = PlaceBullet(true, 300.0f, 200.0f);
    const EntityRef spare = PlaceBullet(true, 300.0f, 200.0f);
    const EntityRef another = PlaceEnemy("vesta", 300.0f, 200.0f);  // later in the list than target
    gEntityMgr->CheckHits(gBulletMgr->entities);
    EXPECT_TRUE(target->dead);
    EXPECT_TRUE(first->dead);
    EXPECT_TRUE(another->dead);
    EXPECT_TRUE(second->dead);
    EXPECT_FALSE(spare->dead);
    EXPECT_EQ(Score(), 15 + 5);
}

TEST_F(EntityUpdateTest, AHitSoundsBurstsScoresAndFreesTheBot) {
    struct Case {
        const char* key;
        std::vector<std::string> sounds;
        int32_t burstType;
        const char* debris;  // the image of a type-2 burst
    };
    // The fighter's engine is stopped before its two explosion sounds. Asteroids and meteoroids
    // burst into debris, whose picture is drawn at random; the others burst with their own
    // picture.
    const Case cases[] = {
        {"Ship3GreyFighter1", {"stop ship3", "play ship3Exp", "play asteroidExp"}, 1, nullptr},
        {"asteroid1", {"play asteroidExp"}, 2, "particle1"},
        {"meteoroid1", {"play asteroidExp"}, 2, "particle2"},
        {"asteroid1", {"play asteroidExp"}, 2, "particle2"},
        {"windowsCircle", {"play windowsExp"}, 1, nullptr},
        {"vesta", {"play asteroidExp"}, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.debris ? std::string(" with ") + c.debris : ""));
        gEntityMgr->Clear();
        gBulletMgr->Clear();
        gParticleSysMgr->systems.clear();
        gPlayerMgr->players[0].score = 0;
        headless::ClearSoundLog();
        const EntityRef enemy = PlaceEnemy(c.key, 250.0f, 150.0f);
        // Bots pile up from case to case, so the last one is always the current enemy's.
        gBotMgr->bots.push_back(CBot{enemy, false});
        PlaceBullet(true, 250.0f, 150.0f);
        if (c.debris) {
            // Seeded after everything has been placed, so that the debris draw comes first.
            SeedForDebris(std::string(c.debris) == "particle1" ? 1 : 2);
        }

        gEntityMgr->CheckHits(gBulletMgr->entities);
        EXPECT_TRUE(enemy->dead);
        EXPECT_EQ(SoundsHeard(), c.sounds);
        ASSERT_EQ(gParticleSysMgr->systems.size(), 1u);
        const CParticleSystem& burst = gParticleSysMgr->systems[0];
        EXPECT_EQ(burst.type, c.burstType);
        EXPECT_EQ(burst.image, c.debris ? gImageMgr->ByKey(c.debris) : enemy->image);
        EXPECT_EQ(burst.x, 250.0f);
        EXPECT_EQ(burst.y, 150.0f);
        EXPECT_EQ(Score(), gImageMgr->PointsOf(enemy->image));
        EXPECT_TRUE(gBotMgr->bots.back().dead);
        // The bot must let go of the entity, since the manager may give the dead record to the
        // next one added.
        EXPECT_EQ(gBotMgr->bots.back().entity, nullptr);
    }
}

// The escort stands on the same spot and comes first in the list, yet the bullet passes it, as
// both have owner 0. The ship's owner differs, so the bullet is spent on it.
TEST_F(EntityUpdateTest, AnEnemyBulletDestroysTheShipAndPassesTheEnemies) {
    const EntityRef escort = PlaceEnemy("hVirus", 400.0f, 550.0f);
    const EntityRef ship = PlaceShip(400.0f, 550.0f);
    const EntityRef bullet = PlaceBullet(false, 400.0f, 550.0f);
    gEntityMgr->CheckHits(gBulletMgr->entities);
    EXPECT_FALSE(escort->dead);
    EXPECT_TRUE(ship->dead);
    EXPECT_TRUE(bullet->dead);
    EXPECT_EQ(gEntityMgr->player, nullptr);
    EXPECT_EQ(Score(), 0);
    EXPECT_EQ(SoundsHeard(), std::vector<std::string>{"play asteroidExp"});
    ASSERT_EQ(gParticleSysMgr->systems.size(), 1u);
    EXPECT_EQ(gParticleSysMgr->systems[0].type, 1);
    EXPECT_EQ(gParticleSysMgr->systems[0].image, ship->image);
}

TEST_F(EntityUpdateTest, NothingIsHitWithoutALiveBulletOfAnotherOwner) {
    const EntityRef ship = PlaceShip(400.0f, 550.0f);
    const EntityRef enemy = PlaceEnemy("hVirus", 400.0f, 550.0f);
    enemy->dead = true;
    PlaceBullet(true, 400.0f, 550.0f);  // over its own ship and a dead enemy

    // A bullet that left the screen in this update's bullet pass, over an enemy out there.
    const float top = static_cast<float>(-HeightOf("bullet4"));
    // Placed on the upper bound itself, so a step of 8 takes it out and marks it dead. The lurker
    // waits exactly where it ends up, which leaves the dead mark as the only thing that prevents a
    // hit.
    const EntityRef gone = PlaceBullet(true, 100.0f, top);
    gone->speed = 8.0f;
    const EntityRef lurker = PlaceEnemy("hVirus", 100.0f, top - 8.0f);
    gBulletMgr->Update();
    ASSERT_TRUE(gone->dead);

    gEntityMgr->CheckHits(gBulletMgr->entities);
    // No bullets at all, and then a manager without entities: neither may change anything.
    gEntityMgr->CheckHits({});
    CEntityMgr().CheckHits(gBulletMgr->entities);
    EXPECT_FALSE(ship->dead);
    EXPECT_FALSE(lurker->dead);
    EXPECT_FALSE(gBulletMgr->entities[0]->dead);
    EXPECT_TRUE(headless::SoundLog().empty());
    EXPECT_TRUE(gParticleSysMgr->systems.empty());
}

// With a size of 0 x 0 the bound falls on the screen edge itself: a centre at 0 stays and one at
// -1 goes. The bullet lying over the first ghost does not hit it.
TEST_F(EntityUpdateTest, EntitiesWithoutPicturesLeaveAsSoonAsTheirCentreIsOff) {
    const EntityRef onScreen = gEntityMgr->Add(nullptr, "ghost", 0.0f, 300.0f);
    const EntityRef offScreen = gEntityMgr->Add(nullptr, "ghost", -1.0f, 300.0f);
    PlaceBullet(true, 0.0f, 300.0f);
    gEntityMgr->Update();
    gEntityMgr->CheckHits(gBulletMgr->entities);
    EXPECT_FALSE(onScreen->dead);
    EXPECT_TRUE(offScreen->dead);
}

}  // namespace

// With other pictures missing too, the registry's answers for an absent picture belong to the first entry that
// failed (here the oval bacterium, worth 10): a pictureless enemy must go by its own name and cost nothing.
TEST_F(EntityUpdateTest, APicturelessEnemyGoesByItsNameAndCostsNothing) {
    const DataFolderWithout data(
        {"germs/bacteriacellOval.jpg", "germs/Ship3GreyFighter1.png", "germs/viral_cell_4_1.jpg"});
    ReloadImagesFrom(data.Path());
    // The ship has to be there, since without it no escape costs anything and the score check
    // would prove nothing.
    PlaceShip(400.0f, 568.0f);
    gPlayerMgr->AddScore(gPlayerId, 500);

    // Both start 50 outside, which is past a bound of zero size, so one update removes them. The
    // engine stops only if the fighter is known by its name, and if either enemy were taken for
    // the oval bacterium it would cost 5, half of its 10 points.
    const EntityRef fighter = PlaceFighter(-50.0f, 40.0f);
    const EntityRef enemy = PlaceEnemy("missle1", 300.0f, -50.0f);
    enemy->direction = 180.0f;
    gSoundMgr->Play("ship3", true);
    gEntityMgr->Update();

    EXPECT_TRUE(fighter->dead);
    EXPECT_TRUE(enemy->dead);
    EXPECT_FALSE(headless::ChannelPlaying(ChannelOf("ship3")));
    EXPECT_EQ(Score(), 500);
}
