#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/Prefs.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("level ", 0) == 0 || line.rfind("summary:", 0) == 0)
            lines.push_back(line);
    return lines;
}

// Every saved preference as "key=value" lines, read from the store the run left behind.
std::string SavedPrefs(const fs::path& dataDir) {
    std::string notice;
    auto prefs = engine::Prefs::Open(dataDir / "prefs.db", &notice);
    if (!prefs)
        return "unreadable: " + notice;
    std::string out;
    for (const auto& e : prefs->All())
        std::visit(
            [&](const auto& v) {
                std::ostringstream s;
                s << e.key << '=' << v << '\n';
                out += s.str();
            },
            e.value);
    return out;
}

// Saved numbers as a returning player has them, written before the game starts.
void SaveInts(const fs::path& dataDir, std::initializer_list<std::pair<const char*, int>> values) {
    auto prefs = engine::Prefs::Open(dataDir / "prefs.db");
    ASSERT_TRUE(prefs);
    for (const auto& [key, value] : values)
        prefs->SetInt(key, value);
}

std::vector<std::string> AutoplayArgs(const fs::path& dataDir, int levels, const char* seed) {
    return {"--headless", "--autoplay", "--levels",   std::to_string(levels),
            "--seed",     seed,         "--data-dir", dataDir.string()};
}

// A seeded bot run of the first three levels replays exactly: the same lines and the same saved
// progress, coins and times. Both runs go at once, so the check costs one run's time.
TEST(BotApp, ASeededRunOfTheFirstThreeLevelsReplaysExactly) {
    TempDir first, second;
    GameProcess a(AutoplayArgs(first.path(), 3, "11"));
    GameProcess b(AutoplayArgs(second.path(), 3, "11"));
    ASSERT_TRUE(a.started() && b.started());
    ASSERT_EQ(a.Finish(), 0) << a.stderrText();
    ASSERT_EQ(b.Finish(), 0) << b.stderrText();

    const std::vector<std::string> lines = Lines(a.stdoutText());
    ASSERT_EQ(lines.size(), 4u) << a.stdoutText();
    for (int level = 1; level <= 3; ++level)
        EXPECT_EQ(lines[level - 1].rfind("level " + std::to_string(level) + ": Win in ", 0), 0u)
            << "the bot wins the first levels: " << lines[level - 1];
    EXPECT_NE(lines[3].find("3 levels, 3 won, 0 lost, 0 cut"), std::string::npos) << lines[3];
    EXPECT_EQ(Lines(b.stdoutText()), lines);

    const std::string prefs = SavedPrefs(first.path());
    EXPECT_NE(prefs.find("\"displayLevel\":4"), std::string::npos) << prefs;
    EXPECT_EQ(SavedPrefs(second.path()), prefs);
}

// With a limit of 0 s (lost a second in) the bot loses: it revives once through the video (the
// run fills adverts), loses again and retries, and the retry is level 1 again.
TEST(BotApp, ALostLevelIsRevivedOnceThenRetried) {
    TempDir dir;
    SaveInts(dir.path(), {{"TIME", 0}});
    GameProcess game(AutoplayArgs(dir.path(), 2, "5"));
    ASSERT_EQ(game.Finish(), 0) << game.stderrText();
    const std::vector<std::string> lines = Lines(game.stdoutText());
    ASSERT_EQ(lines.size(), 3u) << game.stdoutText();
    EXPECT_EQ(lines[0].rfind("level 1: Lose in ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("(revived)"), std::string::npos) << lines[0];
    EXPECT_EQ(lines[1].rfind("level 1: Lose in ", 0), 0u) << "the retry plays the same level: " << lines[1];
    EXPECT_NE(lines[2].find("2 levels, 0 won, 2 lost"), std::string::npos) << lines[2];
}

// A level the bot can never end (no monster within its aim, a limit of hours) is cut at the
// bound, said so, and the run goes on to end cleanly.
TEST(BotApp, ALevelThatNeverEndsIsCutAndTheRunGoesOn) {
    TempDir dir;
    const fs::path content = dir.path() / "content";
    fs::copy(GameProcess::ContentDir(), content, fs::copy_options::recursive);
    const fs::path scene = content / "scenes" / "Game.scene.json";
    std::ifstream in(scene);
    std::string text{std::istreambuf_iterator<char>(in), {}};
    in.close();
    // The aim limits pinned to the sky.
    const std::string limits = "\"upCamBound\": -20,\n          \"downCamBound\": 35,";
    const auto at = text.find(limits);
    ASSERT_NE(at, std::string::npos) << "the player's aim limits moved in the game scene";
    text.replace(at, limits.size(), "\"upCamBound\": -20,\n          \"downCamBound\": -19,");
    std::ofstream(scene, std::ios::trunc) << text;
    // A limit of 30 s or more comes back from the one saved at the last shutdown.
    SaveInts(dir.path(), {{"TIME", 100000}, {"TIME_REAL", 100000}});
    std::vector<std::string> args = AutoplayArgs(dir.path(), 1, "5");
    args.insert(args.end(), {"--content-dir", content.string()});
    GameProcess game(args);
    ASSERT_EQ(game.Finish(), 0) << game.stderrText();
    const std::vector<std::string> lines = Lines(game.stdoutText());
    ASSERT_EQ(lines.size(), 2u) << game.stdoutText();
    EXPECT_EQ(lines[0].rfind("level 1: cut in ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("0 shots"), std::string::npos) << "nothing in reach, nothing fired: " << lines[0];
    EXPECT_NE(lines[1].find("1 levels, 0 won, 0 lost, 1 cut"), std::string::npos) << lines[1];
}

} // namespace
