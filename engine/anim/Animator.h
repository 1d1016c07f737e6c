#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/content/AssetRef.h"
#include "engine/content/FieldsFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class AnimationClip;
struct AnimationEvent;
class AnimatorOverrideController;
class StateMachineBehaviour;

enum class AnimatorUpdateMode { Normal = 0, UnscaledTime = 1 };

// Plays a controller's layered state machines on the transforms below its object. Updated once
// per frame by the AnimatorSubsystem after routines and before LateUpdate, by Time.deltaTime
// × speed (unscaled delta in UnscaledTime mode). Disabling keeps the last pose; enabling again
// restarts every layer at its default state with default parameters.
class Animator : public Behaviour {
public:
    AssetRef<AnimatorController> controller;
    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool applyRootMotion = false; // root motion is not extracted: the root's curves pose it in place

    Animator();
    ~Animator() override;
    static void Describe(Fields<Animator>& f);

    static int StringToHash(std::string_view name);

    // Parameters by name or by StringToHash(name). An unknown name or a parameter of another
    // type is warned about (once per animator and message) and ignored; getters then return 0.
    void SetTrigger(std::string_view name) { SetTriggerValue(StringToHash(name), name, true); }
    void SetTrigger(int id) { SetTriggerValue(id, {}, true); }
    void ResetTrigger(std::string_view name) { SetTriggerValue(StringToHash(name), name, false); }
    void ResetTrigger(int id) { SetTriggerValue(id, {}, false); }
    void SetBool(std::string_view name, bool value) { SetBoolValue(StringToHash(name), name, value); }
    void SetBool(int id, bool value) { SetBoolValue(id, {}, value); }
    bool GetBool(std::string_view name) const { return GetBoolValue(StringToHash(name), name); }
    bool GetBool(int id) const { return GetBoolValue(id, {}); }
    void SetInteger(std::string_view name, int value) { SetIntValue(StringToHash(name), name, value); }
    void SetInteger(int id, int value) { SetIntValue(id, {}, value); }
    int GetInteger(std::string_view name) const { return GetIntValue(StringToHash(name), name); }
    int GetInteger(int id) const { return GetIntValue(id, {}); }
    void SetFloat(std::string_view name, float value) { SetFloatValue(StringToHash(name), name, value); }
    void SetFloat(int id, float value) { SetFloatValue(id, {}, value); }
    float GetFloat(std::string_view name) const { return GetFloatValue(StringToHash(name), name); }
    float GetFloat(int id) const { return GetFloatValue(id, {}); }

    // The playing state (the source while a cross-fade runs); empty info on a bad layer.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;
    // Jumps to a state on the next update (layer -1: the first layer that has it), cancelling a
    // cross-fade; events before `normalizedTime` do not fire.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);

    int layerCount() const;
    std::string GetLayerName(int layerIndex) const;
    void SetLayerWeight(int layerIndex, float weight);
    float GetLayerWeight(int layerIndex) const;

    // What plays: null falls back to the `controller` field. An override set over the same
    // base keeps the running state and parameters; another base restarts from the defaults.
    const RuntimeAnimatorController* runtimeAnimatorController() const;
    void SetRuntimeAnimatorController(std::shared_ptr<const RuntimeAnimatorController> value);
    // For assets owned by the database (not kept alive by the animator).
    void SetRuntimeAnimatorController(const RuntimeAnimatorController* asset);

    // True when a controller is bound and the animator will play.
    bool hasBoundController() const { return base_ != nullptr; }

    // One animator step by `deltaTime` seconds of animation time (already scaled by speed).
    void Evaluate(float deltaTime);
    // The delta this animator advances by in the current frame.
    float FrameDelta(float scaledDeltaTime, float unscaledDeltaTime) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct BonePose {
        Vector3 position;
        Quaternion rotation = Quaternion::identity();
        Vector3 scale{1, 1, 1};
        unsigned char mask = 0; // 1 position, 2 rotation, 4 scale
    };
    struct StateBinding {
        const AnimationClip* clip = nullptr;
        std::vector<int> curveBone; // bone slot per clip curve, -1 when missing
        std::vector<std::unique_ptr<StateMachineBehaviour>> behaviours;
    };
    struct PlayingState {
        int state = -1;
        float time = 0;    // state time in seconds
        bool fresh = true; // first advance includes its start time
        bool entered = false;
    };
    struct LayerRuntime {
        PlayingState current;
        PlayingState next; // state -1 when no cross-fade runs
        float transitionElapsed = 0;
        float transitionDuration = 0;
        float weight = 1;
        int pendingPlay = -1;
        float pendingTime = 0;
        std::vector<StateBinding> states;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> machineBehaviours;
    };
    struct ParameterValue {
        float f = 0;
        int i = 0;
        bool b = false;
    };

    void EnsureBound();
    void Bind(bool keepState);
    void BindClips();
    void ResetToDefaults();
    void WarnOnce(const std::string& message) const;
    int Param(int id, std::string_view name, AnimatorControllerParameterType type, const char* op) const;
    void SetTriggerValue(int id, std::string_view name, bool value);
    void SetBoolValue(int id, std::string_view name, bool value);
    bool GetBoolValue(int id, std::string_view name) const;
    void SetIntValue(int id, std::string_view name, int value);
    int GetIntValue(int id, std::string_view name) const;
    void SetFloatValue(int id, std::string_view name, float value);
    float GetFloatValue(int id, std::string_view name) const;
    std::string Who() const;
    bool ConditionsHold(const AnimatorStateTransition& t) const;
    void ConsumeTriggers(const AnimatorStateTransition& t);
    bool ExitTimeReached(const AnimatorStateTransition& t, int layer, float prevNorm, float norm) const;
    const AnimatorStateTransition* FindTransition(int layer, float prevNorm, float norm) const;
    float StateLength(int layer, int state) const;
    bool StateLoops(int layer, int state) const;
    AnimatorStateInfo Info(int layer, const PlayingState& s) const;
    void Advance(int layer, PlayingState& s, float deltaTime);
    void FireEvents(const AnimationClip& clip, float length, bool loop, float from, float to, bool inclusive);
    void Dispatch(const AnimationClip& clip, const AnimationEvent& ev);
    void Call(int layer, const PlayingState& s, int which);
    void CallMachine(int layer, int machine, bool enter);
    int ResolveDestination(int layer, const AnimatorStateTransition& t, int from);
    int EnterDestination(int layer, const AnimatorStateTransition& t);
    void UpdateLayer(int layer, float deltaTime);
    void SampleState(int layer, const PlayingState& s, std::vector<BonePose>& out) const;
    void WritePose();

    std::shared_ptr<const RuntimeAnimatorController> runtime_;
    const RuntimeAnimatorController* runtimeRaw_ = nullptr;
    const AnimatorController* base_ = nullptr;
    const RuntimeAnimatorController* bound_ = nullptr;
    unsigned boundVersion_ = 0;
    bool bindFailed_ = false;
    bool restartOnEnable_ = false;
    bool registered_ = false;
    bool inEvaluate_ = false;
    bool rebindPending_ = false;
    std::string boundControllerId_;

    std::vector<ParameterValue> params_;
    std::vector<LayerRuntime> layers_;
    std::vector<Ref<Transform>> bones_;
    std::vector<std::string> bonePaths_;
    std::vector<BonePose> bindPose_, result_, layerPose_, nextPose_;
    std::vector<Component*> eventTargets_; // scratch, reused by every event
    mutable std::vector<std::string> warned_;
    std::vector<const AnimationEvent*> unhandled_; // events already warned about (cheap to check)
};

} // namespace engine
