/*
 * Checks how the asset database turns JSON files into typed objects and what it answers when it
 * cannot. The fixture constructor writes one valid prefab and one valid data asset before each
 * test body, so a test adds files just for the faults it wants to see. Loads go through the shared
 * database, either directly or through an AssetRef bound to it. Results are judged by pointer
 * identity, field values, the error string and the captured fault lines.
 */
#include "tests/engine/content/ContentFixture.h"

namespace engine::test {
namespace {

class AssetTest : public ContentTest {
protected:
    AssetTest() {
        Write("prefabs/Bullet.prefab.json", R"({"name": "Bullet"})");
        // The first loot record is complete and the second gives just a name, so its amount has to
        // come from the member initialiser, which is 1.
        Write("data/Loot.asset.json", R"({
          "type": "TestData", "level": 3,
          "loot": [{"name": "coin", "amount": 5, "mood": "Angry"}, {"name": "gem"}],
          "weights": {"Calm": 0.5, "WingBunny": 2},
          "prefab": "prefabs/Bullet"
        })");
    }
};

TEST_F(AssetTest, DataAssetLoadsOnceAndAssetRefsResolveToIt) {
    AssetRef<TestData> ref("data/Loot", &db);
    std::string error;
    TestData* data = ref.get(&error);
    // Stops the test here on failure, because the checks below dereference data.
    ASSERT_TRUE(data) << error;
    EXPECT_TRUE(faults.empty()) << Lines(faults);
    EXPECT_EQ(data, db.Load<TestData>("data/Loot"));
    EXPECT_EQ(data, db.Load<DataAsset>("data/Loot")) << "the base kind finds the same object";
    EXPECT_EQ(data->assetId(), "data/Loot");
    EXPECT_EQ(data->assetFile(), "data/Loot.asset.json");
    EXPECT_EQ(data->typeName(), "TestData");
    EXPECT_EQ(data->level, 3);
    ASSERT_EQ(data->loot.size(), 2u);
    EXPECT_EQ(data->loot[0].name, "coin");
    EXPECT_EQ(data->loot[0].amount, 5);
    EXPECT_EQ(data->loot[0].mood, Mood::Angry);
    EXPECT_EQ(data->loot[1].amount, 1) << "record members left out keep their defaults";
    // JSON object keys become Mood values. Comparing the whole map also catches an extra or a lost
    // entry.
    EXPECT_EQ(data->weights, (std::map<Mood, float>{{Mood::Calm, 0.5f}, {Mood::WingBunny, 2.0f}}));
    EXPECT_EQ(data->prefab.get(), db.Load<Prefab>("prefabs/Bullet"));
}

TEST_F(AssetTest, MissingWrongKindAndBadIdsFailWithTheReason) {
    struct Case {
        const char* id;
        const char* error;
    };
    // Each error is a fragment looked up with find, so the text around it may change without
    // breaking the case.
    const Case missing[] = {
        {"data/Missing", "'data/Missing' does not exist (no file data/Missing.asset.json)"},
        {"../outside", "steps outside its folder"},
        {"/etc/passwd", "it is absolute"},
        {"data//Loot", "empty path segment"},
        {"data\\Loot", "backslash"},
        {"", "no asset is assigned"},
    };
    for (const Case& c : missing) {
        std::string error;
        EXPECT_EQ(AssetRef<TestData>(c.id, &db).get(&error), nullptr) << c.id;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.id << ": " << error;
    }
    std::string error;
    // OtherData is a registered type, so this failure comes from the mismatch with the file's own
    // "type" and not from an unknown name.
    EXPECT_EQ(db.Load<OtherData>("data/Loot", &error), nullptr);
    EXPECT_NE(error.find("is a TestData, not a OtherData"), std::string::npos) << error;
    // The requested kind picks the file suffix: a Prefab with this id is sought in
    // data/Loot.prefab.json, although data/Loot.asset.json exists.
    EXPECT_EQ(AssetRef<Prefab>("data/Loot", &db).get(&error), nullptr) << "kinds have their own files";
    EXPECT_NE(error.find("data/Loot.prefab.json"), std::string::npos) << error;
    EXPECT_EQ(AssetRef<TestData>("data/Loot", nullptr).get(&error), nullptr);
    EXPECT_NE(error.find("not bound"), std::string::npos) << error;
}

TEST_F(AssetTest, BrokenDataAssetsReportFileAndField) {
    Write("data/Unknown.asset.json", R"({"type": "Nope", "level": 1})");
    Write("data/NoType.asset.json", R"({"level": 1})");
    // One file carries four separate faults, so the checks further down also show that the first
    // one does not hide the rest.
    Write("data/Typos.asset.json", R"({"type": "TestData", "level": "high", "levle": 2,
      "loot": [{"name": "a", "amont": 2}], "prefab": "prefabs/Ghost"})");

    std::string error;
    EXPECT_EQ(db.Load<TestData>("data/Unknown", &error), nullptr);
    EXPECT_NE(error.find("data/Unknown.asset.json: unknown data asset type 'Nope'"), std::string::npos)
        << error;
    EXPECT_EQ(db.Load<TestData>("data/NoType", &error), nullptr);
    EXPECT_NE(error.find("needs a \"type\""), std::string::npos) << error;
    // Asked again: the same failure, without loading or reporting again.
    const auto reported = faults.size();
    EXPECT_EQ(db.Load<TestData>("data/NoType", &error), nullptr);
    EXPECT_EQ(faults.size(), reported);

    // Drops the lines of the two failed loads, leaving just what the next file reports.
    faults.clear();
    TestData* typos = db.Load<TestData>("data/Typos", &error);
    ASSERT_TRUE(typos) << "wrong values and unknown fields do not stop a load: " << error;
    EXPECT_EQ(typos->level, 0);
    // A reference to a prefab that does not exist is left empty instead of keeping the unusable
    // id.
    EXPECT_TRUE(typos->prefab.empty());
    EXPECT_TRUE(Contains(faults,
                         "data/Typos.asset.json: data asset TestData, field 'level': expected an integer, "
                         "got a string (the default is kept)"))
        << Lines(faults);
    EXPECT_TRUE(Contains(faults, "warning: data asset TestData has no field 'levle'")) << Lines(faults);
    EXPECT_TRUE(Contains(faults, "warning: data asset TestData, field 'loot': [0].amont: unknown field"))
        << Lines(faults);
    EXPECT_TRUE(Contains(faults, "field 'prefab': Prefab 'prefabs/Ghost' does not exist")) << Lines(faults);
}

} // namespace
} // namespace engine::test
