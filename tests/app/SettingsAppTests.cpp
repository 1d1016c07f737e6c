// The settings file and the reminder run of the real program, as separate processes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

#include "engine/platform/SettingsFile.h"
#include "services/extras/NotificationSchedule.h"
#include "tests/app/GameProcess.h"
#include "tests/support/TempDir.h"

namespace {

using nlohmann::json;

// Binary mode keeps the bytes as they are on disk. A missing file reads as an empty string, so a
// comparison with expected text fails without an exception.
std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// With exceptions switched off, a reply that isn't JSON comes back as a discarded value instead of
// throwing from the parse.
json Ask(GameProcess& game, const json& command) {
    return json::parse(game.Ask(command.dump()), nullptr, false);
}

// Finding the object isn't enough, since it can exist while hidden: it must also be active.
bool DialogShown(GameProcess& game) {
    const json found = Ask(game, {{"cmd", "find"}, {"path", "Game/PopupDialogCanvas"}});
    return !found["objects"].empty() && found["objects"][0]["active"] == true;
}

TEST(SettingsApp, ADamagedSettingsFileIsSetAsideSaidOnceOnScreenAndInTheLog) {
    TempDir dir;
    // An ofstream doesn't create folders, so without this the write below would fail silently.
    std::filesystem::create_directories(dir.path() / "config");
    const auto file = dir.path() / "config" / "settings.json";
    // The doubled comma makes this invalid JSON. The temporary stream closes at the end of the
    // statement, so the text is on disk before the game starts.
    std::ofstream(file) << "{\"frameCap\": 60,, garbage";
    {
        // The inner block ends this process object before a second game starts on the same data
        // folder.
        GameProcess game({"--headless", "--automation", "--data-dir", dir.path().string()});
        ASSERT_TRUE(game.started());
        Ask(game, {{"cmd", "step"}, {"frames", 5}});
        EXPECT_TRUE(DialogShown(game));
        const json text = Ask(game, {{"cmd", "get"},
                                     {"path", "Game/PopupDialogCanvas/Panel/Text"},
                                     {"component", "Text"},
                                     {"field", "text"}});
        EXPECT_EQ(text["value"], "The settings file was damaged; the defaults are in use");
        Ask(game, {{"cmd", "quit"}});
        EXPECT_EQ(game.Finish(), 0);
        EXPECT_NE(game.stderrText().find("is not a settings file"), std::string::npos) << game.stderrText();
    }
    // The damaged text must survive byte for byte under the new name, so that the player's values
    // can still be recovered by hand.
    EXPECT_EQ(ReadAll(dir.path() / "config" / "settings.json.damaged-1"), "{\"frameCap\": 60,, garbage");

    // The next start has nothing to say.
    GameProcess again({"--headless", "--automation", "--data-dir", dir.path().string()});
    // The test writes nothing between the two runs, so a silent second start shows that the first
    // one dealt with the damaged file for good. It takes the same five frames in which the dialog
    // appeared before.
    Ask(again, {{"cmd", "step"}, {"frames", 5}});
    EXPECT_FALSE(DialogShown(again));
    Ask(again, {{"cmd", "quit"}});
    EXPECT_EQ(again.Finish(), 0);
}

TEST(SettingsApp, ResetSettingsPutsTheDefaultsBack) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "config");
    const auto file = dir.path() / "config" / "settings.json";
    // These values have to differ from the defaults, or the comparison at the end would prove
    // nothing.
    std::ofstream(file) << R"({"frameCap": 144, "fullscreen": true})";
    const RunResult run = RunGame({"--headless", "--reset-settings", "--data-dir", dir.path().string()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Compares the loaded settings, not the file's text, so the test doesn't depend on how the
    // reset is stored.
    EXPECT_EQ(engine::SettingsFile(file).Load().settings, engine::DesktopSettings{});
}

// The timer's run, with stand-ins for notify-send and the service manager that record their
// arguments: the due reminder reaches the desktop once, its texts intact.
TEST(SettingsApp, TheNotifyDueRunShowsDueRemindersThroughNotifySend) {
    TempDir dir;
    const auto bin = dir.path() / "bin";
    std::filesystem::create_directories(bin);
    const auto log = dir.path() / "calls.txt";
    for (const char* tool : {"notify-send", "systemctl", "systemd-run"}) {
        std::ofstream script(bin / tool);
        // Each call becomes one line with every argument in brackets: the arguments `a` and `b c`
        // are logged as `[a][b c]`. This shows where one argument ends and the next begins, which
        // a plain echo would lose.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '[%s]' \"$a\"; done >> '" << log.string()
               << "'\necho >> '" << log.string() << "'\n";
        // The script must be flushed and closed before it is run; a file still open for writing
        // can't be executed on Linux.
        script.close();
        chmod((bin / tool).c_str(), 0755);
    }
    namespace N = VantorTeam::Sdk::Services::Notifications;
    N::NotificationSchedule schedule;
    const auto now = std::chrono::system_clock::now();
    // Due since an hour ago. The title contains shell syntax and the body starts like an option,
    // so both arrive unchanged only if they are passed as separate arguments after a `--`.
    schedule.notifications.push_back(
        {1,
         "channel_open_app",
         {"Back? $(id)", "-n body; rm x", "icon_small", "icon_large", now - std::chrono::hours(1)}});
    ASSERT_TRUE(schedule.Save(dir.path() / "reminders.json", nullptr));

    // Copied into a string because the setenv below may invalidate the pointer that getenv
    // returned.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    // The script folder goes first so that its tools are found before the real ones. The game
    // process inherits this value.
    setenv("PATH", (bin.string() + ":" + path).c_str(), 1);
    const RunResult first = RunGame({"--notify-due", "--data-dir", dir.path().string()});
    const RunResult second = RunGame({"--notify-due", "--data-dir", dir.path().string()});
    // Put back at once, before the checks, so that later tests in this process don't pick up the
    // scripts.
    setenv("PATH", path.c_str(), 1);
    EXPECT_EQ(first.exitCode, 0) << first.err;
    EXPECT_NE(first.out.find("reminders shown: 1"), std::string::npos) << first.out;
    EXPECT_NE(second.out.find("reminders shown: 0"), std::string::npos) << second.out;
    const std::string calls = ReadAll(log);
    // The newline at the end of the pattern proves that no further argument follows the body.
    EXPECT_NE(calls.find("[--app-name=Plush Sniper][--][Back? $(id)][-n body; rm x]\n"), std::string::npos)
        << calls;
    // All three scripts write to the same log, so counting lines would include calls to the other
    // tools. Counting the option's opening text picks out the notifications of both runs together.
    size_t shown = 0;
    for (size_t at = calls.find("[--app-name"); at != std::string::npos;
         at = calls.find("[--app-name", at + 1))
        ++shown;
    EXPECT_EQ(shown, 1u) << calls;
}

} // namespace
