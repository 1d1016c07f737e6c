#pragma once

#include <memory>

#include "game/flow/fsm/FSM.h"
#include "game/flow/states/GameActions.h"
#include "game/flow/states/GameState.h"

// The game's four states, built once; the game manager switches between them.
class GameFSM : public Common::FSM::FSM {
public:
    explicit GameFSM(GameManager* gameController);

    Common::FSM::FSMState* lobbyGameState;
    Common::FSM::FSMState* inGameState;
    Common::FSM::FSMState* endGameState;
    Common::FSM::FSMState* reviveGameState;

    void ChangeState(GameState state);
    // The current state's id, or -1 before the first change.
    int CurrentStateId() const;

private:
    std::unique_ptr<LobbyAction> lobbyGameAction;
    std::unique_ptr<InGameAction> inGameAction;
    std::unique_ptr<EndgameAction> endGameAction;
    std::unique_ptr<ReviveAction> reviveGameAction;
};
