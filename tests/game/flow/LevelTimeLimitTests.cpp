/*
 * Checks DecideLevelTimeLimit twice: against a table of worked cases, then against a second
 * implementation of the same rule over a grid of inputs. Expected results pair the seconds a level
 * runs with the value handed on to the next level, where {} means nothing is handed on. The table
 * pins exact numbers, and the grid covers combinations the table leaves out.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/flow/LevelTimeLimit.h"

namespace {

struct Case {
    const char* what;
    LevelTimeInputs in;
    LevelTimeLimit out;
};

// Leaves isReplay, saved and drawnMonsters at their defaults, so Replay, Unsaved and Generated
// each change just the field they are about.
LevelTimeInputs At(int level, int handedOn, bool wonLast, int lastRunning = 60) {
    LevelTimeInputs in;
    in.level = level;
    in.handedOn = handedOn;
    in.wonLast = wonLast;
    in.lastRunning = lastRunning;
    return in;
}
LevelTimeInputs Replay(LevelTimeInputs in) {
    in.isReplay = true;
    return in;
}
LevelTimeInputs Unsaved(LevelTimeInputs in) {
    in.saved = false;
    return in;
}
// Passes a win with 60 handed on, which levels past 19 must ignore: 3 monsters at level 21 still
// give 30 and no hand-on.
LevelTimeInputs Generated(int level, int monsters) {
    LevelTimeInputs in = At(level, 60, true);
    in.drawnMonsters = monsters;
    return in;
}

TEST(LevelTimeLimitTest, LimitsByKindOfLevel) {
    // The win rows form a chain: 51 into level 11 hands on 50, level 12 plays 59 and hands on 49,
    // and level 13 plays 48.
    const Case cases[] = {
        {"fresh install, level 1", At(1, 60, false), {60, {}}},
        {"won into level 2", At(2, 60, true), {59, 59}},
        {"won into level 11", At(11, 51, true), {50, 50}},
        {"won into level 12: nine more, hands on ten less", At(12, 50, true), {59, 49}},
        {"won into level 13", At(13, 49, true), {48, 48}},
        {"won into level 16", At(16, 46, true), {55, 45}},
        {"won into level 19", At(19, 43, true), {42, 42}},
        {"restart below 20 takes the limit saved at shutdown", At(7, 54, false, 37), {37, {}}},
        {"restart at 12 as well", At(12, 49, false, 41), {41, {}}},
        {"replay keeps the computed limit", Replay(At(12, 49, false, 41)), {59, {}}},
        {"replay after a win hands nothing on", Replay(At(5, 56, true)), {56, {}}},
        {"too short to carry over", At(5, 29, true), {29, {}}},
        {"exactly 30 carries over", At(5, 30, true), {29, 29}},
        {"no player data", Unsaved(At(12, 60, false)), {70, {}}},
        {"tutorial numbers count like any level", At(3, 58, true), {57, 57}},
        {"level 20", At(20, 41, true), {20, {}}},
        {"bonus level from 21: nothing generated adds nothing", Generated(24, 0), {20, {}}},
        {"generated with 3 monsters", Generated(21, 3), {30, {}}},
        {"generated with 4 monsters", Generated(30, 4), {40, {}}},
        {"generated with 5 monsters", Generated(22, 5), {50, {}}},
        {"generated with 6 monsters", Generated(25, 6), {60, {}}},
    };
    for (const Case& c : cases) {
        const LevelTimeLimit got = DecideLevelTimeLimit(c.in);
        EXPECT_EQ(got.seconds, c.out.seconds) << c.what;
        EXPECT_EQ(got.handOn, c.out.handOn) << c.what;
    }
}

// The rule as it stood when the level manager and the game manager each held half of it.
LevelTimeLimit TwoStepRule(const LevelTimeInputs& in) {
    int limit = 20;
    if (in.level < 20) {
        limit = in.saved ? in.handedOn : 60;
        // A win adds 9 and the hand-on below takes 10 off, so the chain still falls by one: 50
        // becomes 59 played, 49 handed on.
        if (in.level == 12 || in.level == 16)
            limit += (in.saved && in.wonLast) ? 9 : 10;
    }
    // Three monsters add 10 and six add 40; counts outside 3 to 6 add nothing, so 7 leaves the
    // limit at 20.
    if (in.drawnMonsters >= 3 && in.drawnMonsters <= 6)
        limit += 10 * in.drawnMonsters - 20;
    LevelTimeLimit out{limit, {}};
    // A limit of 29 skips this block whole: it loses no second, hands nothing on and ignores
    // lastRunning.
    if (in.saved && !in.isReplay && limit >= 30 && in.level <= 19) {
        if (in.wonLast) {
            if (in.level == 12 || in.level == 16) {
                out.handOn = limit - 10;
            } else {
                out.seconds -= 1;
                out.handOn = out.seconds;
            }
        } else {
            // A restart replaces the computed limit, including the extra 10 of levels 12 and 16.
            out.seconds = in.lastRunning;
        }
    }
    return out;
}

TEST(LevelTimeLimitTest, MatchesTheTwoStepRuleEverywhere) {
    for (int level : {-1, 0, 1, 2, 11, 12, 13, 16, 19, 20, 21, 26})
        for (int monsters : {0, 2, 3, 4, 5, 6, 7}) {
            if (monsters > 0 && level < 21)
                continue; // only generated levels draw monsters
            for (bool replay : {false, true})
                for (bool saved : {false, true})
                    for (int handedOn : {60, 42, 30, 29, 20, 0})
                        for (bool won : {false, true})
                            for (int lastRunning : {60, 37}) {
                                LevelTimeInputs in = At(level, handedOn, won, lastRunning);
                                in.drawnMonsters = monsters;
                                in.isReplay = replay;
                                in.saved = saved;
                                // Without a save the inputs are set back to fresh-install values,
                                // so the grid never pairs saved == false with leftover progress.
                                if (!saved) {
                                    in.handedOn = 60;
                                    in.wonLast = false;
                                    in.lastRunning = 60;
                                }
                                const LevelTimeLimit want = TwoStepRule(in);
                                const LevelTimeLimit got = DecideLevelTimeLimit(in);
                                // ASSERT stops at the first mismatch, so one broken rule doesn't
                                // print a failure for every combination.
                                ASSERT_EQ(got, want)
                                    << "level " << level << " monsters " << monsters << " replay " << replay
                                    << " saved " << saved << " TIME " << handedOn << " won " << won
                                    << " TIME_REAL " << lastRunning << ": " << got.seconds << " vs "
                                    << want.seconds;
                            }
        }
}

} // namespace
