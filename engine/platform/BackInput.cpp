/*
 * Counts back presses between frames and replays them through onBack, while a static slot backs
 * Current().
 */
#include "engine/platform/BackInput.h"

#include <utility>

#include "engine/core/Engine.h"

namespace engine {

namespace {
BackInput*& Slot() {
    static BackInput* current = nullptr;
    return current;
}
} // namespace

BackInput::BackInput(Engine& engine) : engine_(engine), previous_(Slot()) {
    Slot() = this;
    engine_.AddSubsystem(this);
}

BackInput::~BackInput() {
    engine_.RemoveSubsystem(this);
    if (Slot() == this)
        Slot() = previous_;
}

BackInput* BackInput::Current() {
    return Slot();
}

void BackInput::ProcessInput() {
    // The count is zeroed before the first listener runs, so a press made inside a listener waits
    // for the next call.
    for (int n = std::exchange(pending_, 0); n > 0; --n)
        onBack.Invoke();
}

} // namespace engine
