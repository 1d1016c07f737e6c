/*
 * Reads and writes fields of a live component by name through the registry, with JSON as the value
 * on both sides. The first two tests share one gadget: an accepted write is read back in a
 * canonical form, and a refused one gives a reason and leaves the fields alone. Object references
 * travel as scene paths and assets as content ids, so the fixture builds a small scene and writes
 * a data asset beforehand. The last test covers lookup of types by name, including subclasses, and
 * of objects by scene path.
 */
#include "engine/content/ScenePath.h"
#include "engine/core/Scene.h"
#include "tests/engine/content/ContentFixture.h"

namespace engine::test {
namespace {

using nlohmann::json;

// Arena/Hub (a gadget) with a child Spoke, as the automation driver would see them.
class FieldTest : public ContentTest {
protected:
    // The asset sets no fields, since the tests just need its id to resolve. Spoke is parented to
    // Hub, which gives it the path Arena/Hub/Spoke.
    FieldTest() {
        Write("data/Loot.asset.json", R"({"type": "TestData"})");
        Scene* arena = engine.scenes().CreateScene("Arena");
        hub = GameObject::Create("Hub", arena);
        spoke = GameObject::Create("Spoke", &hub->transform());
        gadget = hub->AddComponent<Gadget>();
    }
    // A failed read returns JSON null, which is also the valid answer for an empty reference. The
    // check inside is what tells the two apart.
    json Get(const std::string& field) {
        json out;
        std::string error;
        EXPECT_TRUE(registry.GetField(*gadget, field, out, &error)) << field << ": " << error;
        return out;
    }

    GameObject* hub = nullptr;
    GameObject* spoke = nullptr;
    Gadget* gadget = nullptr;
};

TEST_F(FieldTest, SetThenGetRoundTripsEveryKind) {
    struct Case {
        const char* field;
        json value;
        json expected; // what get answers afterwards
    };
    // Cases run in order on the same gadget, and expected differs from value where reading
    // normalises: 3.0 comes back as 3, enum numbers as names, x/y/z objects as arrays, and a
    // three-number tint gains alpha 1. For speed, the nearest float to 0.1 is about 0.1000000015
    // when widened to double, so the read has to give back 0.1 itself for the comparison to hold.
    const Case cases[] = {
        {"count", 5, 5},
        {"count", 3.0, 3},
        {"speed", 0.1, 0.1},
        {"precise", 1e-9, 1e-9},
        {"label", "boss", "boss"},
        {"flag", true, true},
        {"mood", "WingBunny", "WingBunny"},
        {"mood", 1, "Angry"},
        {"level", "High", "High"},
        {"steps", json::array({4, 5}), json::array({4, 5})},
        {"moods", json::array({"Angry", 5}), json::array({"Angry", "WingBunny"})},
        {"size", json::array({1, 2}), json::array({1, 2})},
        {"offset", json{{"x", 1}, {"y", 2}, {"z", 3}}, json::array({1, 2, 3})},
        {"tint", "#00FF00", json::array({0, 1, 0, 1})},
        {"tint", json::array({0.5, 0.25, 1}), json::array({0.5, 0.25, 1, 1})},
        {"target", "Arena/Hub/Spoke", "Arena/Hub/Spoke"},
        {"target", nullptr, nullptr},
        {"anchor", "Arena/Hub/Spoke", "Arena/Hub/Spoke"},
        {"partner", "Arena/Hub", "Arena/Hub"},
        {"targets", json::array({"Arena/Hub", nullptr}), json::array({"Arena/Hub", nullptr})},
        {"data", "data/Loot", "data/Loot"},
        {"data", nullptr, nullptr},
        {"enabled", false, false},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_TRUE(registry.SetField(*gadget, c.field, c.value, &error, &db)) << c.field << ": " << error;
        EXPECT_EQ(Get(c.field), c.expected) << c.field << " set to " << c.value.dump();
    }
    // The loop compared text; these two check that the paths led to the actual objects. Hub's
    // partner is its own gadget.
    EXPECT_EQ(gadget->partner.get(), gadget);
    EXPECT_EQ(gadget->anchor.get(), &spoke->transform());

    // Rotations go in as Euler degrees and come back as them.
    ASSERT_TRUE(registry.SetField(*gadget, "tilt", json::array({30, 45, 60})));
    const json tilt = Get("tilt");
    ASSERT_TRUE(tilt.is_array() && tilt.size() == 3);
    // Compared with a tolerance, because the field is a quaternion and the angles are converted on
    // the way in and out.
    EXPECT_NEAR(tilt[0].get<double>(), 30, 1e-3);
    EXPECT_NEAR(tilt[1].get<double>(), 45, 1e-3);
    EXPECT_NEAR(tilt[2].get<double>(), 60, 1e-3);
}

TEST_F(FieldTest, RejectedSetsNameTheProblemAndChangeNothing) {
    // These differ from the defaults, so a refused write that reset the field would show up as
    // well.
    gadget->count = 4;
    gadget->target = spoke;
    gadget->offset = {1, 1, 1};
    // Reads each described field by name into one object, which is compared again after the
    // refused writes.
    const json before = [&] {
        json all;
        for (auto& name : registry.FieldNames("Gadget"))
            all[name] = Get(name);
        return all;
    }();
    struct Case {
        const char* field;
        json value;
        const char* error;
    };
    // Some values are nearly right. 1.5 has a fraction where 3.0 would pass, 1e12 does not fit an
    // int, and 3 falls in the gap of Mood. Spoke exists but carries no Gadget. In the steps and
    // targets lists the first element is valid, and the bad second one must refuse the whole list.
    const Case cases[] = {
        {"count", "seven", "expected an integer, got a string"},
        {"count", 1.5, "expected an integer"},
        {"count", 1e12, "out of range"},
        {"nope", 1, "Gadget has no field 'nope'"},
        {"mood", "Furious", "'Furious' is not one of Calm, Angry, WingBunny"},
        {"mood", 3, "3 is not one of Calm, Angry, WingBunny"},
        {"level", "Mid", "is not one of Low, High"},
        {"steps", json::array({1, "two"}), "[1]: expected an integer"},
        {"offset", json::array({1, 2}), "expected 3 numbers"},
        {"tint", "#GG0000", "not a colour"},
        {"target", "Arena/Nowhere", "no object at scene path 'Arena/Nowhere'"},
        {"target", 5, "expected an object path"},
        {"partner", "Arena/Hub/Spoke", "has no Gadget component"},
        {"targets", json::array({"Arena/Hub", "Elsewhere/X"}), "[1]: no object"},
        {"data", "data/Missing", "does not exist"},
        {"data", "../outside", "not a content id"},
        {"enabled", "yes", "true or false"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(registry.SetField(*gadget, c.field, c.value, &error, &db)) << c.field;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.field << ": " << error;
    }
    // Runs once after the whole table, so a failure names the changed field but not the case that
    // changed it.
    for (auto& [name, value] : before.items())
        EXPECT_EQ(Get(name), value) << name << " changed by a rejected set";
}

TEST_F(FieldTest, TypesAnswerByRegisteredNameIncludingSubclasses) {
    auto names = registry.FieldNames("Gadget");
    EXPECT_EQ(names.front(), "count");
    EXPECT_EQ(names.size(), 19u);
    auto super = registry.FieldNames("SuperGadget");
    EXPECT_EQ(super.size(), 20u) << "inherited fields plus its own";
    EXPECT_EQ(super.back(), "power");
    // An unregistered type name gives an empty list instead of an error.
    EXPECT_TRUE(registry.FieldNames("Unknown").empty());

    GameObject* other = GameObject::Create("Other");
    auto* sg = other->AddComponent<SuperGadget>();
    EXPECT_EQ(registry.GetComponent(*other, "Gadget"), sg) << "a subclass answers to its base's name";
    EXPECT_EQ(registry.GetComponent(*other, "SuperGadget"), sg);
    EXPECT_EQ(registry.GetComponent(*other, "Marker"), nullptr);
    // The name is that of the object's own class, even though the object also answers to "Gadget"
    // in a lookup.
    EXPECT_EQ(registry.NameOf(*sg), "SuperGadget");
    EXPECT_EQ(registry.NameOf(other->transform()), "Transform");

    // Inherited fields reach the base part of the object.
    ASSERT_TRUE(registry.SetField(*sg, "count", 8));
    ASSERT_TRUE(registry.SetField(*sg, "power", 3));
    EXPECT_EQ(sg->count, 8);
    EXPECT_EQ(sg->power, 3);

    EXPECT_EQ(ScenePathOf(*spoke), "Arena/Hub/Spoke");
    EXPECT_EQ(FindByScenePath("Arena/Hub/Spoke"), spoke);
    // A scene name alone is not a path to an object; at least one object name has to follow it.
    EXPECT_EQ(FindByScenePath("Arena"), nullptr);
}

} // namespace
} // namespace engine::test
