/*
 * Supplies the sample types and the fixture that the content tests share. The sample assets and
 * components list their fields in static Describe functions, and RegisterTestTypes ties the
 * classes to the names used as "type" in JSON. ContentTest writes files into a temporary folder,
 * loads them through its database, and gathers faults and engine errors as strings that tests can
 * search. The order of its members matters, because construction follows it and destruction
 * reverses it.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/AssetRef.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/DataAsset.h"
#include "engine/content/Fields.h"
#include "engine/content/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tests/support/TempDir.h"

namespace engine::test {

// The gap between 1 and 5 gives tests a number, such as 3, that matches no enumerator, while 5 is
// still accepted.
enum class Mood { Calm = 0, Angry = 1, WingBunny = 5 };

} // namespace engine::test

// A template can be specialised only from a namespace that encloses it. engine::test does not
// enclose engine, so it is closed above and reopened below.
template <> struct engine::EnumNames<engine::test::Mood> {
    // Error messages list the names in this order, and a field test compares that text.
    static constexpr EnumName<test::Mood> entries[] = {
        {"Calm", test::Mood::Calm}, {"Angry", test::Mood::Angry}, {"WingBunny", test::Mood::WingBunny}};
};

namespace engine::test {

// A plain record, not an asset of its own: it is read as an element of TestData's loot list.
struct Loot {
    std::string name;
    int amount = 1;
    Mood mood = Mood::Calm;
    static void Describe(Fields<Loot>& f) {
        f.Field("name", &Loot::name);
        f.Field("amount", &Loot::amount);
        f.Field("mood", &Loot::mood);
    }
};

class TestData : public DataAsset {
public:
    int level = 0;
    std::vector<Loot> loot;
    std::map<Mood, float> weights;
    AssetRef<Prefab> prefab;
    static void Describe(Fields<TestData>& f) {
        f.Field("level", &TestData::level);
        f.Field("loot", &TestData::loot);
        f.Field("weights", &TestData::weights);
        f.Field("prefab", &TestData::prefab);
    }
};

// Has no fields; it exists so a test can ask for an asset as the wrong registered type.
class OtherData : public DataAsset {};

// One field of every kind; Awake notes what it could see.
class Gadget : public Behaviour {
public:
    int count = 0;
    float speed = 1.5f;
    double precise = 0;
    std::string label = "none";
    bool flag = false;
    Mood mood = Mood::Calm;
    int level = 0; // named through a table instead of EnumNames
    std::vector<int> steps;
    std::vector<Mood> moods;
    Vector2 size;
    Vector3 offset;
    Quaternion tilt;
    Color tint = Color::white();
    Ref<GameObject> target;
    Ref<Transform> anchor;
    Ref<Gadget> partner;
    std::vector<Ref<GameObject>> targets;
    AssetRef<Prefab> spawn;
    AssetRef<TestData> data;

    // This member and the four below are left out of Describe, so content files cannot set them
    // and a clone starts with their initialisers.
    int awakeCount = 0;
    bool sawPartner = false;
    bool sawTarget = false;
    // Starts at -1 so that "Awake has not run" differs from "ran with no children".
    int childrenAtAwake = -1;
    int notDescribed = 0;

    // Takes a snapshot: references wired after this moment do not change what was seen, so tests
    // can tell whether wiring came first.
    void Awake() override {
        ++awakeCount;
        sawPartner = partner.get() != nullptr;
        sawTarget = target.get() != nullptr;
        childrenAtAwake = transform().childCount();
    }

    // Field names are listed starting with count, and the field tests expect 19 of them here and
    // 20 in SuperGadget. Adding a field means updating both numbers.
    static void Describe(Fields<Gadget>& f) {
        f.Field("count", &Gadget::count);
        f.Field("speed", &Gadget::speed);
        f.Field("precise", &Gadget::precise);
        f.Field("label", &Gadget::label);
        f.Field("flag", &Gadget::flag);
        f.Field("mood", &Gadget::mood);
        // "High" stores 2, and 1 has no name in this table.
        f.Enum("level", &Gadget::level, {{"Low", 0}, {"High", 2}});
        f.Field("steps", &Gadget::steps);
        f.Field("moods", &Gadget::moods);
        f.Field("size", &Gadget::size);
        f.Field("offset", &Gadget::offset);
        f.Field("tilt", &Gadget::tilt);
        f.Field("tint", &Gadget::tint);
        f.Field("target", &Gadget::target);
        f.Field("anchor", &Gadget::anchor);
        f.Field("partner", &Gadget::partner);
        f.Field("targets", &Gadget::targets);
        f.Field("spawn", &Gadget::spawn);
        f.Field("data", &Gadget::data);
    }
};

class SuperGadget : public Gadget {
public:
    int power = 0;
    static void Describe(Fields<SuperGadget>& f) {
        // Comes before the class's own field, so power ends up last in the list of names.
        f.Inherit<Gadget>();
        f.Field("power", &SuperGadget::power);
    }
};

// A plain component (no lifecycle) that points back at a gadget.
class Marker : public Component {
public:
    int id = 0;
    Ref<Gadget> owner;
    static void Describe(Fields<Marker>& f) {
        f.Field("id", &Marker::id);
        f.Field("owner", &Marker::owner);
    }
};

// A type missing here would be reported as unknown when a file names it.
inline void RegisterTestTypes(ComponentRegistry& r) {
    r.Register<Gadget>("Gadget");
    r.Register<SuperGadget>("SuperGadget");
    r.Register<Marker>("Marker");
    r.RegisterAsset<TestData>("TestData");
    r.RegisterAsset<OtherData>("OtherData");
}

// A content folder in a temp dir, a registry of the test types, a database over the folder and
// a running engine. Faults the database reports and engine errors are captured.
class ContentTest : public ::testing::Test {
protected:
    // The database receives the registry while it is still empty, so the types must be registered
    // in this body, before the first load.
    ContentTest() : db(dir.path(), registry) {
        RegisterTestTypes(registry);
        db.SetFaultSink([this](const ContentFault& f) { faults.push_back(f.ToString()); });
        Debug::SetSink([this](int level, std::string_view message) {
            if (level == Debug::LevelError)
                errors.emplace_back(message);
        });
    }
    // Runs before the members are destroyed. The sink captured this, so it must be replaced before
    // errors goes away; messages logged while the engine shuts down are no longer collected.
    ~ContentTest() override { Debug::SetSink(nullptr); }

    void Write(const std::string& file, const std::string& text) {
        const auto path = dir.path() / file;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary, so it is closed, and the text written out, by the end of the
        // statement. An existing file is replaced. Folders are made first because ofstream does
        // not create them.
        std::ofstream(path) << text;
    }
    // A failed load marks the test as failed but does not stop it, so callers still have to check
    // for null.
    const Prefab* LoadPrefab(const std::string& id) {
        std::string error;
        const Prefab* p = db.Load<Prefab>(id, &error);
        EXPECT_NE(p, nullptr) << error;
        return p;
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(Engine::kHeadlessDelta);
    }
    // Matches part of a line, not the whole; an empty list gives false.
    static bool Contains(const std::vector<std::string>& lines, std::string_view fragment) {
        for (auto& l : lines)
            if (l.find(fragment) != std::string::npos)
                return true;
        return false;
    }
    static std::string Lines(const std::vector<std::string>& lines) {
        std::string out;
        for (auto& l : lines)
            out += l + "\n";
        return out;
    }

    // Declared ahead of the database and engine, so the lists outlive both and the fault sink has
    // somewhere to write for as long as the database exists.
    std::vector<std::string> faults;
    std::vector<std::string> errors;
    TempDir dir;
    ComponentRegistry registry;
    AssetDatabase db;
    Engine engine; // destroyed first: objects it tears down may still read their assets
};

} // namespace engine::test
