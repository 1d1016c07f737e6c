/*
 * Does the entry and exit work of the lobby, in-game, end and revive states. Each action reaches
 * the player, UI, saved data and level through the game manager and tests most of them for null,
 * so a missing piece skips its step instead of stopping the transition. In-game and revive share
 * LeavePlay on exit. The level manager's Result decides what the end state pays and which screen
 * it opens, while the saved data carries rewards and trial items over to the next lobby.
 */
#include "game/flow/states/GameActions.h"

#include "engine/core/GameObject.h"
#include "game/audio/SoundManager.h"
#include "game/combat/cameras/CameraController.h"
#include "game/combat/guns/BaseGun.h"
#include "game/combat/player/PlayerController.h"
#include "game/data/PlayerDataManager.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/ui/UiController.h"
#include "services/analytics/Analytics.h"

namespace {

void PlayMusic(GameSound s) {
    if (SoundManager* sm = SoundManager::Instance())
        sm->PlayFxSound(s);
}
void StopMusic(GameSound s) {
    if (SoundManager* sm = SoundManager::Instance())
        sm->StopSound(s);
}

// Gives callers one pointer to test: null covers both a missing UI controller and an unset top
// bar.
UiTop* Top(GameManager& gm) {
    return gm.UiController() ? gm.UiController()->UiTop.get() : nullptr;
}

// Undoes the end state, which switches the player's object off. The object and the component are
// enabled separately, since either one being off would keep the player idle.
void ActivatePlayer(GameManager& gm) {
    if (PlayerController* pc = gm.PlayerController()) {
        pc->gameObject().SetActive(true);
        pc->SetEnabled(true);
    }
}

void PrepareSniper(GameManager& gm) {
    if (PlayerController* pc = gm.PlayerController(); pc && pc->SniperGun)
        pc->SniperGun->Preparing();
}

// Leaving play, from the in-game and revive states alike.
void LeavePlay(GameManager& gm) {
    gm.IsStartGame = false;
    if (UiController* ui = gm.UiController(); ui && ui->UIScope)
        ui->UIScope->Show(false, true);
    // Clears the player's state before the countdown stops, on every way out of play.
    if (PlayerController* pc = gm.PlayerController())
        pc->Reset();
    gm.StopCountDown();
    StopMusic(GameSound::BGM);
}

} // namespace

void LobbyAction::OnEnter() {
    GameManager& gm = *gameManager;
    PlayerDataManager* data = gm.PlayerDataManager();
    UiController* ui = gm.UiController();
    UiTop* top = Top(gm);
    const int level = gm.DataLevel().level;

    if (CameraController* cam = gm.MainCamera())
        cam->ResetCamera();
    gm.IsLobbyState = true;

    // Must run before IsReplay is cleared below, because a replay of the reward level must not
    // open the popup again.
    if (data && level == data->GetDestroyGunRewardCount() && !gm.IsReplay) {
        data->SetHasDestroyButtonShow(true);
        if (ui && ui->DestroyGunRewardPopup)
            ui->DestroyGunRewardPopup->Init();
    }
    gm.IsReplay = false;

    // One win from a reward: the player tries the coming item for the next level.
    if (data && data->GetProcessReceiveRewardEndGame() == 5) {
        // The saved index may lie outside the reward list, so it is checked before use; a bad
        // index just skips the trial.
        const DataRewardEndGame* rewards = data->DataRewardEndGame.get();
        const int index = data->GetCurrentIndexRewardEndGame();
        if (rewards && index >= 0 && index < static_cast<int>(rewards->Datas.size())) {
            const RewardEndGame& reward = rewards->Datas[index];
            // Only the player's own item is put aside: on a retry or a restart the item in hand
            // is already the trial one, and putting that aside would lose theirs on a decline.
            const int equipped = data->GetIdItem(reward.Type);
            // For example, with item 3 in hand and reward 7, item 3 is put aside and 7 equipped.
            // On a retry 7 is already in hand, so unless GetHasReward reports it for the player,
            // nothing is cached and 3 stays put aside.
            if (equipped != reward.Id || data->GetHasReward(reward.Type, equipped))
                data->SetCacheItem(reward.Type, equipped);
            data->SetIdItem(reward.Type, reward.Id);
        }
    }
    // Reads the flag after the reward block above may have set it, so a button earned on this
    // entry shows at once.
    if (data && data->GetHasDestroyButtonShow() && top)
        top->ShowDestroyButton(true);

    gm.ReturnPooledObjects();

    // Touches on the tap area stay off in the lobby; InGameAction turns them on again.
    if (PlayerController* pc = gm.PlayerController())
        pc->SetTapAreaReceivesTouches(false);
    if (top) {
        top->ShowReplayButton(false);
        top->ShowSettingButton(true);
    }
    // Only special guns are loaded here; InGameAction loads the Normal one. The check comes after
    // the trial item is written, so it reads the data as this entry leaves it.
    if (data && data->GetCurrentGun() != GunTypeName::Normal)
        if (PlayerController* pc = gm.PlayerController())
            pc->LoadGun();

    UiMainLobby* lobby = ui ? ui->UiMainLobby.get() : nullptr;
    // Level 1 shows the tutorial and levels above 2 do not. What remains, in practice level 2,
    // shows the upgrade hint with its first argument true, once: TutHand is saved so the next
    // visit skips it.
    if (level > 2) {
        if (lobby)
            lobby->ShowUpgradeReward(false, true);
    } else if (level == 1) {
        if (top)
            top->ShowTutUI(true);
        if (lobby)
            lobby->ShowUpgradeReward(false, true);
    } else if (data && !data->GetTutHand()) {
        if (lobby)
            lobby->ShowUpgradeReward(true, true);
        data->SetTutHand(true);
    }
    PlayMusic(GameSound::Lobby);
}

void LobbyAction::OnExit() {
    GameManager& gm = *gameManager;
    // Uses the same level test as OnEnter, so the tutorial is hidden only where it was shown.
    if (gm.DataLevel().level == 1)
        if (UiTop* top = Top(gm))
            top->ShowTutUI(false);
    gm.IsLobbyState = false;
    StopMusic(GameSound::Lobby);
}

void InGameAction::OnEnter() {
    GameManager& gm = *gameManager;
    UiTop* top = Top(gm);
    LevelManager* lm = gm.CurrentLevelManager();
    ActivatePlayer(gm);
    gm.StartCountDown();
    // A level with a warning shows the enemy popup in place of the info UI, and the replay button
    // is then left as the lobby set it, hidden.
    if (lm && lm->IsShowWarning) {
        if (top)
            top->ShowInfoUI(false);
        lm->ShowEnemyPopup();
    } else if (top) {
        top->ShowReplayButton(true);
    }
    PlayMusic(GameSound::BGM_BONUS_2);
    if (top)
        top->ShowSettingButton(false);
    // Starts the level only after the player is active, the countdown runs and any warning popup
    // is up.
    if (lm)
        lm->StartLevel();
    if (PlayerController* pc = gm.PlayerController())
        pc->SetTapAreaReceivesTouches(true);
    // The counterpart of the lobby's check: a special gun was loaded there, so only the Normal gun
    // is loaded now.
    if (PlayerDataManager* data = gm.PlayerDataManager();
        data && data->GetCurrentGun() == GunTypeName::Normal)
        if (PlayerController* pc = gm.PlayerController())
            pc->LoadGun();
    PrepareSniper(gm);
}

void InGameAction::OnExit() {
    LeavePlay(*gameManager);
}

void EndgameAction::OnEnter() {
    GameManager& gm = *gameManager;
    if (PlayerController* pc = gm.PlayerController())
        pc->gameObject().SetActive(false);
    if (UiTop* top = Top(gm))
        top->ShowDestroyButton(false);
    // Stays 0 unless the level was won, and is only passed on to the win screen here.
    int gold = 0;
    LevelManager* lm = gm.CurrentLevelManager();
    PlayerDataManager* data = gm.PlayerDataManager();
    if (lm && data && lm->Result == LevelResult::Win) {
        // The payout uses the offset before it grows. With an offset of 100 this win pays 600 and
        // stores 150, so the next one pays 650.
        gold = data->GetCoinOffSet() + 500;
        data->SetCoinOffSet(data->GetCoinOffSet() + 50);
    }
    ProcessWinLose(gold);
    // An undecided result has no sound of its own and is skipped.
    if (lm && lm->Result != LevelResult::NotDecided)
        if (SoundManager* sm = SoundManager::Instance())
            sm->PlayFxSound(lm->Result);
}

// Static, so it takes the manager from the singleton instead of the action's pointer; an instance
// must exist when it is called. An undecided result opens no screen and logs nothing.
void EndgameAction::ProcessWinLose(int gold) {
    GameManager& gm = *GameManager::Instance();
    LevelManager* lm = gm.CurrentLevelManager();
    UiController* ui = gm.UiController();
    PlayerDataManager* data = gm.PlayerDataManager();
    if (!lm)
        return;
    const int level = gm.DataLevel().level;
    if (lm->Result == LevelResult::Lose) {
        if (ui)
            ui->OpenUiLose();
        Analytics::LogEndGameLose(level);
    } else if (lm->Result == LevelResult::Win) {
        if (ui)
            ui->OpenUiWin(gold);
        // Winning the level that matches the stored count opens the gun reward after the win
        // screen and moves the count six levels on: a win at level 4 with count 4 makes the next
        // one 10.
        if (data && level == data->GetDestroyGunRewardCount()) {
            if (ui)
                ui->OpenDestroyGunReward();
            data->SetDestroyGunRewardCount(data->GetDestroyGunRewardCount() + 6);
        }
        Analytics::LogEndGameWin(level);
    }
}

void EndgameAction::OnExit() {
    StopMusic(GameSound::BGM);
}

void ReviveAction::OnEnter() {
    GameManager& gm = *gameManager;
    gm.StartCountDown();
    PlayMusic(GameSound::BGM_BONUS_2);
    gm.IsStartGame = true;
    if (PlayerDataManager* data = gm.PlayerDataManager(); data && data->GetHasDestroyButtonShow())
        if (UiTop* top = Top(gm))
            top->ShowDestroyButton(true);
    // The end state may have deactivated the player's object, so it is switched on before the gun
    // is loaded and the sniper prepared.
    ActivatePlayer(gm);
    // Loads the gun whatever its type, unlike the lobby and in-game entries, which each handle one
    // case.
    if (PlayerController* pc = gm.PlayerController())
        pc->LoadGun();
    PrepareSniper(gm);
}

void ReviveAction::OnExit() {
    LeavePlay(*gameManager);
}
