/*
 * Fills a lobby button with coins pass by pass until the online reward reaches its cap, then
 * pulses to show that it waits. Start either shows the full state or calls StartFillButton, which
 * works out the passes left; Update advances them and Complete ends the run. Coins, fill and
 * passes left live in the player data, so filling resumes where it stopped.
 */
#include "game/ui/screens/RewardOnlineButton.h"

#include <cmath>
#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/PlayerDataManager.h"
#include "game/ui/GameFlowApi.h"

void RewardOnlineButton::Start() {
    PlayerDataManager* data = GameFlowApi::CurrentData();
    if (!data)
        return;
    if (data->GetOnlineRewardCoin() == data->GetGoldOnline()) {
        if (notiImg)
            notiImg->SetActive(true);
        SetPulse(true);
        if (fillReward)
            fillReward->SetFillAmount(data->GetFillValue());
        if (fillCoin)
            fillCoin->SetFillAmount(0);
        if (rewardCoinTxt)
            rewardCoinTxt->text = std::to_string(data->GetOnlineRewardCoin());
        return;
    }
    StartFillButton();
}

void RewardOnlineButton::StartFillButton() {
    SetPulse(false);
    PlayerDataManager* data = GameFlowApi::CurrentData();
    if (!data)
        return;
    const int cap = data->GetGoldOnline();
    if (fillReward)
        fillReward->SetFillAmount(data->GetFillValue());
    if (fillCoin)
        fillCoin->SetFillAmount(0);
    if (rewardCoinTxt)
        rewardCoinTxt->text = std::to_string(data->GetOnlineRewardCoin());
    const int passesToCap = cap / kCoinsPerPass;
    // Zero means no run is under way, so a full one begins; any other value is what remains of an
    // earlier run.
    if (data->GetLoopFill() == 0)
        data->SetLoopFill(passesToCap);
    FillSequence = {};
    FillSequence.passes = data->GetLoopFill();
    // The step comes from the full cap even on a resumed run. With a cap of 100 and passes worth
    // 10 coins, it is 0.1 per pass. The fallback of 1 avoids dividing by zero when the cap is
    // below one pass.
    FillSequence.step = passesToCap > 0 ? 1.0f / static_cast<float>(passesToCap) : 1.0f;
    FillSequence.running = FillSequence.passes > 0;
    if (!FillSequence.running)
        Complete();
}

void RewardOnlineButton::Update() {
    if (pulsing_) {
        pulseTime_ += engine::Time::unscaledDeltaTime();
        // Up to 1.1 in half a second and back, for as long as the reward waits.
        const float s = 1.0f + 0.1f * std::fabs(std::sin(pulseTime_ * 3.14159265f));
        transform().SetLocalScale(engine::Vector3(s, s, 1));
    }
    if (!FillSequence.running)
        return;
    // Counted in passes, so 1.0 is one whole pass.
    FillSequence.pass += engine::Time::deltaTime() / kPassSeconds;
    // A long frame can finish several passes: 2.3 pays two and keeps 0.3 for the next. Complete
    // clears `running`, which ends the loop early.
    while (FillSequence.running && FillSequence.pass >= 1.0f) {
        FillSequence.pass -= 1.0f;
        PlayerDataManager* data = GameFlowApi::CurrentData();
        if (!data)
            return;
        // These three describe the same progress and must agree when StartFillButton reads them
        // again, so they change together.
        data->Together([&] {
            data->SetLoopFill(data->GetLoopFill() - 1);
            data->SetOnlineRewardCoin(data->GetOnlineRewardCoin() + kCoinsPerPass);
            data->SetFillValue(data->GetFillValue() + FillSequence.step);
        });
        if (rewardCoinTxt)
            rewardCoinTxt->text = std::to_string(data->GetOnlineRewardCoin());
        if (fillReward)
            fillReward->SetFillAmount(data->GetFillValue());
        if (--FillSequence.passes <= 0)
            Complete();
    }
    // `running` is checked again because Complete may just have emptied fillCoin, and the leftover
    // fraction must not refill it.
    if (FillSequence.running && fillCoin)
        fillCoin->SetFillAmount(FillSequence.pass);
}

void RewardOnlineButton::Complete() {
    FillSequence.running = false;
    if (fillCoin)
        fillCoin->SetFillAmount(0);
    SetPulse(true);
    if (notiImg)
        notiImg->SetActive(true);
}

// Resetting the time starts the pulse from normal size. Switching off must restore the scale,
// since Update then stops setting it and the button would stay enlarged.
void RewardOnlineButton::SetPulse(bool on) {
    pulsing_ = on;
    pulseTime_ = 0;
    if (!on)
        transform().SetLocalScale(engine::Vector3(1, 1, 1));
}

void RewardOnlineButton::Describe(engine::Fields<RewardOnlineButton>& f) {
    f.Field("fillCoin", &RewardOnlineButton::fillCoin);
    f.Field("fillReward", &RewardOnlineButton::fillReward);
    f.Field("rewardCoinTxt", &RewardOnlineButton::rewardCoinTxt);
    f.Field("notiImg", &RewardOnlineButton::notiImg);
}
