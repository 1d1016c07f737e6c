#pragma once

#include "engine/content/FieldsFwd.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A lobby countdown label: minutes and seconds, turning red with a punch and a sound once
// fewer than five seconds remain.
class UiRemainTimeToPlay : public engine::Behaviour {
public:
    static void Describe(engine::Fields<UiRemainTimeToPlay>& f);

    engine::Ref<engine::Text> txtTime;
    engine::Ref<engine::Image> imgTimeRunner;
    float timeRemain = 0; // seconds

    void ActiveUI(bool isActive);
    void SetLayout(float time);
    void RunFxOverTime();
};
