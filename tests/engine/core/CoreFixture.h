#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine::test {

// Lifecycle events in the order they happened, as "name.Hook" words.
struct Journal {
    std::vector<std::string> lines;
    void Add(const std::string& who, const char* hook) { lines.push_back(who + "." + hook); }
    // Everything recorded since the last call, space separated.
    std::string Take() {
        std::string out;
        for (auto& l : lines)
            out += (out.empty() ? "" : " ") + l;
        lines.clear();
        return out;
    }
};

// A behaviour that writes its lifecycle to a journal and can run a hook body. Per-frame hooks
// only reach the journal when `logFrames` is set; they are always counted.
class Probe : public Behaviour {
public:
    Probe(Journal& journal, std::string id) : journal_(journal), id_(std::move(id)) {}

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void FixedUpdate() override {
        ++fixedUpdates;
        NoteFrame("FixedUpdate", onFixedUpdate);
    }
    void Update() override {
        ++updates;
        NoteFrame("Update", onUpdate);
    }
    void LateUpdate() override {
        ++lateUpdates;
        NoteFrame("LateUpdate", onLateUpdate);
    }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

    std::function<void()> onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onLateUpdate, onDisable,
        onDestroy;
    bool logFrames = false;
    int fixedUpdates = 0, updates = 0, lateUpdates = 0;

private:
    void Note(const char* hook, const std::function<void()>& body) {
        journal_.Add(id_, hook);
        if (body)
            body();
    }
    void NoteFrame(const char* hook, const std::function<void()>& body) {
        if (logFrames)
            journal_.Add(id_, hook);
        if (body)
            body();
    }

    Journal& journal_;
    std::string id_;
};

// A running engine, a journal and the captured error log. Frames are fixed 1/60 s ticks.
class CoreTest : public ::testing::Test {
protected:
    CoreTest() {
        Debug::SetSink([this](int level, std::string_view message) {
            if (level == Debug::LevelError)
                errors.emplace_back(message);
        });
    }
    ~CoreTest() override { Debug::SetSink(nullptr); }

    void Tick(int frames = 1, double delta = Engine::kHeadlessDelta) {
        for (int i = 0; i < frames; ++i)
            engine.Tick(delta);
    }

    // A root object with one probe named like the object.
    Probe* Spawn(const std::string& name, Transform* parent = nullptr) {
        GameObject* go = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
        return go->AddComponent<Probe>(journal, name);
    }

    bool LoggedError(std::string_view fragment) const {
        for (auto& e : errors)
            if (e.find(fragment) != std::string::npos)
                return true;
        return false;
    }

    // Declared before the engine: its shutdown still writes to both.
    Journal journal;
    std::vector<std::string> errors;
    Engine engine;
};

} // namespace engine::test
