/*
 * Builds the game's state machine and turns GameState values into state changes. The constructor
 * makes the four states, then one action per state, then attaches each action to its state. After
 * that, ChangeState picks the state object to enter.
 */
#include "game/flow/states/GameFSM.h"

GameFSM::GameFSM(GameManager* gameController) : Common::FSM::FSM("Game FSM") {
    lobbyGameState = AddState(static_cast<int32_t>(GameState::LOBBY));
    inGameState = AddState(static_cast<int32_t>(GameState::IN_GAME));
    endGameState = AddState(static_cast<int32_t>(GameState::END_GAME));
    reviveGameState = AddState(static_cast<int32_t>(GameState::REVIVE));

    lobbyGameAction = std::make_unique<LobbyAction>(gameController, lobbyGameState);
    inGameAction = std::make_unique<InGameAction>(gameController, inGameState);
    endGameAction = std::make_unique<EndgameAction>(gameController, endGameState);
    reviveGameAction = std::make_unique<ReviveAction>(gameController, reviveGameState);

    // The states get raw pointers while the unique_ptr members keep ownership, so the actions last
    // as long as this object.
    lobbyGameState->AddAction(lobbyGameAction.get());
    inGameState->AddAction(inGameAction.get());
    endGameState->AddAction(endGameAction.get());
    reviveGameState->AddAction(reviveGameAction.get());
}

// A value outside the four enumerators matches no case and leaves the current state alone.
void GameFSM::ChangeState(GameState state) {
    switch (state) {
    case GameState::LOBBY:
        ChangeToState(lobbyGameState);
        break;
    case GameState::REVIVE:
        ChangeToState(reviveGameState);
        break;
    case GameState::IN_GAME:
        ChangeToState(inGameState);
        break;
    case GameState::END_GAME:
        ChangeToState(endGameState);
        break;
    }
}

int GameFSM::CurrentStateId() const {
    // -1 cannot clash with a real id, since GameState runs from 0 to 3.
    return HasCurrentState() ? GetCurrentState() : -1;
}
