/*
 * Runs the screen for a won level. Init stores the gold, refreshes the labels and decides whether
 * this win moves the reward track; Update then keeps the multiplier and the bonus label in step
 * with the moving bar. The player leaves either by plain collection or through a video that pays
 * the multiplied sum, and both paths end in LeaveForNextLevel. They share leaving_, so one opening
 * pays once, and after a payout Init has to run again before the screen can pay anew.
 */
#include "game/ui/screens/UiWin.h"

#include "engine/content/Fields.h"
#include "engine/core/Debug.h"
#include "engine/core/TextFormat.h"
#include "engine/platform/Application.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundManager.h"
#include "game/data/DataLevel.h"
#include "game/data/DataTexture.h"
#include "game/data/EndGameRewardTrack.h"
#include "game/data/PlayerDataManager.h"
#include "game/data/Profile.h"
#include "game/ui/GameFlowApi.h"
#include "game/ui/RewardVideo.h"
#include "game/ui/UiController.h"
#include "services/ads/Placements.h"

namespace Placements = VantorTeam::Sdk::Services::Ads::Placements;

UiWin::UiWin()
    : percentRoll_(
          1.0f,
          [this](int v) {
              // The roll reports whole percents through this callback, so 40 is drawn as "40%";
              // without a label the number still rolls unseen.
              if (txtProcessReward)
                  txtProcessReward->text = engine::Format("{0}%", v);
          },
          [this] { return percentReward; }) {}

void UiWin::Awake() {
    if (btnCollectGold)
        btnCollectGold->onClick.AddListener([this] { OnClickBtnNoThank(); });
    if (btnX3Coin)
        btnX3Coin->onClick.AddListener([this] { OnClickBtnX3Coin(); });
}

// Without a bar the factor is 1, so the bonus equals the plain gold.
int UiWin::Multiplier() const {
    return forceBar ? forceBar->GetValue() : 1;
}

void UiWin::Update() {
    // Stored each frame because OnRewardVideo pays with ratioBonus: with 50 gold and a bar value
    // of 3 the label reads "+150", and 150 is what gets credited.
    ratioBonus = Multiplier();
    if (txtCoinBonus)
        txtCoinBonus->text = engine::Format("+{0}", ratioBonus * _gold);
}

void UiWin::Init(int gold) {
    _gold = gold;
    // Reopens the payout after an earlier visit; left true, both collecting and the video's answer
    // would be ignored.
    leaving_ = false;
    ratioBonus = Multiplier();
    if (txtCoin)
        txtCoin->text = engine::Format("收集 {0}", gold);
    if (txtCoinBonus)
        txtCoinBonus->text = engine::Format("+{0}", gold * ratioBonus);
    // Undoes what the last payout did to the buttons: OnRewardVideo hides this one, and both
    // payouts disable the collect button.
    if (btnX3Coin)
        btnX3Coin->gameObject().SetActive(true);
    if (btnCollectGold)
        btnCollectGold->SetInteractable(true);

    GameFlowApi* flow = GameFlowApi::Current();
    PlayerDataManager* data = GameFlowApi::CurrentData();
    // The labels and buttons are ready by now, so lacking a flow or player data costs only the
    // reward track.
    if (!flow || !data)
        return;
    const int level = flow->DataLevel().level;
    // On levels 1 and 2 each win moves the track and leaves the theme counter alone.
    if (level <= 2) {
        SetupRewardEndGame();
        return;
    }
    // From level 3 the track moves only on wins of levels played in the Halloween theme.
    if (data->GetProcessHalloweenTheme() == 1) {
        // The counter makes a two-win cycle: at 0 a win raises it to 1 and the track stays put; at
        // 1 the next win clears the theme, resets it to 0 and takes a track step.
        data->SetHasHalloweenTheme(false);
        data->SetProcessHalloweenTheme(0);
        SetupRewardEndGame();
    } else {
        data->SetProcessHalloweenTheme(data->GetProcessHalloweenTheme() + 1);
    }
}

void UiWin::SetupRewardEndGame() {
    GameFlowApi* flow = GameFlowApi::Current();
    PlayerDataManager* data = GameFlowApi::CurrentData();
    const DataRewardEndGame* list = dataRewards.get();
    if (txtCoinReward)
        txtCoinReward->gameObject().SetActive(false);
    if (!data || !list)
        return;
    // Takes the step first and draws from its result; an empty result leaves the icon, bar and
    // percent as they were.
    const auto step = TakeRewardTrackStep(*data, *list);
    if (!step)
        return;
    const RewardEndGame& entry = step->entry;
    // An item that is already unlocked keeps whatever sprite the icon had; otherwise the icon
    // comes from the atlas for the entry's kind.
    if (data->GetUnlockItem(entry.Type, entry.Id)) {
        engine::Debug::Log("Unlock roi");
    } else if (const DataTexture* icons = data->DataTexture.get(); icons && iconReward) {
        iconReward->sprite =
            entry.Type == TypeEquipment::BULLET ? icons->GetIconSkin(entry.Id) : icons->GetIconHat(entry.Id);
    }
    // Both drawn at the screen's authored size rather than the icons' own small pixels.
    if (iconReward && iconRewardBg)
        iconRewardBg->sprite = iconReward->sprite;
    // The reward popup takes precedence: the rating request is considered only on a win without an
    // offer, so the two do not open from the same step.
    if (step->offer) {
        if (::UiController* ui = flow->UiController())
            ui->OpenPopupReward(entry, TypeDialogReward::END_GAME);
    } else if (engine::Application::HasContext()) {
        engine::Prefs& prefs = engine::Application::prefs();
        // Asks once, from displayLevel 200 on. The flag is written as soon as the routine starts,
        // not when the rating popup opens.
        if (prefs.GetInt("showRate", 0) == 0 && flow->DataLevel().displayLevel >= 200) {
            StartRoutine(AskForRating());
            prefs.SetInt("showRate", 1);
        }
    }
    FillTrack(step->fraction);
    // Stored before the roll starts, because the roll's callback reads percentReward.
    percentReward = step->percent;
    SetPercentReward(percentReward);
}

void UiWin::FillTrack(float fraction) {
    engine::Ref<UiWin> self(this);
    auto alive = [self] { return static_cast<bool>(self); };
    auto& tweens = engine::TweenManager::Current();
    for (engine::Image* image : {imgProcessReward.get(), iconReward.get()}) {
        if (!image)
            continue;
        // Empties the image first, so the tween, which reads its start from fillAmount, runs up
        // from 0 to the fraction.
        image->SetFillAmount(0);
        // The tween holds a Ref rather than the raw pointer, so both callbacks can tell when the
        // image is gone and do nothing then.
        engine::Ref<engine::Image> target(image);
        tweens
            .To<float>([target] { return target ? target->fillAmount() : 0.0f; },
                       [target](float v) {
                           if (target)
                               target->SetFillAmount(v);
                       },
                       fraction, 1.0f)
            .SetTarget(this, alive);
    }
}

void UiWin::SetPercentReward(int percent) {
    percentRoll_.RollTo(*this, percent);
}

engine::Routine UiWin::AskForRating() {
    co_await engine::Seconds{0.5f};
    // The flow is looked up after the wait, since it may have changed or gone in that half second.
    if (GameFlowApi* flow = GameFlowApi::Current())
        if (::UiController* ui = flow->UiController())
            ui->OpenRateGame();
}

void UiWin::OnClickBtnNoThank() {
    // A second click, or one after the video has paid, must not credit the gold again.
    if (leaving_)
        return;
    if (GameFlowApi* flow = GameFlowApi::Current())
        flow->Profile().AddGold(_gold, "end_game");
    if (btnCollectGold)
        btnCollectGold->SetInteractable(false);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundReward();
    leaving_ = true;
    StartRoutine(LeaveForNextLevel());
}

void UiWin::OnClickBtnX3Coin() {
    // The answer arrives through a callback, so the Ref lets it be dropped if the screen no longer
    // exists. leaving_ stays false meanwhile, which means collecting still works; OnRewardVideo
    // then finds leaving_ set and pays nothing.
    engine::Ref<UiWin> self(this);
    RequestRewardVideo(std::string(Placements::VideoX3GoldEndGame), [self](int x) {
        if (self)
            self->OnRewardVideo(x);
    });
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
}

void UiWin::OnRewardVideo(int x) {
    if (forceBar)
        forceBar->StopRunning();
    if ((x <= 0 && !IsShow()) || leaving_)
        return;
    if (btnX3Coin)
        btnX3Coin->gameObject().SetActive(false);
    if (btnCollectGold)
        btnCollectGold->SetInteractable(false);
    // Pays the ratio last stored by Init or Update, not a fresh reading of the bar.
    if (GameFlowApi* flow = GameFlowApi::Current())
        flow->Profile().AddGold(_gold * ratioBonus, "video_reward_end_game");
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundReward();
    leaving_ = true;
    StartRoutine(LeaveForNextLevel());
}

engine::Routine UiWin::LeaveForNextLevel() {
    co_await engine::Seconds{0.5f};
    // This screen is backed out of before the ad and the level load, and the half second before it
    // leaves room for the reward sound and the disabled buttons to register.
    OnBackPressed();
    if (GameFlowApi* flow = GameFlowApi::Current()) {
        flow->ShowInterAdsEndGame(std::string(Placements::EndGameWin));
        flow->HideSlowMotion();
        flow->LoadLevel();
    }
}

void UiWin::Describe(engine::Fields<UiWin>& f) {
    // The inherited fields are registered ahead of the screen's own. percentReward, _gold and
    // ratioBonus are absent because the code sets them at run time.
    UICanvas::Describe(f);
    f.Field("btnCollectGold", &UiWin::btnCollectGold);
    f.Field("btnX3Coin", &UiWin::btnX3Coin);
    f.Field("iconRewardBg", &UiWin::iconRewardBg);
    f.Field("iconReward", &UiWin::iconReward);
    f.Field("imgProcessReward", &UiWin::imgProcessReward);
    f.Field("txtProcessReward", &UiWin::txtProcessReward);
    f.Field("txtCoin", &UiWin::txtCoin);
    f.Field("txtCoinBonus", &UiWin::txtCoinBonus);
    f.Field("txtCoinReward", &UiWin::txtCoinReward);
    f.Field("dataRewards", &UiWin::dataRewards);
    f.Field("forceBar", &UiWin::forceBar);
}
