#include "game/flow/states/GameActions.h"

#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/combat/CameraController.h"
#include "game/combat/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/ui/UiController.h"
#include "services/analytics/Analytics.h"

// The steps here are those the level flow depends on; the screens, hints, guns and rewards
// that the states also drive are called as they come in.

namespace {
GameManager& GM() {
    return *GameManager::Instance();
}

void PlayMusic(GameSound s) {
    if (SoundManager* sm = SoundManager::Instance())
        sm->PlaySound(s);
}
void StopMusic(GameSound s) {
    if (SoundManager* sm = SoundManager::Instance())
        sm->StopSound(s);
}

void ActivatePlayer(bool on) {
    if (PlayerController* pc = GM().PlayerController()) {
        pc->gameObject().SetActive(on);
        if (on)
            pc->SetEnabled(true);
    }
}

void LeavePlay() {
    GameManager& gm = GM();
    gm.IsStartGame = false;
    if (UiController* ui = gm.UiController())
        if (auto* scope = ui->UIScope.get())
            scope->SetActive(false);
    if (PlayerController* pc = gm.PlayerController())
        pc->Reset();
    gm.StopCountDown();
    StopMusic(GameSound::BGM);
}
} // namespace

void LobbyAction::OnEnter() {
    GameManager& gm = GM();
    if (CameraController* cam = gm.MainCamera())
        cam->ResetCamera();
    gm.IsLobbyState = true;
    gm.IsReplay = false;
    if (PlayerController* pc = gm.PlayerController())
        pc->SetTapAreaInteractive(false);
    PlayMusic(GameSound::Lobby);
}

void LobbyAction::OnExit() {
    GM().IsLobbyState = false;
    StopMusic(GameSound::Lobby);
}

void InGameAction::OnEnter() {
    GameManager& gm = GM();
    ActivatePlayer(true);
    gm.StartCountDown();
    PlayMusic(GameSound::BGM_BONUS_2);
    if (LevelManager* lm = gm.CurrentLevelManager())
        lm->StartLevel();
    if (PlayerController* pc = gm.PlayerController())
        pc->SetTapAreaInteractive(true);
}

void InGameAction::OnExit() {
    LeavePlay();
}

void EndgameAction::OnEnter() {
    GameManager& gm = GM();
    if (PlayerController* pc = gm.PlayerController())
        pc->gameObject().SetActive(false);
    int gold = 0;
    LevelManager* lm = gm.CurrentLevelManager();
    if (lm && lm->Result == LevelResult::Win) {
        if (PlayerDataManager* data = gm.PlayerDataManager()) {
            gold = data->GetCoinOffSet() + 500;
            data->SetCoinOffSet(data->GetCoinOffSet() + 50);
        }
    }
    ProcessWinLose(gold);
}

void EndgameAction::ProcessWinLose(int gold) {
    GameManager& gm = GM();
    LevelManager* lm = gm.CurrentLevelManager();
    UiController* ui = gm.UiController();
    if (!lm)
        return;
    if (lm->Result == LevelResult::Lose) {
        if (ui)
            ui->OpenUiLose();
        Analytics::LogEndGameLose(gm.DataLevel().level);
    } else if (lm->Result == LevelResult::Win) {
        if (ui)
            ui->OpenUiWin(gold);
        Analytics::LogEndGameWin(gm.DataLevel().level);
    }
}

void EndgameAction::OnExit() {
    StopMusic(GameSound::BGM);
}

void ReviveAction::OnEnter() {
    GameManager& gm = GM();
    gm.StartCountDown();
    PlayMusic(GameSound::BGM_BONUS_2);
    gm.IsStartGame = true;
    ActivatePlayer(true);
    if (PlayerController* pc = gm.PlayerController())
        pc->LoadGun();
}

void ReviveAction::OnExit() {
    LeavePlay();
}
