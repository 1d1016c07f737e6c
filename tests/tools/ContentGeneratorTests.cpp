#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "tests/support/TempDir.h"
#include "tools/content_gen/ContentGenerator.h"

namespace fs = std::filesystem;

namespace {

fs::path ShippedContent() {
    const char* source = std::getenv("PLUSH_SOURCE_DIR");
    return fs::path(source ? source : ".") / "content";
}

// Painting every icon takes a while in a sanitised build: once per test binary.
const std::vector<GeneratedFile>& Generated() {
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

TEST(ContentGenerator, RegeneratingIntoAFreshFolderGivesTheSameBytes) {
    TempDir dir;
    const auto& first = Generated();
    std::string error;
    ASSERT_TRUE(ContentGenerator::Write(dir.path(), first, error)) << error;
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
    const GeneratedFile& changed = files.front();
    const GeneratedFile& removed = files.back();
    std::ofstream(dir.path() / changed.path, std::ios::binary | std::ios::trunc) << "edited by hand";
    fs::remove(dir.path() / removed.path);
    std::ofstream(dir.path() / "sprites" / "Leftover.png", std::ios::binary) << "old";

    const auto differ = ContentGenerator::Differences(dir.path(), files);
    const std::set<std::string> got(differ.begin(), differ.end());
    EXPECT_EQ(got,
              (std::set<std::string>{changed.path, removed.path, "sprites/Leftover.png (not generated)"}));
}

TEST(ContentGenerator, PicturesArePngsOfModestSize) {
    for (const auto& f : Generated()) {
        if (f.path.size() < 4 || f.path.compare(f.path.size() - 4, 4, ".png") != 0)
            continue;
        ASSERT_GE(f.bytes.size(), 24u) << f.path;
        EXPECT_EQ(f.bytes.substr(1, 3), "PNG") << f.path;
        // Width and height sit big-endian in the header chunk.
        auto be32 = [&](std::size_t at) {
            return (static_cast<unsigned char>(f.bytes[at]) << 24) |
                   (static_cast<unsigned char>(f.bytes[at + 1]) << 16) |
                   (static_cast<unsigned char>(f.bytes[at + 2]) << 8) |
                   static_cast<unsigned char>(f.bytes[at + 3]);
        };
        EXPECT_LE(be32(16), 128) << f.path;
        EXPECT_LE(be32(20), 160) << f.path;
        EXPECT_LT(f.bytes.size(), 32u * 1024u) << f.path;
    }
}

} // namespace
