#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMesh.h"
#include "engine/tween/TweenSubsystem.h"
#include "game/enemies/monsters/BaseEnemy.h"
#include "tests/game/enemies/monsters/MonsterWorld.h"
#include "tests/support/StandInWorld.h"

// Monsters from the shipped templates on a 60 x 60 m walkable ground, with tweens, a fixed seed
// and the diagnostic log captured; the game is published as a stand-in.
class MonsterStage : public ::testing::Test {
protected:
    MonsterStage() {
        engine::Random::InitState(7);
        engine::NavMeshBuildSource ground;
        // The box reaches from y = -1 to 0, so its top, where the monsters walk, lies at height 0.
        ground.center = {0, -0.5f, 0};
        ground.halfExtents = {30, 0.5f, 30};
        std::string error;
        auto mesh = engine::NavMesh::Bake({ground}, engine::NavMeshBuildSettings{}, &error);
        EXPECT_NE(mesh, nullptr) << error;
        world.navigation.SetNavMesh(std::move(mesh));
        engine::Debug::SetSink([this](int level, std::string_view message) {
            log.emplace_back(message);
            if (level == engine::Debug::LevelError)
                world.errors.emplace_back(message);
        });
        owner = engine::GameObject::Create("Game");
        player = engine::GameObject::Create("Player");
        gun = engine::GameObject::Create("SniperGun");
        game = std::make_unique<StandInWorld>(owner);
        game->player = player;
        game->gun = gun;
    }
    ~MonsterStage() override {
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(world.errors.empty()) << world.errors.front();
        game.reset();
        tweens.reset();
    }

    // A monster as the level makes it, its scene start done.
    template <class T = BaseEnemy> T* Make(const std::string& cls, const engine::Vector3& at = {}) {
        engine::GameObject* go = world.Spawn(cls, at);
        EXPECT_NE(go, nullptr) << cls;
        // Gives null after a recorded failure when the class is missing or is not a T.
        T* monster = go ? dynamic_cast<T*>(go->GetComponent<BaseEnemy>()) : nullptr;
        EXPECT_NE(monster, nullptr) << cls;
        return monster;
    }
    // A node whose children are the given points.
    engine::Transform* Points(const std::vector<engine::Vector3>& points) {
        engine::GameObject* node = engine::GameObject::Create("Points");
        for (const engine::Vector3& p : points)
            engine::GameObject::Create("Point", &node->transform())->transform().SetPosition(p);
        return &node->transform();
    }
    // Time runs at 60 ticks a second. Adding 0.5 rounds to the nearest tick, so 0.7 s is 42 ticks
    // even if the product falls just short of it.
    void Seconds(float seconds) { world.Tick(static_cast<int>(seconds * 60 + 0.5f)); }
    bool Logged(std::string_view line) const { return std::find(log.begin(), log.end(), line) != log.end(); }
    int Count(std::string_view line) const {
        return static_cast<int>(std::count(log.begin(), log.end(), line));
    }

    // Must stay above tweens: members are built in the order of declaration, and the tweens take
    // world.engine.
    MonsterWorld world;
    std::unique_ptr<engine::TweenSubsystem> tweens = std::make_unique<engine::TweenSubsystem>(world.engine);
    std::vector<std::string> log;
    engine::GameObject* owner = nullptr;
    engine::GameObject* player = nullptr;
    engine::GameObject* gun = nullptr;
    std::unique_ptr<StandInWorld> game;
};
