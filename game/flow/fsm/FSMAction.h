#pragma once

#include <string>

namespace Common::FSM {

class FSMState;

// One piece of a state's behaviour. Actions are made and kept alive by whoever builds the
// machine; states only refer to them.
class FSMAction {
public:
    explicit FSMAction(FSMState* owner) : owner(owner) {}
    virtual ~FSMAction() = default;
    FSMAction(const FSMAction&) = delete;
    FSMAction& operator=(const FSMAction&) = delete;

    FSMState* GetOwner() const { return owner; }

    virtual void OnEnter() {}
    virtual void OnTick() {}
    virtual void OnLateTick() {}
    virtual void OnFixedTick() {}
    virtual void OnExit() {}

    // The dynamic type's name, as engine objects print themselves in diagnostics.
    virtual std::string ToString() const;

private:
    FSMState* owner;
};

} // namespace Common::FSM
