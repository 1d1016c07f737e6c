/*
 * Holds the files ContentGenerator produces against the content folder that ships, against a
 * second run, and against rules about what they say. The tests share one cached run through
 * Generated(); Differences() compares a folder with such a list and returns the paths that do not
 * match, so an empty result means equal. The later tests parse scene JSON straight from the cached
 * bytes through ParseGenerated() and Root(), without touching the disk, to check build order,
 * difficulty and looks.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include <nlohmann/json.hpp>

#include "tests/support/ShippedContent.h"
#include "tests/support/TempDir.h"
#include "tools/content_gen/ContentGenerator.h"
#include "tools/content_gen/LevelNavMeshes.h"

namespace fs = std::filesystem;

namespace {

// Painting every icon takes a while in a sanitised build: once per test binary.
const std::vector<GeneratedFile>& Generated() {
    // The local static is filled on the first call and lives until the program ends, so a test may
    // keep the reference, and references to single files in it, for as long as it runs.
    static const std::vector<GeneratedFile> files = ContentGenerator::Generate();
    return files;
}

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out;
}

TEST(ContentGenerator, CommittedContentIsWhatTheGeneratorWrites) {
    const auto& files = Generated();
    ASSERT_FALSE(files.empty());
    const auto differ = ContentGenerator::Differences(ShippedContent(), files);
    EXPECT_TRUE(differ.empty()) << "regenerate with the regenerate-content target; these differ:\n"
                                << Join(differ);
}

// Baked from the committed scenes and templates, as regenerating bakes them from the fresh ones.
TEST(ContentGenerator, CommittedNavigationMeshesAreWhatTheGeneratorBakes) {
    // Navigation meshes are not part of Generated(); they come from a separate bake that reads the
    // scenes in the content folder.
    std::vector<GeneratedFile> meshes;
    std::string error;
    ASSERT_TRUE(BakeLevelNavMeshes(ShippedContent(), meshes, error)) << error;
    // A set, so the count below is of distinct paths: levels 1 to 20, Tutorial, Bonus1 and Bonus2
    // make 23.
    std::set<std::string> paths;
    for (const auto& m : meshes)
        paths.insert(m.path);
    // Every hand-made level has one; the generated levels 21 to 30 bake when they load.
    EXPECT_EQ(paths.size(), 23u);
    EXPECT_TRUE(paths.count("scenes/Level20.navmesh") && paths.count("scenes/Tutorial.navmesh") &&
                paths.count("scenes/Bonus2.navmesh"));
    EXPECT_FALSE(paths.count("scenes/Level21.navmesh"));

    // A copy, because the cached list is const and the other tests rely on it holding no meshes.
    std::vector<GeneratedFile> all = Generated();
    all.insert(all.end(), meshes.begin(), meshes.end());
    const auto differ = ContentGenerator::Differences(ShippedContent(), all);
    EXPECT_TRUE(differ.empty()) << "regenerate with the regenerate-content target; these differ:\n"
                                << Join(differ);
}

TEST(ContentGenerator, RegeneratingIntoAFreshFolderGivesTheSameBytes) {
    TempDir dir;
    const auto& first = Generated();
    std::string error;
    ASSERT_TRUE(ContentGenerator::Write(dir.path(), first, error)) << error;
    // Calls Generate() directly instead of Generated(), which would only return the first run
    // again. Run one is on disk and run two in memory, so any output that varies between runs
    // shows up here.
    const auto second = ContentGenerator::Generate();
    EXPECT_TRUE(ContentGenerator::Differences(dir.path(), second).empty());

    std::set<std::string> paths;
    for (const auto& f : first)
        EXPECT_TRUE(paths.insert(f.path).second) << f.path << " is generated twice";
}

TEST(ContentGenerator, DifferencesNameChangedMissingAndStaleFiles) {
    TempDir dir;
    const auto& files = Generated();
    std::string error;
    ASSERT_TRUE(ContentGenerator::Write(dir.path(), files, error)) << error;
    // The three kinds of difference need separate files: the first is overwritten, the last
    // deleted, and one is added that the list does not hold.
    const GeneratedFile& changed = files.front();
    const GeneratedFile& removed = files.back();
    std::ofstream(dir.path() / changed.path, std::ios::binary | std::ios::trunc) << "edited by hand";
    fs::remove(dir.path() / removed.path);
    // An ofstream does not create folders, so this relies on Write() having made "sprites".
    std::ofstream(dir.path() / "sprites" / "Leftover.png", std::ios::binary) << "old";

    const auto differ = ContentGenerator::Differences(dir.path(), files);
    // Compared as a set, so the order in which Differences() reports does not matter. Changed and
    // missing files appear as the bare path; only the stale one carries a suffix.
    const std::set<std::string> got(differ.begin(), differ.end());
    EXPECT_EQ(got,
              (std::set<std::string>{changed.path, removed.path, "sprites/Leftover.png (not generated)"}));
}

TEST(ContentGenerator, PicturesArePngsOfModestSize) {
    for (const auto& f : Generated()) {
        // The length test must come first: for a path shorter than four characters size() - 4
        // would wrap round and compare() would throw.
        if (f.path.size() < 4 || f.path.compare(f.path.size() - 4, 4, ".png") != 0)
            continue;
        // 24 bytes are the 8 of the signature, 4 of chunk length, 4 of chunk type and 4 each for
        // width and height, so be32(16) and be32(20) stay inside the string.
        ASSERT_GE(f.bytes.size(), 24u) << f.path;
        // Starts at byte 1 because a PNG's first byte is not a letter.
        EXPECT_EQ(f.bytes.substr(1, 3), "PNG") << f.path;
        // Width and height sit big-endian in the header chunk.
        auto be32 = [&](std::size_t at) {
            // The casts keep bytes of 0x80 and above from being sign-extended where char is
            // signed. Bytes 00 00 01 00 give 256.
            return (static_cast<unsigned char>(f.bytes[at]) << 24) |
                   (static_cast<unsigned char>(f.bytes[at + 1]) << 16) |
                   (static_cast<unsigned char>(f.bytes[at + 2]) << 8) |
                   static_cast<unsigned char>(f.bytes[at + 3]);
        };
        // rfind with position 0 only matches at the start of the path. The prefix is 18 characters
        // long, and stoi stops at the dot, so "icons/plushsniper-48.png" must be 48 by 48.
        if (f.path.rfind("icons/plushsniper-", 0) == 0) {
            // The desktop's icons come at the size their name gives, up to 256 pixels.
            const unsigned size = static_cast<unsigned>(std::stoi(f.path.substr(18)));
            EXPECT_EQ(static_cast<unsigned>(be32(16)), size) << f.path;
            EXPECT_EQ(static_cast<unsigned>(be32(20)), size) << f.path;
        } else {
            EXPECT_LE(be32(16), 128) << f.path;
            EXPECT_LE(be32(20), 160) << f.path;
        }
        EXPECT_LT(f.bytes.size(), 32u * 1024u) << f.path;
    }
}

} // namespace

namespace {

// A path that is not in the list records a failure and yields a null value; malformed JSON throws
// instead, which gtest reports as a failure of the running test.
nlohmann::json ParseGenerated(const std::string& path) {
    for (const auto& f : Generated())
        if (f.path == path)
            return nlohmann::json::parse(f.bytes, nullptr, true, /*ignore_comments=*/true);
    ADD_FAILURE() << path << " is not generated";
    return {};
}

// Looks at top-level objects only and returns a reference into scene, so the caller has to keep
// scene alive. The static null value gives the not-found case something valid to refer to.
const nlohmann::json& Root(const nlohmann::json& scene, const std::string& name) {
    for (const auto& n : scene["objects"])
        if (n["name"] == name)
            return n;
    static const nlohmann::json none;
    ADD_FAILURE() << "no root " << name;
    return none;
}

// Counts the node itself plus everything below it: a root with two childless children gives 3.
int Objects(const nlohmann::json& node) {
    int n = 1;
    if (node.contains("children"))
        for (const auto& c : node["children"])
            n += Objects(c);
    return n;
}

TEST(ContentGenerator, BuildListHasTheBonusTutorialAndThirtyLevelsInOrder) {
    // Taken by value, since the parsed document is a temporary that is gone after this statement.
    // Level n sits at index n + 3, behind the game scene, two bonus scenes and the tutorial.
    const auto build = ParseGenerated("build.json")["scenes"];
    ASSERT_EQ(build.size(), 34u);
    EXPECT_EQ(build[0], "scenes/Game");
    EXPECT_EQ(build[1], "scenes/Bonus1");
    EXPECT_EQ(build[2], "scenes/Bonus2");
    EXPECT_EQ(build[3], "scenes/Tutorial");
    EXPECT_EQ(build[4], "scenes/Level01");
    EXPECT_EQ(build[33], "scenes/Level30");
}

TEST(ContentGenerator, LevelsRiseInDifficultyIntroduceKindsAndEachLooksDifferent) {
    struct Level {
        int enemies, hostages, limit, damage;
        bool warning;
        std::string icon, topic, buildings;
    };
    std::vector<Level> levels;
    for (int n = 1; n <= 30; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "scenes/Level%02d.scene.json", n);
        SCOPED_TRACE(name);
        const auto scene = ParseGenerated(name);
        const auto& lm = Root(scene, "LevelManager")["components"][0];
        // The values must follow the order of Level's fields. The last one is the whole Buildings
        // subtree as text, so two levels compare equal only if every building in it does.
        levels.push_back({lm["EnemyAmount"], lm["HostageAmount"], lm["HostageDeathLimit"],
                          lm["DamageNormalBullet"], lm["IsShowWarning"], lm["newtypeEnemyIcon"],
                          lm["skyboxTopic"], Root(scene, "Buildings").dump()});
        EXPECT_FALSE(lm["IsBonusLevel"].get<bool>());
        EXPECT_FALSE(Root(scene, "Pumpkins")["active"].get<bool>());
        EXPECT_FALSE(Root(scene, "Bats")["active"].get<bool>());
        int objects = 0;
        for (const auto& root : scene["objects"])
            objects += Objects(root);
        EXPECT_LE(objects, 450) << "keep a level scene to a few hundred objects";
    }
    std::set<std::string> introduced, looks, topics;
    // Only levels 1 to 20 are held to the rising curve; levels[n - 1] is level n and levels[n - 2]
    // the one before it.
    for (int n = 1; n <= 20; ++n) {
        const Level& l = levels[n - 1];
        if (n > 1) {
            const Level& before = levels[n - 2];
            EXPECT_LE(l.damage, before.damage) << "level " << n;
            EXPECT_GE(l.limit, before.limit) << "level " << n;
            EXPECT_GE(l.hostages, before.hostages) << "level " << n;
            // Allows a drop of one: 7 enemies may be followed by 6, but not by 5.
            EXPECT_GE(l.enemies + 1, before.enemies) << "level " << n << ": at most a short breather";
        }
        if (l.warning) {
            EXPECT_TRUE(introduced.insert(l.icon).second) << l.icon << " is introduced twice";
        }
    }
    // Level 20 needs at least five more enemies than level 1.
    EXPECT_GT(levels[19].enemies, levels[0].enemies + 4);
    EXPECT_GE(introduced.size(), 12u);
    for (const Level& l : levels) {
        looks.insert(l.buildings);
        topics.insert(l.topic);
    }
    EXPECT_EQ(looks.size(), levels.size()) << "two levels share their buildings";
    EXPECT_EQ(topics, (std::set<std::string>{"Beach", "CrowdCity"}));

    for (const char* bonus : {"scenes/Bonus1.scene.json", "scenes/Bonus2.scene.json"}) {
        const auto scene = ParseGenerated(bonus);
        const auto& lm = Root(scene, "LevelManager")["components"][0];
        EXPECT_TRUE(lm["IsBonusLevel"].get<bool>()) << bonus;
        EXPECT_EQ(lm["skyboxTopic"], "Bonus") << bonus;
    }
}

} // namespace
