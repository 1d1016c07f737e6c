/*
 * Checks how a requested screenshot name becomes a file path: each case gives
 * ScreenshotPath::Resolve a name under a temporary folder and expects either an absolute path
 * inside it or an empty path with a reason.
 */
#include <gtest/gtest.h>

#include "engine/window/ScreenshotPath.h"
#include "tests/support/TempDir.h"

namespace engine::test {
namespace {

// Screenshots asked for by automation stay inside the given folder and are PNG files.
TEST(ScreenshotPath, OnlyPngFilesInsideTheFolder) {
    TempDir dir;
    const auto root = dir.path();
    struct Case {
        std::string requested;
        bool accepted;
        const char* error;
    };
    // Dots are judged by where the whole path ends: "a/../b.png" lands back in the folder, while
    // "lobby/../../x.png" climbs one level too many. The last field is only a part of the expected
    // message.
    const Case cases[] = {
        {"shot.png", true, ""},
        {"lobby/first.png", true, ""},
        {(root / "abs.png").string(), true, ""},
        {"a/../b.png", true, ""},
        {"../escape.png", false, "inside"},
        {"/tmp/elsewhere.png", false, "inside"},
        {"lobby/../../x.png", false, "inside"},
        {"shot.jpg", false, ".png"},
        {"", false, "file name"},
    };
    for (const Case& c : cases) {
        std::string error;
        const auto file = ScreenshotPath::Resolve(root, c.requested, error);
        EXPECT_EQ(!file.empty(), c.accepted) << c.requested << ": " << error;
        if (c.accepted) {
            EXPECT_TRUE(file.is_absolute());
            // A relative path that begins with ".." would lead out of the folder.
            EXPECT_EQ(file.lexically_relative(root).begin()->string().substr(0, 2) == "..", false) << file;
            EXPECT_TRUE(std::filesystem::is_directory(file.parent_path())) << "folders below are made";
        } else {
            EXPECT_NE(error.find(c.error), std::string::npos) << c.requested << ": " << error;
        }
    }
    std::string error;
    EXPECT_EQ(ScreenshotPath::Resolve(root, "lobby/first.png", error), root / "lobby/first.png");
}

} // namespace
} // namespace engine::test
