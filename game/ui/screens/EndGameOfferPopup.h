#pragma once

#include "engine/content/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/ui/UICanvas.h"

// What the two offers that stand in for the win screen share: the reward group that appears a
// moment after opening, the way back to the win screen, and telling a trip away from the game
// from the offer's own video, which takes the game away too.
class EndGameOfferPopup : public UICanvas {
public:
    template <class Self> static void Describe(engine::Fields<Self>& f) {
        UICanvas::Describe(f);
        f.Field("objParentRewards", &EndGameOfferPopup::objParentRewards);
    }

    engine::Ref<engine::GameObject> objParentRewards;

    void OnEnable() override;
    void ActiveReward();

protected:
    static void ShowWinScreen();
    // The game went to the background, and not for one of its own full-screen adverts.
    static bool LeftTheGame(bool paused);

private:
    engine::Routine OpenReward();
};
