// The frame loop's timing, shared by both backends: after each rendered frame, wait for the next update
// instant, then run 1 to 4 updates of 1/rate s; a backlog beyond 4 is dropped. While suspended (focus lost)
// nothing is due, and on resuming the count starts from that moment: no catch-up burst. The first update is
// due at the instant the rate is set or the loop resumes.
#pragma once

#include <cstdint>

class UpdateScheduler {
public:
    static constexpr int32_t MaxUpdatesPerPass = 4;

    void SetRate(int32_t updatesPerSecond, int64_t nowMicros);
    void Suspend();
    void Resume(int64_t nowMicros);
    bool Suspended() const { return suspended_; }

    // The instant at which the next update falls due (for sleeping until then).
    int64_t NextUpdateAt() const { return nextAt_; }
    // How many updates to run now (0 to MaxUpdatesPerPass); advances the schedule past them and drops any
    // further backlog.
    int32_t TakeDueUpdates(int64_t nowMicros);

private:
    // The update instants are originAt_ + k / rate seconds, worked out exactly so the rate does not drift.
    int64_t InstantOf(int64_t index) const;

    int32_t rate_ = 60;
    int64_t originAt_ = 0;
    int64_t nextIndex_ = 0;   // the index k of the next update due
    int64_t nextAt_ = 0;
    bool suspended_ = false;
};
