#pragma once

#include "game/flow/fsm/FSMAction.h"

class GameManager;

// Each game state has one action that does its entry and exit work.
class GameAction : public Common::FSM::FSMAction {
public:
    GameAction(GameManager* gameManager, Common::FSM::FSMState* owner)
        : Common::FSM::FSMAction(owner), gameManager(gameManager) {}

protected:
    GameManager* gameManager;
};

class LobbyAction : public GameAction {
public:
    using GameAction::GameAction;
    void OnEnter() override;
    void OnExit() override;
};

class InGameAction : public GameAction {
public:
    using GameAction::GameAction;
    void OnEnter() override;
    void OnExit() override;
};

class EndgameAction : public GameAction {
public:
    using GameAction::GameAction;
    void OnEnter() override;
    void OnExit() override;
    // Opens the win or lose screen for the decided level.
    static void ProcessWinLose(int gold);
};

class ReviveAction : public GameAction {
public:
    using GameAction::GameAction;
    void OnEnter() override;
    void OnExit() override;
};
