// The title menu: what a left click does on each item, on nothing, and against Escape.
#include <vector>

#include "app/settings.h"
#include "app_session.h"

namespace {

// Drives the menu through the pointer and keys and looks at what each single update makes of them.
// A click is only recorded when made; the next update finds the item under the pointer, plays the
// sound and sets the new state, and the work of that state waits for the update after. Hence the
// tests count updates exactly. Every test starts with the four items placed and an empty sound
// log, so the sounds it counts are its own.
class TitleMenu : public GameSession {
protected:
    void SetUp() override {
        GameSession::SetUp();
        headless::RunUpdate();   // the items are placed
        ASSERT_EQ(Game().state, STATE_TITLE);
        headless::ClearSoundLog();
    }
};

}  // namespace

TEST_F(TitleMenu, ALeftClickOnAnItemSoundsAndActsOnItsName) {
    struct Case {
        const char* item;
        int32_t state;
        size_t addresses;
    };
    const Case cases[] = {
        {"gameTitle", STATE_TITLE, 0},
        {"startGame", STATE_START, 0},
        {"exit", STATE_EXIT, 0},
        {"zuLatLogo", STATE_TITLE, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        // Boots afresh, since the previous case may have left the menu's state or opened an
        // address.
        SetUp();
        // A fresh boot leaves the level at 1, where a reset by the start item could not be seen.
        gLevel = 7;   // the start item sets it back to 1; nothing else touches it
        ClickItem(c.item);
        headless::RunUpdate();
        EXPECT_EQ(Game().state, c.state);
        // The title does nothing else when clicked, yet it sounds like the other items.
        EXPECT_EQ(PlaysOf("menuClick"), 1);
        EXPECT_EQ(headless::OpenedAddresses().size(), c.addresses);
        EXPECT_EQ(gLevel, c.state == STATE_START ? 1 : 7);
        EXPECT_EQ(gEntityMgr->entities.size(), 4u);
        EXPECT_FALSE(headless::QuitRequested());
    }
}

TEST_F(TitleMenu, ClicksThatHitNothingOrUseAnotherButtonChangeNothing) {
    headless::SetPointer(5.0f, 140.0f);   // between the title and the start item, far left
    headless::ClickButton(KeyCodeMouseLeft);
    headless::RunUpdate();
    const EntityRef start = EntityNamed("startGame");
    // Now the pointer is on an item that would react, so only the button decides.
    headless::SetPointer(start->x, start->y);
    headless::ClickButton(KeyCodeMouseRight);
    headless::RunUpdate();
    headless::ClickButton(KeyCodeMouseMiddle);
    headless::RunUpdate();
    headless::RunUpdate();   // no click at all, the pointer still on the start item

    EXPECT_EQ(Game().state, STATE_TITLE);
    EXPECT_TRUE(headless::SoundLog().empty());
    EXPECT_TRUE(headless::OpenedAddresses().empty());
}

TEST_F(TitleMenu, TheStartItemLeadsToTheLevelSetUpTwoUpdatesLater) {
    ClickItem("startGame");
    // This update handles the click, the second passes through the start state, and the third does
    // the level set-up, which replaces the menu by the ship.
    headless::RunUpdate();
    EXPECT_EQ(Game().state, STATE_START);
    headless::RunUpdate();
    EXPECT_EQ(Game().state, STATE_LEVEL_SETUP);
    EXPECT_EQ(gEntityMgr->entities.size(), 4u);   // the menu is still there
    EXPECT_EQ(gEntityMgr->player, nullptr);
    headless::RunUpdate();
    EXPECT_EQ(Game().state, STATE_PLAYING);
    ASSERT_EQ(gEntityMgr->entities.size(), 1u);   // the menu went, the ship came
    EXPECT_EQ(gEntityMgr->player, gEntityMgr->entities[0]);
    EXPECT_EQ(gEntityMgr->player->name, "spaceship2");
}

TEST_F(TitleMenu, TheExitItemEmptiesBothManagersAndQuitsAtTheNextUpdate) {
    ClickItem("exit");
    // Only the state changes here; the emptying and the quitting belong to the next update.
    headless::RunUpdate();
    EXPECT_FALSE(headless::QuitRequested());
    headless::RunUpdate();
    EXPECT_TRUE(headless::QuitRequested());
    EXPECT_TRUE(gEntityMgr->entities.empty());
    EXPECT_TRUE(gBulletMgr->entities.empty());
}

TEST_F(TitleMenu, TheLogoOpensTheMakersAddressEveryTimeAndTheMenuStays) {
    ClickItem("zuLatLogo");
    headless::RunUpdate();
    ClickItem("zuLatLogo");
    headless::RunUpdate();
    EXPECT_EQ(headless::OpenedAddresses(),
              (std::vector<std::string>{MAKER_WEB_ADDRESS, MAKER_WEB_ADDRESS}));
    EXPECT_EQ(Game().state, STATE_TITLE);
    EXPECT_EQ(gEntityMgr->entities.size(), 4u);
    EXPECT_EQ(PlaysOf("menuClick"), 2);
}

TEST_F(TitleMenu, EscapeWinsOverAClickInTheSameUpdate) {
    // Escape needs one update to quit where the exit item needs two. The missing click sound shows
    // that the click was not acted on at all.
    headless::TapKey(KeyCodeEscape);
    ClickItem("startGame");
    headless::RunUpdate();
    EXPECT_TRUE(headless::QuitRequested());
    EXPECT_EQ(Game().state, STATE_EXIT);
    EXPECT_EQ(PlaysOf("menuClick"), 0);
    EXPECT_TRUE(gEntityMgr->entities.empty());
}
