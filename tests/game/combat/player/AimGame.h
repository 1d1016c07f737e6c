#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/ui/EventSystem.h"
#include "game/combat/guns/BaseGun.h"
#include "game/combat/player/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/states/GameFSM.h"
#include "tests/support/RunningGame.h"

// The shipped game, headless, on the first normal level: the player's rig as a player has it,
// touched through the event system at canvas points.
class AimGame : public RunningGame {
public:
    static constexpr float kCenterX = 540.0f;
    static constexpr float kCenterY = 960.0f;

    explicit AimGame(int level = 1) {
        // The boot level first: a level asked for while another still loads would leave both.
        for (int i = 0;
             i < 120 && !(GameManager::Instance() && GameManager::Instance()->CurrentLevelManager() &&
                          !GameManager::Instance()->IsLevelLoading());
             ++i)
            Run(1);
        PassStartUpCover();
        levelManager = Load(LevelType::NormalLevel, level);
    }

    GameManager& gm() const { return *GameManager::Instance(); }
    PlayerController& player() const { return *gm().PlayerController(); }
    PlayerDataManager& data() const { return *gm().PlayerDataManager(); }
    engine::Camera& camera() const { return *player().Camera(); }
    BaseGun* gun() const { return player().SniperGun.get(); }
    int state() { return gm().GameStateController().CurrentStateId(); }

    // Play starts and the first reload ends (and the level's warning, if any, is gone).
    void StartPlay() {
        gm().StartCurrentLevel();
        Seconds(2.0);
    }
    void Seconds(double s) { Run(static_cast<int>(s * 60.0 + 0.5)); }

    void Down(float x = kCenterX, float y = kCenterY) {
        runtime->events()->Pointer(engine::PointerPhase::Down, {x, y});
    }
    void Move(float x, float y) { runtime->events()->Pointer(engine::PointerPhase::Move, {x, y}); }
    void Up(float x = kCenterX, float y = kCenterY) {
        runtime->events()->Pointer(engine::PointerPhase::Up, {x, y});
    }
    // Press, hold until the scope is up, release, and let the shot and reload run.
    void Shoot() {
        Down();
        Seconds(0.6);
        Up();
        Seconds(1.4);
    }

    // Turns the view straight at a world point (within the aim limits).
    engine::Vector3 AimAt(const engine::Vector3& point) {
        const engine::Vector3 d = (point - camera().transform().position()).normalized();
        const float pitch = -std::asin(engine::Mathf::Clamp(d.y, -1.0f, 1.0f)) * engine::Mathf::Rad2Deg;
        const float yaw = std::atan2(d.x, d.z) * engine::Mathf::Rad2Deg;
        return player().AimTo(pitch, yaw);
    }

    // A static box in front of the camera at `distance`, on `layer`, named `name`.
    engine::GameObject* BoxAhead(const std::string& name, int layer, float distance, float size = 2.0f) {
        engine::Transform& cam = camera().transform();
        engine::GameObject* box = engine::GameObject::Create(name);
        box->SetLayer(layer);
        box->transform().SetPosition(cam.position() + cam.forward() * distance);
        box->transform().SetLocalScale(engine::Vector3(size, size, size));
        box->AddComponent<engine::BoxCollider>();
        engine::Physics::SyncTransforms();
        return box;
    }

    LevelManager* levelManager = nullptr;
};

// Active objects anywhere in the loaded scenes whose name starts with `prefix`.
inline std::vector<engine::GameObject*> FindActive(const std::string& prefix) {
    std::vector<engine::GameObject*> found;
    std::function<void(engine::Transform&)> walk = [&](engine::Transform& t) {
        if (!t.gameObject().activeInHierarchy())
            return;
        if (t.gameObject().name.rfind(prefix, 0) == 0)
            found.push_back(&t.gameObject());
        for (int i = 0; i < t.childCount(); ++i)
            walk(*t.GetChild(i));
    };
    engine::SceneManager& scenes = engine::Engine::Current().scenes();
    for (int s = 0; s < scenes.sceneCount(); ++s)
        for (engine::GameObject* root : scenes.GetSceneAt(s)->GetRootGameObjects())
            walk(root->transform());
    return found;
}
inline int CountActive(const std::string& prefix) {
    return static_cast<int>(FindActive(prefix).size());
}
