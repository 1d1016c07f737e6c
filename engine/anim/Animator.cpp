/*
 * Runs an animator controller on a game object. Bind makes this animator's own parameters, layer
 * states and behaviour instances from the shared controller, and BindClips maps the clips' curves
 * to transforms. Evaluate then does each frame in two stages: UpdateLayer moves every layer's
 * state machine and makes the callbacks, after which the resulting states are sampled, blended
 * from layer 0 upwards and written to the bones. The setters and Play call EnsureBound first, so
 * they also work before the first frame. Per-layer and per-state arrays use the same indices as
 * the controller's definitions.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationEventTarget.h"
#include "engine/anim/AnimatorSubsystem.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

// Selects the callback in Call.
enum CallKind { kEnter, kUpdate, kExit };

// Bits of BonePose::mask. They tell which channels of a pose hold a value; the other channels may
// contain leftovers and must not be read.
constexpr unsigned char kPos = 1, kRot = 2, kScale = 4;
// A single update never replays more loops than this (a huge step over a tiny clip).
constexpr int kMaxEventPasses = 64;

} // namespace

Animator::Animator() = default;

// Takes the animator off the subsystem's list so that no pointer to a dead object stays there. The
// subsystem may already be gone, hence the null check.
Animator::~Animator() {
    if (registered_)
        if (AnimatorSubsystem* s = AnimatorSubsystem::CurrentOrNull())
            s->Remove(this);
}

void Animator::Describe(Fields<Animator>& f) {
    f.Field("controller", &Animator::controller);
    f.Field("speed", &Animator::speed);
    f.Enum("updateMode", &Animator::updateMode, {{"Normal", 0}, {"UnscaledTime", 1}});
    f.Field("applyRootMotion", &Animator::applyRootMotion);
}

// The hash is the parameter and state id. It is computed unsigned, where overflow wraps, and the
// final cast can give a negative number, so a negative id is valid.
int Animator::StringToHash(std::string_view name) {
    // FNV-1a: stable across runs and platforms, which content and saved hashes rely on.
    std::uint32_t h = 2166136261u;
    // Reading unsigned bytes keeps characters above 127 from being sign-extended, which would
    // change the hash on platforms with signed char.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

std::string Animator::Who() const {
    return "Animator on '" + gameObject().name + "'";
}

// Compares the whole text, so the same problem with another parameter or bone name still warns.
// Keep changing values such as times out of the message, or each call would log and the list would
// grow.
void Animator::WarnOnce(const std::string& message) const {
    if (std::find(warned_.begin(), warned_.end(), message) != warned_.end())
        return;
    warned_.push_back(message);
    Debug::LogWarning(message);
}

// ---- binding ---------------------------------------------------------------------------------

const RuntimeAnimatorController* Animator::runtimeAnimatorController() const {
    // A controller set from code wins over the `controller` field; the field's asset is reported
    // through bound_ once it has been bound.
    if (runtime_)
        return runtime_.get();
    if (runtimeRaw_)
        return runtimeRaw_;
    return bound_;
}

// Shares ownership of the controller. Passing null returns the animator to the `controller` field.
// From inside a callback of Evaluate the change is only marked, and EnsureBound carries it out.
void Animator::SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> value) {
    runtime_ = std::move(value);
    runtimeRaw_ = nullptr;
    bindFailed_ = false;
    if (inEvaluate_)
        rebindPending_ = true;
    else
        Bind(true);
}

// Stores a bare pointer without ownership, so the caller must keep the asset alive for as long as
// it is set or bound.
void Animator::SetRuntimeAnimatorController(const RuntimeAnimatorController* asset) {
    runtime_.reset();
    runtimeRaw_ = asset;
    bindFailed_ = false;
    if (inEvaluate_)
        rebindPending_ = true;
    else
        Bind(true);
}

// Binds only when something has changed, which makes it cheap to call before every access. The
// checks cover a postponed change, a new id in the `controller` field, a bound asset with a new
// version, and a first binding.
void Animator::EnsureBound() {
    if (rebindPending_) {
        rebindPending_ = false;
        Bind(true);
        return;
    }
    // The field counts only while no controller is set from code. Its id is compared instead of
    // the asset, so nothing is loaded just to find out.
    if (!runtime_ && !runtimeRaw_ && controller.id() != boundControllerId_) {
        bindFailed_ = false;
        Bind(true);
        return;
    }
    if (bound_ && bound_->version() != boundVersion_) {
        Bind(true);
        return;
    }
    // bindFailed_ stops a broken controller from being loaded and reported again on every call; a
    // new controller or a new id clears it.
    if (!bound_ && !bindFailed_ && (runtime_ || runtimeRaw_ || !controller.empty()))
        Bind(true);
}

// With `keepState` and an unchanged base controller, only the clips are bound again: parameters,
// current states and behaviour instances live on. Swapping one override set for another over the
// same base therefore continues in mid-animation.
void Animator::Bind(bool keepState) {
    const RuntimeAnimatorController* rc = runtime_ ? runtime_.get() : runtimeRaw_;
    // Recorded even if loading fails below, so EnsureBound does not take the same id for a change
    // next time.
    boundControllerId_ = controller.id();
    if (!rc && !controller.empty()) {
        std::string error;
        rc = controller.get(&error);
        if (!rc)
            Debug::EngineError(Who() + ": controller '" + controller.id() +
                               "' does not load, the animator stays "
                               "still: " +
                               error);
    }
    // The state machine always comes from the base controller; `rc` itself is kept for choosing
    // the clips.
    const AnimatorController* base = rc ? rc->baseController() : nullptr;
    if (rc && !base)
        Debug::EngineError(Who() +
                           ": the override controller has no base controller; the animator stays still");
    // Also reached when no controller is assigned at all, in which case nothing is logged. A null
    // base_ makes Evaluate return early.
    if (!base) {
        base_ = nullptr;
        bound_ = nullptr;
        bindFailed_ = true;
        layers_.clear();
        params_.clear();
        return;
    }
    bindFailed_ = false;
    if (!keepState || base != base_) {
        base_ = base;
        params_.assign(base->parameters.size(), {});
        layers_.clear();
        layers_.resize(base->layers.size());
        for (std::size_t l = 0; l < base->layers.size(); ++l) {
            auto& L = layers_[l];
            const auto& def = base->layers[l];
            L.states.resize(def.states.size());
            L.machineBehaviours.resize(def.machines.size());
            // Behaviour instances are created per animator, so data they hold is not shared
            // between objects using the same controller. Entries without a factory, or whose
            // factory returns null, are skipped.
            for (std::size_t m = 0; m < def.machines.size(); ++m)
                for (const auto& b : def.machines[m].behaviours)
                    if (b.create)
                        if (auto instance = b.create())
                            L.machineBehaviours[m].push_back(std::move(instance));
            for (std::size_t s = 0; s < def.states.size(); ++s)
                for (const auto& b : def.states[s].behaviours) {
                    if (!b.create)
                        continue;
                    if (auto instance = b.create())
                        L.states[s].behaviours.push_back(std::move(instance));
                }
        }
        // Needs params_ and layers_ at their final sizes, since it fills them by index.
        ResetToDefaults();
    }
    // Must be set before BindClips, which asks bound_ for each state's clip.
    bound_ = rc;
    boundVersion_ = rc->version();
    BindClips();
}

// Puts parameters, states and weights back to the controller's values. No exit callbacks are made,
// and transforms keep their pose until the next evaluation writes them.
void Animator::ResetToDefaults() {
    if (!base_)
        return;
    for (std::size_t i = 0; i < base_->parameters.size(); ++i) {
        const auto& p = base_->parameters[i];
        params_[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        auto& L = layers_[l];
        const auto& def = base_->layers[l];
        L.current = {};
        L.current.state = def.defaultState;
        L.next = {};
        L.transitionElapsed = 0;
        L.transitionDuration = 0;
        // Layer 0 has full weight whatever its definition says, because it is the ground the other
        // layers blend onto.
        L.weight = l == 0 ? 1.0f : def.defaultWeight;
        L.pendingPlay = -1;
    }
}

// Gives every distinct bone path one slot, shared by all layers and states, so poses can be
// blended slot by slot. If one clip uses "Hips" and another "Hips" and "Spine", their curves map
// to slots 0 and 0, 1.
void Animator::BindClips() {
    bones_.clear();
    bonePaths_.clear();
    auto slotOf = [this](const std::string& path) {
        for (std::size_t i = 0; i < bonePaths_.size(); ++i)
            if (bonePaths_[i] == path)
                return static_cast<int>(i);
        Transform* t = path.empty() ? &transform() : transform().Find(path);
        if (!t)
            WarnOnce(Who() + ": no bone '" + path + "' below the animator; its curves are ignored");
        // A bone that was not found still takes a slot, holding null. Later curves with that path
        // reuse it without another search, and the lists stay parallel.
        bonePaths_.push_back(path);
        bones_.emplace_back(t);
        return static_cast<int>(bonePaths_.size()) - 1;
    };
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const auto& def = base_->layers[l];
        for (std::size_t s = 0; s < def.states.size(); ++s) {
            StateBinding& b = layers_[l].states[s];
            // Resolve lets an override set substitute its own clip for the one named by the state.
            b.clip = def.states[s].clip ? bound_->Resolve(def.states[s].clip) : nullptr;
            b.curveBone.clear();
            std::string error;
            if (b.clip && !b.clip->Validate(&error)) {
                // Clips built in code skip the loader's checks; a NaN must not reach the transforms.
                if (std::find(warned_.begin(), warned_.end(), error) == warned_.end()) {
                    warned_.push_back(error);
                    Debug::EngineError(Who() + ": state '" + def.states[s].name +
                                       "' does not play: " + error);
                }
                // From here on the state behaves like one without a clip: it lasts 1 second and
                // moves no bones, but its transitions still work.
                b.clip = nullptr;
            }
            if (!b.clip)
                continue;
            // curveBone[c] belongs to curves[c]; SampleState depends on this match, so the clip's
            // curves must not be added, removed or reordered without binding again.
            for (const auto& curve : b.clip->curves)
                b.curveBone.push_back(slotOf(curve.path));
        }
    }
    const std::size_t n = bones_.size();
    bindPose_.assign(n, {});
    // The rest pose is whatever the transforms hold at the moment of binding. Blends start from
    // it, or fade to it, where one side lacks a channel.
    for (std::size_t i = 0; i < n; ++i)
        if (Transform* t = bones_[i].get())
            bindPose_[i] = {t->localPosition(), t->localRotation(), t->localScale(), 0};
    result_.assign(n, {});
    layerPose_.assign(n, {});
    nextPose_.assign(n, {});
}

// ---- lifecycle -------------------------------------------------------------------------------

void Animator::OnEnable() {
    // Registration is attempted only when not yet done, so the subsystem is not given the same
    // animator twice.
    if (!registered_) {
        if (AnimatorSubsystem* s = AnimatorSubsystem::CurrentOrNull()) {
            s->Add(this);
            registered_ = true;
        } else {
            WarnOnce(Who() + ": no animation subsystem is running; the animator does not update");
        }
    }
    // An animator enabled again after being disabled starts from its defaults. The reset does
    // nothing while no controller is bound, and a new base bound just after it resets by itself.
    if (restartOnEnable_) {
        restartOnEnable_ = false;
        ResetToDefaults();
    }
    EnsureBound();
}

// OnDestroy calls this as well, possibly for the second time; clearing registered_ makes the
// repeat harmless.
void Animator::OnDisable() {
    if (registered_)
        if (AnimatorSubsystem* s = AnimatorSubsystem::CurrentOrNull())
            s->Remove(this);
    registered_ = false;
    restartOnEnable_ = true;
}

void Animator::OnDestroy() {
    OnDisable();
}

// ---- parameters ------------------------------------------------------------------------------

int Animator::Param(int id, std::string_view name, AnimatorControllerParameterType type,
                    const char* op) const {
    // Turns an id into an index into params_, or warns once and gives -1. Calls made by hash pass
    // an empty name, and the message then shows the number, as in "#123".
    auto label = [&] { return name.empty() ? "#" + std::to_string(id) : "'" + std::string(name) + "'"; };
    if (!base_) {
        WarnOnce(Who() + ": " + op + "(" + label() + ") ignored: no controller is bound");
        return -1;
    }
    const int index = base_->FindParameter(id);
    if (index < 0) {
        WarnOnce(Who() + ": parameter " + label() + " does not exist");
        return -1;
    }
    const auto actual = base_->parameters[static_cast<std::size_t>(index)].type;
    // GetBool reads triggers too.
    const bool flagRead = type == AnimatorControllerParameterType::Bool &&
                          actual == AnimatorControllerParameterType::Trigger &&
                          std::string_view(op) == "GetBool";
    // Reading a trigger as a bool is the one mismatch allowed; SetBool on a trigger is refused.
    // `op` is wrapped in a string_view so that text is compared, not addresses.
    if (actual != type && !flagRead) {
        WarnOnce(Who() + ": " + op + "(" + label() + ") does not match the parameter's type");
        return -1;
    }
    return index;
}

// A set trigger stays set across updates until a transition uses it or it is reset.
void Animator::SetTriggerValue(int id, std::string_view name, bool value) {
    EnsureBound();
    const int i =
        Param(id, name, AnimatorControllerParameterType::Trigger, value ? "SetTrigger" : "ResetTrigger");
    if (i >= 0)
        params_[static_cast<std::size_t>(i)].b = value;
}
void Animator::SetBoolValue(int id, std::string_view name, bool value) {
    EnsureBound();
    const int i = Param(id, name, AnimatorControllerParameterType::Bool, "SetBool");
    if (i >= 0)
        params_[static_cast<std::size_t>(i)].b = value;
}
// The getters are const and cannot bind, so before the first binding they warn and return false or
// zero.
bool Animator::GetBoolValue(int id, std::string_view name) const {
    const int i = Param(id, name, AnimatorControllerParameterType::Bool, "GetBool");
    return i >= 0 && params_[static_cast<std::size_t>(i)].b;
}
void Animator::SetIntValue(int id, std::string_view name, int value) {
    EnsureBound();
    const int i = Param(id, name, AnimatorControllerParameterType::Int, "SetInteger");
    if (i >= 0)
        params_[static_cast<std::size_t>(i)].i = value;
}
int Animator::GetIntValue(int id, std::string_view name) const {
    const int i = Param(id, name, AnimatorControllerParameterType::Int, "GetInteger");
    return i >= 0 ? params_[static_cast<std::size_t>(i)].i : 0;
}
void Animator::SetFloatValue(int id, std::string_view name, float value) {
    EnsureBound();
    const int i = Param(id, name, AnimatorControllerParameterType::Float, "SetFloat");
    if (i < 0)
        return;
    // A NaN would make every Greater, Less and Equals condition false and NotEqual true, so the
    // previous value is kept instead.
    if (!std::isfinite(value)) {
        WarnOnce(Who() + ": SetFloat ignores a value that is not finite");
        return;
    }
    params_[static_cast<std::size_t>(i)].f = value;
}
float Animator::GetFloatValue(int id, std::string_view name) const {
    const int i = Param(id, name, AnimatorControllerParameterType::Float, "GetFloat");
    return i >= 0 ? params_[static_cast<std::size_t>(i)].f : 0.0f;
}

// ---- layers and states -----------------------------------------------------------------------

int Animator::layerCount() const {
    // Zero while no controller is bound, so the range checks of the other layer methods then
    // reject every index.
    return static_cast<int>(layers_.size());
}

std::string Animator::GetLayerName(int layerIndex) const {
    if (!base_ || layerIndex < 0 || layerIndex >= layerCount())
        return {};
    return base_->layers[static_cast<std::size_t>(layerIndex)].name;
}

void Animator::SetLayerWeight(int layerIndex, float weight) {
    EnsureBound();
    if (layerIndex < 0 || layerIndex >= layerCount()) {
        WarnOnce(Who() + ": SetLayerWeight on a layer that does not exist");
        return;
    }
    // The weight of layer 0 is fixed at 1, and a value that is not finite is dropped without a
    // warning.
    if (layerIndex == 0 || !std::isfinite(weight))
        return;
    layers_[static_cast<std::size_t>(layerIndex)].weight = std::clamp(weight, 0.0f, 1.0f);
}

float Animator::GetLayerWeight(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount())
        return 0;
    return layers_[static_cast<std::size_t>(layerIndex)].weight;
}

// Callers divide by this, so it must not be zero: clips with a length of 0 or less were rejected
// while binding, and a state without a clip counts as 1 second.
float Animator::StateLength(int layer, int state) const {
    const AnimationClip* clip =
        layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].clip;
    return clip ? clip->length : 1.0f;
}

bool Animator::StateLoops(int layer, int state) const {
    const auto& def = base_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
    // A negative value leaves the decision to the clip; otherwise 1 loops and 0 does not, whatever
    // the clip says.
    if (def.loop >= 0)
        return def.loop == 1;
    const AnimationClip* clip =
        layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)].clip;
    return clip && clip->loop;
}

AnimatorStateInfo Animator::Info(int layer, const PlayingState& s) const {
    AnimatorStateInfo info;
    if (!base_ || s.state < 0)
        return info;
    const auto& L = base_->layers[static_cast<std::size_t>(layer)];
    const auto& def = L.states[static_cast<std::size_t>(s.state)];
    info.name = def.name;
    info.layerName = L.name;
    info.shortNameHash = def.nameHash;
    info.length = StateLength(layer, s.state);
    // Keeps counting past 1, for states that do not loop too: 5 seconds into a 2-second clip gives
    // 2.5, the third pass at its middle.
    info.normalizedTime = s.time / info.length;
    info.speed = def.speed;
    info.loop = StateLoops(layer, s.state);
    return info;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount())
        return {};
    return Info(layerIndex, layers_[static_cast<std::size_t>(layerIndex)].current);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo(int layerIndex) const {
    if (layerIndex < 0 || layerIndex >= layerCount())
        return {};
    return Info(layerIndex, layers_[static_cast<std::size_t>(layerIndex)].next);
}

bool Animator::IsInTransition(int layerIndex) const {
    return layerIndex >= 0 && layerIndex < layerCount() &&
           layers_[static_cast<std::size_t>(layerIndex)].next.state >= 0;
}

// Only records the request; UpdateLayer makes the switch at the start of its next run. A negative
// `layer` takes the first layer that has the state, and a second Play before that run replaces the
// first.
void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    EnsureBound();
    if (!base_) {
        WarnOnce(Who() + ": Play ignored: no controller is bound");
        return;
    }
    for (int l = 0; l < layerCount(); ++l) {
        if (layer >= 0 && l != layer)
            continue;
        const int s = base_->layers[static_cast<std::size_t>(l)].FindState(stateName);
        if (s < 0)
            continue;
        auto& L = layers_[static_cast<std::size_t>(l)];
        L.pendingPlay = s;
        // Still a fraction of the state's length here: 0.5 in a 2-second state becomes 1 second
        // when the switch is made.
        L.pendingTime = std::isfinite(normalizedTime) ? std::max(0.0f, normalizedTime) : 0.0f;
        return;
    }
    WarnOnce(Who() + ": Play: no state '" + std::string(stateName) + "'");
}

// ---- state machine ---------------------------------------------------------------------------

bool Animator::ConditionsHold(const AnimatorStateTransition& t) const {
    // All conditions must hold, so a transition without any is always ready. Triggers are tested
    // like bools and are not cleared here, as another condition may still fail.
    for (const auto& c : t.conditions) {
        const auto& v = params_[static_cast<std::size_t>(c.parameter)];
        const auto type = base_->parameters[static_cast<std::size_t>(c.parameter)].type;
        const float n = type == AnimatorControllerParameterType::Int ? static_cast<float>(v.i) : v.f;
        bool ok = false;
        switch (c.mode) {
        case AnimatorConditionMode::If:
            ok = v.b;
            break;
        case AnimatorConditionMode::IfNot:
            ok = !v.b;
            break;
        case AnimatorConditionMode::Greater:
            ok = n > c.threshold;
            break;
        case AnimatorConditionMode::Less:
            ok = n < c.threshold;
            break;
        case AnimatorConditionMode::Equals:
            ok = n == c.threshold;
            break;
        case AnimatorConditionMode::NotEqual:
            ok = n != c.threshold;
            break;
        }
        if (!ok)
            return false;
    }
    return true;
}

// Clears only the triggers named by the transition being taken. Parameters are shared by the
// layers, which update in order, so a trigger used by layer 0 is already gone when layer 1 looks.
void Animator::ConsumeTriggers(const AnimatorStateTransition& t) {
    for (const auto& c : t.conditions)
        if (base_->parameters[static_cast<std::size_t>(c.parameter)].type ==
            AnimatorControllerParameterType::Trigger)
            params_[static_cast<std::size_t>(c.parameter)].b = false;
}

bool Animator::ExitTimeReached(const AnimatorStateTransition& t, int layer, float prevNorm,
                               float norm) const {
    if (!t.hasExitTime)
        return true;
    const int state = layers_[static_cast<std::size_t>(layer)].current.state;
    // A state that does not loop may leave at any update from the exit time on. A looping one with
    // an exit time of 1 or more gets a single chance, in the update that crosses it.
    if (!StateLoops(layer, state) || t.exitTime >= 1)
        return StateLoops(layer, state) ? prevNorm < t.exitTime && norm >= t.exitTime : norm >= t.exitTime;
    // A looping state passes exit times below 1 once per loop.
    const float k = std::floor(norm - t.exitTime);
    // t.exitTime + k is the latest pass of the exit time up to `norm`. With 0.75 and a step from
    // 1.7 to 1.8, k is 1 and 1.75 lies in the step; the next step, 1.8 to 1.9, finds 1.75 again
    // and refuses it.
    return k >= 0 && t.exitTime + k > prevNorm;
}

const AnimatorStateTransition* Animator::FindTransition(int layer, float prevNorm, float norm) const {
    const auto& def = base_->layers[static_cast<std::size_t>(layer)];
    const int cur = layers_[static_cast<std::size_t>(layer)].current.state;
    // Any-state transitions come before the state's own, and in both lists the first match wins,
    // so list order is priority. Exit times refer to the current state in both cases.
    for (const auto& t : def.anyStateTransitions) {
        if (t.destination == cur && !t.canTransitionToSelf)
            continue;
        if (ExitTimeReached(t, layer, prevNorm, norm) && ConditionsHold(t))
            return &t;
    }
    for (const auto& t : def.states[static_cast<std::size_t>(cur)].transitions)
        if (ExitTimeReached(t, layer, prevNorm, norm) && ConditionsHold(t))
            return &t;
    return nullptr;
}

void Animator::Call(int layer, const PlayingState& s, int which) {
    auto& behaviours =
        layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(s.state)].behaviours;
    if (behaviours.empty())
        return;
    // Taken once before the loop, so all behaviours of the state see the same values even if one
    // of them changes the animator.
    const AnimatorStateInfo info = Info(layer, s);
    Engine* engine = Engine::CurrentOrNull();
    for (auto& b : behaviours) {
        auto call = [&] {
            if (which == kEnter)
                b->OnStateEnter(*this, info, layer);
            else if (which == kUpdate)
                b->OnStateUpdate(*this, info, layer);
            else
                b->OnStateExit(*this, info, layer);
        };
        if (engine)
            engine->Guard(*this, "StateMachineBehaviour", call);
        else
            call();
    }
}

void Animator::CallMachine(int layer, int machine, bool enter) {
    auto& behaviours =
        layers_[static_cast<std::size_t>(layer)].machineBehaviours[static_cast<std::size_t>(machine)];
    const int hash =
        base_->layers[static_cast<std::size_t>(layer)].machines[static_cast<std::size_t>(machine)].nameHash;
    Engine* engine = Engine::CurrentOrNull();
    for (auto& b : behaviours) {
        auto call = [&] {
            if (enter)
                b->OnStateMachineEnter(*this, hash);
            else
                b->OnStateMachineExit(*this, hash);
        };
        if (engine)
            engine->Guard(*this, "StateMachineBehaviour", call);
        else
            call();
    }
}

// Gives the state to enter. When the target is a machine, its enter callbacks run first and its
// default state is used.
int Animator::EnterDestination(int layer, const AnimatorStateTransition& t) {
    if (t.destinationMachine < 0)
        return t.destination;
    CallMachine(layer, t.destinationMachine, true);
    return base_->layers[static_cast<std::size_t>(layer)]
        .machines[static_cast<std::size_t>(t.destinationMachine)]
        .defaultState;
}

int Animator::ResolveDestination(int layer, const AnimatorStateTransition& t, int from) {
    if (!t.toExit)
        return EnterDestination(layer, t);
    const auto& def = base_->layers[static_cast<std::size_t>(layer)];
    const int machine = def.states[static_cast<std::size_t>(from)].machine;
    if (machine < 0)
        return def.defaultState;
    // The exit callbacks run before the exit transitions are tested, so parameters they set
    // already count in the choice below. If no exit transition matches, the layer's default state
    // follows.
    CallMachine(layer, machine, false);
    for (const auto& exit : def.machines[static_cast<std::size_t>(machine)].exitTransitions)
        if (ConditionsHold(exit)) {
            ConsumeTriggers(exit);
            return EnterDestination(layer, exit);
        }
    return def.defaultState;
}

void Animator::Dispatch(const AnimationClip& clip, const AnimationEvent& ev) {
    AnimationEventArgs args;
    // The text members are views into the event, so a handler that wants to keep them must copy
    // them.
    args.functionName = ev.functionName;
    args.time = ev.time;
    args.floatParameter = ev.floatParameter;
    args.intParameter = ev.intParameter;
    args.stringParameter = ev.stringParameter;
    args.clip = &clip;
    // A handler may add components: walk a copy.
    eventTargets_.assign(gameObject().components().begin(), gameObject().components().end());
    Engine* engine = Engine::CurrentOrNull();
    bool handled = false;
    for (Component* c : eventTargets_) {
        auto* target = dynamic_cast<AnimationEventTarget*>(c);
        if (!target)
            continue;
        // The call stands on the left of `||`, so every target receives the event even after an
        // earlier one has handled it.
        auto call = [&] { handled = target->OnAnimationEvent(ev.functionName, args) || handled; };
        if (auto* b = dynamic_cast<Behaviour*>(c); b && engine)
            engine->Guard(*b, "OnAnimationEvent", call);
        else
            call();
    }
    // Remembering the event's address avoids building the message each time an unhandled event
    // fires.
    if (!handled && std::find(unhandled_.begin(), unhandled_.end(), &ev) == unhandled_.end()) {
        unhandled_.push_back(&ev);
        WarnOnce(Who() + ": no behaviour handles animation event '" + ev.functionName + "' of clip '" +
                 clip.name + "'");
    }
}

// Fires the events in the step from `from` to `to`, excluding the start and including the end, so
// an event on the border of two steps fires once. `inclusive` adds the start, without which an
// event at 0 would be missed on entering a state.
void Animator::FireEvents(const AnimationClip& clip, float length, bool loop, float from, float to,
                          bool inclusive) {
    auto inRange = [&](float at) { return (at > from || (inclusive && at == from)) && at <= to; };
    if (!loop) {
        for (const auto& ev : clip.events)
            if (inRange(ev.time))
                Dispatch(clip, ev);
        return;
    }
    // Unwrapped time: pass k plays clip time [0, length] at [k × length, (k + 1) × length].
    const int first = static_cast<int>(std::floor(from / length));
    // Example with length 2 and a step from 1.9 to 4.1: the passes are 0 to 2, an event at 0 fires
    // at 2 and 4, and one at 1 fires at 3. Beyond the cap, the events of later loops are dropped.
    const int last = std::min(static_cast<int>(std::floor(to / length)), first + kMaxEventPasses);
    for (int k = std::max(first, 0); k <= last; ++k)
        for (const auto& ev : clip.events)
            if (inRange(ev.time + static_cast<float>(k) * length))
                Dispatch(clip, ev);
}

void Animator::Advance(int layer, PlayingState& s, float deltaTime) {
    const auto& def =
        base_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(s.state)];
    const AnimationClip* clip =
        layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(s.state)].clip;
    const float from = s.time;
    // The time is not wrapped at the clip's end, because exit times and looped events need to know
    // how many passes have gone by. The animator's own speed is already part of deltaTime.
    s.time += deltaTime * def.speed;
    // True only for the first step after the state was entered, when events exactly at its start
    // time are still due.
    const bool inclusive = s.fresh;
    s.fresh = false;
    if (clip && !clip->events.empty())
        FireEvents(*clip, clip->length, StateLoops(layer, s.state), from, s.time, inclusive);
}

void Animator::UpdateLayer(int layer, float deltaTime) {
    auto& L = layers_[static_cast<std::size_t>(layer)];
    // Play cuts straight to the new state and drops a running cross-fade. The request is cleared
    // before the callbacks, so a Play made by one of them is kept for the next update.
    if (L.pendingPlay >= 0) {
        const PlayingState oldCur = L.current, oldNext = L.next;
        L.current = {};
        L.current.state = L.pendingPlay;
        L.current.time = L.pendingTime * StateLength(layer, L.pendingPlay);
        L.next = {};
        L.pendingPlay = -1;
        // A state gets an exit call only if it was entered, so Play before the first update does
        // not produce an exit without an enter.
        if (oldNext.state >= 0 && oldNext.entered)
            Call(layer, oldNext, kExit);
        if (oldCur.entered)
            Call(layer, oldCur, kExit);
    }
    const bool curFirst = !L.current.entered;
    // `entered` is set before the callback so the call is made once. curFirst then holds back the
    // update callback for the rest of this run, since a newly entered state gets only its enter
    // call.
    if (curFirst) {
        L.current.entered = true;
        Call(layer, L.current, kEnter);
    }
    const float length = StateLength(layer, L.current.state);
    // Has to be read before Advance; together with `norm` it spans this step for the exit-time
    // tests.
    const float prevNorm = L.current.time / length;
    Advance(layer, L.current, deltaTime);
    const float norm = L.current.time / length;

    // During a cross-fade both states keep playing and no new transition is looked for, not even
    // in the update that completes it.
    if (L.next.state >= 0) {
        Advance(layer, L.next, deltaTime);
        L.transitionElapsed += deltaTime;
        if (L.transitionElapsed >= L.transitionDuration) {
            // Copied because L.current is overwritten before the old state's exit callback needs
            // it.
            const PlayingState old = L.current;
            L.current = L.next;
            L.next = {};
            L.next.state = -1;
            Call(layer, L.current, kUpdate);
            Call(layer, old, kExit);
        } else {
            if (!curFirst)
                Call(layer, L.current, kUpdate);
            Call(layer, L.next, kUpdate);
        }
        return;
    }

    const AnimatorStateTransition* t = FindTransition(layer, prevNorm, norm);
    if (!t) {
        if (!curFirst)
            Call(layer, L.current, kUpdate);
        return;
    }
    // Cleared before the destination is resolved, so an exit transition waiting for the same
    // trigger does not see it as set, and a trigger set by a machine callback survives.
    ConsumeTriggers(*t);
    PlayingState dest;
    dest.state = ResolveDestination(layer, *t, L.current.state);
    // The offset is a fraction of the destination's length: 0.25 into a 2-second state starts at
    // 0.5 seconds.
    dest.time = t->offset * StateLength(layer, dest.state);
    dest.entered = true;
    // A duration that is not fixed is a fraction of the source state's length, so 0.25 of a
    // 2-second state fades for 0.5 seconds.
    const float duration = t->fixedDuration ? t->duration : t->duration * length;
    // An immediate cut. The enter call comes before the old state's exit call, and the new state
    // first advances in the next update.
    if (duration <= 0) {
        const PlayingState old = L.current;
        L.current = dest;
        Call(layer, L.current, kEnter);
        Call(layer, old, kExit);
        return;
    }
    L.next = dest;
    L.transitionElapsed = 0;
    L.transitionDuration = duration;
    if (!curFirst)
        Call(layer, L.current, kUpdate);
    Call(layer, L.next, kEnter);
}

// ---- pose ------------------------------------------------------------------------------------

void Animator::SampleState(int layer, const PlayingState& s, std::vector<BonePose>& out) const {
    // Clearing the masks is enough to empty the pose. A state without a clip leaves it empty and
    // thus affects no bone.
    for (auto& p : out)
        p.mask = 0;
    const StateBinding& b =
        layers_[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(s.state)];
    if (!b.clip)
        return;
    const float length = b.clip->length;
    float t = s.time;
    if (StateLoops(layer, s.state)) {
        // fmod keeps the sign of the time, so with length 2 a time of 5.5 gives 1.5, while -0.5
        // stays negative and needs one length added to become 1.5.
        t = std::fmod(t, length);
        if (t < 0)
            t += length;
    } else {
        t = std::clamp(t, 0.0f, length);
    }
    for (std::size_t c = 0; c < b.clip->curves.size(); ++c) {
        const int bone = b.curveBone[c];
        if (bone < 0)
            continue;
        const BoneCurve& curve = b.clip->curves[c];
        BonePose& p = out[static_cast<std::size_t>(bone)];
        if (AnimationClip::Sample(curve.position, t, p.position))
            p.mask |= kPos;
        if (AnimationClip::Sample(curve.rotation, t, p.rotation))
            p.mask |= kRot;
        if (AnimationClip::Sample(curve.scale, t, p.scale))
            p.mask |= kScale;
    }
}

namespace {

// Blends `b` into `a` by w, channel by channel, where `b` has the channel; where `a` lacks it
// the blend starts from `rest`. With `fade`, channels only `a` has also fade towards `rest`
// (a cross-fade leaves the source's bones); a layer leaves the layers below alone instead.
template <class P> void BlendInto(P& a, const P& b, const P& rest, float w, bool fade) {
    for (unsigned char ch : {kPos, kRot, kScale}) {
        const bool inA = a.mask & ch, inB = b.mask & ch;
        if (!inB && !(fade && inA))
            continue;
        // Needs `b` to have the channel. A channel only `a` has goes through the blend below even
        // at full weight and ends at `rest`.
        if (w >= 1 && inB) { // the common full-weight case: no slerp
            if (ch == kPos)
                a.position = b.position;
            else if (ch == kRot)
                a.rotation = b.rotation;
            else
                a.scale = b.scale;
            a.mask |= ch;
            continue;
        }
        // If `a` lacks the position, rest is 0 and `b` is 10, a weight of 0.25 gives 2.5.
        if (ch == kPos)
            a.position = Vector3::Lerp(inA ? a.position : rest.position, inB ? b.position : rest.position, w);
        else if (ch == kRot)
            a.rotation =
                Quaternion::Slerp(inA ? a.rotation : rest.rotation, inB ? b.rotation : rest.rotation, w);
        else
            a.scale = Vector3::Lerp(inA ? a.scale : rest.scale, inB ? b.scale : rest.scale, w);
        a.mask |= ch;
    }
}

} // namespace

void Animator::WritePose() {
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const BonePose& p = result_[i];
        // Bones that no active clip animates are not written, so values set by other code stay.
        if (!p.mask)
            continue;
        Transform* t = bones_[i].get();
        if (!t)
            continue;
        if (p.mask & kPos)
            t->SetLocalPosition(p.position);
        if (p.mask & kRot)
            t->SetLocalRotation(p.rotation);
        if (p.mask & kScale)
            t->SetLocalScale(p.scale);
    }
}

float Animator::FrameDelta(float scaledDeltaTime, float unscaledDeltaTime) const {
    const float dt = updateMode == AnimatorUpdateMode::UnscaledTime ? unscaledDeltaTime : scaledDeltaTime;
    // A zero, negative or non-finite speed gives 0, which Evaluate treats as frozen, so the
    // animator's speed cannot play it backwards.
    return std::isfinite(speed) && speed > 0 ? dt * speed : 0.0f;
}

void Animator::Evaluate(float deltaTime) {
    // Written as a negated comparison so that a NaN also returns here.
    if (!(deltaTime > 0) || !std::isfinite(deltaTime))
        return; // frozen: no time, no transitions, no callbacks
    EnsureBound();
    if (!base_)
        return;
    inEvaluate_ = true;
    // All layers move before any is sampled, so the poses reflect every state change made in this
    // step.
    for (int l = 0; l < layerCount(); ++l)
        UpdateLayer(l, deltaTime);

    for (auto& p : result_)
        p.mask = 0;
    for (int l = 0; l < layerCount(); ++l) {
        const auto& L = layers_[static_cast<std::size_t>(l)];
        const float weight = l == 0 ? 1.0f : L.weight;
        // A layer at zero weight was still advanced above, so it is at the right time when its
        // weight is raised.
        if (weight <= 0)
            continue;
        SampleState(l, L.current, layerPose_);
        if (L.next.state >= 0) {
            SampleState(l, L.next, nextPose_);
            // Share of the cross-fade that has passed: 0.1 of 0.4 seconds gives 0.25.
            const float f = L.transitionDuration > 0
                                ? std::clamp(L.transitionElapsed / L.transitionDuration, 0.0f, 1.0f)
                                : 1.0f;
            for (std::size_t i = 0; i < layerPose_.size(); ++i)
                BlendInto(layerPose_[i], nextPose_[i], bindPose_[i], f, true);
        }
        // Upper layers change only the channels they animate, in proportion to their weight; the
        // rest of the pose below shows through.
        for (std::size_t i = 0; i < result_.size(); ++i)
            BlendInto(result_[i], layerPose_[i], bindPose_[i], weight, false);
    }
    WritePose();
    inEvaluate_ = false;
    // Handles a controller change still waiting after the callbacks, without leaving it to the
    // next frame.
    if (rebindPending_)
        EnsureBound();
}

} // namespace engine
