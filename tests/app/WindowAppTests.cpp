#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/window/PngFile.h"
#include "tests/app/GameProcess.h"
#include "tests/engine/render/XvfbServer.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // Share of pixels inside a rectangle given in fractions of the frame that are close to `rgb`.
    double Share(double x0, double y0, double x1, double y1, int r, int g, int b) const {
        int hits = 0;
        int total = 0;
        for (int y = static_cast<int>(y0 * height); y < static_cast<int>(y1 * height); ++y)
            for (int x = static_cast<int>(x0 * width); x < static_cast<int>(x1 * width); ++x) {
                const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
                ++total;
                if (std::abs(p[0] - r) < 24 && std::abs(p[1] - g) < 24 && std::abs(p[2] - b) < 24)
                    ++hits;
            }
        return total ? static_cast<double>(hits) / total : 0.0;
    }
};

Frame Shot(GameProcess& game, const char* name) {
    json answer =
        json::parse(game.Ask(std::string(R"({"cmd":"screenshot","file":")") + name + "\"}"), nullptr, false);
    Frame f;
    EXPECT_EQ(answer.value("ok", false), true) << answer.dump();
    std::string error;
    EXPECT_TRUE(engine::PngFile::Read(answer.value("path", ""), f.width, f.height, f.rgba, &error)) << error;
    return f;
}

// The game as a player sees it in a window: the lobby's label and play button over the
// level, and the lobby gone once play is pressed.
TEST(WindowApp, LobbyShowsItsButtonAndLabelAndPlayHidesThem) {
    engine::test::XvfbServer xvfb;
    const std::string started = xvfb.Start();
    if (started == "absent")
        GTEST_SKIP() << "Xvfb is not installed: window tests skipped";
    ASSERT_TRUE(started.empty()) << started;

    // The desktop libraries a window run loads (D-Bus, the GL driver) keep allocations until
    // exit; the game's own memory is leak-checked by the headless runs.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    TempDir dir;
    GameProcess game({"--automation", "--data-dir", dir.path().string(), "--seed", "5"});
    ASSERT_TRUE(game.started());
    game.Ask(R"({"cmd":"step","frames":20})");
    ASSERT_EQ(json::parse(game.Ask(R"({"cmd":"state"})"))["state"], "LOBBY");

    // The default window is portrait and shows the whole reference canvas: the play button
    // sits low in the middle, the level label near the top.
    Frame lobby = Shot(game, "lobby.png");
    ASSERT_GT(lobby.width, 0);
    const double buttonOrange = lobby.Share(0.30, 0.75, 0.70, 0.82, 255, 140, 51);
    EXPECT_GT(buttonOrange, 0.5) << "the play button's colour fills most of its area";
    EXPECT_GT(lobby.Share(0.35, 0.13, 0.65, 0.20, 255, 255, 255), 0.02) << "the level label's glyphs";
    EXPECT_EQ(lobby.Share(0.0, 0.0, 0.25, 0.6, 255, 140, 51), 0.0) << "no orange away from the button";

    EXPECT_EQ(json::parse(game.Ask(R"({"cmd":"click","path":"Game/UI/UiMainLobby/BtnPlay"})"))["ok"], true);
    game.Ask(R"({"cmd":"step","frames":2})");
    EXPECT_EQ(json::parse(game.Ask(R"({"cmd":"state"})"))["state"], "IN_GAME");
    Frame play = Shot(game, "play.png");
    EXPECT_LT(play.Share(0.30, 0.75, 0.70, 0.82, 255, 140, 51), 0.05) << "the lobby is gone";

    EXPECT_EQ(json::parse(game.Ask(R"({"cmd":"screenshot","file":"../outside.png"})"))["ok"], false)
        << "screenshots stay inside the data folder";
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

} // namespace
