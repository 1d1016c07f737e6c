#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandlers.h"
#include "engine/ui/Text.h"
#include "game/data/GunTypeName.h"

// One destroy-gun offer on the top bar: a tap plays a rewarded video that lends this gun with
// three shots, and the button turns into the cartridge counter until the last shot.
class DestroyGunButton : public engine::Behaviour, public engine::IPointerDownHandler {
public:
    static void Describe(engine::Fields<DestroyGunButton>& f);

    engine::Ref<engine::Image> destroyGunButtonImg;
    engine::Ref<engine::GameObject> destroyCartridgeUI;
    std::vector<engine::Ref<engine::GameObject>> destroyCartridgeItemsUI;
    engine::Ref<engine::Text> amountTxt;
    ::GunTypeName GunTypeName = ::GunTypeName::Cannon;
    // The attention pulse: the picture's scale swings to this and back, forever, while offered.
    float pulseScale = 1.0f;
    float pulseDuration = 0.5f;

    void OnPointerDown(engine::PointerEventData& data) override;
    void ShowVideo();
    void OnReward();
    void SetUpAnimation(bool isShow);
    void ResetButton();
    void ShowCartridge();
    bool IsAnimating() const { return pulse_.IsPlaying(); }

    void OnDestroy() override;

private:
    engine::Tween pulse_;
};
