/*
 * Builds a small content folder on disk and checks how ContentDocs lists it and parses its files.
 * One ContentDocs object serves the whole test, so later checks see what earlier calls left
 * behind: the listing, the parsed documents and the faults collected so far. The folder mixes a
 * commented scene, a broken file and a linked directory.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/content/ContentDocs.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& file, const char* text) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // anything reads it.
    std::ofstream(file) << text;
}

TEST(ContentDocs, ListsOnceAndParsesEachFileOnce) {
    TempDir shared;
    Write(shared.path() / "a.prefab.json", R"({"name": "A"})");
    TempDir dir;
    Write(dir.path() / "scenes/Yard.scene.json", R"({"objects": [] // comments are allowed
    })");
    Write(dir.path() / "broken.json", "{\"name\": ");
    fs::create_directory_symlink(shared.path(), dir.path() / "prefabs");

    engine::ContentReport faults;
    ContentDocs docs(dir.path(), faults);
    const std::vector<std::string> listed = {"broken.json", "prefabs/a.prefab.json",
                                             "scenes/Yard.scene.json"};
    EXPECT_EQ(docs.files(), listed);
    EXPECT_TRUE(docs.Has("prefabs/a.prefab.json"));
    EXPECT_FALSE(docs.Has("prefabs"));

    const nlohmann::json* yard = docs.Get("scenes/Yard.scene.json");
    ASSERT_NE(yard, nullptr);
    EXPECT_TRUE((*yard)["objects"].is_array());
    // The same address shows that the second request got the kept document, not a fresh parse.
    EXPECT_EQ(docs.Get("scenes/Yard.scene.json"), yard);
    ASSERT_NE(docs.Get("prefabs/a.prefab.json"), nullptr);

    // A file that does not parse is null and reported once, however often it is asked for.
    EXPECT_EQ(docs.Get("broken.json"), nullptr);
    EXPECT_EQ(docs.Get("broken.json"), nullptr);
    ASSERT_EQ(faults.faults().size(), 1u) << faults.Summary();
    EXPECT_TRUE(faults.Mentions("broken.json")) << faults.Summary();

    // Files outside the listing are not read, even when they appear later.
    EXPECT_EQ(docs.Get("missing.json"), nullptr);
    Write(dir.path() / "late.json", "{}");
    EXPECT_EQ(docs.Get("late.json"), nullptr);
    // This path leads to a file that exists, but it is not an entry of the listing.
    EXPECT_EQ(docs.Get("../" + dir.path().filename().string() + "/late.json"), nullptr);
    EXPECT_EQ(faults.faults().size(), 1u) << faults.Summary();
}

} // namespace
