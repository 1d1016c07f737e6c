/*
 * Runs tweens held in pooled records, moving them through time, writing their values and firing
 * their callbacks. Update turns a frame delta into Step, which works out the new position and
 * cycle count; GotoState commits them, writes the value through the plugin or RenderSequence, then
 * fires callbacks. RenderSequence walks spans of a timeline and sends its nested tweens back
 * through GotoState, so both kinds share one path. Callbacks may kill or move tweens at almost any
 * point, so kills are marked and queued, and Flush despawns the records once the outermost
 * OperationScope closes. Handles find records by index and generation, and a slot's generation
 * goes up when it is released.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <exception>
#include <utility>

#include "engine/math/Mathf.h"
#include "engine/tween/EulerRotationPlugin.h"
#include "engine/tween/PunchPlugin.h"

namespace engine {

using detail::CallbackKind;
using detail::kNoTween;
using detail::SequenceItem;
using detail::TweenData;

namespace {

// Not owned. The manager's destructor clears it when it points at that manager, so it does not
// dangle.
TweenManager* gCurrent = nullptr;

// Update drops steps smaller than this, zero included, so a stopped clock neither writes values
// nor fires callbacks.
constexpr float kMinStep = 1e-6f;

// NaN, infinite and negative lengths become 0, which Step treats as a tween that finishes in one
// step unless it loops forever.
float SanitizeDuration(float d) {
    return std::isfinite(d) && d > 0.0f ? d : 0.0f;
}

// The cycle the playhead is in. A position at the end with loops counted belongs to the cycle
// that just finished (a step landing on a boundary shows that cycle's end).
int CycleOf(float position, float duration, int completedLoops) {
    // With duration 2, position 2 and one completed loop give cycle 0 (its end), while position
    // 0.5 and one completed loop give cycle 1.
    return position >= duration && completedLoops > 0 ? completedLoops - 1 : completedLoops;
}

// A nested tween's span on the parent timeline; infinite loops get a very long one.
float SpanOf(const TweenData& t) {
    const float loops = t.loops == -1 ? static_cast<float>(INT_MAX) : static_cast<float>(t.loops);
    return t.duration * loops;
}

// Whole cycles contained in `time`, e.g. 5 over 2 gives 2. The duration must be positive. The cap
// is there because converting an out-of-range float to int is undefined, and it leaves room to add
// one.
int CyclesIn(float time, float duration) {
    const float cycles = std::floor(time / duration);
    return cycles >= static_cast<float>(INT_MAX - 1) ? INT_MAX - 1 : static_cast<int>(cycles);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Lifetime and facade

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    if (gCurrent == this) {
        gCurrent = nullptr;
    }
}

// With no current manager set, callers share a fallback built on first use. Its tweens move only
// if someone updates it; HasCurrent tells the two cases apart.
TweenManager& TweenManager::Current() {
    if (gCurrent != nullptr) {
        return *gCurrent;
    }
    static TweenManager detached;
    return detached;
}

void TweenManager::SetCurrent(TweenManager* manager) {
    gCurrent = manager;
}

bool TweenManager::HasCurrent() {
    return gCurrent != nullptr;
}

// Scopes nest: public operations open one, and callbacks running inside may open more through the
// same manager.
TweenManager::OperationScope::OperationScope(TweenManager& m) : manager_(m) {
    ++manager_.depth_;
}

TweenManager::OperationScope::~OperationScope() {
    // Waiting for the outermost scope keeps record references valid for the callers further up the
    // stack. No flush happens during unwinding, because onKill callbacks could throw a second
    // exception and end the program; the queue then waits for a later flush.
    if (--manager_.depth_ == 0 && std::uncaught_exceptions() == 0) {
        manager_.Flush();
    }
}

void TweenManager::Warn(std::string_view message) const {
    if (logger_) {
        logger_(message);
    }
}

// Turns a handle into its record. A tween marked for killing already counts as dead here, even
// though its record lives on until the flush.
TweenData* TweenManager::Resolve(std::uint32_t index, std::uint32_t generation) {
    if (index >= slotCount_) {
        return nullptr;
    }
    TweenData& t = At(index);
    return t.spawned && t.generation == generation && !t.killMarked ? &t : nullptr;
}

const TweenData* TweenManager::Resolve(std::uint32_t index, std::uint32_t generation) const {
    // The cast shares one lookup; the non-const overload changes nothing.
    return const_cast<TweenManager*>(this)->Resolve(index, generation);
}

// Takes the most recently freed slot, or grows storage by one record, then fills in the manager's
// defaults and lists the tween as active.
std::uint32_t TweenManager::Spawn(bool isSequence) {
    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        if (slotCount_ % kChunk == 0) { // records live in fixed chunks: stable and close together
            chunks_.push_back(std::make_unique<TweenData[]>(kChunk));
        }
        index = slotCount_++;
    }
    TweenData& t = At(index);
    // Fresh record, keeping the generation and the sequence item storage.
    const std::uint32_t generation = t.generation;
    std::vector<SequenceItem> items = std::move(t.items);
    items.clear();
    // The assignment would reset the generation to 1 and drop the vector's capacity, hence the two
    // saved values. With a restarted generation, handles to the slot's former tween could match
    // again.
    t = TweenData{};
    t.index = index;
    t.generation = generation;
    t.items = std::move(items);

    t.spawned = true;
    t.isSequence = isSequence;
    t.autoKill = defaults.autoKill;
    t.isPlaying = defaults.autoPlay;
    // Sequences default to Linear because their ease bends the whole timeline, on top of the eases
    // of the nested tweens.
    t.ease = isSequence ? Ease::Linear : (defaults.ease == Ease::Unset ? Ease::OutQuad : defaults.ease);
    t.overshoot = defaults.overshootOrAmplitude;
    t.period = defaults.period;
    t.loopType = defaults.loopType;
    active_.push_back({index, generation});
    return index;
}

// Takes ownership of the plugin, which stays with the record until Despawn resets it.
Tween TweenManager::SpawnTweener(std::unique_ptr<TweenPlugin> plugin, float duration) {
    const std::uint32_t index = Spawn(false);
    TweenData& t = At(index);
    t.plugin = std::move(plugin);
    t.duration = SanitizeDuration(duration);
    return Tween(this, index, t.generation);
}

// A rejected creation uses no slot: the caller gets a default handle whose manager is null.
Tween TweenManager::Invalid(std::string_view why) {
    Warn(why);
    return Tween{};
}

// ---------------------------------------------------------------------------------------------
// Creation

Tween TweenManager::ToClamped01(TweenGetter<float> getter, TweenSetter<float> setter, float endValue,
                                float duration) {
    // Only the end value is clamped, e.g. 1.4 becomes 1; the getter is passed on as it is.
    return To<float>(std::move(getter), std::move(setter), Mathf::Clamp01(endValue), duration);
}

Tween TweenManager::Rotate(TweenGetter<Quaternion> getter, TweenSetter<Quaternion> setter, Vector3 endEuler,
                           float duration, RotateMode mode) {
    if (!getter || !setter) {
        return Invalid("Rotate: null getter or setter");
    }
    return SpawnTweener(
        std::make_unique<detail::EulerRotationPlugin>(std::move(getter), std::move(setter), endEuler, mode),
        duration);
}

Tween TweenManager::Punch(TweenGetter<Vector3> getter, TweenSetter<Vector3> setter, Vector3 punch,
                          float duration, int vibrato, float elasticity) {
    if (!getter || !setter) {
        return Invalid("Punch: null getter or setter");
    }
    // A punch without a positive, finite length is not created at all, whereas Rotate has its
    // duration turned into 0. The negated comparison catches NaN too.
    if (!(duration > 0.0f) || !std::isfinite(duration)) {
        return Tween{};
    }
    return SpawnTweener(std::make_unique<detail::PunchPlugin>(std::move(getter), std::move(setter), punch,
                                                              duration, vibrato, elasticity),
                        duration);
}

Tween TweenManager::VirtualFloat(float from, float to, float duration,
                                 std::function<void(float)> onVirtualUpdate) {
    // The setter only stores the value and the update callback reads it. GotoState writes values
    // before it fires Update, so the callback sees the new one. Shared ownership keeps the float
    // alive for both lambdas. Since this uses the OnUpdate slot, a later OnUpdate on the returned
    // handle replaces `onVirtualUpdate`.
    auto value = std::make_shared<float>(from);
    Tween tween = To<float>([from] { return from; }, [value](float v) { *value = v; }, to, duration);
    if (onVirtualUpdate) {
        tween.OnUpdate([value, cb = std::move(onVirtualUpdate)] { cb(*value); });
    }
    return tween;
}

Sequence TweenManager::CreateSequence() {
    const std::uint32_t index = Spawn(true);
    return Sequence(this, index, At(index).generation);
}

// An empty stretch of timeline whose end reports as a completed step. Jumps in Mode::Goto count no
// steps, so completing the sequence without callbacks skips `callback`.
Sequence TweenManager::DelayedCall(float delay, TweenCallback callback, bool ignoreTimeScale) {
    Sequence s = CreateSequence();
    s.AppendInterval(delay).OnStepComplete(std::move(callback)).SetUpdate(ignoreTimeScale);
    return s;
}

// ---------------------------------------------------------------------------------------------
// Update pass and the step/goto core

void TweenManager::Update(UpdateType type, float deltaTime, float unscaledDeltaTime) {
    // A nested pass, even of another update type, could step a tween in the middle of its own
    // callbacks.
    if (inPass_) {
        Warn("TweenManager::Update called from inside a tween callback; ignored");
        return;
    }
    OperationScope scope(*this);
    // Declared after `scope`, so it is destroyed first: the flag is already down when the scope
    // flushes and runs onKill. The destructor also resets it when a callback throws.
    struct PassFlag {
        bool& flag;
        explicit PassFlag(bool& f) : flag(f) { flag = true; }
        ~PassFlag() { flag = false; }
    } pass(inPass_);

    // Entries appended during the pass (tweens created by callbacks) wait for the next pass.
    const std::size_t count = active_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied, because a callback that creates tweens can reallocate active_. Resolve then
        // skips tweens killed earlier in this same pass.
        const Entry entry = active_[i];
        TweenData* t = Resolve(entry.index, entry.generation);
        // Nested tweens are driven by their parent's timeline and must not also advance on their
        // own.
        if (t == nullptr || t->parent != kNoTween || t->updateType != type || !t->isPlaying) {
            continue;
        }
        const float step = (t->independent ? unscaledDeltaTime : deltaTime) * t->timeScale;
        // Also rejects negative and NaN steps: time never runs a tween backwards.
        if (!(step >= kMinStep)) {
            continue;
        }
        Step(*t, step);
    }
}

// Moves a top-level tween by `dt`, which is already scaled: spends any remaining delay, starts the
// tween up if needed, then works out position and cycle count for GotoState. On return the tween
// may be marked for killing.
void TweenManager::Step(TweenData& t, float dt) {
    if (!TargetAlive(t)) {
        return;
    }
    // Locked before the delay runs, so the timeline's shape is frozen from the first step and not
    // just from the first movement.
    t.locked = true;
    if (!t.delayComplete) {
        const float elapsed = t.elapsedDelay + dt;
        // The delay has to be exceeded, and the surplus carries over into the tween: delay 1, 0.9
        // elapsed and a step of 0.3 leave 0.2 to play.
        if (!(elapsed > t.delay)) {
            t.elapsedDelay = elapsed;
            return;
        }
        t.elapsedDelay = t.delay;
        t.delayComplete = true;
        dt = elapsed - t.delay;
        if (t.playedOnce) { // a restart that replayed the delay
            Fire(t, CallbackKind::Play);
            if (t.killMarked) {
                return;
            }
        }
    }
    // Startup waits for the delay to pass, so start values reflect the target as it is when
    // movement begins.
    if (!t.startupDone && !Startup(t)) {
        return;
    }

    const float d = t.duration;
    float position = t.position;
    int loops = t.completedLoops;
    // With no length, a forward step counts all cycles at once, or one more per step when looping
    // forever; a backward step returns to the start.
    if (d <= 0.0f) {
        position = 0.0f;
        loops = t.isBackwards ? 0 : (t.loops == -1 ? loops + 1 : t.loops);
    } else if (!t.isBackwards) {
        // At a boundary the finished cycle is already counted, and the loop below counts it again.
        // With duration 2, position 2, one of three loops done and a step of 0.5, the loop gives
        // position 0.5 and count 2; the correction brings it back to 1.
        const bool wasEnd = position >= d;
        position += dt;
        while (position >= d && (t.loops == -1 || loops < t.loops)) {
            position -= d;
            ++loops;
        }
        if (wasEnd) {
            --loops;
        }
        // Time left over after the last cycle is dropped: a single 2-second cycle at 1.9 stepped
        // by 0.3 ends at 2, not at 0.2.
        if (t.loops != -1 && loops >= t.loops) {
            position = d;
        }
    } else {
        // Going backwards, the count becomes the index of the cycle being played. With duration 2,
        // position 0.5 in cycle 1 and a step of 1 give -0.5, which wraps to 1.5 in cycle 0.
        int cycle = CycleOf(position, d, loops);
        if (cycle != loops) {
            position = d;
        }
        position -= dt;
        while (position < 0.0f && cycle > 0) {
            position += d;
            --cycle;
        }
        if (position <= 0.0f && cycle == 0) {
            position = 0.0f;
        }
        loops = cycle;
        position = std::max(position, 0.0f);
    }
    GotoState(t, position, loops, Mode::Update);
}

// Prepares a tween once, before its first movement. On false it cannot run and has been dealt
// with: a top-level tween is marked for killing, a nested one is flagged so its parent skips it.
bool TweenManager::Startup(TweenData& t) {
    if (t.startupDone) {
        return true;
    }
    if (!TargetAlive(t)) {
        return false;
    }
    t.locked = true;
    if (t.isSequence) {
        if (t.delay > 0.0f) { // a sequence delay is an interval at the front, replayed each loop
            SequenceShift(t, t.delay);
            t.delay = 0.0f;
        }
        const bool anyCallback = t.callbackSet != 0;
        // An empty sequence with a callback is kept, so a zero-length one can still report its
        // end.
        if (t.items.empty() && t.duration <= 0.0f && !anyCallback) {
            if (t.parent == kNoTween) {
                MarkKill(t, false);
            } else {
                t.targetLost = true;
            }
            return false;
        }
        // seqFresh makes the first span include items placed exactly at time 0.
        t.seqTime = 0.0f;
        t.seqCycle = 0;
        t.seqFresh = true;
        t.startupDone = true;
        return true;
    }
    if (!t.plugin || !t.plugin->Startup(t)) {
        if (t.parent == kNoTween) {
            MarkKill(t, true);
        } else {
            t.targetLost = true;
        }
        return false;
    }
    t.startupDone = true;
    return true;
}

// Asks the user's `alive` check; a tween without one counts as alive. A dead nested tween is
// flagged and not killed, because its parent still refers to its slot by index.
bool TweenManager::TargetAlive(TweenData& t) {
    if (!t.alive || t.alive()) {
        return true;
    }
    if (t.parent != kNoTween) {
        t.targetLost = true;
    } else {
        MarkKill(t, true);
    }
    return false;
}

// While a callback runs its set bit is down, so a nested Fire of the same kind does nothing unless
// a replacement was assigned meanwhile.
void TweenManager::Fire(TweenData& t, CallbackKind kind) {
    const std::uint32_t bit = TweenData::Bit(kind);
    if ((t.callbackSet & bit) == 0) {
        return;
    }
    // Run a moved-out copy so the callback may replace (or clear) itself safely; put it back
    // unless it did.
    t.callbackEdits &= ~bit;
    TweenCallback cb = std::move(t.Callback(kind));
    // A moved-from std::function has an unspecified state, so it is emptied explicitly.
    t.Callback(kind) = nullptr;
    t.callbackSet &= ~bit;
    cb();
    // An edit during the call means the slot already holds what the user wants. The spawned check
    // keeps the callback out of a released record.
    if ((t.callbackEdits & bit) == 0 && t.spawned) {
        t.Callback(kind) = std::move(cb);
        t.callbackSet |= bit;
    }
}

// Commits a new position and cycle count, writes the value and fires callbacks in a fixed order:
// Start, Play, then after the write Update, Rewind, StepComplete, Complete and Pause. State is
// stored before the write, so callbacks that query the tween see where it now is.
void TweenManager::GotoState(TweenData& t, float toPosition, int toLoops, Mode mode) {
    if (!t.startupDone && !Startup(t)) {
        return;
    }
    const std::uint32_t serial = ++t.gotoSerial;
    // A callback that kills the tween or moves it again ends this goto.
    auto interrupted = [&t, serial] { return t.killMarked || t.gotoSerial != serial || t.targetLost; };

    // Only real playback counts as starting; jumps and completions do not fire Start. The flag
    // goes up first, so a re-entrant goto cannot fire it twice.
    if (!t.playedOnce && mode == Mode::Update) {
        t.playedOnce = true;
        Fire(t, CallbackKind::Start);
        if (interrupted()) {
            return;
        }
        Fire(t, CallbackKind::Play);
        if (interrupted()) {
            return;
        }
    }

    const float d = t.duration;
    const int prevLoops = t.completedLoops;
    // Read before the state is overwritten, so Rewind fires on arriving at the start and not while
    // resting there.
    const bool wasRewound = t.position <= 0.0f && prevLoops <= 0;
    const bool wasComplete = t.isComplete;
    t.completedLoops = toLoops;
    if (t.loops != -1) {
        t.isComplete = toLoops >= t.loops;
    }
    int steps = 0;
    // Counts the StepComplete calls. Forwards it is the difference, so 1 to 3 loops gives 2.
    // Backwards, reaching the very start also counts, but leaving a completed end does not: from 3
    // loops down to 2 gives 3 - 2 - 1 = 0.
    if (mode != Mode::Goto) {
        if (t.isBackwards) {
            steps = toLoops < prevLoops ? prevLoops - toLoops : (toPosition <= 0.0f && !wasRewound ? 1 : 0);
            if (wasComplete) {
                --steps;
            }
        } else {
            steps = std::max(0, toLoops - prevLoops);
        }
    }

    t.position = std::clamp(toPosition, 0.0f, d);
    // A boundary is stored as the end of the finished cycle, not as the start of the next:
    // duration 2, position 0 with one loop becomes position 2. CycleOf and Step depend on this
    // form.
    if (t.position <= 0.0f && (toLoops > 0 || t.isComplete)) {
        t.position = d;
    }
    const bool wasPlaying = t.isPlaying;
    if (t.isPlaying) {
        // Playback stops by itself at the very start when going backwards, or on completion when
        // going forwards.
        t.isPlaying = t.isBackwards ? !(toLoops == 0 && t.position <= 0.0f) : !t.isComplete;
    }

    // Asked again right before the write, since the Start and Play callbacks above may have
    // destroyed the target.
    if (!TargetAlive(t)) {
        return;
    }
    if (t.isSequence) {
        RenderSequence(t, mode, serial);
    } else {
        // Odd cycles are mirrored. At a cycle's end the count is one ahead of its index, so the
        // parity test flips: with duration 2, count 1 at position 0.5 shows time 1.5, and count 2
        // at position 2 shows time 0.
        const bool inverse = t.HasLoops() && t.loopType == LoopType::Yoyo &&
                             (t.position < d ? toLoops % 2 != 0 : toLoops % 2 == 0);
        float time = 0.0f;
        float duration = 1.0f;
        if (d > 0.0f) {
            time = inverse ? d - t.position : t.position;
            duration = d;
        } else { // zero length: at the end once any cycle counted
            const float k = toLoops > 0 || t.isComplete ? 1.0f : 0.0f;
            time = inverse ? 1.0f - k : k;
        }
        // Incremental tells the plugin the index of the current cycle, e.g. 2 during the third;
        // other loop types pass 0.
        const int cycles = t.loopType == LoopType::Incremental ? CycleOf(t.position, d, toLoops) : 0;
        t.plugin->Apply(t, time, duration, cycles);
    }
    if (interrupted()) {
        return;
    }

    Fire(t, CallbackKind::Update);
    if (interrupted()) {
        return;
    }
    if (t.position <= 0.0f && t.completedLoops <= 0 && !wasRewound) {
        Fire(t, CallbackKind::Rewind);
        if (interrupted()) {
            return;
        }
    }
    for (int i = 0; i < steps; ++i) {
        Fire(t, CallbackKind::StepComplete);
        if (interrupted()) {
            return;
        }
    }
    if (t.isComplete && !wasComplete) {
        Fire(t, CallbackKind::Complete);
        if (interrupted()) {
            return;
        }
    }
    // Pause reports a tween that stopped by itself, but not one that is about to be killed for
    // having completed.
    if (!t.isPlaying && wasPlaying && (!t.isComplete || !t.autoKill)) {
        Fire(t, CallbackKind::Pause);
        if (interrupted()) {
            return;
        }
    }
    // Nested tweens outlive their own completion, as the parent may rewind or replay them.
    if (t.autoKill && t.isComplete && t.parent == kNoTween) {
        MarkKill(t, false);
    }
}

// ---------------------------------------------------------------------------------------------
// Sequences

float TweenManager::TimelineAt(const TweenData& s, int cycle, float position) const {
    // Converts a position within a cycle into timeline time. Odd Yoyo cycles run from the end:
    // with duration 4, position 1 of cycle 1 is time 3.
    const float d = s.duration;
    if (d <= 0.0f) {
        return 0.0f;
    }
    const bool inverse = s.HasLoops() && s.loopType == LoopType::Yoyo && cycle % 2 == 1;
    const float u = inverse ? d - position : position;
    if (!s.customEase && s.ease == Ease::Linear) {
        return u; // exact, so items placed on boundaries are hit exactly
    }
    // The ease applies to the timeline as a whole. A custom curve may return more than 1, so the
    // result can lie outside the sequence's duration.
    return detail::EaseAt(s, u, d) * d;
}

// Brings the nested items from the last rendered time to the state GotoState just committed. With
// duration 4 and Yoyo, going from time 3 in cycle 0 to position 1 in cycle 2 plays the spans 3 to
// 4, 4 to 0 and 0 to 1.
void TweenManager::RenderSequence(TweenData& s, Mode mode, std::uint32_t serial) {
    const float d = s.duration;
    const int cycle = CycleOf(s.position, d, s.completedLoops);
    const bool yoyo = s.HasLoops() && s.loopType == LoopType::Yoyo;
    auto legForward = [yoyo](int c) { return !(yoyo && c % 2 == 1); };

    if (mode != Mode::Goto && !s.isBackwards && cycle >= s.seqCycle) {
        // Play the path: finish the current leg, then every later one, turning round at each
        // boundary. Restart cycles rewind the nested tweens silently before replaying.
        int c = s.seqCycle;
        for (;;) {
            const float to = TimelineAt(s, c, c == cycle ? s.position : d);
            // False means a callback killed or moved the sequence; returning at once leaves the
            // playhead fields as the newer goto set them.
            if (!RenderSpan(s, s.seqTime, to, legForward(c), s.seqFresh, true, mode, serial)) {
                return;
            }
            s.seqTime = to;
            s.seqFresh = false;
            s.seqCycle = c;
            if (c >= cycle) {
                break;
            }
            ++c;
            // Incremental sequences take this path too: apart from Yoyo, a new cycle begins with
            // the nested tweens taken back to the start.
            if (!yoyo) {
                const float start = TimelineAt(s, c, 0.0f);
                if (!RenderSpan(s, s.seqTime, start, true, false, false, Mode::Goto, serial)) {
                    return;
                }
                s.seqTime = start;
            }
            s.seqCycle = c;
            // The new leg has not run yet, so items sitting exactly on its first moment are still
            // due.
            s.seqFresh = true;
        }
        return;
    }
    // A jump (Goto, Complete, Rewind) or backwards play: go straight to the new time. Timeline
    // callbacks do not fire; nested tweens still report their own progress.
    const float to = TimelineAt(s, cycle, s.position);
    if (!RenderSpan(s, s.seqTime, to, legForward(cycle), s.seqFresh, false, mode, serial)) {
        return;
    }
    s.seqTime = to;
    s.seqCycle = cycle;
    // Back at the very start, the leg counts as not yet run, so callbacks at time 0 fire on the
    // next play.
    s.seqFresh = s.position <= 0.0f && s.completedLoops == 0;
}

// Moves the items touched between two timeline times, in order when going forwards and in reverse
// when going backwards. Returns false once a callback has killed or moved the sequence; the caller
// must then leave its state alone.
bool TweenManager::RenderSpan(TweenData& s, float from, float to, bool legForward, bool fresh,
                              bool fireCallbacks, Mode nestedMode, std::uint32_t serial) {
    auto interrupted = [&s, serial] { return s.killMarked || s.gotoSerial != serial || s.targetLost; };
    const std::vector<SequenceItem>& items = s.items; // frozen while the sequence runs
    // A fresh span of no length still counts, which lets items at time 0 run in a zero-length
    // sequence.
    if (to > from || (to == from && fresh)) {
        for (const SequenceItem& item : items) {
            // Items are sorted by start, so nothing further on has been reached.
            if (item.start > to) {
                break;
            }
            if (item.tween == kNoTween) {
                // Crossed or landed on; the leg's own start counts only before it has run.
                if (fireCallbacks && legForward && (item.start > from || (fresh && item.start >= from))) {
                    item.callback();
                    if (interrupted()) {
                        return false;
                    }
                }
                continue;
            }
            TweenData& n = At(item.tween);
            if (n.targetLost) {
                continue;
            }
            // A tween that ended before this span is skipped, unless a jump passed over it before
            // it ever started; that one still has to be brought to its end.
            if (!(item.end > from || (fresh && item.start >= from) || !n.startupDone)) {
                continue; // already at its end
            }
            GotoNested(n, item, to, false, nestedMode);
            if (interrupted()) {
                return false;
            }
        }
    } else if (to < from) {
        // Backwards: later items first, so earlier tweens of the same property win.
        for (std::size_t i = items.size(); i-- > 0;) {
            const SequenceItem& item = items[i];
            if (item.start > from) {
                continue;
            }
            if (item.tween == kNoTween) {
                // Mirrored legs include the time landed on and leave out the one departed from,
                // unless the leg is fresh. A callback exactly at a Yoyo turn therefore fires on
                // both legs.
                if (fireCallbacks && !legForward && item.start >= to && (item.start < from || fresh)) {
                    item.callback();
                    if (interrupted()) {
                        return false;
                    }
                }
                continue;
            }
            TweenData& n = At(item.tween);
            // A tween that never started has no captured start to return to, and one that ended
            // before `to` stays at its end.
            if (n.targetLost || !n.startupDone || item.end < to) {
                continue;
            }
            // A zero-length tween is let through, because it may already have been applied at this
            // very time and needs undoing.
            if (item.start == from && item.end > item.start) {
                continue; // already at its start
            }
            GotoNested(n, item, to, true, nestedMode);
            if (interrupted()) {
                return false;
            }
        }
    }
    return true;
}

// Translates timeline time into the nested tween's own position and count. For an item starting at
// 1 with three cycles of 2, time 6 is 5 into it: two cycles done, position 1. Times up to the
// item's start give its start.
void TweenManager::GotoNested(TweenData& n, const SequenceItem& item, float time, bool backwards, Mode mode) {
    const float d = n.duration;
    float position = 0.0f;
    int loops = 0;
    if (n.loops != -1 && time >= item.end) {
        position = d;
        loops = n.loops;
    } else if (time > item.start) {
        if (d <= 0.0f) {
            loops = n.loops == -1 ? 1 : n.loops;
        } else {
            const float local = time - item.start;
            loops = CyclesIn(local, d);
            position = std::clamp(local - static_cast<float>(loops) * d, 0.0f, d);
            // Float rounding can reach the full count just before the item's end; that is taken as
            // the end.
            if (n.loops != -1 && loops >= n.loops) {
                loops = n.loops;
                position = d;
            }
        }
    }
    // Direction follows the parent on each move, as GotoState counts steps by it.
    n.isBackwards = backwards;
    GotoState(n, position, loops, mode);
}

// Refuses changes once the timeline is in use, because RenderSpan walks the items in place while
// callbacks run.
bool TweenManager::CanBuild(TweenData& s, const char* what) {
    if (s.locked || s.startupDone) {
        Warn(std::string("Sequence: ") + what + " ignored, the sequence has already started or is nested");
        return false;
    }
    return true;
}

// Opens a gap at the front. Equal shifts keep the items sorted.
void TweenManager::SequenceShift(TweenData& s, float amount) {
    for (SequenceItem& item : s.items) {
        item.start += amount;
        item.end += amount;
    }
    s.duration += amount;
}

void TweenManager::SequenceInsert(TweenData& s, float time, Tween tween, bool prepend) {
    if (!CanBuild(s, "adding a tween")) {
        return;
    }
    TweenData* t = tween.manager_ == this ? Resolve(tween.index_, tween.generation_) : nullptr;
    // Indices mean something only within one manager, so foreign handles are refused above.
    // Because nesting locks a tween, a parent cannot be added to its own child and no cycles
    // arise.
    if (t == nullptr || t == &s || t->parent != kNoTween || t->locked || t->startupDone) {
        Warn("Sequence: only a live, unstarted tween that is in no other sequence can be added");
        return;
    }
    if (t->loops == -1) {
        Warn("Sequence: a nested tween with infinite loops fills the rest of the timeline");
    }
    // The delay becomes part of the item's start time and is then cleared, so it is not waited for
    // twice.
    const float delay = t->delay;
    const float span = SpanOf(*t);
    t->delay = 0.0f;
    t->delayComplete = true;
    t->elapsedDelay = 0.0f;
    t->parent = s.index;
    t->locked = true;
    // The parent now owns the tween's lifetime and playback: it may replay it, and despawns it
    // along with itself.
    t->autoKill = false;
    t->isPlaying = false;
    // The next Flush drops the tween from active_. Until then it is still listed, which is why
    // loops over active_ check `parent`.
    dirty_ = true;

    SequenceItem item;
    item.tween = t->index;
    if (prepend) {
        // Prepending a 2-second tween with delay 1 to a 5-second sequence moves everything by 3,
        // puts the item at 1 to 3 and makes the total 8.
        SequenceShift(s, delay + span);
        item.start = delay;
        item.end = delay + span;
        s.items.insert(s.items.begin(), std::move(item));
        s.lastInsertTime = 0.0f;
    } else {
        // Negative or non-finite times fall back to 0.
        const float at = std::isfinite(time) ? std::max(0.0f, time) : 0.0f;
        item.start = at + delay;
        item.end = item.start + span;
        s.duration = std::max(s.duration, item.end);
        // upper_bound goes past equal starts, so items at the same time run in the order they were
        // added; RenderSpan's early exit needs this sorting.
        auto pos =
            std::upper_bound(s.items.begin(), s.items.end(), item.start,
                             [](float start, const SequenceItem& other) { return start < other.start; });
        s.items.insert(pos, std::move(item));
        s.lastInsertTime = at;
    }
}

void TweenManager::SequenceCallback(TweenData& s, float time, TweenCallback callback, bool prepend) {
    if (!CanBuild(s, "adding a callback")) {
        return;
    }
    if (!callback) {
        Warn("Sequence: null callback ignored");
        return;
    }
    SequenceItem item;
    item.callback = std::move(callback);
    if (prepend) {
        // A prepended callback sits at time 0 ahead of the rest and, having no length, shifts
        // nothing.
        s.items.insert(s.items.begin(), std::move(item));
        s.lastInsertTime = 0.0f;
        return;
    }
    const float at = std::isfinite(time) ? std::max(0.0f, time) : 0.0f;
    item.start = at;
    item.end = at;
    // A callback placed beyond the end lengthens the sequence, so the playhead can reach it.
    s.duration = std::max(s.duration, at);
    auto pos = std::upper_bound(s.items.begin(), s.items.end(), at,
                                [](float start, const SequenceItem& other) { return start < other.start; });
    s.items.insert(pos, std::move(item));
    s.lastInsertTime = at;
}

// ---------------------------------------------------------------------------------------------
// Controls

void TweenManager::Play(TweenData& t) {
    // Nested tweens ignore the controls, as their parent sets their state.
    if (t.parent != kNoTween || t.isPlaying) {
        return;
    }
    const bool canRun = t.isBackwards ? (t.completedLoops > 0 || t.position > 0.0f) : !t.isComplete;
    if (!canRun) {
        return;
    }
    OperationScope scope(*this);
    t.isPlaying = true;
    // The first onPlay is left to GotoState, and one held back by a replayed delay is left to
    // Step, so it does not fire twice.
    if (t.playedOnce && t.delayComplete) {
        Fire(t, CallbackKind::Play);
    }
}

void TweenManager::Pause(TweenData& t) {
    if (t.parent != kNoTween || !t.isPlaying) {
        return;
    }
    OperationScope scope(*this);
    t.isPlaying = false;
    Fire(t, CallbackKind::Pause);
}

void TweenManager::Restart(TweenData& t, bool includeDelay) {
    if (t.parent != kNoTween) {
        return;
    }
    OperationScope scope(*this);
    const bool wasPlaying = t.isPlaying;
    t.isBackwards = false;
    // Startup turned a sequence's delay into timeline, so only tweeners have a countdown to reset.
    // Skipping the delay marks it as fully elapsed.
    if (!t.isSequence) {
        t.delayComplete = !includeDelay || t.delay <= 0.0f;
        t.elapsedDelay = includeDelay ? 0.0f : t.delay;
    }
    // A tween that has not moved needs no rewind. A sequence can be at time 0 with its first items
    // already run, which seqFresh reveals.
    if (t.startupDone && (t.position > 0.0f || t.completedLoops > 0 || (t.isSequence && !t.seqFresh))) {
        GotoState(t, 0.0f, 0, Mode::Goto); // re-applies the captured start, fires onRewind
        if (t.killMarked) {
            return;
        }
    }
    t.isComplete = false;
    t.isPlaying = true;
    if (!wasPlaying && t.playedOnce && t.delayComplete) {
        Fire(t, CallbackKind::Play);
    }
}

void TweenManager::Rewind(TweenData& t, bool includeDelay) {
    if (t.parent != kNoTween) {
        return;
    }
    OperationScope scope(*this);
    const bool wasPlaying = t.isPlaying;
    // Cleared before the goto so that GotoState does not report a pause itself; it is fired once,
    // at the end.
    t.isPlaying = false;
    t.isBackwards = false;
    if (!t.isSequence) {
        t.delayComplete = !includeDelay || t.delay <= 0.0f;
        t.elapsedDelay = includeDelay ? 0.0f : t.delay;
    }
    if (t.startupDone && (t.position > 0.0f || t.completedLoops > 0 || (t.isSequence && !t.seqFresh))) {
        GotoState(t, 0.0f, 0, Mode::Goto);
        if (t.killMarked) {
            return;
        }
    }
    if (wasPlaying) {
        Fire(t, CallbackKind::Pause);
    }
}

void TweenManager::Complete(TweenData& t, bool withCallbacks) {
    if (t.parent != kNoTween || t.loops == -1 || t.isComplete) {
        return; // infinite loops never complete
    }
    OperationScope scope(*this);
    // Must come before the duration is read, since Startup can add a sequence's delay to it.
    if (!t.startupDone && !Startup(t)) {
        return;
    }
    t.delayComplete = true;
    t.elapsedDelay = t.delay;
    t.isBackwards = false;
    // Plain completion jumps without step or timeline callbacks; CompleteAll plays the path and
    // counts the steps. Complete itself fires in both cases.
    GotoState(t, t.duration, t.loops, withCallbacks ? Mode::CompleteAll : Mode::Goto);
}

void TweenManager::KillTween(TweenData& t, bool complete) {
    if (t.parent != kNoTween) {
        return;
    }
    OperationScope scope(*this);
    // Infinite loops are not completed, just killed where they stand. If completing already marked
    // the tween, the second mark does nothing.
    if (complete) {
        Complete(t, false);
    }
    MarkKill(t, false);
}

// Jumps to a total time across loops. With three cycles of 2, time 5 gives two loops and position
// 1, while time 9 is limited to 6 and gives three loops and position 2.
void TweenManager::GotoTime(TweenData& t, float time, bool andPlay) {
    if (t.parent != kNoTween) {
        return;
    }
    OperationScope scope(*this);
    if (!t.startupDone && !Startup(t)) {
        return;
    }
    t.delayComplete = true;
    t.elapsedDelay = t.delay;
    const float d = t.duration;
    time = std::isfinite(time) ? std::max(0.0f, time) : 0.0f;
    float position = 0.0f;
    int loops = 0;
    if (d <= 0.0f) {
        loops = time > 0.0f ? (t.loops == -1 ? 1 : t.loops) : 0;
    } else {
        if (t.loops != -1) {
            time = std::min(time, d * static_cast<float>(t.loops));
        }
        loops = CyclesIn(time, d);
        position = std::clamp(time - static_cast<float>(loops) * d, 0.0f, d);
        if (t.loops != -1 && loops >= t.loops) {
            loops = t.loops;
            position = d;
        }
    }
    // Set before the goto, which switches it off again if the jump lands on the end.
    t.isPlaying = andPlay;
    GotoState(t, position, loops, Mode::Goto);
}

void TweenManager::PlayBackwards(TweenData& t) {
    if (t.parent != kNoTween) {
        return;
    }
    OperationScope scope(*this);
    // A tween already playing just changes direction, with no onPlay. One resting at the start
    // records the direction but does not begin to play.
    t.isBackwards = true;
    if (!t.isPlaying && (t.position > 0.0f || t.completedLoops > 0)) {
        t.isPlaying = true;
        if (t.playedOnce && t.delayComplete) {
            Fire(t, CallbackKind::Play);
        }
    }
}

void TweenManager::PlayForward(TweenData& t) {
    if (t.parent != kNoTween) {
        return;
    }
    OperationScope scope(*this);
    t.isBackwards = false;
    if (!t.isPlaying && !t.isComplete) {
        t.isPlaying = true;
        if (t.playedOnce && t.delayComplete) {
            Fire(t, CallbackKind::Play);
        }
    }
}

void TweenManager::ForceFrom(TweenData& t, bool relative) {
    if (t.isSequence || t.locked || t.startupDone) {
        return;
    }
    OperationScope scope(*this);
    // The flags go in first, because Startup hands this record to the plugin. Startup runs here at
    // once, ahead of any delay.
    t.isFrom = true;
    t.isRelative = relative;
    if (!Startup(t) || !TargetAlive(t)) {
        return;
    }
    // A length of 1 stands in for zero so that time 0 means no progress, as in GotoState.
    t.plugin->Apply(t, 0.0f, t.duration > 0.0f ? t.duration : 1.0f, 0);
}

// ---------------------------------------------------------------------------------------------
// Killing

void TweenManager::MarkKill(TweenData& t, bool quiet) {
    // Repeated marks are ignored, so a tween is queued once and the first `quiet` value holds.
    // Nested tweens go with their parent.
    if (!t.spawned || t.killMarked || t.parent != kNoTween) {
        return;
    }
    t.killMarked = true;
    t.quietKill = quiet;
    t.isPlaying = false;
    killList_.push_back({t.index, t.generation});
    dirty_ = true;
    // With no operation open the tween is despawned right here, so the caller's reference may
    // point to a released record afterwards.
    if (depth_ == 0) {
        Flush();
    }
}

void TweenManager::Flush() {
    // The raised depth makes kills requested by onKill callbacks queue up instead of re-entering
    // Flush; the loop runs until none are left.
    ++depth_;
    while (!killList_.empty()) {
        // Swapping lets callbacks append to one list while the other is being walked.
        std::swap(killList_, killScratch_);
        for (const Entry& entry : killScratch_) {
            TweenData& t = At(entry.index);
            if (t.spawned && t.generation == entry.generation) {
                Despawn(t, t.quietKill);
            }
        }
        killScratch_.clear();
    }
    --depth_;
    if (dirty_) {
        dirty_ = false;
        // active_ is compacted here, outside the passes that walk it by index. Tweens that became
        // nested leave the list too.
        std::erase_if(active_, [this](const Entry& e) {
            const TweenData& t = At(e.index);
            return !t.spawned || t.generation != e.generation || t.parent != kNoTween;
        });
    }
}

// Releases a record and, for a sequence, its nested tweens, parent first. The onKill callback is
// moved out before the call, so it can run only once.
void TweenManager::Despawn(TweenData& t, bool quiet) {
    if (!t.spawned) {
        return;
    }
    if (!quiet) {
        TweenCallback onKill = std::move(t.Callback(CallbackKind::Kill));
        t.Callback(CallbackKind::Kill) = nullptr;
        t.callbackSet &= ~TweenData::Bit(CallbackKind::Kill);
        if (onKill) {
            onKill();
        }
    }
    t.spawned = false;
    // From here on, existing handles to this tween no longer match.
    ++t.generation;
    for (const SequenceItem& item : t.items) {
        if (item.tween != kNoTween) {
            TweenData& child = At(item.tween);
            child.parent = kNoTween; // free to despawn like a top-level tween
            // Children report their own onKill unless the whole removal is quiet or their target
            // is gone.
            Despawn(child, quiet || child.targetLost);
        }
    }
    // Release captured state now rather than at reuse.
    t.items.clear();
    t.plugin.reset();
    for (TweenCallback& cb : t.callbacks) {
        cb = nullptr;
    }
    t.callbackSet = 0;
    t.alive = nullptr;
    t.customEase = nullptr;
    // Handed back last: a child's onKill may create tweens, and those must not take this slot
    // while it is being cleared.
    free_.push_back(t.index);
    dirty_ = true;
}

template <class Match> int TweenManager::KillMatching(Match match, bool complete) {
    OperationScope scope(*this);
    int count = 0;
    // Tweens created by callbacks during the kill are appended beyond this count and survive it.
    const std::size_t n = active_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const Entry entry = active_[i];
        TweenData* t = Resolve(entry.index, entry.generation);
        if (t == nullptr || t->parent != kNoTween || !match(*t)) {
            continue;
        }
        KillTween(*t, complete);
        ++count;
    }
    return count;
}

int TweenManager::KillAll(bool complete) {
    return KillMatching([](const TweenData&) { return true; }, complete);
}

int TweenManager::Kill(const void* target, bool complete) {
    // Null would otherwise match tweens that have no target.
    if (target == nullptr) {
        return 0;
    }
    return KillMatching([target](const TweenData& t) { return t.target == target; }, complete);
}

int TweenManager::KillById(int id, bool complete) {
    return KillMatching([id](const TweenData& t) { return t.hasIntId && t.intId == id; }, complete);
}

int TweenManager::KillById(std::string_view id, bool complete) {
    // Tweens without a string id do not match, whatever is passed.
    return KillMatching([id](const TweenData& t) { return !t.stringId.empty() && t.stringId == id; },
                        complete);
}

// Dead and nested entries can linger in active_ until the next flush, so they are filtered out
// here and in the queries below.
int TweenManager::TotalActive() const {
    int count = 0;
    for (const Entry& e : active_) {
        const TweenData* t = Resolve(e.index, e.generation);
        count += t != nullptr && t->parent == kNoTween ? 1 : 0;
    }
    return count;
}

int TweenManager::TotalPlaying() const {
    int count = 0;
    for (const Entry& e : active_) {
        const TweenData* t = Resolve(e.index, e.generation);
        count += t != nullptr && t->parent == kNoTween && t->isPlaying ? 1 : 0;
    }
    return count;
}

// Paused tweens count as well.
bool TweenManager::IsTweening(const void* target) const {
    for (const Entry& e : active_) {
        const TweenData* t = Resolve(e.index, e.generation);
        if (t != nullptr && t->parent == kNoTween && target != nullptr && t->target == target) {
            return true;
        }
    }
    return false;
}

void TweenManager::Clear() {
    if (depth_ > 0) { // inside tween code: mark now, despawn when the outer call ends
        for (const Entry& e : active_) {
            if (TweenData* t = Resolve(e.index, e.generation); t != nullptr && t->parent == kNoTween) {
                MarkKill(*t, true);
            }
        }
        return;
    }
    // Walks the slots and not active_, letting each sequence release its children. No onKill runs,
    // and the slots keep their generations, so old handles stay dead.
    for (std::uint32_t i = 0; i < slotCount_; ++i) {
        TweenData& t = At(i);
        if (t.spawned && t.parent == kNoTween) {
            Despawn(t, true);
        }
    }
    active_.clear();
    killList_.clear();
    dirty_ = false;
}

} // namespace engine
