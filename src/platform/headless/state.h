// What the headless backend keeps between calls: everything that Reset puts back. Internal to the backend.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/font_loader.h"
#include "platform/core/scheduler.h"
#include "platform/headless/headless.h"

namespace headless {

// One channel's voice, as far as the log can tell: what was started, and how much of it has played.
struct Voice {
    bool active = false;
    bool loop = false;
    int64_t durationMillis = 0;
    int64_t playedMillis = 0;   // before runningSince
    int64_t runningSince = 0;   // the clock when it last started or resumed
};

struct State {
    int32_t screenWidth = 800;
    int32_t screenHeight = 600;
    int32_t desktopWidth = 800;
    int32_t desktopHeight = 600;
    std::array<int32_t, 7> localDate = {2024, 6, 15, 12, 30, 45, 0};
    int32_t clockMillis = 0;

    UpdateScheduler scheduler;
    bool created = false;
    bool quitRequested = false;
    bool focused = true;

    std::vector<DrawCall> drawLog;
    std::vector<SoundEvent> soundLog;
    std::array<Voice, ChannelCount> voices{};
    bool soundPaused = false;

    std::vector<std::string> output;
    std::vector<std::string> openedAddresses;
    std::string caption;

    // The default font, loaded from the data folder when first asked for.
    bool fontLoaded = false;
    std::optional<Font> font;
};

State& CurrentState();
int64_t ClockMicros();

}  // namespace headless

namespace headless {

// Pauses or resumes every voice's progress (focus lost or regained).
void PauseVoices(bool paused);

}  // namespace headless
