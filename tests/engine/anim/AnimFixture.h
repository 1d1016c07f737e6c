/*
 * Gives the animation tests a small game to run in: a temp content folder, an asset database over
 * it, an engine with the animator subsystem and a three-object rig. A test writes clips and
 * controllers as JSON, loads them through the database, puts an Animator on the rig and ticks the
 * engine by hand. It then reads results from the hips' position, the event listener's calls, the
 * behaviour journal or the captured messages. Files have to be written before the load that needs
 * them, and the journal pointer and debug sink are global, so they are set and cleared around each
 * test.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimRegistration.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEventTarget.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorOverrideController.h"
#include "engine/anim/AnimatorSubsystem.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/anim/StateMachineBehaviourRegistry.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/ComponentRegistry.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "tests/support/TempDir.h"

namespace engine::test {

// Everything the tests' state behaviours saw, as "tick:Callback:State" words (ticks count from 1).
struct BehaviourJournal {
    std::vector<std::string> lines;
    // Joins the words with single spaces and empties the list, so each call returns only what was
    // noted since the last one, or "" if nothing was.
    std::string Take() {
        std::string out;
        for (auto& l : lines)
            out += (out.empty() ? "" : " ") + l;
        lines.clear();
        return out;
    }
};

// Writes to the journal the fixture installs (one fixture runs at a time).
class RecordingBehaviour : public StateMachineBehaviour {
public:
    // Static because the registry knows this behaviour by type and name, which leaves a test no
    // instance to hand a journal to. While it is null the callbacks note nothing.
    static inline BehaviourJournal* journal = nullptr;
    void OnStateEnter(Animator&, const AnimatorStateInfo& info, int) override { Note("Enter", info); }
    void OnStateUpdate(Animator&, const AnimatorStateInfo& info, int) override { Note("Update", info); }
    void OnStateExit(Animator&, const AnimatorStateInfo& info, int) override { Note("Exit", info); }
    void OnStateMachineEnter(Animator&, int hash) override { NoteMachine("MachineEnter", hash); }
    void OnStateMachineExit(Animator&, int hash) override { NoteMachine("MachineExit", hash); }

private:
    // A hash cannot be turned back into a name, so "Combat" is recognised by comparing hashes and
    // any other machine appears as its number.
    void NoteMachine(const char* what, int hash) {
        if (journal)
            journal->lines.push_back(
                std::to_string(Time::frameCount() + 1) + ":" + what + ":" +
                (hash == Animator::StringToHash("Combat") ? "Combat" : std::to_string(hash)));
    }
    // Time::frameCount() still holds the number of finished ticks while a tick runs, so adding 1
    // makes the first tick read "1:Enter:Idle".
    void Note(const char* what, const AnimatorStateInfo& info) {
        if (journal)
            journal->lines.push_back(std::to_string(Time::frameCount() + 1) + ":" + what + ":" +
                                     std::string(info.name));
    }
};

// Takes the events "A", "B", "C", "Start", "End"; remembers them in order.
class EventListener : public Behaviour, public AnimationEventTarget {
public:
    std::vector<std::string> calls;
    // Returning false tells the animator that nobody took the event, which is what leads to its
    // "no behaviour handles" warning.
    bool OnAnimationEvent(std::string_view name, const AnimationEventArgs&) override {
        if (name == "A" || name == "B" || name == "C" || name == "Start" || name == "End") {
            calls.emplace_back(name);
            return true;
        }
        return false;
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (auto& c : calls)
            n += c == name ? 1 : 0;
        return n;
    }
};

// A temp content folder with the animation kinds, a running engine with the animator subsystem,
// and a rig "Rig" with bones "Hips" and "Hips/Spine". Warnings and engine errors are captured.
class AnimTest : public ::testing::Test {
protected:
    // The component types, the behaviour and the asset kinds are registered before a test can load
    // anything that names them. The rig comes last, when both sinks are already listening.
    AnimTest() : db(dir.path(), registry) {
        RegisterAnimComponents(registry);
        behaviours.Register<RecordingBehaviour>("RecordingBehaviour");
        RegisterAnimAssetKinds(db, &behaviours);
        RecordingBehaviour::journal = &journal;
        db.SetFaultSink([this](const ContentFault& f) { faults.push_back(f.ToString()); });
        // Errors go to one list and every other level to `warnings`, so that list is not strictly
        // warnings.
        Debug::SetSink([this](int level, std::string_view message) {
            (level == Debug::LevelError ? errors : warnings).emplace_back(message);
        });
        rig = GameObject::Create("Rig");
        hips = GameObject::Create("Hips", &rig->transform());
        spine = GameObject::Create("Spine", &hips->transform());
    }
    // The body runs before the members are destroyed, so neither the static pointer nor the sink's
    // captured `this` is left dangling while the engine shuts down.
    ~AnimTest() override {
        RecordingBehaviour::journal = nullptr;
        Debug::SetSink(nullptr);
    }

    // Takes a path relative to the content folder and replaces an existing file. The temporary
    // stream closes at the end of its statement, so the text is on disk before a load follows.
    void Write(const std::string& file, const std::string& text) {
        const auto path = dir.path() / file;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // A clip holding the hips at x = value, `length` seconds long.
    void WriteHoldClip(const std::string& id, const std::string& name, float x, float length = 1,
                       bool loop = false) {
        // A single key at t = 0 is enough, since sampling holds the last key's value for the rest
        // of the clip.
        Write(id + ".clip.json",
              "{\"name\": \"" + name + "\", \"length\": " + std::to_string(length) +
                  ", \"loop\": " + (loop ? "true" : "false") +
                  ", \"curves\": [{\"path\": \"Hips\", \"position\": [{\"t\": 0, \"v\": [" +
                  std::to_string(x) + ", 0, 0]}]}]}");
    }
    // A failed load marks the test as failed but still returns null, so callers have to cope with
    // it.
    const AnimatorController* LoadController(const std::string& id) {
        std::string error;
        const AnimatorController* c = db.Load<AnimatorController>(id, &error);
        EXPECT_NE(c, nullptr) << error;
        return c;
    }
    // Adds a new Animator to the shared rig on each call. It has its controller before the first
    // tick, or none if the load failed.
    Animator* MakeAnimator(const std::string& controllerId) {
        Animator* a = rig->AddComponent<Animator>();
        if (const AnimatorController* c = LoadController(controllerId))
            a->SetRuntimeAnimatorController(c);
        return a;
    }
    // A headless frame is 1/60 s, so Tick(30) advances half a second.
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(Engine::kHeadlessDelta);
    }
    float HipsX() const { return hips->transform().localPosition().x; }
    static bool Mentions(const std::vector<std::string>& lines, std::string_view fragment) {
        for (auto& l : lines)
            if (l.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    // Members are destroyed in reverse order, so the journal, message lists and temp folder
    // outlive the engine and the database.
    BehaviourJournal journal;
    std::vector<std::string> faults, errors, warnings;
    TempDir dir;
    ComponentRegistry registry;
    StateMachineBehaviourRegistry behaviours;
    AssetDatabase db;
    Engine engine; // torn down before the database its objects read from
    AnimatorSubsystem animation{engine};
    GameObject* rig = nullptr;
    GameObject* hips = nullptr;
    GameObject* spine = nullptr;
};

} // namespace engine::test
