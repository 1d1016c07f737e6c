/*
 * Gives navigation tests a running engine with one scene and a freshly baked mesh of a small fixed
 * level. The constructor installs a log sink that gathers warnings and errors in messages, then
 * bakes and hands the mesh to the navigation system. Tests place agents, advance frames by hand
 * and poll a condition, so nothing depends on real time.
 */
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavigationSystem.h"

namespace engine::test {

// A 40 x 40 m walkable ground at y = 0 with a 4 x 4 m block in the middle, and a 10 x 10 m
// island 15 m beyond the ground's north edge that no path reaches.
inline std::vector<NavMeshBuildSource> TestLevel() {
    NavMeshBuildSource ground;
    // Centre -0.5 plus half height 0.5 puts the top face at y = 0.
    ground.center = {0, -0.5f, 0};
    ground.halfExtents = {20, 0.5f, 20};
    NavMeshBuildSource block;
    block.center = {0, 1.5f, 0};
    block.halfExtents = {2, 1.5f, 2};
    block.walkable = false;
    NavMeshBuildSource island;
    island.shape = NavMeshSourceShape::Quad;
    // Spans z = 35 to 45, while the ground ends at z = 20.
    island.center = {0, 0, 40};
    island.halfExtents = {5, 0, 5};
    return {ground, block, island};
}

class NavTest : public ::testing::Test {
protected:
    NavTest() {
        scene = engine.scenes().CreateScene("nav");
        Debug::SetSink([this](int level, std::string_view message) {
            if (level >= Debug::LevelWarning)
                messages.emplace_back(message);
        });
        std::string error;
        auto mesh = NavMesh::Bake(TestLevel(), NavMeshBuildSettings{}, &error);
        EXPECT_NE(mesh, nullptr) << error;
        nav.SetNavMesh(std::move(mesh));
    }
    // The sink captures this, so it must be removed before messages is destroyed.
    ~NavTest() override { Debug::SetSink(nullptr); }

    NavMeshAgent* MakeAgent(const Vector3& at, const std::string& name = "agent") {
        GameObject* go = GameObject::Create(name, scene);
        // Placed before the component is added, so the agent starts out from this point.
        go->transform().SetPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(Engine::kHeadlessDelta);
    }
    // Ticks until `done` holds; false if it did not within `seconds` of frames.
    bool RunUntil(const std::function<bool()>& done, float seconds) {
        // Counts 60 frames to a second, so 20 seconds allow 1200 ticks. At least one tick comes
        // before the first check.
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Tick();
            if (done())
                return true;
        }
        return false;
    }
    static bool Arrived(const NavMeshAgent& a) {
        // The distance alone is not enough: it reads 0 without a path and keeps the old figure
        // while a request is pending.
        return !a.pathPending() && a.hasPath() && a.remainingDistance() <= a.stoppingDistance &&
               a.velocity().magnitude() < 0.05f;
    }
    static float Flat(const Vector3& a, const Vector3& b) {
        return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
    }

    // Declared before nav, which is built from it and destroyed first.
    Engine engine;
    NavigationSystem nav{engine};
    Scene* scene = nullptr;
    std::vector<std::string> messages;
};

} // namespace engine::test
