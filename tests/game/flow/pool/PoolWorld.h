/*
 * Sets up the world that the pool tests run in and offers helpers to load templates, advance
 * frames and count log lines. The constructor registers the component types and writes the content
 * files before anything is loaded, then clears the shared pool and gives it this fixture's
 * registry. Tests spawn from what Load returns and call Tick when they need deferred destruction
 * to happen. The destructor body empties the pool first, while the engine and the assets still
 * exist.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Fields.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/flow/pool/PoolMember.h"
#include "game/flow/pool/PoolRegistration.h"
#include "game/flow/pool/PrefabStorage.h"
#include "game/flow/pool/SimplePool.h"
#include "tests/support/TempDir.h"

// Counts its lifecycle calls, so tests can see what pooling does to a copy.
class Probe : public engine::Behaviour {
public:
    std::string label;
    int awakeCount = 0;
    int enableCount = 0;
    int disableCount = 0;
    void Awake() override { ++awakeCount; }
    void OnEnable() override { ++enableCount; }
    void OnDisable() override { ++disableCount; }
    // Ties the key "label" in the prefab JSON to the member. The counters are not described, so
    // they take no part in content data.
    static void Describe(engine::Fields<Probe>& f) { f.Field("label", &Probe::label); }
};

// A content folder with a bullet, a spark and a template store prefab, a database over it, a
// running engine with an empty game scene, and the log captured. The pool starts and ends empty.
class PoolWorld : public ::testing::Test {
protected:
    // db is built from dir and registry, so both must stay declared above it.
    PoolWorld() : db(dir.path(), registry) {
        RegisterPoolComponents(registry);
        registry.Register<Probe>("Probe");
        Write(
            "prefabs/Bullet.prefab.json",
            R"({"name": "Bullet", "scale": [1, 1, 1], "components": [{"type": "Probe", "label": "bullet"}]})");
        Write("prefabs/Spark.prefab.json", R"({"name": "Spark"})");
        // The store is moved, turned and scaled by 2, so a copy that took its world pose as a
        // local one would miss the placement checks.
        Write("prefabs/Storage.prefab.json", R"({
          "name": "PrefabStorage", "position": [10, 0, 0], "rotation": [0, 90, 0], "scale": [2, 2, 2],
          "components": [{"type": "PrefabStorage", "Weapons": ["prefabs/Spark"],
                          "Bullets": ["prefabs/Bullet", "prefabs/Spark"], "DefaultWeapon": "prefabs/Spark",
                          "DefaultBullet": "prefabs/Bullet", "skyboxes": ["sky/Day", "sky/Night"]}]})");
        // Everything that is not a warning lands in errors, whatever its level.
        engine::Debug::SetSink([this](int level, std::string_view message) {
            (level == engine::Debug::LevelWarning ? warnings : errors).emplace_back(message);
        });
        SimplePool::Reset();
        SimplePool::SetRegistry(&registry);
        gameScene = engine.scenes().CreateScene("Game");
    }
    ~PoolWorld() override {
        SimplePool::Reset();
        engine::Debug::SetSink(nullptr);
    }

    // The stream is a temporary that closes at the end of its statement, so the file is complete
    // before a test loads it.
    void Write(const std::string& file, const std::string& text) {
        const auto path = dir.path() / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // A failed load marks the test as failed but does not stop it, so callers still have to assert
    // on the pointer.
    const engine::Prefab* Load(const std::string& id) {
        std::string error;
        const engine::Prefab* p = db.Load<engine::Prefab>(id, &error);
        EXPECT_NE(p, nullptr) << error;
        return p;
    }
    // Gives null if the prefab or the component is missing. The new store also becomes
    // PrefabStorage::Instance.
    PrefabStorage* MakeStore() {
        const engine::Prefab* prefab = Load("prefabs/Storage");
        engine::GameObject* go = prefab ? engine::Instantiate(*prefab) : nullptr;
        return go ? go->GetComponent<PrefabStorage>() : nullptr;
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(engine::Engine::kHeadlessDelta);
    }
    // Counts matching lines, not matches: a line that holds the text twice adds one.
    static int Count(const std::vector<std::string>& lines, std::string_view text) {
        int n = 0;
        for (auto& l : lines)
            n += l.find(text) != std::string::npos;
        return n;
    }

    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    TempDir dir;
    engine::ComponentRegistry registry;
    engine::AssetDatabase db;
    engine::Engine engine; // destroyed first: its objects may still read their assets
    engine::Scene* gameScene = nullptr;
};

// Compares the length of the difference, so small errors on several axes add up.
inline bool Near(const engine::Vector3& a, const engine::Vector3& b, float eps = 1e-4f) {
    return (a - b).magnitude() < eps;
}
