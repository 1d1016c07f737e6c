/*
 * Offers a retry or a timed revive after a lost level. Show arms the screen: it clears reviving_
 * and starts a ten-second tween that fills the timer picture and then hides the revive button. A
 * paid video or OnReward starts ReviveRoutine, and reviving_ keeps a second start out until the
 * screen is shown again.
 */
#include "game/ui/screens/UiLose.h"

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/audio/SoundManager.h"
#include "game/data/DataLevel.h"
#include "game/ui/GameFlowApi.h"
#include "game/ui/RewardVideo.h"
#include "services/ads/Placements.h"

namespace Placements = VantorTeam::Sdk::Services::Ads::Placements;

void UiLose::Awake() {
    if (btnRetry)
        btnRetry->onClick.AddListener([this] { OnClickBtnRetry(); });
    if (btnSkipLevel)
        btnSkipLevel->onClick.AddListener([this] { OnClickBtnRevive(); });
}

void UiLose::Show(bool _isShown, bool isHideMain) {
    UICanvas::Show(_isShown, isHideMain);
    if (!isShow)
        return;
    reviving_ = false;
    // A timer left from an earlier showing would hide the button too soon in this one.
    if (timer_.IsActive())
        timer_.Kill();
    if (btnSkipLevel)
        btnSkipLevel->gameObject().SetActive(true);
    if (!imgSkipLevelBg)
        return;
    imgSkipLevelBg->SetFillAmount(0);
    engine::Ref<engine::Image> fill(imgSkipLevelBg.get());
    engine::Ref<UiLose> self(this);
    // The fill grows evenly from 0 to 1 in 10 seconds, so 0.3 means that 3 seconds have passed. If
    // the picture is gone the getter answers 1, the end value.
    timer_ = engine::TweenManager::Current()
                 .To<float>([fill] { return fill ? fill->fillAmount() : 1.0f; },
                            [fill](float v) {
                                if (fill)
                                    fill->SetFillAmount(v);
                            },
                            1.0f, 10.0f)
                 .SetEase(engine::Ease::Linear)
                 .SetTarget(this, [self] { return static_cast<bool>(self); })
                 .OnComplete([self] {
                     if (self && self->btnSkipLevel)
                         self->btnSkipLevel->gameObject().SetActive(false);
                 });
}

void UiLose::OnClickBtnRetry() {
    OnBackPressed();
    if (GameFlowApi* flow = GameFlowApi::Current()) {
        // No ad is asked for after losing the first level.
        if (flow->DataLevel().displayLevel > 1)
            flow->ShowInterAdsEndGame(std::string(Placements::EndGameLose));
        flow->SetReplay(true);
        flow->LoadLevel();
    }
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
}

void UiLose::OnClickBtnRevive() {
    // The fill doubles as the clock: at 1 the offer is over. Without the picture there is no
    // clock, and so no revive by tap.
    if (!imgSkipLevelBg || imgSkipLevelBg->fillAmount() >= 1.0f || reviving_)
        return;
    engine::Ref<UiLose> self(this);
    RequestRewardVideo(std::string(Placements::VideoRewardRevive), [self](int) {
        // The flag is set when the video pays and not at the tap, so it has to be tested again
        // here in case another call has started the revive meanwhile.
        if (self && !self->reviving_) {
            self->reviving_ = true;
            self->StartRoutine(self->ReviveRoutine());
        }
    });
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySoundButton();
}

void UiLose::OnReward(int x) {
    // A positive x revives even while the screen is hidden; any other value does so only while it
    // is shown.
    if ((x > 0 || isShow) && !reviving_) {
        reviving_ = true;
        StartRoutine(ReviveRoutine());
    }
}

engine::Routine UiLose::ReviveRoutine() {
    co_await engine::Seconds{0.2f};
    if (GameFlowApi* flow = GameFlowApi::Current())
        flow->Revive();
    OnBackPressed();
}

void UiLose::Describe(engine::Fields<UiLose>& f) {
    UICanvas::Describe(f);
    f.Field("btnRetry", &UiLose::btnRetry);
    f.Field("btnSkipLevel", &UiLose::btnSkipLevel);
    f.Field("imgSkipLevelBg", &UiLose::imgSkipLevelBg);
}
