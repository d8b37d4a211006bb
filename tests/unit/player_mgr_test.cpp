/*
 * Checks the player list's bookkeeping of score, lives and the points still missing for an extra
 * life. Add hands out ids from 1, and the other operations find their player by that id, so an id
 * nobody has must change nothing and read as zero. Awards both raise the score and count the
 * missing points down, while subtracting points, losing lives and resetting leave that countdown
 * alone. The tests read and set the player records directly where no getter is used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "playfield/player_mgr.h"

namespace {

TEST(PlayerMgrTest, AddGivesIdsInOrderAndFreshPlayers) {
    CPlayerMgr mgr;
    EXPECT_EQ(mgr.Add("SinglePlayer"), 1);
    EXPECT_EQ(mgr.Add("Second"), 2);
    ASSERT_EQ(mgr.players.size(), 2u);
    const CPlayer& first = mgr.players[0];
    EXPECT_EQ(first.id, 1);
    EXPECT_EQ(first.name, "SinglePlayer");
    EXPECT_EQ(first.score, 0);
    EXPECT_EQ(first.lives, 3);
    EXPECT_EQ(first.nextLife, 1000);
    EXPECT_EQ(mgr.players[1].name, "Second");
}

// One run of awards for a single player. The name becomes part of the test's name, so it must be
// unique and made of letters and digits. The two nextLife values are the points missing before the
// first award and after the last.
struct AddScoreCase {
    const char* name;
    int nextLifeBefore;
    std::vector<int> awards;
    int score;
    int lives;
    int nextLife;
};

class AddScoreTest : public testing::TestWithParam<AddScoreCase> {};

// An award that brings the missing points to zero or below gives one life and sets them back to
// 1000, dropping the excess. With 100 missing, an award of 150 leaves 1000 and not 950.
TEST_P(AddScoreTest, GrantsAtMostOneLifePerAwardWithoutCarryOver) {
    const AddScoreCase& c = GetParam();
    CPlayerMgr mgr;
    const int32_t id = mgr.Add("SinglePlayer");
    // Overrides the 1000 that Add gives a new player, so it has to follow Add.
    mgr.players[0].nextLife = c.nextLifeBefore;
    for (int award : c.awards) {
        mgr.AddScore(id, award);
    }
    EXPECT_EQ(mgr.GetScore(id), c.score);
    EXPECT_EQ(mgr.GetLives(id), c.lives);
    EXPECT_EQ(mgr.players[0].nextLife, c.nextLife);
}

// The same points can be worth different numbers of lives: 3000 in one award give one, while 1000
// twice give two.
INSTANTIATE_TEST_SUITE_P(
    Awards, AddScoreTest,
    testing::Values(AddScoreCase{"ExactlyWhatIsNeeded", 1000, {1000}, 1000, 4, 1000},
                    AddScoreCase{"OneShort", 1000, {999}, 999, 3, 1},
                    AddScoreCase{"OneShortThenOne", 1000, {999, 1}, 1000, 4, 1000},
                    AddScoreCase{"OverflowNotCarried", 100, {150}, 150, 4, 1000},
                    AddScoreCase{"HugeAwardOneLifeOnly", 1000, {3000}, 3000, 4, 1000},
                    AddScoreCase{"Zero", 1000, {0}, 0, 3, 1000},
                    AddScoreCase{"SmallAwardsCountDown", 1000, {10, 15, 30}, 55, 3, 945},
                    AddScoreCase{"TwoLivesInTwoAwards", 1000, {1000, 1000}, 2000, 5, 1000}),
    [](const testing::TestParamInfo<AddScoreCase>& info) { return std::string(info.param.name); });

TEST(PlayerMgrTest, SubtractScoreGoesBelowZeroAndLeavesNextLife) {
    CPlayerMgr mgr;
    const int32_t id = mgr.Add("SinglePlayer");
    mgr.AddScore(id, 30);
    mgr.SubtractScore(id, 100);
    EXPECT_EQ(mgr.GetScore(id), -70);
    // The award of 30 took this from 1000 to 970, and the subtraction does not put it back, so
    // points lost again still count toward the next life.
    EXPECT_EQ(mgr.players[0].nextLife, 970);
}

TEST(PlayerMgrTest, LoseLivesHasNoLowerBound) {
    CPlayerMgr mgr;
    const int32_t id = mgr.Add("SinglePlayer");
    mgr.LoseLives(id, 1);
    EXPECT_EQ(mgr.GetLives(id), 2);
    mgr.LoseLives(id, 3);
    // 2 - 3 gives -1 without clamping, so a check for no lives left has to allow for negative
    // values.
    EXPECT_EQ(mgr.GetLives(id), -1);
}

TEST(PlayerMgrTest, OperationsActOnlyOnThePlayerWithThatId) {
    CPlayerMgr mgr;
    mgr.Add("First");
    const int32_t second = mgr.Add("Second");
    mgr.AddScore(second, 1000);
    mgr.SubtractScore(second, 40);
    mgr.LoseLives(second, 2);
    EXPECT_EQ(mgr.GetScore(second), 960);
    // Three lives to start with, one gained by the award of 1000, two lost.
    EXPECT_EQ(mgr.GetLives(second), 2);
    EXPECT_EQ(mgr.GetScore(1), 0);
    EXPECT_EQ(mgr.GetLives(1), 3);
    EXPECT_EQ(mgr.players[0].nextLife, 1000);
}

TEST(PlayerMgrTest, UnknownIdsChangeNothingAndReadZero) {
    CPlayerMgr mgr;
    mgr.Add("SinglePlayer");
    // The values just below and just above the only valid id, 1, and a negative one.
    for (int32_t id : {0, 2, -1}) {
        SCOPED_TRACE(id);
        mgr.AddScore(id, 500);
        mgr.SubtractScore(id, 500);
        mgr.LoseLives(id, 1);
        EXPECT_EQ(mgr.GetScore(id), 0);
        EXPECT_EQ(mgr.GetLives(id), 0);
    }
    const CPlayer& player = mgr.players[0];
    EXPECT_EQ(player.score, 0);
    EXPECT_EQ(player.lives, 3);
    EXPECT_EQ(player.nextLife, 1000);
    // Id 1 is unknown as well while the list is empty.
    EXPECT_EQ(CPlayerMgr().GetScore(1), 0);
}

TEST(PlayerMgrTest, ResetAllRestartsScoreAndLivesButKeepsTheCountTowardTheNextLife) {
    CPlayerMgr mgr;
    mgr.Add("SinglePlayer");
    mgr.Add("Second");
    // Every field is moved off its starting value, so a field that the reset skips shows.
    for (CPlayer& player : mgr.players) {
        player.score = 2700;
        player.lives = 0;
        player.nextLife = 300;
    }
    mgr.ResetAll();
    for (const CPlayer& player : mgr.players) {
        EXPECT_EQ(player.score, 0);
        EXPECT_EQ(player.lives, 3);
        // The countdown survives the reset: 300 more points bring the next life, not 1000.
        EXPECT_EQ(player.nextLife, 300);
    }
    EXPECT_EQ(mgr.players[1].id, 2);
    EXPECT_EQ(mgr.players[1].name, "Second");
}

}  // namespace
