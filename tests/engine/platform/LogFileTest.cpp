/*
 * Opens real log files in a temporary folder and reads them back to check how old logs are set
 * aside, what a written line looks like, and how failures are reported. Lines arrive either by
 * Write directly or through the tee that Debug calls. That tee and the log switch are
 * process-wide, so the test that changes them puts them back before it reads the file.
 */
#include "engine/platform/LogFile.h"

#include "engine/core/Debug.h"
#include "tests/engine/platform/FileSizeCap.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <sstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A missing file reads as "", just like an empty one, so absence has to be checked with
// fs::exists.
std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces earlier content; the temporary stream closes at the end of the statement, so the bytes
// are there for the next open.
void Put(const fs::path& file, const std::string& text) {
    std::ofstream(file) << text;
}

TEST(LogFile, AFileGrownPastTheBoundIsSetAsideAtOpenAndTheOldestDropped) {
    const std::string big(200, 'b');
    struct Case {
        const char* name;
        std::map<std::string, std::string> before; // suffix ("" for the log itself) -> bytes
        std::map<std::string, std::string> after;  // the same, "" read back before anything is written
    };
    const Case cases[] = {
        {"a small log is appended to", {{"", "small\n"}}, {{"", "small\n"}}},
        {"no log yet", {}, {{"", ""}}},
        {"a big log becomes .1", {{"", big}}, {{"", ""}, {".1", big}}},
        {"older files shift up, the oldest goes",
         {{"", big}, {".1", "one"}, {".2", "two"}, {".3", "three"}},
         {{"", ""}, {".1", big}, {".2", "one"}, {".3", "two"}}},
        {"a gap in the older files", {{"", big}, {".2", "two"}}, {{"", ""}, {".1", big}, {".3", "two"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path file = dir.path() / "game.log";
        for (const auto& [suffix, bytes] : c.before)
            Put(file.string() + suffix, bytes);
        std::string error;
        const auto log = LogFile::Open(file, &error, {100, 3});
        ASSERT_TRUE(log) << error;
        // ".4" is in no case's expected result, so a shift that kept one file too many would show
        // here.
        for (const char* suffix : {"", ".1", ".2", ".3", ".4"}) {
            const fs::path p = file.string() + suffix;
            const auto it = c.after.find(suffix);
            if (it == c.after.end())
                EXPECT_FALSE(fs::exists(p)) << p;
            else
                EXPECT_EQ(Read(p), it->second) << p;
        }
    }
}

TEST(LogFile, LinesCarryTheTimeAndLevelAndTheDebugTeeReachesThem) {
    TempDir dir;
    std::string error;
    std::shared_ptr<LogFile> log = LogFile::Open(dir.path() / "game.log", &error);
    ASSERT_TRUE(log) << error;
    log->Write(Debug::LevelLog, "plain");
    // The lambda holds its own shared_ptr, which keeps the log alive until the tee is cleared.
    Debug::SetTee([log](int level, std::string_view line) { log->Write(level, line); });
    const bool wasEnabled = Debug::logEnabled();
    Debug::SetLogEnabled(true);
    Debug::LogWarning("careful");
    Debug::SetLogEnabled(false);
    Debug::Log("switched off, so nowhere");
    Debug::Notice("said by the game"); // whatever the switch says
    Debug::SetTee(nullptr);
    Debug::SetLogEnabled(wasEnabled);

    std::istringstream lines(Read(log->path()));
    const std::regex stamp(R"(^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z (.*)$)");
    std::vector<std::string> bodies;
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, stamp)) << line;
        bodies.push_back(m[1]);
    }
    EXPECT_EQ(bodies, (std::vector<std::string>{"plain", "warning: careful", "said by the game"}));
}

TEST(LogFile, AFolderThatCannotHoldItIsRefusedWithTheReason) {
    TempDir dir;
    // A regular file stands where the folder should be, so no log can be created beneath it.
    Put(dir.path() / "not-a-folder", "x");
    std::string error;
    EXPECT_FALSE(LogFile::Open(dir.path() / "not-a-folder" / "game.log", &error));
    EXPECT_NE(error.find("not-a-folder"), std::string::npos) << error;
}

TEST(LogFile, AFullDiskIsSaidOnceAndWritingCarriesOn) {
    TempDir dir;
    std::string error;
    const auto log = LogFile::Open(dir.path() / "game.log", &error);
    ASSERT_TRUE(log) << error;
    // The size limit holds for each file of the process. The cap becomes this log's size plus 40,
    // which is over 600 bytes, leaving the captured stderr room for the notice.
    log->Write(0, "before " + std::string(600, '.')); // the captured stderr is capped too
    const auto size = fs::file_size(log->path());
    testing::internal::CaptureStderr();
    {
        // The message alone is 46 characters, so already the first line does not fit in the 40
        // bytes left.
        test::FileSizeCap cap(size + 40);
        for (int i = 0; i < 20; ++i)
            log->Write(0, "a line long enough to pass the cap before long");
    }
    log->Write(0, "after the disk has room again");
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_TRUE(log->failed());
    std::size_t times = 0;
    for (auto at = said.find("cannot be written"); at != std::string::npos;
         at = said.find("cannot be written", at + 1))
        ++times;
    EXPECT_EQ(times, 1u) << said;
    EXPECT_NE(said.find(log->path().string()), std::string::npos) << said;
    // Still true after the write made without the cap: its 25-character stamp and 29-character
    // text would need more than 40 bytes, so that line did not land in the file whole.
    EXPECT_LE(fs::file_size(log->path()), size + 40);
}

} // namespace
} // namespace engine
