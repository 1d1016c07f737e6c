#include "app/bot/BotScreens.h"

#include "app/GameRuntime.h"
#include "app/SceneObjects.h"
#include "engine/content/ScenePath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/BackInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/LoadingStartManager.h"
#include "game/flow/states/GameFSM.h"
#include "game/flow/states/GameState.h"
#include "game/ui/PopupDialogCanvas.h"
#include "game/ui/UiController.h"
#include "game/ui/screens/DestroyGunRewardPopup.h"
#include "game/ui/screens/OfflineRewardPopup.h"
#include "game/ui/screens/PopupRewardEndGame.h"
#include "game/ui/screens/UIIdleReward.h"
#include "game/ui/screens/UIInGameReward.h"
#include "game/ui/screens/UiLose.h"
#include "game/ui/screens/UiMainLobby.h"
#include "game/ui/screens/UiWin.h"
#include "services/ads/AdManager.h"
#include "services/ads/local/LocalAdNetwork.h"

namespace {

// Frames between two taps: a person's reaction, plus a little chance on top.
constexpr int kTapPause = 20;
constexpr int kTapJitter = 20;
// The win screen's video is taken this often when one is loaded.
constexpr float kVideoOnWinShare = 0.3f;
// The in-game reward's coins are collected this often; otherwise it is declined.
constexpr float kCollectShare = 0.75f;
// A video asked for that has not come after this many frames is given up for the free button.
constexpr int kVideoPatience = 180;
// Frames something unknown may stand in the way before the back key is tried.
constexpr int kStuckFrames = 180;

bool Shown(const UICanvas* screen) {
    return screen && screen->gameObject().activeInHierarchy();
}

bool VideoLoaded() {
    return VantorTeam::Sdk::Services::Ads::AdManager::Instance().mediation.IsLoadRewardedAd();
}

bool Usable(const engine::Button* button) {
    return button && button->gameObject().activeInHierarchy() && button->IsInteractable();
}

} // namespace

bool BotScreens::Tap(engine::Button* button) {
    if (!button || cooldown_ > 0)
        return false;
    return TapPath(engine::ScenePathOf(button->gameObject()));
}

bool BotScreens::TapPath(const std::string& path) {
    engine::EventSystem* events = runtime_.events();
    if (!events || cooldown_ > 0)
        return false;
    cooldown_ = kTapPause + engine::Random::Range(0, kTapJitter);
    std::string why;
    if (events->Click(path, &why)) {
        blockedFrames_ = 0;
        return true;
    }
    blockedFrames_ += cooldown_;
    return false;
}

void BotScreens::Back() {
    if (cooldown_ > 0)
        return;
    cooldown_ = kTapPause + engine::Random::Range(0, kTapJitter);
    if (engine::BackInput* back = runtime_.backInput())
        back->Press();
}

bool BotScreens::Splash() {
    if (!splashLooked_) {
        splashLooked_ = true;
        splash_ = FirstComponent<LoadingStartManager>();
    }
    return splash_ && splash_->IsCovering();
}

void BotScreens::EndScreens(GameManager& gm) {
    UiController& ui = *gm.UiController();
    UICanvas* screen = Shown(ui.UiLose.get()) ? static_cast<UICanvas*>(ui.UiLose.get()) : ui.UiWin.get();
    if (deciding_.get() != screen) {
        deciding_ = screen;
        shownFrames_ = 0;
        triedVideo_ = false;
        // A level is revived once; lost again, it is retried.
        choseVideo_ = VideoLoaded() &&
                      (screen == ui.UiLose.get() ? !revived_ : engine::Random::value() < kVideoOnWinShare);
    }
    ++shownFrames_;
    const bool video = choseVideo_ && !(triedVideo_ && shownFrames_ > kVideoPatience);
    if (UiLose* lose = ui.UiLose.get(); screen == lose) {
        if (video && Usable(lose->btnSkipLevel.get())) {
            if (!triedVideo_ && Tap(lose->btnSkipLevel.get())) {
                triedVideo_ = true;
                revived_ = true;
                shownFrames_ = 0;
                pressed_ = Press::Revive;
            }
            return;
        }
        if (Usable(lose->btnRetry.get()) && Tap(lose->btnRetry.get()))
            pressed_ = Press::Retry;
        return;
    }
    UiWin& win = *ui.UiWin;
    if (video && Usable(win.btnX3Coin.get())) {
        if (!triedVideo_ && Tap(win.btnX3Coin.get())) {
            triedVideo_ = true;
            shownFrames_ = 0;
            pressed_ = Press::VideoCollect;
        }
        return;
    }
    if (Usable(win.btnCollectGold.get()) && Tap(win.btnCollectGold.get()))
        pressed_ = Press::Collect;
}

void BotScreens::VideoOrFree(UICanvas& popup, engine::Button* video, engine::Button* free) {
    if (deciding_.get() != &popup) {
        deciding_ = &popup;
        triedVideo_ = false;
        shownFrames_ = 0;
        choseVideo_ = VideoLoaded() && engine::Random::value() < kVideoOnWinShare;
    }
    ++shownFrames_;
    if (choseVideo_ && !triedVideo_ && Usable(video))
        triedVideo_ = Tap(video);
    else if (!choseVideo_ || shownFrames_ > kVideoPatience)
        Tap(free);
}

bool BotScreens::Frame(GameManager& gm) {
    pressed_ = Press::None;
    if (cooldown_ > 0)
        --cooldown_;
    using VantorTeam::Sdk::Services::Ads::Local::LocalAdNetwork;
    if (LocalAdNetwork* network = runtime_.adNetwork())
        if (auto advert = network->onScreen()) {
            if (advert->closable)
                TapPath(advert->closeButtonPath);
            return true;
        }
    if (Splash() || gm.IsLevelLoading())
        return true;
    if (PopupDialogCanvas* dialog = PopupDialogCanvas::Instance(); dialog && dialog->IsShow()) {
        Tap(dialog->btnClose.get());
        return true;
    }
    UiController* ui = gm.UiController();
    if (!ui)
        return false;
    if (UIInGameReward* reward = ui->InGameRewardPopup.get(); Shown(reward)) {
        if (deciding_.get() != reward) {
            deciding_ = reward;
            choseVideo_ = false;
            collect_ = engine::Random::value() < kCollectShare;
        }
        Tap(collect_ && Usable(reward->btnCollect.get()) ? reward->btnCollect.get()
                                                         : reward->noThanksBtn.get());
        return true;
    }
    // The item the win track filled toward, and the lent destroy gun after its level: each kept
    // for a video now and then, else given up.
    if (PopupRewardEndGame* item = ui->PopupRewardEndGame.get(); Shown(item)) {
        if (Usable(item->btnClaim.get()))
            Tap(item->btnClaim.get());
        else
            VideoOrFree(*item, item->btnVideo.get(), item->btnClose.get());
        return true;
    }
    if (DestroyGunRewardPopup* gun = ui->DestroyGunRewardPopup.get(); Shown(gun)) {
        VideoOrFree(*gun, gun->receiveBtn.get(), gun->noThanksBtn.get());
        return true;
    }
    // The lobby's coin offers: twice the coins for a video now and then, else the coins.
    if (OfflineRewardPopup* offline = ui->OfflineRewardPopup.get(); Shown(offline)) {
        VideoOrFree(*offline, offline->x2RewardBtn.get(), offline->receiveBtn.get());
        return true;
    }
    if (UIIdleReward* gift = ui->IdleRewardPopup.get(); Shown(gift)) {
        VideoOrFree(*gift, gift->btnX2Gold.get(), gift->btnCollect.get());
        return true;
    }
    if (Shown(ui->UiLose.get()) || Shown(ui->UiWin.get())) {
        EndScreens(gm);
        return true;
    }
    deciding_.reset();
    const int state = gm.GameStateController().CurrentStateId();
    const bool playing =
        state == static_cast<int>(GameState::IN_GAME) || state == static_cast<int>(GameState::REVIVE);
    // A popup the bot has no rule for is left alone while it hides nothing; one that keeps
    // the play button from a tap, or stays up in play, gets the back key.
    if (state == static_cast<int>(GameState::LOBBY)) {
        if (UiMainLobby* lobby = ui->UiMainLobby.get(); Shown(lobby) && Tap(lobby->BtnPlay())) {
            pressed_ = Press::Play;
            revived_ = false;
        }
    } else if (playing && ui->TopPopup()) {
        blockedFrames_ += 1;
    }
    if (blockedFrames_ > kStuckFrames) {
        blockedFrames_ = 0;
        cooldown_ = 0;
        Back();
    }
    return !playing;
}
