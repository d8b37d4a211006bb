/*
 * Checks the registry that maps string keys to sounds, each with a fixed channel, by reading the
 * log of plays and stops that the headless backend records. Init switches the registry on and
 * loads the entries; after that Play and Stop look a key up and act on its channel. The fixture
 * loads a new registry and then empties the log, so a test sees only the events it causes. The
 * on/off switch gates both Play and Stop, and an entry whose file is missing stays in the list
 * without a sound.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "test_support.h"

namespace {

using Kind = headless::SoundEvent::Kind;

struct Row {
    int32_t id;
    const char* key;
    const char* path;
};

// The expected entries in load order. The id serves as list position plus one and also as the
// channel number, so a row's place in this table matters.
const Row kRows[] = {
    {1, "ship3", "sounds/beep5.wav"},
    {2, "ship3shoot", "sounds/zap.wav"},
    {3, "playerExplode", "sounds/playerExplode.wav"},
    {4, "menuClick", "sounds/beep2.wav"},
    {5, "ship3Exp", "sounds/teleport.wav"},
    {6, "asteroidExp", "sounds/boink1.wav"},
    {7, "windowsExp", "sounds/boink4.wav"},
};

// The base fixture is set up before the sounds are loaded. Loading is a separate step so that a
// test can repeat it after changing the data folder.
class SoundMgrTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        LoadSounds();
    }
    void LoadSounds() {
        // Assigning destroys the previous registry, so pointers taken from its entries must not be
        // used after this.
        gSoundMgr = std::make_unique<CSoundMgr>();
        gSoundMgr->Init();
        headless::ClearSoundLog();
    }
    // Ids start at 1 and the list at 0. The pointer is borrowed from the registry's entry.
    const Sound* SoundOf(int32_t id) const { return gSoundMgr->sounds[id - 1].sound.get(); }
};

TEST_F(SoundMgrTest, InitSwitchesSoundOnAndLoadsSevenEntriesOnChannelsOneToSeven) {
    EXPECT_TRUE(gSoundMgr->IsEnabled());
    // Fatal, since the loop indexes the list by id.
    ASSERT_EQ(gSoundMgr->sounds.size(), std::size(kRows));
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.key);
        const CSound& entry = gSoundMgr->sounds[row.id - 1];
        EXPECT_EQ(entry.id, row.id);
        EXPECT_EQ(entry.channel, row.id);
        EXPECT_EQ(entry.key, row.key);
        EXPECT_EQ(entry.path, row.path);
        EXPECT_NE(entry.sound, nullptr);
    }
}

TEST_F(SoundMgrTest, ConstructedRegistryIsOffAndEmpty) {
    // Construction alone neither enables nor loads anything; both come with Init.
    const CSoundMgr fresh;
    EXPECT_FALSE(fresh.IsEnabled());
    EXPECT_TRUE(fresh.sounds.empty());
}

TEST_F(SoundMgrTest, EachKeyPlaysItsOwnSoundOnItsOwnChannel) {
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.key);
        // Emptied for each key, so that entry 0 belongs to the play that follows.
        headless::ClearSoundLog();
        gSoundMgr->Play(row.key, false);
        ASSERT_EQ(headless::SoundLog().size(), 1u);
        const headless::SoundEvent& event = headless::SoundLog()[0];
        EXPECT_EQ(event.kind, Kind::Play);
        EXPECT_EQ(event.channel, row.id);
        // Comparing addresses proves that the very object held by this entry was played, not just
        // some sound on the right channel.
        EXPECT_EQ(event.sound, SoundOf(row.id));
        EXPECT_FALSE(event.loop);
    }
}

// A repeated key uses its own channel again, 4 here, while another key has its own and leaves it
// running.
TEST_F(SoundMgrTest, SameSoundRestartsOnItsChannelWhileOthersOverlap) {
    gSoundMgr->Play("menuClick", false);
    gSoundMgr->Play("menuClick", false);
    gSoundMgr->Play("ship3Exp", false);
    const std::vector<headless::SoundEvent>& log = headless::SoundLog();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].channel, 4);
    EXPECT_EQ(log[1].channel, 4);
    EXPECT_EQ(log[2].channel, 5);
    EXPECT_TRUE(headless::ChannelPlaying(4));
    EXPECT_TRUE(headless::ChannelPlaying(5));
}

// Starts are not counted: both go to channel 1, so a single stop silences it. The second start is
// still passed on to the backend, which is why the log holds two plays and one stop.
TEST_F(SoundMgrTest, LoopRunsUntilOneStopHoweverOftenItWasStarted) {
    gSoundMgr->Play("ship3", true);
    gSoundMgr->Play("ship3", true);
    EXPECT_TRUE(headless::ChannelPlaying(1));
    gSoundMgr->Stop("ship3");
    EXPECT_FALSE(headless::ChannelPlaying(1));

    const std::vector<headless::SoundEvent>& log = headless::SoundLog();
    ASSERT_EQ(log.size(), 3u);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(log[i].kind, Kind::Play);
        EXPECT_EQ(log[i].channel, 1);
        EXPECT_TRUE(log[i].loop);
    }
    EXPECT_EQ(log[2].kind, Kind::Stop);
    EXPECT_EQ(log[2].channel, 1);
}

TEST_F(SoundMgrTest, KeysMatchWholeAndCaseSensitively) {
    // Near misses of "ship3" by case, space, missing or extra letter, and the empty key. An
    // unknown key is ignored without any event, for Stop as well.
    for (const char* key : {"Ship3", "SHIP3", "ship3 ", " ship3", "ship", "ship3s", ""}) {
        // The quotes make leading and trailing spaces visible in a failure message.
        SCOPED_TRACE(std::string("'") + key + "'");
        gSoundMgr->Play(key, false);
        gSoundMgr->Play(key, true);
        gSoundMgr->Stop(key);
        EXPECT_TRUE(headless::SoundLog().empty());
    }
}

TEST_F(SoundMgrTest, SwitchedOffIgnoresPlayAndStopAndReplaysNothingWhenBackOn) {
    gSoundMgr->Play("ship3", true);
    // Clears only the record of events; the loop started above keeps playing on its channel.
    headless::ClearSoundLog();

    gSoundMgr->SetEnabled(false);
    EXPECT_FALSE(gSoundMgr->IsEnabled());
    gSoundMgr->Play("menuClick", false);
    // Ignored while off, so a loop that is already running can be stopped only after sound is
    // switched on again.
    gSoundMgr->Stop("ship3");
    EXPECT_TRUE(headless::SoundLog().empty());
    EXPECT_TRUE(headless::ChannelPlaying(1));   // the loop goes on

    gSoundMgr->SetEnabled(true);
    EXPECT_TRUE(gSoundMgr->IsEnabled());
    // The menu click requested while off was dropped, not queued.
    EXPECT_TRUE(headless::SoundLog().empty());
    gSoundMgr->Stop("ship3");
    EXPECT_FALSE(headless::ChannelPlaying(1));
}

TEST_F(SoundMgrTest, MissingFileLeavesOnlyItsEntrySilent) {
    const DataFolderWithout folder({"sounds/zap.wav"});
    headless::SetDataFolder(folder.Path());
    // Emptied before loading, so the check below shows that a missing sound file prints no
    // message.
    headless::ClearOutput();
    LoadSounds();

    EXPECT_TRUE(headless::Output().empty());
    // Index 1 is id 2, the entry for zap.wav. It keeps its place without a sound, so the ids and
    // channels of the later entries do not shift.
    EXPECT_EQ(gSoundMgr->sounds[1].sound, nullptr);
    gSoundMgr->Play("ship3shoot", false);
    EXPECT_TRUE(headless::SoundLog().empty());
    gSoundMgr->Stop("ship3shoot");   // stopping still reaches its channel
    ASSERT_EQ(headless::SoundLog().size(), 1u);
    EXPECT_EQ(headless::SoundLog()[0].kind, Kind::Stop);
    EXPECT_EQ(headless::SoundLog()[0].channel, 2);

    // The other six entries must still play, each on its usual channel.
    for (const Row& row : kRows) {
        if (row.id == 2) {
            continue;
        }
        SCOPED_TRACE(row.key);
        headless::ClearSoundLog();
        gSoundMgr->Play(row.key, false);
        ASSERT_EQ(headless::SoundLog().size(), 1u);
        EXPECT_EQ(headless::SoundLog()[0].channel, row.id);
        EXPECT_NE(headless::SoundLog()[0].sound, nullptr);
    }
}

}  // namespace
