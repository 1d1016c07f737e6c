/*
 * Gives tests a monster template in a running headless engine and a list of what went wrong.
 * Construction registers component and asset types, then routes content faults and error-level log
 * messages into one shared list. Spawn loads a template through the database and instantiates it,
 * and Tick then advances the engine by fixed headless frames. Tests read the error list
 * afterwards.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/AnimatorSubsystem.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/nav/NavRegistration.h"
#include "engine/nav/NavigationSystem.h"
#include "engine/particles/ParticleRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/puppet/PuppetRegistration.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderRegistration.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRegistration.h"
#include "game/combat/destruction/DestructionRegistration.h"
#include "game/data/DataRegistration.h"
#include "game/enemies/EnemyRegistration.h"
#include "game/enemies/parts/ThrownLayers.h"
#include "tests/support/EngineTypes.h"
#include "tests/support/ShippedContent.h"

// The shipped content behind a headless engine with real Bullet, the animator and navigation:
// monster templates instantiate here as a level would make them.
class MonsterWorld {
public:
    // The leading :: is needed because this member hides the free function of the same name;
    // without it the call would recurse forever.
    static std::filesystem::path ShippedContent() { return ::ShippedContent(); }

    explicit MonsterWorld(const std::filesystem::path& content = ShippedContent()) : db(content, registry) {
        RegisterEngineComponents(registry);
        RegisterDataComponents(registry);
        RegisterDestructionComponents(registry);
        RegisterEnemyComponents(registry);
        RegisterEngineAssetKinds(db);
        db.SetFaultSink([this](const engine::ContentFault& f) { errors.push_back(f.ToString()); });
        // The sink is static and captures this, so the destructor has to clear it before the
        // object goes.
        engine::Debug::SetSink([this](int level, std::string_view message) {
            if (level == engine::Debug::LevelError)
                errors.emplace_back(message);
        });
    }
    ~MonsterWorld() { engine::Debug::SetSink(nullptr); }

    // Returns null when the template does not load; cls is only the last part of the path.
    engine::GameObject* Spawn(const std::string& cls, const engine::Vector3& at = {}) {
        const engine::Prefab* prefab = db.Load<engine::Prefab>("prefabs/monsters/" + cls);
        return prefab ? engine::Instantiate(*prefab, nullptr, at) : nullptr;
    }
    void Tick(int frames) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(engine::Engine::kHeadlessDelta);
    }

    // Members are built in this order and destroyed in reverse: the database needs the registry,
    // the subsystems need the engine, and the list outlives them all.
    std::vector<std::string> errors;
    engine::ComponentRegistry registry;
    engine::AssetDatabase db;
    engine::Engine engine;
    engine::PhysicsWorld physics{engine};
    bool thrownLayers = (ThrownLayers::Apply(physics), true); // as the game's world has them
    engine::AnimatorSubsystem animators{engine};
    engine::NavigationSystem navigation{engine};
};
