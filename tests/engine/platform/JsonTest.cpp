/*
 * Pins down the exact text JsonWriter produces and what the reader helpers accept, refuse or leave
 * alone. Writer tests compare str() byte for byte, and some feed that text back through
 * ParseObject, so the two sides are checked against each other. Progress plays a saved record
 * whose ToJson and FromJson use the same keys. Reading goes one field at a time through ReadField,
 * whose result tells whether a value was stored.
 */
#include "engine/platform/JsonReader.h"
#include "engine/platform/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {
namespace {

enum class LevelType : std::int32_t { Bonus = 0, Tutorial = 1, NormalLevel = 2 };
// The one-byte unsigned base separates a range check from a check against the named values:
// reading -3 is refused, while 7 is accepted though no enumerator has it.
enum class Small : std::uint8_t { A = 3, B = 200 };

// Stand-in for a saved record: field initialisers are the defaults of a fresh one.
struct Progress {
    int level = 1;
    LevelType levelType = LevelType::NormalLevel;
    int levelCountToBonus = -1;
    int bonusStepInterstitialIndex = -1;
    int bonusLevelIndex = 0;
    int displayLevel = 1;
    bool isKeyCollected = false;

    // Members come out in call order, and the byte-exact test depends on that order.
    std::string ToJson() const {
        JsonWriter w;
        w.BeginObject()
            .Field("level", level)
            .Field("levelType", levelType)
            .Field("levelCountToBonus", levelCountToBonus)
            .Field("bonusStepInterstitialIndex", bonusStepInterstitialIndex)
            .Field("bonusLevelIndex", bonusLevelIndex)
            .Field("displayLevel", displayLevel)
            .Field("isKeyCollected", isKeyCollected)
            .EndObject();
        return w.str();
    }

    // The results of ReadField are not needed: a member that is absent or has the wrong type
    // leaves its field as it was, which on a fresh record is the initialiser.
    void FromJson(const nlohmann::json& j) {
        ReadField(j, "level", level);
        ReadField(j, "levelType", levelType);
        ReadField(j, "levelCountToBonus", levelCountToBonus);
        ReadField(j, "bonusStepInterstitialIndex", bonusStepInterstitialIndex);
        ReadField(j, "bonusLevelIndex", bonusLevelIndex);
        ReadField(j, "displayLevel", displayLevel);
        ReadField(j, "isKeyCollected", isKeyCollected);
    }
};

TEST(JsonWriter, FreshProgressionRecordIsByteExact) {
    EXPECT_EQ(Progress{}.ToJson(), R"({"level":1,"levelType":2,"levelCountToBonus":-1,)"
                                   R"("bonusStepInterstitialIndex":-1,"bonusLevelIndex":0,"displayLevel":1,)"
                                   R"("isKeyCollected":false})");
}

TEST(JsonWriter, FloatsAreWidenedAndWrittenInShortestRoundTripForm) {
    struct Case {
        float value;
        const char* text;
    };
    // A float is widened to double before printing, so 0.1f shows the digits of its own value,
    // 0.10000000149011612, and not "0.1". Whole values keep ".0", and infinity and NaN become null
    // because JSON has no number for them.
    const Case cases[] = {
        {0.5f, "0.5"},
        {1.5f, "1.5"},
        {250.f, "250.0"},
        {0.f, "0.0"},
        {-0.f, "-0.0"},
        {0.1f, "0.10000000149011612"},
        {0.3f, "0.30000001192092896"},
        {-4.371139e-8f, "-4.371138828673793e-8"},
        {1e20f, "100000002004087734272.0"},
        {std::numeric_limits<float>::max(), "3.4028234663852886e38"},
        {std::numeric_limits<float>::denorm_min(), "1.401298464324817e-45"},
        {std::numeric_limits<float>::infinity(), "null"},
        {std::numeric_limits<float>::quiet_NaN(), "null"},
    };
    for (const Case& c : cases) {
        JsonWriter w;
        w.Value(c.value);
        EXPECT_EQ(w.str(), c.text) << "for " << c.value;
        // Non-finite values were written as null and cannot be read back as numbers. The others
        // are wrapped in an object because ParseObject refuses a bare value.
        if (std::isfinite(c.value)) {
            nlohmann::json back;
            ASSERT_TRUE(ParseObject(std::string(R"({"v":)") + w.str() + "}", back));
            // No case uses 1234, so a read that stored nothing could not pass the comparison.
            float read = 1234.f;
            ASSERT_TRUE(ReadField(back, "v", read));
            // 0.f and -0.f compare equal, so the sign of zero is checked by the text comparison
            // and not here.
            EXPECT_EQ(read, c.value);
        }
    }
    JsonWriter w;
    // These are doubles, so 0.1 needs no extra digits. The change to exponent form falls between
    // the 1e20f case, written out in full, and 1e21 here.
    w.BeginArray().Value(0.1).Value(1e21).Value(1e-7).Value(123456789.0).EndArray();
    EXPECT_EQ(w.str(), "[0.1,1e21,1e-7,123456789.0]");
}

TEST(JsonWriter, NestingArraysAndTextEscapes) {
    JsonWriter w;
    w.BeginObject();
    w.Key("pos").BeginObject().Field("x", 1.f).Field("y", -2.5f).Field("z", 0.f).EndObject();
    w.Key("ids").BeginArray().Value(1).Value(2).Value(Small::B).EndArray();
    w.Key("none").BeginArray().EndArray();
    w.Key("empty").BeginObject().EndObject();
    w.Field("text", "q\"b\\s/\n\t\r\b\f\x01\x1f\x7f 关卡 🎯");
    // Bytes that are not valid UTF-8 each become U+FFFD: one for \xff, one for \xc3 with no
    // continuation byte, and three for \xed\xa0\x80, an encoded surrogate. The literal is split
    // after \xff because a hex escape would otherwise swallow the "b" as another digit.
    w.Field("broken", "a\xff"
                      "b\xc3(\xed\xa0\x80");
    // This is -(2^53 + 1), which a double cannot hold, so a detour through floating point would
    // change the last digit.
    w.Field("big", std::int64_t{-9007199254740993});
    w.Field("small", Small::A);
    w.Key("nothing").Null();
    w.EndObject();
    ASSERT_TRUE(w.Ok());
    EXPECT_EQ(w.str(), R"({"pos":{"x":1.0,"y":-2.5,"z":0.0},"ids":[1,2,200],"none":[],"empty":{},)"
                       R"("text":"q\"b\\s/\n\t\r\b\f\u0001\u001f)"
                       "\x7f 关卡 🎯"
                       R"(","broken":")"
                       "a\xEF\xBF\xBD"
                       "b\xEF\xBF\xBD(\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"
                       R"(","big":-9007199254740993,"small":3,"nothing":null})");
    // Whatever the input bytes, the output is JSON the reader accepts.
    nlohmann::json back;
    std::string error;
    ASSERT_TRUE(ParseObject(w.str(), back, &error)) << error;
    EXPECT_EQ(back["text"], "q\"b\\s/\n\t\r\b\f\x01\x1f\x7f 关卡 🎯");
}

TEST(JsonWriter, MisuseIsFlagged) {
    // Ok() is asked once, after the whole build, so an error raised midway must still be flagged
    // at the end.
    const auto ok = [](auto build) {
        JsonWriter w;
        build(w);
        return w.Ok();
    };
    EXPECT_TRUE(ok([](JsonWriter& w) { w.BeginObject().EndObject(); }));
    // Ok() stands for exactly one complete value: writing nothing, leaving an object open or
    // adding a second top-level value all fail it.
    EXPECT_FALSE(ok([](JsonWriter&) {}));
    EXPECT_FALSE(ok([](JsonWriter& w) { w.BeginObject(); }));
    EXPECT_FALSE(ok([](JsonWriter& w) { w.BeginObject().Value(1).EndObject(); }));
    EXPECT_FALSE(ok([](JsonWriter& w) { w.BeginObject().Key("a").EndObject(); }));
    EXPECT_FALSE(ok([](JsonWriter& w) { w.BeginArray().Key("a").Value(1).EndArray(); }));
    EXPECT_FALSE(ok([](JsonWriter& w) { w.BeginObject().EndArray(); }));
    EXPECT_FALSE(ok([](JsonWriter& w) { w.Value(1).Value(2); }));
}

TEST(JsonReader, RecordsRoundTripAndMissingMembersKeepInitialisers) {
    Progress changed;
    changed.level = 12;
    changed.levelType = LevelType::Bonus;
    changed.displayLevel = 40;
    changed.isKeyCollected = true;
    nlohmann::json j;
    ASSERT_TRUE(ParseObject(changed.ToJson(), j));
    Progress back;
    back.FromJson(j);
    EXPECT_EQ(back.ToJson(), changed.ToJson());

    // j still holds the first record, so parsing must replace it; if the two were merged,
    // displayLevel 40 would turn up in partial.
    ASSERT_TRUE(ParseObject(R"({"level":5,"unknown":[1,2],"isKeyCollected":"yes"})", j));
    Progress partial;
    partial.FromJson(j);
    Progress expected;
    expected.level = 5;
    EXPECT_EQ(partial.ToJson(), expected.ToJson());
}

TEST(JsonReader, WrongTypesAndOutOfRangeValuesLeaveTheFieldUntouched) {
    nlohmann::json j;
    ASSERT_TRUE(ParseObject(
        R"({"int":7,"neg":-3,"float":1.5,"text":"t","flag":true,"null":null,)"
        R"("huge":4294967296,"bigUnsigned":18446744073709551615,"tooBig":1e39,"edge":3.4028235e38})",
        j));
    struct IntCase {
        const char* name;
        bool read;
        int value;
    };
    // In a 32-bit int, a plain cast would turn "huge" (2^32) into 0 and "bigUnsigned" (2^64 - 1)
    // into -1. The untouched 99 shows that both are refused, as is 1.5, which is not cut down to
    // 1.
    for (const IntCase& c :
         {IntCase{"int", true, 7}, IntCase{"neg", true, -3}, IntCase{"float", false, 99},
          IntCase{"text", false, 99}, IntCase{"flag", false, 99}, IntCase{"null", false, 99},
          IntCase{"huge", false, 99}, IntCase{"bigUnsigned", false, 99}, IntCase{"missing", false, 99}}) {
        int out = 99;
        EXPECT_EQ(ReadField(j, c.name, out), c.read) << c.name;
        EXPECT_EQ(out, c.value) << c.name;
    }
    float f = 9.f;
    EXPECT_TRUE(ReadField(j, "int", f));
    EXPECT_EQ(f, 7.f);
    EXPECT_FALSE(ReadField(j, "tooBig", f));
    EXPECT_FALSE(ReadField(j, "text", f));
    EXPECT_EQ(f, 7.f);
    // As a double, 3.4028235e38 lies slightly above the largest float but rounds to it, so it is
    // accepted; 1e39 is too far out and was refused above.
    EXPECT_TRUE(ReadField(j, "edge", f));
    EXPECT_EQ(f, std::numeric_limits<float>::max());

    bool flag = false;
    EXPECT_FALSE(ReadField(j, "int", flag));
    EXPECT_TRUE(ReadField(j, "flag", flag));
    EXPECT_TRUE(flag);

    std::string text = "keep";
    EXPECT_FALSE(ReadField(j, "null", text));
    EXPECT_EQ(text, "keep");

    Small small = Small::A;
    EXPECT_FALSE(ReadField(j, "neg", small)); // below the underlying range
    EXPECT_TRUE(ReadField(j, "int", small));
    EXPECT_EQ(static_cast<int>(small), 7);

    // Not an object at all.
    int out = 1;
    // A name that looks like a number is not taken as an array index.
    EXPECT_FALSE(ReadField(nlohmann::json::array({1}), "0", out));
    EXPECT_EQ(FindMember(nlohmann::json(5), "x"), nullptr);
}

TEST(JsonReader, ParseObjectRejectsBadTextWithoutThrowing) {
    // The brackets balance, so this text is refused for its depth and not for its grammar.
    const std::string deep = "{\"a\":" + std::string(100000, '[') + std::string(100000, ']') + "}";
    // The last entry passes its length of 8 because the string would otherwise end at the embedded
    // zero byte.
    const std::string cases[] = {
        "",
        "   ",
        "[1,2]",
        "42",
        "\"text\"",
        "{",
        R"({"a":1} trailing)",
        R"({"a":1,})",
        "{'a':1}",
        "{\"a\":\"\xff\"}",
        "{/* comment */}",
        deep,
        std::string("{\"a\":1\0}", 8),
    };
    for (const std::string& text : cases) {
        // Filled beforehand to show that a failed parse leaves the caller's value alone.
        nlohmann::json out = {{"kept", true}};
        std::string error;
        EXPECT_FALSE(ParseObject(text, out, &error)) << text.substr(0, 40);
        EXPECT_NE(error, "") << text.substr(0, 40);
        EXPECT_EQ(out, nlohmann::json({{"kept", true}}));
    }
    nlohmann::json out;
    // Blanks before and a newline after the object are fine, unlike the trailing word refused
    // above.
    EXPECT_TRUE(ParseObject(" {\"a\": [1, {\"b\": null}]}\n", out));
    EXPECT_EQ(out["a"][1]["b"], nullptr);
}

} // namespace
} // namespace engine
