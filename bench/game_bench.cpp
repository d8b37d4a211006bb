// The game's own cost at a heavy moment of play (see heavy_play.h), on the headless backend: one update of the
// playing state, and the CPU side of one frame (the draws and the heads-up display's texts). Both count the heap
// allocations they make. Updates run in runs of UpdatesPerRun from the moment, which is then restored; only the
// updates themselves are timed, and the first two runs, which may still grow lists to their lasting size, are
// not measured.
#include <benchmark/benchmark.h>

#include <chrono>

#include "alloc_counter.h"
#include "heavy_play.h"
#include "platform/headless/headless.h"

namespace {

constexpr int32_t UpdatesPerRun = 8;
constexpr int32_t WarmUpRuns = 2;

HeavyPlay& Play() {
    static HeavyPlay play;
    static const bool built = (play.Build(), true);
    static_cast<void>(built);
    return play;
}

void RunOneUpdate(int32_t n) {
    headless::SetClock(HeavyPlay::ClockOfUpdate(n));
    headless::RunUpdate();
    // The backend's log of sound events is the test's, not the game's: emptied, it keeps its room.
    headless::ClearSoundLog();
}

void BM_PlayingUpdate(benchmark::State& state) {
    HeavyPlay& play = Play();
    for (int32_t run = 0; run < WarmUpRuns; ++run) {
        play.Restore();
        for (int32_t n = 0; n < UpdatesPerRun; ++n) {
            RunOneUpdate(n);
        }
    }

    // What one run does, for the record.
    play.Restore();
    const size_t burstsBefore = gParticleSysMgr->systems.size();
    for (int32_t n = 0; n < UpdatesPerRun; ++n) {
        RunOneUpdate(n);
    }
    const auto burstsStarted = static_cast<double>(gParticleSysMgr->systems.size() - burstsBefore);
    const bool stillPlaying = play.game.state == STATE_PLAYING;

    play.Restore();
    state.counters["enemies"] = play.CountLiveEnemies();
    state.counters["bullets"] = play.CountLiveBullets();
    state.counters["bursts"] = play.CountLiveBursts();
    int32_t n = 0;
    int64_t allocations = 0;
    for (auto _ : state) {
        if (n == UpdatesPerRun) {
            play.Restore();
            n = 0;
        }
        headless::SetClock(HeavyPlay::ClockOfUpdate(n));
        alloc_counter::Start();
        const auto start = std::chrono::steady_clock::now();
        headless::RunUpdate();
        const auto end = std::chrono::steady_clock::now();
        allocations += alloc_counter::Stop();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        headless::ClearSoundLog();
        ++n;
    }
    state.counters["allocs_per_update"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["bursts_started_per_update"] = burstsStarted / UpdatesPerRun;
    state.counters["still_playing"] = stillPlaying ? 1 : 0;
}

void BM_PlayingRender(benchmark::State& state) {
    HeavyPlay& play = Play();
    play.Restore();
    headless::RunRender();   // the draw log grows to its size once
    int64_t allocations = 0;
    for (auto _ : state) {
        alloc_counter::Start();
        headless::RunRender();
        allocations += alloc_counter::Stop();
    }
    state.counters["draws"] = static_cast<double>(headless::DrawLog().size());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}

BENCHMARK(BM_PlayingUpdate)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayingRender)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
