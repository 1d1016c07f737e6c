#pragma once

#include "engine/content/FieldsFwd.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
} // namespace engine

// The lobby's online reward: 50 coins gather every 10 seconds in the lobby up to the cap,
// the gauges and the pass count kept in the save so a restart goes on where it stopped.
class RewardOnlineButton : public engine::Behaviour {
public:
    static void Describe(engine::Fields<RewardOnlineButton>& f);

    engine::Ref<engine::Image> fillCoin;   // this pass's 10 seconds
    engine::Ref<engine::Image> fillReward; // the way to the cap
    engine::Ref<engine::Text> rewardCoinTxt;
    engine::Ref<engine::GameObject> notiImg;

    // The running fill: passes still to run and the current pass's progress.
    struct Sequence {
        bool running = false;
        int passes = 0;
        float step = 0;
        float pass = 0;
    } FillSequence;

    void Start() override;
    void Update() override;
    void StartFillButton();
    void StopFill() { FillSequence.running = false; }
    bool IsPulsing() const { return pulsing_; }

    static constexpr float kPassSeconds = 10;
    static constexpr int kCoinsPerPass = 50;

private:
    void Complete();
    void SetPulse(bool on);
    bool pulsing_ = false;
    float pulseTime_ = 0;
};
