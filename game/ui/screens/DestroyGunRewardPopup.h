#pragma once

#include <vector>

#include "engine/content/FieldsFwd.h"
#include "engine/core/Ref.h"
#include "game/data/GunTypeName.h"
#include "game/ui/screens/EndGameOfferPopup.h"

namespace engine {
class Button;
class Image;
} // namespace engine

// Every sixth level lends a destroy gun for the level; after the win this popup offers to keep
// it for a video or gives it back.
class DestroyGunRewardPopup : public EndGameOfferPopup {
public:
    static void Describe(engine::Fields<DestroyGunRewardPopup>& f);

    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Button> noThanksBtn;
    engine::Ref<engine::Button> receiveBtn;
    GunTypeName GunType = GunTypeName::Cannon;
    std::vector<int> _randomList;
    bool _isRewarded = false;

    void Awake() override;
    void OnApplicationPause(bool paused) override;
    // Prepares the loan on entering the lobby at the offer level.
    virtual void Init();
    void ClickNoThanks();
    void ShowVideo();
    void OnReward();

private:
    void BackToTheWinScreen();
};
