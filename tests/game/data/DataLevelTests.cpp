/*
 * Pins down how a level record is written to JSON, read back and printed. Reading has two
 * outcomes: text that is not a readable JSON object gives no record, while an object with missing
 * or unusable members gives a record with defaults in their place. The tests use a fresh record
 * and one whose fields all differ from the defaults, so a lost field is noticed.
 */
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "game/data/DataLevel.h"

namespace {

// Fixes the exact text, including member order and the absence of spaces. The level type is
// written as a number, 2 being NormalLevel.
const std::string kFreshJson =
    "{\"level\":1,\"levelType\":2,\"levelCountToBonus\":-1,\"bonusStepInterstitialIndex\":-1,"
    "\"bonusLevelIndex\":0,\"displayLevel\":1,\"isKeyCollected\":false}";

// Each field differs from its default, and two hold the smallest and largest 32-bit values. A
// field that is skipped in writing or reading comes back as its default and breaks the comparison.
DataLevel Advanced() {
    DataLevel record;
    record.SetLevel(27);
    record.SetLevelType(LevelType::Bonus);
    record.SetLevelCountToBonus(5);
    record.SetBonusStepInterstitialIndex(0);
    record.SetBonusLevelIndex(std::numeric_limits<int32_t>::min());
    record.SetDisplayLevel(std::numeric_limits<int32_t>::max());
    record.SetIsKeyCollected(true);
    return record;
}

TEST(DataLevelTest, FreshRecordHasTheDefaultsAndItsExactJson) {
    DataLevel record;
    EXPECT_EQ(record.Level(), 1);
    EXPECT_EQ(record.LevelType(), LevelType::NormalLevel);
    EXPECT_EQ(record.LevelCountToBonus(), -1);
    EXPECT_EQ(record.BonusStepInterstitialIndex(), -1);
    EXPECT_EQ(record.BonusLevelIndex(), 0);
    EXPECT_EQ(record.DisplayLevel(), 1);
    EXPECT_FALSE(record.IsKeyCollected());
    EXPECT_EQ(record.ToJson(), kFreshJson);
}

TEST(DataLevelTest, JsonRoundTripsEveryField) {
    for (const DataLevel& record : {DataLevel{}, Advanced()}) {
        auto back = DataLevel::FromJson(record.ToJson());
        // Must stop the test on failure, because the next line reads the optional's value.
        ASSERT_TRUE(back.has_value()) << record.ToJson();
        EXPECT_EQ(*back, record) << record.ToJson();
    }
    // The round trip alone would pass if writer and reader shared a wrong name, so the written
    // text is compared as well. Bonus is stored as 0.
    EXPECT_EQ(Advanced().ToJson(),
              "{\"level\":27,\"levelType\":0,\"levelCountToBonus\":5,\"bonusStepInterstitialIndex\":0,"
              "\"bonusLevelIndex\":-2147483648,\"displayLevel\":2147483647,\"isKeyCollected\":true}");
}

TEST(DataLevelTest, MissingWrongTypedAndUnknownMembersKeepDefaults) {
    struct Case {
        const char* json;
        DataLevel expected;
    };
    DataLevel level7;
    level7.level = 7;
    DataLevel tutorialWithKey;
    tutorialWithKey.levelType = LevelType::Tutorial;
    tutorialWithKey.isKeyCollected = true;
    // Members are judged one by one: 2.5 is no integer, 1 is no boolean, and each leaves only its
    // own field at the default. Numbers must not wrap: -2147483649 cut to 32 bits would become
    // 2147483647, and 18446744073709551615 would become -1. Valid level types are 0 to 2, so 3 and
    // -1 are the nearest values outside.
    const Case cases[] = {
        {"{}", DataLevel{}},
        {"{\"level\":7}", level7},
        {" {\"extra\":[1,{\"a\":2}],\"level\":7,\"other\":null} ", level7},
        {"{\"isKeyCollected\":true,\"levelType\":1}", tutorialWithKey},
        // Wrong types.
        {"{\"level\":\"7\",\"displayLevel\":2.5,\"isKeyCollected\":1,\"levelType\":null,\"bonusLevelIndex\":{"
         "}}",
         DataLevel{}},
        // Outside 32 bits, or not a level type the game can load.
        {"{\"level\":4294967297,\"displayLevel\":-2147483649,\"levelType\":3}", DataLevel{}},
        {"{\"levelType\":-1}", DataLevel{}},
        {"{\"level\":18446744073709551615}", DataLevel{}},
    };
    for (const auto& c : cases) {
        auto record = DataLevel::FromJson(c.json);
        // A record must exist even when no member was usable; bad members do not reject the whole
        // text.
        ASSERT_TRUE(record.has_value()) << c.json;
        EXPECT_EQ(*record, c.expected) << c.json << " -> " << record->ToString();
    }
}

TEST(DataLevelTest, TextThatIsNotAJsonObjectGivesNothing) {
    // 50,000 brackets opened and closed again. It is well formed, so it is the depth that has to
    // be refused, both as the whole text and inside an object.
    const std::string deep = std::string(50000, '[') + std::string(50000, ']');
    const std::string cases[] = {"",
                                 "   ",
                                 "garbage",
                                 "[1,2]",
                                 "[{\"level\":3}]",
                                 "42",
                                 "\"level\"",
                                 "null",
                                 "true",
                                 "{\"level\":3",
                                 "{\"level\":3}}",
                                 "{level:3}",
                                 "{\"level\":3,}",
                                 "\xff\xfe",
                                 deep,
                                 "{\"a\":" + deep};
    // The message is cut to 40 characters because the deep texts are about 100,000 long.
    for (const auto& text : cases) {
        EXPECT_FALSE(DataLevel::FromJson(text).has_value()) << text.substr(0, 40);
    }
}

// Nesting a record could plausibly carry is skipped; nesting past the reader's limit makes the
// whole text unreadable, so the caller falls back to a fresh record.
TEST(DataLevelTest, NestedUnknownMemberIsSkippedUpToTheReadersLimit) {
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    // The level comes after the nested member, so reading 4 proves that the reader carries on at
    // the right place once it has skipped it. The limit lies somewhere between 200 and 50,000.
    auto record = DataLevel::FromJson("{\"junk\":" + nested(200) + ",\"level\":4}");
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->level, 4);
    EXPECT_FALSE(DataLevel::FromJson("{\"junk\":" + nested(50000) + ",\"level\":4}").has_value());
}

// The printed form differs from the JSON: level types appear by name, and booleans as True and
// False.
TEST(DataLevelTest, ToStringListsEveryMemberInOrder) {
    EXPECT_EQ(DataLevel{}.ToString(), "level: 1, levelType: NormalLevel, levelCountToBonus: -1, "
                                      "bonusStepInterstitialIndex: -1, bonusLevelIndex: 0, displayLevel: 1, "
                                      "isKeyCollected: False");
    // Fields are set in another order than they are printed, and the output order stays the same.
    DataLevel record;
    record.levelType = LevelType::Tutorial;
    record.isKeyCollected = true;
    record.level = 12;
    EXPECT_EQ(record.ToString(), "level: 12, levelType: Tutorial, levelCountToBonus: -1, "
                                 "bonusStepInterstitialIndex: -1, bonusLevelIndex: 0, displayLevel: 1, "
                                 "isKeyCollected: True");
}

TEST(DataLevelTest, LevelTypeNames) {
    EXPECT_EQ(ToString(LevelType::Bonus), "Bonus");
    EXPECT_EQ(ToString(LevelType::Tutorial), "Tutorial");
    EXPECT_EQ(ToString(LevelType::NormalLevel), "NormalLevel");
    // A value without a name is printed as its number, so an unknown type can still be read in a
    // log.
    EXPECT_EQ(ToString(static_cast<LevelType>(7)), "7");
}

} // namespace
