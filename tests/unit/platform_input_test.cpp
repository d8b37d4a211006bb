// Press counting: every press is seen by exactly one update, even one pressed and released between two
// updates; held keys stay down across passes; counts are cleared after each update.
#include <gtest/gtest.h>

#include <vector>

#include "platform/headless/headless.h"

namespace {

// Records what each update saw of the keys and buttons it watches.
class InputProbe : public App {
public:
    // The down field is a state of 0 or 1, while the press and click fields count events since the
    // previous update. The defaulted comparison lets a test check a whole update at once.
    struct Seen {
        int32_t escapePresses;
        int32_t controlDown;
        int32_t controlPresses;
        int32_t leftClicks;
        float x;
        float y;
        bool operator==(const Seen&) const = default;
    };
    // The counts have to be read inside the update, because they are cleared as soon as it is
    // over.
    void Update() override {
        seen.push_back({KeyPressCount(KeyCodeEscape), KeyIsDown(KeyCodeControl), KeyPressCount(KeyCodeControl),
                        ButtonPressCount(KeyCodeMouseLeft), PointerX(), PointerY()});
    }
    std::vector<Seen> seen;
};

class PlatformInput : public testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        App::Register(&app);
        // Creating the app runs no update, so the list of records is still empty when a test
        // begins.
        headless::RunCreate();
    }
    std::vector<int32_t> EscapePressesSeen() const {
        std::vector<int32_t> counts;
        for (const auto& seen : app.seen) {
            counts.push_back(seen.escapePresses);
        }
        return counts;
    }

    InputProbe app;
};

TEST_F(PlatformInput, ATapBetweenUpdatesIsSeenByExactlyOneUpdate) {
    headless::TapKey(KeyCodeEscape);
    // The key is already up again here, so the press survives only in the count.
    EXPECT_EQ(KeyIsDown(KeyCodeEscape), 0);
    headless::RunUpdate();
    headless::RunUpdate();
    EXPECT_EQ(EscapePressesSeen(), (std::vector<int32_t>{1, 0}));
}

TEST_F(PlatformInput, APressWaitsForTheNextUpdateAndOnlyItsFirstUpdateSeesIt) {
    EXPECT_EQ(headless::RunPass(), 1);   // at 0 ms
    headless::SetClock(5);
    headless::TapKey(KeyCodeEscape);
    headless::TapKey(KeyCodeEscape);
    EXPECT_EQ(headless::RunPass(), 0);   // no update due: the presses wait
    headless::SetClock(50);
    // Three updates have come due since the one at 0 ms. The first takes both waiting taps and
    // clears them, so the other two see none.
    EXPECT_EQ(headless::RunPass(), 3);
    EXPECT_EQ(EscapePressesSeen(), (std::vector<int32_t>{0, 2, 0, 0}));
}

TEST_F(PlatformInput, AHeldKeyIsDownInEveryUpdateButPressedOnce) {
    headless::KeyDown(KeyCodeControl);
    for (const int32_t clock : {0, 17, 34}) {   // one update each
        headless::SetClock(clock);
        headless::RunPass();
        // This comes after the pass, so a wrongly counted repeat would show up as a press in the
        // next update.
        headless::KeyDown(KeyCodeControl);   // an auto-repeat while held is not a new press
    }
    headless::KeyUp(KeyCodeControl);
    // This update sees the key up. The key going down after it is then a new press, giving the
    // final pair (1, 1).
    headless::RunUpdate();
    headless::KeyDown(KeyCodeControl);
    headless::RunUpdate();
    std::vector<std::pair<int32_t, int32_t>> downAndPresses;
    for (const auto& seen : app.seen) {
        downAndPresses.emplace_back(seen.controlDown, seen.controlPresses);
    }
    EXPECT_EQ(downAndPresses, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {1, 0}, {1, 0}, {0, 0}, {1, 1}}));
}

TEST_F(PlatformInput, ClicksCountLikeKeysAndThePointerIsWhereItWasLastMoved) {
    headless::SetPointer(412.5f, 99.0f);
    headless::ClickButton(KeyCodeMouseLeft);
    // The right click must not show in the left button's count, which is expected to be 1.
    headless::ClickButton(KeyCodeMouseRight);
    headless::RunUpdate();
    headless::RunUpdate();
    ASSERT_EQ(app.seen.size(), 2u);
    EXPECT_EQ(app.seen[0], (InputProbe::Seen{0, 0, 0, 1, 412.5f, 99.0f}));
    // The click count is gone after one update, but the pointer position is a state and stays.
    EXPECT_EQ(app.seen[1], (InputProbe::Seen{0, 0, 0, 0, 412.5f, 99.0f}));
}

TEST_F(PlatformInput, KeysAndButtonsOutsideTheirRangesReadZero) {
    // The key is pressed as well as read, so this also checks that a press outside the table is
    // dropped.
    for (const int32_t code : {-1, 256, 1000}) {
        headless::KeyDown(code);
        EXPECT_EQ(KeyIsDown(code), 0) << code;
        EXPECT_EQ(KeyPressCount(code), 0) << code;
    }
    for (const int32_t button : {-1, 3, 7}) {
        headless::ClickButton(button);
        EXPECT_EQ(ButtonPressCount(button), 0) << button;
    }
    // 255 is the highest key code accepted, just below the 256 refused above.
    headless::KeyDown(255);
    EXPECT_EQ(KeyIsDown(255), 1);
    EXPECT_EQ(KeyPressCount(255), 1);
}

TEST_F(PlatformInput, FocusLostReleasesHeldKeysButKeepsTheirPresses) {
    headless::KeyDown(KeyCodeControl);
    headless::SetFocus(false);
    // Only the down state is dropped. The press made before focus was lost still waits and is
    // counted by the next update.
    EXPECT_EQ(KeyIsDown(KeyCodeControl), 0);
    headless::SetFocus(true);
    headless::RunUpdate();
    ASSERT_EQ(app.seen.size(), 1u);
    EXPECT_EQ(app.seen[0].controlPresses, 1);
}

TEST_F(PlatformInput, ResetForgetsEverything) {
    headless::KeyDown(KeyCodeControl);
    headless::ClickButton(KeyCodeMouseLeft);
    headless::SetPointer(5.0f, 6.0f);
    // No update has run since the events above, so the zeros below are the work of the reset and
    // not of the clearing after an update.
    headless::Reset();
    EXPECT_EQ(KeyIsDown(KeyCodeControl), 0);
    EXPECT_EQ(KeyPressCount(KeyCodeControl), 0);
    EXPECT_EQ(ButtonPressCount(KeyCodeMouseLeft), 0);
    EXPECT_EQ(PointerX(), 0.0f);
    EXPECT_EQ(PointerY(), 0.0f);
}

}  // namespace
