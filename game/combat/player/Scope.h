#pragma once

#include "engine/content/FieldsFwd.h"

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

class PlayerController;

// The scope overlay; its fade-in arms the trigger. Shown, it fades its pictures in and then
// lets the release fire; hidden, it finishes any fade at once and clears the pictures.
class Scope : public engine::Behaviour {
public:
    static void Describe(engine::Fields<Scope>& f);

    static constexpr float kFadeIn = 0.2f;

    std::vector<engine::Ref<engine::Image>> scopeImgList;
    // The controller the scope arms; the running game's player when not set.
    engine::Ref<PlayerController> player;

    void OnEnable() override;
    void OnDisable() override;
    void ResetScope();

private:
    void Armed();
};
