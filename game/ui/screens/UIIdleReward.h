#pragma once

#include "engine/core/GameObject.h"
#include "game/ui/screens/CoinOfferPopup.h"

// The lobby's idle gift: a coin offer whose payment starts the next, longer, cooldown.
class UIIdleReward : public CoinOfferPopup {
public:
    static void Describe(engine::Fields<UIIdleReward>& f) {
        CoinOfferPopup::Describe(f);
        f.Field("idleNotiImg", &UIIdleReward::idleNotiImg);
    }
    engine::Ref<engine::GameObject> idleNotiImg;

protected:
    const char* SourceLabel() const override { return "idle reward"; }
    void AfterCollect() override { StartNextCooldown(); }
    void AfterVideoPaid() override { StartNextCooldown(); }

private:
    void StartNextCooldown();
};
