/*
 * Tests the game program from the outside, by its exit code, its output, its answers to commands
 * and the files it leaves behind. One-shot runs go through RunGame, which collects exit code,
 * stdout and stderr, while longer sessions keep a GameProcess open and talk to it line by line.
 * Saves and settings are prepared or damaged in a temporary data folder before launch, and content
 * is broken in a copy so that the shipped files stay as they are. A test that reuses one data
 * folder for several runs does so to see what persists between them.
 */
#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Does not throw on a bad reply; the discarded value it returns fails at the first lookup by key.
json Parse(const std::string& line) {
    return json::parse(line, nullptr, false);
}

// Binary mode keeps each byte as stored, which the comparison of a kept corrupt file relies on. A
// file that cannot be opened reads as an empty string.
std::string ReadAll(const fs::path& p) {
    std::ifstream f(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Replaces the whole file. The parent folder has to exist, and the stream closes on return, so a
// game started afterwards sees the full text.
void WriteAll(const fs::path& p, const std::string& text) {
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << text;
}

// A private copy of the shipped content that a test may break.
fs::path CopyContent(const TempDir& dir) {
    fs::path copy = dir.path() / "content";
    // Without the recursive option only files lying directly in the folder would be copied,
    // leaving out scenes, textures and the other subfolders.
    fs::copy(GameProcess::ContentDir(), copy, fs::copy_options::recursive);
    return copy;
}

// Without automation a headless run needs no commands: it reaches the lobby, reports it and exits.
// An empty data folder means level 1.
TEST(App, HeadlessRunReachesTheLobbyOfTheSavedLevel) {
    TempDir dir;
    RunResult r = RunGame({"--headless", "--data-dir", dir.path().string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("lobby: level 1 (shown as 1)"), std::string::npos) << r.out;
    EXPECT_TRUE(fs::exists(dir.path() / "prefs.db"));
}

TEST(App, AutomationSessionAnswersEveryLine) {
    TempDir dir;
    GameProcess game({"--headless", "--automation", "--data-dir", dir.path().string(), "--seed", "7"});
    ASSERT_TRUE(game.started());

    json step = Parse(game.Ask(R"({"cmd":"step","frames":5})"));
    EXPECT_EQ(step["ok"], true);
    // The counter starts from zero and moves only by the frames asked for, so five stepped frames
    // read as exactly 5.
    EXPECT_EQ(step["frame"], 5);

    json state = Parse(game.Ask(R"({"cmd":"state"})"));
    EXPECT_EQ(state["state"], "LOBBY") << state.dump();
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(state["displayLevel"], 1);
    EXPECT_EQ(state["levelType"], "NormalLevel");
    EXPECT_EQ(state["result"], "NotDecided");
    EXPECT_EQ(state["timeLeft"], 60);
    EXPECT_EQ(state["loading"], false);
    EXPECT_EQ(state["timeScale"], 1.0);
    EXPECT_NE(std::find(state["screens"].begin(), state["screens"].end(), "UiMainLobby"),
              state["screens"].end());

    // Pairs a line with a fragment of the error expected for it, so the rest of the wording may
    // change without breaking the test.
    struct BadLine {
        const char* line;
        const char* error;
    };
    // The cases go from the outside in: text that is not JSON, JSON that is not an object, a
    // command that is absent or unknown, then bad fields. Note the pair enemy:99 and enemy:-1: the
    // first is well formed but names nobody, the second is not accepted as a target at all. They
    // all go to one session, so each refusal must leave it able to answer the next line.
    for (BadLine bad :
         {BadLine{"this is not json", "not JSON"}, BadLine{"[1,2]", "JSON object"},
          BadLine{R"({"frames":3})", "missing \"cmd\""}, BadLine{R"({"cmd":"dance"})", "unknown command"},
          BadLine{R"({"cmd":"step","frames":"many"})", "integer"},
          BadLine{R"({"cmd":"step","frames":-4})", "between"},
          BadLine{R"({"cmd":"get","path":"Game/Nowhere","component":"GameManager","field":"x"})",
                  "no object"},
          BadLine{R"({"cmd":"get","path":"Game/Managers","component":"GameManager","field":"nope"})", "nope"},
          BadLine{R"({"cmd":"click","path":"Game/Nowhere"})", "missing"},
          BadLine{R"({"cmd":"click","path":"Game/Managers"})", "not a UI object"},
          BadLine{R"({"cmd":"aim"})", "needs \"target\""},
          BadLine{R"({"cmd":"aim","target":"enemy:99"})", "no enemy 99"},
          BadLine{R"({"cmd":"aim","target":"enemy:-1"})", "unknown target"},
          BadLine{R"({"cmd":"aim","target":"point:[1,2]"})", "three numbers"},
          BadLine{R"({"cmd":"aim","target":"enemy:0","part":"Wing"})", "no part \"Wing\""},
          BadLine{R"({"cmd":"screenshot","file":"shot.png"})", "no window: screenshot needs a window run"},
          BadLine{R"({"cmd":"pointer","phase":"sideways","x":1,"y":2})", "phase"},
          BadLine{R"({"cmd":"clock","advance":"soon"})", "advance"}}) {
        // If the answer has no error text, the default empty string makes the search fail as an
        // ordinary expectation instead of an exception.
        json a = Parse(game.Ask(bad.line));
        EXPECT_EQ(a["ok"], false) << bad.line;
        EXPECT_NE(a.value("error", "").find(bad.error), std::string::npos) << bad.line << " -> " << a.dump();
    }

    json found = Parse(game.Ask(R"({"cmd":"find","component":"UiController"})"));
    ASSERT_EQ(found["objects"].size(), 1u) << found.dump();
    EXPECT_EQ(found["objects"][0]["path"], "Game/UI");
    // A field that refers to another object is reported as that object's path in the scene.
    json top =
        Parse(game.Ask(R"({"cmd":"get","path":"Game/UI","component":"UiController","field":"UiTop"})"));
    EXPECT_EQ(top["value"], "Game/UI/UiTop");

    // Writing and then reading the same field shows that the value reached the component and was
    // not merely acknowledged.
    EXPECT_EQ(
        Parse(game.Ask(
            R"({"cmd":"set","path":"Game/Managers","component":"GameManager","field":"loopLevelMin","value":25})"))
            ["ok"],
        true);
    EXPECT_EQ(Parse(game.Ask(
                  R"({"cmd":"get","path":"Game/Managers","component":"GameManager","field":"loopLevelMin"})"))
                  ["value"],
              25);

    json prefs = Parse(game.Ask(R"({"cmd":"prefs","keys":["IsFirst"]})"));
    EXPECT_EQ(prefs["prefs"], json({{"IsFirst", 1}}));
    EXPECT_EQ(Parse(game.Ask(R"({"cmd":"clock","advance":600})"))["ok"], true);

    EXPECT_EQ(Parse(game.Ask(R"({"cmd":"quit"})"))["ok"], true);
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

// Expects a JSON array, such as the list of open screens; its elements are compared with the name
// as JSON strings.
bool Contains(const json& list, const char* name) {
    return std::find(list.begin(), list.end(), name) != list.end();
}

// A whole level as a player meets it: the lobby, a tap on play, the countdown running out,
// and the lose screen, driven only through the automation protocol.
// Thirty seconds into a long level from level 11 the coin offer stops play; declining it (or
// collecting) lets the level go on.
TEST(App, TheMidLevelCoinOfferPausesPlayUntilAnswered) {
    TempDir dir;
    {
        // The inner block closes the preferences before the game starts, so two processes do not
        // have the database open at once.
        auto prefs = engine::Prefs::Open(dir.path() / "prefs.db");
        // The progress is stored as JSON text under one key. Seeding it puts the game straight at
        // level 11, with no need to play the ten before.
        prefs->SetString("DataLevel",
                         R"({"level":11,"levelType":2,"levelCountToBonus":-1,)"
                         R"("bonusStepInterstitialIndex":-1,"bonusLevelIndex":0,"displayLevel":11})");
        prefs->SetInt("DataMaxLevelReached", 11);
    }
    GameProcess game({"--headless", "--automation", "--data-dir", dir.path().string(), "--seed", "3"});
    ASSERT_TRUE(game.started());
    // Long enough for the start-up cover to go; while it shows, the tap on play would be refused.
    game.Ask(R"({"cmd":"step","seconds":5.5})");
    ASSERT_EQ(Parse(game.Ask(R"({"cmd":"click","path":"Game/UI/UiMainLobby/BtnPlay"})"))["ok"], true);
    // One second past the thirty at which the offer appears, so the exact frame does not matter.
    game.Ask(R"({"cmd":"step","seconds":31})");
    json offer = Parse(game.Ask(R"({"cmd":"state"})"));
    ASSERT_TRUE(Contains(offer["screens"], "InGameRewardPopup")) << offer.dump();
    EXPECT_EQ(offer["timeScale"], 0.0);
    // Three more seconds are stepped while the time scale is 0. An unchanged timeLeft shows that
    // the level clock follows the time scale and not the frames.
    game.Ask(R"({"cmd":"step","seconds":3})");
    EXPECT_EQ(Parse(game.Ask(R"({"cmd":"state"})"))["timeLeft"], offer["timeLeft"]) << "the clock stands";

    ASSERT_EQ(
        Parse(game.Ask(R"({"cmd":"click","path":"Game/UI/InGameRewardPopup/Panel/BtnNoThanks"})"))["ok"],
        true);
    game.Ask(R"({"cmd":"step","seconds":3})");
    json after = Parse(game.Ask(R"({"cmd":"state"})"));
    EXPECT_FALSE(Contains(after["screens"], "InGameRewardPopup"));
    EXPECT_EQ(after["timeScale"], 1.0);
    EXPECT_LT(after["timeLeft"].get<int>(), offer["timeLeft"].get<int>()) << "the level goes on";
    EXPECT_EQ(after["state"], "IN_GAME");
    game.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

TEST(App, PlayButtonStartsTheLevelAndRunningOutOfTimeLoses) {
    TempDir dir;
    GameProcess game({"--headless", "--automation", "--data-dir", dir.path().string(), "--seed", "3"});
    ASSERT_TRUE(game.started());
    game.Ask(R"({"cmd":"step","frames":5})");
    json lobby = Parse(game.Ask(R"({"cmd":"state"})"));
    ASSERT_EQ(lobby["state"], "LOBBY") << lobby.dump();
    // Comparing the error text, and not just the refusal, shows that the tap failed because of the
    // cover and not because the button was absent.
    EXPECT_EQ(Parse(game.Ask(R"({"cmd":"click","path":"Game/UI/UiMainLobby/BtnPlay"})"))["error"],
              "blocked by Game/LoadingStart/Overlay")
        << "the start-up cover takes taps while it shows";
    // Together with the five frames above this outlasts the cover, so the next tap reaches the
    // button.
    game.Ask(R"({"cmd":"step","seconds":5.3})");
    // Read from the state taken while the cover was still up, so music must already be playing by
    // then.
    EXPECT_NE(lobby["music"], "") << lobby.dump();
    EXPECT_EQ(Parse(game.Ask(
                  R"({"cmd":"get","path":"Game/UI/UiMainLobby/TxtLevel","component":"Text","field":"text"})"))
                  ["value"],
              "关卡 1");

    json click = Parse(game.Ask(R"({"cmd":"click","path":"Game/UI/UiMainLobby/BtnPlay"})"));
    ASSERT_EQ(click["ok"], true) << click.dump();
    game.Ask(R"({"cmd":"step","frames":2})");
    json play = Parse(game.Ask(R"({"cmd":"state"})"));
    EXPECT_EQ(play["state"], "IN_GAME") << play.dump();
    EXPECT_FALSE(Contains(play["screens"], "UiMainLobby")) << play.dump();
    EXPECT_NE(play["music"], "");
    EXPECT_NE(play["music"], lobby["music"]) << "the level has its own music";

    // The button is gone with the lobby: a second tap finds nothing to press.
    EXPECT_EQ(Parse(game.Ask(R"({"cmd":"click","path":"Game/UI/UiMainLobby/BtnPlay"})"))["ok"], false);

    game.Ask(R"({"cmd":"step","seconds":10})");
    json counting = Parse(game.Ask(R"({"cmd":"state"})"));
    // Only a decrease is required, not an exact ten seconds, so the check does not hang on how the
    // clock rounds.
    EXPECT_LT(counting["timeLeft"].get<int>(), play["timeLeft"].get<int>()) << counting.dump();
    EXPECT_EQ(counting["state"], "IN_GAME");

    // With the ten seconds before, this makes 70, more than the 60 the level starts with, so time
    // runs out whatever the rounding.
    game.Ask(R"({"cmd":"step","seconds":60})");
    json end = Parse(game.Ask(R"({"cmd":"state"})"));
    EXPECT_EQ(end["state"], "END_GAME") << end.dump();
    EXPECT_EQ(end["result"], "Lose");
    EXPECT_TRUE(Contains(end["screens"], "UiLose")) << end.dump();
    EXPECT_EQ(end["level"], 1) << "a loss does not advance the level";

    // The lose screen takes taps: retry loads the same level to its lobby.
    json retry = Parse(game.Ask(R"({"cmd":"click","path":"Game/UI/UiLose/BtnRetry"})"));
    ASSERT_EQ(retry["ok"], true) << retry.dump();
    game.Ask(R"({"cmd":"step","seconds":2})");
    json again = Parse(game.Ask(R"({"cmd":"state"})"));
    EXPECT_EQ(again["state"], "LOBBY") << again.dump();
    EXPECT_EQ(again["level"], 1);
    EXPECT_TRUE(Contains(again["screens"], "UiMainLobby")) << again.dump();

    EXPECT_EQ(Parse(game.Ask(R"({"cmd":"quit"})"))["ok"], true);
    EXPECT_EQ(game.Finish(), 0) << game.stderrText();
}

TEST(App, FirstLaunchIsRecordedOnceAcrossRestarts) {
    TempDir dir;
    // Each call is a complete run on the same folder, from start to quit, so a second call sees
    // what the first one saved. The keys are given as the text of a JSON array.
    auto ask = [&](const char* keys) {
        GameProcess game({"--headless", "--automation", "--data-dir", dir.path().string()});
        game.Ask(R"({"cmd":"step","frames":3})");
        json p = Parse(game.Ask(std::string(R"({"cmd":"prefs","keys":)") + keys + "}"));
        game.Ask(R"({"cmd":"quit"})");
        EXPECT_EQ(game.Finish(), 0) << game.stderrText();
        return p["prefs"];
    };
    json first = ask(R"(["IsFirst","LastTimeTakeReward","TIME_REAL"])");
    // The first answer was read before that run quit, so values written at shutdown can be seen
    // only in this second run.
    json second = ask(R"(["IsFirst","LastTimeTakeReward","TIME_REAL"])");
    EXPECT_EQ(first["IsFirst"], 1);
    // Equal values show that the time was recorded on the first launch and not renewed on the
    // second.
    EXPECT_EQ(first["LastTimeTakeReward"], second["LastTimeTakeReward"]);
    EXPECT_EQ(second["TIME_REAL"], 60) << "saved when the game scene was torn down";
}

TEST(App, CorruptPreferenceFileIsKeptAsideAndTheGameStartsFresh) {
    TempDir dir;
    const std::string garbage = "this is not a database, just bytes\x01\x02";
    WriteAll(dir.path() / "prefs.db", garbage);
    RunResult r = RunGame({"--headless", "--data-dir", dir.path().string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("lobby: level 1"), std::string::npos);
    EXPECT_NE(r.err.find("started fresh"), std::string::npos) << r.err;
    int kept = 0;
    // The kept file has a suffix the test cannot know, so files are matched by prefix: rfind with
    // position 0 succeeds only at the very start of the name.
    for (auto& e : fs::directory_iterator(dir.path()))
        if (e.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) {
            ++kept;
            EXPECT_EQ(ReadAll(e.path()), garbage);
        }
    // Exactly one copy: none would mean the player's bytes were lost, and more would mean the file
    // was set aside repeatedly.
    EXPECT_EQ(kept, 1);
}

// Two games on one data folder would overwrite each other's progress: the second one says so
// and leaves the folder alone.
TEST(App, ASecondGameOnTheSameDataFolderSaysSoAndExits) {
    TempDir dir;
    GameProcess first({"--headless", "--automation", "--data-dir", dir.path().string()});
    ASSERT_TRUE(first.started());
    // Waiting for an answer is what makes the order certain. Without it the second game might
    // start first and take the folder itself.
    ASSERT_FALSE(first.Ask(R"({"cmd":"step","frames":2})").empty()) << "the first game is up";
    RunResult second = RunGame({"--headless", "--data-dir", dir.path().string()});
    EXPECT_EQ(second.exitCode, 1) << second.err;
    EXPECT_NE(second.err.find("already running on the data folder"), std::string::npos) << second.err;
    first.Ask(R"({"cmd":"quit"})");
    EXPECT_EQ(first.Finish(), 0);
    RunResult after = RunGame({"--headless", "--data-dir", dir.path().string()});
    EXPECT_EQ(after.exitCode, 0) << "the folder is free once the first game is gone: " << after.err;
}

// A folder where the save should be (as a read-only folder or a full disk would): the game
// still plays from memory and says, at start and at quit, that progress is not being kept.
TEST(App, ASaveThatCannotBeWrittenStillStartsAndSaysSo) {
    TempDir dir;
    // A directory at the save's path cannot be opened as a file even by a user with full rights,
    // so this works where a permission change might be ignored.
    fs::create_directories(dir.path() / "prefs.db");
    RunResult r = RunGame({"--headless", "--data-dir", dir.path().string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("lobby: level 1"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("changes will not be saved"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("were not saved"), std::string::npos) << r.err;
    // A failure message that ended in "not an error" would contradict itself, so the reason
    // reported has to be a real one.
    EXPECT_EQ(r.err.find("not an error"), std::string::npos) << r.err;
    // The game must not remove or replace what it found in the save's place.
    EXPECT_TRUE(fs::is_directory(dir.path() / "prefs.db"));
}

// A level that no longer parses does not hold the player at a loading screen: the next
// level is played, and the log says which file failed and why.
TEST(App, ALevelSceneThatFailsToParseIsSkippedAndReported) {
    TempDir dir;
    fs::path content = CopyContent(dir);
    // The list is opened but closed by a brace, so the parser fails inside a file that does exist.
    // A level file that is gone altogether is a different case and stops the game at start.
    WriteAll(content / "scenes/Level01.scene.json", "{\"objects\": [}");
    RunResult r = RunGame(
        {"--headless", "--data-dir", (dir.path() / "data").string(), "--content-dir", content.string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.out.find("lobby: level 2"), std::string::npos) << r.out;
    EXPECT_NE(r.err.find("Level01.scene.json"), std::string::npos) << r.err;
}

// One way of damaging the content. The description also becomes the test's name, the function is
// applied to a private copy, and the message must name the culprit.
struct BrokenContent {
    const char* what;
    std::function<void(const fs::path&)> breakIt;
    const char* message; // expected in stderr
};

class BrokenContentTest : public ::testing::TestWithParam<BrokenContent> {};

TEST_P(BrokenContentTest, FailsWithAClearMessage) {
    TempDir dir;
    fs::path content = CopyContent(dir);
    GetParam().breakIt(content);
    RunResult r = RunGame(
        {"--headless", "--data-dir", (dir.path() / "data").string(), "--content-dir", content.string()});
    EXPECT_NE(r.exitCode, 0);
    // Death by a signal is commonly reported as 128 plus its number, for example 139 for signal
    // 11, so a lower code means the game chose to exit.
    EXPECT_LT(r.exitCode, 128) << "no crash";
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BrokenContentTest,
    ::testing::Values(BrokenContent{"missing scene file",
                                    [](const fs::path& c) { fs::remove(c / "scenes/Level07.scene.json"); },
                                    "scenes/Level07"},
                      BrokenContent{"no build list", [](const fs::path& c) { fs::remove(c / "build.json"); },
                                    "build.json"},
                      BrokenContent{"syntax error in the game scene",
                                    [](const fs::path& c) {
                                        // The stray comma sits on the third line of this text,
                                        // which is why the expected message ends in ":3". It
                                        // checks that the position is reported along with the
                                        // file.
                                        WriteAll(c / "scenes/Game.scene.json",
                                                 "{\n  \"objects\": [\n    {,\n");
                                    },
                                    "Game.scene.json:3"},
                      BrokenContent{"unknown component",
                                    [](const fs::path& c) {
                                        std::string s = ReadAll(c / "scenes/Game.scene.json");
                                        // The 14 characters are the twelve letters and both
                                        // quotes. The swapped letters keep the JSON valid, so the
                                        // failure comes from looking up the component and not from
                                        // parsing. If the name were not in the scene, replace
                                        // would throw.
                                        s.replace(s.find("\"SoundManager\""), 14, "\"SoundManagre\"");
                                        WriteAll(c / "scenes/Game.scene.json", s);
                                    },
                                    "SoundManagre"}),
    [](const auto& info) {
        // GoogleTest does not accept blanks in parameter names, so "missing scene file" becomes
        // "missing_scene_file". The cast matters because isalnum is undefined for negative char
        // values.
        std::string n = info.param.what;
        for (char& ch : n)
            if (!isalnum(static_cast<unsigned char>(ch)))
                ch = '_';
        return n;
    });

// A PNG whose header claims an image far past the size the game accepts.
std::string HugePngHeader() {
    std::string png = "\x89PNG\r\n\x1a\n";
    // Lengths are given explicitly because the literals contain zero bytes, which would otherwise
    // end the string early. The 0x0d announces 13 bytes of header data.
    png += std::string("\0\0\0\x0d", 4) + "IHDR";
    // Width and height are big-endian: 0x000186a0 is 65536 + 34304 + 160 = 100000.
    png += std::string("\0\x01\x86\xa0", 4) + std::string("\0\x01\x86\xa0", 4); // 100000 x 100000
    // Five bytes complete the 13 after the two 4-byte sizes, and four zeros take the place of the
    // checksum. No pixel data follows, so the file stays tiny whatever size it claims.
    png += std::string("\x08\x06\0\0\0", 5) + std::string(4, '\0');
    return png;
}

void Truncate(const fs::path& file) {
    // The content has to be read before the write, which empties the file first. Half is rounded
    // down, so 5 bytes leave 2.
    const std::string bytes = ReadAll(file);
    WriteAll(file, bytes.substr(0, bytes.size() / 2));
}

TEST(App, TheValidatorReportsEveryFileTheGameWouldFailToLoad) {
    // One damaged file per row, with the path the report has to mention. For the removed texture
    // the path has no extension.
    struct Fault {
        const char* what;
        std::function<void(const fs::path&)> breakIt;
        const char* file; // named in the report
    };
    const Fault faults[] = {
        {"truncated clip", [](const fs::path& c) { Truncate(c / "anim/monsters/Attack.clip.json"); },
         "anim/monsters/Attack.clip.json"},
        {"truncated controller",
         [](const fs::path& c) { Truncate(c / "anim/monsters/Monster.controller.json"); },
         "anim/monsters/Monster.controller.json"},
        {"missing texture", [](const fs::path& c) { fs::remove(c / "textures/Checker.png"); },
         "textures/Checker"},
        {"truncated texture", [](const fs::path& c) { Truncate(c / "textures/Brick.png"); },
         "textures/Brick.png"},
        {"absurdly large texture",
         [](const fs::path& c) { WriteAll(c / "textures/Sand.png", HugePngHeader()); }, "textures/Sand.png"},
        {"material without a shader",
         [](const fs::path& c) {
             // Both quoted words are eight characters long, and the result is still valid JSON, so
             // what fails is the lack of a shader and not the syntax.
             std::string m = ReadAll(c / "materials/Court.mat.json");
             m.replace(m.find("\"shader\""), 8, "\"shadow\"");
             WriteAll(c / "materials/Court.mat.json", m);
         },
         "materials/Court.mat.json"},
        {"garbage layer table", [](const fs::path& c) { WriteAll(c / "layers.json", "\x01garbage"); },
         "layers.json"},
        {"broken sound", // a short data chunk plays what it has; a header cut short does not load
         [](const fs::path& c) {
             // A plain WAV header takes 44 bytes, so 20 end in the middle of it. The old bytes are
             // read in full before WriteAll opens the file for writing.
             WriteAll(c / "audio/Bgs3.wav", ReadAll(c / "audio/Bgs3.wav").substr(0, 20));
         },
         "audio/Bgs3.wav"},
    };
    // Each validation takes seconds under the sanitizers: the cases run side by side.
    std::vector<std::unique_ptr<TempDir>> dirs;
    // Declared after the folders so that it is destroyed first: a future from std::async waits for
    // its task when destroyed, so no folder is deleted under a validation still running.
    std::vector<std::future<RunResult>> runs;
    for (const Fault& f : faults) {
        dirs.push_back(std::make_unique<TempDir>());
        const fs::path content = CopyContent(*dirs.back());
        f.breakIt(content);
        // The path is captured by value because the local variable is gone when this round of the
        // loop ends. The launch policy forces a thread; the default could put the work off until
        // get.
        runs.push_back(std::async(std::launch::async, [content] {
            return RunGame({"--validate-content", "--content-dir", content.string()});
        }));
    }
    for (std::size_t i = 0; i < std::size(faults); ++i) {
        const Fault& f = faults[i];
        SCOPED_TRACE(f.what);
        // Blocks until that run is done. Results are taken in the order of the table, so index i
        // belongs to the same fault, and all expectations run on the test's own thread.
        const RunResult r = runs[i].get();
        // Exit code 1 reports faults found in the content, as opposed to 2 for a wrong command
        // line.
        EXPECT_EQ(r.exitCode, 1) << r.out << r.err;
        EXPECT_NE(r.out.find(f.file), std::string::npos) << r.out;
        EXPECT_NE(r.out.find("content fault(s)"), std::string::npos) << r.out;
    }
}

TEST(App, WhatTheGameSaysOnStderrLandsInItsLogFile) {
    TempDir dir;
    const fs::path data = dir.path() / "data";
    // The game has not run here yet, so the test creates the folder itself.
    fs::create_directories(data / "config");
    // Damaged settings give the game something to complain about without stopping it, as the zero
    // exit code below confirms.
    WriteAll(data / "config/settings.json", "{damaged");
    RunResult r = RunGame({"--headless", "--data-dir", data.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const fs::path log = data / "state/plushsniper.log";
    EXPECT_NE(r.err.find("log: " + log.string()), std::string::npos) << r.err;
    const std::string text = ReadAll(log);
    // The search includes the "Z " ahead of the message, so the log line must carry a prefix and
    // not just the bare text.
    EXPECT_NE(text.find("Z settings: "), std::string::npos) << text;
    EXPECT_NE(text.find("log: " + log.string()), std::string::npos) << text;
}

// The counterpart of the fault cases: the content used by default must give exit code 0, or those
// tests would start from files already at fault.
TEST(App, ShippedContentValidates) {
    RunResult r = RunGame({"--validate-content"});
    EXPECT_EQ(r.exitCode, 0) << r.out << r.err;
    EXPECT_NE(r.out.find("content is valid"), std::string::npos) << r.out;
}

TEST(App, CommandLineErrorsAndHelp) {
    RunResult help = RunGame({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("--headless"), std::string::npos);
    RunResult bad = RunGame({"--no-such-option"});
    // Code 2 marks a run refused before it began, and the message points the user to the help.
    EXPECT_EQ(bad.exitCode, 2);
    EXPECT_NE(bad.err.find("--help"), std::string::npos);
    RunResult seed = RunGame({"--headless", "--seed", "banana"});
    EXPECT_EQ(seed.exitCode, 2);
    for (const char* option : {"--data-dir", "--content-dir"}) {
        // An empty folder name is refused by its own message instead of being taken as some
        // default folder.
        RunResult empty = RunGame({"--headless", option, ""});
        EXPECT_EQ(empty.exitCode, 2) << option;
        EXPECT_NE(empty.err.find("empty"), std::string::npos) << empty.err;
    }
    TempDir dir;
    // No display: the window cannot open and the game says how to run without one.
    unsetenv("DISPLAY");
    // The child inherits this environment. The variables are not restored, so later runs from the
    // same test process have no display either, which the headless and validation runs do not
    // need.
    unsetenv("WAYLAND_DISPLAY");
    RunResult window = RunGame({"--data-dir", dir.path().string()});
    EXPECT_EQ(window.exitCode, 2) << window.err;
    EXPECT_NE(window.err.find("--headless"), std::string::npos);
}

} // namespace
