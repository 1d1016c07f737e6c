/*
 * Checks that desktop settings survive a save and a reload, that bad input falls back to defaults
 * by member or for the whole file, and that a killed writer leaves a loadable file. The member
 * test parses strings in memory; the others put real files in a temporary directory of their own
 * and read them back through SettingsFile. The last one forks a writer process, so it needs POSIX.
 */
#include "engine/platform/SettingsFile.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <random>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

std::string ReadAll(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The unnamed stream is closed at the end of the statement, so the bytes are in the file before
// the caller's next Load.
void WriteAll(const std::filesystem::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

DesktopSettings Changed() {
    DesktopSettings s;
    s.fullscreen = true;
    s.vsync = false;
    s.frameCap = 144;
    s.aimSensitivity = 1.75f;
    s.pauseOnFocusLoss = false;
    return s;
}

TEST(SettingsFile, NoFileGivesTheDefaultsAndASavedFileComesBackAfterARestart) {
    TempDir dir;
    const SettingsFile file(dir.path() / "settings.json");
    auto first = file.Load();
    EXPECT_EQ(first.settings, DesktopSettings{});
    EXPECT_FALSE(first.damaged);
    EXPECT_TRUE(first.notes.empty());

    std::string error;
    ASSERT_TRUE(file.Save(Changed(), &error)) << error;
    // A new run reads it from disk; no temporary is left beside it.
    auto again = SettingsFile(dir.path() / "settings.json").Load();
    EXPECT_EQ(again.settings, Changed());
    EXPECT_FALSE(again.damaged);
    int files = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path()))
        ++files;
    // Counts every entry in the directory: a temporary left by Save would make it two.
    EXPECT_EQ(files, 1);
}

// Each member stands alone: a bad one keeps its default and says why, the good ones load.
TEST(SettingsFile, AMemberOfTheWrongKindOrOutOfRangeKeepsItsDefault) {
    struct Case {
        const char* text;
        DesktopSettings want;
        size_t notes;
    };
    DesktopSettings capOnly;
    capOnly.frameCap = 90;
    DesktopSettings aimOnly;
    aimOnly.aimSensitivity = 2.5f;
    DesktopSettings fullOnly;
    fullOnly.fullscreen = true;
    // In the second case 5 is out of range, so frameCap keeps its default and adds one note while
    // 2.5 still loads. An unknown member, as in the last case, adds no note.
    const Case cases[] = {
        {R"({"frameCap": 90})", capOnly, 0},
        {R"({"frameCap": 5, "aimSensitivity": 2.5})", aimOnly, 1},
        {R"({"frameCap": 1e308, "vsync": "yes", "fullscreen": true})", fullOnly, 2},
        {R"({"aimSensitivity": -1, "pauseOnFocusLoss": 0, "frameCap": "60"})", DesktopSettings{}, 3},
        {R"({"newerMember": [1, 2], "frameCap": 90})", capOnly, 0},
    };
    for (const Case& c : cases) {
        DesktopSettings got;
        std::vector<std::string> notes;
        ASSERT_TRUE(ParseDesktopSettings(c.text, got, notes)) << c.text;
        EXPECT_EQ(got, c.want) << c.text;
        EXPECT_EQ(notes.size(), c.notes) << c.text;
    }
}

TEST(SettingsFile, ADamagedFileIsSetAsideWithItsBytesAndTheDefaultsUsed) {
    // An array and null are valid JSON but not an object, so they count as damaged like the broken
    // texts; the 70000 spaces hold no value at all.
    const std::string damaged[] = {
        "", "{", "[1, 2]", "null", "\x89PNG\r\n\x1a\n garbage", std::string(70000, ' ')};
    TempDir dir;
    const auto path = dir.path() / "settings.json";
    int n = 0;
    for (const std::string& text : damaged) {
        WriteAll(path, text);
        auto loaded = SettingsFile(path).Load();
        // Counts in step with the suffix of the kept copies: the third bad file must end up as
        // settings.json.damaged-3 because the first two are still there.
        ++n;
        EXPECT_TRUE(loaded.damaged) << n;
        EXPECT_EQ(loaded.settings, DesktopSettings{});
        ASSERT_EQ(loaded.notes.size(), 1u);
        EXPECT_NE(loaded.notes[0].find("using the defaults"), std::string::npos) << loaded.notes[0];
        // Each damaged copy is kept, none overwritten.
        EXPECT_EQ(loaded.setAside, dir.path() / ("settings.json.damaged-" + std::to_string(n)));
        EXPECT_EQ(ReadAll(loaded.setAside), text);
        EXPECT_FALSE(std::filesystem::exists(path));
    }
}

TEST(SettingsFile, ResetWritesTheDefaultsOverAChangedFile) {
    TempDir dir;
    const SettingsFile file(dir.path() / "settings.json");
    ASSERT_TRUE(file.Save(Changed(), nullptr));
    auto reset = file.LoadOrReset(true);
    EXPECT_EQ(reset.settings, DesktopSettings{});
    // A fresh Load shows that the reset reached the disk; a reset that only returned defaults
    // would give the Changed() values here.
    EXPECT_EQ(file.Load().settings, DesktopSettings{});
    EXPECT_EQ(file.LoadOrReset(false).settings, DesktopSettings{});
}

// A writer killed at any moment leaves the old file or the new one, never a part of either.
TEST(SettingsFile, KillNineDuringWritesLeavesTheOldOrTheNewFile) {
    TempDir dir;
    const auto path = dir.path() / "settings.json";
    const DesktopSettings a{}, b = Changed();
    ASSERT_TRUE(SettingsFile(path).Save(a, nullptr));
    // The fixed seed repeats the same delays each run, 200 to 3199 microseconds, though where the
    // kill lands in a write still depends on scheduling.
    std::mt19937 random(7);
    for (int trial = 0; trial < 40; ++trial) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        // The child stays in this loop until it is killed, so it never returns into the test
        // runner to run the remaining tests a second time.
        if (child == 0) {
            const SettingsFile file(path);
            for (int i = 0;; ++i)
                file.Save(i % 2 ? a : b, nullptr);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200 + random() % 3000));
        kill(child, SIGKILL);
        // Waits until the child is really gone; otherwise it could still be writing while Load
        // reads.
        waitpid(child, nullptr, 0);
        auto loaded = SettingsFile(path).Load();
        ASSERT_FALSE(loaded.damaged) << "trial " << trial << ": " << ReadAll(path);
        EXPECT_TRUE(loaded.settings == a || loaded.settings == b) << trial;
    }
}

} // namespace
} // namespace engine
