#include "platform/core/scheduler.h"

namespace {

constexpr int64_t MicrosPerSecond = 1000000;

}  // namespace

int64_t UpdateScheduler::InstantOf(int64_t index) const {
    // Rounded up to the first whole microsecond at or after the instant, so that an instant is due exactly
    // when TakeDueUpdates counts it. Widened: a long run at a high rate would overflow 64 bits.
    const __int128 scaled = static_cast<__int128>(index) * MicrosPerSecond;
    return originAt_ + static_cast<int64_t>((scaled + rate_ - 1) / rate_);
}

void UpdateScheduler::SetRate(int32_t updatesPerSecond, int64_t nowMicros) {
    if (updatesPerSecond <= 0) {
        return;
    }
    rate_ = updatesPerSecond;
    originAt_ = nowMicros;
    nextIndex_ = 0;
    nextAt_ = nowMicros;
}

void UpdateScheduler::Suspend() { suspended_ = true; }

void UpdateScheduler::Resume(int64_t nowMicros) {
    if (!suspended_) {
        return;
    }
    suspended_ = false;
    // The time spent suspended is not owed: the first update falls due at once, the rest follow at the rate.
    originAt_ = nowMicros;
    nextIndex_ = 0;
    nextAt_ = nowMicros;
}

int32_t UpdateScheduler::TakeDueUpdates(int64_t nowMicros) {
    if (suspended_ || nowMicros < nextAt_) {
        return 0;
    }
    // The index of the last instant at or before now.
    const auto lastDue = static_cast<int64_t>(static_cast<__int128>(nowMicros - originAt_) * rate_ / MicrosPerSecond);
    const int64_t due = lastDue - nextIndex_ + 1;
    int32_t run = 0;
    if (due > MaxUpdatesPerPass) {
        // Behind by more than a pass may run: the backlog is dropped and the schedule keeps its phase.
        run = MaxUpdatesPerPass;
        nextIndex_ = lastDue + 1;
    } else {
        run = static_cast<int32_t>(due);
        nextIndex_ += due;
    }
    nextAt_ = InstantOf(nextIndex_);
    return run;
}
