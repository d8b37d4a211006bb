// The frame loop on the headless backend: one render per pass, then the updates due at the rate; a backlog
// beyond four is dropped; focus lost suspends updates and sound, focus regained resumes without a burst.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/scheduler.h"
#include "platform/headless/headless.h"

namespace {

// Writes "C", "R" and "U" for each call of its handlers; quits in the update whose number is quitAt.
class ProbeApp : public App {
public:
    void Create() override {
        calls += "C";
        SetUpdatesPerSecond(rate);
    }
    void Update() override {
        calls += "U";
        ++updates;
        if (updates == quitAt) {
            QuitProcess();
        }
    }
    void Render() override { calls += "R"; }

    std::string calls;
    int32_t rate = 60;
    int32_t updates = 0;
    int32_t quitAt = -1;
};

class PlatformLoop : public testing::Test {
protected:
    void SetUp() override {
        headless::Reset();
        App::Register(&app);
    }
    // Runs a pass with the clock at `millis` and gives the number of updates it ran.
    int32_t PassAt(int32_t millis) {
        headless::SetClock(millis);
        return headless::RunPass();
    }

    ProbeApp app;
};

TEST_F(PlatformLoop, CreateRunsOnceThenEachPassRendersBeforeItsUpdates) {
    headless::RunCreate();
    headless::RunCreate();
    EXPECT_EQ(app.calls, "C");
    EXPECT_EQ(PassAt(0), 1);   // the first update is due as soon as the rate is set
    EXPECT_EQ(PassAt(10), 0);
    EXPECT_EQ(PassAt(40), 2);   // instants 16.7 and 33.3 ms
    EXPECT_EQ(app.calls, "CRURRUU");
}

TEST_F(PlatformLoop, UpdatesFollowTheRateOneToFourAPassAndTheBacklogIsDropped) {
    headless::RunCreate();
    struct Step {
        int32_t clock;
        int32_t updates;
    };
    // At 60 per second the instants are k * 16.67 ms.
    const Step steps[] = {
        {0, 1},  {16, 0},  {17, 1},   {50, 2},    // 33.3 and 50.0
        {116, 3},                                 // 66.7, 83.3 and 100
        {183, 4},                                 // 116.7 to 166.7: four, none dropped
        {184, 1},                                 // 183.3
        {1000, 4},                                // 49 were due: four run, the rest are dropped
        {1001, 0}, {1016, 0}, {1017, 1},          // the schedule keeps its phase: next at 1016.7
    };
    for (const Step& step : steps) {
        EXPECT_EQ(PassAt(step.clock), step.updates) << "at " << step.clock << " ms";
    }
}

TEST_F(PlatformLoop, TheRateDoesNotDriftOverManyPasses) {
    headless::RunCreate();
    int32_t total = 0;
    for (int32_t clock = 0; clock <= 10000; ++clock) {
        total += PassAt(clock);
    }
    EXPECT_EQ(total, 601);   // instants 0 to 10 s inclusive
}

TEST_F(PlatformLoop, TheRateTheGameSetsIsTheRateThatRuns) {
    app.rate = 30;
    headless::RunCreate();
    EXPECT_EQ(PassAt(0), 1);
    EXPECT_EQ(PassAt(33), 0);
    EXPECT_EQ(PassAt(34), 1);
    EXPECT_EQ(PassAt(100), 2);
    SetUpdatesPerSecond(0);   // ignored: the rate stays 30
    EXPECT_EQ(PassAt(133), 0);
    EXPECT_EQ(PassAt(134), 1);
}

TEST_F(PlatformLoop, FocusLostSuspendsUpdatesAndRegainedResumesWithoutABurst) {
    headless::RunCreate();
    EXPECT_EQ(PassAt(0), 1);
    headless::SetFocus(false);
    EXPECT_TRUE(headless::SoundPaused());
    EXPECT_EQ(PassAt(100), 0);
    EXPECT_EQ(PassAt(5000), 0);
    const std::string whileAway = app.calls;
    EXPECT_EQ(whileAway, "CRURR");   // frames still render

    headless::SetFocus(true);
    EXPECT_FALSE(headless::SoundPaused());
    EXPECT_EQ(PassAt(5000), 1);
    EXPECT_EQ(PassAt(5016), 0);
    EXPECT_EQ(PassAt(5017), 1);
    EXPECT_EQ(PassAt(5050), 2);
}

TEST_F(PlatformLoop, RepeatedFocusEventsChangeNothing) {
    headless::RunCreate();
    EXPECT_EQ(PassAt(0), 1);
    headless::SetFocus(true);   // already focused: no restart of the schedule
    EXPECT_EQ(PassAt(10), 0);
    headless::SetFocus(false);
    headless::SetFocus(false);
    headless::SetFocus(true);
    EXPECT_EQ(PassAt(20), 1);
}

TEST_F(PlatformLoop, QuitEndsThePassAndNothingRunsAfterIt) {
    app.quitAt = 2;
    headless::RunCreate();
    EXPECT_EQ(PassAt(0), 1);
    EXPECT_FALSE(headless::QuitRequested());
    EXPECT_EQ(PassAt(50), 1);   // three were due; the one that quit is the last
    EXPECT_TRUE(headless::QuitRequested());
    EXPECT_EQ(PassAt(100), 0);
    headless::RunUpdate();
    headless::RunRender();
    EXPECT_EQ(app.calls, "CRURU");
}

TEST_F(PlatformLoop, ResetForgetsTheApplicationAndTheQuit) {
    app.quitAt = 1;
    headless::RunCreate();
    PassAt(0);
    headless::Reset();
    EXPECT_EQ(App::Registered(), nullptr);
    EXPECT_FALSE(headless::QuitRequested());
    EXPECT_EQ(ElapsedMilliseconds(), 0);
}

// The scheduler alone, as the desktop loop uses it: the instant to sleep until, and what falls due then.
TEST(PlatformScheduler, NextUpdateAtIsTheInstantTheNextUpdateFallsDue) {
    UpdateScheduler scheduler;
    scheduler.SetRate(60, 1000000);
    EXPECT_EQ(scheduler.NextUpdateAt(), 1000000);
    EXPECT_EQ(scheduler.TakeDueUpdates(1000000), 1);
    EXPECT_EQ(scheduler.NextUpdateAt(), 1016667);
    EXPECT_EQ(scheduler.TakeDueUpdates(1016666), 0);
    EXPECT_EQ(scheduler.TakeDueUpdates(1016667), 1);
    EXPECT_EQ(scheduler.NextUpdateAt(), 1033334);
    // Far behind: four, and the next instant is the first one after now.
    EXPECT_EQ(scheduler.TakeDueUpdates(3000000), 4);
    EXPECT_GT(scheduler.NextUpdateAt(), 3000000);
    EXPECT_LE(scheduler.NextUpdateAt(), 3016667);
    scheduler.Suspend();
    EXPECT_TRUE(scheduler.Suspended());
    EXPECT_EQ(scheduler.TakeDueUpdates(9000000), 0);
    scheduler.Resume(9000000);
    EXPECT_FALSE(scheduler.Suspended());
    EXPECT_EQ(scheduler.TakeDueUpdates(9000000), 1);
    EXPECT_EQ(scheduler.NextUpdateAt(), 9016667);
}

}  // namespace
