#pragma once

#include "game/ui/screens/CoinOfferPopup.h"

// The coins offered once, thirty seconds into a long level, with the game paused under it;
// every way out lets the level go on.
class UIInGameReward : public CoinOfferPopup {
public:
    static void Describe(engine::Fields<UIInGameReward>& f) { CoinOfferPopup::Describe(f); }

protected:
    const char* SourceLabel() const override { return "ingame reward"; }
    void AfterCollect() override { Resume(); }
    void AfterVideoClosed() override { Resume(); }
    void AfterDecline() override { Resume(); }

private:
    static void Resume();
};
