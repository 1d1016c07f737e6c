/*
 * Reads and changes tweens through a handle that holds a manager, an index and a generation, but
 * no pointer to the tween. The methods go through Live, and with no tween behind the handle a
 * query gives false, 0 or null and a change does nothing. Settings are written into TweenData
 * here, while playback and From go to the manager. Some settings are refused while the tween is
 * locked, and the relative flag also once start-up is done.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <limits>

#include "engine/tween/TweenManager.h"

namespace engine {

using detail::TweenData;

TweenData* TweenHandleBase::Live() const {
    // Looked up again on each call, so callers should not keep the pointer: the tween may be gone
    // by the next call.
    return manager_ != nullptr ? manager_->Resolve(index_, generation_) : nullptr;
}

bool TweenHandleBase::IsActive() const {
    return Live() != nullptr;
}

bool TweenHandleBase::IsPlaying() const {
    const TweenData* t = Live();
    return t != nullptr && t->isPlaying;
}

bool TweenHandleBase::IsComplete() const {
    const TweenData* t = Live();
    return t != nullptr && t->isComplete;
}

bool TweenHandleBase::IsBackwards() const {
    const TweenData* t = Live();
    return t != nullptr && t->isBackwards;
}

bool TweenHandleBase::IsInitialized() const {
    const TweenData* t = Live();
    return t != nullptr && t->startupDone;
}

float TweenHandleBase::Elapsed(bool includeLoops) const {
    const TweenData* t = Live();
    if (t == nullptr) {
        return 0.0f;
    }
    if (!includeLoops) {
        return t->position;
    }
    // At the end of a loop, completedLoops already counts the loop that position still shows in
    // full. With duration 2, position 2 and 3 completed loops, 2 * 2 + 2 gives 6, not 8.
    const int finished =
        t->position >= t->duration && t->completedLoops > 0 ? t->completedLoops - 1 : t->completedLoops;
    return static_cast<float>(finished) * t->duration + t->position;
}

float TweenHandleBase::Duration(bool includeLoops) const {
    const TweenData* t = Live();
    if (t == nullptr) {
        return 0.0f;
    }
    if (!includeLoops) {
        return t->duration;
    }
    return t->loops == -1 ? std::numeric_limits<float>::infinity()
                          : t->duration * static_cast<float>(t->loops);
}

int TweenHandleBase::CompletedLoops() const {
    const TweenData* t = Live();
    return t != nullptr ? t->completedLoops : 0;
}

int TweenHandleBase::Loops() const {
    const TweenData* t = Live();
    return t != nullptr ? t->loops : 0;
}

float TweenHandleBase::Delay() const {
    const TweenData* t = Live();
    return t != nullptr ? t->delay : 0.0f;
}

const void* TweenHandleBase::Target() const {
    const TweenData* t = Live();
    return t != nullptr ? t->target : nullptr;
}

void TweenHandleBase::DoSetEase(Ease ease, float overshootOrAmplitude, float period) const {
    if (TweenData* t = Live()) {
        const TweenDefaults& d = manager_->defaults;
        // Unset is replaced before it is stored, since EvaluateEase would treat it as OutQuad even
        // for a sequence.
        if (ease == Ease::Unset) {
            ease = t->isSequence ? Ease::Linear : (d.ease == Ease::Unset ? Ease::OutQuad : d.ease);
        }
        t->ease = ease;
        t->customEase = nullptr;
        // NaN stands for "not given", which leaves 0 free as a real value; for period, 0 picks a
        // share of the duration.
        t->overshoot = std::isnan(overshootOrAmplitude) ? d.overshootOrAmplitude : overshootOrAmplitude;
        t->period = std::isnan(period) ? d.period : period;
    }
}

void TweenHandleBase::DoSetEaseCurve(EaseCurve curve) const {
    if (TweenData* t = Live()) {
        t->customEase = std::move(curve);
    }
}

void TweenHandleBase::DoSetLoops(int loops, const LoopType* loopType) const {
    TweenData* t = Live();
    if (t == nullptr || t->locked) {
        return;
    }
    // 0 becomes 1, and anything below -1 becomes -1, the endless count that Duration tests for.
    t->loops = loops == 0 ? 1 : (loops < -1 ? -1 : loops);
    if (loopType != nullptr) {
        t->loopType = *loopType;
    }
}

void TweenHandleBase::DoSetDelay(float delay) const {
    TweenData* t = Live();
    if (t == nullptr || t->locked) {
        return;
    }
    t->delay = std::isfinite(delay) && delay > 0.0f ? delay : 0.0f;
    // Waiting starts over when the delay is set, even if part of the old one had passed.
    t->elapsedDelay = 0.0f;
    // A sequence turns its delay into a leading interval at start-up.
    t->delayComplete = t->isSequence || t->delay <= 0.0f;
}

void TweenHandleBase::DoSetUpdate(UpdateType type, bool independent) const {
    if (TweenData* t = Live()) {
        t->updateType = type;
        t->independent = independent;
    }
}

void TweenHandleBase::DoSetTimeScale(float scale) const {
    if (TweenData* t = Live()) {
        // Zero and negative scales are stored as given; only NaN and infinity fall back to 1.
        t->timeScale = std::isfinite(scale) ? scale : 1.0f;
    }
}

void TweenHandleBase::DoSetAutoKill(bool autoKill) const {
    TweenData* t = Live();
    if (t != nullptr && !t->locked) {
        t->autoKill = autoKill;
    }
}

void TweenHandleBase::DoSetTarget(const void* target, std::function<bool()> alive) const {
    if (TweenData* t = Live()) {
        t->target = target;
        // Target and test are replaced together, so an empty test here drops the one set before.
        t->alive = std::move(alive);
    }
}

void TweenHandleBase::DoSetId(int id) const {
    if (TweenData* t = Live()) {
        // The flag tells an id of 0 from no id. The string id is stored separately, so a tween can
        // carry both.
        t->hasIntId = true;
        t->intId = id;
    }
}

void TweenHandleBase::DoSetId(std::string id) const {
    if (TweenData* t = Live()) {
        t->stringId = std::move(id);
    }
}

void TweenHandleBase::DoSetRelative(bool relative) const {
    TweenData* t = Live();
    // A plugin's Startup reads isRelative to work out start and change, so a later switch would
    // not reach them.
    if (t != nullptr && !t->locked && !t->startupDone && !t->isSequence) {
        t->isRelative = relative;
    }
}

void TweenHandleBase::DoFrom(bool relative) const {
    if (TweenData* t = Live()) {
        manager_->ForceFrom(*t, relative);
    }
}

void TweenHandleBase::DoSetCallback(detail::CallbackKind kind, TweenCallback callback) const {
    if (TweenData* t = Live()) {
        const std::uint32_t bit = TweenData::Bit(kind);
        // callback is tested before the move below, because a moved-from std::function has
        // unspecified content.
        t->callbackSet = callback ? (t->callbackSet | bit) : (t->callbackSet & ~bit);
        t->Callback(kind) = std::move(callback);
        // Marked for clearing as well as for setting, so both count as an edit.
        t->callbackEdits |= bit;
    }
}

void TweenHandleBase::DoPlay() const {
    if (TweenData* t = Live()) {
        manager_->Play(*t);
    }
}

void TweenHandleBase::DoPause() const {
    if (TweenData* t = Live()) {
        manager_->Pause(*t);
    }
}

void TweenHandleBase::DoTogglePause() const {
    if (TweenData* t = Live()) {
        // Decided by the playing flag alone, so a tween that is not playing for whatever reason is
        // sent to Play.
        if (t->isPlaying) {
            manager_->Pause(*t);
        } else {
            manager_->Play(*t);
        }
    }
}

void TweenHandleBase::DoRestart(bool includeDelay) const {
    if (TweenData* t = Live()) {
        manager_->Restart(*t, includeDelay);
    }
}

void TweenHandleBase::DoRewind(bool includeDelay) const {
    if (TweenData* t = Live()) {
        manager_->Rewind(*t, includeDelay);
    }
}

void TweenHandleBase::DoComplete(bool withCallbacks) const {
    if (TweenData* t = Live()) {
        manager_->Complete(*t, withCallbacks);
    }
}

void TweenHandleBase::DoKill(bool complete) const {
    if (TweenData* t = Live()) {
        // Do not use t after this call, since the tween has been killed.
        manager_->KillTween(*t, complete);
    }
}

void TweenHandleBase::DoGoto(float time, bool andPlay) const {
    if (TweenData* t = Live()) {
        manager_->GotoTime(*t, time, andPlay);
    }
}

void TweenHandleBase::DoPlayForward() const {
    if (TweenData* t = Live()) {
        manager_->PlayForward(*t);
    }
}

void TweenHandleBase::DoPlayBackwards() const {
    if (TweenData* t = Live()) {
        manager_->PlayBackwards(*t);
    }
}

} // namespace engine
