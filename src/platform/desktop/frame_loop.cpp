#include "platform/desktop/frame_loop.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/application.h"
#include "platform/core/data_folder.h"
#include "platform/core/draw_state.h"
#include "platform/core/input_state.h"
#include "platform/core/scheduler.h"
#include "platform/desktop/browser.h"
#include "platform/desktop/clock.h"
#include "platform/desktop/diagnostics.h"
#include "platform/desktop/drawing.h"
#include "platform/desktop/openal_audio.h"
#include "platform/desktop/picture_prefetch.h"
#include "platform/desktop/window.h"

namespace {

constexpr int32_t DefaultUpdatesPerSecond = 60;
// While updates are suspended nothing is due; the loop then waits for events this long between frames.
constexpr double SuspendedWaitSeconds = 1.0 / DefaultUpdatesPerSecond;

UpdateScheduler gScheduler;
int32_t gRate = DefaultUpdatesPerSecond;
bool gQuitRequested = false;
volatile std::sig_atomic_t gTerminationSignal = 0;

void OnTerminationSignal(int signal) { gTerminationSignal = signal; }

void OnFocusChanged(bool focused) {
    if (!focused && !gScheduler.Suspended()) {
        gScheduler.Suspend();
        openal_audio::Pause();
        input_state::ReleaseAll();
    } else if (focused && gScheduler.Suspended()) {
        gScheduler.Resume(MicrosSinceStart());
        openal_audio::Resume();
    }
}

bool Running() { return !gQuitRequested && gTerminationSignal == 0 && !window::CloseRequested(); }

void RenderFrame(App& app) {
    drawing::BeginFrame(window::FramebufferWidth(), window::FramebufferHeight());
    draw_state::BeginFrame();
    app.Render();
    drawing::EndFrame();
    window::Present();
}

// Sleeps until the next update instant instead of spinning, and without counting on the swap to wait for a
// vertical blank (a virtual display never makes it wait).
void WaitForNextUpdate() {
    if (gScheduler.Suspended()) {
        window::WaitEvents(SuspendedWaitSeconds);
        return;
    }
    const int64_t wait = gScheduler.NextUpdateAt() - MicrosSinceStart();
    if (wait > 0) {
        std::this_thread::sleep_for(std::chrono::microseconds(wait));
    }
    window::PollEvents();
}

void RunUpdates(App& app) {
    const int32_t due = gScheduler.TakeDueUpdates(MicrosSinceStart());
    for (int32_t i = 0; i < due && !gQuitRequested; ++i) {
        app.Update();
        input_state::ClearPresses();
    }
}

void Shutdown() {
    picture_prefetch::Stop();
    openal_audio::Close();
    drawing::Stop();
    window::Close();
}

}  // namespace

void SetUpdatesPerSecond(int32_t rate) {
    if (rate > 0) {
        gRate = rate;
        gScheduler.SetRate(rate, MicrosSinceStart());
    }
}

void QuitProcess() { gQuitRequested = true; }

int32_t RunFramework() {
    // The terminal that started the game closing ends it as an orderly quit does.
    for (const int number : {SIGTERM, SIGINT, SIGHUP}) {
        std::signal(number, OnTerminationSignal);
    }

    std::string error;
    if (!window::Connect(error)) {
        Diagnose(error);
        return 1;
    }
    // Without its data folder the game would be a black screen; a single missing file it can play around.
    std::error_code ignored;
    if (!std::filesystem::is_directory(DataFolderPath(), ignored)) {
        Diagnose("no data folder at " + DataFolderPath());
        window::Close();
        return 1;
    }
    Main();
    App* app = App::Registered();
    if (app == nullptr) {
        Diagnose("the game registered no application");
        window::Close();
        return 1;
    }
    picture_prefetch::Start(DataFolderPath());
    if (!window::Open(error) || !drawing::Start(error)) {
        Diagnose(error);
        picture_prefetch::Stop();
        drawing::Stop();
        window::Close();
        return 1;
    }
    window::SetFocusHandler(OnFocusChanged);
    openal_audio::Open();
    gScheduler.SetRate(gRate, MicrosSinceStart());

    app->Create();
    picture_prefetch::Stop();
    window::Show();
    // The time Create took is not owed as updates: the schedule starts with the first frame.
    gScheduler.SetRate(gRate, MicrosSinceStart());

    while (Running()) {
        RenderFrame(*app);
        WaitForNextUpdate();
        ReapFinishedBrowsers();
        if (Running()) {
            RunUpdates(*app);
        }
    }
    Shutdown();
    return 0;
}
