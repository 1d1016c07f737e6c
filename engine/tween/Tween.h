#pragma once

#include <cstdint>
#include <limits>
#include <string>

#include "engine/tween/Ease.h"
#include "engine/tween/TweenData.h"
#include "engine/tween/TweenEnums.h"

namespace engine {

class TweenManager;

// What every tween handle can answer. A handle is an index plus a generation: once the tween
// is despawned (or marked for killing) the handle goes inert, every call on it is a no-op and
// the queries report a dead tween. Handles are cheap to copy and need no cleanup.
class TweenHandleBase {
public:
    TweenHandleBase() = default;

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    bool IsBackwards() const;
    bool IsInitialized() const; // start values captured
    // Time played, from 0 to Duration(); without loops, within the current cycle only.
    float Elapsed(bool includeLoops = true) const;
    // One cycle, or all of them (infinity for infinite loops). The delay is not counted.
    float Duration(bool includeLoops = true) const;
    int CompletedLoops() const;
    int Loops() const;
    float Delay() const;
    const void* Target() const;

    TweenManager* Manager() const { return manager_; }
    friend bool operator==(const TweenHandleBase& a, const TweenHandleBase& b) {
        return a.manager_ == b.manager_ && a.index_ == b.index_ && a.generation_ == b.generation_;
    }

protected:
    // Stands for "the manager's default" in DoSetEase.
    static constexpr float kUseDefault = std::numeric_limits<float>::quiet_NaN();

    TweenHandleBase(TweenManager* manager, std::uint32_t index, std::uint32_t generation)
        : manager_(manager), index_(index), generation_(generation) {}

    detail::TweenData* Live() const;

    void DoSetEase(Ease ease, float overshootOrAmplitude, float period) const;
    void DoSetEaseCurve(EaseCurve curve) const;
    void DoSetLoops(int loops, const LoopType* loopType) const;
    void DoSetDelay(float delay) const;
    void DoSetUpdate(UpdateType type, bool independent) const;
    void DoSetTimeScale(float scale) const;
    void DoSetAutoKill(bool autoKill) const;
    void DoSetTarget(const void* target, std::function<bool()> alive) const;
    void DoSetId(int id) const;
    void DoSetId(std::string id) const;
    void DoSetRelative(bool relative) const;
    void DoFrom(bool relative) const;
    void DoSetCallback(detail::CallbackKind kind, TweenCallback callback) const;

    void DoPlay() const;
    void DoPause() const;
    void DoTogglePause() const;
    void DoRestart(bool includeDelay) const;
    void DoRewind(bool includeDelay) const;
    void DoComplete(bool withCallbacks) const;
    void DoKill(bool complete) const;
    void DoGoto(float time, bool andPlay) const;
    void DoPlayForward() const;
    void DoPlayBackwards() const;

    TweenManager* manager_ = nullptr;
    std::uint32_t index_ = 0;
    std::uint32_t generation_ = 0;
};

// Chainable settings and controls; every call returns the handle itself (as its own type),
// so `manager.To(...).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo)` reads naturally.
// SetLoops, SetDelay, SetAutoKill, SetRelative and From are ignored once the tween has started
// or was added to a sequence; eases, update settings and callbacks may change at any time.
// Callback setters replace the previous callback of that kind.
template <class Self> class TweenControls : public TweenHandleBase {
public:
    using TweenHandleBase::TweenHandleBase;

    Self SetEase(Ease ease) const {
        DoSetEase(ease, kUseDefault, kUseDefault);
        return Me();
    }
    Self SetEase(Ease ease, float overshootOrAmplitude) const {
        DoSetEase(ease, overshootOrAmplitude, kUseDefault);
        return Me();
    }
    Self SetEase(Ease ease, float amplitude, float period) const {
        DoSetEase(ease, amplitude, period);
        return Me();
    }
    Self SetEase(EaseCurve curve) const {
        DoSetEaseCurve(std::move(curve));
        return Me();
    }
    // Total number of cycles: 0 counts as 1, -1 (or anything lower) is infinite.
    Self SetLoops(int loops) const {
        DoSetLoops(loops, nullptr);
        return Me();
    }
    Self SetLoops(int loops, LoopType loopType) const {
        DoSetLoops(loops, &loopType);
        return Me();
    }
    Self SetDelay(float delay) const {
        DoSetDelay(delay);
        return Me();
    }
    // true: Normal update, unaffected by Time.timeScale.
    Self SetUpdate(bool independentUpdate) const {
        DoSetUpdate(UpdateType::Normal, independentUpdate);
        return Me();
    }
    Self SetUpdate(UpdateType type, bool independentUpdate = false) const {
        DoSetUpdate(type, independentUpdate);
        return Me();
    }
    Self SetTimeScale(float scale) const {
        DoSetTimeScale(scale);
        return Me();
    }
    Self SetAutoKill(bool autoKill = true) const {
        DoSetAutoKill(autoKill);
        return Me();
    }
    // `alive` (optional) reports whether the target still exists; once it says no, the tween
    // dies quietly: no more writes, no callbacks.
    Self SetTarget(const void* target, std::function<bool()> alive = {}) const {
        DoSetTarget(target, std::move(alive));
        return Me();
    }
    Self SetId(int id) const {
        DoSetId(id);
        return Me();
    }
    Self SetId(std::string id) const {
        DoSetId(std::move(id));
        return Me();
    }
    Self SetRelative(bool relative = true) const {
        DoSetRelative(relative);
        return Me();
    }
    // Swap the ends: run from the given value to the current one. The start value is written
    // at once, so the target never shows its current value first.
    Self From(bool relative = false) const {
        DoFrom(relative);
        return Me();
    }

    Self OnStart(TweenCallback cb) const {
        DoSetCallback(detail::CallbackKind::Start, std::move(cb));
        return Me();
    }
    Self OnPlay(TweenCallback cb) const {
        DoSetCallback(detail::CallbackKind::Play, std::move(cb));
        return Me();
    }
    Self OnUpdate(TweenCallback cb) const {
        DoSetCallback(detail::CallbackKind::Update, std::move(cb));
        return Me();
    }
    Self OnStepComplete(TweenCallback cb) const {
        DoSetCallback(detail::CallbackKind::StepComplete, std::move(cb));
        return Me();
    }
    Self OnComplete(TweenCallback cb) const {
        DoSetCallback(detail::CallbackKind::Complete, std::move(cb));
        return Me();
    }
    Self OnKill(TweenCallback cb) const {
        DoSetCallback(detail::CallbackKind::Kill, std::move(cb));
        return Me();
    }
    Self OnPause(TweenCallback cb) const {
        DoSetCallback(detail::CallbackKind::Pause, std::move(cb));
        return Me();
    }
    Self OnRewind(TweenCallback cb) const {
        DoSetCallback(detail::CallbackKind::Rewind, std::move(cb));
        return Me();
    }

    Self Play() const {
        DoPlay();
        return Me();
    }
    Self Pause() const {
        DoPause();
        return Me();
    }
    Self TogglePause() const {
        DoTogglePause();
        return Me();
    }
    Self Restart(bool includeDelay = true) const {
        DoRestart(includeDelay);
        return Me();
    }
    Self Rewind(bool includeDelay = true) const {
        DoRewind(includeDelay);
        return Me();
    }
    // Jumps to the end (no-op on infinite loops). withCallbacks also fires step callbacks and
    // a sequence's own timeline callbacks.
    Self Complete(bool withCallbacks = false) const {
        DoComplete(withCallbacks);
        return Me();
    }
    Self Kill(bool complete = false) const {
        DoKill(complete);
        return Me();
    }
    // Jumps to `time` (loops included, delay skipped) and plays only if andPlay.
    Self Goto(float time, bool andPlay = false) const {
        DoGoto(time, andPlay);
        return Me();
    }
    Self PlayForward() const {
        DoPlayForward();
        return Me();
    }
    Self PlayBackwards() const {
        DoPlayBackwards();
        return Me();
    }

private:
    Self Me() const { return static_cast<const Self&>(*this); }
};

// Handle to a tweener or a sequence.
class Tween final : public TweenControls<Tween> {
public:
    Tween() = default;

private:
    friend class TweenManager;
    friend class Sequence;
    using TweenControls<Tween>::TweenControls;
};

} // namespace engine
