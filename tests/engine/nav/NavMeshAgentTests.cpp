#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Time.h"
#include "tests/engine/nav/NavFixture.h"

namespace engine::test {
namespace {

TEST_F(NavTest, AgentArrivesWithinItsStoppingDistance) {
    for (float stopping : {0.0f, 1.5f}) {
        SCOPED_TRACE(stopping);
        NavMeshAgent* a = MakeAgent({-10, 0, -10});
        a->stoppingDistance = stopping;
        const Vector3 goal{10, 0, 8};
        ASSERT_TRUE(a->SetDestination(goal));
        ASSERT_TRUE(RunUntil([&] { return Arrived(*a); }, 20));
        const float left = Flat(a->transform().position(), goal);
        EXPECT_LE(left, stopping + 0.15f);
        EXPECT_GE(left, stopping - 0.5f); // braked for the stopping point, not long before
        // The pose stays put once there.
        const Vector3 there = a->transform().position();
        Tick(30);
        EXPECT_LT(Vector3::Distance(there, a->transform().position()), 0.05f);
        Object::DestroyImmediate(&a->gameObject());
    }
}

TEST_F(NavTest, RemainingDistanceAndPathPendingThroughAWalk) {
    NavMeshAgent* a = MakeAgent({-10, 0, 0});
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_FALSE(a->pathPending());
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), 0.0f);

    // The straight line runs through the block: the path goes round it.
    ASSERT_TRUE(a->SetDestination({10, 0, 0}));
    EXPECT_TRUE(a->pathPending());
    EXPECT_EQ(a->remainingDistance(), 0.0f); // no stale "arrived" on the request frame
    Tick();
    EXPECT_TRUE(a->pathPending());
    ASSERT_TRUE(RunUntil([&] { return !a->pathPending(); }, 1));
    ASSERT_TRUE(a->hasPath());
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathComplete);
    const float first = a->remainingDistance();
    EXPECT_GT(first, 20.3f);
    EXPECT_LT(first, 22.5f);

    Tick(60);
    const float later = a->remainingDistance();
    EXPECT_LT(later, first - 2.5f);
    // Walked distance and remaining distance add up to the path (within the curve's slack).
    EXPECT_NEAR(Flat(a->transform().position(), {10, 0, 0}), later, 2.0f);

    // A new request keeps the old figure while it is pending, then reads the new path.
    const Vector3 here = a->transform().position();
    ASSERT_TRUE(a->SetDestination({here.x, 0, -15}));
    EXPECT_TRUE(a->pathPending());
    EXPECT_EQ(a->remainingDistance(), later);
    ASSERT_TRUE(RunUntil([&] { return !a->pathPending(); }, 1));
    EXPECT_NEAR(a->remainingDistance(), Flat(a->transform().position(), {here.x, 0, -15}), 0.3f);

    a->ResetPath();
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), 0.0f);
}

TEST_F(NavTest, ZeroSpeedAndIsStoppedHaltTheAgent) {
    enum Halt { ZeroSpeed, Stopped };
    for (Halt halt : {ZeroSpeed, Stopped}) {
        SCOPED_TRACE(halt);
        NavMeshAgent* a = MakeAgent({-10, 0, 10});
        ASSERT_TRUE(a->SetDestination({10, 0, 10}));
        Tick(60);
        if (halt == ZeroSpeed)
            a->speed = 0;
        else
            a->SetIsStopped(true);
        Tick(60); // time to brake
        const Vector3 held = a->transform().position();
        Tick(60);
        EXPECT_LT(Vector3::Distance(held, a->transform().position()), 0.01f);
        EXPECT_LT(a->velocity().magnitude(), 0.01f);
        EXPECT_TRUE(a->hasPath()); // halting keeps the path
        if (halt == ZeroSpeed)
            a->speed = 3.5f;
        else
            a->SetIsStopped(false);
        EXPECT_TRUE(RunUntil([&] { return Arrived(*a); }, 10));
        Object::DestroyImmediate(&a->gameObject());
    }
}

TEST_F(NavTest, AgentsDoNotMoveWhileTimeIsFrozen) {
    NavMeshAgent* a = MakeAgent({-10, 0, 10});
    ASSERT_TRUE(a->SetDestination({10, 0, 10}));
    Tick(20);
    Time::SetTimeScale(0);
    const Vector3 held = a->transform().position();
    Tick(60);
    EXPECT_EQ(a->transform().position(), held);
    Time::SetTimeScale(1);
    Tick(10);
    EXPECT_GT(Vector3::Distance(held, a->transform().position()), 0.3f);
}

TEST_F(NavTest, WarpTeleportsOntoTheMeshAndDropsThePath) {
    NavMeshAgent* a = MakeAgent({-10, 0, 0});
    ASSERT_TRUE(a->SetDestination({10, 0, 0}));
    Tick(30);
    ASSERT_TRUE(a->Warp({5, 0.3f, 12}));
    EXPECT_LT(Flat(a->transform().position(), {5, 0, 12}), 0.01f);
    EXPECT_NEAR(a->transform().position().y, 0, 0.25f);
    EXPECT_FALSE(a->hasPath());
    EXPECT_EQ(a->remainingDistance(), 0.0f);
    Tick(30);
    EXPECT_LT(Flat(a->transform().position(), {5, 0, 12}), 0.01f); // no old path pulls it away

    // Far from any mesh the warp fails and the agent stays.
    EXPECT_FALSE(a->Warp({100, 0, 100}));
    EXPECT_LT(Flat(a->transform().position(), {5, 0, 12}), 0.01f);
    EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(NavTest, TwoAgentsWalkingIntoEachOtherAvoid) {
    NavMeshAgent* a = MakeAgent({-10, 0, 10}, "a");
    NavMeshAgent* b = MakeAgent({10, 0, 10}, "b");
    ASSERT_TRUE(a->SetDestination({10, 0, 10}));
    ASSERT_TRUE(b->SetDestination({-10, 0, 10}));
    float closest = 1e9f;
    for (int i = 0; i < 60 * 15; ++i) {
        Tick();
        closest = std::min(closest, Flat(a->transform().position(), b->transform().position()));
    }
    EXPECT_GE(closest, a->radius + b->radius - 0.15f);
    EXPECT_LT(Flat(a->transform().position(), {10, 0, 10}), 0.3f);
    EXPECT_LT(Flat(b->transform().position(), {-10, 0, 10}), 0.3f);
}

TEST_F(NavTest, DestinationsOffTheMesh) {
    NavMeshAgent* a = MakeAgent({-10, 0, 0});
    // Inside the block: the nearest mesh point beside it.
    ASSERT_TRUE(a->SetDestination({-1.5f, 0, 0}));
    EXPECT_LT(Flat(a->destination(), {-2.6f, 0, 0}), 0.3f);
    ASSERT_TRUE(RunUntil([&] { return Arrived(*a); }, 10));
    EXPECT_LT(Flat(a->transform().position(), a->destination()), 0.01f);

    // On the island no path reaches: a partial path to the ground's nearest edge.
    ASSERT_TRUE(a->SetDestination({0, 0, 40}));
    ASSERT_TRUE(RunUntil([&] { return !a->pathPending(); }, 2));
    EXPECT_EQ(a->pathStatus(), NavMeshPathStatus::PathPartial);
    ASSERT_TRUE(RunUntil([&] { return Arrived(*a); }, 15));
    EXPECT_GT(a->transform().position().z, 18.5f);
    EXPECT_LT(a->transform().position().z, 20.0f);

    // Nowhere near any mesh: refused with a message, the current path is kept.
    messages.clear();
    EXPECT_FALSE(a->SetDestination({200, 0, 200}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("no NavMesh point near"), std::string::npos);
    EXPECT_TRUE(a->hasPath());

    // Non-finite requests are refused and nothing turns NaN.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(a->SetDestination({nan, 0, 0}));
    EXPECT_FALSE(a->Warp({0, nan, 0}));
    a->SetNextPosition({nan, nan, nan});
    a->speed = nan;
    Tick(10);
    const Vector3 p = a->transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(NavTest, AgentAwayFromTheMeshIsNotOnIt) {
    NavMeshAgent* a = MakeAgent({60, 0, 0});
    EXPECT_FALSE(a->isOnNavMesh());
    messages.clear();
    EXPECT_FALSE(a->SetDestination({0, 0, 10}));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("not on a NavMesh"), std::string::npos);
    EXPECT_FALSE(a->pathPending());
    EXPECT_EQ(a->remainingDistance(), 0.0f);
    // Warp brings it onto the mesh.
    EXPECT_TRUE(a->Warp({10, 0, 10}));
    EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(NavTest, DisablingLeavesTheCrowdAndEnablingRejoinsAtTheTransform) {
    NavMeshAgent* a = MakeAgent({-10, 0, 10});
    ASSERT_TRUE(a->SetDestination({10, 0, 10}));
    Tick(30);
    a->SetEnabled(false);
    EXPECT_FALSE(a->isOnNavMesh());
    EXPECT_FALSE(a->hasPath());
    a->transform().SetPosition({-5, 0, -12});
    Tick(30);
    EXPECT_EQ(a->transform().position(), Vector3(-5, 0, -12)); // nothing moves a disabled agent
    EXPECT_FALSE(a->SetDestination({10, 0, 10}));
    a->SetEnabled(true);
    EXPECT_TRUE(a->isOnNavMesh());
    EXPECT_LT(Flat(a->nextPosition(), {-5, 0, -12}), 0.01f);
    EXPECT_FALSE(a->hasPath());
    // The same when the whole object is deactivated.
    a->gameObject().SetActive(false);
    EXPECT_FALSE(a->isOnNavMesh());
    a->gameObject().SetActive(true);
    EXPECT_TRUE(a->isOnNavMesh());
}

TEST_F(NavTest, UpdatePositionOffLeavesTheTransformAndNextPositionMoves) {
    NavMeshAgent* a = MakeAgent({-10, 0, 10});
    const Vector3 start = a->transform().position();
    a->updatePosition = false;
    ASSERT_TRUE(a->SetDestination({10, 0, 10}));
    Tick(60);
    EXPECT_EQ(a->transform().position(), start);
    EXPECT_GT(a->nextPosition().x, -8.5f);
    // Writing nextPosition is held to the mesh and keeps the path.
    a->SetNextPosition({-6, 0, 19.9f});
    EXPECT_LT(a->nextPosition().z, 19.6f);
    Tick();
    EXPECT_TRUE(a->hasPath());
    // Switching back snaps the transform to the simulated position.
    a->updatePosition = true;
    Tick();
    EXPECT_LT(Vector3::Distance(a->transform().position(), a->nextPosition()), 1e-4f);
}

TEST_F(NavTest, UpdateRotationTurnsTowardsTheWalkAtAngularSpeed) {
    NavMeshAgent* a = MakeAgent({-10, 0, 10});
    a->transform().SetRotation(Quaternion::identity()); // facing +z; the walk goes +x
    ASSERT_TRUE(a->SetDestination({10, 0, 10}));
    Tick(2);
    Tick(30); // half a second at 120 degrees per second
    const float turned = Quaternion::Angle(Quaternion::identity(), a->transform().rotation());
    EXPECT_GT(turned, 50.0f);
    EXPECT_LT(turned, 66.0f);
    Tick(60);
    EXPECT_LT(Vector3::Angle(a->transform().forward(), Vector3::right()), 3.0f);

    a->updateRotation = false;
    const Quaternion held = a->transform().rotation();
    ASSERT_TRUE(a->SetDestination({-10, 0, 10}));
    Tick(90);
    EXPECT_EQ(a->transform().rotation(), held);
}

struct CrowdRun {
    std::vector<Vector3> positions; // every agent, every frame
    std::vector<Vector3> velocities;
    int skipped = 0;
};

// Agents standing still on the test level: two overlapping pairs (one against the block's
// wall) that the crowd pushes apart, and loners. On set frames one is warped, one retuned and,
// with `walker`, one sent walking.
CrowdRun RunRestingCrowd(bool skipResting, bool walker, int frames) {
    Engine engine;
    NavigationSystem nav{engine};
    nav.crowdRest().enabled = skipResting;
    std::string error;
    nav.SetNavMesh(NavMesh::Bake(TestLevel(), NavMeshBuildSettings{}, &error));
    Scene* scene = engine.scenes().CreateScene("rest");
    const Vector3 starts[] = {{-10, 0, -10}, {-10.3f, 0, -10}, {-2.6f, 0, 0.2f}, {-2.9f, 0, 0},
                              {8, 0, 8},     {12, 0, -6},      {5, 0, 5}};
    std::vector<NavMeshAgent*> agents;
    for (const Vector3& at : starts) {
        GameObject* go = GameObject::Create("agent", scene);
        go->transform().SetPosition(at);
        agents.push_back(go->AddComponent<NavMeshAgent>());
    }
    CrowdRun run;
    for (int f = 0; f < frames; ++f) {
        if (f == 60)
            agents[4]->Warp({8.2f, 0, 8.1f});
        if (f == 90)
            agents[5]->radius = 1.5f;
        if (f == 100)
            agents[6]->transform().SetPosition({5.5f, 0, 5}); // the crowd puts it back
        if (walker && f == 120)
            agents[4]->SetDestination({-12, 0, 12});
        engine.Tick(Engine::kHeadlessDelta);
        for (NavMeshAgent* a : agents) {
            run.positions.push_back(a->transform().position());
            run.velocities.push_back(a->velocity());
        }
    }
    run.skipped = nav.crowdRest().skippedPasses();
    return run;
}

bool SameBits(const Vector3& a, const Vector3& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(CrowdRestTest, SkippingRestingPassesMovesEveryAgentAsTheFullPassesDo) {
    for (bool walker : {false, true}) {
        const CrowdRun full = RunRestingCrowd(false, walker, 240);
        const CrowdRun skipping = RunRestingCrowd(true, walker, 240);
        EXPECT_EQ(full.skipped, 0);
        // Most frames are at rest; the overlapping pairs, the warp and the retune are not.
        EXPECT_GT(skipping.skipped, walker ? 60 : 150) << "walker " << walker;
        ASSERT_EQ(full.positions.size(), skipping.positions.size());
        int mismatches = 0;
        for (std::size_t i = 0; i < full.positions.size(); ++i)
            if (!SameBits(full.positions[i], skipping.positions[i]) ||
                !SameBits(full.velocities[i], skipping.velocities[i]))
                ++mismatches;
        EXPECT_EQ(mismatches, 0) << "walker " << walker;
        // The overlapping agents were pushed apart, and the walker walked.
        EXPECT_GT(Vector3::Distance(skipping.positions.end()[-7], skipping.positions.end()[-6]), 0.5f);
        if (walker) {
            EXPECT_GT(Vector3::Distance(skipping.positions[4], skipping.positions.end()[-3]), 5.0f);
        }
    }
}

} // namespace
} // namespace engine::test
