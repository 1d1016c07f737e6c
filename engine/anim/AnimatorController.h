#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/RuntimeAnimatorController.h"
#include "engine/anim/StateMachineBehaviourRegistry.h"
#include "engine/content/ContentReport.h"

namespace engine {

class AssetDatabase;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorControllerParameter {
    std::string name;
    int nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

struct AnimatorCondition {
    int parameter = -1; // index into parameters
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float threshold = 0;
};

struct AnimatorStateTransition {
    int destination = -1;        // state index in its layer
    int destinationMachine = -1; // or a sub-state machine, entered at its default state
    bool toExit = false;         // or the Exit node of the source's sub-state machine
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;               // normalised time of the source state
    float duration = 0;               // cross-fade length
    bool fixedDuration = true;        // seconds; otherwise a fraction of the source state's length
    float offset = 0;                 // normalised start time of the destination
    bool canTransitionToSelf = false; // any-state transitions only
};

struct AnimatorStateBehaviourEntry {
    std::string typeName;
    StateMachineBehaviourFactory create; // empty when the type was not known at load time
};

struct AnimatorState {
    std::string name;
    int nameHash = 0;
    const AnimationClip* clip = nullptr; // may be null: the state holds the pose still
    float speed = 1;
    int loop = -1;    // -1: the clip's own flag; 0 or 1 overrides it
    int machine = -1; // the sub-state machine holding it, -1 for the layer's own states
    std::vector<AnimatorStateTransition> transitions;
    std::vector<AnimatorStateBehaviourEntry> behaviours;
};

// A group of states with its own Entry (its default state) and Exit node. Leaving through Exit
// takes the first of `exitTransitions` whose conditions hold, else the layer's default state.
// One level deep: a sub-state machine holds states, not further machines.
struct AnimatorStateMachine {
    std::string name;
    int nameHash = 0;
    int defaultState = -1;
    std::vector<AnimatorStateBehaviourEntry> behaviours; // get OnStateMachineEnter/Exit
    std::vector<AnimatorStateTransition> exitTransitions;
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1; // layer 0 always plays at weight 1
    int defaultState = 0;
    std::vector<AnimatorState> states;
    std::vector<AnimatorStateTransition> anyStateTransitions;
    std::vector<AnimatorStateMachine> machines;

    int FindState(std::string_view stateName) const;
    int FindMachine(std::string_view machineName) const;
};

// Parameters and layered state machines, loaded from "<id>.controller.json" or built in code.
// Clips are referenced by asset id and live in the same database.
class AnimatorController : public RuntimeAnimatorController {
public:
    using AssetKind = AnimatorController;
    static constexpr const char* kSuffix = ".controller.json";

    std::vector<AnimatorControllerParameter> parameters;
    std::vector<AnimatorControllerLayer> layers;

    const AnimatorController* baseController() const override { return this; }
    const AnimationClip* Resolve(const AnimationClip* original) const override { return original; }

    // Index of a parameter by name hash, or -1.
    int FindParameter(int nameHash) const;
    // Adds a parameter in code; returns its index.
    int AddParameter(std::string name, AnimatorControllerParameterType type);

    // Reads a controller; clips load through `database`, behaviours resolve through `behaviours`
    // when given (unknown names are then faults). Null after fatal faults in `report`.
    static std::unique_ptr<AnimatorController> FromJson(const nlohmann::json& j, const std::string& file,
                                                        AssetDatabase& database,
                                                        const StateMachineBehaviourRegistry* behaviours,
                                                        ContentReport& report);
};

} // namespace engine
