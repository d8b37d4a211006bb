// The application operations on the headless backend: a settable screen, desktop, date and clock.
#include "platform/application.h"

#include "platform/headless/state.h"

using headless::CurrentState;

// The rate change is timed on the settable clock, in microseconds, the same source RunPass gives
// the scheduler.
void SetUpdatesPerSecond(int32_t rate) { CurrentState().scheduler.SetRate(rate, headless::ClockMicros()); }

int32_t ScreenWidth() { return CurrentState().screenWidth; }

int32_t ScreenHeight() { return CurrentState().screenHeight; }

int32_t ElapsedMilliseconds() { return CurrentState().clockMillis; }

std::array<int32_t, 7> ReadLocalDate() { return CurrentState().localDate; }

// Only raises a flag, so the caller carries on; RunUpdate, RunRender and RunPass do nothing once
// it is set, until Reset replaces the state.
void QuitProcess() { CurrentState().quitRequested = true; }

void OpenInBrowser(const std::string& address) { CurrentState().openedAddresses.push_back(address); }

void SetWindowCaption(const std::string& caption) { CurrentState().caption = caption; }

DisplayMode DesktopVideoMode() { return {CurrentState().desktopWidth, CurrentState().desktopHeight}; }

// The flags are ignored here, and the size changes only when both dimensions are positive: a
// request for 1024 by 0 leaves the old width as well as the old height.
void OpenDisplay(int32_t width, int32_t height, int32_t) {
    if (width > 0 && height > 0) {
        CurrentState().screenWidth = width;
        CurrentState().screenHeight = height;
    }
}

namespace headless {

// Leaves the screen size alone; Reset starts the two equal.
void SetDesktopSize(int32_t width, int32_t height) {
    CurrentState().desktopWidth = width;
    CurrentState().desktopHeight = height;
}

void SetLocalDate(const std::array<int32_t, 7>& date) { CurrentState().localDate = date; }

void SetClock(int32_t milliseconds) { CurrentState().clockMillis = milliseconds; }

// The sum must stay within int32_t, which holds a little under 25 days of milliseconds.
void AdvanceClock(int32_t milliseconds) { CurrentState().clockMillis += milliseconds; }

bool QuitRequested() { return CurrentState().quitRequested; }

const std::vector<std::string>& OpenedAddresses() { return CurrentState().openedAddresses; }

std::string WindowCaption() { return CurrentState().caption; }

}  // namespace headless
