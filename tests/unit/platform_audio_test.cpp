// Sound channels on the headless backend: what play and stop log, and how long a channel sounds by the clock.
#include <gtest/gtest.h>

#include "platform/headless/headless.h"
#include "platform_fixtures.h"

namespace {

using Kind = headless::SoundEvent::Kind;

// The backend is one shared state, so the fixture resets it and points it at a fresh data folder
// before each test. Tests then start at clock 0 with silent channels and an empty log, which is
// why they can state end times as plain numbers.
class PlatformAudio : public testing::Test {
protected:
    void SetUp() override {
        // The reset has to come before the data folder is set, because a reset puts the default
        // folder back.
        headless::Reset();
        // 8000 frames at 8000 Hz: one second.
        folder.Write("sounds/second.wav", WavBytes(8000, 1, std::vector<int16_t>(8000, 100)));
        // The same 8000 samples are interleaved over two channels here, so they make half as many
        // frames as in the mono file and last half as long.
        folder.Write("sounds/stereo.wav", WavBytes(8000, 2, std::vector<int16_t>(8000, 100)));
        // The tag alone gets as far as looking like a WAVE file, but there is no format or data
        // behind it, so loading must give null.
        folder.Write("sounds/noise.wav", {'R', 'I', 'F', 'F', 0, 0});
        headless::SetDataFolder(folder.Path());
        second = LoadSoundFile("sounds/second.wav");
        // A fatal failure in SetUp keeps the test body from running with a null sound.
        ASSERT_TRUE(second);
    }

    // The folder belongs to the fixture object, so its files stay on disk for the whole test and
    // are removed with it.
    TempFolder folder;
    SoundRef second;
};

TEST_F(PlatformAudio, SoundsLoadFromTheDataFolderOrGiveNothing) {
    EXPECT_TRUE(LoadSoundFile("sounds/stereo.wav"));
    EXPECT_FALSE(LoadSoundFile("sounds/noise.wav"));
    EXPECT_FALSE(LoadSoundFile("sounds/absent.wav"));
    EXPECT_FALSE(LoadSoundFile("../sounds/second.wav"));
}

TEST_F(PlatformAudio, AOnceSoundPlaysForItsDurationAndStopEndsItEarly) {
    PlayOnChannel(second, 4, 0);
    ASSERT_EQ(headless::SoundLog().size(), 1u);
    // The entry is read through a reference only until the next play adds to the log.
    const headless::SoundEvent& play = headless::SoundLog()[0];
    EXPECT_EQ(play.kind, Kind::Play);
    EXPECT_EQ(play.channel, 4);
    EXPECT_EQ(play.sound, second.get());
    EXPECT_FALSE(play.loop);
    EXPECT_TRUE(headless::ChannelPlaying(4));
    EXPECT_FALSE(headless::ChannelPlaying(5));
    // Started at 0 and 1000 ms long, the sound covers 0 to 999. The end itself is already silent.
    headless::SetClock(999);
    EXPECT_TRUE(headless::ChannelPlaying(4));
    headless::SetClock(1000);
    EXPECT_FALSE(headless::ChannelPlaying(4));

    PlayOnChannel(second, 4, 0);
    headless::AdvanceClock(10);
    StopChannelPlayback(4);
    EXPECT_FALSE(headless::ChannelPlaying(4));
    // Two plays and one stop make three entries, so the first sound running out at 1000 was not
    // logged.
    ASSERT_EQ(headless::SoundLog().size(), 3u);
    EXPECT_EQ(headless::SoundLog()[2].kind, Kind::Stop);
    EXPECT_EQ(headless::SoundLog()[2].channel, 4);
}

TEST_F(PlatformAudio, PlayingAgainRestartsFromTheBeginningAndChannelsAreIndependent) {
    const SoundRef stereo = LoadSoundFile("sounds/stereo.wav");   // 4000 frames: half a second
    PlayOnChannel(second, 4, 0);
    PlayOnChannel(stereo, 5, 0);
    headless::SetClock(600);
    EXPECT_TRUE(headless::ChannelPlaying(4));
    EXPECT_FALSE(headless::ChannelPlaying(5));
    PlayOnChannel(second, 4, 0);
    // Without the restart the first play would have ended at 1000, so 1500 tells a restart from a
    // play that was ignored.
    headless::SetClock(1500);
    EXPECT_TRUE(headless::ChannelPlaying(4));   // restarted at 600: sounds until 1600
    headless::SetClock(1600);
    EXPECT_FALSE(headless::ChannelPlaying(4));
}

TEST_F(PlatformAudio, ALoopSoundsUntilStoppedAndOneStopEndsIt) {
    PlayOnChannel(second, 1, PlayFlagLoop);
    // The second play replaces the first on the channel instead of stacking on it, so the single
    // stop below is enough.
    PlayOnChannel(second, 1, PlayFlagLoop);
    EXPECT_TRUE(headless::SoundLog().back().loop);
    headless::SetClock(60000);
    EXPECT_TRUE(headless::ChannelPlaying(1));
    StopChannelPlayback(1);
    EXPECT_FALSE(headless::ChannelPlaying(1));
    StopChannelPlayback(1);   // stopping a silent channel is harmless
    EXPECT_FALSE(headless::ChannelPlaying(1));
}

TEST_F(PlatformAudio, ANullSoundOrABadChannelChangesNothingAndLogsNothing) {
    PlayOnChannel(second, 2, PlayFlagLoop);
    // The log is emptied after the loop starts, so that whatever it holds later could come only
    // from the refused calls.
    headless::ClearSoundLog();
    PlayOnChannel(nullptr, 2, 0);
    PlayOnChannel(second, -1, 0);
    PlayOnChannel(second, ChannelCount, 0);
    StopChannelPlayback(-1);
    StopChannelPlayback(ChannelCount);
    EXPECT_TRUE(headless::SoundLog().empty());
    // The null play was aimed at this channel and must not have cut off the loop already sounding
    // there.
    EXPECT_TRUE(headless::ChannelPlaying(2));
    EXPECT_FALSE(headless::ChannelPlaying(ChannelCount));
    // Channels run from 0 to ChannelCount - 1, so the last one is still valid.
    PlayOnChannel(second, ChannelCount - 1, 0);
    EXPECT_TRUE(headless::ChannelPlaying(ChannelCount - 1));
}

TEST_F(PlatformAudio, TimeWithoutFocusDoesNotCountAgainstASound) {
    PlayOnChannel(second, 3, 0);
    headless::SetClock(400);
    headless::SetFocus(false);
    EXPECT_TRUE(headless::SoundPaused());
    headless::SetClock(5000);
    EXPECT_TRUE(headless::ChannelPlaying(3));   // paused, not finished
    headless::SetFocus(true);
    EXPECT_FALSE(headless::SoundPaused());
    // 400 ms had sounded before focus was lost and 600 ms remain when it returns at 5000, so the
    // end moves to 5600.
    headless::SetClock(5599);
    EXPECT_TRUE(headless::ChannelPlaying(3));
    headless::SetClock(5600);
    EXPECT_FALSE(headless::ChannelPlaying(3));
}

TEST_F(PlatformAudio, ResetSilencesEveryChannel) {
    PlayOnChannel(second, 1, PlayFlagLoop);
    // Focus is dropped first so that the reset has a pause to undo as well as a loop.
    headless::SetFocus(false);
    headless::Reset();
    EXPECT_FALSE(headless::ChannelPlaying(1));
    EXPECT_FALSE(headless::SoundPaused());
    EXPECT_TRUE(headless::SoundLog().empty());
}

}  // namespace
