/*
 * Checks how ResolveAppPaths turns environment variables and an optional override into data,
 * config and state folders, and how EnsureDir creates folders on disk. The environment belongs to
 * the whole process, so the fixture saves and clears the variables before each test and restores
 * them afterwards. Tests then set just the values they need, and the EnsureDir test works inside a
 * TempDir.
 */
#include "engine/platform/Paths.h"

#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sys/stat.h>

namespace engine {
namespace {

namespace fs = std::filesystem;

// A variable set by a test here has to be in this list, or its value would outlive the test.
constexpr const char* kVariables[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_STATE_HOME"};

// Each test starts with the four variables unset and gets the real ones back afterwards.
class PathsTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            if (const char* value = std::getenv(name)) {
                // Stored as a string before unsetenv runs, since the pointer from getenv need not
                // stay valid after that.
                saved_[name] = value;
            }
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const char* name : kVariables) {
            const auto it = saved_.find(name);
            if (it != saved_.end()) {
                setenv(name, it->second.c_str(), 1);
            } else {
                // A variable that was unset before the test must be removed again; one that was
                // set but empty is in saved_ and goes back as empty.
                unsetenv(name);
            }
        }
    }

private:
    std::map<std::string, std::string> saved_;
};

TEST_F(PathsTest, ResolvesXdgFoldersAndOverrides) {
    const fs::path cwd = fs::current_path();
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        std::optional<fs::path> dataDir;
        AppPaths expected;
        bool notice;
    };
    // An override wins over XDG_DATA_HOME and holds config and state as subfolders; a relative one
    // is also normalised, so "runs/../run2" becomes cwd / "run2". Without HOME, only folders
    // lacking an absolute XDG value fall back to the current folder, and one such fallback is
    // enough for a notice.
    const Case cases[] = {
        {"home defaults",
         {{"HOME", "/home/ann"}},
         std::nullopt,
         {"/home/ann/.local/share/plush", "/home/ann/.config/plush", "/home/ann/.local/state/plush"},
         false},
        {"absolute XDG values win",
         {{"HOME", "/home/ann"},
          {"XDG_DATA_HOME", "/d"},
          {"XDG_CONFIG_HOME", "/c/"},
          {"XDG_STATE_HOME", "/s"}},
         std::nullopt,
         {"/d/plush", "/c/plush", "/s/plush"},
         false},
        {"relative and empty XDG values are ignored",
         {{"HOME", "/home/ann"},
          {"XDG_DATA_HOME", "rel/data"},
          {"XDG_CONFIG_HOME", ""},
          {"XDG_STATE_HOME", "./s"}},
         std::nullopt,
         {"/home/ann/.local/share/plush", "/home/ann/.config/plush", "/home/ann/.local/state/plush"},
         false},
        {"override holds all three",
         {{"HOME", "/home/ann"}, {"XDG_DATA_HOME", "/d"}},
         fs::path("/tmp/run1"),
         {"/tmp/run1", "/tmp/run1/config", "/tmp/run1/state"},
         false},
        {"relative override is taken from the current folder",
         {{"HOME", "/home/ann"}},
         fs::path("runs/../run2"),
         {cwd / "run2", cwd / "run2/config", cwd / "run2/state"},
         false},
        {"no HOME falls back to the current folder",
         {},
         std::nullopt,
         {cwd / "plush", cwd / "plush/config", cwd / "plush/state"},
         true},
        {"no HOME but XDG set for data",
         {{"XDG_DATA_HOME", "/d"}},
         std::nullopt,
         {"/d/plush", cwd / "plush/config", cwd / "plush/state"},
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the previous case set; otherwise its XDG values would carry over into this
        // one.
        for (const char* name : kVariables) {
            unsetenv(name);
        }
        for (const auto& [name, value] : c.env) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        std::string notice;
        const AppPaths paths = ResolveAppPaths("plush", c.dataDir, &notice);
        EXPECT_EQ(paths.data, c.expected.data);
        EXPECT_EQ(paths.config, c.expected.config);
        EXPECT_EQ(paths.state, c.expected.state);
        EXPECT_EQ(!notice.empty(), c.notice) << notice;
    }
}

TEST_F(PathsTest, AppNameCannotEscapeItsFolder) {
    setenv("HOME", "/home/ann", 1);
    std::string notice;
    // The slash becomes an underscore, which leaves ".._evil", a plain folder name that no longer
    // climbs out.
    EXPECT_EQ(ResolveAppPaths("../evil", std::nullopt, &notice).data, "/home/ann/.local/share/.._evil");
    EXPECT_NE(notice, "");
    // ".." has no slash to replace and would still mean the parent folder, so the name "app" takes
    // its place.
    EXPECT_EQ(ResolveAppPaths("..", std::nullopt).config, "/home/ann/.config/app");
}

TEST_F(PathsTest, EnsureDirCreatesPrivateFoldersAndReportsWhatIsInTheWay) {
    TempDir dir;
    const fs::path nested = dir.path() / "a" / "b" / "c";
    std::string error;
    ASSERT_TRUE(EnsureDir(nested, &error)) << error;
    // The outermost folder is checked as well as the innermost, since those made along the way
    // must be private too.
    for (const fs::path& created : {dir.path() / "a", nested}) {
        struct stat st {};
        ASSERT_EQ(stat(created.c_str(), &st), 0);
        // The mask drops the file type bits from st_mode, leaving the permissions: 0700 gives
        // access to the owner alone.
        EXPECT_EQ(st.st_mode & 0777, 0700u) << created;
    }
    EXPECT_TRUE(EnsureDir(nested, &error)); // already there
    // The trailing slash gives the path an empty last part, which must still count as the existing
    // folder.
    EXPECT_TRUE(EnsureDir(dir.path() / "a" / "b" / "", &error));

    std::ofstream(dir.path() / "file") << "x";
    EXPECT_FALSE(EnsureDir(dir.path() / "file", &error));
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
    // Emptied so that the next check cannot pass on the message left by the previous failure.
    error.clear();
    EXPECT_FALSE(EnsureDir(dir.path() / "file" / "below", &error));
    EXPECT_NE(error, "");
    EXPECT_FALSE(EnsureDir("", &error));
}

} // namespace
} // namespace engine
