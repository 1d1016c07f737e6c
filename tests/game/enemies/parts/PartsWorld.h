#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleRegistration.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderRegistration.h"
#include "engine/tween/TweenSubsystem.h"
#include "game/combat/destruction/DestructionRegistration.h"
#include "game/enemies/EnemyRegistration.h"
#include "game/enemies/parts/ThrownLayers.h"
#include "game/flow/pool/SimplePool.h"
#include "tests/support/ShippedContent.h"

constexpr int kPieceLayer = 11;

// The shipped content through a database that knows every component the templates use, a
// running engine with its physics world and tweens, the project's layer names, and every fault
// and engine error collected. The object pool is emptied afterwards.
class ThrownWorld : public ::testing::Test {
protected:
    ThrownWorld() : db(ShippedContent(), registry) {
        engine::RegisterPhysicsComponents(registry);
        engine::RegisterRenderComponents(registry);
        engine::RegisterParticleComponents(registry);
        RegisterDestructionComponents(registry);
        RegisterEnemyComponents(registry);
        engine::RegisterRenderAssets(db);
        std::string error;
        EXPECT_TRUE(engine::LayerMask::LoadLayerTable((ShippedContent() / "layers.json").string(), &error))
            << error;
        db.SetFaultSink([this](const engine::ContentFault& f) { errors.push_back(f.ToString()); });
        engine::Debug::SetSink([this](int level, std::string_view m) {
            if (level == engine::Debug::LevelError)
                errors.emplace_back(m);
        });
    }
    ~ThrownWorld() override {
        SimplePool::Reset();
        engine::Debug::SetSink(nullptr);
    }

    const engine::Prefab* Load(const std::string& id) {
        std::string error;
        const engine::Prefab* p = db.Load<engine::Prefab>(id, &error);
        EXPECT_NE(p, nullptr) << id << ": " << error;
        return p;
    }
    engine::GameObject* Spawn(const std::string& id, const engine::Vector3& at = {}) {
        const engine::Prefab* p = Load(id);
        return p ? engine::Instantiate(*p, nullptr, at) : nullptr;
    }
    // Frames of exactly one physics step each.
    void Step(int steps) {
        for (int i = 0; i < steps; ++i)
            engine.Tick(engine::Time::fixedDeltaTime());
    }

    std::vector<std::string> errors;
    engine::ComponentRegistry registry;
    engine::AssetDatabase db;
    engine::Engine engine; // destroyed first: its objects may still read their assets
    engine::PhysicsWorld world{engine};
    bool thrownLayers = (ThrownLayers::Apply(world), true); // as the game's world has them
    engine::TweenSubsystem tweens{engine};
};
