#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

// The first level's hint: a dimmed screen and a hand that slides over and wags twice, then
// both fade away. It plays each time its object is shown.
class TutorialHand : public engine::Behaviour {
public:
    static void Describe(engine::Fields<TutorialHand>& f);

    static constexpr float kOverlayAlpha = 0.8f;
    static constexpr float kFade = 0.5f;
    static constexpr float kSlideX = -157.0f;
    static constexpr float kSlide = 0.4f;
    static constexpr float kWag = 0.3f;
    static constexpr float kWagAngle = -27.0f;

    engine::Ref<engine::Image> tutIcon;
    engine::Ref<engine::Image> overlayImg;

    void OnEnable() override;

private:
    void Finish();
};
