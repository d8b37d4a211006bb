#include "platform/desktop/clock.h"

#include <chrono>
#include <ctime>

#include "platform/application.h"

namespace {

// Set when the program starts, before main: every reading of the clock is measured from there.
const std::chrono::steady_clock::time_point gStart = std::chrono::steady_clock::now();

}  // namespace

int64_t MicrosSinceStart() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - gStart).count();
}

int32_t ElapsedMilliseconds() { return static_cast<int32_t>(MicrosSinceStart() / 1000); }

std::array<int32_t, 7> ReadLocalDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, 0};
}
