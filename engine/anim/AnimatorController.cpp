/*
 * Builds an animator controller from JSON in which transitions, conditions and default states
 * refer to others by name, and stores those references as indices. FromJson drives the work:
 * parameters come first, then for each layer its states and sub-state machines, and after those
 * the transitions and default states that point at them. The Read helpers fill one object each and
 * return false once a fatal fault is in the report, which makes FromJson drop the half-built
 * controller and return null. Clips are loaded through the asset database on the way, and state
 * behaviours become factories that create configured instances later. The Find methods do the name
 * lookups, for the reader as well as for code that builds a controller by hand.
 */
#include "engine/anim/AnimatorController.h"

#include "engine/anim/AnimJson.h"
#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/content/AssetDatabase.h"
#include "engine/content/FieldReading.h"

namespace engine {

namespace {

using nlohmann::json;

// Writes the position of the matched name to `out`. Callers cast that number to an enum, so
// `names` must be listed in the enum's order from 0: with {"Float", "Int", "Bool", "Trigger"},
// "Bool" gives 2. The match is case-sensitive, and `out` is left alone on failure.
bool ReadEnumName(AnimJson& in, const json& j, const std::string& path,
                  std::initializer_list<const char*> names, int& out) {
    std::string s;
    if (!in.String(j, path, s))
        return false;
    int i = 0;
    std::string list;
    for (const char* n : names) {
        if (s == n) {
            out = i;
            return true;
        }
        // The names passed so far are collected here, so when none matches the fault can quote the
        // full list.
        list += (list.empty() ? "" : ", ") + std::string(n);
        ++i;
    }
    return in.Fail(path, "'" + s + "' is not one of " + list);
}

// Where a transition is listed, which changes its rules: canTransitionToSelf is read for AnyState
// alone, and MachineExit may have neither an exit time nor conditions, while the other two need at
// least one of them.
enum class TransitionKind { State, AnyState, MachineExit };

// Resolves the names in one transition to indices, so `c` must already hold the parameters and
// `layer` all its states and machines. On failure `t` may be partly filled and has to be thrown
// away.
bool ReadTransition(AnimJson& in, const json& tj, const std::string& path, const AnimatorController& c,
                    const AnimatorControllerLayer& layer, TransitionKind kind, bool exitAllowed,
                    AnimatorStateTransition& t) {
    const bool anyState = kind == TransitionKind::AnyState;
    if (!in.Object(tj, path))
        return false;
    in.WarnUnknown(tj, path,
                   {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "fixedDuration",
                    "offset", "canTransitionToSelf"});
    std::string to;
    auto toIt = tj.find("to");
    if (toIt == tj.end())
        return in.Fail(path, "a transition needs a destination \"to\"");
    if (!in.String(*toIt, path + ".to", to))
        return false;
    // "Exit" is tested before any lookup, so as a destination it means leaving the machine even if
    // a state has that name. The caller sets `exitAllowed` just for states that belong to a
    // sub-state machine.
    if (to == "Exit") {
        if (!exitAllowed)
            return in.Fail(path + ".to", "only states inside a sub-state machine can go to Exit");
        t.toExit = true;
    } else {
        // States are searched first, then machines. A layer refuses a name used twice across both,
        // so the order cannot change which one is meant. A machine is kept as a machine index, not
        // replaced by its default state here, since that default is settled later.
        t.destination = layer.FindState(to);
        if (t.destination < 0)
            t.destinationMachine = layer.FindMachine(to);
        if (t.destination < 0 && t.destinationMachine < 0)
            return in.Fail(path + ".to", "no state '" + to + "' in layer '" + layer.name + "'");
    }
    // Members missing from the file keep the values AnimatorStateTransition starts with.
    if (!in.Optional(tj, "hasExitTime", path, t.hasExitTime, &AnimJson::Bool) ||
        !in.Optional(tj, "exitTime", path, t.exitTime, &AnimJson::Number) ||
        !in.Optional(tj, "duration", path, t.duration, &AnimJson::Number) ||
        !in.Optional(tj, "fixedDuration", path, t.fixedDuration, &AnimJson::Bool) ||
        !in.Optional(tj, "offset", path, t.offset, &AnimJson::Number))
        return false;
    if (anyState) {
        if (!in.Optional(tj, "canTransitionToSelf", path, t.canTransitionToSelf, &AnimJson::Bool))
            return false;
    } else if (tj.contains("canTransitionToSelf")) {
        // A misplaced canTransitionToSelf has no effect, so it is worth a warning but does not
        // stop the load.
        in.Warn(path + ".canTransitionToSelf", "only any-state transitions use this");
    }
    if (t.exitTime < 0)
        return in.Fail(path + ".exitTime", "the exit time cannot be negative");
    if (t.duration < 0)
        return in.Fail(path + ".duration", "the duration cannot be negative");
    // Both ends are allowed: 0 starts the destination at its beginning, 1 at its end.
    if (t.offset < 0 || t.offset > 1)
        return in.Fail(path + ".offset", "the offset is a normalised time from 0 to 1");
    if (auto conds = tj.find("conditions"); conds != tj.end()) {
        if (!in.Array(*conds, path + ".conditions"))
            return false;
        for (std::size_t i = 0; i < conds->size(); ++i) {
            const json& cj = (*conds)[i];
            const std::string cp = path + ".conditions[" + std::to_string(i) + "]";
            if (!in.Object(cj, cp))
                return false;
            in.WarnUnknown(cj, cp, {"parameter", "mode", "threshold"});
            std::string param;
            auto pIt = cj.find("parameter");
            if (pIt == cj.end())
                return in.Fail(cp, "a condition needs a \"parameter\"");
            if (!in.String(*pIt, cp + ".parameter", param))
                return false;
            AnimatorCondition cond;
            // The condition keeps the parameter's index, not its name or hash. The order of
            // `parameters` must therefore not change once conditions have been read.
            cond.parameter = c.FindParameter(Animator::StringToHash(param));
            if (cond.parameter < 0)
                return in.Fail(cp + ".parameter", "no parameter '" + param + "'");
            int mode = 0;
            auto mIt = cj.find("mode");
            if (mIt == cj.end())
                return in.Fail(cp, "a condition needs a \"mode\"");
            if (!ReadEnumName(in, *mIt, cp + ".mode",
                              {"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"}, mode))
                return false;
            // The cast takes the position in the list above as the enum value, so that list and
            // AnimatorConditionMode must be changed together.
            cond.mode = static_cast<AnimatorConditionMode>(mode);
            if (!in.Optional(cj, "threshold", cp, cond.threshold, &AnimJson::Number))
                return false;
            const auto type = c.parameters[static_cast<std::size_t>(cond.parameter)].type;
            // The parameter type and the mode must both be of the on/off sort or both numeric. A
            // Bool with Greater gives flag true and flagMode false and fails; a Float with If
            // gives false and true and fails as well; an Int with Equals gives false twice and
            // passes.
            const bool flag = type == AnimatorControllerParameterType::Bool ||
                              type == AnimatorControllerParameterType::Trigger;
            const bool flagMode =
                cond.mode == AnimatorConditionMode::If || cond.mode == AnimatorConditionMode::IfNot;
            if (flag != flagMode)
                return in.Fail(cp + ".mode",
                               flag ? "bool and trigger parameters take If or IfNot"
                                    : "number parameters take Greater, Less, Equals or NotEqual");
            t.conditions.push_back(cond);
        }
    }
    // Leaving a sub-state machine may be unconditional: the first such transition is the default.
    if (kind != TransitionKind::MachineExit && !t.hasExitTime && t.conditions.empty())
        return in.Fail(path, "a transition without exit time needs at least one condition");
    return true;
}

// A controller may have no parameters at all; a condition that names one then fails in
// ReadTransition. The index of a parameter is its position in the file when `c` starts out empty.
bool ReadParameters(AnimJson& in, const json& j, AnimatorController& c) {
    auto params = j.find("parameters");
    if (params == j.end())
        return true;
    if (!in.Array(*params, ".parameters"))
        return false;
    for (std::size_t i = 0; i < params->size(); ++i) {
        const json& pj = (*params)[i];
        const std::string path = ".parameters[" + std::to_string(i) + "]";
        if (!in.Object(pj, path))
            return false;
        in.WarnUnknown(pj, path, {"name", "type", "default"});
        std::string name;
        int type = 0;
        if (!pj.contains("name") || !in.String(pj["name"], path + ".name", name) || name.empty())
            return in.Fail(path + ".name", "a parameter needs a name");
        if (!pj.contains("type"))
            return in.Fail(path, "a parameter needs a type (Float, Int, Bool or Trigger)");
        if (!ReadEnumName(in, pj["type"], path + ".type", {"Float", "Int", "Bool", "Trigger"}, type))
            return false;
        // The check compares hashes, so two different names that share a hash are refused too.
        // Without it the second parameter could not be reached, because FindParameter stops at the
        // first match.
        if (c.FindParameter(Animator::StringToHash(name)) >= 0)
            return in.Fail(path + ".name", "parameter '" + name + "' is declared twice");
        const int index = c.AddParameter(name, static_cast<AnimatorControllerParameterType>(type));
        // This reference is good until the next AddParameter, which may move the vector's storage.
        auto& p = c.parameters[static_cast<std::size_t>(index)];
        if (auto d = pj.find("default"); d != pj.end()) {
            const std::string dp = path + ".default";
            // The declared type decides which default is read and how its JSON value is checked.
            // Triggers share defaultBool with bools, and the other default fields keep their
            // initial values.
            switch (p.type) {
            case AnimatorControllerParameterType::Float:
                if (!in.Number(*d, dp, p.defaultFloat))
                    return false;
                break;
            case AnimatorControllerParameterType::Int:
                if (!in.Int(*d, dp, p.defaultInt))
                    return false;
                break;
            case AnimatorControllerParameterType::Bool:
            case AnimatorControllerParameterType::Trigger:
                if (!in.Bool(*d, dp, p.defaultBool))
                    return false;
                break;
            }
        }
    }
    return true;
}

// A behaviour entry is its type name, or an object {"type": name, field: value, ...} setting
// the described fields of each instance. Values are checked here, once, on a probe instance.
bool ReadBehaviour(AnimJson& in, const json& bj, const std::string& bp, AssetDatabase& db,
                   const StateMachineBehaviourRegistry* behaviours, AnimatorStateBehaviourEntry& entry) {
    // Points at the string holding the type name: the entry itself in the short form, its "type"
    // member in the object form. An entry that is neither object nor string fails at the String
    // call below.
    const json* typeJson = &bj;
    if (bj.is_object()) {
        auto t = bj.find("type");
        if (t == bj.end())
            return in.Fail(bp, "a state behaviour object needs a \"type\"");
        typeJson = &*t;
    }
    if (!in.String(*typeJson, bp, entry.typeName))
        return false;
    // With no registry the type cannot be looked up, so the entry keeps its name but gets no
    // factory, and its field values are not checked. The controller still loads.
    if (!behaviours) {
        in.Warn(bp,
                "state behaviours are not registered with the loader: '" + entry.typeName + "' will not run");
        return true;
    }
    const StateMachineBehaviourType* type = behaviours->FindType(entry.typeName);
    if (!type)
        return in.Fail(bp, "no state behaviour type '" + entry.typeName + "' is registered");
    entry.create = type->create;
    // "type" is known to be present here, so a size of 1 means there are no field values and the
    // registry's own factory is enough.
    if (!bj.is_object() || bj.size() == 1)
        return true;
    // Shared, so that copies of the factory below use one list instead of copying the JSON values.
    // The FieldInfo pointers are used again whenever an instance is created, so the registered
    // type must live as long as the entry.
    auto values = std::make_shared<std::vector<std::pair<const FieldInfo*, json>>>();
    std::unique_ptr<StateMachineBehaviour> probe = type->create();
    const std::string owner = "state behaviour " + entry.typeName;
    for (auto it = bj.begin(); it != bj.end(); ++it) {
        if (it.key() == "type")
            continue;
        // A misspelt field costs a warning and is skipped, unlike an unknown type name, which
        // fails the load.
        const FieldInfo* field = type->FindField(it.key());
        if (!field) {
            in.Warn(bp + "." + it.key(), owner + " has no field '" + it.key() + "' (ignored)");
            continue;
        }
        ReadContext ctx;
        ctx.assets = &db;
        const std::string fieldPath = bp + "." + it.key();
        // The probe only serves to try the value. One that does not read is left out of the list,
        // so later instances keep their constructor's value for that field, and the loop carries
        // on with the next field.
        if (ReadContentField(*field, type->self(probe.get()), it.value(), ctx, in.report(),
                             {in.file(), fieldPath, owner}))
            values->emplace_back(field, it.value());
    }
    // Runs once per instance wanted: it creates the object, then applies the stored values to it,
    // so instances do not share state. For {"type": "A", "speed": 2} each new A has 2 read into
    // its speed field. The database is held as a plain pointer and must outlive the entry. Read
    // results are ignored because the same values already passed on the probe.
    entry.create = [create = type->create, self = type->self, values, database = &db] {
        std::unique_ptr<StateMachineBehaviour> b = create();
        for (const auto& [field, value] : *values) {
            ReadContext ctx;
            ctx.assets = database;
            field->read(self(b.get()), value, ctx);
        }
        return b;
    };
    return true;
}

// Serves both states and sub-state machines. A missing list is fine and leaves `out` as it was;
// entries are appended in file order, up to the first fatal fault.
bool ReadBehaviours(AnimJson& in, const json& owner, const std::string& path, AssetDatabase& db,
                    const StateMachineBehaviourRegistry* behaviours,
                    std::vector<AnimatorStateBehaviourEntry>& out) {
    if (auto bs = owner.find("behaviours"); bs != owner.end()) {
        if (!in.Array(*bs, path + ".behaviours"))
            return false;
        for (std::size_t i = 0; i < bs->size(); ++i) {
            AnimatorStateBehaviourEntry entry;
            if (!ReadBehaviour(in, (*bs)[i], path + ".behaviours[" + std::to_string(i) + "]", db, behaviours,
                               entry))
                return false;
            out.push_back(std::move(entry));
        }
    }
    return true;
}

// Reads all of a state except its transitions. Those are known here, so they raise no warning, but
// they have to wait until the layer's other states exist.
bool ReadState(AnimJson& in, const json& sj, const std::string& path, AssetDatabase& db,
               const StateMachineBehaviourRegistry* behaviours, AnimatorState& s) {
    if (!in.Object(sj, path))
        return false;
    in.WarnUnknown(sj, path, {"name", "clip", "speed", "loop", "behaviours", "transitions"});
    if (!sj.contains("name") || !in.String(sj["name"], path + ".name", s.name) || s.name.empty())
        return in.Fail(path + ".name", "a state needs a name");
    // Uses the same hash function as the Animator's callers, so a hash made from the name at run
    // time compares equal to this one.
    s.nameHash = Animator::StringToHash(s.name);
    if (!in.Optional(sj, "speed", path, s.speed, &AnimJson::Number))
        return false;
    if (s.speed < 0)
        return in.Fail(path + ".speed", "the speed cannot be negative");
    // Written just when the file has the member: true gives 1, false gives 0. Otherwise the field
    // keeps its initial value.
    if (auto l = sj.find("loop"); l != sj.end()) {
        bool loop = false;
        if (!in.Bool(*l, path + ".loop", loop))
            return false;
        s.loop = loop ? 1 : 0;
    }
    // A missing or null clip is allowed and leaves the state without one. A clip that is named but
    // does not load fails the whole controller, with the loader's own message added to the fault.
    if (auto clip = sj.find("clip"); clip != sj.end() && !clip->is_null()) {
        std::string id;
        if (!in.String(*clip, path + ".clip", id))
            return false;
        std::string error;
        s.clip = db.Load<AnimationClip>(id, &error);
        if (!s.clip)
            return in.Fail(path + ".clip", "clip '" + id + "' does not load: " + error);
    }
    return ReadBehaviours(in, sj, path, db, behaviours, s.behaviours);
    return true;
}

} // namespace

// Returns an index into the flat list that holds the layer's top states and those inside its
// machines. Callers that care where a state lives must check its `machine` as well. The comparison
// is exact, and -1 means not found.
int AnimatorControllerLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].name == stateName)
            return static_cast<int>(i);
    return -1;
}

int AnimatorControllerLayer::FindMachine(std::string_view machineName) const {
    for (std::size_t i = 0; i < machines.size(); ++i)
        if (machines[i].name == machineName)
            return static_cast<int>(i);
    return -1;
}

// Looks up by hash so that names and ids from Animator::StringToHash take the same path. The first
// match wins; -1 means there is none.
int AnimatorController::FindParameter(int nameHash) const {
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].nameHash == nameHash)
            return static_cast<int>(i);
    return -1;
}

// Appends without looking for duplicates, so a caller that needs unique names must try
// FindParameter first, as ReadParameters does. The new index is the old size: the third parameter
// added gets 2.
int AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter p;
    // The hash has to be taken before the next line moves the name away.
    p.nameHash = Animator::StringToHash(name);
    p.name = std::move(name);
    p.type = type;
    parameters.push_back(std::move(p));
    return static_cast<int>(parameters.size()) - 1;
}

// Returns a complete controller or null, with the reason for a null in `report`. A non-null result
// can still come with warnings. The first fatal fault found here ends the reading, so later ones
// in the same file do not show up until it is corrected.
std::unique_ptr<AnimatorController>
AnimatorController::FromJson(const json& j, const std::string& file, AssetDatabase& database,
                             const StateMachineBehaviourRegistry* behaviours, ContentReport& report) {
    AnimJson in(file, report);
    if (!in.Object(j, ""))
        return nullptr;
    in.WarnUnknown(j, "", {"parameters", "layers"});
    auto c = std::make_unique<AnimatorController>();
    if (!ReadParameters(in, j, *c))
        return nullptr;
    auto layers = j.find("layers");
    // A missing, wrongly typed or empty list gets the same message. Paths start with a dot because
    // the root object's path is the empty string.
    if (layers == j.end() || !layers->is_array() || layers->empty()) {
        in.Fail(".layers", "a controller needs at least one layer");
        return nullptr;
    }
    for (std::size_t li = 0; li < layers->size(); ++li) {
        const json& lj = (*layers)[li];
        const std::string lp = ".layers[" + std::to_string(li) + "]";
        if (!in.Object(lj, lp))
            return nullptr;
        in.WarnUnknown(lj, lp,
                       {"name", "weight", "blending", "defaultState", "states", "anyStateTransitions"});
        AnimatorControllerLayer layer;
        // The name used when the file gives none: "Base Layer" for the first, then "Layer 1",
        // "Layer 2" and so on.
        layer.name = li == 0 ? "Base Layer" : "Layer " + std::to_string(li);
        if (!in.Optional(lj, "name", lp, layer.name, &AnimJson::String) ||
            !in.Optional(lj, "weight", lp, layer.defaultWeight, &AnimJson::Number))
            return nullptr;
        if (layer.defaultWeight < 0 || layer.defaultWeight > 1) {
            in.Fail(lp + ".weight", "the weight must be between 0 and 1");
            return nullptr;
        }
        // Override is the one accepted mode, so the index is read just to check the name and is
        // not stored.
        if (auto b = lj.find("blending"); b != lj.end()) {
            int mode = 0;
            if (!ReadEnumName(in, *b, lp + ".blending", {"Override"}, mode))
                return nullptr;
        }
        auto states = lj.find("states");
        if (states == lj.end() || !states->is_array() || states->empty()) {
            in.Fail(lp + ".states", "a layer needs at least one state");
            return nullptr;
        }
        // Every state and machine first, so transitions may point at names listed later.
        struct Entry {
            // Points into `j`, so entries must not outlive this call. The path is kept beside it
            // for faults raised in the later transition pass.
            const json* j;
            std::string path;
        };
        // Runs parallel to `layer.states`: entry i is the JSON of state i. The transition pass
        // depends on this, so a state must be added to both lists in the same order.
        std::vector<Entry> entries;
        for (std::size_t si = 0; si < states->size(); ++si)
            entries.push_back({&(*states)[si], lp + ".states[" + std::to_string(si) + "]"});
        const json* machines = nullptr;
        if (auto m = lj.find("stateMachines"); m != lj.end()) {
            if (!in.Array(*m, lp + ".stateMachines"))
                return nullptr;
            machines = &*m;
        }
        // Adds one state, with `machine` as the index of its sub-state machine or -1 at the top of
        // the layer. Names must differ from those of machines too, because a transition's "to" may
        // mean either.
        auto addState = [&](const Entry& e, int machine) {
            AnimatorState s;
            if (!ReadState(in, *e.j, e.path, database, behaviours, s))
                return false;
            if (layer.FindState(s.name) >= 0 || layer.FindMachine(s.name) >= 0)
                return in.Fail(e.path + ".name", "'" + s.name + "' is declared twice");
            s.machine = machine;
            layer.states.push_back(std::move(s));
            return true;
        };
        for (const Entry& e : entries)
            if (!addState(e, -1))
                return nullptr;
        for (std::size_t mi = 0; machines && mi < machines->size(); ++mi) {
            const json& mj = (*machines)[mi];
            const std::string mp = lp + ".stateMachines[" + std::to_string(mi) + "]";
            if (!in.Object(mj, mp))
                return nullptr;
            in.WarnUnknown(mj, mp, {"name", "defaultState", "states", "behaviours", "transitions"});
            AnimatorStateMachine machine;
            if (!mj.contains("name") || !in.String(mj["name"], mp + ".name", machine.name) ||
                machine.name.empty()) {
                in.Fail(mp + ".name", "a sub-state machine needs a name");
                return nullptr;
            }
            if (layer.FindState(machine.name) >= 0 || layer.FindMachine(machine.name) >= 0) {
                in.Fail(mp + ".name", "'" + machine.name + "' is declared twice");
                return nullptr;
            }
            machine.nameHash = Animator::StringToHash(machine.name);
            if (!ReadBehaviours(in, mj, mp, database, behaviours, machine.behaviours))
                return nullptr;
            auto ms = mj.find("states");
            if (ms == mj.end() || !ms->is_array() || ms->empty()) {
                in.Fail(mp + ".states", "a sub-state machine needs at least one state");
                return nullptr;
            }
            // States of a machine sit next to each other in the flat list. With two top states and
            // a first machine of three, firstState is 2 and the machine owns 2, 3 and 4.
            const int firstState = static_cast<int>(layer.states.size());
            // The machine goes in before its states, so that addState also refuses a state named
            // after its own machine. One machine is added per pass, which keeps its index equal to
            // `mi`.
            layer.machines.push_back(std::move(machine));
            for (std::size_t si = 0; si < ms->size(); ++si) {
                Entry e{&(*ms)[si], mp + ".states[" + std::to_string(si) + "]"};
                if (!addState(e, static_cast<int>(mi)))
                    return nullptr;
                entries.push_back(e);
            }
            // The first state listed is the default unless a "defaultState" read further down
            // replaces it.
            layer.machines.back().defaultState = firstState;
        }
        // Second pass: all names in the layer are known now, so a transition can point forwards or
        // into another machine. A state without transitions is skipped.
        for (std::size_t si = 0; si < entries.size(); ++si) {
            const json& sj = *entries[si].j;
            auto ts = sj.find("transitions");
            if (ts == sj.end())
                continue;
            const std::string tp = entries[si].path + ".transitions";
            if (!in.Array(*ts, tp))
                return nullptr;
            for (std::size_t ti = 0; ti < ts->size(); ++ti) {
                AnimatorStateTransition t;
                if (!ReadTransition(in, (*ts)[ti], tp + "[" + std::to_string(ti) + "]", *c, layer,
                                    TransitionKind::State, layer.states[si].machine >= 0, t))
                    return nullptr;
                layer.states[si].transitions.push_back(std::move(t));
            }
        }
        // Sub-state machines are gone through again for what depends on names: the default state
        // and the transitions taken on leaving. These pass false for `exitAllowed`, so "Exit" is
        // refused as their destination.
        for (std::size_t mi = 0; machines && mi < machines->size(); ++mi) {
            const json& mj = (*machines)[mi];
            const std::string mp = lp + ".stateMachines[" + std::to_string(mi) + "]";
            AnimatorStateMachine& machine = layer.machines[mi];
            if (auto d = mj.find("defaultState"); d != mj.end()) {
                std::string name;
                if (!in.String(*d, mp + ".defaultState", name))
                    return nullptr;
                // FindState searches the whole layer, so finding the name is not enough: a state
                // at the top or in another machine is turned down here.
                const int st = layer.FindState(name);
                if (st < 0 || layer.states[static_cast<std::size_t>(st)].machine != static_cast<int>(mi)) {
                    in.Fail(mp + ".defaultState", "no state '" + name + "' in this sub-state machine");
                    return nullptr;
                }
                machine.defaultState = st;
            }
            if (auto ts = mj.find("transitions"); ts != mj.end()) {
                if (!in.Array(*ts, mp + ".transitions"))
                    return nullptr;
                for (std::size_t ti = 0; ti < ts->size(); ++ti) {
                    AnimatorStateTransition t;
                    const std::string tp = mp + ".transitions[" + std::to_string(ti) + "]";
                    if (!ReadTransition(in, (*ts)[ti], tp, *c, layer, TransitionKind::MachineExit, false, t))
                        return nullptr;
                    machine.exitTransitions.push_back(std::move(t));
                }
            }
        }
        // Any-state transitions belong to the layer, not to a state, and may lead to a state or a
        // machine. They cannot use "Exit", as there is no particular machine to leave.
        if (auto any = lj.find("anyStateTransitions"); any != lj.end()) {
            if (!in.Array(*any, lp + ".anyStateTransitions"))
                return nullptr;
            for (std::size_t ti = 0; ti < any->size(); ++ti) {
                AnimatorStateTransition t;
                if (!ReadTransition(in, (*any)[ti], lp + ".anyStateTransitions[" + std::to_string(ti) + "]",
                                    *c, layer, TransitionKind::AnyState, false, t))
                    return nullptr;
                layer.anyStateTransitions.push_back(std::move(t));
            }
        }
        if (auto d = lj.find("defaultState"); d != lj.end()) {
            std::string name;
            if (!in.String(*d, lp + ".defaultState", name))
                return nullptr;
            // The default of a layer must be a top state, so a name found inside a sub-state
            // machine is refused. Without the member the layer keeps its initial defaultState.
            layer.defaultState = layer.FindState(name);
            if (layer.defaultState < 0 ||
                layer.states[static_cast<std::size_t>(layer.defaultState)].machine >= 0) {
                in.Fail(lp + ".defaultState", "no state '" + name + "' at the top of this layer");
                return nullptr;
            }
        }
        // The layer joins the controller once it has been read in full. Its references are indices
        // within the layer, so moving it does not disturb them.
        c->layers.push_back(std::move(layer));
    }
    return c;
}

} // namespace engine
