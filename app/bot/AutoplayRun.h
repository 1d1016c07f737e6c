#pragma once

#include <functional>
#include <ostream>

class GameRuntime;

// The bot's headless run: the game scene started, fixed ticks as fast as they go until the
// bot has played `levels` levels (or `stop` says so), one line per level and the summary on
// `out`. The wall clock the game reads starts at a fixed instant and moves with the simulated
// time, so one seed replays the whole run, saved times included. Returns the exit code.
int RunAutoplayHeadless(GameRuntime& runtime, int levels, std::ostream& out,
                        const std::function<bool()>& stop);
