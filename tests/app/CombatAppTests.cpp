#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/app/CombatScript.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// The player's verb on the shipped game, driven as QA drives it: the view turned with "aim",
// the finger put down and lifted through pointer events. Every monster of the first level is
// shot down; the last kill runs in slow motion and wins the level.
TEST(CombatApp, ShotsThroughPointerEventsKillEveryMonsterAndTheLastOneRunsInSlowMotion) {
    TempDir dir;
    GameProcess game({"--automation", "--headless", "--data-dir", dir.path().string(), "--seed", "3"});
    ASSERT_TRUE(game.started());
    CombatScript play(game);
    ASSERT_TRUE(play.StartLevel()) << play.State().dump() << game.stderrText();
    json state = play.State();
    EXPECT_EQ(state["scope"], "ready");
    EXPECT_EQ(state["gun"], "Normal");
    EXPECT_EQ(state["shotsLeft"], 0);
    const int monsters = state["enemies"];
    ASSERT_GE(monsters, 2) << "the level needs a last shot after an ordinary kill";

    // A quick tap fires nothing: the scope never came up.
    const auto before = state["enemyHealth"];
    game.Ask(R"({"cmd":"pointer","phase":"down","x":540,"y":960})");
    game.Ask(R"({"cmd":"step","frames":2})");
    game.Ask(R"({"cmd":"pointer","phase":"up","x":540,"y":960})");
    game.Ask(R"({"cmd":"step","frames":5})");
    EXPECT_EQ(play.State()["enemyHealth"], before);

    bool sawSlowMotion = false;
    for (int target = 0; target < monsters; ++target) {
        for (int shot = 0; shot < 8 && play.Alive(target); ++shot) {
            const ShotResult r = play.Shoot("enemy:" + std::to_string(target), "Neck");
            ASSERT_TRUE(r.fired) << r.error;
            sawSlowMotion |= r.slowMotion;
            if (r.slowMotion)
                break;
        }
        if (sawSlowMotion)
            break;
    }
    EXPECT_TRUE(sawSlowMotion) << "the last kill slows the game down";
    // The slow bullet reaches the monster, normal speed returns and the level is won.
    json end;
    for (int i = 0; i < 60; ++i) {
        game.Ask(R"({"cmd":"step","frames":30})");
        end = play.State();
        if (end["state"] == "END_GAME")
            break;
    }
    EXPECT_EQ(end["result"], "Win") << end.dump();
    EXPECT_EQ(end["enemies"], 0);
    EXPECT_EQ(end["timeScale"], 1.0);
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

} // namespace
