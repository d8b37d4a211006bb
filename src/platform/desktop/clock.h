// The desktop's clock: monotonic time since the framework started, for the frame loop and the game.
#pragma once

#include <cstdint>

int64_t MicrosSinceStart();
