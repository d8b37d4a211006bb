/*
 * Pins down how particle bursts are born, aged, drawn and dropped. A burst comes from the
 * manager's Add, which takes its numbers from the shared random generator, or from a helper that
 * builds it with chosen lives; Update then ages it, and Frame returns the draw calls of one
 * rendering. Where exact random numbers matter, the generator is seeded just before Add, since a
 * draw in between would shift the sequence. A particle whose life reaches 0 is no longer drawn but
 * leaves on the following update, and much of the arithmetic here rests on that extra update.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "playfield/particles.h"
#include "test_support.h"

namespace {

using headless::DrawCall;

constexpr std::array<float, 3> kDotsColor{196.0f, 223.0f, 168.0f};
constexpr std::array<float, 3> kWhite{255.0f, 255.0f, 255.0f};

class ParticlesTest : public FrameTest {
protected:
    using FrameTest::Frame;
    // The using declaration above is needed because these overloads would otherwise hide the base
    // class's Frame, which takes the drawing code as a callable.
    const std::vector<DrawCall>& Frame(const CParticleSysMgr& mgr) {
        return Frame([&mgr] { mgr.Render(); });
    }
    const std::vector<DrawCall>& Frame(const CParticleSystem& burst) {
        return Frame([&burst] { burst.Render(); });
    }

    // Uses EXPECT because a fatal assertion can't stand in a function that returns a value; after
    // a failed load the caller still gets null.
    static ImageRef Debris() {
        ImageRef image = gImageMgr->ByKey("particle1");
        EXPECT_NE(image, nullptr);
        return image;
    }

    // A burst with one particle per given life, all at (x, y), built without the generator.
    static CParticleSystem Burst(int32_t type, const ImageRef& image, std::vector<int32_t> lives) {
        // Angle, spin and shrink are not set here, so a test that needs them fills them in
        // afterwards.
        CParticleSystem burst;
        burst.type = type;
        burst.image = image;
        burst.count = static_cast<int32_t>(lives.size());
        for (int32_t life : lives) {
            CParticle particle;
            // The particle starts at (10, 20) and moves by (1, 2) an update at scale 1, so after k
            // updates it stands at (10 + k, 20 + 2k).
            burst.particles.push_back(particle.Init(type == 1 ? kDotsColor : kWhite, life, 10, 20, 1, 2, 1));
        }
        return burst;
    }

    static int32_t LongestLife(const CParticleSystem& burst) {
        int32_t longest = 0;
        for (const CParticle& particle : burst.particles) {
            longest = std::max(longest, particle.life);
        }
        return longest;
    }
};

struct DrawOrderCase {
    int32_t type;
    int32_t seed;
};

class ParticleDrawOrderTest : public ParticlesTest, public testing::WithParamInterface<DrawOrderCase> {};

// Replaying the generator by hand in the game's order (count; then per particle life, dy, dx and, for
// debris, angle and spin) must give exactly the burst that Add made, and leave the generator where Add left it.
TEST_P(ParticleDrawOrderTest, BurstIsTheReplayOfTheGeneratorInOrder) {
    const DrawOrderCase& c = GetParam();
    const ImageRef image = Debris();
    CParticleSysMgr mgr;
    RandomSeed(c.seed);
    mgr.Add(c.type, image, 120.5f, 64.25f);
    // One extra draw marks where Add left the generator. A draw too many or too few inside Add
    // would put the replay's last number out of step with it.
    const float drawAfterAdd = RandomBetween(0.0f, 1.0f);

    RandomSeed(c.seed);
    // Truncation turns the bounds into whole counts: 50 to 100 dots for type 1, and 20 to 49 for
    // the other types, including those that make no particles.
    const int32_t count = c.type == 1 ? static_cast<int32_t>(RandomBetween(50.0f, 101.0f))
                                      : static_cast<int32_t>(RandomBetween(20.0f, 50.0f));
    ASSERT_EQ(mgr.systems.size(), 1u);
    const CParticleSystem& burst = mgr.systems[0];
    EXPECT_EQ(burst.count, count);
    EXPECT_EQ(burst.type, c.type);
    EXPECT_EQ(burst.image, image);
    EXPECT_EQ(burst.x, 120.5f);
    EXPECT_EQ(burst.y, 64.25f);
    // Types 0 and 3 use up the count draw and nothing more, so the loop below does not run for
    // them.
    const bool makesParticles = c.type == 1 || c.type == 2;
    ASSERT_EQ(burst.particles.size(), makesParticles ? static_cast<size_t>(count) : 0u);
    for (const CParticle& particle : burst.particles) {
        const int32_t life = static_cast<int32_t>(RandomBetween(20.0f, 100.0f));
        const float dy = RandomBetween(-2.0f, 3.0f);
        const float dx = RandomBetween(-2.0f, 3.0f);
        EXPECT_EQ(particle.life, life);
        EXPECT_EQ(particle.dy, dy);
        EXPECT_EQ(particle.dx, dx);
        EXPECT_EQ(particle.x, 120.5f);
        EXPECT_EQ(particle.y, 64.25f);
        EXPECT_EQ(particle.scale, 1.0f);
        if (c.type == 2) {
            // These draws happen inside the assertions, which evaluate their arguments once. Angle
            // must stay ahead of spin, and dropping either line would shift the numbers of the
            // particles that follow.
            EXPECT_EQ(particle.angle, RandomBetween(0.0f, 360.0f));
            EXPECT_EQ(particle.spin, RandomBetween(-4.0f, 5.0f));
            // Dividing by life + 1 keeps the scale above zero while the particle is drawn: with
            // life 4 it loses 0.2 an update and is last drawn at 0.4.
            EXPECT_EQ(particle.shrink, 1.0f / static_cast<float>(life + 1));
            EXPECT_EQ(particle.color, kWhite);
        } else {
            EXPECT_EQ(particle.angle, 0.0f);
            EXPECT_EQ(particle.spin, 0.0f);
            EXPECT_EQ(particle.shrink, 0.0f);
            EXPECT_EQ(particle.color, kDotsColor);
        }
    }
    EXPECT_EQ(RandomBetween(0.0f, 1.0f), drawAfterAdd);
}

INSTANTIATE_TEST_SUITE_P(TypesAndSeeds, ParticleDrawOrderTest,
                         testing::Values(DrawOrderCase{1, 1}, DrawOrderCase{1, 20261218}, DrawOrderCase{2, 1},
                                         DrawOrderCase{2, 4242}, DrawOrderCase{3, 7}, DrawOrderCase{0, 99}));

TEST_F(ParticlesTest, CountsLivesAndVelocitiesStayInTheirRanges) {
    struct Range {
        int32_t type;
        size_t fewest;
        size_t most;
    };
    for (const Range& range : {Range{1, 50, 100}, Range{2, 20, 49}}) {
        SCOPED_TRACE(range.type);
        // Starts above the largest allowed count, 100, so the first burst replaces it.
        size_t fewestSeen = 1000;
        size_t mostSeen = 0;
        for (int32_t seed = 1; seed <= 1000; seed++) {
            RandomSeed(seed);
            CParticleSysMgr mgr;
            mgr.Add(range.type, nullptr, 0, 0);
            const std::vector<CParticle>& particles = mgr.systems[0].particles;
            fewestSeen = std::min(fewestSeen, particles.size());
            mostSeen = std::max(mostSeen, particles.size());
            for (const CParticle& particle : particles) {
                EXPECT_GE(particle.life, 20);
                EXPECT_LE(particle.life, 99);
                EXPECT_GE(particle.dx, -2.0f);
                EXPECT_LT(particle.dx, 3.0f);
                EXPECT_GE(particle.dy, -2.0f);
                EXPECT_LT(particle.dy, 3.0f);
                if (range.type == 2) {
                    EXPECT_GE(particle.angle, 0.0f);
                    EXPECT_LT(particle.angle, 360.0f);
                    EXPECT_GE(particle.spin, -4.0f);
                    EXPECT_LT(particle.spin, 5.0f);
                }
            }
        }
        // A thousand bursts reach both ends of the range: an upper bound passed one too low shows here.
        EXPECT_EQ(fewestSeen, range.fewest);
        EXPECT_EQ(mostSeen, range.most);
    }
}

TEST_F(ParticlesTest, SameSeedAndCallsGiveTheSameFrames) {
    const ImageRef image = Debris();
    // Each run seeds again and starts from an empty manager, so the two share no particles. The 30
    // updates go past the shortest life, 20, which lets particles drop out before the frames are
    // compared.
    auto play = [&] {
        RandomSeed(31337);
        CParticleSysMgr mgr;
        mgr.Add(1, image, 400, 300);
        mgr.Update();
        mgr.Add(2, image, 100, 200);
        for (int i = 0; i < 30; i++) {
            mgr.Update();
        }
        // Returned by value, because Frame gives a reference and the first log has to outlast the
        // second run.
        return Frame(mgr);
    };
    const std::vector<DrawCall> first = play();
    const std::vector<DrawCall> second = play();
    ASSERT_EQ(first.size(), second.size());
    ASSERT_FALSE(first.empty());
    for (size_t i = 0; i < first.size(); i++) {
        EXPECT_EQ(first[i].kind, second[i].kind);
        EXPECT_EQ(first[i].x, second[i].x);
        EXPECT_EQ(first[i].y, second[i].y);
        EXPECT_EQ(first[i].rotation, second[i].rotation);
        EXPECT_EQ(first[i].scaleX, second[i].scaleX);
    }
}

TEST_F(ParticlesTest, DotsAreTwoByTwoSquaresInTheirColourWithTheColourRestored) {
    CParticleSysMgr mgr;
    mgr.Add(1, nullptr, 100, 50);
    const std::vector<CParticle>& particles = mgr.systems[0].particles;
    std::array<float, 3> colourAfter{};
    // The tint is neither white nor the dot colour, so a Render that left its own colour behind
    // would show in colourAfter.
    auto drawOverTint = [&] {
        SetDrawColor(10, 20, 30);
        mgr.Render();
        colourAfter = GetDrawColor();
    };

    // Before the first update every dot sits on the burst's point.
    const std::vector<DrawCall>& before = Frame(drawOverTint);
    ASSERT_EQ(before.size(), particles.size());
    for (const DrawCall& call : before) {
        EXPECT_EQ(call.kind, DrawCall::Kind::Rectangle);
        EXPECT_EQ(call.x, 100.0f);
        EXPECT_EQ(call.y, 50.0f);
        EXPECT_EQ(call.width, 2.0f);
        EXPECT_EQ(call.height, 2.0f);
        EXPECT_EQ(call.color, kDotsColor);
    }
    EXPECT_EQ(colourAfter, (std::array<float, 3>{10, 20, 30}));

    mgr.Update();
    const std::vector<DrawCall>& after = Frame(drawOverTint);
    // The shortest life is 20, so no dot may be missing after one update. Log and particles share
    // one order, so index i means the same dot in both.
    ASSERT_EQ(after.size(), particles.size());
    for (size_t i = 0; i < after.size(); i++) {
        EXPECT_EQ(after[i].x, 100.0f + particles[i].dx);
        EXPECT_EQ(after[i].y, 50.0f + particles[i].dy);
        EXPECT_EQ(after[i].color, kDotsColor);
    }
    EXPECT_EQ(colourAfter, (std::array<float, 3>{10, 20, 30}));
}

TEST_F(ParticlesTest, DebrisIsItsPictureCentredTurnedAndScaledInTheCurrentColour) {
    const ImageRef image = Debris();
    CParticleSysMgr mgr;
    mgr.Add(2, image, 300, 200);
    const std::vector<CParticle>& particles = mgr.systems[0].particles;
    const std::vector<DrawCall>& log = Frame([&] {
        SetDrawColor(10, 20, 30);
        mgr.Render();
    });
    ASSERT_EQ(log.size(), particles.size());
    for (size_t i = 0; i < log.size(); i++) {
        EXPECT_EQ(log[i].kind, DrawCall::Kind::Image);
        EXPECT_EQ(log[i].image, image.get());
        EXPECT_EQ(log[i].x, 300.0f);
        EXPECT_EQ(log[i].y, 200.0f);
        EXPECT_EQ(log[i].rotation, particles[i].angle);
        EXPECT_EQ(log[i].scaleX, 1.0f);
        EXPECT_EQ(log[i].scaleY, 1.0f);
        EXPECT_EQ(log[i].frame, 0);
        // Debris carries white in its own colour field, yet the tint in force is what gets
        // recorded.
        EXPECT_EQ(log[i].color, (std::array<float, 3>{10, 20, 30}));
    }
}

TEST_F(ParticlesTest, DebrisShrinksSteadilyAndIsLastDrawnBeforeItsFinalUpdate) {
    const ImageRef image = Debris();
    // Life 4 goes with shrink 1/5. The drawn scales are 1, 0.8, 0.6 and 0.4; the fourth update
    // takes life to 0, so nothing is drawn after it, and the fifth removes the particle.
    CParticleSystem burst = Burst(2, image, {4});
    CParticle& particle = burst.particles[0];
    particle.angle = 30.0f;
    particle.spin = 2.5f;
    particle.shrink = 1.0f / 5.0f;

    // Reduced step by step so that the exact comparison holds; 1 - k / 5 may round differently and
    // is checked with a tolerance.
    float scale = 1.0f;
    for (int k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        const std::vector<DrawCall>& log = Frame(burst);
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].scaleX, scale);
        EXPECT_EQ(log[0].scaleY, scale);
        EXPECT_NEAR(log[0].scaleX, 1.0f - k / 5.0f, 1e-6f);
        EXPECT_EQ(log[0].rotation, 30.0f + 2.5f * k);
        EXPECT_EQ(log[0].x, 10.0f + k);
        EXPECT_EQ(log[0].y, 20.0f + 2.0f * k);
        burst.Update();
        EXPECT_EQ(burst.AliveCount(), 1);
        scale -= 1.0f / 5.0f;
    }
    EXPECT_TRUE(Frame(burst).empty());
    ASSERT_EQ(burst.particles.size(), 1u);
    burst.Update();
    EXPECT_EQ(burst.AliveCount(), 0);
    EXPECT_TRUE(burst.particles.empty());
}

TEST_F(ParticlesTest, EveryDebrisParticleIsDrawnAtAScaleAboveZeroUntilItDies) {
    const ImageRef image = Debris();
    RandomSeed(2026);
    CParticleSysMgr mgr;
    mgr.Add(2, image, 0, 0);
    // A copy, since the manager drops finished particles while the full list is still needed to
    // work out which ones should be drawn.
    const std::vector<CParticle> born = mgr.systems[0].particles;
    // k is the number of updates done. The longest possible life is 99, so the 100th update
    // empties the list; the bound ends the loop even if that fails.
    for (int32_t k = 0; k <= 100 && !mgr.systems.empty(); k++) {
        const std::vector<DrawCall>& log = Frame(mgr);
        size_t drawn = 0;
        for (const CParticle& particle : born) {
            // A particle is drawn for k from 0 to life - 1. At the last of these its scale is 2 /
            // (life + 1), which for life 99 is 0.02.
            if (particle.life <= k) {
                continue;
            }
            ASSERT_LT(drawn, log.size());
            const float scale = log[drawn++].scaleX;
            EXPECT_GT(scale, 0.0f);
            EXPECT_NEAR(scale, 1.0f - k * particle.shrink, 1e-5f);
        }
        EXPECT_EQ(drawn, log.size());
        mgr.Update();
    }
}

TEST_F(ParticlesTest, ActiveCountFollowsTheLastUpdateAndTheLongestLife) {
    RandomSeed(77);
    CParticleSysMgr mgr;
    mgr.Add(1, nullptr, 0, 0);
    EXPECT_EQ(mgr.ActiveCount(), 0);  // not counted before the next update
    const int32_t longest = LongestLife(mgr.systems[0]);

    mgr.Update();
    EXPECT_EQ(mgr.ActiveCount(), 1);
    mgr.Add(2, nullptr, 0, 0);
    EXPECT_EQ(mgr.ActiveCount(), 1);
    // Number of the update that takes the last particle to 0. The first burst has already had one
    // update, hence the - 1, and the + 1 counts that update back in: longest lives of 60 and 80
    // give max(59, 80) + 1 = 81.
    const int32_t longestOverall = std::max(longest - 1, LongestLife(mgr.systems[1])) + 1;

    for (int32_t k = 2; k <= longestOverall; k++) {
        mgr.Update();
        ASSERT_GT(mgr.ActiveCount(), 0) << "update " << k;
    }
    EXPECT_TRUE(Frame(mgr).empty());
    ASSERT_FALSE(mgr.systems.empty());
    mgr.Update();
    EXPECT_EQ(mgr.ActiveCount(), 0);
    EXPECT_TRUE(mgr.systems.empty());
}

TEST_F(ParticlesTest, FinishedBurstsStayUntilNothingIsActiveThenTheListEmptiesAsAWhole) {
    CParticleSysMgr mgr;
    // The lives go from {1}, {3, 2} to {0}, {2, 1}, then {}, {1, 0}, then {}, {0}; the fourth
    // update finds nothing left in either burst and clears the list.
    mgr.systems.push_back(Burst(1, nullptr, {1}));
    mgr.systems.push_back(Burst(1, nullptr, {3, 2}));

    mgr.Update();
    EXPECT_EQ(mgr.ActiveCount(), 2);
    mgr.Update();  // the first burst's only particle was taken to 0 last time: it is finished now
    EXPECT_EQ(mgr.ActiveCount(), 1);
    ASSERT_EQ(mgr.systems.size(), 2u);
    EXPECT_TRUE(mgr.systems[0].particles.empty());
    EXPECT_EQ(mgr.systems[0].AliveCount(), 0);
    EXPECT_EQ(Frame(mgr).size(), 1u);

    mgr.Update();
    EXPECT_EQ(mgr.ActiveCount(), 1);
    EXPECT_EQ(mgr.systems.size(), 2u);
    const size_t capacity = mgr.systems.capacity();
    mgr.Update();
    EXPECT_EQ(mgr.ActiveCount(), 0);
    EXPECT_TRUE(mgr.systems.empty());
    EXPECT_EQ(mgr.systems.capacity(), capacity);  // emptied in place, so the next bursts need no new array
    EXPECT_TRUE(Frame(mgr).empty());
}

TEST_F(ParticlesTest, UnknownTypesMakeEmptyBurstsThatAreNeverActive) {
    for (int32_t type : {0, 3, -1}) {
        SCOPED_TRACE(type);
        CParticleSysMgr mgr;
        mgr.Add(type, Debris(), 50, 50);
        ASSERT_EQ(mgr.systems.size(), 1u);
        // The count is drawn as for debris and stored although no particles follow, so count and
        // particles.size() disagree for these types.
        EXPECT_GE(mgr.systems[0].count, 20);
        EXPECT_LE(mgr.systems[0].count, 49);
        EXPECT_TRUE(mgr.systems[0].particles.empty());
        EXPECT_TRUE(Frame(mgr).empty());
        mgr.Update();
        EXPECT_EQ(mgr.ActiveCount(), 0);
        EXPECT_TRUE(mgr.systems.empty());
    }
    CParticleSysMgr empty;
    empty.Update();
    EXPECT_EQ(empty.ActiveCount(), 0);
    EXPECT_TRUE(Frame(empty).empty());
}

// A debris burst whose picture failed to load shows nothing, yet ends on time, so the dying pause still ends.
TEST_F(ParticlesTest, DebrisWithoutAPictureDrawsNothingButStillAges) {
    const DataFolderWithout data({"germs/particle1.png"});
    ReloadImagesFrom(data.Path());
    const ImageRef absent = gImageMgr->ByKey("particle1");
    ASSERT_EQ(absent, nullptr);

    CParticleSysMgr mgr;
    mgr.Add(2, absent, 50, 50);
    ASSERT_FALSE(mgr.systems[0].particles.empty());
    const int32_t longest = LongestLife(mgr.systems[0]);
    EXPECT_TRUE(Frame(mgr).empty());
    // The update numbered longest takes the last particle to 0 and still counts the burst as
    // active; the one after ends it, the same timing as with a picture.
    for (int32_t k = 1; k <= longest; k++) {
        mgr.Update();
        ASSERT_EQ(mgr.ActiveCount(), 1) << "update " << k;
        ASSERT_TRUE(Frame(mgr).empty());
    }
    mgr.Update();
    EXPECT_EQ(mgr.ActiveCount(), 0);
    EXPECT_TRUE(mgr.systems.empty());
}

}  // namespace
