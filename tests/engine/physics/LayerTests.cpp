/*
 * Checks the table that maps layer names to numbers, the bit masks built from it, and its loading
 * from JSON. The table is shared by the whole process, so a test that changed it would affect the
 * later ones; the tests here load only a file that must equal the built-in table or input that
 * must be refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/physics/LayerMask.h"

namespace engine::test {

TEST(LayerMaskTest, NamesAndNumbersOfTheProjectTable) {
    // Unknown and empty names both give -1, so callers have to check before shifting by the
    // result.
    const std::pair<const char*, int> cases[] = {{"Ground", 8}, {"Hostage", 9},        {"Brick", 19},
                                                 {"Block", 23}, {"GunBullet", 26},     {"Pumpkin", 28},
                                                 {"Sky", 3},    {"Normal Bullet", 7},  {"Radgoll", 13},
                                                 {"Core", 16},  {"Ignore Raycast", 2}, {"nope", -1},
                                                 {"", -1}};
    for (auto& [name, layer] : cases)
        EXPECT_EQ(LayerMask::NameToLayer(name), layer) << name;
    EXPECT_EQ(LayerMask::LayerToName(19), "Brick");
    EXPECT_EQ(LayerMask::LayerToName(40), "");
}

TEST(LayerMaskTest, MasksAndDefaults) {
    EXPECT_EQ(LayerMask::GetMask({"Ground", "Brick"}), (1 << 8) | (1 << 19));
    // An unknown name adds no bit and does not spoil the rest of the mask.
    EXPECT_EQ(LayerMask::GetMask({"Ground", "unknown"}), 1 << 8);
    EXPECT_EQ(LayerMask::GetMask({}), 0);
    EXPECT_EQ(LayerMask::DefaultRaycastLayers & (1 << 2), 0);
    // Layer 2, "Ignore Raycast", is the one bit missing from the default mask.
    EXPECT_EQ(LayerMask::DefaultRaycastLayers | (1 << 2), LayerMask::AllLayers);
}

TEST(LayerMaskTest, ShippedLayerFileMatchesTheBuiltInTable) {
    const char* env = std::getenv("PLUSH_SOURCE_DIR");
    // The environment variable wins over the path compiled in, so the tests can run against a
    // source tree in another place.
    const std::string root = env ? env : PLUSH_TEST_SOURCE_DIR;
    std::string error;
    ASSERT_TRUE(LayerMask::LoadLayerTable(root + "/content/layers.json", &error)) << error;
    for (int i = 0; i < LayerMask::kLayerCount; ++i)
        EXPECT_EQ(LayerMask::LayerToName(i), LayerMask::DefaultTable()[i]) << i;
}

TEST(LayerMaskTest, BrokenTablesAreRejectedAndLeaveTheTableAlone) {
    // Each broken text is paired with a part of the error it must produce. Layer numbers end at
    // 31, so "32" is refused just like "x".
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "not a JSON object"},
        {R"({"names": {}})", "missing object"},
        {R"({"layers": {"32": "Far"}})", "not a layer number"},
        {R"({"layers": {"x": "Far"}})", "not a layer number"},
        {R"({"layers": {"3": 7}})", "not a string"},
        {R"({"layers": {"3": "Same", "4": "Same"}})", "used by layers 3 and 4"},
    };
    for (auto& [json, message] : cases) {
        std::string error;
        EXPECT_FALSE(LayerMask::ParseLayerTable(json, &error)) << json;
        EXPECT_NE(error.find(message), std::string::npos) << error;
        // Looked up after each failure, because a rejected text must not leave the table partly
        // replaced.
        EXPECT_EQ(LayerMask::NameToLayer("Ground"), 8);
    }
    std::string error;
    EXPECT_FALSE(LayerMask::LoadLayerTable("/nonexistent/layers.json", &error));
    EXPECT_NE(error.find("cannot open"), std::string::npos);
}

} // namespace engine::test
