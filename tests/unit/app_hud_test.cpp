// The heads-up display's texts and where they land, with the generated 10 x 16 font on an 800 x 600 screen.
#include <vector>

#include "app_session.h"

namespace {

// Checks the texts by writing the state and the figures straight into the game's globals and
// rendering one frame, with no update between that could change them. The expected lists give each
// text with its top-left corner, in drawing order. Only the last test plays a real game, to show
// that the figures of an update reach the next frame.
class Hud : public GameSession {
protected:
    std::vector<DrawnText> Frame(int32_t state, int32_t score, int32_t lives, int32_t level) {
        Game().state = state;
        gPlayerMgr->players[0].score = score;
        gPlayerMgr->players[0].lives = lives;
        gLevel = level;
        headless::RunRender();
        return TextsDrawn();
    }
};

}  // namespace

TEST_F(Hud, TheFontIsTenBySixteen) {
    ASSERT_NE(CurrentFont(), nullptr);
    // Seven characters of 10 pixels; an empty text still has the height of one line.
    EXPECT_EQ(CurrentFont()->MeasureWidth("Lives: "), 70.0f);
    EXPECT_EQ(CurrentFont()->MeasureHeight(""), 16.0f);
}

TEST_F(Hud, TheStatusLineDuringPlayAndWhileDying) {
    struct Case {
        int32_t score;
        int32_t lives;
        int32_t level;
        std::vector<DrawnText> texts;
    };
    // The outer texts have their top at 600 - 16 = 584. The score's left edge is 80 times its
    // number of characters, so "250" starts at 240. The level is centred on x 400: "Level: 10" is
    // 90 wide and starts at 355. The lives start at 640 with one character and at 550 with two, a
    // minus sign included.
    const Case cases[] = {
        {0, 3, 3, {{"Score: ", 0, 584}, {"0", 80, 584}, {"Level: 3", 360, 576}, {"Lives: 3", 640, 584}}},
        {250, 12, 10, {{"Score: ", 0, 584}, {"250", 240, 584}, {"Level: 10", 355, 576}, {"Lives: 12", 550, 584}}},
        {-40, 0, 1, {{"Score: ", 0, 584}, {"-40", 240, 584}, {"Level: 1", 360, 576}, {"Lives: 0", 640, 584}}},
        // A long score runs into the level text, which is drawn over it.
        {12345, -1, 3, {{"Score: ", 0, 584}, {"12345", 400, 584}, {"Level: 3", 360, 576}, {"Lives: -1", 550, 584}}},
        {1234, 3, 3, {{"Score: ", 0, 584}, {"1234", 320, 584}, {"Level: 3", 360, 576}, {"Lives: 3", 640, 584}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.score);
        EXPECT_EQ(Frame(STATE_PLAYING, c.score, c.lives, c.level), c.texts);
        EXPECT_EQ(Frame(STATE_DYING, c.score, c.lives, c.level), c.texts);
    }
}

TEST_F(Hud, TheGameOverScreen) {
    // Each line is centred on x 400 by its own width: "Game Over" is 90 wide, so 400 - 45 = 355.
    // The first line is centred on y 300, which puts its top at 292, and the score follows one
    // line of 16 lower.
    EXPECT_EQ(Frame(STATE_GAME_OVER, 250, 0, 4),
              (std::vector<DrawnText>{{"Game Over", 355, 292}, {"Score: 250", 350, 308},
                                      {"Click to Restart", 320, 576}}));
    EXPECT_EQ(Frame(STATE_GAME_OVER, -300, 0, 1)[1], (DrawnText{"Score: -300", 345, 308}));
}

TEST_F(Hud, AnOddScreenSizeCentresOnTheTruncatedHalf) {
    // The halves are 400 and 300, as on 800 x 600, so only the bottom row moves, from 576 to 577,
    // since it is measured from the full height.
    Boot(801, 601);
    EXPECT_EQ(Frame(STATE_PLAYING, 0, 3, 3)[2], (DrawnText{"Level: 3", 360, 577}));
    EXPECT_EQ(Frame(STATE_GAME_OVER, 250, 0, 3),
              (std::vector<DrawnText>{{"Game Over", 355, 292}, {"Score: 250", 350, 308},
                                      {"Click to Restart", 320, 577}}));
}

TEST_F(Hud, NoTextInTheOtherStates) {
    for (const int32_t state : {STATE_INIT, STATE_TITLE, STATE_START, STATE_LEVEL_SETUP, STATE_EXIT}) {
        SCOPED_TRACE(state);
        EXPECT_TRUE(Frame(state, 250, 3, 2).empty());
    }
}

TEST_F(Hud, WithoutTheFontNoTextIsDrawn) {
    BootWithout("vesk_font.png");
    ASSERT_EQ(CurrentFont(), nullptr);
    EXPECT_TRUE(Frame(STATE_PLAYING, 250, 3, 2).empty());
    EXPECT_TRUE(Frame(STATE_GAME_OVER, 250, 0, 2).empty());
}

TEST_F(Hud, TheStatusLineShowsTheFiguresOfTheLastUpdate) {
    // Too early for the first enemy, so nothing but the F12 key changes the figures.
    headless::SetClock(500);
    StartGame();
    headless::TapKey(KeyCodeF12);
    headless::RunUpdate();
    headless::RunRender();
    EXPECT_EQ(TextsDrawn(), (std::vector<DrawnText>{{"Score: ", 0, 584}, {"1000", 320, 584},
                                                    {"Level: 2", 360, 576}, {"Lives: 4", 640, 584}}));
}
