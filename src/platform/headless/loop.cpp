// The headless frame loop: the same scheduling as the desktop's loop, driven by the settable clock.
#include "platform/core/data_folder.h"
#include "platform/core/draw_state.h"
#include "platform/core/input_state.h"
#include "platform/headless/state.h"

namespace headless {

namespace {

constexpr int32_t ResetSeed = 1;
constexpr int32_t ResetUpdateRate = 60;

}  // namespace

void Reset(int32_t screenWidth, int32_t screenHeight) {
    State& state = CurrentState();
    // Assigned in place, so references to the state stay valid while its contents start afresh.
    // The input, drawing state, random generator, data folder and registered application live
    // outside it and are put back one by one below.
    state = State{};
    state.screenWidth = screenWidth;
    state.screenHeight = screenHeight;
    state.desktopWidth = screenWidth;
    state.desktopHeight = screenHeight;
    state.scheduler.SetRate(ResetUpdateRate, 0);
    input_state::Reset();
    draw_state::BeginFrame();
    RandomSeed(ResetSeed);
    SetDataFolderPath("");
    App::Register(nullptr);
}

void SetDataFolder(const std::string& folder) {
    SetDataFolderPath(folder);
    // Forgets the font, or the failure to load it, so that the next CurrentFont looks in the new
    // folder.
    CurrentState().fontLoaded = false;
    CurrentState().font.reset();
}

void SetFocus(bool focused) {
    State& state = CurrentState();
    // Only a real change goes further, so the scheduler is never suspended or resumed twice in a
    // row from here.
    if (focused == state.focused) {
        return;
    }
    state.focused = focused;
    if (focused) {
        state.scheduler.Resume(ClockMicros());
    } else {
        state.scheduler.Suspend();
        input_state::ReleaseAll();
    }
    PauseVoices(!focused);
}

void RunCreate() {
    State& state = CurrentState();
    if (state.created) {
        return;
    }
    state.created = true;
    // An application the test registered beforehand is used as it is; Main runs only when there is
    // none.
    if (App::Registered() == nullptr) {
        Main();
    }
    if (App* app = App::Registered()) {
        app->Create();
    }
}

void RunUpdate() {
    if (CurrentState().quitRequested) {
        return;
    }
    if (App* app = App::Registered()) {
        app->Update();
    }
    // Cleared after the update has seen them, so a tap counts in one update even when several run
    // in the same pass.
    input_state::ClearPresses();
}

void RunRender() {
    State& state = CurrentState();
    if (state.quitRequested) {
        return;
    }
    state.drawLog.clear();
    draw_state::BeginFrame();
    if (App* app = App::Registered()) {
        app->Render();
    }
}

int32_t RunPass() {
    State& state = CurrentState();
    if (state.quitRequested) {
        return 0;
    }
    // Rendering comes first, so a frame shows the state before this pass's updates.
    RunRender();
    const int32_t due = state.scheduler.TakeDueUpdates(ClockMicros());
    int32_t ran = 0;
    // The flag is checked before each update: if 3 are due and the first one quits, the pass
    // returns 1.
    while (ran < due && !state.quitRequested) {
        RunUpdate();
        ++ran;
    }
    return ran;
}

}  // namespace headless
