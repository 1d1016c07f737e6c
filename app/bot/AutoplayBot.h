#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/bot/BotCombat.h"
#include "app/bot/BotScreens.h"

class GameManager;
class GameRuntime;

// One level as the bot played it: the level shown to the player, how it ended ("Win", "Lose"
// or "cut" when it never ended), the seconds from the play button to the result, the shots
// fired and the shots that took health off a monster.
struct LevelPlay {
    int level = 0;
    std::string result;
    double seconds = 0;
    int shots = 0;
    int hits = 0;
    bool revived = false;
    std::string note; // why a cut level was cut
};

// The autoplay bot: plays the given number of levels through the same input a person uses,
// prints one line per level and a summary. Call BeforeTick before every engine tick; it
// queues that frame's touches and taps.
class AutoplayBot {
public:
    AutoplayBot(GameRuntime& runtime, int levels, std::ostream& out);

    // False once the levels are played (and the last one's screens are left behind).
    bool BeforeTick();
    // The summary line; call once at the end.
    void Finish();
    const std::vector<LevelPlay>& played() const { return played_; }

    // A level that has not ended after this many seconds is cut.
    static constexpr double kCutSeconds = 300.0;
    // Between levels (screens, adverts, loading) the bot is stuck after this long.
    static constexpr double kStuckSeconds = 90.0;

private:
    void Tally(GameManager& gm);
    void Close(const std::string& result);
    void Cut(GameManager& gm);
    double Now() const;

    GameRuntime& runtime_;
    int levels_;
    std::ostream& out_;
    BotCombat combat_;
    BotScreens screens_;
    std::vector<LevelPlay> played_;
    std::optional<LevelPlay> current_;
    double startedAt_ = 0;    // the current level's play button
    double decidedAt_ = -1;   // its result, -1 while undecided
    double waitingSince_ = 0; // the current stretch without a level ending
    bool wasScoped_ = false;
    std::vector<float> health_;       // each listed monster's health before this frame's tick
    std::vector<float> shotBaseline_; // and before the last shot
    bool shotPending_ = false;
    double finishingSince_ = -1; // the last level is in; its screens are being left
};
