/*
 * Owns the backend's single state, built on first use, and gives its clock in 64-bit microseconds.
 */
#include "platform/headless/state.h"

namespace headless {

State& CurrentState() {
    static State state;
    return state;
}

int64_t ClockMicros() { return int64_t{CurrentState().clockMillis} * 1000; }

}  // namespace headless
