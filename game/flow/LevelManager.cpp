#include "game/flow/LevelManager.h"

#include "engine/core/TextFormat.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "game/data/PlayerDataManager.h"
#include "game/enemies/BaseHostage.h"
#include "game/flow/GameManager.h"
#include "game/ui/UiController.h"

void LevelManager::SetUpLevel() {
    GameManager* gm = GameManager::Instance();
    if (!gm)
        return;
    _endGame = false;
    PlayerDataManager* data = gm->playerDataManager.get();
    const int level = gm->DataLevel().level;
    if (level < 20) {
        TimeLimit = data ? data->GetTime() : 60;
        if (level == 12 || level == 16)
            TimeLimit += (data && data->GetNextLevel()) ? 9 : 10;
    } else {
        TimeLimit = 20;
    }
    Result = LevelResult::NotDecided;
    LoadSkyboxFollowLevelTopic(skyboxTopic);
    if (::UiController* ui = gm->UiController(); ui && ui->UiMainLobby)
        if (engine::Button* play = ui->UiMainLobby->BtnPlay())
            play->gameObject().SetActive(true);
    _enemyDefaultAmount = EnemyAmount;
    _hostageDefaultAmount = HostageAmount;
    gm->OnLevelFinishedLoading(this);
}

void LevelManager::LoadSkyboxFollowLevelTopic(SkyboxTopic topic) {
    if (GameManager* gm = GameManager::Instance())
        gm->IsHalloweenTheme = topic == SkyboxTopic::Halloween;
}

void LevelManager::StartLevel() {
    if (GameManager* gm = GameManager::Instance())
        gm->IsStartGame = true;
}

void LevelManager::EndGame(LevelResult levelResult) {
    if (_endGame)
        return;
    Result = levelResult;
    _endGame = true;
    GameManager* gm = GameManager::Instance();
    if (gm)
        gm->DelayedEndgame(levelResult);
    if (levelResult == LevelResult::Win) {
        if (gm && gm->playerDataManager)
            gm->playerDataManager->SetNextLevel(true);
    } else if (levelResult == LevelResult::Lose) {
        engine::Time::SetTimeScale(1);
    }
}

void LevelManager::Revive() {
    Result = LevelResult::NotDecided;
    _endGame = false;
    for (auto& h : HostageInLevelList)
        if (BaseHostage* hostage = h.get())
            hostage->Revive();
    HostageAmount = _hostageDefaultAmount;
    UpdateInfoUI(InfoType::CASUALTY);
}

void LevelManager::UpdateInfoUI(InfoType infoType) {
    GameManager* gm = GameManager::Instance();
    UiTop* top = gm && gm->uiController ? gm->uiController->UiTop.get() : nullptr;
    if (!top)
        return;
    if (infoType == InfoType::KILL && EnemyAmount >= 0)
        top->SetInfoText(1, engine::Format("{0}/{1}", EnemyAmount, _enemyDefaultAmount));
    else if (infoType == InfoType::CASUALTY && HostageAmount >= 0)
        top->SetInfoText(2, engine::Format("{0}/{1}", HostageAmount, _hostageDefaultAmount));
}
