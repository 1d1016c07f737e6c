#pragma once

#include <string>

#include "engine/content/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/ui/UICanvas.h"

// A random 200 to 499 coins on offer: collect them, double them for a video, or decline. A
// declined offer keeps its amount for the next opening; a paid one draws anew.
class CoinOfferPopup : public UICanvas {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        UICanvas::Describe(f);
        f.Field("btnCollect", &CoinOfferPopup::btnCollect);
        f.Field("btnX2Gold", &CoinOfferPopup::btnX2Gold);
        f.Field("noThanksBtn", &CoinOfferPopup::noThanksBtn);
        f.Field("txtCoinReward", &CoinOfferPopup::txtCoinReward);
    }

    engine::Ref<engine::Button> btnCollect;
    engine::Ref<engine::Button> btnX2Gold;
    engine::Ref<engine::Button> noThanksBtn;
    engine::Ref<engine::Text> txtCoinReward;
    bool _canRandom = true;
    int gold = 0;

    void Awake() override;
    virtual void InitReward();
    void OnClickCollect();
    void OnClickX2Gold();
    void OnClickNoThanks();
    // Back declines.
    void OnBackPressed() override { OnClickNoThanks(); }

protected:
    // What the offer pays under, and what each way out does beyond the coins and the sound.
    virtual const char* SourceLabel() const = 0;
    virtual void AfterCollect() {}
    virtual void AfterVideoPaid() {}
    virtual void AfterVideoClosed() {}
    virtual void AfterDecline() {}

private:
    engine::Routine CloseAfterVideo();
    bool paid_ = false;
};
