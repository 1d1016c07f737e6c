/*
 * Drives the bot without a window, advancing the wall clock by one fixed step after each tick.
 */
#include "app/bot/AutoplayRun.h"

#include <chrono>
#include <cstdio>
#include <string>

#include "app/GameRuntime.h"
#include "app/bot/AutoplayBot.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/platform/Application.h"

namespace {
// 2027-01-01 00:00:00 UTC.
constexpr std::chrono::seconds kRunStart{1798761600};
} // namespace

int RunAutoplayHeadless(GameRuntime& runtime, int levels, std::ostream& out,
                        const std::function<bool()>& stop) {
    std::string error;
    if (!runtime.StartGame(error)) {
        engine::Debug::Notice(error);
        return 1;
    }
    engine::Clock& wall = engine::Application::clock();
    // Fixed before the first tick, so ticks read simulated time, not the machine's.
    wall.SetFixed(engine::Clock::TimePoint(kRunStart));
    const auto tick = std::chrono::duration_cast<engine::Clock::Duration>(
        std::chrono::duration<double>(engine::Engine::kHeadlessDelta));
    AutoplayBot bot(runtime, levels, out);
    // BeforeTick is asked last, so a stopped run queues no further input.
    while (!stop() && !runtime.quitRequested() && bot.BeforeTick()) {
        runtime.Tick();
        wall.Advance(tick);
    }
    // Reached on an early stop too, so the summary covers the levels closed so far.
    bot.Finish();
    return 0;
}
