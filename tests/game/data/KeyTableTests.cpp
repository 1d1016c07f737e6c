/*
 * Holds the declared keys against a hand-kept table of the names, shapes, types and defaults that
 * saved files rely on. The first test turns kSaved and keys::AllKeys() into the same nested map,
 * area to name to row, and compares the two in both directions. The second checks that names stay
 * unique across areas. The tests work on text alone and open no saved file, so kSaved itself is
 * the reference.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <tuple>

#include "tests/game/data/DeclaredKeys.h"

namespace {

using keys::KeyShape;

// Type and default are compared as strings, so they must be spelled as KeyInfo spells them: a
// default of "0.0" would not match "0".
struct Expected {
    const char* area;
    const char* name;
    KeyShape shape;
    const char* type;
    const char* def;
};

constexpr KeyShape One = KeyShape::Single;
constexpr KeyShape Kind = KeyShape::PerKind;
// The kind and then the id follow the name, so DataTypeSkin for BULLET and 4 is stored as
// DataTypeSkinBULLET4.
constexpr KeyShape KindId = KeyShape::PerKindAndId;
constexpr KeyShape Id = KeyShape::PerId;
constexpr KeyShape Text = KeyShape::PerText;

// Every value the game keeps between runs, as saved files already hold them.
const Expected kSaved[] = {
    {"progress", "DataLevel", One, "text", ""},
    {"progress", "DataMaxLevelReached", One, "int", "1"},
    {"progress", "IS_NEXT_LEVEL", One, "flag above 0", "0"},
    {"progress", "TIME", One, "int", "60"},
    {"progress", "TIME_REAL", One, "int", "60"},
    {"progress", "HALLOWEEN_THEME", One, "flag above 0", "0"},
    {"progress", "ProcessHalloweenTheme", One, "int", "0"},
    {"progress", "TUT_HAND", One, "flag above 0", "0"},
    {"progress", "IsFirst", One, "int", "0"},

    {"wallet", "GOLD", One, "int", "0"},
    {"wallet", "KEY", One, "int", "0"},
    {"wallet", "DAMAGE_UP_LEVEL", One, "int", "0"},
    {"wallet", "DAMAGE_UP_COIN", One, "int", "50"},
    {"wallet", "PROFIT_REWARD_LEVEL", One, "int", "0"},
    {"wallet", "PROFIT_REWARD_COIN", One, "int", "50"},

    {"settings", "MUSIC_SETTING", One, "flag is 1", "1"},
    {"settings", "SOUND_SETTING", One, "flag is 1", "1"},
    {"settings", "VIBRATION_SETTING", One, "flag is 1", "1"},

    {"rewards", "OFFSET_GOLD", One, "int", "0"},
    {"rewards", "DESTROY_GUN_REWARD_COUNT", One, "int", "6"},
    {"rewards", "RANDOM_INDEX", One, "int", "0"},
    {"rewards", "GUN_TYPE_CURRENT", One, "int", "0"},
    {"rewards", "DESTROY_BULLET_AMOUNT", One, "int", "0"},
    {"rewards", "CACHE_DESTROY_BULLET_AMOUNT", One, "int", "0"},
    {"rewards", "DESTROY_BUTTON_SHOW", One, "flag above 0", "0"},
    {"rewards", "GOLD_OFFLINE", One, "int", "50"},
    {"rewards", "GOLD_ONLINE", One, "int", "500"},
    {"rewards", "ONLINE_REWARD_COUNT", One, "int", "0"},
    {"rewards", "ONLINE_REWARD_COIN", One, "int", "0"},
    {"rewards", "FILL_VALUE", One, "float", "0"},
    {"rewards", "LOOP_FILL", One, "int", "0"},
    {"rewards", "TimeLoginOpenGift", One, "text", ""},
    {"rewards", "LastTimeTakeReward", One, "text", ""},
    {"rewards", "NumberTakeIdleReward", One, "int", "1"},
    {"rewards", "CurrentRewardEndGame", One, "int", "0"},
    {"rewards", "ProcessReceiveEndGame", One, "int", "3"},
    {"rewards", "showRate", One, "flag above 0", "0"},

    {"shop", "DataEquipSkin", Kind, "int", "0"},
    {"shop", "CacheEquipSkin", Kind, "int", "0"},
    {"shop", "DataTypeSkin", KindId, "flag not 0", "0"},
    {"shop", "HAS_REWARD", KindId, "flag not 0", "0"},
    {"shop", "NOTI_SHOP", One, "flag above 0", "0"},
    {"shop", "NOTI_TAB_SHOP", Kind, "flag above 0", "0"},

    {"house", "ItemRoom", Id, "int", "0"},

    {"services", "first_use_joystik", One, "int", "0"},
    {"services", "revenueAd", Text, "float", "0"},
    {"services", "time_login_check_rev", Text, "text", "reader's"},
    {"services", "VantorPromoJsonCache", One, "text", "reader's"},
    {"services", "VantorPromoVersion_", Text, "int", "0"},
    {"services", "NotiIdOpenApp", One, "int", "0"},
    {"services", "NotiIdSpin", One, "int", "0"},
};

using Row = std::tuple<std::string, KeyShape, std::string, std::string>;

TEST(KeyTableTest, DeclaresExactlyTheSavedKeysWithTheirTypesAndDefaults) {
    // Keying by area and name makes the comparison independent of declaration order. A name
    // declared twice in one area would collapse into one entry here, which is why the next test
    // checks names separately.
    std::map<std::string, std::map<std::string, Row>> expected, declared;
    for (const Expected& e : kSaved)
        expected[e.area][e.name] = Row{e.name, e.shape, e.type, e.def};
    for (const keys::KeyInfo& k : keys::AllKeys())
        declared[std::string(k.area)][std::string(k.name)] = Row{std::string(k.name), k.shape, k.type, k.def};
    for (const auto& [area, rows] : expected) {
        SCOPED_TRACE(area);
        for (const auto& [name, row] : rows) {
            // Indexing an undeclared area creates it empty, so the lookup fails with a message
            // naming the key. The assertion has to stop the test there, because the next line
            // dereferences the iterator.
            const auto found = declared[area].find(name);
            ASSERT_NE(found, declared[area].end()) << name << " is not declared in " << area;
            EXPECT_EQ(found->second, row) << name;
        }
    }
    // The loop only finds expected keys that are missing or different; comparing the whole maps
    // also catches extra declarations.
    EXPECT_EQ(declared, expected) << "a declared key the saved files do not hold";
}

// Stored names carry no area, so two plain keys with the same name in different areas would share
// one saved value.
TEST(KeyTableTest, NoTwoKeysShareAName) {
    std::set<std::string> names;
    for (const keys::KeyInfo& k : keys::AllKeys())
        EXPECT_TRUE(names.insert(std::string(k.name)).second) << k.name;
}

} // namespace
