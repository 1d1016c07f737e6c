/*
 * Drives particle systems through a headless engine and checks emission, motion, death, stop
 * events, pausing, seeding and content loading. Make builds a system on a fresh object, the test
 * adjusts its fields, and Run ticks the engine so that time passes. A system on an active object
 * starts on its own, so several tests never call Play. Expected counts follow from rate, bursts
 * and lifetime; lower bounds for rates sit one particle under the exact product, as the last one
 * may not be out yet.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/particles/ParticleRegistration.h"
#include "engine/particles/ParticleSystem.h"

namespace engine::test {
namespace {

// gtest builds a new fixture for each test, so each one gets its own engine and objects do not
// carry over. The long default lifetime in Make keeps particles from dying during a test, which
// lets counts be read as total emissions.
class ParticleTest : public ::testing::Test {
protected:
    // A system that emits straight along +z with nothing random in its motion.
    ParticleSystem* Make(float rate, float lifetime = 100, bool looping = true, float duration = 5) {
        GameObject* go = GameObject::Create("fx");
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->rateOverTime = rate;
        ps->startLifetime = lifetime;
        ps->looping = looping;
        ps->duration = duration;
        ps->shapeAngle = 0;
        return ps;
    }
    void Run(float seconds) {
        // Counts ticks at 60 per second and rounds to the nearest: Run(0.25f) gives 15 ticks,
        // Run(0.02f) gives 1.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i)
            engine.Tick(Engine::kHeadlessDelta);
    }

    Engine engine;
};

TEST_F(ParticleTest, RateEmitsOverTimeUpToTheCap) {
    struct Case {
        float rate;
        int cap;
        float seconds;
        // Inclusive bounds: 10 per second for 3 seconds should give 30, and 29 is accepted. In the
        // 1000 per second row the cap of 50 decides, so both bounds are 50.
        int low, high;
    } cases[] = {{10, 1000, 1, 9, 10},
                 {10, 1000, 3, 29, 30},
                 {45, 1000, 2, 89, 90},
                 {1000, 50, 1, 50, 50},
                 {0, 1000, 2, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        ParticleSystem* ps = Make(c.rate);
        ps->maxParticles = c.cap;
        Run(c.seconds);
        EXPECT_GE(ps->particleCount(), c.low);
        EXPECT_LE(ps->particleCount(), c.high);
        Object::DestroyImmediate(&ps->gameObject());
    }
}

TEST_F(ParticleTest, ParticlesMoveInWorldSpaceAndDieAtTheirLifetime) {
    // Rate 0 leaves the burst as the sole source, so the five particles share one age.
    ParticleSystem* ps = Make(0, 1.0f);
    ps->gameObject().transform().SetPosition({1, 2, 3});
    // Burst fields in order: time, count, cycles, repeat interval. With one cycle the interval
    // plays no part.
    ps->bursts = {{0, 5, 1, 0.01f}};
    ps->startSpeed = 4;
    ps->Play();
    Run(0.5f);
    ASSERT_EQ(ps->particleCount(), 5);
    // World space: moving the emitter leaves live particles where they are.
    ps->gameObject().transform().SetPosition({50, 0, 0});
    for (const Particle& p : ps->particles()) {
        EXPECT_NEAR(p.age, 0.5f, 0.02f);
        // With a zero cone angle, the speed of 4 goes wholly into z, so at age 0.5 a particle that
        // started at z 3 is at 5.
        EXPECT_NEAR(p.position.z, 3 + 4 * p.age, 1e-3f);
        EXPECT_NEAR(p.position.x, 1, 1e-4f);
    }
    // Now 0.95 s in total, just short of the 1 s lifetime; the next 0.1 s crosses it.
    Run(0.45f);
    EXPECT_EQ(ps->particleCount(), 5);
    Run(0.1f);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, GravityModifierPullsParticlesDown) {
    ParticleSystem* ps = Make(0);
    ps->bursts = {{0, 1, 1, 0.01f}};
    ps->startSpeed = 0;
    ps->gravityModifier = 0.5f;
    ps->Play();
    Run(1);
    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_NEAR(ps->particles()[0].velocity.y, -9.81f * 0.5f, 0.1f);
    // Constant acceleration of 4.905 over 1 s gives a drop of about 2.45. The tolerance leaves
    // room for the error of moving in steps of a sixtieth of a second.
    EXPECT_NEAR(ps->particles()[0].position.y, -0.5f * 9.81f * 0.5f, 0.1f);
}

TEST_F(ParticleTest, BurstsFireAtTheirTimesAndRepeatEachLoop) {
    ParticleSystem* ps = Make(0, 100, true, 2);
    ps->bursts = {{0.5f, 7, 3, 0.25f}};
    ps->Play();
    // Each entry is a further wait, not an absolute time, with the count expected after it. The
    // checks fall at 0.4, 0.55, 1.05, 1.55, 2.55 and 3.05 s. Bursts of 7 come at 0.5, 0.75 and 1.0
    // s, then again 2 s later, so the total goes 0, 7, 21, 21, 28, 42.
    const std::pair<float, int> timeline[] = {{0.4f, 0},  {0.15f, 7}, {0.5f, 21},
                                              {0.5f, 21}, {1.0f, 28}, {0.5f, 42}};
    for (auto [seconds, expected] : timeline) {
        Run(seconds);
        EXPECT_EQ(ps->particleCount(), expected) << "at " << ps->time();
    }
    // One long frame that crosses several bursts and a loop still fires each once.
    ParticleSystem* big = Make(0, 100, true, 2);
    big->bursts = {{0.5f, 7, 3, 0.25f}};
    big->Play();
    big->SetEnabled(false); // driven by hand
    // 2.6 s covers the bursts at 0.5, 0.75, 1.0 and, in the second loop, 2.5: four times 7 is 28.
    big->Simulate(2.6f);
    EXPECT_EQ(big->particleCount(), 28);
}

TEST_F(ParticleTest, StoppedFiresOnceAfterTheLastParticleDies) {
    // Emission ends at 1 s, but the last particles live up to 0.5 s longer. The run therefore has
    // a tail in which isEmitting is false while isPlaying is still true.
    ParticleSystem* ps = Make(10, 0.5f, false, 1);
    int stops = 0;
    ps->stopped.AddListener([&](ParticleSystem& s) {
        ++stops;
        // Listeners must find the system already empty when the event reaches them.
        EXPECT_EQ(s.particleCount(), 0);
    });
    Run(1.05f);
    EXPECT_FALSE(ps->isEmitting());
    EXPECT_TRUE(ps->isPlaying()); // particles still alive
    EXPECT_GT(ps->particleCount(), 0);
    EXPECT_EQ(stops, 0);
    Run(0.5f);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
    Run(1);
    EXPECT_EQ(stops, 1);

    // Stop on a looping system: the same, and a later Play starts a fresh run.
    ParticleSystem* loop = Make(20, 0.3f);
    int loopStops = 0;
    loop->stopped.AddListener([&](ParticleSystem&) { ++loopStops; });
    Run(1);
    loop->Stop();
    EXPECT_FALSE(loop->isEmitting());
    // Particles emitted just before Stop live 0.3 s, so some are left after 0.25 s and none after
    // 0.35 s.
    Run(0.25f);
    EXPECT_EQ(loopStops, 0);
    Run(0.1f);
    EXPECT_EQ(loopStops, 1);
    loop->Play();
    Run(0.5f);
    EXPECT_GT(loop->particleCount(), 0);
    loop->Stop(ParticleSystemStopBehavior::StopEmittingAndClear);
    // A single tick is enough here, because clearing leaves no particles whose death has to be
    // awaited.
    Run(0.02f);
    EXPECT_EQ(loopStops, 2);
}

TEST_F(ParticleTest, DestroyStopActionRemovesTheObject) {
    ParticleSystem* ps = Make(0, 0.2f, false, 0.5f);
    ps->bursts = {{0, 3, 1, 0.01f}};
    ps->stopAction = ParticleSystemStopAction::Destroy;
    // The Ref is expected to read null once the object is destroyed; a raw pointer could not show
    // that.
    Ref<GameObject> go(&ps->gameObject());
    ps->Play();
    // The burst dies at 0.2 s, yet the system ends only with its duration of 0.5 s, so 0.6 s is
    // past both.
    Run(0.6f);
    EXPECT_EQ(go.get(), nullptr);
}

TEST_F(ParticleTest, TimeScaleZeroFreezesScaledSystemsOnly) {
    ParticleSystem* scaled = Make(10);
    ParticleSystem* unscaled = Make(10);
    unscaled->useUnscaledTime = true;
    Run(0.5f);
    Time::SetTimeScale(0);
    // Taken after the scale drops to 0 and before the next tick, so this is the state that must
    // stay frozen.
    const int held = scaled->particleCount();
    const Vector3 firstAt = scaled->particles()[0].position;
    const int unscaledBefore = unscaled->particleCount();
    Run(1);
    EXPECT_EQ(scaled->particleCount(), held);
    EXPECT_EQ(scaled->particles()[0].position, firstAt);
    EXPECT_GE(unscaled->particleCount(), unscaledBefore + 9);
    // Back to normal speed: half a second at 10 per second adds about 5 to the held count, which
    // shows that the system was frozen and not stopped.
    Time::SetTimeScale(1);
    Run(0.5f);
    EXPECT_GE(scaled->particleCount(), held + 4);
}

TEST_F(ParticleTest, PauseHoldsAndPlayResumes) {
    ParticleSystem* ps = Make(10);
    Run(1);
    ps->Pause();
    EXPECT_TRUE(ps->isPaused());
    const int held = ps->particleCount();
    Run(1);
    EXPECT_EQ(ps->particleCount(), held);
    ps->Play();
    Run(1);
    // The second spent paused must not count: only the 10 or so from the last second are added.
    EXPECT_GE(ps->particleCount(), held + 9);
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(ParticleTest, SameSeedSameParticles) {
    // Each call has its own engine, which is destroyed on return. The auto return type makes the
    // lambda return the particle list by value, so the copy outlives the engine that owned it.
    auto run = [](uint32_t seed) {
        Engine e(EngineConfig{seed});
        auto* ps = GameObject::Create("fx")->AddComponent<ParticleSystem>();
        ps->startSpeed = 3;
        for (int i = 0; i < 60; ++i)
            e.Tick(Engine::kHeadlessDelta);
        return ps->particles();
    };
    const auto a = run(7), b = run(7), c = run(8);
    ASSERT_EQ(a.size(), b.size());
    ASSERT_FALSE(a.empty());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_GT(Vector3::Distance(a[0].position, c[0].position), 0.01f); // the cone direction is random
}

TEST_F(ParticleTest, NonFiniteSettingsDoNotSpreadNaN) {
    // A NaN rate must emit nothing, so exactly the four burst particles are expected. The infinite
    // speed must not reach their positions either.
    ParticleSystem* ps = Make(std::numeric_limits<float>::quiet_NaN());
    ps->duration = std::numeric_limits<float>::infinity();
    ps->bursts = {{0, 4, 1, 0.01f}};
    ps->startSpeed = std::numeric_limits<float>::infinity();
    ps->startLifetime = 1;
    ps->Play();
    Run(0.5f);
    ASSERT_EQ(ps->particleCount(), 4);
    for (const Particle& p : ps->particles())
        EXPECT_TRUE(std::isfinite(p.position.z));
}

TEST_F(ParticleTest, ContentSetsBurstsAndRejectsBadOnes) {
    ComponentRegistry registry;
    RegisterParticleComponents(registry);
    ParticleSystem* ps = Make(0);
    std::string error;
    ASSERT_TRUE(registry.SetField(
        *ps, "bursts", nlohmann::json::parse(R"([{"time": 0.5, "count": 12, "cycles": 2, "interval": 0.1}])"),
        &error))
        << error;
    ASSERT_EQ(ps->bursts.size(), 1u);
    EXPECT_EQ(ps->bursts[0].count, 12);
    EXPECT_EQ(ps->bursts[0].cycles, 2);
    EXPECT_FLOAT_EQ(ps->bursts[0].repeatInterval, 0.1f);
    // A rejected value must leave the field as it was, so the burst set above, with count 12, has
    // to survive this call.
    EXPECT_FALSE(registry.SetField(*ps, "bursts", nlohmann::json::parse(R"([{"count": -3}])"), &error));
    EXPECT_NE(error.find("burst count"), std::string::npos) << error;
    EXPECT_EQ(ps->bursts[0].count, 12); // unchanged
    ASSERT_TRUE(registry.SetField(*ps, "stopAction", "Destroy", &error)) << error;
    EXPECT_EQ(ps->stopAction, ParticleSystemStopAction::Destroy);
}

TEST_F(ParticleTest, PlayOnAwakeOffWaitsForPlay) {
    GameObject* go = GameObject::Create("fx");
    // The component is added while the object is inactive, so playOnAwake can be cleared before
    // activation would start the system.
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->playOnAwake = false;
    go->SetActive(true);
    Run(1);
    EXPECT_TRUE(ps->isStopped());
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Play();
    Run(1);
    EXPECT_TRUE(ps->isPlaying());
    // Nothing else is configured here, so this relies on the default rate and lifetime giving at
    // least 9 live particles after one second.
    EXPECT_GE(ps->particleCount(), 9);
}

} // namespace
} // namespace engine::test
