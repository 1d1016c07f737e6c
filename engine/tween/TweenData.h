#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/TweenPlugin.h"

namespace engine::detail {

inline constexpr std::uint32_t kNoTween = 0xFFFFFFFFu;

enum class CallbackKind : std::uint8_t {
    Start,
    Play,
    Update,
    StepComplete,
    Complete,
    Kill,
    Pause,
    Rewind,
    Count
};

// One entry of a sequence timeline: a nested tween (tween != kNoTween) or a callback.
struct SequenceItem {
    float start = 0.0f; // timeline time the item begins (nested delay included)
    float end = 0.0f;   // start + the nested tween's whole length (loops included)
    std::uint32_t tween = kNoTween;
    TweenCallback callback;
};

// The record behind a Tween handle. Owned and recycled by TweenManager; never exposed.
// Fields read on every step come first, so a pass touches as few cache lines as possible.
struct TweenData {
    std::uint32_t index = 0; // own slot in the manager
    std::uint32_t generation = 1;
    std::uint32_t parent = kNoTween; // owning sequence, when nested
    std::uint32_t gotoSerial = 0;    // bumped by every goto, to detect re-entry from callbacks

    bool spawned = false;
    bool isSequence = false;
    bool killMarked = false;
    bool isPlaying = false;
    bool isComplete = false;
    bool isBackwards = false;
    bool delayComplete = true;
    bool startupDone = false;
    bool playedOnce = false;
    bool locked = false; // settings that shape the timeline are frozen
    bool independent = false;
    bool autoKill = true;
    bool targetLost = false; // nested tween whose target died: skipped from then on
    bool quietKill = false;  // despawn without onKill (dead target, Clear)
    bool isRelative = false;
    bool isFrom = false;

    UpdateType updateType = UpdateType::Normal;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    int completedLoops = 0;
    float timeScale = 1.0f;
    float duration = 0.0f;
    float position = 0.0f;
    float delay = 0.0f;
    float elapsedDelay = 0.0f;
    float overshoot = kDefaultOvershoot;
    float period = 0.0f;
    // Bit per CallbackKind: set ones are non-empty; edits are assignments by user code, which
    // let a callback replace itself while it runs.
    std::uint32_t callbackSet = 0;
    std::uint32_t callbackEdits = 0;

    // Tweener.
    std::unique_ptr<TweenPlugin> plugin;
    std::function<bool()> alive;
    EaseCurve customEase;

    // Sequence.
    float lastInsertTime = 0.0f;
    float seqTime = 0.0f;            // timeline time last rendered
    int seqCycle = 0;                // cycle index last rendered
    bool seqFresh = true;            // the playhead rests at the start of a leg that has not run yet
    std::vector<SequenceItem> items; // sorted by start; equal starts keep insertion order

    std::array<TweenCallback, static_cast<std::size_t>(CallbackKind::Count)> callbacks;

    // Identity, for kill-by-target and kill-by-id.
    const void* target = nullptr;
    bool hasIntId = false;
    int intId = 0;
    std::string stringId;

    TweenCallback& Callback(CallbackKind kind) { return callbacks[static_cast<std::size_t>(kind)]; }
    static std::uint32_t Bit(CallbackKind kind) { return 1u << static_cast<unsigned>(kind); }
    bool Has(CallbackKind kind) const { return (callbackSet & Bit(kind)) != 0; }
    bool HasLoops() const { return loops == -1 || loops > 1; }
};

// Eased progress of this tween at `time` of `duration`.
inline float EaseAt(const TweenData& t, float time, float duration) {
    if (t.customEase) {
        return t.customEase(duration > 0.0f ? time / duration : 1.0f);
    }
    return EvaluateEase(t.ease, time, duration, t.overshoot, t.period);
}

} // namespace engine::detail
