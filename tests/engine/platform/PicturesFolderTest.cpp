/*
 * Runs ScreenshotFolder against a made-up home folder and environment, one table row per source
 * the answer can come from. The rows cover the environment variable, the user-dirs.dirs file, an
 * existing Pictures folder under home, and the data folder as the last resort. Rows with an
 * unusable value show which source is tried next.
 */
#include "engine/platform/PicturesFolder.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(PicturesFolder, ScreenshotsGoToThePicturesFolderTheDesktopNames) {
    TempDir dir;
    const fs::path home = dir.path() / "home";
    const fs::path data = dir.path() / "data";
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        const char* userDirsLine; // written to <home>/.config/user-dirs.dirs when set
        bool picturesExists;
        fs::path expected;
    };
    const Case cases[] = {
        {"the variable wins",
         {{"XDG_PICTURES_DIR", "/srv/pics"}},
         R"(XDG_PICTURES_DIR="$HOME/Bilder")",
         true,
         "/srv/pics/Plush Sniper"},
        {"a relative variable is ignored",
         {{"XDG_PICTURES_DIR", "pics"}},
         nullptr,
         false,
         data / "screenshots"},
        {"user-dirs.dirs with $HOME",
         {},
         R"(XDG_PICTURES_DIR="$HOME/Bilder")",
         true,
         home / "Bilder/Plush Sniper"},
        {"user-dirs.dirs with an absolute path",
         {},
         R"(  XDG_PICTURES_DIR="/mnt/shots")",
         false,
         "/mnt/shots/Plush Sniper"},
        {"$HOME alone switches the folder off",
         {},
         R"(XDG_PICTURES_DIR="$HOME/")",
         true,
         home / "Pictures/Plush Sniper"},
        {"an unquoted value is not trusted",
         {},
         "XDG_PICTURES_DIR=$HOME/Bilder",
         false,
         data / "screenshots"},
        {"~/Pictures when it exists", {}, nullptr, true, home / "Pictures/Plush Sniper"},
        {"the data folder otherwise", {}, nullptr, false, data / "screenshots"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty home, or a user-dirs.dirs or Pictures folder from the
        // previous row would change the answer.
        fs::remove_all(home);
        fs::create_directories(home / ".config");
        if (c.userDirsLine)
            std::ofstream(home / ".config/user-dirs.dirs") << "# written by xdg-user-dirs-update\n"
                                                           << "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                           << c.userDirsLine << "\n";
        // Only Pictures is ever created. Bilder is not, so the rows expecting it also show that a
        // configured folder need not exist yet.
        if (c.picturesExists)
            fs::create_directories(home / "Pictures");
        std::map<std::string, std::string> env = c.env;
        env["HOME"] = home.string();
        // Stands in for getenv, with null for an unset name. The pointers returned point into env,
        // so it must outlive the call and stay unchanged during it.
        const auto lookup = [&env](const char* name) -> const char* {
            const auto it = env.find(name);
            return it == env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(ScreenshotFolder(data, lookup), c.expected);
    }
}

} // namespace
} // namespace engine
