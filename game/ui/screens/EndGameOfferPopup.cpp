/*
 * Reveals the reward group with a sound a quarter of a second after the popup is enabled, and
 * gives subclasses the way back to the win screen and the test for a real departure.
 */
#include "game/ui/screens/EndGameOfferPopup.h"

#include "game/audio/SoundManager.h"
#include "game/ui/GameFlowApi.h"
#include "game/ui/UiController.h"
#include "services/ads/AdManager.h"

void EndGameOfferPopup::OnEnable() {
    StartRoutine(OpenReward());
}

engine::Routine EndGameOfferPopup::OpenReward() {
    co_await engine::RealSeconds{0.25f};
    ActiveReward();
}

void EndGameOfferPopup::ActiveReward() {
    if (objParentRewards)
        objParentRewards->SetActive(true);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundReward();
}

void EndGameOfferPopup::ShowWinScreen() {
    if (GameFlowApi* flow = GameFlowApi::Current())
        if (::UiController* ui = flow->UiController(); ui && ui->UiWin)
            ui->UiWin->Show(true, true);
}

// The advert manager is asked only when pausing; a resume returns false at once.
bool EndGameOfferPopup::LeftTheGame(bool paused) {
    return paused && !VantorTeam::Sdk::Services::Ads::AdManager::Instance().mediation.IsFullScreenShowing();
}
