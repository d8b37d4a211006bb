// The application operations on the headless backend: screen and desktop sizes, clock, date, caption and
// addresses, and what Reset puts back.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"

namespace {

TEST(PlatformApplication, ScreenAndDesktopSizes) {
    headless::Reset(1024, 768);
    EXPECT_EQ(ScreenWidth(), 1024);
    EXPECT_EQ(ScreenHeight(), 768);
    EXPECT_EQ(DesktopVideoMode().PixelWidth(), 1024);
    EXPECT_EQ(DesktopVideoMode().PixelHeight(), 768);
    headless::SetDesktopSize(1920, 1080);
    // Read after the desktop size is set and then passed on, so the screen takes 1920 by 1080 from
    // it.
    const DisplayMode mode = DesktopVideoMode();
    OpenDisplay(mode.PixelWidth(), mode.PixelHeight(), DisplayFlagFullscreen);
    EXPECT_EQ(ScreenWidth(), 1920);
    EXPECT_EQ(ScreenHeight(), 1080);
    OpenDisplay(0, -5, DisplayFlagFullscreen);   // no such display: the screen stays
    EXPECT_EQ(ScreenWidth(), 1920);
    // Without arguments Reset gives an 800 by 600 screen, whatever was opened before.
    headless::Reset();
    EXPECT_EQ(ScreenWidth(), 800);
    EXPECT_EQ(ScreenHeight(), 600);
}

TEST(PlatformApplication, ClockAndDate) {
    headless::Reset();
    EXPECT_EQ(ElapsedMilliseconds(), 0);
    headless::SetClock(1500);
    // SetClock sets the time and AdvanceClock adds to it: 1500 + 25 = 1525.
    headless::AdvanceClock(25);
    EXPECT_EQ(ElapsedMilliseconds(), 1525);
    const auto fixed = ReadLocalDate();
    EXPECT_EQ(fixed[6], 0);
    EXPECT_GE(fixed[1], 1);
    EXPECT_LE(fixed[1], 12);
    headless::SetLocalDate({2031, 12, 31, 23, 59, 58, 0});
    EXPECT_EQ(ReadLocalDate(), (std::array<int32_t, 7>{2031, 12, 31, 23, 59, 58, 0}));
    // Reset must drop the date set above and bring back the earlier one, compared here in all
    // seven fields.
    headless::Reset();
    EXPECT_EQ(ReadLocalDate(), fixed);
}

TEST(PlatformApplication, CaptionAndAddressesAreRecorded) {
    headless::Reset();
    EXPECT_EQ(headless::WindowCaption(), "");
    SetWindowCaption("Kelpfrazzle");
    EXPECT_EQ(headless::WindowCaption(), "Kelpfrazzle");
    // The space and the semicolon must come back unchanged, so the address is recorded without
    // escaping or splitting.
    OpenInBrowser("https://example.org/a b;c");
    EXPECT_EQ(headless::OpenedAddresses(), (std::vector<std::string>{"https://example.org/a b;c"}));
    headless::Reset();
    EXPECT_EQ(headless::WindowCaption(), "");
    EXPECT_TRUE(headless::OpenedAddresses().empty());
}

TEST(PlatformApplication, ResetReseedsTheGenerator) {
    headless::Reset();
    const float first = RandomUnit();
    // Moves the generator a second step on, so the equal value below shows that Reset returns it
    // to the same start.
    RandomUnit();
    headless::Reset();
    EXPECT_EQ(RandomUnit(), first);
}

}  // namespace
