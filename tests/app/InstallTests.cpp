/*
 * Installs the build once into a temporary folder and checks that the result works on its own: the
 * program prints its version, the desktop entry and icons fit together, and a run from an
 * unrelated folder finds the installed content. Sh runs the external commands and hands back exit
 * code and text, while DesktopEntry and PngSize read installed files directly. The InstalledTree
 * cases share one tree, and the case that deletes a file from it has to come after those that need
 * it whole. The last test runs no process: it calls FindContentDir with made-up folders and checks
 * the order of places and the error text.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <sys/wait.h>

#include "app/ContentLocation.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// An exitCode of -1 means the command gave no exit code: the pipe could not be opened or the
// process ended by a signal. It can't be mistaken for a real code, since those run from 0 to 255.
struct Shell {
    int exitCode = -1;
    std::string output; // stdout and stderr together
};

// Runs `command` through the shell with the content variable unset, so nothing but the
// installed tree can tell the game where its content is.
Shell Sh(const std::string& command) {
    Shell r;
    // The unset happens in the child shell, so the test process keeps its own environment. The
    // redirect binds to the last command of the string: in `cd x && game` it is the game's stderr
    // that joins the output.
    FILE* pipe = popen(("unset PLUSH_CONTENT_DIR; " + command + " 2>&1").c_str(), "r");
    if (!pipe)
        return r;
    char buffer[4096];
    // fread gives 0 at end of output, which ends the loop. The append needs the count because the
    // buffer has no terminating zero.
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        r.output.append(buffer, n);
    // pclose waits for the child and returns a packed wait status, not the exit code. A program
    // that exits with 3 must be unpacked by WEXITSTATUS to read as 3.
    const int status = pclose(pipe);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// Single quotes keep spaces and dollar signs literal for the shell. The path must not contain a
// single quote itself, as that would end the quoting early.
std::string Quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// Key=value lines of the [Desktop Entry] group.
std::map<std::string, std::string> DesktopEntry(const fs::path& file) {
    // A file that can't be opened yields an empty map, so the caller's comparisons fail instead of
    // throwing. If a key repeats within the group, the later line wins.
    std::map<std::string, std::string> fields;
    std::ifstream in(file);
    std::string line;
    bool inEntry = false;
    while (std::getline(in, line)) {
        // Any line starting with a bracket switches the group, so keys of other groups are
        // dropped. The split is at the first equals sign: `Exec=a=b` gives key `Exec` and value
        // `a=b`.
        if (!line.empty() && line[0] == '[')
            inEntry = line == "[Desktop Entry]";
        else if (const auto eq = line.find('='); inEntry && eq != std::string::npos)
            fields[line.substr(0, eq)] = line.substr(eq + 1);
    }
    return fields;
}

// Width and height from a PNG's header chunk, or {0, 0} when the file is no PNG.
std::pair<int, int> PngSize(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the chunk's 4-byte length and 4-byte type at
    // offset 12, then width at 16 and height at 20. That makes 24 bytes enough, and a shorter file
    // fails the read.
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head) || head[1] != 'P' || head[2] != 'N' ||
        std::string(reinterpret_cast<char*>(head + 12), 4) != "IHDR")
        return {0, 0};
    // PNG numbers are stored high byte first: the bytes 0, 0, 1, 0 give 1 << 8, which is 256.
    const auto be = [&head](int at) {
        return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
    };
    return {be(16), be(20)};
}

// One install of the test build, shared by the cases below: the copy is the slow part.
class InstalledTree : public ::testing::Test {
protected:
    static TempDir* root;
    static Shell install;

    static void SetUpTestSuite() {
        root = new TempDir;
        // Both paths come from the build as macros. The outcome is kept rather than asserted here,
        // so that SetUp can report it for each case.
        install = Sh(Quoted(PLUSH_CMAKE) + " --install " + Quoted(PLUSH_BUILD_DIR) + " --prefix " +
                     Quoted(prefix()));
    }
    static void TearDownTestSuite() {
        delete root;
        root = nullptr;
    }
    // Reads through root, so it is valid only between SetUpTestSuite and TearDownTestSuite.
    static fs::path prefix() { return root->path() / "usr"; }
    static fs::path binary() { return prefix() / "bin" / "plushsniper"; }

    // A fatal failure in SetUp skips the test body, so a failed install shows the installer's own
    // output instead of a string of missing files.
    void SetUp() override { ASSERT_EQ(install.exitCode, 0) << install.output; }
};
TempDir* InstalledTree::root = nullptr;
Shell InstalledTree::install;

TEST_F(InstalledTree, PrintsItsVersion) {
    const Shell r = Sh(Quoted(binary()) + " --version");
    EXPECT_EQ(r.exitCode, 0) << r.output;
    // The comparison is exact and the output includes stderr, so a stray warning fails the case
    // too.
    EXPECT_EQ(r.output, "plushsniper " PLUSH_VERSION "\n");
}

TEST_F(InstalledTree, DesktopEntryLaunchesTheGameWithItsIcon) {
    const fs::path file = prefix() / "share/applications/plushsniper.desktop";
    // Not const, because operator[] inserts an empty string for a missing key. A missing entry
    // then fails its comparison like a wrong one.
    auto fields = DesktopEntry(file);
    EXPECT_EQ(fields["Type"], "Application");
    EXPECT_EQ(fields["Name"], "Plush Sniper");
    EXPECT_FALSE(fields["Comment"].empty());
    EXPECT_EQ(fields["Exec"], "plushsniper");
    EXPECT_EQ(fields["Terminal"], "false");
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    EXPECT_EQ(fields["Categories"].rfind("Game;", 0), 0u) << fields["Categories"];
    // Fatal, because the icon paths below are built from this name.
    ASSERT_EQ(fields["Icon"], "plushsniper");
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string dim = std::to_string(size) + "x" + std::to_string(size);
        const fs::path icon = prefix() / "share/icons/hicolor" / dim / "apps" / (fields["Icon"] + ".png");
        EXPECT_EQ(PngSize(icon), std::make_pair(size, size)) << icon;
    }
    // The validator is optional: where the shell can't find it, this part is passed over. Where it
    // exists, it must exit with 0 and also print nothing, so warnings count as failures.
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") == 0) {
        const Shell check = Sh("desktop-file-validate " + Quoted(file));
        EXPECT_EQ(check.exitCode, 0) << check.output;
        EXPECT_EQ(check.output, "");
    }
}

TEST_F(InstalledTree, RunsFromAnotherFolderOnTheContentBesideIt) {
    const fs::path elsewhere = root->path() / "elsewhere";
    fs::create_directories(elsewhere);
    const Shell r = Sh("cd " + Quoted(elsewhere) + " && " + Quoted(binary()) +
                       " --headless --frames 60 --data-dir " + Quoted(root->path() / "data"));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("lobby: level 1"), std::string::npos) << r.output;

    // The source tree would serve as well, so prove the run read the installed copy: without
    // its layer table the game names the file it missed (this case runs last on the tree).
    const fs::path layers = prefix() / "share/plushsniper/content/layers.json";
    ASSERT_TRUE(fs::remove(layers));
    // No frame count is given here, so the run has to end by itself once the file is missing; Sh
    // waits until it does. The check is on the full installed path in the message, not on the exit
    // code.
    const Shell broken = Sh("cd " + Quoted(elsewhere) + " && " + Quoted(binary()) +
                            " --headless --data-dir " + Quoted(root->path() / "data"));
    EXPECT_NE(broken.output.find(layers.string()), std::string::npos) << broken.output;
}

// The lookup itself, on folders that exist or not.
TEST(ContentLocation, PicksTheFirstPlaceThatExistsAndNamesEveryPlaceLookedAt) {
    TempDir dir;
    const fs::path prefix = dir.path() / "opt";
    const fs::path installed = prefix / "share/plushsniper/content";
    const fs::path source = dir.path() / "src/content";
    const fs::path given = dir.path() / "mine";
    // All three folders exist, so in the first cases the order of preference alone decides which
    // one is found.
    for (const auto& p : {installed, source, given})
        fs::create_directories(p);
    // The binary itself isn't created: the lookup has to work from its path, going from
    // `opt/bin/plushsniper` to `opt/share/plushsniper/content`.
    const fs::path binary = prefix / "bin/plushsniper";
    const fs::path gone = dir.path() / "gone";

    struct Case {
        const char* what;
        // Filled in the order of preference: the command line's folder, the variable's value, the
        // binary's path, the source tree. nullopt stands for no option given and an empty string
        // for no variable set.
        ContentSearch search;
        fs::path found;
        std::vector<std::string> inError;
    };
    const Case cases[] = {
        {"the command line first", {given, given.string(), binary, source}, given, {}},
        {"then the variable", {std::nullopt, given.string(), binary, source}, given, {}},
        {"then the content beside the binary", {std::nullopt, "", binary, source}, installed, {}},
        {"then the source tree", {std::nullopt, "", gone / "bin/plushsniper", source}, source, {}},
        // A folder asked for by name is never swapped for the installed one.
        {"a missing --content-dir", {gone, "", binary, source}, {}, {gone.string(), "--content-dir"}},
        {"a missing variable's folder",
         {std::nullopt, gone.string(), binary, source},
         {},
         {"PLUSH_CONTENT_DIR"}},
        {"nothing anywhere",
         {std::nullopt, "", gone / "bin/plushsniper", gone / "src"},
         {},
         {(gone / "share/plushsniper/content").string(), (gone / "src").string(), "--content-dir"}},
        {"no binary path and no source tree", {std::nullopt, "", {}, {}}, {}, {"unknown"}},
    };
    for (const Case& c : cases) {
        const ContentLookup r = FindContentDir(c.search);
        EXPECT_EQ(r.folder, c.found) << c.what;
        // Exactly one of folder and error is expected to be filled. For a case with an empty
        // `found`, the right side is false, so the error must hold text.
        EXPECT_EQ(r.error.empty(), !c.found.empty()) << c.what << ": " << r.error;
        for (const std::string& part : c.inError)
            EXPECT_NE(r.error.find(part), std::string::npos) << c.what << ": " << r.error;
    }
}

} // namespace
