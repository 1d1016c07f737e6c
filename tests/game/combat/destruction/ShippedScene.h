/*
 * Builds a small engine scene by hand and gives tests the means to load shipped templates into it,
 * place them and run time forward. The constructor fills the component registry before anything is
 * loaded, and hands the same registry to the pool. Content faults and error-level log messages
 * both land in one list, which a test can expect to be empty at its end. Time moves when a test
 * calls Step, one fixed step per tick, so waits are counted in frames and do not depend on the
 * wall clock.
 */
#pragma once

// A headless engine with real Bullet and tweens, the game's components and the shipped content:
// the scene in which the shipped building, pumpkin, prop and effect templates are made and broken.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GameComponents.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/RenderAssets.h"
#include "engine/tween/TweenSubsystem.h"
#include "game/combat/destruction/BrokenBuilding.h"
#include "game/flow/pool/SimplePool.h"
#include "tests/support/ShippedContent.h"

// Template ids of one shipped folder whose file names end with `suffix`.
inline std::vector<std::string> Templates(const std::string& folder, const std::string& suffix = "") {
    // An id is the folder plus the file name without its ending: Explosion.prefab.json in
    // prefabs/effects gives prefabs/effects/Explosion. The suffix is compared with the stripped
    // name, so it must not include .prefab.json; the empty default matches every name.
    std::vector<std::string> ids;
    for (const auto& e : std::filesystem::directory_iterator(ShippedContent() / folder)) {
        const std::string name = e.path().filename().string();
        const std::string stem = name.substr(0, name.size() - std::string(".prefab.json").size());
        if (stem.size() >= suffix.size() &&
            stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0)
            ids.push_back(folder + "/" + stem);
    }
    // A directory iterator gives entries in no set order, so sorting keeps the order of tests and
    // failures the same on each machine.
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Flattens the five lists in order, list 1 first.
inline std::vector<Brick*> AllBricks(const BrokenBuilding& b) {
    std::vector<Brick*> out;
    for (const auto* list : {&b.brickList1, &b.brickList2, &b.brickList3, &b.brickList4, &b.brickList5})
        for (const auto& ref : *list)
            out.push_back(ref.get());
    return out;
}

class ShippedTemplates : public ::testing::Test {
protected:
    ShippedTemplates() : db(ShippedContent(), registry) {
        RegisterGameComponents(registry);
        engine::RegisterRenderAssets(db);
        SimplePool::SetRegistry(&registry);
        // Both sinks capture this fixture. The debug sink is static, so the destructor has to take
        // it off before the error list goes away.
        db.SetFaultSink([this](const engine::ContentFault& f) { errors.push_back(f.ToString()); });
        engine::Debug::SetSink([this](int level, std::string_view m) {
            if (level == engine::Debug::LevelError)
                errors.emplace_back(m);
        });
        engine.scenes().CreateScene("Templates");
        // A fixed seed makes random choices repeat from run to run.
        engine::Random::InitState(1234);
    }
    // Runs before the members are destroyed, so the pool is emptied while the engine and the
    // registry it was given still exist.
    ~ShippedTemplates() override {
        SimplePool::ClearPool();
        SimplePool::SetRegistry(nullptr);
        engine::Debug::SetSink(nullptr);
    }

    const engine::Prefab* Load(const std::string& id) {
        std::string error;
        const engine::Prefab* prefab = db.Load<engine::Prefab>(id, &error);
        // A failed load marks the test as failed but does not stop it; the caller gets null and
        // must check it.
        EXPECT_TRUE(prefab) << id << ": " << error;
        return prefab;
    }
    engine::GameObject* Make(const std::string& id, const engine::Vector3& at) {
        const engine::Prefab* prefab = Load(id);
        return prefab ? engine::Instantiate(*prefab, nullptr, at, engine::Quaternion::identity()) : nullptr;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(engine::Time::fixedDeltaTime());
    }
    // Frames (one fixed step each) that make up `seconds` of game time at the normal time scale.
    static int Frames(float seconds) {
        // Adding a half rounds to the nearest frame, where a bare cast could lose one to float
        // error. With a step of 0.02 s, 1.46 s is 73 frames.
        return static_cast<int>(seconds / engine::Time::fixedDeltaTime() + 0.5f);
    }
    // The first object a ray along +z at this height meets, or null.
    engine::GameObject* FirstHit(float x, float y, int mask = engine::LayerMask::DefaultRaycastLayers) {
        // The ray starts at z = -30 and is 60 long, so it covers z from -30 to 30.
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast({x, y, -30}, {0, 0, 1}, hit, 60, mask))
            return nullptr;
        return &hit.collider->gameObject();
    }

    // Declaration order matters: members are destroyed in reverse, so the tweens and the physics
    // world go before the engine they were built on, and the error list outlasts everything whose
    // teardown may still report into it.
    std::vector<std::string> errors;
    engine::ComponentRegistry registry;
    engine::AssetDatabase db;
    engine::Engine engine;
    engine::PhysicsWorld world{engine};
    engine::TweenSubsystem tweens{engine};
};
