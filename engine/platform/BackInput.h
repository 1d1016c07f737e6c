#pragma once

#include "engine/core/EngineSubsystem.h"
#include "engine/core/Event.h"

namespace engine {

class Engine;

// The phone's back action, from Escape, the Android back key or a gamepad's back button. The
// window loop presses it; the presses of a frame reach the listeners in ProcessInput, before any
// Update, like pointer input. The game listens without the engine knowing what back means to
// it. While one exists, BackInput::Current() is it.
class BackInput final : public EngineSubsystem {
public:
    // Joins the engine's frame loop; leaves it when destroyed.
    explicit BackInput(Engine& engine);
    ~BackInput() override;
    BackInput(const BackInput&) = delete;
    BackInput& operator=(const BackInput&) = delete;

    static BackInput* Current();

    // Queued for the next ProcessInput.
    void Press() { ++pending_; }
    int pending() const { return pending_; }

    // Once per press.
    Event<> onBack;

    void ProcessInput() override;

private:
    Engine& engine_;
    int pending_ = 0;
    BackInput* previous_ = nullptr;
};

} // namespace engine
