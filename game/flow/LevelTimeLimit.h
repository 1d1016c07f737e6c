#pragma once

#include <optional>

// What a level's time limit is decided from.
struct LevelTimeInputs {
    int level = 1;         // the progression record's level number
    int drawnMonsters = 0; // monsters drawn for a generated normal level; 0 when none were
    bool isReplay = false;
    bool saved = true;    // false when there is no player data to carry a limit over with
    int handedOn = 60;    // "TIME": what the last win handed on
    bool wonLast = false; // "IS_NEXT_LEVEL"
    int lastRunning = 60; // "TIME_REAL": the limit that was running when the game last closed
};

struct LevelTimeLimit {
    int seconds = 0;
    // Set when the level took the last win's carry-over: the next level's "TIME". The win
    // flag is cleared with it.
    std::optional<int> handOn;

    bool operator==(const LevelTimeLimit&) const = default;
};

// The whole rule. Below level 20 a level starts from what the last win handed on (ten more at
// levels 12 and 16, nine while a win is carried over); outside a replay, a carried-over win
// hands one second less on, and without one the limit saved at shutdown comes back. From
// level 20 on: 20 s, plus 10 s for each generated monster over 2.
inline LevelTimeLimit DecideLevelTimeLimit(const LevelTimeInputs& in) {
    LevelTimeLimit out;
    const bool longLevel = in.level == 12 || in.level == 16;
    if (in.level >= 20) {
        out.seconds = 20;
        if (in.drawnMonsters >= 3 && in.drawnMonsters <= 6)
            out.seconds += 10 * in.drawnMonsters - 20;
        return out;
    }
    out.seconds = in.handedOn + (longLevel ? (in.wonLast ? 9 : 10) : 0);
    // A replay keeps the limit as computed, and so does one too short to carry anything over.
    if (in.isReplay || !in.saved || out.seconds < 30)
        return out;
    if (!in.wonLast) {
        out.seconds = in.lastRunning;
    } else if (longLevel) {
        out.handOn = out.seconds - 10;
    } else {
        out.seconds -= 1;
        out.handOn = out.seconds;
    }
    return out;
}
