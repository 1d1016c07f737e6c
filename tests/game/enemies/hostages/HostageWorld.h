/*
 * Builds and takes down the engine that the template tests run in. The constructor fills the
 * registry and the asset database, hooks the log, attaches the subsystems and makes a scene with a
 * ground slab. A test then alternates Place and Step and can look at problems at the end. The log
 * hook is set through a static call and points back into the fixture, so the destructor has to
 * remove it.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/AnimatorSubsystem.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavRegistration.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/particles/ParticleRegistration.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderRegistration.h"
#include "engine/tween/TweenSubsystem.h"
#include "engine/ui/Sprite.h"
#include "game/combat/destruction/DestructionRegistration.h"
#include "game/data/DataRegistration.h"
#include "game/enemies/EnemyRegistration.h"
#include "tests/support/EngineTypes.h"
#include "tests/support/ShippedContent.h"

// A headless engine with real physics, animation, navigation and tweens over the shipped
// content, a ground slab on the ground layer whose top is just under y = 0, and every warning
// and error captured.
class TemplateWorld : public ::testing::Test {
protected:
    // Failures here are reported with EXPECT, because the ASSERT macros return from the function
    // and cannot be used in a constructor.
    TemplateWorld() : db(ShippedContent(), registry) {
        RegisterEngineComponents(registry);
        RegisterDataComponents(registry);
        RegisterDestructionComponents(registry);
        RegisterEnemyComponents(registry);
        RegisterEngineAssetKinds(db, &EnemyStateBehaviours());
        std::string error;
        EXPECT_TRUE(engine::LayerMask::LoadLayerTable((ShippedContent() / "layers.json").string(), &error))
            << error;
        // Set after the registrations, so problems holds only what is logged from here on. The
        // text arrives as a view and is copied into a string, which lets it outlast the call.
        engine::Debug::SetSink([this](int level, std::string_view m) {
            if (level >= engine::Debug::LevelWarning)
                problems.emplace_back(m);
        });
        physics = std::make_unique<engine::PhysicsWorld>(eng);
        animators = std::make_unique<engine::AnimatorSubsystem>(eng);
        navigation = std::make_unique<engine::NavigationSystem>(eng);
        tweens = std::make_unique<engine::TweenSubsystem>(eng);
        eng.scenes().CreateScene("Level");
        ground = engine::GameObject::Create("Ground");
        ground->SetLayer(8);
        // The slab is 1 high, so its top is at -0.52 + 0.5 = -0.02. A ray cast down from feet at y
        // = 0 then starts above the face and can hit it.
        ground->transform().SetPosition({0, -0.52f, 0});
        ground->AddComponent<engine::BoxCollider>()->SetSize({40, 1, 40});
    }
    // The subsystems go first, in reverse order of their making, while the engine and problems are
    // still alive. Left to the members' own destruction, problems would go before them, being
    // declared last, and a warning logged on the way out would be written to a dead list.
    ~TemplateWorld() override {
        tweens.reset();
        navigation.reset();
        animators.reset();
        physics.reset();
        engine::Debug::SetSink(nullptr);
    }

    // A failed load marks the test as failed with the database's own message and returns null.
    // Place passes the null on, so callers check it before use.
    const engine::Prefab* Load(const std::string& id) {
        std::string error;
        const engine::Prefab* p = db.Load<engine::Prefab>(id, &error);
        EXPECT_NE(p, nullptr) << error;
        return p;
    }
    // A copy at `at`, with how long instantiating it took.
    engine::GameObject* Place(const std::string& id, engine::Vector3 at, double* micros = nullptr) {
        const engine::Prefab* prefab = Load(id);
        if (!prefab)
            return nullptr;
        // The clock starts after the load, so the figure covers instantiation alone.
        const auto start = std::chrono::steady_clock::now();
        engine::GameObject* copy = engine::Instantiate(*prefab, nullptr, at);
        if (micros)
            *micros =
                std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        return copy;
    }
    // Frames have a fixed length and do not depend on real time, so a count of frames is the same
    // span of game time on any machine.
    void Step(int frames) {
        for (int i = 0; i < frames; ++i)
            eng.Tick(engine::Engine::kHeadlessDelta);
    }

    // Declared before the database, which is built from it: members are initialised in the order
    // of declaration.
    engine::ComponentRegistry registry;
    engine::AssetDatabase db;
    engine::Engine eng;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::AnimatorSubsystem> animators;
    std::unique_ptr<engine::NavigationSystem> navigation;
    std::unique_ptr<engine::TweenSubsystem> tweens;
    engine::GameObject* ground = nullptr;
    // Nothing clears this list during a test, so it gathers over all the cases of a loop; the next
    // test gets a new fixture and an empty list.
    std::vector<std::string> problems;
};
