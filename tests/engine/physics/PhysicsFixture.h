/*
 * Builds small physics scenes for tests and records what the world reports about them. A test
 * places objects through the helpers, calls Step, then reads the messages gathered by each
 * object's ContactLog or the errors caught from the debug sink. Step relies on a counting
 * subsystem registered with the same engine to tell whether a tick really ran a fixed step. The
 * sink writes into the fixture, so it is set in the constructor and cleared in the destructor.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine::test {

// Records physics messages as "Enter:other", "Exit:other", "Hit:other".
class ContactLog : public Behaviour {
public:
    void OnTriggerEnter(Collider& other) override { events.push_back("Enter:" + other.gameObject().name); }
    void OnTriggerExit(Collider& other) override { events.push_back("Exit:" + other.gameObject().name); }
    void OnCollisionEnter(const Collision& c) override {
        events.push_back("Hit:" + c.gameObject->name);
        last = c;
    }
    int Count(std::string_view prefix) const {
        int n = 0;
        // With position 0, rfind can match only at the start, so this is a prefix test: "Hit:"
        // counts every collision entry, and "Hit:wall" would also count "Hit:wall2".
        for (auto& e : events)
            n += e.rfind(prefix, 0) == 0;
        return n;
    }
    std::vector<std::string> events;
    Collision last;
};

enum class BodyKind { Static, Dynamic, Kinematic };

// A real engine with its physics world; frames are fixed ticks of exactly one physics step.
class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        Debug::SetSink([this](int level, std::string_view message) {
            if (level == Debug::LevelError)
                errors.emplace_back(message);
        });
    }
    // This body runs before the members are destroyed, so nothing logged while world and engine
    // shut down reaches errors.
    ~PhysicsTest() override { Debug::SetSink(nullptr); }

    // One frame that runs exactly one fixed step.
    void Step(int steps = 1) {
        for (int i = 0; i < steps; ++i) {
            const int before = fixedSteps;
            engine.Tick(Time::fixedDeltaTime());
            // The top-up is 1% of a step, enough to cross a rounding gap; without it a test could
            // check a world that has not advanced.
            if (fixedSteps == before) // the float clock came up a hair short
                engine.Tick(Time::fixedDeltaTime() * 0.01);
        }
    }

    GameObject* Box(const std::string& name, const Vector3& pos, const Vector3& size,
                    BodyKind kind = BodyKind::Static, bool trigger = false, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(pos);
        auto* box = go->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        AddBody(go, kind);
        go->AddComponent<ContactLog>();
        return go;
    }
    GameObject* Ball(const std::string& name, const Vector3& pos, float radius,
                     BodyKind kind = BodyKind::Dynamic, bool trigger = false, int layer = 0) {
        GameObject* go = GameObject::Create(name);
        go->SetLayer(layer);
        go->transform().SetPosition(pos);
        auto* s = go->AddComponent<SphereCollider>();
        s->SetRadius(radius);
        s->SetIsTrigger(trigger);
        AddBody(go, kind);
        go->AddComponent<ContactLog>();
        return go;
    }
    static void AddBody(GameObject* go, BodyKind kind) {
        // Static means a collider without a Rigidbody, not a body with a flag set.
        if (kind == BodyKind::Static)
            return;
        auto* rb = go->AddComponent<Rigidbody>();
        rb->SetIsKinematic(kind == BodyKind::Kinematic);
    }
    // Works for objects made by Box or Ball, since those attach the log dereferenced here.
    static ContactLog& Log(GameObject* go) { return *go->GetComponent<ContactLog>(); }

    bool LoggedError(std::string_view fragment) const {
        for (auto& e : errors)
            if (e.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    class StepCounter : public EngineSubsystem {
    public:
        explicit StepCounter(int& n) : n_(n) {}
        void FixedStep(float) override { ++n_; }

    private:
        int& n_;
    };

    std::vector<std::string> errors;
    int fixedSteps = 0;
    Engine engine;
    PhysicsWorld world{engine};
    StepCounter counter{fixedSteps};
    // The comma operator drops the call's result and yields true, so this initialiser exists to
    // register the counter. It is declared last because engine and counter must be built first.
    bool registered = (engine.AddSubsystem(&counter), true);
};

} // namespace engine::test
