#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/AnimatorSubsystem.h"
#include "engine/audio/AudioRegistration.h"
#include "engine/audio/Vibration.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Prefab.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/nav/NavRegistration.h"
#include "engine/particles/ParticleRegistration.h"
#include "engine/physics/PhysicsRegistration.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Application.h"
#include "engine/platform/Prefs.h"
#include "engine/puppet/PuppetRegistration.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderAssets.h"
#include "engine/render/RenderRegistration.h"
#include "engine/tween/TweenSubsystem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiRegistration.h"
#include "game/combat/CombatRegistration.h"
#include "game/combat/bullets/NormalBullet.h"
#include "game/combat/cameras/CameraController.h"
#include "game/combat/cameras/TimeController.h"
#include "game/combat/destruction/DestructionRegistration.h"
#include "game/data/DataRegistration.h"
#include "game/data/PlayerDataManager.h"
#include "game/enemies/EnemyRegistration.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "game/enemies/parts/ThrownLayers.h"
#include "game/flow/pool/PoolRegistration.h"
#include "game/flow/pool/SimplePool.h"
#include "tests/support/EngineTypes.h"
#include "tests/support/ShippedContent.h"
#include "tests/support/StandInWorld.h"
#include "tests/support/TempDir.h"

// A headless engine (real Bullet, tweens, the animator) over the shipped content, with a stand-in
// for the running game behind GameWorld: the level's counters and lists, the main camera rig,
// the gun's bullet and a real player record in a temporary save folder. Everything the combat
// code asks of the game is a field here that a test sets and reads back.
class CombatWorld : public StandInWorld {
public:
    // Members are built in declaration order, whatever this list says: the folder before app_, the
    // registry before db.
    CombatWorld()
        : app_(engine::Prefs::Open(dir_.path() / "prefs.db"),
               engine::AppPaths{dir_.path(), dir_.path(), dir_.path()}),
          db(ShippedContent(), registry) {
        RegisterEngineComponents(registry);
        engine::RegisterAudioComponents(registry);
        RegisterDataComponents(registry);
        RegisterPoolComponents(registry);
        RegisterDestructionComponents(registry);
        RegisterEnemyComponents(registry);
        RegisterCombatComponents(registry);
        RegisterEngineAssetKinds(db);
        engine::RegisterAudioAssets(db);
        // The pool is reached through static calls but is given the address of a member, so the
        // destructor resets it while that member still exists.
        SimplePool::SetRegistry(&registry);
        db.SetFaultSink([this](const engine::ContentFault& f) { errors.push_back(f.ToString()); });
        // Messages of other levels are dropped, so a warning does not fail a test.
        engine::Debug::SetSink([this](int level, std::string_view message) {
            if (level == engine::Debug::LevelError)
                errors.emplace_back(message);
        });
        engine::Vibration::SetRumbleHook([this](long ms) { vibrations.push_back(ms); });

        ownerObject_ = engine::GameObject::Create("World");
        playerData = ownerObject_->AddComponent<PlayerDataManager>();
        engine::GameObject* cam = engine::GameObject::Create("MainCamera");
        mainCamera = cam->AddComponent<engine::Camera>();
        cameraRig = cam->AddComponent<CameraController>();
        // The camera is in place before Init is called by hand; keep that order.
        cameraRig->camera = mainCamera.get();
        cameraRig->Init();
        engine::GameObject* slow = engine::GameObject::Create("TimeController");
        // Starts inactive; onSlowMotion switches it on before calling DoSlowMotion.
        slow->SetActive(false);
        timeController = slow->AddComponent<TimeController>();
        gun = engine::GameObject::Create("SniperGun");
        player = engine::GameObject::Create("Player");
        enemyAmount = 0;
        onSlowMotion = [this] {
            timeController->gameObject().SetActive(true);
            timeController->DoSlowMotion();
        };
        // Does nothing if no bullet has been shot or the shot object carries no NormalBullet.
        onReadyLastShotBullet = [this] {
            if (NormalBullet* bullet = shotBullet ? shotBullet->GetComponent<NormalBullet>() : nullptr)
                bullet->BeginLastShot();
        };
        PublishOver(ownerObject_);
    }
    // This body runs before any member is destroyed, so the hooks that captured this are gone
    // before errors and vibrations are. Anything logged during member destruction is therefore not
    // recorded.
    ~CombatWorld() {
        Withdraw(this);
        SimplePool::Reset();
        engine::Vibration::SetRumbleHook(nullptr);
        engine::Debug::SetSink(nullptr);
    }
    // Hooks and the pool hold this object's address, which a copy would not share.
    CombatWorld(const CombatWorld&) = delete;
    CombatWorld& operator=(const CombatWorld&) = delete;

    engine::GameObject* Spawn(const std::string& id, const engine::Vector3& at = {},
                              const engine::Quaternion& rotation = engine::Quaternion::identity()) {
        // A prefab that does not load gives null, so callers check the result.
        const engine::Prefab* prefab = db.Load<engine::Prefab>(id);
        return prefab ? engine::Instantiate(*prefab, nullptr, at, rotation) : nullptr;
    }
    // A pooled copy, as the guns make them.
    engine::GameObject* SpawnPooled(const std::string& id, const engine::Vector3& at = {}) {
        const engine::Prefab* prefab = db.Load<engine::Prefab>(id);
        // PoolTemplate gives the key the pool files copies under; counting parked copies needs the
        // same key.
        return prefab ? SimplePool::Spawn(PoolTemplate(prefab), at, engine::Quaternion::identity()) : nullptr;
    }
    // Every object whose name starts so in the loaded scenes, active or not (pooled copies are
    // named "<template> (<n>)").
    static std::vector<engine::GameObject*> Named(const std::string& prefix) {
        std::vector<engine::GameObject*> found;
        std::function<void(engine::Transform&)> walk = [&](engine::Transform& t) {
            // Callers add " (" to the prefix: "Blood (" finds "Blood (1)" but not a longer name
            // that merely begins with Blood.
            if (t.gameObject().name.starts_with(prefix))
                found.push_back(&t.gameObject());
            for (int i = 0; i < t.childCount(); ++i)
                walk(*t.GetChild(i));
        };
        engine::SceneManager::Instance().ForEachScene([&](engine::Scene& scene) {
            for (engine::GameObject* root : scene.GetRootGameObjects())
                walk(root->transform());
        });
        return found;
    }
    void Tick(int frames = 1) {
        // Each step has the same fixed length whatever the real clock says; the tests reckon with
        // 60 steps a second.
        for (int i = 0; i < frames; ++i)
            engine.Tick(engine::Engine::kHeadlessDelta);
    }

private:
    // Declared before app_, which opens its preferences inside this folder and so must also be
    // destroyed first.
    TempDir dir_;
    engine::ApplicationContext app_;

public:
    // Declared ahead of db and engine so that it outlives both. It only grows unless a test clears
    // it.
    std::vector<std::string> errors;
    std::vector<long> vibrations;
    engine::ComponentRegistry registry;
    engine::AssetDatabase db;
    // The subsystems below take a reference to the engine, so they must stay after it.
    engine::Engine engine;
    engine::PhysicsWorld physics{engine};
    // The value is always true; the member exists to run Apply once physics is built and before
    // the constructor body creates any object.
    bool thrownLayers = (ThrownLayers::Apply(physics), true); // as the game's world has them
    engine::TweenSubsystem tweens{engine};
    engine::AnimatorSubsystem animators{engine};

private:
    engine::GameObject* ownerObject_ = nullptr;
};
