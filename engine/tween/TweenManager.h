#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenData.h"
#include "engine/tween/TweenEnums.h"
#include "engine/tween/ValuePlugins.h"

namespace engine {

// Settings given to every new tween.
struct TweenDefaults {
    bool autoKill = true;
    bool autoPlay = true;
    Ease ease = Ease::OutQuad; // tweeners; sequences always start Linear
    float overshootOrAmplitude = kDefaultOvershoot;
    float period = 0.0f;
    LoopType loopType = LoopType::Restart;
};

// Owns, steps and recycles every tween of one engine run.
//
// Stepping: Update(type, deltaTime, unscaledDeltaTime) advances each playing top-level tween of
// that update type by (independent ? unscaled : scaled) * its timeScale; steps under 1e-6 (and
// negative steps) are skipped with no callbacks. Tweens are stepped in creation order. A tween
// created during a pass is first stepped by the next pass of its type, so its first step is a
// full delta and nothing moves in the frame it was made.
//
// Killing: a kill asked for while the manager is running tween code (an update pass or any
// control call that fires callbacks) only marks the tween: its handle goes inert at once, and
// it is despawned (onKill) when that outermost call finishes. Kills from plain game code are
// immediate.
//
// Records are pooled: despawned tweens are reused, and a steady-state pass allocates nothing.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // The facade game code uses. The engine installs its manager for the run; without one, a
    // detached manager that nobody updates is returned, so calls are safe but nothing moves.
    static TweenManager& Current();
    static void SetCurrent(TweenManager* manager);
    static bool HasCurrent();

    TweenDefaults defaults;
    // Receives warnings about misuse (building a started sequence, a null getter...).
    void SetLogger(std::function<void(std::string_view)> logger) { logger_ = std::move(logger); }

    // Fixed tweens should only be updated while the game's time scale is above 0 (the engine's
    // fixed loop already does not run then).
    void Update(UpdateType type, float deltaTime, float unscaledDeltaTime);

    // Generic value tween: float, int (rounded half-to-even), Vector2, Vector3, Color, and
    // Quaternion (slerp, progress clamped to [0, 1]). The start is read when the tween starts,
    // not now. A null getter or setter gives an inert handle.
    template <class T>
    Tween To(std::type_identity_t<TweenGetter<T>> getter, std::type_identity_t<TweenSetter<T>> setter,
             T endValue, float duration) {
        static_assert(detail::ValueTraits<T>::kSupported, "no tween support for this value type");
        if (!getter || !setter) {
            return Invalid("To: null getter or setter");
        }
        return SpawnTweener(
            std::make_unique<detail::ValuePlugin<T>>(std::move(getter), std::move(setter), endValue),
            duration);
    }
    // Float tween whose end is clamped to [0, 1] (fill amounts, alphas, volumes).
    Tween ToClamped01(TweenGetter<float> getter, TweenSetter<float> setter, float endValue, float duration);
    // Writes only `.a` of the colour, reading the rest live each step.
    template <class C>
    Tween ToAlpha(std::type_identity_t<TweenGetter<C>> getter, std::type_identity_t<TweenSetter<C>> setter,
                  float endAlpha, float duration) {
        if (!getter || !setter) {
            return Invalid("ToAlpha: null getter or setter");
        }
        return SpawnTweener(
            std::make_unique<detail::AlphaPlugin<C>>(std::move(getter), std::move(setter), endAlpha),
            duration);
    }
    // One component of a Vector2/Vector3, the others read live each step.
    template <class V>
    Tween ToAxis(std::type_identity_t<TweenGetter<V>> getter, std::type_identity_t<TweenSetter<V>> setter,
                 TweenAxis axis, float endValue, float duration) {
        static_assert(std::is_same_v<V, Vector2> || std::is_same_v<V, Vector3>,
                      "ToAxis needs Vector2 or Vector3");
        const int index = static_cast<int>(axis);
        if (!getter || !setter || index < 0 || index >= (std::is_same_v<V, Vector2> ? 2 : 3)) {
            return Invalid("ToAxis: null getter/setter or bad axis");
        }
        return SpawnTweener(
            std::make_unique<detail::AxisPlugin<V>>(std::move(getter), std::move(setter), index, endValue),
            duration);
    }
    // Euler rotation over a quaternion property, starting from its current eulerAngles.
    Tween Rotate(TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter, Vector3 endEuler,
                 float duration, RotateMode mode = RotateMode::Fast);
    // Punch around the value at start-up; returns an inert handle for duration <= 0.
    Tween Punch(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 punch, float duration,
                int vibrato = 10, float elasticity = 1.0f);
    // A private float from `from` to `to`, delivered through onVirtualUpdate from the tween's
    // onUpdate (so OnUpdate on this tween replaces it). No target.
    Tween VirtualFloat(float from, float to, float duration, std::function<void(float)> onVirtualUpdate);

    Sequence CreateSequence();
    // Calls `callback` once after `delay` seconds (real time unless ignoreTimeScale is false).
    Sequence DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale = true);

    // Kill every top-level tween (or those whose target / id matches exactly); each returns how
    // many it killed. complete: jump to the end first (onUpdate, onComplete), then onKill.
    int KillAll(bool complete = false);
    int Kill(const void* target, bool complete = false);
    int KillById(int id, bool complete = false);
    int KillById(std::string_view id, bool complete = false);
    // Top-level tweens alive / alive and playing.
    int TotalActive() const;
    int TotalPlaying() const;
    bool IsTweening(const void* target) const;
    // Drops every tween without callbacks.
    void Clear();
    // Records allocated so far (alive or pooled).
    std::size_t PoolCapacity() const { return slotCount_; }

private:
    friend class TweenHandleBase;
    friend class Sequence;

    enum class Mode {
        Update,      // a real step: onStart/onPlay, step callbacks, timeline callbacks
        Goto,        // a jump: onUpdate/onComplete/onRewind only
        CompleteAll, // Complete(true): a jump that still fires step and timeline callbacks
    };

    struct Entry {
        std::uint32_t index;
        std::uint32_t generation;
    };

    // Defers kills and compaction until the outermost tween operation ends.
    class OperationScope {
    public:
        explicit OperationScope(TweenManager& m);
        ~OperationScope();
        OperationScope(const OperationScope&) = delete;
        OperationScope& operator=(const OperationScope&) = delete;

    private:
        TweenManager& manager_;
    };

    detail::TweenData* Resolve(std::uint32_t index, std::uint32_t generation);
    const detail::TweenData* Resolve(std::uint32_t index, std::uint32_t generation) const;
    std::uint32_t Spawn(bool isSequence);
    Tween SpawnTweener(std::unique_ptr<TweenPlugin> plugin, float duration);
    Tween Invalid(std::string_view why);
    void Warn(std::string_view message) const;
    detail::TweenData& At(std::uint32_t index) { return chunks_[index / kChunk][index % kChunk]; }

    // Core timing.
    void Step(detail::TweenData& t, float dt);
    bool Startup(detail::TweenData& t);
    void GotoState(detail::TweenData& t, float toPosition, int toCompletedLoops, Mode mode);
    bool TargetAlive(detail::TweenData& t);
    void Fire(detail::TweenData& t, detail::CallbackKind kind);

    // Sequences.
    void RenderSequence(detail::TweenData& s, Mode mode, std::uint32_t serial);
    bool RenderSpan(detail::TweenData& s, float from, float to, bool legForward, bool fresh,
                    bool fireCallbacks, Mode nestedMode, std::uint32_t serial);
    void GotoNested(detail::TweenData& n, const detail::SequenceItem& item, float time, bool backwards,
                    Mode mode);
    float TimelineAt(const detail::TweenData& s, int cycle, float position) const;
    bool CanBuild(detail::TweenData& s, const char* what);
    void SequenceInsert(detail::TweenData& s, float time, Tween tween, bool prepend);
    void SequenceCallback(detail::TweenData& s, float time, TweenCallback callback, bool prepend);
    void SequenceShift(detail::TweenData& s, float amount);

    // Controls (called through handles).
    void Play(detail::TweenData& t);
    void Pause(detail::TweenData& t);
    void Restart(detail::TweenData& t, bool includeDelay);
    void Rewind(detail::TweenData& t, bool includeDelay);
    void Complete(detail::TweenData& t, bool withCallbacks);
    void KillTween(detail::TweenData& t, bool complete);
    void GotoTime(detail::TweenData& t, float time, bool andPlay);
    void PlayBackwards(detail::TweenData& t);
    void PlayForward(detail::TweenData& t);
    void ForceFrom(detail::TweenData& t, bool relative);

    void MarkKill(detail::TweenData& t, bool quiet);
    void Flush();
    void Despawn(detail::TweenData& t, bool quiet);
    template <class Match> int KillMatching(Match match, bool complete);

    static constexpr std::uint32_t kChunk = 64;
    std::vector<std::unique_ptr<detail::TweenData[]>> chunks_;
    std::uint32_t slotCount_ = 0;
    std::vector<std::uint32_t> free_;
    std::vector<Entry> active_; // top-level tweens in creation order (stale entries skipped)
    std::vector<Entry> killList_;
    std::vector<Entry> killScratch_; // swapped with killList_ while flushing
    int depth_ = 0;
    bool inPass_ = false;
    bool dirty_ = false;
    std::function<void(std::string_view)> logger_;
};

} // namespace engine
