// Spawned effects and fragments removing themselves: the timed auto-destructor in each mode,
// effects returned to the pool once their particles have played out, and bursts told to go.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/combat/destruction/AutoDestructor.h"
#include "game/flow/pool/PoolMember.h"
#include "game/flow/pool/SimplePool.h"
#include "tests/game/combat/destruction/ShippedScene.h"

namespace {

class SelfRemoval : public ShippedTemplates {
protected:
    ~SelfRemoval() override { engine::Time::SetTimeScale(1); }

    // A pooled copy of a template object carrying an auto-destructor set up as asked.
    engine::GameObject* Pooled(bool isPutToPool, TypeDestroy type) {
        engine::GameObject* source = engine::GameObject::Create("Fragment");
        source->SetActive(false);
        auto* a = source->AddComponent<AutoDestructor>();
        a->isPutToPool = isPutToPool;
        a->typeDestroy = type;
        return SimplePool::Spawn(PoolTemplate(source), {0, 0, 0}, engine::Quaternion::identity());
    }
    engine::GameObject* Plain(bool isPutToPool, TypeDestroy type) {
        engine::GameObject* go = engine::GameObject::Create("Fragment");
        auto* a = go->AddComponent<AutoDestructor>();
        a->isPutToPool = isPutToPool;
        a->typeDestroy = type;
        return go;
    }
    // Parked in its pool: hidden, and handed out again by the next spawn of its template.
    static bool Parked(engine::GameObject* go) {
        return go->GetComponent<PoolMember>() && go->GetComponent<PoolMember>()->parked && !go->activeSelf();
    }
};

enum class Outcome { Parked, Hidden, Destroyed };

// Each mode removes its object 1.5 s after it is enabled, the way that mode says.
TEST_F(SelfRemoval, EachModeRemovesItsObjectAfterItsTime) {
    const struct {
        bool pooled, isPutToPool;
        TypeDestroy type;
        Outcome outcome;
    } cases[] = {
        {true, true, TypeDestroy::Disable, Outcome::Parked},
        {true, true, TypeDestroy::Destroy, Outcome::Parked},
        {true, false, TypeDestroy::PutToPool, Outcome::Parked},
        {true, false, TypeDestroy::Disable, Outcome::Hidden},
        {false, false, TypeDestroy::Disable, Outcome::Hidden},
        {false, false, TypeDestroy::Destroy, Outcome::Destroyed},
        {false, true, TypeDestroy::Disable, Outcome::Destroyed}, // nothing would reuse it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.pooled) + std::to_string(c.isPutToPool) +
                     std::to_string(static_cast<int>(c.type)));
        engine::GameObject* go = c.pooled ? Pooled(c.isPutToPool, c.type) : Plain(c.isPutToPool, c.type);
        ASSERT_TRUE(go);
        engine::Ref<engine::GameObject> alive(go);
        Step(Frames(1.46f));
        EXPECT_TRUE(go->activeSelf());
        Step(Frames(0.08f));
        switch (c.outcome) {
        case Outcome::Parked:
            ASSERT_TRUE(alive);
            EXPECT_TRUE(Parked(go));
            break;
        case Outcome::Hidden:
            ASSERT_TRUE(alive);
            EXPECT_FALSE(go->activeSelf());
            EXPECT_FALSE(go->GetComponent<PoolMember>() && go->GetComponent<PoolMember>()->parked);
            break;
        case Outcome::Destroyed:
            EXPECT_FALSE(alive);
            break;
        }
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The time is game time, and counts afresh from each enabling; disabling calls it off.
TEST_F(SelfRemoval, TheCountIsInGameTimeAndRestartsOnEachEnable) {
    engine::GameObject* go = Plain(false, TypeDestroy::Disable);
    auto* a = go->GetComponent<AutoDestructor>();
    engine::Time::SetTimeScale(0.5f);
    Step(Frames(2.9f));
    EXPECT_TRUE(go->activeSelf()) << "1.45 s of game time";
    Step(Frames(0.2f));
    EXPECT_FALSE(go->activeSelf());
    engine::Time::SetTimeScale(1);

    go->SetActive(true);
    Step(Frames(1.0f));
    a->SetEnabled(false);
    Step(Frames(1.0f));
    EXPECT_TRUE(go->activeSelf()) << "called off while disabled";
    a->SetEnabled(true);
    Step(Frames(1.4f));
    EXPECT_TRUE(go->activeSelf()) << "counted from the new enable";
    Step(Frames(0.2f));
    EXPECT_FALSE(go->activeSelf());
}

// An explosion goes back to the pool once its last particle system has played out, and does so
// again each time it is reused.
TEST_F(SelfRemoval, AnEffectReturnsToThePoolWhenItsParticlesHavePlayedOut) {
    const engine::Prefab* explosion = Load("prefabs/effects/Explosion");
    ASSERT_TRUE(explosion);
    engine::GameObject* first = nullptr;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        engine::GameObject* fx =
            SimplePool::Spawn(PoolTemplate(explosion), {0, 1, 0}, engine::Quaternion::identity());
        ASSERT_TRUE(fx);
        if (round == 0)
            first = fx;
        else
            EXPECT_EQ(fx, first) << "the parked copy is reused";
        Step(Frames(0.5f));
        EXPECT_TRUE(fx->activeSelf()) << "still playing";
        int frames = 0;
        while (fx->activeSelf() && frames < Frames(5.0f)) {
            Step();
            ++frames;
        }
        EXPECT_TRUE(Parked(fx));
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SelfRemoval, ABurstToldToGoReturnsToThePoolAfterSevenTenthsOfASecond) {
    const engine::Prefab* burst = Load("prefabs/effects/ThrownBurst");
    ASSERT_TRUE(burst);
    engine::GameObject* fx =
        SimplePool::Spawn(PoolTemplate(burst), {0, 1, 0}, engine::Quaternion::identity());
    ASSERT_TRUE(fx);
    fx->GetComponent<DestroyYourselfFx>()->DestroyYourSelf();
    Step(Frames(0.66f));
    EXPECT_TRUE(fx->activeSelf());
    Step(Frames(0.08f));
    EXPECT_TRUE(Parked(fx));
    EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
