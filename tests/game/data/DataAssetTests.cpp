/*
 * Loads the shipped data assets through a real AssetDatabase and checks the values the game looks
 * up. The fixture registers the data components and the sprite kind before a test body runs, and
 * collects the database's faults in a report. One test loads the whole data folder, while the
 * other reads single tables and probes their edges, where a lookup out of range gives an empty
 * result.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/ui/Sprite.h"
#include "game/data/DataRegistration.h"
#include "game/data/SharedDataAssets.h"

namespace fs = std::filesystem;

namespace {

// The shipped data assets, loaded the way the game loads them.
class ShippedData : public ::testing::Test {
protected:
    ShippedData() : db_(Root(), registry_) {
        RegisterDataComponents(registry_);
        engine::Sprite::RegisterKind(db_);
        db_.SetFaultSink([this](const engine::ContentFault& f) { faults_.Add(f); });
    }
    static fs::path Root() {
        // Without the variable, the content folder is looked for below the current directory.
        const char* source = std::getenv("PLUSH_SOURCE_DIR");
        return fs::path(source ? source : ".") / "content";
    }
    // Throws the database's message when the asset is missing or has another type, so a test can
    // use the reference without a null check.
    template <class T> const T& Load(const char* id) {
        std::string error;
        T* asset = db_.Load<T>(id, &error);
        if (!asset)
            throw std::runtime_error(error);
        return *asset;
    }

    // Declared ahead of the database, which is built from it: members are constructed in this
    // order.
    engine::ComponentRegistry registry_;
    engine::AssetDatabase db_;
    engine::ContentReport faults_;
};

TEST_F(ShippedData, EveryDataAssetLoadsWithoutAFault) {
    int loaded = 0;
    for (const auto& entry : fs::directory_iterator(Root() / "data")) {
        const std::string name = entry.path().filename().string();
        const std::string suffix = engine::AssetDatabase::kDataAssetSuffix;
        if (name == "SoundData.asset.json") // the audio subsystem's type
            continue;
        // Guards the subtraction below, which is unsigned and would wrap for a short name. Cutting
        // the suffix turns DataGun.asset.json into the id data/DataGun.
        ASSERT_GT(name.size(), suffix.size());
        std::string error;
        EXPECT_NE(db_.Load<engine::DataAsset>("data/" + name.substr(0, name.size() - suffix.size()), &error),
                  nullptr)
            << error;
        ++loaded;
    }
    // A lower bound on the count keeps the test from passing on an almost empty folder.
    EXPECT_GE(loaded, 18);
    EXPECT_TRUE(faults_.empty()) << faults_.Summary();
}

TEST_F(ShippedData, TablesHoldWhatTheGameLooksUp) {
    const auto& guns = Load<DataGun>("data/DataGun");
    EXPECT_EQ(guns.DataGunList.size(), 5u);
    EXPECT_EQ(guns.TemplateId(GunTypeName::B52), "prefabs/guns/B52Gun");

    const auto& icons = Load<DataTexture>("data/DataTexture");
    ASSERT_EQ(icons.ListIconSkins.size(), 8u);
    EXPECT_EQ(icons.GetIconSkin(7).id(), "sprites/bullets/Bullet7");
    // Eight icons have indexes 0 to 7, so 8 is the first one past the end.
    EXPECT_TRUE(icons.GetIconSkin(8).empty());
    EXPECT_TRUE(icons.GetIconHat(-1).empty());
    EXPECT_EQ(icons.GetIconKey(true).id(), "sprites/icons/KeyOwned");
    EXPECT_EQ(icons.GetIconKey(false).id(), "sprites/icons/KeyEmpty");
    ASSERT_NE(icons.IconCoin.get(), nullptr);
    EXPECT_EQ(icons.IconCoin.get()->rect.width, 128.0f);

    const auto& clips = Load<DataBrokenAnim>("data/DataBrokenAnimBunny");
    EXPECT_EQ(clips.ClipId(8), "anim/monsters/Bunny/Break");
    EXPECT_EQ(clips.ClipId(9), "");

    const auto& house = Load<HouseSystemTexture>("data/HouseSystemTexture");
    EXPECT_EQ(house.LevelCount(0), 4);
    EXPECT_EQ(house.LevelCount(6), 0);

    const auto& texts = Load<DataNotification>("data/DataNotification");
    ASSERT_NE(texts.Find(TypeNoti::Spin), nullptr);
    EXPECT_FALSE(texts.Find(TypeNoti::Spin)->ListTitles.empty());
    EXPECT_EQ(texts.Find(TypeNoti::None), nullptr);

    const auto& offer = Load<DataGunItemReward>("data/DataGunItemReward");
    ASSERT_GE(offer.DestroyGunItemList.size(), 3u);
    EXPECT_EQ(offer.DestroyGunItemList[2].GunTypeName, GunTypeName::Plasma);
}

} // namespace
