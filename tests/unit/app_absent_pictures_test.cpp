// A data folder with one picture missing: its one line at start-up, a title menu of what is there, and a game
// that plays on.
#include "app_session.h"

namespace {

// Boots the game again and again, each time on a data folder that lacks one picture, and takes it
// from the menu into play. The draw log tells what was really drawn, while the entity list tells
// what was placed, and the tests rest on these two differing: an item without its picture is still
// placed but adds no image call. The long run of play then exercises the null picture in updates
// and frames alike.
class AbsentPicture : public GameSession {
protected:
    static int32_t ImagesDrawn() {
        int32_t drawn = 0;
        for (const headless::DrawCall& call : headless::DrawLog()) {
            drawn += call.kind == headless::DrawCall::Kind::Image ? 1 : 0;
        }
        return drawn;
    }

    // A minute of play with the ship moving and firing, enemies coming and the clock running.
    static void PlayAMinute() {
        // 3600 updates of 17 ms make 61.2 s of game time. The direction changes every 120 updates,
        // and each pass releases the opposite key, because with both arrows held the moves would
        // cancel out.
        headless::KeyDown(KeyCodeControl);
        for (int32_t update = 0; update < 3600; ++update) {
            headless::KeyDown(update % 240 < 120 ? KeyCodeLeft : KeyCodeRight);
            headless::KeyUp(update % 240 < 120 ? KeyCodeRight : KeyCodeLeft);
            headless::AdvanceClock(17);
            headless::RunUpdate();
            headless::RunRender();
            // Only a left click leaves the game over screen and none is sent here, so further
            // updates would test no more play.
            if (Game().state == STATE_GAME_OVER) {
                break;
            }
        }
        headless::KeyUp(KeyCodeControl);
    }
};

}  // namespace

TEST_F(AbsentPicture, TheMenuShowsWhatItHasAndTheGamePlaysOn) {
    struct Case {
        const char* path;
        const char* key;
    };
    const Case cases[] = {
        {"menu/kelpfrazzle50.png", "gameTitle"},
        {"menu/exit30.png", "exit"},
        {"menu/Vantorellworks30p44bx.png", "zuLatLogo"},
        {"germs/Ship2Grey.png", "spaceship2"},
        {"germs/bkgrnd1.jpg", "bkgrndL1"},
        {"germs/hVirus.jpg", "hVirus"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        BootWithout(c.path);
        EXPECT_EQ(headless::Output(), (std::vector<std::string>{std::string("Image '") + c.path + "' failed to load!"}));
        EXPECT_EQ(gImageMgr->ByKey(c.key), nullptr);

        headless::RunUpdate();
        headless::RunRender();
        // The item is found by name even when its picture is absent, so this tells the menu's
        // pictures from those used only in play.
        const bool menuItem = EntityNamed(c.key) != nullptr;
        EXPECT_EQ(ImagesDrawn(), menuItem ? 3 : 4);
        EXPECT_EQ(gEntityMgr->entities.size(), 4u);
        if (menuItem) {
            // Where the absent item stands, a click finds nothing.
            ClickItem(c.key);
            headless::RunUpdate();
            EXPECT_EQ(Game().state, STATE_TITLE);
            EXPECT_TRUE(headless::OpenedAddresses().empty());
        }

        ClickItem("startGame");
        headless::RunUpdate();
        headless::RunUpdate();
        headless::RunUpdate();
        ASSERT_EQ(Game().state, STATE_PLAYING);
        ASSERT_NE(gEntityMgr->player, nullptr);
        // Tiles are laid only if their picture loaded; the other five cases must still have them.
        EXPECT_EQ(gBackGroundMgr->tiles.empty(), std::string(c.key) == "bkgrndL1");
        PlayAMinute();
        EXPECT_FALSE(headless::QuitRequested());
    }
}

TEST_F(AbsentPicture, WithoutItsPictureTheShipStandsOnTheBottomEdgeAndIsNotDrawn) {
    BootWithout("germs/Ship2Grey.png");
    StartGame();
    EXPECT_EQ(gEntityMgr->player->x, 400.0f);
    // The ship normally stands half its picture's height above the bottom edge; without a picture
    // nothing is subtracted from 600.
    EXPECT_EQ(gEntityMgr->player->y, 600.0f);
    headless::RunRender();
    EXPECT_EQ(ImagesDrawn(), 0);
}
