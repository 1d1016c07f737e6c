#pragma once

#include <cstdint>
#include <map>
#include <vector>

namespace Common::FSM {

class FSM;
class FSMAction;

class FSMState {
public:
    FSMState(int32_t id, FSM* owner) : id(id), owner(owner) {}
    FSMState(const FSMState&) = delete;
    FSMState& operator=(const FSMState&) = delete;

    // The first mapping of an event wins; a second one is reported and dropped.
    void AddTransition(int32_t eventId, FSMState* destinationState);
    FSMState* GetTransition(int32_t eventId) const;

    // Non-owning: the caller keeps the action alive for as long as this state may run it.
    // A null action is reported and ignored.
    void AddAction(FSMAction* action);
    bool RemoveAction(FSMAction* action);
    const std::vector<FSMAction*>& GetActions() const { return actions; }

    void SendEvent(int32_t eventId);

    int32_t GetId() const { return id; }
    FSM* GetOwner() const { return owner; }

private:
    int32_t id;
    FSM* owner;
    std::map<int32_t, FSMState*> transitionMap;
    std::vector<FSMAction*> actions;
};

} // namespace Common::FSM
